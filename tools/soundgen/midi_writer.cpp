// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {

// Builds Standard MIDI Files in memory. The event methods of MidiTrack append ready-made bytes
// with an absolute tick, in any order of time; chunk later sorts a copy and turns the ticks into
// gaps, and midiFile puts the header before the chunks. Text given to melody passes through keyOf
// and then durationOf, which throw std::invalid_argument when a token lacks a part they need.
void appendBigEndian(std::vector<uint8_t>& out, uint32_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

// Splits the value into groups of seven bits, lowest first, then writes them highest first with
// the top bit set on all but the last. 480 is 3 * 128 + 96, so it becomes 0x83 0x60. Zero still
// yields one byte, and five groups are enough for 32 bits.
void appendVariableLength(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = value & 0x7f;
        value >>= 7;
    } while (value);
    while (count > 1)
        out.push_back(groups[--count] | 0x80);
    out.push_back(groups[0]);
}

// The duration of one token's letter and dot, in ticks.
uint32_t durationOf(std::string_view token, size_t at) {
    // Reached by a token that ends too early, such as "C5" or a bare "r".
    if (at >= token.size())
        throw std::invalid_argument("no duration in " + std::string(token));
    uint32_t ticks;
    switch (token[at]) {
    case 'w':
        ticks = kDivision * 4;
        break;
    case 'h':
        ticks = kDivision * 2;
        break;
    case 'q':
        ticks = kDivision;
        break;
    case 'e':
        ticks = kDivision / 2;
        break;
    case 's':
        ticks = kDivision / 4;
        break;
    case 't':
        ticks = kDivision / 3;
        break;
    default:
        throw std::invalid_argument("bad duration in " + std::string(token));
    }
    // A dotted quarter is 480 + 240 = 720 ticks.
    if (at + 1 < token.size() && token[at + 1] == '.')
        ticks += ticks / 2;
    return ticks;
}

// The key of a pitch such as "F#4" (middle C is C4, key 60); sets at past it.
int keyOf(std::string_view token, size_t& at) {
    // Semitones above the C of the same octave; A and B are the highest because octave numbers
    // change at C. The caller has already checked that the letter is A to G.
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    int key = kSteps[token[0] - 'A'];
    at = 1;
    if (at < token.size() && (token[at] == '#' || token[at] == 'b'))
        key += token[at++] == '#' ? 1 : -1;
    if (at >= token.size() || !std::isdigit(static_cast<unsigned char>(token[at])))
        throw std::invalid_argument("no octave in " + std::string(token));
    // "F#4" gives 5 + 1 + 5 * 12 = 66. The octave is a single digit, and at is left on the
    // duration letter.
    return key + (token[at++] - '0' + 1) * 12;
}

} // namespace

void MidiTrack::tempo(uint32_t tick, double quartersPerMinute) {
    std::vector<uint8_t> bytes{0xff, 0x51, 0x03};
    // Microseconds per quarter note: 84 a minute gives 714286. The value has three bytes, so
    // tempos below about 3.6 a minute do not fit.
    appendBigEndian(bytes, uint32_t(std::lround(60'000'000 / quartersPerMinute)), 3);
    events_.push_back({tick, 1, bytes});
}

void MidiTrack::program(uint32_t tick, int channel, int program) {
    // The channel shares the status byte with the event type, so it must be 0 to 15.
    events_.push_back({tick, 1, {uint8_t(0xc0 | channel), uint8_t(program)}});
}

void MidiTrack::controller(uint32_t tick, int channel, int controller, int value) {
    events_.push_back({tick, 1, {uint8_t(0xb0 | channel), uint8_t(controller), uint8_t(value)}});
}

void MidiTrack::note(uint32_t tick, int channel, int key, int velocity, uint32_t duration) {
    // With orders 2 and 0, a key that ends and starts again at one tick is released before it is
    // struck.
    events_.push_back({tick, 2, {uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity)}});
    events_.push_back({tick + duration, 0, {uint8_t(0x80 | channel), uint8_t(key), 0}});
}

uint32_t MidiTrack::melody(uint32_t tick, int channel, int velocity, std::string_view notes) {
    size_t begin = 0;
    while (begin < notes.size()) {
        size_t end = notes.find_first_of(" |", begin);
        if (end == std::string_view::npos)
            end = notes.size();
        std::string_view token = notes.substr(begin, end - begin);
        begin = end + 1;
        // Adjacent separators, as in " | ", leave empty tokens between them.
        if (token.empty())
            continue;
        if (token[0] == 'r') {
            tick += durationOf(token, 1);
            continue;
        }
        if (token[0] < 'A' || token[0] > 'G')
            throw std::invalid_argument("bad note " + std::string(token));
        size_t at;
        // Must come before durationOf, since it sets at.
        int key = keyOf(token, at);
        uint32_t duration = durationOf(token, at);
        // Slightly detached, as played: the key is released before the next note.
        note(tick, channel, key, velocity, duration - duration / 10);
        // Moves on by the full length, not the shortened one, to keep the beat: a quarter sounds
        // for 432 ticks and the next note starts at 480.
        tick += duration;
    }
    return tick;
}

std::vector<uint8_t> MidiTrack::chunk() const {
    std::vector<Event> sorted = events_;
    // A stable sort keeps events of equal tick and order in the sequence they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    uint32_t tick = 0;
    for (const Event& event : sorted) {
        // The sort guarantees that this unsigned difference cannot wrap below zero.
        appendVariableLength(body, event.tick - tick);
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        tick = event.tick;
    }
    body.insert(body.end(), {0x00, 0xff, 0x2f, 0x00}); // end of track, at the last event
    std::vector<uint8_t> out{'M', 'T', 'r', 'k'};
    // The length counts the body alone, without the tag or itself, so the body has to be finished
    // first.
    appendBigEndian(out, uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> midiFile(const std::vector<MidiTrack>& tracks) {
    // The header's length of 6 and format 1; the track count and the ticks per quarter note
    // complete those six bytes.
    std::vector<uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    appendBigEndian(out, uint32_t(tracks.size()), 2);
    appendBigEndian(out, kDivision, 2);
    for (const MidiTrack& track : tracks) {
        auto chunk = track.chunk();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

} // namespace soundgen
