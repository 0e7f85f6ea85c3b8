// SPDX-License-Identifier: GPL-3.0-or-later
// Broken and hostile font files: open() refuses them, or what they hold plays as silence.
#include "synth_test_support.h"
#include "synthesizer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace mci32::synth {
namespace {

using test::chunkOffset;
using test::put16;
using test::put32;
using test::TempFile;
using test::TestFont;
using Bytes = std::vector<uint8_t>;

// Opens a font of these bytes, its file kept for prepare() until the next call.
std::optional<SoundFont> openBytes(const Bytes& bytes) {
    // The holder is static so that the file outlives this call, since a font remembers only its
    // path and reads the file again in prepare(). The next call deletes the file, so a font from
    // an earlier call must not be prepared after that.
    static std::unique_ptr<TempFile> file;
    file = std::make_unique<TempFile>(bytes);
    return SoundFont::open(file->path());
}

// Plays a note of program 0 for a second: how many output samples were not silent.
int playedFrames(Synthesizer& synth) {
    // One note-on: channel 0, key 69, velocity 100. The same event is prepared and then handled,
    // so the program it needs is known beforehand. The result of prepare() is not looked at,
    // because silent cases come through here too.
    std::vector<MidiEvent> events{{0, 0x90, 69, 100}};
    synth.prepare(events);
    synth.handle(events[0]);
    // The buffer holds 22050 frames of two samples, so the count returned can reach 44100.
    std::vector<int16_t> out(2 * 22050);
    synth.render(out.data(), 22050);
    int loud = 0;
    // Both sides are counted, so a caller that wants frames halves the result. Zero crossings of
    // the tone count as silent and make it a little smaller than the true length.
    for (int16_t s : out)
        loud += s != 0;
    return loud;
}

TEST(SoundFontOpen, ReadsAWellFormedFont) {
    auto font = openBytes(TestFont::sine().bytes());
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->findPreset(0, 0));
    EXPECT_FALSE(font->findPreset(0, 1));
    ASSERT_EQ(font->samples().size(), 1u);
    EXPECT_TRUE(font->samples()[0].usable);
    Synthesizer synth(*font, 22050);
    // The sample played once gives about 2000 frames, or 4000 output samples. More than 10000
    // therefore shows that the loop works as well.
    EXPECT_GT(playedFrames(synth), 10000);
}

// Each shorter prefix is tried, from the empty file to the one lacking just its last byte. The
// sizes written in the chunks still describe the whole file, so any cut leaves at least the
// outermost size too large.
TEST(SoundFontOpen, RefusesEveryTruncation) {
    Bytes whole = TestFont::sine().bytes();
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(openBytes(Bytes(whole.begin(), whole.begin() + long(length))))
            << "cut at " << length << " of " << whole.size();
}

struct Breakage {
    const char* what;
    // Names the case in the test list, which would otherwise show its bytes.
    friend void PrintTo(const Breakage& c, std::ostream* os) { *os << c.what; }
    std::function<void(Bytes&)> apply;
};

class SoundFontRefuses : public testing::TestWithParam<Breakage> {};

TEST_P(SoundFontRefuses, TheBrokenFile) {
    Bytes bytes = TestFont::sine().bytes();
    // The untouched font has to open first, so that a refusal below can only come from the change.
    ASSERT_TRUE(openBytes(bytes));
    GetParam().apply(bytes);
    EXPECT_FALSE(openBytes(bytes));
}

// Chunk bodies start 8 bytes after their id.
size_t body(const Bytes& b, const char* id) {
    // The id takes 4 bytes and the size another 4.
    return chunkOffset(b, id) + 8;
}

// Takes one record out of a table, shrinking the chunks around it to match.
void cutRecord(Bytes& b, const char* id, size_t index, uint32_t record) {
    // "pdta" is the type of its list and stands after the word LIST and the list's size. The list
    // itself therefore begins 8 bytes earlier, with its size at list + 4.
    size_t at = chunkOffset(b, id), list = chunkOffset(b, "pdta") - 8;
    b.erase(b.begin() + long(at + 8 + index * record),
            b.begin() + long(at + 8 + (index + 1) * record));
    // Three sizes cover the record: the table's, the list's and, at byte 4, that of the whole RIFF
    // file. All of them shrink by the same amount, so the missing record is the only thing wrong.
    // The records cut here have even lengths, so no padding changes.
    for (size_t sizeAt : {at + 4, list + 4, size_t(4)}) {
        uint32_t size;
        std::memcpy(&size, b.data() + sizeAt, 4);
        put32(b, sizeAt, size - record);
    }
}

// Overwriting one letter of an id hides that chunk while the sizes still agree. The other offsets
// come from the record layouts: a preset header has 38 bytes with its first zone at byte 24, after
// a name of 20 and two 16-bit numbers. An instrument has 22 bytes with its first zone at byte 20.
// So 38 + 24 is the first zone of the terminal preset, which is also where the zones of the real
// preset end.
INSTANTIATE_TEST_SUITE_P(
    Breakages, SoundFontRefuses,
    testing::Values(
        Breakage{"not RIFF", [](Bytes& b) { b[0] = 'X'; }},
        Breakage{"not a SoundFont", [](Bytes& b) { b[8] = 'X'; }},
        Breakage{"pdta list past the end",
                 [](Bytes& b) { put32(b, chunkOffset(b, "pdta") - 4, uint32_t(b.size())); }},
        Breakage{"sample chunk past its list",
                 [](Bytes& b) { put32(b, chunkOffset(b, "smpl") + 4, 0x7fffffff); }},
        Breakage{"table past its list",
                 [](Bytes& b) { put32(b, chunkOffset(b, "shdr") + 4, 46 * 1000); }},
        Breakage{"no sample data", [](Bytes& b) { b[chunkOffset(b, "smpl")] = 'x'; }},
        Breakage{"no sample headers", [](Bytes& b) { b[chunkOffset(b, "shdr")] = 'x'; }},
        Breakage{"no modulator table", [](Bytes& b) { b[chunkOffset(b, "imod")] = 'x'; }},
        Breakage{"preset table not whole records",
                 [](Bytes& b) { put32(b, chunkOffset(b, "phdr") + 4, 38 * 2 - 2); }},
        Breakage{"no terminal preset", [](Bytes& b) { cutRecord(b, "phdr", 1, 38); }},
        Breakage{"no preset but the terminal", [](Bytes& b) { cutRecord(b, "phdr", 0, 38); }},
        Breakage{"no terminal instrument", [](Bytes& b) { cutRecord(b, "inst", 1, 22); }},
        Breakage{"no terminal instrument zone", [](Bytes& b) { cutRecord(b, "ibag", 1, 4); }},
        Breakage{"no terminal sample header", [](Bytes& b) { cutRecord(b, "shdr", 1, 46); }},
        Breakage{"preset zones past the bag table",
                 [](Bytes& b) { put16(b, body(b, "phdr") + 38 + 24, 50); }},
        Breakage{"preset zones backwards",
                 [](Bytes& b) {
                     // The preset's zones now start at 1 and, by the next line, end at 0. Both
                     // numbers exist in the bag table, so a range check alone would let them pass;
                     // their order has to be checked.
                     put16(b, body(b, "phdr") + 24, 1);
                     put16(b, body(b, "phdr") + 38 + 24, 0);
                 }},
        Breakage{"instrument zones past the bag table",
                 [](Bytes& b) { put16(b, body(b, "inst") + 22 + 20, 9); }},
        Breakage{"generators past the generator table",
                 [](Bytes& b) { put16(b, body(b, "ibag") + 4, 300); }},
        Breakage{"instrument index out of range",
                 [](Bytes& b) { put16(b, body(b, "pgen") + 2, 1); }},
        Breakage{"sample index out of range",
                 [](Bytes& b) {
                     // The sine instrument's generators: sample modes, then the sample.
                     put16(b, body(b, "igen") + 4 + 2, 1);
                 }}),
    test::NameFromWhat());

// A font of one instrument with this many zones, all playing every key.
TestFont manyZones(size_t zones) {
    TestFont font = TestFont::sine();
    // The added zones are copies of the first, which has no key or velocity range, so every zone
    // matches any note.
    font.instruments[0].zones.resize(zones, font.instruments[0].zones[0]);
    return font;
}

// The zone limit is inclusive: a font with exactly kMaxZones opens and one more is refused.
// Opening is not the only bound, since regions() stops at kMaxRegions even though all the zones
// match.
TEST(SoundFontOpen, BoundsTheZonesANoteLooksThrough) {
    EXPECT_FALSE(openBytes(manyZones(SoundFont::kMaxZones + 1).bytes()));
    auto font = openBytes(manyZones(SoundFont::kMaxZones).bytes());
    ASSERT_TRUE(font);
    std::vector<Region> regions;
    font->regions(0, 60, 100, regions);
    EXPECT_EQ(regions.size(), SoundFont::kMaxRegions);
}

TEST(SoundFontOpen, RefusesWhatIsNotARegularFile) {
    EXPECT_FALSE(SoundFont::open("/nonexistent/font.sf2"));
    // A device that never ends: reading it to its end would not return.
    EXPECT_FALSE(SoundFont::open("/dev/zero"));
    EXPECT_FALSE(SoundFont::open("/tmp"));
    std::string fifo = testing::TempDir() + "/synth-test-fifo";
    ::unlink(fifo.c_str());
    // mkfifo() fails when the path exists, so a leftover of an earlier run is removed first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(SoundFont::open(fifo)); // returns at once: no writer is ever waited for
    ::unlink(fifo.c_str());
}

// Fonts whose tables hold together but whose sample headers or generators point wrong:
// the font opens, and the sample in question is silent.
struct SilentCase {
    const char* what;
    // Names the case in the test list, which would otherwise show its bytes.
    friend void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.what; }
    std::function<void(TestFont&)> change;
};

class SoundFontSilent : public testing::TestWithParam<SilentCase> {};

TEST_P(SoundFontSilent, OpensAndPlaysNothing) {
    TestFont font = TestFont::sine();
    GetParam().change(font);
    auto opened = openBytes(font.bytes());
    ASSERT_TRUE(opened);
    Synthesizer synth(*opened, 22050);
    // Not a single sample of either side may differ from zero.
    EXPECT_EQ(playedFrames(synth), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFontSilent,
    testing::Values(SilentCase{"zero rate", [](TestFont& f) { f.samples[0].rate = 0; }},
                    SilentCase{"start offset past the end",
                               [](TestFont& f) {
                                   // Generator 4 moves the start in steps of 32768 points, so
                                   // 30000 lands hundreds of millions of points beyond a sample of
                                   // 4000.
                                   f.instruments[0].zones[0].gens.insert(
                                       f.instruments[0].zones[0].gens.begin(), {4, 30000});
                               }},
                    SilentCase{"end offset before the start",
                               [](TestFont& f) {
                                   // Generator 12 moves the end in the same coarse steps. The sum
                                   // is far below zero, so it must not wrap round to a large
                                   // unsigned position.
                                   f.instruments[0].zones[0].gens.insert(
                                       f.instruments[0].zones[0].gens.begin(), {12, -30000});
                               }},
                    SilentCase{"program missing from the font",
                               [](TestFont& f) { f.presets[0].program = 5; }},
                    SilentCase{"preset of no instrument",
                               [](TestFont& f) { f.presets[0].zones[0].link = -1; }}),
    test::NameFromWhat());

// Sample headers patched in the file: end past the data, loops outside the sample.
TEST(SoundFontSamples, AHeaderPastTheDataIsSilent) {
    Bytes bytes = TestFont::sine().bytes();
    // Byte 24 of a sample header follows the name (20) and the start (4). The table itself stays
    // whole, so the font opens and only this sample is marked unusable.
    put32(bytes, body(bytes, "shdr") + 24, 1u << 30); // end
    auto font = openBytes(bytes);
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->samples()[0].usable);
    Synthesizer synth(*font, 22050);
    EXPECT_EQ(playedFrames(synth), 0);
}

TEST(SoundFontSamples, ALoopOutsideTheSamplePlaysItOnceThrough) {
    // The loop start lies outside the sample both times. The end is once before that start and
    // once after it, so neither the order nor the position of the two can be taken for granted.
    for (uint32_t loopEnd : {0u, 1u << 30}) {
        Bytes bytes = TestFont::sine().bytes();
        put32(bytes, body(bytes, "shdr") + 28, 1u << 29); // loop start
        put32(bytes, body(bytes, "shdr") + 32, loopEnd);
        auto font = openBytes(bytes);
        ASSERT_TRUE(font);
        Synthesizer synth(*font, 22050);
        // 4000 points at 44100 Hz last 2000 frames at 22050 Hz; a loop would go on for all.
        int frames = playedFrames(synth) / 2;
        // The lower bound shows that the sample is not cut short or silenced for its bad loop, the
        // upper one that it does not repeat.
        EXPECT_GT(frames, 1500);
        EXPECT_LT(frames, 2100);
        // The voice has to be given back too, not just fall silent.
        EXPECT_EQ(synth.sounding(), 0);
    }
}

TEST(SoundFontSamples, PrepareFailsWhenTheFileIsGone) {
    TestFont font = TestFont::sine();
    auto file = std::make_unique<TempFile>(font.bytes());
    auto opened = SoundFont::open(file->path());
    ASSERT_TRUE(opened);
    ::truncate(file->path().c_str(), 100);
    // The font was opened while the file was whole. By now just 100 bytes are left, so the sample
    // points can no longer be read.
    Synthesizer synth(*opened, 22050);
    std::vector<MidiEvent> events{{0, 0x90, 69, 100}};
    EXPECT_FALSE(synth.prepare(events));
    synth.handle(events[0]);
    // Filled with ones, so that a render() that left the buffer alone would be noticed.
    std::vector<int16_t> out(2 * 1000, 1);
    synth.render(out.data(), 1000);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 2000);
}

// Random damage anywhere: whatever opens must prepare and play without reading astray
// (the sanitizer build checks every access).
TEST(SoundFontOpen, SurvivesRandomDamage) {
    // The extra generators give the damage more to hit. 0x7f00 packs a key range with the lowest
    // key in the low byte and the highest in the high one: 0 to 127.
    TestFont font = TestFont::sine({{43, int16_t(0x7f00)}, {0, 5}, {2, -3}, {58, 60}});
    // A link of -1 writes no instrument generator, which makes this first zone a global one for
    // the preset.
    font.presets[0].zones.insert(font.presets[0].zones.begin(), {{{17, 200}}, -1});
    const Bytes whole = font.bytes();
    // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::mt19937 random(7);
    int opened = 0;
    for (int round = 0; round < 400; ++round) {
        Bytes bytes = whole;
        // One to four bytes are overwritten, by the round number: round 0 hits one, round 3 hits
        // four, round 4 one again.
        for (int hits = 1 + round % 4; hits > 0; --hits)
            bytes[random() % bytes.size()] = uint8_t(random());
        auto damaged = openBytes(bytes);
        if (!damaged)
            continue;
        ++opened;
        Synthesizer synth(*damaged, 22050);
        std::vector<MidiEvent> events;
        for (int key = 0; key < 128; key += 9)
            events.push_back({0, 0x90, uint8_t(key), 127});
        // Damage may make this fail. The notes are played all the same, since handle() and
        // render() must cope with that.
        synth.prepare(events);
        for (const MidiEvent& e : events)
            synth.handle(e);
        std::vector<int16_t> out(2 * 512);
        synth.render(out.data(), 512);
        EXPECT_LE(synth.sounding(), Synthesizer::kMaxVoices);
    }
    // Most single-byte hits land in names and sample points, which a font survives.
    EXPECT_GT(opened, 100);
}

} // namespace
} // namespace mci32::synth
