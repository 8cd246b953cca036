#pragma once

#include "media/yaml.h"

namespace zendalo::content {

struct Midi {
    std::string bytes;
    float seconds = 0;
};

/// Turns a tune into a standard MIDI file. resources/tunes/music.yaml explains the notation.
Midi ToMidi(const Yaml& tune);

}  // namespace zendalo::content
