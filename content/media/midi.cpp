/*
 * Writes a tune as a MIDI file with a single track. AddPart puts the events of each part at
 * absolute ticks into one shared map; ToMidi then walks the map in order and stores each event
 * with its distance from the one before. Events at the same tick keep the order in which they were
 * added, so the tempo comes first and a part's instrument precedes its notes.
 */
#include "media/midi.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/text.h"

namespace zendalo::content {
namespace {

constexpr int ticksPerBeat = 480;
constexpr int drumChannel = 9;
constexpr int noteOff = 0x80, noteOn = 0x90, programChange = 0xc0;

using Events = std::multimap<int, std::string>;  // By tick.

// Keeps the low eight bits of each value, so callers split a number by shifts alone: 480 >> 8 and
// 480 give 0x01 0xe0.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes += static_cast<char>(value);
    return bytes;
}

// Seven bits to a byte, the highest first, with the top bit set on all but the last: 480 becomes
// 0x83 0x60. A negative value would never shift down to zero.
std::string VariableLength(int value) {
    std::string bytes = Bytes({value & 0x7f});
    while (value >>= 7) bytes.insert(0, Bytes({0x80 | (value & 0x7f)}));
    return bytes;
}

/// "C4", "F#5", "Bb3", or a MIDI number, as the drums need.
int PitchOf(const std::string& note) {
    if (const auto number = ParseInt(note)) return *number;
    // The letter's place in this string is its semitone above C. F#5 gives 12 * 6 + 5 + 1 = 78.
    const std::size_t semitone = std::string_view("C D EF G A B").find(note.at(0));
    const auto octave = ParseInt(note.substr(note.size() - 1));
    if (semitone == std::string_view::npos || !octave) throw std::runtime_error('"' + note + "\" is not a note");
    return 12 * (*octave + 1) + static_cast<int>(semitone) + (note[1] == '#') - (note[1] == 'b');
}

/// Returns the tick at which the part ends.
int AddPart(const Yaml& part, int channel, Events& events) {
    if (part["instrument"].Text() == "drums") channel = drumChannel;
    else events.emplace(0, Bytes({programChange | channel, static_cast<int>(part["instrument"].Number())}));
    const int velocity = static_cast<int>(part.Number("loudness", 90));
    int tick = 0;
    for (int lap = 0; lap < static_cast<int>(part.Number("times", 1)); ++lap) {
        for (const std::string& word : Split(ReplaceAll(part["notes"].Text(), "\n", " "), ' ')) {
            if (word.empty() || word == "|") continue;
            const std::vector<std::string> halves = Split(word, ':');
            const int length =
                static_cast<int>(std::lround(ticksPerBeat * (halves.size() > 1 ? std::stof(halves[1]) : 1)));
            for (const std::string& note : halves[0] == "-" ? std::vector<std::string>() : Split(halves[0], '+')) {
                events.emplace(tick, Bytes({noteOn | channel, PitchOf(note), velocity}));
                // Ends one tick early, so that a repeated note is released before it is struck
                // again.
                events.emplace(tick + length - 1, Bytes({noteOff | channel, PitchOf(note), 0}));
            }
            tick += length;
        }
    }
    return tick;
}

}  // namespace

Midi ToMidi(const Yaml& tune) {
    const float beatSeconds = 60 / tune["tempo"].Number();
    const int microseconds = static_cast<int>(beatSeconds * 1e6f);
    Events events{{0, Bytes({0xff, 0x51, 3, microseconds >> 16, microseconds >> 8, microseconds})}};
    int end = 0, channel = 0;
    for (const Yaml& part : tune["parts"].Items())
        end = std::max(end, part.Blame([&] { return AddPart(part, channel++, events); }));
    constexpr float ringSeconds = 2;
    // The track runs on for two seconds so that the last notes can ring; at tempo 120 that is 1920
    // ticks. The returned length leaves them out.
    events.emplace(end + static_cast<int>(ringSeconds / beatSeconds * ticksPerBeat), Bytes({0xff, 0x2f, 0}));

    std::string track;
    int lastTick = 0;
    for (const auto& [tick, event] : events) track += VariableLength(tick - std::exchange(lastTick, tick)) + event;
    const int size = static_cast<int>(track.size());
    return {"MThd" + Bytes({0, 0, 0, 6, 0, 0, 0, 1, ticksPerBeat >> 8, ticksPerBeat}) + "MTrk" +
                Bytes({0, size >> 16, size >> 8, size}) + track,
            static_cast<float>(end) / ticksPerBeat * beatSeconds};
}

}  // namespace zendalo::content
