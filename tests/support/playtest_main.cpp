// Plays lessons as a child would, and reports on each question.

#include <fmt/core.h>

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <numeric>

#include "base/files.h"
#include "base/text.h"
#include "data/contents_data_manager.h"
#include "data/development_report.h"
#include "media/workshop.h"
#include "parents/parents_controller.h"
#include "questions/question_handler.h"
#include "sessions/content_load_manager.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"
#include "sessions/home/renewal_notice.h"
#include "sessions/pictures.h"
#include "stories/lesson.h"
#include "support/game_players.h"
#include "support/parent.h"
#include "support/players.h"
#include "support/reports.h"

namespace zendalo::testing {
namespace {

// What the command line asks for. With an empty `shots` no pictures are kept, and the app does not
// draw at all. Run holds its plan by reference, so a plan must outlive the runs made from it.
struct Plan {
    std::vector<std::string> lessons, levels;
    std::string language = "english";
    bool makesMistakes = false;
    std::uint64_t seed = 1;
    std::string shots;
};

// One app and what is played in it: either the tour, or one lesson at one level. Both entry points
// bring the app up themselves. A failed step throws out of the run, and Attempt turns that into a
// message, so nothing in here needs to return a success flag.
class Run {
public:
    Run(const Plan& plan, std::string prefix)
        : app({.seed = plan.seed, .draws = !plan.shots.empty()}), plan(plan), prefix(std::move(prefix)) {
        // Written before Tour or PlayLesson brings the app up, so that its first screens already
        // find the language set.
        Prefs().SetString("application_language", plan.language);
    }

    /// The screens around the lessons, from the first launch on. `pictures` are what a child made, as PNG bytes,
    /// for the report and the gallery to show.
    void Tour(std::vector<std::string> pictures) {
        // Kept for two later stops: TourReport stores the first picture alongside its report, and
        // TourParentsArea fills the gallery with all of them after it has emptied the folder.
        made = std::move(pictures);
        PassFirstRun(app, "B", [&](const std::string& name) { Shoot(name); });
        app.Tap("Tutorial Button");
        Shoot("load_board", 1.8);
        WaitForSession(app);
        app.Wait(2.5);
        app.Tap(Vec2(0));
        Shoot("story_menu", 0.5);
        app.Tap("Button Home");
        Shoot("dialog", 0.5);
        app.AnswerDialog(1);
        QuestionManager& question = WaitForQuestion(app);
        // A step is judged once as many cards are chosen as it has answers: one wrong among them, and then all right.
        const std::vector<Object*> right = Pieces(question, "True");
        app.Tap(*Pieces(question, "False").at(0));
        // Stops one short of the right cards, because the wrong one tapped above takes a place
        // too. With three answers, one wrong and two right cards make three, and the step is
        // judged. Writing `i + 1 <` instead of `size() - 1` keeps the unsigned size from wrapping
        // round when there are no right cards.
        for (std::size_t i = 0; i + 1 < right.size(); ++i) app.Tap(*right[i]);
        Shoot("try_again", 0.9);
        WaitForQuestion(app);
        // The same card objects are tapped as before the wrong answer; the pointers are still good
        // because the step is tried again, not replaced.
        for (Object* card : right) app.Tap(*card);
        Shoot("praise", 0.8);
        // Goes by the app's own question index and not by a count kept here, since the first
        // question was begun by hand above.
        while (ContentsController::Instance->questionIndex + 1 <
               ContentsController::Instance->eduSessionInfo.questionLength)
            FinishQuestion(app, false);
        app.WaitUntil("the ending plays", [] {
            return ContentsController::Instance->storyIndex == ContentsController::Instance->eduSessionInfo.storyLength;
        });
        Shoot("ending", 2.5);
        // Two waits for home: this one ends as soon as home is idle in front, so that the picture
        // is taken before WaitForHome has had its turn.
        app.WaitUntil("home is in front", HomeController::IsIdleInFront);
        Shoot("home_clear", 0.5);
        WaitForHome(app);
        Shoot("home");
        app.Tap("Level Button");
        app.Tap("Name Field");
        app.Type(plan.language == "korean" ? "민준" : plan.language == "khmer" ? "សុខា" : "Mina");
        Shoot("profile", 0.1);
        // The order matters. The survey's report is stored after the two of TourReport and so is
        // the newest, which is the one that pops up. TourParentsArea comes last because it deletes
        // the reports and the pictures folder that the others filled.
        TourReport();
        TourSurvey();
        TourLongMap();
        TourParentsArea();
    }

    // The child is stored with this lesson alone, so it is chapter 1 whatever its own number is:
    // game/16 is tapped as chapter 1, and its results are read back from the record under 1.
    void PlayLesson(const content::Lesson& lesson, const std::string& level) {
        app.StoreChild(level, {{lesson.kind, lesson.number}});
        app.LaunchToHome();
        TapChapter(app, 1);
        WaitForSession(app);
        try {
            if (IsStory(lesson.kind)) PlayStory(lesson, level);
            else PlayGame(lesson, level);
            if (app.StoredRecord().GetUserContentsData(1).state != Constants::clearState)
                throw std::runtime_error("the chapter was not cleared");
        } catch (...) {
            // An activity still held here was itself played through, but what had to follow it
            // failed: the next video, the way home or the clearing of the chapter. Its line
            // therefore says unfinished. The exchange empties `held` first, so that no line is
            // printed twice.
            if (held) Print(*std::exchange(held, std::nullopt), false);
            throw;
        }
        if (held) Print(*std::exchange(held, std::nullopt), true);
        // Reached only by a lesson that was cleared, so a failed play leaves no copies of the
        // child's pictures among the shots.
        KeepPictures();
    }

    /// What the child made in the lessons played, as PNG bytes.
    std::vector<std::string> Pictures() const {
        std::vector<std::string> pictures;
        // A lesson in which nothing is drawn may leave no folder behind; that counts as no
        // pictures, not as a failure.
        if (!files::Exists(pictures::Folder())) return pictures;
        for (const std::string& path : files::List(pictures::Folder(), ".png")) pictures.push_back(files::Read(path));
        return pictures;
    }

private:
    /// What one question or game came to.
    struct Outcome {
        std::string lesson, level, activity;
        /// In a story, the wrong answers that the app stored for the question's steps; in a game, the points short
        /// of the best that it stored for its questions.
        int wrong = 0;
    };

    Harness app;
    const Plan& plan;
    std::string prefix;
    /// The line of the last activity that finished. It is printed as finished once the next one has begun, or once
    /// the chapter is found cleared.
    std::optional<Outcome> held;
    std::vector<std::string> made;

    // Waits even when no pictures are kept, so that the app's clock runs the same course with and
    // without `--shots`. With the prefix "story_7_A", the name "0_video" becomes
    // "story_7_A_0_video.png" in the shots folder.
    void Shoot(const std::string& name, double afterSeconds = 0) {
        app.Wait(afterSeconds);
        if (!plan.shots.empty()) app.SaveScreenshot(fmt::format("{}/{}_{}.png", plan.shots, prefix, name));
    }

    /// What the child made, as the parents' gallery shows it.
    void KeepPictures() const {
        if (plan.shots.empty() || !files::Exists(pictures::Folder())) return;
        for (const std::string& path : files::List(pictures::Folder(), ".png")) {
            files::Write(fmt::format("{}/{}_{}", plan.shots, prefix, files::NameOf(path)), files::Read(path),
                         files::Durability::Rebuildable);
        }
    }

    /// A stand-in video is over before then, and gets no picture.
    void ShootVideo(int index) {
        const double due = Now() + 3;
        const auto isInStory = [] {
            return ContentsController::Instance->eduSessionSceneType == EduSessionSceneType::Story;
        };
        // Ends after three seconds or when the story scene is left, whichever comes first. The
        // scene is then asked for once more, to tell the two apart: a picture taken after the
        // scene has changed would show the question instead.
        app.WaitUntil("the video has got going", [&] { return Now() >= due || !isInStory(); });
        if (isInStory()) Shoot(fmt::format("{}_video", index));
    }

    // One JSON object to a line on the standard output. Failures are told on the standard error,
    // so the output can be read line by line by a program.
    static void Print(const Outcome& outcome, bool isFinished) {
        const Json line = Json::Of({{"lesson", outcome.lesson},
                                    {"level", outcome.level},
                                    {"activity", outcome.activity},
                                    {"wrong", outcome.wrong},
                                    {"finished", isFinished}});
        fmt::print("{}\n", line.Dump());
    }

    // Takes over from the activity before. If question 0 finished and question 1 then fails,
    // question 0 is printed as finished and question 1 as unfinished at once; `held` is then
    // empty, and the handler in PlayLesson has nothing left to print.
    void Report(Outcome outcome, bool isFinished) {
        if (held) Print(*std::exchange(held, std::nullopt), true);
        if (isFinished) held = std::move(outcome);
        else Print(outcome, false);
    }

    /// The points short of the best that are on disk for the game's questions.
    int StoredShortfall() const {
        // The best point is 0, so the plain sum of the points is the shortfall.
        const std::vector<int> points = StoredPoints(app);
        return std::accumulate(points.begin(), points.end(), 0);
    }

    void PlayStory(const content::Lesson& lesson, const std::string& level) {
        // A story has one video more than it has questions: with three questions, videos 0, 1 and
        // 2 each lead to a question, and video 3 is the ending, shot after the loop.
        for (int i = 0; i < lesson.QuestionCount(); ++i) {
            ShootVideo(i);
            PlayQuestion(lesson, level, i);
        }
        ShootVideo(lesson.QuestionCount());
        WaitForHome(app);
    }

    void PlayGame(const content::Lesson& lesson, const std::string& level) {
        // The name, the question count and the point standard are taken from the manager before
        // the game is played, since after FinishGame the game is over and `game` is not to be
        // relied on.
        const WeekendQManager& game = *WeekendQHandler::Instance->eqManager;
        const std::string activity = game.DynamicType().name;
        // A game that always grades with the best point is still played with mistakes when the
        // plan asks for them, but is expected to store 0 throughout and to show three stars.
        const bool isPoor =
            plan.makesMistakes && game.pointStandard != WeekendQManager::PointStandard::AlwaysBestCorrect;
        // Holds one point for each question, so the comparison below catches a missing or extra
        // question as well as a wrong point.
        const std::vector<int> due(game.questionCount, isPoor ? WeekendQHandler::worstPoint : 0);
        Outcome outcome{lesson.Name(), level, activity};
        int shot = 0;
        try {
            // The running number comes first in the picture's name, in two digits, so that the
            // files sort in the order of play: 00, 01 and so on.
            FinishGame(app, plan.makesMistakes,
                       [&](const std::string& moment) { Shoot(fmt::format("{:02}_{}_{}", shot++, activity, moment)); });
            Shoot("map");
            // Set before the checks, so that the line of a game that fails one of them still
            // carries the count.
            outcome.wrong = StoredShortfall();
            if (StoredPoints(app) != due) throw std::runtime_error("the stored points are not those of such a play");
            if (StarsOnMap() != (isPoor ? 1 : 3))
                throw std::runtime_error(fmt::format("the map shows {} stars", StarsOnMap()));
        } catch (...) {
            // The play may have failed before anything was counted, so the count is read here.
            // This inner handler has ended by the time of the bare `throw`, which therefore passes
            // on the first fault and not one from reading the record.
            try {
                outcome.wrong = StoredShortfall();
            } catch (const std::exception&) {
                // The record cannot be read, and the fault that is passed on says more.
            }
            Report(outcome, false);
            throw;
        }
        Report(outcome, true);
    }

    void PlayQuestion(const content::Lesson& lesson, const std::string& level, int index) {
        // The activity stays empty until the question has appeared, so a line without an activity
        // means that the wait for the question failed.
        Outcome outcome{lesson.Name(), level};
        int& wrong = outcome.wrong;
        try {
            const QuestionManager& manager = WaitForQuestion(app);
            outcome.activity = manager.DynamicType().name;
            const std::string& activity = outcome.activity;
            // Counted before the play, while the question is certainly in front, to be compared
            // with the steps on disk afterwards.
            const std::size_t stepCount = manager.GetCurDerivedQuestions().size();
            // There are questions in which a child cannot err. They are played faultlessly even
            // with `--mistakes`, and must then store no wrong answer.
            const bool errs = plan.makesMistakes && CanErr(manager);
            FinishQuestion(app, errs,
                           [&](const std::string& moment) { Shoot(fmt::format("{}_{}_{}", index, activity, moment)); });
            const auto steps =
                app.StoredRecord().GetUserContentsData(1).GetUserQuestionData(index, "").userDerivedQuestionData;
            for (const UserDerivedQuestionData& step : steps) wrong += step.incorrectAnswerCount;
            if (steps.size() != stepCount)
                throw std::runtime_error(fmt::format("{} steps were stored for {} played", steps.size(), stepCount));
            // Works both ways: a faultless play must store no wrong answer, and a play with
            // mistakes at least one. The exact number is not compared, so three wrong answers over
            // three steps pass just as one does.
            if (errs != (wrong > 0)) throw std::runtime_error(fmt::format("{} wrong answers were stored", wrong));
        } catch (...) {
            Report(outcome, false);
            throw;
        }
        Report(outcome, true);
    }

    /// The gate, each tab both empty and filled, and the renewal notice.
    void TourParentsArea() {
        // The reports are deleted while the app is closed, so that it comes up again without any
        // and the empty tabs can be shown first.
        app.Close();
        Prefs().Delete(DevelopmentReportHolder::key);
        app.LaunchToHome();
        TourRecovery();
        // The report's picture of the tour is not the gallery's, which starts empty.
        std::filesystem::remove_all(pictures::Folder());
        app.Tap("Parents Button");
        // The gate is held down, not tapped: 1.2 seconds up to the picture and 1 more after it, so
        // 2.2 seconds before the release.
        app.Press(Harness::CentreOf(GateButton(app)));
        Shoot("parents_gate", 1.2);
        app.Wait(1);
        app.Release();
        Shoot("parents_no_reports", 0.1);
        app.Tap("Gallery Tab");
        Shoot("parents_no_pictures", 0.2);

        for (int i = 1; i <= 9; ++i) StorePlainReport(i, i > 3);
        for (int i = 0; i < std::ssize(made); ++i) StorePicture(std::to_string(i), i + 1, made[i]);
        // The gallery was already opened while it was empty. Clearing the flag makes it take up
        // the pictures stored since.
        ParentsController::Instance->isGalleryReady = false;
        for (const std::string name : {"Reports Tab", "Gallery Tab", "Thumbnail"}) {
            app.Tap(name);
            Shoot("parents_" + ToLowerAscii(Split(name, ' ').at(0)), 0.2);
        }
        app.Tap(Vec2(0));
        app.Tap("Reports Tab");
        app.Tap("BackgroundImage");
        Shoot("parents_open_report", 1.5);
        app.Tap("Report Close Button");
        app.Wait(0.6);
        app.Tap("Information Tab");
        for (const std::string row : {"how", "introduction", "language", "reports", "privacy"}) {
            // A row that is not there is passed over, so the tour does not stop at a tap on
            // nothing.
            if (!FindObjectNamed("parents_info_" + row)) continue;
            app.Tap("parents_info_" + row + " Header");
            Shoot("parents_info_" + row, 0.2);
        }
        app.Tap("Parents Home Button");
        RenewalUpdateNoticeUIBundleManager::Create(HomeController::instance->Owner());
        app.Tap("Renewal Toggle");
        Shoot("parents_renewal", 0.2);
    }

    /// A report with a comparison: locked, and then over its whole length.
    void TourReport() {
        // Report 2 is stored last and is the one that pops up, with report 1 to compare it with.
        // StoreReport gives a mean of 5 and a deviation of 1, so its 6.4 lies 1.4 deviations above
        // the mean and its 4.3 lies 0.7 below.
        app.Restart();
        StoreReport(1, {4.5f, 5, 6, 5, 5, 5, 5});
        StoreReport(2, {5.7f, 5.2f, 6.4f, 4.3f, 5.9f, 4.8f, 5});
        if (!made.empty()) {
            files::CreateFolder(pictures::Folder());
            files::Write(pictures::Folder() + "/" + pictures::FileName(2, VirtualClock::start), made.front(),
                         files::Durability::Rebuildable);
        }
        PopReport(app);
        Shoot("report_locked");
        for (const auto& [field, digits] : {std::pair("Year Field", "2019"), std::pair("Month Field", "3")}) {
            app.Tap(field);
            app.Type(digits);
        }
        app.Tap("Unlock Button");
        Shoot("preloader", 0.05);
        // Each round takes a picture and then drags from -3.6 to 3.1, which moves the report on by
        // 6.7 units. The finger rests for half a second before it lets go.
        for (int i = 1; i <= 5; ++i) {
            Shoot(fmt::format("report_{}", i), 1);
            app.Press({0, -3.6f});
            app.MoveTo({0, 3.1f});
            app.Wait(0.5);
            app.Release();
        }
    }

    /// The recovery board, which only a child named with the recovery code shows.
    void TourRecovery() {
        // A copy, because the record is changed in place. The name is saved and the app restarted
        // both on the way in and on the way out, so the tour goes on as the same child.
        const std::string name = ContentsDataManager::Record().name;
        ContentsDataManager::Record().name = Constants::recoveryMode();
        ContentsDataManager::UpdateUserData(ContentsDataManager::Record(), false, false);
        app.Restart();
        EnterParentsArea(app);
        Shoot("recovery_button", 0.5);
        app.Tap("Contents Recovery Button");
        app.Tap("Count Field");
        app.Type("12");
        Shoot("recovery_board", 0.2);
        app.Tap("Recovery Cancel Button");
        app.Wait(1);
        ContentsDataManager::Record().name = name;
        ContentsDataManager::UpdateUserData(ContentsDataManager::Record(), false, false);
        app.Restart();
    }

    /// The survey over a report of the tenth chapter: its invitation, and each page of the branch that worries.
    void TourSurvey() {
        app.Restart();
        StoreReport(10, {5, 5, 5, 5, 5, 5, 5});
        PopReport(app);
        Shoot("survey_invitation", 1.5);
        app.Tap("Survey Popup Confirm Button");
        Shoot("survey_start", 1);
        app.Tap("Start Button");
        for (const char* answer : {"Answer girl", "Answer Yes"}) app.Tap(answer);
        Shoot("survey_1");
        app.Tap("Next Button");
        app.Tap("Field");
        app.Type("6");
        app.Tap("Answer language");
        Shoot("survey_2");
        for (const char* answer : {"Next Button", "Answer speech", "Answer play", "Next Button", "Answer home"})
            app.Tap(answer);
        Shoot("survey_4");
        // Three steps back from the fourth page lead to the first, where another answer is chosen;
        // the next page is then that of the other branch.
        for (const char* answer : {"Back Button", "Back Button", "Back Button", "Answer but", "Next Button"})
            app.Tap(answer);
        for (const char* answer : {"Answer memory", "Answer feelings"}) app.Tap(answer);
        Shoot("survey_6");
        app.Tap("Survey Cancel Button");
        app.Wait(1);
    }

    /// The gift pop-up, and all six backgrounds.
    void TourLongMap() {
        app.Close();
        std::vector<std::pair<EduSessionType, int>> chapters;
        // Every third chapter is a game: of the 32, ten are games (3, 6 and so on up to 30) and 22
        // are stories.
        for (int i = 1; i <= 32; ++i)
            chapters.emplace_back(
                i % 3 == 0 ? EduSessionType::ZendaloGameEduSession : EduSessionType::ZendaloStoryEduSession, i);
        app.StoreChild("B", chapters);
        app.LaunchToHome();
        // Each drag runs 16 units to the left, from 8 to -8, and is followed by a picture of the
        // part of the map that it brought in.
        for (int i = 1; i <= 6; ++i) {
            app.Press({8, 2.5f});
            app.MoveTo({-8, 2.5f});
            app.Wait(0.5);
            app.Release();
            Shoot(fmt::format("map_{}", i), 0.2);
        }
        Object& board = Instantiate("Test/Administrator Board", &HomeController::instance->Owner());
        board.Get<Animator>().SetBool("down", true);
        Shoot("testers_board", 1);
        board.Destroy();
        Instantiate("Gift Popup Board", &HomeController::instance->Owner()).Get<Animator>().SetBool("up", true);
        Shoot("gift", 1);
    }
};

/// Returns whether all went well.
bool Attempt(const std::string& what, const std::function<void()>& play) {
    // Keeps one failed lesson from ending the whole run. The Run inside `play` is destroyed as the
    // exception leaves it, so its app is gone before the next one starts.
    try {
        play();
        return true;
    } catch (const std::exception& error) {
        fmt::print(stderr, "zendalo-playtest: {}: {}\n", what, error.what());
        return false;
    }
}

/// Plays the lessons in which a child makes a drawing, a dress-up and a kaleidoscope, and returns the pictures made.
std::vector<std::string> MakePictures(const Plan& plan) {
    Plan making = plan;
    // A folder of its own makes this run draw even when the plan keeps no pictures, and keeps its
    // screenshots apart from those asked for. The process id in its name separates two playtests
    // that run at once.
    making.shots = (std::filesystem::temp_directory_path() / fmt::format("zendalo-pictures-{}", ::getpid())).string();
    std::vector<std::string> pictures;
    for (const std::string& path : content::Lesson::AllPaths()) {
        const std::string name = content::Lesson::NameOf(path);
        if (name != "story/17" && name != "game/3" && name != "game/16") continue;
        // Made inside the loop, so that each app is destroyed before the next lesson gets its own.
        Run run(making, "pictures");
        run.PlayLesson(content::Lesson::Load(path), "B");
        std::ranges::move(run.Pictures(), std::back_inserter(pictures));
    }
    std::filesystem::remove_all(making.shots);
    return pictures;
}

bool Play(const Plan& plan, bool playsAll, bool tours) {
    // Comes before all else, as both the tour and the lessons below load lesson files.
    content::Workshop::Open(ProjectFolder(), ContentFolder() + "/cache");
    bool isWell = !tours || Attempt("the tour", [&] {
        std::vector<std::string> pictures = MakePictures(plan);  // Before the tour's app: one app runs at a time.
        Run(plan, "screen").Tour(std::move(pictures));
    });
    std::size_t found = 0;
    for (const std::string& path : content::Lesson::AllPaths()) {
        if (!playsAll && std::ranges::count(plan.lessons, content::Lesson::NameOf(path)) == 0) continue;
        // Counted before the language is looked at. A lesson named on the command line is played
        // in whatever language was chosen; with `--all`, lessons without that language are left
        // out.
        ++found;
        const content::Lesson lesson = content::Lesson::Load(path);
        if (playsAll && std::ranges::count(lesson.Languages(), plan.language,
                                           [](Language language) { return NameOf(language); }) == 0)
            continue;
        for (const std::string& level : plan.levels) {
            // The name is used as the start of file names, so the slash has to go: "story/7" at
            // level A becomes "story_7_A".
            const std::string name = ReplaceAll(lesson.Name(), "/", "_") + "_" + level;
            // `&=` runs the attempt even after an earlier failure; with `&&` on the left-hand
            // result, the first failure would skip all lessons that follow.
            isWell &= Attempt(name, [&] { Run(plan, name).PlayLesson(lesson, level); });
        }
    }
    if (found < plan.lessons.size()) throw std::runtime_error("there is no such lesson");
    return isWell;
}

}  // namespace
}  // namespace zendalo::testing

// The handler belongs to the whole function, so a lesson name that does not exist ends in a
// message and exit code 1, just as a failed lesson does.
int main(int argc, char** argv) try {
    zendalo::testing::Plan plan{.levels = {"A", "B", "C"}};
    bool playsAll = false, tours = false;
    CLI::App command("Plays lessons by pointer events, on a virtual clock, against the real server.");
    CLI::Option_group& what = *command.add_option_group("What to play");
    what.add_option("--lesson", plan.lessons, "Such as story/7");
    what.add_flag("--all", playsAll, "Every lesson");
    what.add_flag("--tour", tours, "The screens around the lessons, from the first launch on");
    // At least one of the three, with 0 standing for no upper limit, so `--tour` and `--lesson`
    // can be given together.
    what.require_option(1, 0);
    command.add_option("--level", plan.levels, "Without it, all three")->check(CLI::IsMember({"A", "B", "C"}));
    command.add_option("--language", plan.language)->check(CLI::IsMember({"english", "korean", "khmer"}));
    command.add_flag("--mistakes", plan.makesMistakes, "Err once in every step");
    command.add_option("--seed", plan.seed);
    command.add_option("--shots", plan.shots, "A folder for a picture of each activity's start, middle and end");
    CLI11_PARSE(command, argc, argv);
    return zendalo::testing::Play(plan, playsAll, tours) ? 0 : 1;
} catch (const std::exception& error) {
    std::fprintf(stderr, "zendalo-playtest: %s\n", error.what());
    return 1;
}
