// SPDX-License-Identifier: GPL-3.0-or-later
#include "testkit.h"

#include "midi_writer.h"
#include "output_format.h"
#include "wave_writer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace mci32::testkit {

namespace {

const char* modulePath = MCI32_MODULE_PATH;

CreateFunction createFunction() {
    static CreateFunction create = [] {
        void* module = dlopen(modulePath, RTLD_NOW);
        if (!module)
            throw std::runtime_error(dlerror());
        return reinterpret_cast<CreateFunction>(dlsym(module, kCreateSymbol));
    }();
    return create;
}

std::atomic<int64_t> mixedFrames = 0;
// The recorder's FIFO, once made: what is written into it is the device's output.
std::atomic<dev_t> fifoDevice = 0;
std::atomic<ino_t> fifoInode = 0;

// When each buffer of kBufferFrames was mixed, for the first kBuffers of them.
constexpr int64_t kBufferFrames = output_format::kBufferFrames;
constexpr int64_t kBuffers = 1 << 16;
std::atomic<int64_t> bufferMixedAt[kBuffers];

// SDL's disk driver writes each buffer in one write as soon as it is mixed, and a buffer is
// counted as that write begins: the write wakes the recorder's thread, which may run first and
// hold up the audio thread, and may read the buffer late.
void countMixed(int64_t bytes) {
    const int64_t buffer = mixedFrames / kBufferFrames;
    if (buffer < kBuffers)
        bufferMixedAt[buffer] = std::chrono::steady_clock::now().time_since_epoch().count();
    mixedFrames += bytes / output_format::kFrameBytes;
}

} // namespace

// SDL's disk driver writes each mixed buffer through stdio, which holds up to two of them back
// before the FIFO sees them. Flushing after every write brings each buffer to the recorder as
// it is mixed, and the writes into the FIFO are the device's clock. The test programs export
// this definition (see mci32_testkit's link options), so the library's calls come here.
extern "C" __attribute__((visibility("default"))) size_t fwrite(const void* data, size_t size,
                                                                size_t count, FILE* stream) {
    using Write = size_t (*)(const void*, size_t, size_t, FILE*);
    static const auto write = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "fwrite"));
    struct stat file;
    if (fstat(fileno(stream), &file) == 0 && file.st_ino == fifoInode && file.st_dev == fifoDevice)
        countMixed(int64_t(size * count));
    const size_t written = write(data, size, count, stream);
    std::fflush(stream);
    return written;
}

QApplication& application() {
    static int argc = 1;
    static char name[] = "mci32-test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

std::unique_ptr<QWidget> makeWindow() {
    application();
    return std::make_unique<QWidget>();
}

void useModule(const char* path) {
    modulePath = path;
}

MMControl* makeControl(QWidget* window) {
    MMControl* control = createControl(createFunction(), window);
    if (!control)
        throw std::runtime_error("the module made no control");
    return control;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() >= limit.count())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void waitFor(std::chrono::milliseconds time) {
    waitUntil([] { return false; }, time);
}

bool waitUntilOpened(const MMControl& control) {
    // Generous, for the sanitizer build on a busy machine.
    return waitUntil([&] { return control.length() > 0; }, std::chrono::seconds(10));
}

void waitForAudioStartup() {
    Fixtures fixtures;
    auto window = makeWindow();
    MMControl* control = makeControl(window.get());
    control->setDeviceType("WaveAudio");
    control->setFileName(QString::fromStdString(fixtures.wave("startup.wav", 0.01, 0.01)));
    control->setCommand("Open");
    if (!waitUntilOpened(*control))
        throw std::runtime_error("the audio engine did not start");
}

double rms(const std::vector<int16_t>& stereo, int64_t from, int64_t to) {
    double sum = 0;
    for (int64_t i = 2 * from; i < 2 * to; ++i)
        sum += double(stereo[size_t(i)]) * stereo[size_t(i)];
    return to > from ? std::sqrt(sum / double(2 * (to - from))) : 0;
}

int peak(const std::vector<int16_t>& stereo, int64_t from, int64_t to) {
    int level = 0;
    for (int64_t i = 2 * from; i < 2 * to; ++i)
        level = std::max(level, std::abs(int(stereo[size_t(i)])));
    return level;
}

int64_t firstSound(const std::vector<int16_t>& stereo, int64_t from, int64_t to, int threshold) {
    for (int64_t i = 2 * from; i < 2 * to; ++i)
        if (std::abs(int(stereo[size_t(i)])) > threshold)
            return i / 2;
    return -1;
}

int audioThreads() {
    int threads = 0;
    for (const QString& task :
         QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name("/proc/self/task/" + task + "/comm");
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("SDLAudio"))
            ++threads;
    }
    return threads;
}

StderrCapture::StderrCapture() {
    file_.open();
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    dup2(file_.handle(), STDERR_FILENO);
}

StderrCapture::~StderrCapture() {
    restore();
}

std::string StderrCapture::text() {
    restore();
    std::ifstream in(file_.fileName().toStdString());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void StderrCapture::restore() {
    if (saved_ < 0)
        return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
}

std::string Fixtures::midi(const std::string& name,
                           const std::vector<std::pair<double, double>>& spans) {
    using namespace soundgen;
    MidiTrack track;
    track.tempo(0, 60);      // one quarter a second
    track.program(0, 0, 19); // church organ: steady while held
    track.controller(0, 0, 91, 0);
    track.controller(0, 0, 93, 0);
    for (auto [start, end] : spans)
        track.note(uint32_t(start * kDivision), 0, 60, 110, uint32_t((end - start) * kDivision));
    return file(name, midiFile({track}));
}

std::string Fixtures::wave(const std::string& name, double toneSeconds, double totalSeconds) {
    constexpr int kRate = 22050;
    std::vector<int16_t> samples(size_t(totalSeconds * kRate));
    for (size_t i = 0; i < size_t(toneSeconds * kRate) && i < samples.size(); ++i)
        samples[i] = int16_t(20000 * std::sin(2 * M_PI * 440 * double(i) / kRate));
    return file(name, soundgen::waveFile(samples, kRate));
}

std::string Fixtures::file(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path(name);
}

std::string Fixtures::path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
}

// The disk driver truncates its file each time the output opens, and the output closes
// whenever nothing plays: so it writes into a FIFO, and a thread appends what comes out of it
// to the recording. The thread lives as long as the process, blocked on the FIFO at the end.
Recorder::Recorder() : path_(dir_.filePath("output.raw").toStdString()) {
    const std::string fifo = dir_.filePath("output.fifo").toStdString();
    struct stat made;
    if (mkfifo(fifo.c_str(), 0600) != 0 || stat(fifo.c_str(), &made) != 0)
        throw std::runtime_error("cannot make the recorder's FIFO");
    fifoDevice = made.st_dev;
    fifoInode = made.st_ino;
    const int out = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::thread([fifo, out] {
        std::vector<char> buffer(kBufferFrames * output_format::kFrameBytes);
        for (;;) {
            const int in = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
            if (in < 0)
                return;
            ssize_t n;
            while ((n = ::read(in, buffer.data(), buffer.size())) > 0)
                if (::write(out, buffer.data(), size_t(n)) != n)
                    return;
            ::close(in);
        }
    }).detach();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
}

int Recorder::frequency() const {
    return output_format::kFrequency;
}

int64_t Recorder::now() const {
    return mixedFrames;
}

int64_t Recorder::framesIn(std::chrono::milliseconds time) const {
    return time.count() * frequency() / 1000;
}

std::vector<int16_t> Recorder::frames(int64_t from, int64_t to) const {
    const auto bytes = (to - from) * 4;
    std::vector<int16_t> samples(size_t(std::max<int64_t>(0, to - from) * 2));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10'000) {
        std::ifstream in(path_, std::ios::binary);
        in.seekg(from * 4);
        if (in.read(reinterpret_cast<char*>(samples.data()), bytes))
            return samples;
        waitFor(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("the device did not record that far");
}

double Recorder::rms(int64_t from, int64_t to) const {
    return testkit::rms(frames(from, to), 0, to - from);
}

int Recorder::peak(int64_t from, int64_t to) const {
    return testkit::peak(frames(from, to), 0, to - from);
}

int64_t Recorder::firstSound(int64_t from, int64_t to, int threshold) const {
    const int64_t frame = testkit::firstSound(frames(from, to), 0, to - from, threshold);
    return frame < 0 ? -1 : from + frame;
}

std::chrono::steady_clock::time_point Recorder::mixedAt(int64_t frame) const {
    const int64_t buffer = frame / kBufferFrames;
    if (buffer >= kBuffers)
        throw std::runtime_error("recorded too long to tell when");
    const auto offset =
        std::chrono::nanoseconds((frame % kBufferFrames) * 1'000'000'000 / frequency());
    return std::chrono::steady_clock::time_point(
               std::chrono::steady_clock::duration(bufferMixedAt[buffer].load())) +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(offset);
}

} // namespace mci32::testkit
