/*
 * Finds a line's words, by name in the shared table or in a given lesson entry, and supplies a
 * voice for each language.
 */
#include "kit/lines.h"

#include <fmt/core.h>

#include "base/files.h"
#include "media/workshop.h"

namespace zendalo::content {
namespace {

const Yaml& SharedLine(const std::string& name) {
    // Loaded at the first call and kept, so later lines do not read the table again.
    static const auto lines = Yaml::LoadTable("resources/lines");
    return EntryOf(lines, name, "line");
}

}  // namespace

Line::Line(const std::string& name) : Line(name, SharedLine(name), narratorPitch) {}

// The texts must stand in the order of Language, whose value Text uses as the index.
Line::Line(std::string name, const Yaml& source, float pitch)
    : name(std::move(name)),
      texts{source["korean"].Text(), source["english"].Text(), source.Text("khmer", "")},
      pitch(pitch) {}

Asset<AudioClip> Line::Voice(Language language) const {
    const std::string recording = SourcePath(fmt::format("resources/voices/{}/{}.ogg", NameOf(language), name));
    // A recording wins for every language, Khmer included, so adding the file is enough to replace
    // the cue.
    if (files::Exists(recording)) return Recording(recording);
    return language == Language::Khmer ? Tune("cue") : Speech(Text(language), language, pitch);
}

std::vector<Asset<AudioClip>> Line::Voices() const {
    std::vector<Asset<AudioClip>> voices;
    for (const Language language : allLanguages) voices.push_back(Voice(language));
    return voices;
}

float Line::LongestSeconds() const {
    float longest = 0;
    for (const auto& voice : Voices()) longest = std::max(longest, voice->Seconds());
    return longest;
}

}  // namespace zendalo::content
