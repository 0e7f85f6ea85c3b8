// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundfont.h"

#include "platform/regular_file.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace mci32::synth {

namespace {

// A font's tables are a few hundred kilobytes; anything far larger is not a font we play.
constexpr uint32_t kMaxTablesBytes = 16u << 20;
// Enough for any real file's top-level and sample-list chunks; a file of countless tiny
// chunks is refused rather than walked.
constexpr int kMaxChunks = 256;
constexpr uint32_t kMinRate = 400, kMaxRate = 192'000;
constexpr uint16_t kRomSample = 0x8000;

uint16_t u16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
bool is(const uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

struct Chunk {
    uint8_t id[4];
    uint64_t body; // where its body starts in the file
    uint32_t size;
};

// The chunks one after another in [begin, end) of the file; false if one runs past the end.
bool listChunks(const platform::RegularFile& file, uint64_t begin, uint64_t end,
                std::vector<Chunk>& out) {
    for (uint64_t at = begin; at + 8 <= end;) {
        if (out.size() >= kMaxChunks)
            return false;
        uint8_t header[8];
        if (!file.read(at, header, 8))
            return false;
        Chunk chunk{{header[0], header[1], header[2], header[3]}, at + 8, u32(header + 4)};
        if (chunk.body + chunk.size > end)
            return false;
        out.push_back(chunk);
        at = chunk.body + chunk.size + (chunk.size & 1);
    }
    return true;
}

const Chunk* findList(const std::vector<Chunk>& chunks, const platform::RegularFile& file,
                      const char* type) {
    for (const Chunk& chunk : chunks) {
        uint8_t listType[4];
        if (is(chunk.id, "LIST") && chunk.size >= 4 && file.read(chunk.body, listType, 4) &&
            is(listType, type))
            return &chunk;
    }
    return nullptr;
}

} // namespace

// Reads the tables out of the pdta list, checking every count and index against the others.
class SoundFontReader {
public:
    explicit SoundFontReader(std::span<const uint8_t> tables) : tables_(tables) {}

    bool read(SoundFont& font) {
        std::span<const uint8_t> phdr, pbag, pgen, inst, ibag, igen, shdr;
        if (!find("phdr", 38, phdr) || !find("pbag", 4, pbag) || !find("pgen", 4, pgen) ||
            !find("inst", 22, inst) || !find("ibag", 4, ibag) || !find("igen", 4, igen) ||
            !find("shdr", 46, shdr))
            return false;
        // The modulator tables must be there, but the defaults are all we play.
        std::span<const uint8_t> unused;
        if (!find("pmod", 10, unused) || !find("imod", 10, unused))
            return false;
        size_t instruments = inst.size() / 22, samples = shdr.size() / 46;
        if (instruments < 2 || samples < 2)
            return false;
        return readLevel(phdr, 38, 24, pbag, pgen, kInstrument, instruments - 1, font.presets_) &&
               readLevel(inst, 22, 20, ibag, igen, kSampleId, samples - 1, font.instruments_) &&
               readSamples(shdr, font);
    }

private:
    // The chunk with this id, whose size is a whole number of records.
    bool find(const char* id, size_t record, std::span<const uint8_t>& out) const {
        for (size_t at = 0; at + 8 <= tables_.size();) {
            uint32_t size = u32(tables_.data() + at + 4);
            if (size > tables_.size() - at - 8)
                return false;
            if (is(tables_.data() + at, id)) {
                out = tables_.subspan(at + 8, size);
                return size % record == 0;
            }
            at += 8 + size + (size & 1);
        }
        return false;
    }

    // Headers (each with its first zone at bagAt), zones and generators of one level; the last
    // header and zone are the terminal records. A generator naming what it plays (link) must
    // name one of the `targets` real records below.
    static bool readLevel(std::span<const uint8_t> headers, size_t record, size_t bagAt,
                          std::span<const uint8_t> bags, std::span<const uint8_t> gens, Gen link,
                          size_t targets, SoundFont::Level& level) {
        size_t headerCount = headers.size() / record, bagCount = bags.size() / 4,
               genCount = gens.size() / 4;
        if (headerCount < 2 || bagCount < 1)
            return false;
        level.gens.reserve(genCount);
        for (size_t i = 0; i < genCount; ++i) {
            const uint8_t* p = gens.data() + 4 * i;
            SoundFont::Generator gen{u16(p), int16_t(u16(p + 2))};
            if (gen.oper == link && uint16_t(gen.amount) >= targets)
                return false;
            level.gens.push_back(gen);
        }
        level.zones.reserve(bagCount - 1);
        for (size_t i = 0; i + 1 < bagCount; ++i) {
            uint32_t first = u16(bags.data() + 4 * i), end = u16(bags.data() + 4 * i + 4);
            if (first > end || end > genCount)
                return false;
            level.zones.push_back({first, end});
        }
        level.headers.reserve(headerCount - 1);
        for (size_t i = 0; i + 1 < headerCount; ++i) {
            const uint8_t* p = headers.data() + record * i;
            uint32_t first = u16(p + bagAt), end = u16(p + record + bagAt);
            if (first > end || end > bagCount - 1 || end - first > SoundFont::kMaxZones)
                return false;
            // Presets carry program and bank after their name; instruments have neither.
            uint16_t program = record == 38 ? u16(p + 20) : 0,
                     bank = record == 38 ? u16(p + 22) : 0;
            level.headers.push_back({bank, program, first, end});
        }
        return true;
    }

    static bool readSamples(std::span<const uint8_t> shdr, SoundFont& font) {
        size_t count = shdr.size() / 46 - 1;
        font.samples_.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = shdr.data() + 46 * i + 20;
            SampleHeader s{u32(p),      u32(p + 4), u32(p + 8),    u32(p + 12),
                           u32(p + 16), p[20],      int8_t(p[21]), false};
            uint16_t type = u16(p + 24);
            s.usable = s.start < s.end && s.end <= font.dataPoints_ && s.rate >= kMinRate &&
                       s.rate <= kMaxRate && !(type & kRomSample) && s.originalPitch <= 127;
            font.samples_.push_back(s);
        }
        return true;
    }

    std::span<const uint8_t> tables_;
};

std::optional<SoundFont> SoundFont::open(const std::string& path) {
    platform::RegularFile file(path);
    std::optional<uint64_t> fileSize = file.size();
    uint8_t riff[12];
    if (!fileSize || *fileSize < 12 || !file.read(0, riff, 12) || !is(riff, "RIFF") ||
        !is(riff + 8, "sfbk"))
        return std::nullopt;
    uint64_t end = std::min<uint64_t>(*fileSize, 8 + uint64_t(u32(riff + 4)));
    std::vector<Chunk> lists;
    if (!listChunks(file, 12, end, lists))
        return std::nullopt;
    const Chunk* sdta = findList(lists, file, "sdta");
    const Chunk* pdta = findList(lists, file, "pdta");
    if (!sdta || !pdta || pdta->size - 4 > kMaxTablesBytes)
        return std::nullopt;

    SoundFont font;
    font.path_ = path;
    std::vector<Chunk> sampleChunks;
    if (!listChunks(file, sdta->body + 4, sdta->body + sdta->size, sampleChunks))
        return std::nullopt;
    auto smpl = std::find_if(sampleChunks.begin(), sampleChunks.end(),
                             [](const Chunk& c) { return is(c.id, "smpl"); });
    if (smpl == sampleChunks.end())
        return std::nullopt;
    font.dataOffset_ = smpl->body;
    font.dataPoints_ = smpl->size / 2;

    std::vector<uint8_t> tables(pdta->size - 4);
    if (!file.read(pdta->body + 4, tables.data(), tables.size()) ||
        !SoundFontReader(tables).read(font))
        return std::nullopt;
    return font;
}

std::optional<uint16_t> SoundFont::Level::target(const Zone& zone, Gen link) const {
    for (uint32_t g = zone.firstGen; g < zone.endGen; ++g)
        if (gens[g].oper == link)
            return uint16_t(gens[g].amount);
    return std::nullopt;
}

bool SoundFont::Level::inRange(const Zone& zone, int key, int velocity) const {
    for (uint32_t g = zone.firstGen; g < zone.endGen; ++g) {
        const Generator& gen = gens[g];
        int low = uint16_t(gen.amount) & 0xff, high = uint16_t(gen.amount) >> 8;
        if ((gen.oper == kKeyRange && (key < low || key > high)) ||
            (gen.oper == kVelRange && (velocity < low || velocity > high)))
            return false;
    }
    return true;
}

std::optional<uint32_t> SoundFont::findPreset(int bank, int program) const {
    for (uint32_t i = 0; i < presets_.headers.size(); ++i)
        if (presets_.headers[i].bank == bank && presets_.headers[i].program == program)
            return i;
    return std::nullopt;
}

namespace {

constexpr GenValues instrumentDefaults() {
    GenValues g{};
    g[kInitialFilterFc] = 13500;
    for (Gen timecents :
         {kDelayVibLfo, kDelayModEnv, kAttackModEnv, kHoldModEnv, kDecayModEnv, kReleaseModEnv,
          kDelayVolEnv, kAttackVolEnv, kHoldVolEnv, kDecayVolEnv, kReleaseVolEnv})
        g[timecents] = -12000;
    g[kKeynum] = g[kVelocity] = g[kOverridingRootKey] = -1;
    g[kScaleTuning] = 100;
    return g;
}

constexpr GenValues kInstrumentDefaults = instrumentDefaults();

// What a preset zone may not change: ranges, links and the sample's own addressing.
bool presetMayAdd(uint16_t oper) {
    switch (oper) {
    case kStartOffset:
    case kEndOffset:
    case kLoopStartOffset:
    case kLoopEndOffset:
    case kStartCoarseOffset:
    case kEndCoarseOffset:
    case kLoopStartCoarseOffset:
    case kLoopEndCoarseOffset:
    case kKeynum:
    case kVelocity:
    case kSampleModes:
    case kExclusiveClass:
    case kOverridingRootKey:
    case kInstrument:
    case kKeyRange:
    case kVelRange:
    case kSampleId:
        return false;
    default:
        return oper < kGenCount;
    }
}

} // namespace

const SoundFont::Zone* SoundFont::Level::globalZone(const Header& header, Gen link) const {
    if (header.firstZone == header.endZone || target(zones[header.firstZone], link))
        return nullptr;
    return &zones[header.firstZone];
}

void SoundFont::Level::apply(const Zone* zone, GenValues& values, bool presetLevel) const {
    if (!zone)
        return;
    for (uint32_t g = zone->firstGen; g < zone->endGen; ++g)
        if (presetLevel ? presetMayAdd(gens[g].oper) : gens[g].oper < kGenCount)
            values[gens[g].oper] = gens[g].amount;
}

// A first zone without a link is the level's global one, whose generators the other zones
// start from; zones without a link elsewhere are ignored.
void SoundFont::regions(uint32_t preset, int key, int velocity, std::vector<Region>& out) const {
    const size_t limit = out.size() + kMaxRegions;
    const Header& header = presets_.headers[preset];
    const Zone* global = presets_.globalZone(header, kInstrument);
    for (uint32_t z = header.firstZone; z < header.endZone && out.size() < limit; ++z) {
        const Zone& zone = presets_.zones[z];
        std::optional<uint16_t> instrument = presets_.target(zone, kInstrument);
        if (!instrument || !presets_.inRange(zone, key, velocity))
            continue;
        GenValues added{};
        presets_.apply(global, added, true);
        presets_.apply(&zone, added, true);
        addInstrumentRegions(*instrument, added, key, velocity, limit, out);
    }
}

void SoundFont::addInstrumentRegions(uint16_t instrument, const GenValues& added, int key,
                                     int velocity, size_t limit, std::vector<Region>& out) const {
    const Header& header = instruments_.headers[instrument];
    const Zone* global = instruments_.globalZone(header, kSampleId);
    for (uint32_t z = header.firstZone; z < header.endZone && out.size() < limit; ++z) {
        const Zone& zone = instruments_.zones[z];
        std::optional<uint16_t> sample = instruments_.target(zone, kSampleId);
        if (!sample || !instruments_.inRange(zone, key, velocity))
            continue;
        Region region{kInstrumentDefaults, *sample};
        instruments_.apply(global, region.gen, false);
        instruments_.apply(&zone, region.gen, false);
        for (int g = 0; g < kGenCount; ++g)
            region.gen[g] += added[g];
        out.push_back(region);
    }
}

void SoundFont::markSamples(uint32_t preset, std::vector<bool>& used) const {
    for (uint32_t z = presets_.headers[preset].firstZone; z < presets_.headers[preset].endZone;
         ++z) {
        std::optional<uint16_t> instrument = presets_.target(presets_.zones[z], kInstrument);
        if (!instrument)
            continue;
        const Header& header = instruments_.headers[*instrument];
        for (uint32_t iz = header.firstZone; iz < header.endZone; ++iz)
            if (auto sample = instruments_.target(instruments_.zones[iz], kSampleId))
                used[*sample] = true;
    }
}

} // namespace mci32::synth
