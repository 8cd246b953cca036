#pragma once

#include "media/sound.h"
#include "media/yaml.h"

namespace zendalo::content {

/// Something that is said, in every language. A recording at resources/voices/<language>/<name>.ogg replaces the
/// synthetic voice; Khmer, which nothing here can speak, otherwise gets a short wordless cue.
class Line {
public:
    static constexpr float narratorPitch = 1.06f;

    /// By its name in resources/lines/.
    Line(const std::string& name);
    Line(const char* name) : Line(std::string(name)) {}
    /// From the members "english", "korean" and "khmer" of a lesson file. Only the last may be missing.
    Line(std::string name, const Yaml& texts, float pitch);

    const std::string& Text(Language language) const { return texts.at(static_cast<int>(language)); }
    Asset<AudioClip> Voice(Language language) const;

    /// In the order of Language, as the question components want them.
    std::vector<std::string> Texts() const { return texts; }
    std::vector<Asset<AudioClip>> Voices() const;
    float LongestSeconds() const;

private:
    std::string name;
    std::vector<std::string> texts;
    float pitch;
};

}  // namespace zendalo::content
