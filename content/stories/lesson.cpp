/*
 * Turns the course's YAML lessons into what the app loads: packed question templates and gift
 * pictures. A lesson's kind and number come from its path alone, and its name and catalogue folder
 * are built from those two. AllPaths sets the order of the course, and CourseTurns follows that
 * order to number each story question among all uses of its recipe. PackActivities hands these
 * numbers to the recipes, and Turns writes them out as text.
 */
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
    // Takes what stands before the first dot: "story/012.yaml" is the story lesson 12. A name that
    // is no number leaves this empty, which the next line tests before it reads the value.
    const auto number = ParseInt(Split(files::NameOf(path), '.').front());
    if (folder == sourceFolders.end() || !number || *number < 1 || *number > 999)
        throw SourceError(path + ": a lesson file is named by its number, 001 to 999");
    // The position in sourceFolders is used as the enum's value, so a folder moved in that list
    // would change the kind of its lessons.
    return {static_cast<EduSessionType>(folder - sourceFolders.begin()), *number};
}

std::string NameOfLesson(EduSessionType kind, int number) {
    // Without leading zeros: "story/12", where Folder gives "StoryEdu/012".
    return fmt::format("{}/{}", sourceFolders.at(static_cast<int>(kind)), number);
}

/// Each story question's turn among the course's uses of its recipe, and the number of them.
class CourseTurns {
public:
    /// Of the course's question at that place, if it uses that recipe: a lesson changed in a test may not.
    static std::optional<std::pair<int, int>> Of(const std::string& lesson, int index, const std::string& recipe) {
        // Built on first use by loading every lesson, and kept for the rest of the run, so files
        // changed after that do not alter the turns.
        static const CourseTurns course;
        const auto turn = course.turns.find({lesson, index, recipe});
        if (turn == course.turns.end()) return std::nullopt;
        return std::pair(turn->second, course.uses.at(recipe));
    }

private:
    // Counted from 0, by lesson name, place of the question and recipe.
    std::map<std::tuple<std::string, int, std::string>, int> turns;
    std::map<std::string, int> uses;  // By recipe.

    CourseTurns() {
        for (const std::string& path : Lesson::AllPaths()) {
            const Lesson lesson = Lesson::Load(path);
            for (int i = 0; i < lesson.QuestionCount() && IsStory(lesson.kind); ++i) {
                const std::string recipe = lesson.Scenes()[i]["question"].Text("recipe", "");
                // A recipe not met before starts at 0, and the turn is the count before this use,
                // so the third use gets turn 2. A question added early in the course moves the
                // turns of later ones with the same recipe.
                turns[{lesson.Name(), i, recipe}] = uses[recipe]++;
            }
        }
    }
};

}  // namespace

Lesson Lesson::Load(const std::string& path) {
    // The name is checked first, so a misnamed file throws before it is read.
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
    // Five stories and three games come out as s1 s2 g1, s3 s4 g2 g3, s5: when one list runs out,
    // the other goes on alone.
    for (int round = 0; story < stories.size() || game < games.size(); ++round) {
        for (int i = 0; i < 2 && story < stories.size(); ++i) paths.push_back(stories[story++]);
        for (int i = round == 0 ? 1 : 0; i < 2 && game < games.size(); ++i) paths.push_back(games[game++]);
    }
    for (std::string& path : listOf("ruvo")) paths.push_back(std::move(path));
    return paths;
}

// Needs only the path, so it names a lesson without loading it; a path that IdentityOf refuses
// throws here too.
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
    // A scene without a place of its own stays where the one before it was, back to the lesson's
    // own place at index -1. If only scene 1 names a place, scene 2 has that one and scene 0 the
    // lesson's.
    return index < 0 ? source["place"].Text() : Scenes().at(index).Text("place", PlaceOfScene(index - 1));
}

std::vector<std::string> Lesson::Turns() const {
    std::vector<std::string> turns;
    for (int i = 0; i < QuestionCount() && IsStory(kind); ++i) {
        const std::string recipe = Scenes()[i]["question"].Text("recipe", "");
        const auto turn = CourseTurns::Of(Name(), i, recipe);
        // Such as "name 2/7" for the third of seven uses. The text can therefore change when
        // another lesson does. A question unknown to the course gives the bare recipe.
        turns.push_back(turn ? fmt::format("{} {}/{}", recipe, turn->first, turn->second) : recipe);
    }
    return turns;
}

std::string Lesson::PackActivities() const {
    if (QuestionCount() < 1) source["scenes"].Fail("a story needs at least two scenes");
    Assets templates;
    for (int i = 0; i < QuestionCount(); ++i) {
        // Each story question has its own options, while all rounds of a game share one set and
        // differ by their seed.
        const Yaml options = IsStory(kind) ? Scenes()[i]["question"] : source["game"];
        // Unless the options name a seed, it is the lesson's name and the question's index, so
        // packing the same lesson again draws the same random numbers. A game is set in the
        // lesson's own place, hence the -1.
        Brief brief{PlaceOfScene(IsStory(kind) ? i : -1), Cast(), options,
                    Random(options.Text("seed", fmt::format("{} {}", Name(), i)))};
        // Games have no turns in the course, so their briefs keep the default values.
        if (const auto turn = CourseTurns::Of(Name(), i, options.Text("recipe", "")); turn && IsStory(kind))
            std::tie(brief.turn, brief.turns) = *turn;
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
    // ChapterButton makes both names, so the pictures carry the names that it uses itself. The
    // wrapped one depends on the lesson's number alone, the open one on the gift in the source.
    return {Named(ChapterButton::GiftName(kind, number, false), WrappedGift(number)),
            Named(ChapterButton::GiftName(kind, number, true), gift.Blame([&] { return Noto(gift.Text(), 240); }))};
}

}  // namespace zendalo::content
