// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace mci32::synth::test {

namespace {

// SF2 wants at least 46 silent points after every sample.
constexpr size_t kSampleGap = 46;

// Builds the file by appending to one buffer. Numbers are copied as they lie in memory, so the
// host must be little-endian, as RIFF is.
class Writer {
public:
    void raw(const void* data, size_t size) {
        auto* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    }
    void u8(uint8_t v) { out.push_back(v); }
    void u16(uint16_t v) { raw(&v, 2); }
    void u32(uint32_t v) { raw(&v, 4); }
    void name(const char* text) {
        // Names fill a fixed 20 bytes, padded with zeros. At most 19 characters are copied, so a
        // terminator always remains.
        char buffer[20] = {};
        std::strncpy(buffer, text, sizeof buffer - 1);
        raw(buffer, sizeof buffer);
    }
    // A chunk around whatever `body` writes.
    template <class Body> void chunk(const char* id, Body&& body) {
        raw(id, 4);
        // The size is known only after the body has run, so a zero is written and replaced later.
        // A position is kept and not a pointer, since the buffer may move as it grows.
        size_t sizeAt = out.size();
        u32(0);
        body();
        // The size counts neither the id nor itself: with sizeAt = 4 and a body of 10 bytes the
        // buffer ends at 18, and 18 - 4 - 4 = 10.
        put32(out, sizeAt, uint32_t(out.size() - sizeAt - 4));
        // An odd chunk gets a padding byte. It comes after the size is set, so it is left out of
        // this chunk's size but counted in the chunk around it.
        if (out.size() % 2)
            u8(0);
    }
    template <class Body> void list(const char* id, const char* type, Body&& body) {
        // The type is written inside the body and so belongs to the list's size.
        chunk(id, [&] {
            raw(type, 4);
            body();
        });
    }
    std::vector<uint8_t> out;
};

// Writes a level's bag and generator chunks for these headers' zones; link is the generator
// naming what a zone plays.
template <class Headers>
void writeZones(Writer& w, const Headers& headers, uint16_t link, const char* bagId,
                const char* modId, const char* genId) {
    std::vector<std::pair<uint16_t, int16_t>> gens;
    std::vector<uint16_t> bags;
    for (const auto& header : headers)
        for (const TestFont::Zone& zone : header.zones) {
            // A bag holds the index of its zone's first generator, so it is taken before they are
            // added. The zone ends where the next one starts. The index has 16 bits, which limits
            // a level to 65535 generators.
            bags.push_back(uint16_t(gens.size()));
            gens.insert(gens.end(), zone.gens.begin(), zone.gens.end());
            // The link must be the last generator of its zone. A negative one is left out, which
            // makes the zone global or, alone, one that plays nothing.
            if (zone.link >= 0)
                gens.emplace_back(link, int16_t(zone.link));
        }
    // The terminal bag closes the last zone: zones of two and one generators give the bags 0, 2
    // and 3.
    bags.push_back(uint16_t(gens.size()));
    w.chunk(bagId, [&] {
        for (uint16_t bag : bags) {
            w.u16(bag);
            w.u16(0);
        }
    });
    w.chunk(modId, [&] {
        // A single terminal record of 10 bytes: these fonts have no modulators, so each bag above
        // names modulator 0.
        for (int i = 0; i < 10; ++i)
            w.u8(0);
    });
    w.chunk(genId, [&] {
        for (auto [oper, amount] : gens) {
            w.u16(oper);
            w.u16(uint16_t(amount));
        }
        // The terminal generator, four zero bytes.
        w.u32(0);
    });
}

} // namespace

std::vector<uint8_t> TestFont::bytes() const {
    Writer w;
    w.list("RIFF", "sfbk", [&] {
        w.list("LIST", "INFO", [&] {
            w.chunk("ifil", [&] {
                w.u16(2);
                w.u16(1);
            });
            w.chunk("isng", [&] { w.raw("EMU8000", 8); });
            // Five bytes with the terminator, so this chunk is one that gets padded.
            w.chunk("INAM", [&] { w.raw("test", 5); });
        });
        // Filled while "smpl" is written and read for "shdr", so the sample data must be written
        // first.
        std::vector<uint32_t> starts;
        w.list("LIST", "sdta", [&] {
            w.chunk("smpl", [&] {
                uint32_t at = 0;
                for (const Sample& s : samples) {
                    starts.push_back(at);
                    w.raw(s.points.data(), 2 * s.points.size());
                    for (size_t i = 0; i < kSampleGap; ++i)
                        w.u16(0);
                    // Starts are counted in points and not in bytes, with the gap included: after
                    // a sample of 4000 points the next starts at 4046.
                    at += uint32_t(s.points.size() + kSampleGap);
                }
            });
        });
        w.list("LIST", "pdta", [&] {
            w.chunk("phdr", [&] {
                // The index of each preset's first zone, in the same order in which writeZones()
                // goes through them.
                uint16_t bag = 0;
                for (const Preset& p : presets) {
                    w.name("preset");
                    w.u16(p.program);
                    w.u16(p.bank);
                    w.u16(bag);
                    w.u32(0);
                    w.u32(0);
                    w.u32(0);
                    bag = uint16_t(bag + p.zones.size());
                }
                // The terminal record's zone index marks where the last preset's zones end.
                w.name("EOP");
                w.u16(0);
                w.u16(0);
                w.u16(bag);
                w.u32(0);
                w.u32(0);
                w.u32(0);
            });
            // Generator 41 names an instrument; 53, used for the instruments below, names a
            // sample.
            writeZones(w, presets, 41, "pbag", "pmod", "pgen");
            w.chunk("inst", [&] {
                uint16_t bag = 0;
                for (const Instrument& i : instruments) {
                    w.name("instrument");
                    w.u16(bag);
                    bag = uint16_t(bag + i.zones.size());
                }
                w.name("EOI");
                w.u16(bag);
            });
            writeZones(w, instruments, 53, "ibag", "imod", "igen");
            w.chunk("shdr", [&] {
                for (size_t i = 0; i < samples.size(); ++i) {
                    const Sample& s = samples[i];
                    w.name("sample");
                    w.u32(starts[i]);
                    // The end is one past the last point. The loop points are kept relative to the
                    // sample and become positions in the whole data here.
                    w.u32(starts[i] + uint32_t(s.points.size()));
                    w.u32(starts[i] + s.loopStart);
                    w.u32(starts[i] + s.loopEnd);
                    w.u32(s.rate);
                    w.u8(s.originalPitch);
                    w.u8(uint8_t(s.pitchCorrection));
                    w.u16(0);
                    w.u16(1); // mono
                }
                w.name("EOS");
                // With the name of 20 bytes this makes a full header of 46.
                for (int i = 0; i < 26; ++i)
                    w.u8(0);
            });
        });
    });
    return w.out;
}

TestFont TestFont::sine(std::vector<std::pair<uint16_t, int16_t>> gens, int period) {
    TestFont font;
    Sample sample;
    // Whole cycles, so the wave ends where it began. The loop from cycle 10 to cycle 30 joins
    // without a jump for the same reason.
    const int cycles = 40;
    for (int i = 0; i < cycles * period; ++i)
        sample.points.push_back(
            int16_t(std::lround(16000 * std::sin(2 * std::numbers::pi * i / period))));
    sample.loopStart = uint32_t(10 * period);
    sample.loopEnd = uint32_t(30 * period);
    font.samples.push_back(sample);
    // A caller that sets generator 54 itself, even to 0 for no loop, keeps its own value.
    if (std::none_of(gens.begin(), gens.end(), [](auto gen) { return gen.first == 54; }))
        gens.emplace_back(54, 1); // looped
    font.instruments.push_back({{{gens, 0}}});
    font.presets.push_back({0, 0, {{{}, 0}}});
    return font;
}

// Looks for the four letters at any position and takes the first match, without following the
// chunks. An id that also occurred earlier, in a name or in sample points, would be found there
// instead.
size_t chunkOffset(const std::vector<uint8_t>& bytes, const char* id) {
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, id, 4) == 0)
            return i;
    throw std::runtime_error(std::string("no chunk ") + id);
}

// No bounds are checked: at + 2 must lie within the bytes.
void put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    std::memcpy(bytes.data() + at, &value, 2);
}

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

TempFile::TempFile(const std::vector<uint8_t>& bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "synth-test-XXXXXX").string();
    // mkdtemp() replaces the X's in the string itself, so afterwards the pattern holds the real
    // folder name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp");
    folder_ = pattern;
    path_ = folder_ + "/font.sf2";
    // The stream is a temporary and closes at the end of this statement, so the file is written
    // out before anyone opens its path.
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TempFile::~TempFile() {
    // From here on, a font opened from this path can no longer be prepared.
    std::filesystem::remove_all(folder_);
}

} // namespace mci32::synth::test
