#include "stories/lesson.h"

#include "base/files.h"
#include "base/text.h"
#include "kit/question_kit.h"
#include "media/workshop.h"
#include "runtime/bundle.h"
#include "screens/map_art.h"
#include "sessions/home/chapter_button.h"

namespace zendalo::content {
namespace {

// Both in the order of EduSessionType.
constexpr std::array<std::string_view, 3> sourceFolders{"story", "game", "ruvo"};
constexpr std::array catalogueFolders{"StoryEdu", "GameEdu", "RuvoStoryEdu"};

std::pair<EduSessionType, int> IdentityOf(const std::string& path) {
    const auto folder = std::ranges::find(sourceFolders, files::NameOf(files::FolderOf(path)));
    const auto number = ParseInt(Split(files::NameOf(path), '.').front());
    if (folder == sourceFolders.end() || !number || *number < 1 || *number > 999)
        throw SourceError(path + ": a lesson file is named by its number, 001 to 999");
    return {static_cast<EduSessionType>(folder - sourceFolders.begin()), *number};
}

std::string NameOfLesson(EduSessionType kind, int number) {
    return fmt::format("{}/{}", sourceFolders.at(static_cast<int>(kind)), number);
}

}  // namespace

Lesson Lesson::Load(const std::string& path) {
    const auto [kind, number] = IdentityOf(path);
    return {kind, number, Yaml::Load(path)};
}

std::vector<std::string> Lesson::AllPaths() {
    const auto listOf = [](std::string_view folder) {
        return files::List(SourcePath("lessons/" + std::string(folder)), ".yaml");
    };
    const std::vector<std::string> stories = listOf("story"), games = listOf("game");
    // Two stories and a game, two stories and two games, and then by twos.
    std::vector<std::string> paths;
    std::size_t story = 0, game = 0;
    for (int round = 0; story < stories.size() || game < games.size(); ++round) {
        for (int i = 0; i < 2 && story < stories.size(); ++i) paths.push_back(stories[story++]);
        for (int i = round == 0 ? 1 : 0; i < 2 && game < games.size(); ++i) paths.push_back(games[game++]);
    }
    for (std::string& path : listOf("ruvo")) paths.push_back(std::move(path));
    return paths;
}

std::string Lesson::NameOf(const std::string& path) { return std::apply(NameOfLesson, IdentityOf(path)); }
std::string Lesson::Name() const { return NameOfLesson(kind, number); }
std::string Lesson::Folder() const {
    return fmt::format("{}/{:03}", catalogueFolders.at(static_cast<int>(kind)), number);
}

std::vector<Language> Lesson::Languages() const {
    if (kind == EduSessionType::RuvoStoryEduSession) return {Language::Korean, Language::English};
    return {allLanguages.begin(), allLanguages.end()};
}

std::vector<Character> Lesson::Cast() const {
    const std::vector<std::string> names = source["cast"].Texts();
    if (names.empty() || names.size() > 4) source["cast"].Fail("a cast is one to four characters");
    return source["cast"].Blame([&] { return std::vector<Character>(names.begin(), names.end()); });
}

std::string Lesson::PlaceOfScene(int index) const {
    return index < 0 ? source["place"].Text() : Scenes().at(index).Text("place", PlaceOfScene(index - 1));
}

std::string Lesson::PackActivities() const {
    if (QuestionCount() < 1) source["scenes"].Fail("a story needs at least two scenes");
    Assets templates;
    for (int i = 0; i < QuestionCount(); ++i) {
        const Yaml options = IsStory(kind) ? Scenes()[i]["question"] : source["game"];
        Brief brief{PlaceOfScene(IsStory(kind) ? i : -1), Cast(), options,
                    Random(options.Text("seed", fmt::format("{} {}", Name(), i)))};
        templates.push_back(options.Blame([&] {
            if (IsStory(kind))
                return MakeTemplate(fmt::format("ch{}_{}", number, i),
                                    [&](Object& root) { QuestionKit::Build(root, brief); });
            return MakeTemplate(fmt::format("che{}", number),
                                [&](Object& root) { GameRecipe::Named(options["recipe"].Text())(root, brief); });
        }));
    }
    std::string bytes = Bundle::Pack(templates);
    source.Blame([&] { Bundle(bytes).Verify(); });  // As the app will.
    return bytes;
}

Assets Lesson::GiftPictures() const {
    const Yaml gift = source["gift"];
    return {Named(ChapterButton::GiftName(kind, number, false), WrappedGift(number)),
            Named(ChapterButton::GiftName(kind, number, true), gift.Blame([&] { return Noto(gift.Text(), 240); }))};
}

}  // namespace zendalo::content
