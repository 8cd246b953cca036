/*
 * Plays sessions as a child would, from the map through every question and back to home. Test
 * files register a player for each question type, and optionally an error test and a watcher, in
 * three tables keyed by the manager's class name. FinishQuestion looks the open question's type up
 * there and repeats attempts until that question is gone. PlayStoryUntilHome calls it for one
 * question after another, and the functions for home then clear what pops up. Waits during play go
 * through WaitWatching, so watchers see the question even while it takes no answers.
 */
#include "support/players.h"

#include <fmt/core.h>

#include "frame/intro_controller.h"
#include "frame/localization_manager.h"
#include "frame/tutorial_manager.h"
#include "parents/sorvanti_report.h"
#include "questions/question_handler.h"
#include "sessions/contents_controller.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/home_controller.h"

namespace zendalo::testing {
namespace {

/// A child looks before answering.
constexpr double thinkingSeconds = 0.8;

// The three tables are function statics because constants in other test files fill them before
// main, in an order that is not fixed between files. Each table is built at its first use, so a
// registration can't come too early.
std::map<std::string, PlayAttempt>& Players() {
    static std::map<std::string, PlayAttempt> players;
    return players;
}

std::map<std::string, ErrTest>& ErrTests() {
    static std::map<std::string, ErrTest> tests;
    return tests;
}

std::map<std::string, WatchStep>& Watchers() {
    static std::map<std::string, WatchStep> watchers;
    return watchers;
}

bool IsQuestionInFront() { return QuestionHandler::Instance && QuestionHandler::Instance->isFocused; }
bool IsPlaying() { return ContentsController::contentControlStatus == ContentControlStatus::Playing; }

void LookAtTheQuestion() {
    if (!IsQuestionInFront() || !QuestionHandler::Instance->questionManager) return;
    const QuestionManager& manager = *QuestionHandler::Instance->questionManager;
    // The key is the dynamic type's name, which must equal the ClassName under which the watcher
    // was registered. A type without a watcher is passed over.
    if (const auto watcher = Watchers().find(manager.DynamicType().name); watcher != Watchers().end())
        watcher->second(manager);
}

/// Waits as the child does, with the eyes on the question in front.
void WaitWatching(Harness& app, std::string_view what, const std::function<bool()>& isSo) {
    // The look comes before the test, so the watcher also sees the frame in which the wait ends.
    app.WaitUntil(what, [&] {
        LookAtTheQuestion();
        return isSo();
    });
}

void Think(Harness& app) {
    // The deadline is fixed once, when the lambda is made; computed inside the body it would move
    // on with every frame.
    WaitWatching(app, "the child has looked", [due = Now() + thinkingSeconds] { return Now() >= due; });
}

// The wait happens even when onMoment is empty, so the timing is the same with and without a
// listener.
void Note(Harness& app, const Moment& onMoment, const std::string& name, double afterSeconds) {
    app.Wait(afterSeconds);
    if (onMoment) onMoment(name);
}

}  // namespace

void RegisterPlayer(const std::string& managerType, PlayAttempt play) { Players()[managerType] = std::move(play); }

void RegisterErrTest(const std::string& managerType, ErrTest canErr) { ErrTests()[managerType] = canErr; }

void RegisterWatcher(const std::string& managerType, WatchStep watch) { Watchers()[managerType] = std::move(watch); }

// A type with no registered test counts as one that can be answered wrongly.
bool CanErr(const QuestionManager& manager) {
    const auto test = ErrTests().find(manager.DynamicType().name);
    return test == ErrTests().end() || test->second(manager);
}

bool IsTimed(const QuestionManager& manager) { return static_cast<bool>(manager.GetCurDerivedQuestion().timer); }

// A step without a timer throws at once instead of waiting in vain. A step of 15 seconds gets 25
// before the wait gives up.
void LetTheTimeRunOut(Harness& app, const QuestionManager& manager) {
    constexpr double spareSeconds = 10;  // For the voices, which hold the time bar.
    if (!IsTimed(manager)) throw std::logic_error("the step has no time to run out");
    app.WaitUntil(
        "time is up", [] { return !OpenQuestion(); }, manager.GetCurDerivedQuestion().timeDuration + spareSeconds);
}

// Empty references are skipped, but inactive pieces are included. The pointers own nothing, so use
// them before the step changes.
std::vector<Object*> Pieces(const QuestionManager& manager, std::string_view tag) {
    std::vector<Object*> pieces;
    for (const Ref<Object>& element : manager.GetCurDerivedQuestion().elementGOs) {
        if (element && element->tag == tag) pieces.push_back(&*element);
    }
    return pieces;
}

QuestionManager* OpenQuestion() {
    QuestionManager* manager = IsQuestionInFront() ? QuestionHandler::Instance->questionManager.Get() : nullptr;
    if (!manager || !manager->AcceptsInput()) return nullptr;
    const DerivedQuestion& step = manager->GetCurDerivedQuestion();
    // A timed step can be in its Question phase before its pieces appear, so it counts as open
    // only once at least one piece is active. A step without a timer needs no such check.
    const bool arePiecesShown = !step.timer || std::ranges::any_of(step.elementGOs, [](const Ref<Object>& piece) {
        return piece && piece->IsActive();
    });
    return step.phase == QuestionPhase::Question && arePiecesShown ? manager : nullptr;
}

QuestionManager& WaitForQuestion(Harness& app) {
    WaitWatching(app, "a question can be answered", OpenQuestion);
    return *OpenQuestion();
}

// Each round thinks, waits until the question takes answers, plays one attempt and waits for its
// outcome. With makesMistakes, a step that can err takes two rounds, a wrong one and a right one,
// so ten such steps use up the 20 attempts.
void FinishQuestion(Harness& app, bool makesMistakes, const Moment& onMoment) {
    constexpr int mostAttempts = 20;
    QuestionManager* const question = &WaitForQuestion(app);
    // Copied, because the manager may be gone by the time the name is needed again.
    const std::string type = question->DynamicType().name;
    const int index = ContentsController::Instance->questionIndex;
    if (!Players().contains(type)) throw std::logic_error(type + " has no player");
    int lastStep = -1;
    // The next question may open before this one's handler has left the front, and the question may go while the
    // child looks at it.
    const auto isGone = [&] {
        // The order matters: the later tests are reached only while a question is in front. The
        // pointer is just compared, not followed, and the index tells a new question apart even if
        // its manager has the same address.
        return !IsQuestionInFront() || OpenQuestion() != question ||
               ContentsController::Instance->questionIndex != index;
    };
    for (int attempt = 0; attempt < mostAttempts; ++attempt) {
        Think(app);
        WaitWatching(app, "the question takes answers", [] { return OpenQuestion() || !IsQuestionInFront(); });
        if (isGone()) return;
        QuestionManager& manager = *question;
        // lastStep takes the current index while its old value is compared. It starts at -1, so
        // the first round is always a new step; a retry of step 0 compares 0 with 0 and is not.
        const bool isNewStep = std::exchange(lastStep, ContentsController::Instance->derivedIndex) !=
                               ContentsController::Instance->derivedIndex;
        // Both are read before the player runs, since its attempt can move the question on.
        // Requiring a new step makes the retry after a mistake a right answer.
        const bool isLast = QuestionHandler::Instance->isLastQuestion,
                   errs = makesMistakes && isNewStep && CanErr(manager);
        // A question whose first step is already the last gets "start" and "end" but no "middle".
        if (isNewStep && (attempt == 0 || isLast)) Note(app, onMoment, attempt == 0 ? "start" : "middle", 0);
        Players()[type](app, manager, errs);
        // Noted before waiting for the outcome, after which the question may have gone.
        if (isLast && !errs) Note(app, onMoment, "end", 0.1);
        WaitWatching(app, "the attempt has had its outcome", [] { return OpenQuestion() || !IsQuestionInFront(); });
        if (isGone()) return;
    }
    throw std::runtime_error("the player of " + type + " cannot finish");
}

void TapChapter(Harness& app, int chapterIndex) {
    const ChapterButton* button = HomeController::instance->FindChapterButton(chapterIndex);
    if (!button) throw std::runtime_error("chapter " + std::to_string(chapterIndex) + " is not on the map");
    app.Tap(button->Owner());
}

void WaitForSession(Harness& app) {
    app.WaitUntil("the session is playing", [] { return IsPlaying() && HomeController::IsSessionSceneOpen(); });
    app.Step();
}

void FinishStory(Harness& app, bool makesMistakes) {
    PlayStoryUntilHome(app, makesMistakes);
    WaitForHome(app);
}

void PlayStoryUntilHome(Harness& app, bool makesMistakes) {
    while (IsPlaying()) {
        WaitWatching(app, "a question comes or the session ends", [] { return IsQuestionInFront() || !IsPlaying(); });
        // The wait also ends when the session does, and FinishQuestion would then wait for a
        // question that doesn't come.
        if (IsPlaying()) FinishQuestion(app, makesMistakes);
    }
    WaitForHomeOrReport(app);
}

void WaitForHomeOrReport(Harness& app) {
    app.WaitUntil("home is in front", HomeController::IsIdleInFront);
    // The next wait passes at once while isSorvantiReportReady is false, so this leaves time for
    // the flag to be raised after home has come to the front.
    app.Wait(0.1);
    app.WaitUntil("a report that is due has popped up",
                  [] { return !HomeController::isSorvantiReportReady || SorvantiReport::Instance; });
}

void WaitForHome(Harness& app) {
    WaitForHomeOrReport(app);
    // Either a report or the dialog about the missing download is dealt with here; a dialog with
    // another text is left alone.
    if (SorvantiReport::Instance) app.Tap("Report Close Button");
    else if (app.DialogText() == Localized("report_data_bucket_not_downloaded")) app.AnswerDialog();
    app.WaitUntil("home takes input", [] { return !HomeController::instance->blockPanel->IsActive(); });
}

// Each round deals with whatever is showing and then waits, because closing one thing may bring up
// the next. Only the half seconds between rounds count towards the limit of 60, not the time that
// taps take.
void TakeHomeNotices(Harness& app, std::vector<std::string>* notices) {
    const auto isFree = [] {
        return HomeController::IsIdleInFront() && !SorvantiReport::Instance &&
               !HomeController::instance->blockPanel->IsActive() && !FindObjectNamed("Gift Popup Board");
    };
    for (double waited = 0; !isFree() || !app.DialogText().empty(); waited += 0.5) {
        if (waited > 60)
            throw std::runtime_error(
                fmt::format("home never took input again (idle {}, blocked {}, gift {}, report {})",
                            HomeController::IsIdleInFront(), HomeController::instance->blockPanel->IsActive(),
                            FindObjectNamed("Gift Popup Board") != nullptr, SorvantiReport::Instance != nullptr));
        if (FindObjectNamed("Gift Popup Board")) app.Tap(Vec2(0));
        // The button can be found while it is inactive, so being found is not enough to tap it.
        if (const Object* invitation = FindObjectNamed("Survey Popup Cancel Button");
            invitation && invitation->IsActive())
            app.Tap("Survey Popup Cancel Button");
        else if (SorvantiReport::Instance) app.Tap("Report Close Button");
        if (const std::string text = app.DialogText(); !text.empty()) {
            // The review prompt gets answer 1 and is not noted. Other dialogs get answer 0, and
            // their text is kept if the caller passed a list.
            const bool isReview = text == Localized("rate_us_popup_please_review");
            app.AnswerDialog(isReview ? 1 : 0);
            if (!isReview && notices) notices->push_back(text);
        }
        app.Wait(0.5);
    }
}

void PassFirstRun(Harness& app, const std::string& level, const Moment& onMoment) {
    app.Launch();
    Note(app, onMoment, "splash", 1.5);
    app.WaitUntil("the intro is shown", [] { return IntroController::isFocused; });
    // The page number is part of both names: page "0" is noted as "intro_0" and left through "Next
    // 0".
    for (const std::string page : {"0", "1"}) {
        Note(app, onMoment, "intro_" + page, 0.5);
        app.Tap("Next " + page);
    }
    Note(app, onMoment, "terms", 0.5);
    app.Tap("Start Button");
    app.Tap("Level " + level);
    Note(app, onMoment, "level", 0.2);
    app.Tap("Confirm Button");
    app.WaitUntil("the tutorial is shown", [] { return static_cast<bool>(TutorialManager::Instance); });
    Note(app, onMoment, "tutorial", 1);
}

}  // namespace zendalo::testing
