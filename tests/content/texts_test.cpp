// The words that a child or a parent reads: the shared lines, the lessons' titles and scenes, and the app's texts.

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/json.h"
#include "media/yaml.h"
#include "stories/lesson.h"
#include "support/catalogue.h"
#include "support/harness.h"

namespace zendalo::testing {
namespace {

using content::Lesson;
using content::Yaml;

struct Shown {
    std::string where;
    std::string text;
};

/// Each text of a shared line or a lesson in `language`; an empty one where a lesson that offers the language has none.
std::vector<Shown> LineTexts(Language language) {
    std::vector<Shown> texts;
    const std::vector<Lesson> lessons = AllLessons();
    for (const auto& [name, line] : Yaml::LoadTable("resources/lines"))
        texts.push_back({"line " + name, line.Text(NameOf(language), "")});
    for (const Lesson& lesson : lessons) {
        const auto offered = lesson.Languages();
        if (std::find(offered.begin(), offered.end(), language) == offered.end()) continue;
        if (lesson.source.Has("title"))
            texts.push_back({lesson.Name() + " title", lesson.source["title"].Text(NameOf(language), "")});
        const std::vector<Yaml> scenes = lesson.Scenes();
        for (std::size_t i = 0; i < scenes.size(); ++i)
            texts.push_back({fmt::format("{} scene {}", lesson.Name(), i), scenes[i].Text(NameOf(language), "")});
    }
    return texts;
}

std::vector<Shown> AppTexts(Language language) {
    std::vector<Shown> texts;
    const Json all = Json::Parse(files::Read(
        fmt::format("{}/resources/LocalizationData/localized_data_{}.json", ProjectFolder(), NameOf(language))));
    for (const auto& [key, text] : all.AsObject()) texts.push_back({key, text.AsText()});
    return texts;
}

/// Khmer writes no space between words, only an invisible break, and a space after a sentence. A sentence that runs
/// into the next behind an invisible break reads as one.
bool RunsSentencesTogether(std::string_view text) {
    static constexpr std::string_view ends[]{"\u17d4", "!", "?"};
    static constexpr std::string_view mayFollow[]{" ", "\n", "\u17d4", "!", "?", "\u00bb", "\u201d", "\"", ")"};
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const std::string_view end : ends) {
            if (!text.substr(at).starts_with(end)) continue;
            const std::string_view rest = text.substr(at + end.size());
            if (rest.empty()) continue;
            if (std::none_of(std::begin(mayFollow), std::end(mayFollow),
                             [&](std::string_view next) { return rest.starts_with(next); }))
                return true;
        }
    }
    return false;
}

TEST(Texts, EveryLineIsInEachLanguageThatItsLessonOffers) {
    for (const Language language : allLanguages) {
        const std::vector<Shown> texts = LineTexts(language);
        ASSERT_GT(texts.size(), 600u);
        for (const auto& [where, text] : texts) EXPECT_FALSE(text.empty()) << where << " has no " << NameOf(language);
    }
}

TEST(Texts, KhmerPartsItsSentencesWithASpace) {
    EXPECT_FALSE(RunsSentencesTogether("\u1798\u17be\u179b\u17d4 \u1785\u17bb\u1785!"));
    EXPECT_FALSE(RunsSentencesTogether("\u00ab\u1798\u17be\u179b?\u00bb \u1785\u17bb\u1785\u17d4"));
    EXPECT_TRUE(RunsSentencesTogether("\u1798\u17be\u179b!\u200b\u1785\u17bb\u1785\u17d4"));
    EXPECT_TRUE(RunsSentencesTogether("\u1798\u17be\u179b\u17d4\u1785\u17bb\u1785"));

    std::vector<Shown> texts = LineTexts(Language::Khmer);
    for (Shown& text : AppTexts(Language::Khmer)) texts.push_back(std::move(text));
    for (const auto& [where, text] : texts) EXPECT_FALSE(RunsSentencesTogether(text)) << where << ": " << text;
}

}  // namespace
}  // namespace zendalo::testing
