/*
 * Plays small two-card questions in the running app and checks the order of steps, the
 * explanation, the answer timer, and the records and touch traces that are stored. A recipe
 * registered here builds each question from the options in the test's text, and Playing opens it.
 * The tests then tap cards and wait for the next state through the handler, the session and the
 * recorder, which are shared instances. A right card closes the current step and leads to the next
 * one or to the story; a wrong card or a time-out shows the same step again.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <cmath>

#include "data/daily_question_log.h"
#include "kit/question_kit.h"
#include "questions/question_data_manager.h"
#include "questions/question_handler.h"
#include "questions/types/click_one.h"
#include "runtime/camera.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

/// The plainest question: each step of level A is a right card and a wrong one, and the options add the rest:
/// "steps", "explain" (at every showing, or with "once" once a question), "complete", "seconds" with a bar of
/// "pieces" pieces, and "name" for the manager's object.
void TwoCards(content::QuestionKit& kit) {
    const content::Yaml& options = kit.brief.options;
    auto& manager = kit.Manager<ClickOneQManager>(QuestionCategory::Discrimination, "odd_one_out");
    // With "once" the explanation is not repeated, so the handler's count starts at a single
    // showing instead of the infinite limit.
    manager.explanationAnimRepeat = !options.Flag("once");
    // The object's name decides whether touches are traced: the same recipe stores a trace under
    // the name DragAndDropQManager and none without it.
    if (options.Has("name")) manager.Owner().name = options["name"].Text();
    for (content::Step& step : kit.Steps(static_cast<int>(options.Number("steps", 2)), 1, 1)) {
        step.Example();
        // The right card stands at x -300 and the wrong one at 300; Card() below finds them again
        // by the tags True and False.
        for (const bool isAnswer : {true, false}) {
            Object& card = step.Card({isAnswer ? -300.f : 300.f, -150}, Vec2(320), isAnswer);
            // The handler is given by its name as text, so the spelling has to match the manager's
            // method exactly.
            content::OnTap(card, manager, "OnQButonClicked", card);
        }
        if (options.Flag("explain")) step.Explain("remember_these", 0.5f);
        if (options.Flag("complete")) step.Complete(0.9f);
        if (options.Has("seconds")) {
            step.AddTimer(options["seconds"].Number());
            // The size can go down to 0, and a timer without pieces does not time out at all.
            step.question.timer->barPieces.resize(static_cast<std::size_t>(options.Number("pieces", 10)));
        }
    }
}

// Registers the recipe while the program's globals are set up, so it is known under this name
// before the first test asks for it.
const content::QuestionRecipe twoCards("two_cards", TwoCards);

// These accessors look the instance up at each call, because the question and its manager go away
// when the story returns and a kept reference would dangle.
ContentsController& Session() { return *ContentsController::Instance; }
QuestionHandler& Handler() { return *QuestionHandler::Instance; }
DerivedQuestion& CurrentStep() { return Handler().questionManager->GetCurDerivedQuestion(); }
QuestionDataManager& Recorder() { return *QuestionDataManager::Instance; }
// Throws when no piece carries the tag, so a test stops here instead of tapping nothing.
Object& Card(const QuestionManager& manager, bool right) { return *Pieces(manager, right ? "True" : "False").at(0); }

bool AnyElementShown(const DerivedQuestion& step) {
    return std::ranges::any_of(step.elementGOs, [](const Ref<Object>& piece) { return piece->IsActive(); });
}

bool MenuTakesTaps() {
    // A menu button can be tapped while its collider is running, so one running collider is
    // enough.
    return std::ranges::any_of(Handler().contentsMenuButtons,
                               [](const Ref<Object>& button) { return button->Get<Collider>().IsRunning(); });
}

/// Taps a card, and notes what follows until a step can be answered again or the story is back: the root's feedback
/// states and the step's completion, each as it begins, and then the step that is open or "story".
std::string AnswerAndFollow(Harness& app, bool right) {
    app.Tap(Card(*Handler().questionManager, right));
    std::vector<std::string> seen;
    const auto note = [&](const std::string& what) {
        // The condition below is polled again and again while a state lasts, so a repeat of the
        // last entry is dropped and each state is noted once.
        if (seen.empty() || seen.back() != what) seen.push_back(what);
    };
    bool wasHidden = false, wasMenuOpenInPraise = false;
    app.WaitUntil("a step takes answers again, or the story", [&] {
        // This has to come first: back in the story the question manager is gone, and
        // CurrentStep() below would have nothing to read.
        if (!Handler().isFocused) return true;
        Animator& root = Handler().Get<Animator>();
        for (const char* state : {"Small Correct", "Big Correct", "Incorrect"}) {
            if (root.IsIn(state)) note(state);
        }
        if (root.IsIn("Small Correct") || root.IsIn("Big Correct")) wasMenuOpenInPraise |= MenuTakesTaps();
        if (CurrentStep().phase == QuestionPhase::Complete) note("Complete");
        // Right after the tap the old step may still look open. Only after a step has been seen
        // hidden does an open question count as a new showing.
        wasHidden = wasHidden || !CurrentStep().Owner().IsActive();
        return wasHidden && OpenQuestion();
    });
    // Adds an entry that none of the expected flows contains, so a menu that is open during the
    // praise fails the comparison.
    if (wasMenuOpenInPraise) seen.emplace_back("the menu took taps during the praise");
    seen.push_back(Handler().isFocused ? std::to_string(Session().derivedIndex) : "story");
    return fmt::format("{}", fmt::join(seen, " > "));
}

// In the second case "rwwrr" solves step 0, misses step 1 twice, solves it, and then solves step
// 2. The index after each answer is therefore 1, 1, 1, 2, and the last answer leads to the story.
TEST(QuestionScene, StepsFollowInTurnAndOnlyTheLastLeadsToTheBigPraiseAndTheStory) {
    const struct {
        const char* question;
        std::string answers;  ///< 'r' for the right card, 'w' for the wrong one.
        std::vector<std::string> flow;
    } cases[]{
        {"{recipe: two_cards, steps: 1}", "r", {"Big Correct > story"}},
        {"{recipe: two_cards, steps: 3}",
         "rwwrr",
         {"Small Correct > 1", "Incorrect > 1", "Incorrect > 1", "Small Correct > 2", "Big Correct > story"}},
        {"{recipe: two_cards, steps: 2, complete: true}",
         "wrr",
         {"Incorrect > 0", "Complete > Small Correct > 1", "Complete > Big Correct > story"}},
    };
    for (const auto& [question, answers, flow] : cases) {
        SCOPED_TRACE(question);
        Playing app(question);
        // Taken now, because the manager can no longer be asked once the last answer has been
        // given.
        const int stepCount = static_cast<int>(Handler().questionManager->GetCurDerivedQuestions().size());
        std::vector<std::string> seen;
        for (const char answer : answers) {
            const auto& steps = Handler().questionManager->GetCurDerivedQuestions();
            // Exactly the step at the session's index may be active; the others stay hidden.
            for (int index = 0; index < stepCount; ++index)
                EXPECT_EQ(steps[index]->Owner().IsActive(), index == Session().derivedIndex) << index;
            EXPECT_EQ(Handler().isLastQuestion, Session().derivedIndex == stepCount - 1);
            EXPECT_TRUE(MenuTakesTaps());
            seen.push_back(AnswerAndFollow(app, answer == 'r'));
        }
        EXPECT_EQ(seen, flow);

        EXPECT_FALSE(Handler().questionManager) << "the question is gone with its scene";
        EXPECT_EQ(Session().storyIndex, 1);
        EXPECT_EQ(Session().derivedIndex, 0);
        // Only solved steps are stored: the five answers of the second case leave three records.
        EXPECT_EQ(app.StoredSteps().size(), stepCount);
    }
}

/// Waits until the step in front is shown again, and tells whether it began with its explanation, which shows
/// only its own child, and then asks the question with the example and the pieces.
bool ExplainsAtItsNextShowing(Harness& app) {
    QuestionManager& manager = *Handler().questionManager;
    // Input is accepted from the explanation on, so this stops early enough to see it;
    // WaitForQuestion would run past it.
    app.WaitUntil("the step is shown again", [&] { return manager.AcceptsInput(); });
    // Fetched after the wait, because a right answer has moved the session on to another step by
    // then.
    DerivedQuestion& step = CurrentStep();
    const bool explains = step.phase == QuestionPhase::Explanation;
    if (explains) {
        EXPECT_TRUE(step.explanationGO->IsActive());
        EXPECT_FALSE(step.exampleGO->IsActive());
        EXPECT_FALSE(AnyElementShown(step));
    }
    WaitForQuestion(app);
    EXPECT_FALSE(step.explanationGO->IsActive());
    EXPECT_TRUE(step.exampleGO->IsActive());
    EXPECT_TRUE(AnyElementShown(step));
    return explains;
}

// The first showing uses up one explanation, which leaves the infinite count less 1, or 0 with
// "once". The retry and the next step take two more, hence limitAfterFirst - 2, while a count of 0
// stays at 0.
TEST(QuestionScene, TheExplanationPlaysAtEveryShowingOfAStepOrOnceAQuestion) {
    const struct {
        const char* question;
        bool replays;
        int limitAfterFirst;
    } cases[]{
        {"{recipe: two_cards, steps: 2, explain: true}", true, QuestionHandler::infiniteExplanationRepeatCount - 1},
        {"{recipe: two_cards, steps: 2, explain: true, once: true}", false, 0},
    };
    for (const auto& [question, replays, limitAfterFirst] : cases) {
        SCOPED_TRACE(question);
        Playing app(question);  // It has been through the first explanation.
        EXPECT_EQ(Handler().explanationCountLimit, limitAfterFirst);

        app.Tap(Card(*Handler().questionManager, false));
        EXPECT_EQ(ExplainsAtItsNextShowing(app), replays) << "after a wrong answer";
        app.Tap(Card(*Handler().questionManager, true));
        EXPECT_EQ(ExplainsAtItsNextShowing(app), replays) << "at the next step";
        EXPECT_EQ(Session().derivedIndex, 1);
        EXPECT_EQ(Handler().explanationCountLimit, replays ? limitAfterFirst - 2 : 0);
    }
}

const Timer& CurrentTimer() { return *CurrentStep().timer; }

/// The pieces of the bar that have vanished, in order of their indexes.
std::vector<int> HiddenPieces() {
    std::vector<int> hidden;
    const auto& pieces = CurrentTimer().barPieces;
    for (int index = 0; index < std::ssize(pieces); ++index) {
        // A piece goes in one move: it is either fully transparent or still plain white, and a
        // half-faded one fails here.
        if (pieces[index]->color.a == 0) hidden.push_back(index);
        else EXPECT_EQ(pieces[index]->color, white) << index;
    }
    return hidden;
}

// With 4 pieces in 2 s a block lasts 0.5 s: pieces 3, 2 and 1 go at 0.5, 1 and 1.5 s, and at 2 s
// the time is up with piece 0 still showing. A single piece therefore never vanishes before its
// time-out.
TEST(AnswerTimer, TheBarEmptiesFromItsEndOneBlockAtATimeAfterTheVoiceAndThenTimesOut) {
    const struct {
        int pieces;
        float seconds;
        std::vector<int> vanishing;  ///< The pieces, in the order in which they go.
        bool timesOut;
    } cases[]{{4, 2, {3, 2, 1}, true}, {1, 1, {}, true}, {0, 1, {}, false}};
    for (const auto& [pieces, seconds, vanishing, timesOut] : cases) {
        SCOPED_TRACE(pieces);
        Playing app(fmt::format("{{recipe: two_cards, seconds: {}, pieces: {}}}", seconds, pieces).c_str());
        // The pieces showed as the reading voice ended, which is when the bar started.
        EXPECT_FALSE(Handler().Get<AudioSource>().IsPlaying());
        // The maximum keeps the case of 0 pieces from dividing by zero.
        const float block = seconds / static_cast<float>(std::max(pieces, 1));
        std::vector<int> gone;
        double timedOutAfter = -1;
        // Runs up to a second past the limit, so that a bar that must not time out has had its
        // chance to do so.
        for (int frame = 1; frame < (seconds + 1) / Harness::frameSeconds && timedOutAfter < 0; ++frame) {
            const std::size_t before = HiddenPieces().size();
            app.Step();
            const std::vector<int> hidden = HiddenPieces();
            if (hidden.size() > before) {
                ASSERT_EQ(hidden.size(), before + 1);
                // Pieces go from the end of the bar, so the lowest hidden index is the one that
                // has just vanished.
                gone.push_back(hidden.front());
                EXPECT_NEAR(frame * Harness::frameSeconds, block * static_cast<float>(gone.size()), 0.04) << frame;
            }
            // A time-out shows itself as a wrong answer in the recorder, as no card is tapped in
            // this test.
            if (Recorder().incorrectAnswerCount > 0) timedOutAfter = frame * Harness::frameSeconds;
        }
        EXPECT_EQ(gone, vanishing);
        if (timesOut) EXPECT_NEAR(timedOutAfter, seconds, 0.04);
        else EXPECT_LT(timedOutAfter, 0);
    }
}

TEST(AnswerTimer, ATimeOutIsOneWrongAnswerAndStartsTheStepAndItsBarAfresh) {
    Playing app("{recipe: two_cards, seconds: 1, pieces: 4}");
    // Kept to compare addresses later: the retry has to show the same step object and not move on
    // to the next one.
    const DerivedQuestion& step = CurrentStep();
    for (int timeOuts = 1; timeOuts <= 2; ++timeOuts) {
        // The question is open at this point in both rounds, since WaitForQuestion at the end of
        // the loop waits out the reading voice. The timed second starts here.
        const double counting = Now();
        app.WaitUntil("time is up", [] { return !OpenQuestion(); }, 2);
        EXPECT_NEAR(Now() - counting, 1, 0.05) << "the whole time, each time";
        EXPECT_EQ(HiddenPieces(), (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(Recorder().incorrectAnswerCount, timeOuts);
        app.WaitUntil("the step is shown again", [&] { return Handler().questionManager->AcceptsInput(); });
        EXPECT_EQ(&CurrentStep(), &step);
        EXPECT_EQ(Recorder().incorrectAnswerCount, timeOuts) << "the time-out counted more than once";
        EXPECT_EQ(HiddenPieces(), std::vector<int>{}) << "the bar is full again";
        EXPECT_TRUE(Handler().Get<AudioSource>().IsPlaying());
        EXPECT_FALSE(AnyElementShown(step)) << "the pieces wait for the end of the reading voice";
        WaitForQuestion(app);
    }
    app.Tap(Card(*Handler().questionManager, true));
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 2);
}

// Each piece stands for 0.3 s. After 0.7 s two are gone, and 0.35 s more of counting makes 1.05 s,
// past the third at 0.9 but short of the fourth at 1.2. Time spent under the voice would take more
// pieces than that.
TEST(AnswerTimer, TheBarStandsStillWhileAVoicePlaysAndForGoodOnceTheStepIsSolved) {
    Playing app("{recipe: two_cards, complete: true, seconds: 3, pieces: 10}");
    QuestionManager& manager = *Handler().questionManager;
    app.Wait(0.7);
    const std::size_t counted = HiddenPieces().size();
    EXPECT_GE(counted, 2);
    AudioSource& voice = Handler().Get<AudioSource>();
    voice.PlayClip(Handler().incorrectSoundAudio);
    app.WaitUntil("the sound has ended", [&] {
        // Checked at each poll and not just at the end, so the bar may not move at any moment
        // while the sound plays.
        EXPECT_EQ(HiddenPieces().size(), counted);
        return !voice.IsPlaying();
    });
    app.Wait(0.35);
    const std::size_t solvedAt = HiddenPieces().size();
    EXPECT_EQ(solvedAt, counted + 1) << "the bar goes on after the sound";

    app.Tap(Card(manager, true));
    // The completion phase takes time of its own, which must cost no piece and bring no time-out.
    app.WaitUntil("the completion has ended", [] { return CurrentStep().phase != QuestionPhase::Complete; });
    EXPECT_EQ(HiddenPieces().size(), solvedAt);
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 0);
}

TEST(QuestionDataManager, AStepIsStoredWithItsLastTrysDurationItsWrongAnswersAndItsPoint) {
    Playing app("{recipe: two_cards}");
    QuestionManager& manager = *Handler().questionManager;
    // The first step is solved 3 s after its second showing.
    app.Tap(Card(manager, false));
    WaitForQuestion(app);
    // The clock starts at the second showing, so the time spent on the wrong try has to be missing
    // from the stored duration.
    const double shown = Now();
    app.Wait(3);
    app.Tap(Card(manager, true));
    const double firstDuration = Now() - shown;
    // The second is solved as its question begins, as by a type that finds it solved on showing it.
    WaitForQuestion(app);
    CurrentStep().PlayQuestion();
    manager.Solve();

    const std::vector<UserDerivedQuestionData> steps = app.StoredSteps();
    ASSERT_EQ(steps.size(), 2);
    const struct {
        int wrong;
        double duration;
    } expected[]{{1, firstDuration}, {0, 0}};
    for (int index = 0; index < 2; ++index) {
        const UserDerivedQuestionData& step = steps[index];
        SCOPED_TRACE(index);
        EXPECT_EQ(step.index, index);
        EXPECT_EQ(step.level, "A");
        EXPECT_EQ(step.categories, std::vector<std::string>{"Discrimination"});
        EXPECT_EQ(step.incorrectAnswerCount, expected[index].wrong);
        EXPECT_NEAR(step.duration, expected[index].duration, 2.5 * Harness::frameSeconds);
        // The point divides by the duration, so even a step solved at once needs a duration above
        // zero.
        EXPECT_GT(step.duration, 0);
        ASSERT_TRUE(std::isfinite(step.point));
        // For 3 s and one wrong answer this is 2 / 3 + 10 / 2, about 5.67; speed and few mistakes
        // both raise it.
        EXPECT_NEAR(step.point, 2 / step.duration + 10.f / static_cast<float>(step.incorrectAnswerCount + 1), 1e-3);
    }
    const UserQuestionData question = app.StoredRecord().GetUserContentsData(1).userQuestionData.at(0);
    EXPECT_NEAR(question.totalPoint, steps[0].point + steps[1].point, 1e-3);
    EXPECT_EQ(question.categories, std::vector<std::string>{"Discrimination"});
    const UserDerivedQuestionDataByDate* today =
        UserDerivedQuestionDataByDateHolder::GetUserDerivedQuestionDataByToday();
    ASSERT_TRUE(today);
    const auto& logged = today->dataList.list;
    ASSERT_EQ(logged.size(), 2);
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(logged[index].derivedIndex, index);
        EXPECT_EQ(logged[index].point, steps[index].point);
    }

    // Played again, each step's latest point is what counts.
    app.WaitUntil("the story is back", [] { return !Handler().isFocused; });
    FinishStory(app);
    TapChapter(app, 1);
    WaitForQuestion(app);
    app.Wait(2);
    FinishQuestion(app, false);
    const std::vector<UserDerivedQuestionData> again = app.StoredSteps();
    // Playing again adds two records and keeps the old ones, so the replay is at indexes 2 and 3,
    // and the total counts only those.
    ASSERT_EQ(again.size(), 4);
    EXPECT_NEAR(app.StoredRecord().GetUserContentsData(1).userQuestionData.at(0).totalPoint,
                again[2].point + again[3].point, 1e-3);
}

/// The samples of one step's trace, by stroke.
std::map<int, std::vector<DragData>> Strokes(int derivedIndex) {
    std::map<int, std::vector<DragData>> strokes;
    for (const DragData& sample : StoredTrace(derivedIndex)) strokes[sample.index].push_back(sample);
    return strokes;
}

// Step 0 collects four strokes: drag 0 and the wrong tap 1 in the first try, then drag 2 and the
// right tap 3. The tap that solves step 1 is stroke 0 of its own trace.
TEST(QuestionDataManager, TheTouchesOfATracedManagersStepsAreStoredStrokeByStroke) {
    for (const bool isTraced : {true, false}) {
        SCOPED_TRACE(isTraced);
        Playing app(isTraced ? "{recipe: two_cards, name: DragAndDropQManager}" : "{recipe: two_cards}");
        QuestionManager& manager = *Handler().questionManager;
        // The path starts 2.5 units above the right card's centre and runs sideways, so the drag
        // answers nothing.
        const Vec2 from = Harness::CentreOf(Card(manager, true)) + Vec2(0, 2.5f), to = from + Vec2(3, 0);
        app.Drag(from, to);
        if (isTraced) Recorder().SetDragDataCategory(0, DragData::wrong);
        app.Tap(Card(manager, false));
        WaitForQuestion(app);
        app.Press(from);
        app.MoveTo((from + to) / 2.f, 0.2);
        // A stroke may be judged while the finger is still down: that judges the samples so far.
        if (isTraced) Recorder().SetDragDataCategory(2, DragData::correct);
        app.MoveTo(to, 0.2);
        app.Release();
        app.Tap(Card(manager, true));
        WaitForQuestion(app);
        app.Tap(Card(manager, true));

        if (!isTraced) {
            EXPECT_TRUE(ReadTraces().types.empty());
            EXPECT_TRUE(ReadTraces().samples.empty());
            continue;
        }
        EXPECT_EQ(ReadTraces().types, std::set<std::string>{"DragAndDropQManager"});
        const auto strokes = Strokes(0);
        ASSERT_EQ(strokes.size(), 4);
        constexpr int none = DragData::notSet;
        // Stroke 2 was judged halfway, so its early samples are marked correct and the later ones
        // carry no outcome.
        EXPECT_EQ(StrokeOutcomes(0),
                  (std::map<int, std::vector<int>>{
                      {0, {DragData::wrong}}, {1, {none}}, {2, {DragData::correct, none}}, {3, {none}}}));
        for (const auto& [stroke, samples] : strokes) {
            SCOPED_TRACE(stroke);
            for (const DragData& sample : samples) {
                // Strokes 0 and 1 belong to the try that ended wrong, 2 and 3 to the one that
                // solved the step.
                EXPECT_EQ(sample.isOnCorrectAnswer, stroke >= 2) << "the final try";
                EXPECT_EQ(sample.touchPressure, -1);
                EXPECT_THAT(
                    sample.creationDateTime,
                    ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]{1,3})?"));
            }
        }
        // A drag of 0.4 s is sampled at each physics step on its way, and a tap at least once.
        for (const int drag : {0, 2}) {
            const std::vector<DragData>& samples = strokes.at(drag);
            EXPECT_GE(samples.size(), 15) << drag;
            // Samples hold screen positions, so the world points of the drag are converted before
            // comparing, with one pixel of tolerance.
            const Vec3 start = Camera::Main().WorldToScreen({from, 0}), end = Camera::Main().WorldToScreen({to, 0});
            EXPECT_NEAR(samples.front().posX, start.x, 1);
            EXPECT_NEAR(samples.front().posY, start.y, 1);
            EXPECT_NEAR(samples.back().posX, end.x, 1);
            EXPECT_NEAR(samples.back().posY, end.y, 1);
        }
        EXPECT_GE(strokes.at(1).size(), 1);
        EXPECT_GE(strokes.at(3).size(), 1);

        const auto next = Strokes(1);
        ASSERT_EQ(next.size(), 1) << "the next step starts its own count";
        EXPECT_EQ(next.begin()->first, 0);
    }
}

}  // namespace
}  // namespace zendalo::testing
