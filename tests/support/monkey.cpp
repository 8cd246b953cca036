#include "support/monkey.h"

#include <fmt/core.h>

#include <set>

#include "base/random.h"
#include "data/stored_record.h"
#include "frame/localization_manager.h"
#include "parents/parents_auth_board.h"
#include "parents/parents_controller.h"
#include "parents/sorvanti_report.h"
#include "questions/question_handler.h"
#include "runtime/animator.h"
#include "runtime/camera.h"
#include "runtime/controls.h"
#include "runtime/input.h"
#include "runtime/physics.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"
#include "support/game_players.h"
#include "support/parent.h"

namespace zendalo::testing {
namespace {

/// Sessions are started again until the chapter is cleared, since the child may have left one on the way.
constexpr int mostSessions = 6;
/// Tries at getting home from wherever the child has wandered.
constexpr int mostWaysHome = 30;
/// The dialogs that ask whether to leave the session, and the app.
constexpr std::string_view homeQuestion = "contents_menu_btn_home_popup_msg", exitQuestion = "home_escape_zendalo_exit";

bool IsPlaying() { return ContentsController::contentControlStatus == ContentControlStatus::Playing; }
int QuestionIndex() { return ContentsController::Instance ? ContentsController::Instance->questionIndex : -1; }
int GradedRounds() {
    return WeekendQHandler::Instance ? static_cast<int>(WeekendQHandler::Instance->pointList.size()) : -1;
}
bool IsRoundDue() {
    const Ref<WeekendQHandler>& handler = WeekendQHandler::Instance;
    return handler && !handler->eqManager->openingAndExitGO->IsActive() && GradedRounds() == QuestionIndex() &&
           GradedRounds() < handler->eqManager->questionCount;
}
bool IsOnScreen(Vec2 worldPoint) {
    return Rect{{}, ScreenSize()}.Contains(Vec2(Camera::Main().WorldToScreen({worldPoint, 0})));
}

class Monkey {
public:
    Monkey(const MonkeyPlan& plan, const content::Lesson& lesson)
        : app({.seed = plan.seed}),
          plan(plan),
          lesson(lesson),
          random(fmt::format("{} {} {} {}", plan.seed, lesson.Name(), plan.level, plan.language)) {
        Prefs().SetString("application_language", plan.language);
    }

    MonkeyFailure failure;
    std::vector<MonkeyFailure> handovers;
    int played = 0;

    void Run() {
        app.StoreChild(plan.level, {{lesson.kind, lesson.number}});
        app.LaunchToHome();
        GoHome();
        Fool("home", [] { return true; });
        GoHome();
        Enter("the parents' gate");
        app.Tap("Parents Button");
        GateButton(app);
        Fool("the parents' gate", [] { return true; });
        Settle();
        const bool isGateStaying = ParentsAuthBoard::instance && HomeController::isFocused &&
                                   !ParentsAuthBoard::instance->Get<Animator>().GetBool("up");
        if (isGateStaying) {  // The child may have opened the one before sending feedback.
            const std::size_t urls = app.system.openedUrls.size();
            PassGate(app);
            app.WaitUntil(
                "the gate lets the parent through",
                [&] { return ParentsController::isFocused || app.system.openedUrls.size() > urls; }, 2);
        }
        GoHome();
        // The child may have cleared it already, from home. A story is played once all the same; a cleared game
        // does not start again.
        const bool isReplayable = IsStory(lesson.kind);
        for (int session = 0; session < mostSessions && ((session == 0 && isReplayable) || !IsCleared()); ++session) {
            Enter("the map");
            TapChapter(app, 1);
            WaitForSession(app);
            if (IsStory(lesson.kind)) PlayStory();
            else PlayGame();
            GoHome();
        }
        if (!IsCleared()) throw std::runtime_error("the chapter was not cleared");
    }

private:
    Harness app;
    const MonkeyPlan& plan;
    const content::Lesson& lesson;
    Random random;
    bool isHeld = false;
    std::set<int> fooled;

    bool IsCleared() const { return app.StoredRecord().GetUserContentsData(1).state == Constants::clearState; }

    void Enter(std::string activity, bool isPlayersTurn = false) {
        failure = {.activity = std::move(activity), .isPlayersTurn = isPlayersTurn};
    }

    /// Steps until `isSo`, for at most that long; returns whether it came.
    bool WaitFor(double seconds, const std::function<bool()>& isSo) {
        for (long frame = std::lround(seconds / Harness::frameSeconds); !isSo(); app.Step()) {
            if (--frame < 0) return false;
        }
        return true;
    }

    /// Lets the activity's player finish what the child has left. A player that cannot is noted, and the session
    /// is left, to be played again from the map: if that clears the chapter, the app was sound, and the player only
    /// could not take over from where the child left off. An error caught by the guard is a fault all the same.
    bool TakeOver(const std::function<void()>& play) {
        try {
            play();
            return true;
        } catch (const std::exception& error) {
            if (std::string_view(error.what()).starts_with(Harness::caughtError)) throw;
            failure.error = error.what();
            handovers.push_back(failure);
            return false;
        }
    }

    void PlayStory() {
        while (IsPlaying() && !World::Current().IsQuitting()) {
            if (!WaitFor(120, [] { return OpenQuestion() || !IsPlaying(); }))
                throw std::runtime_error("no question came, and the session did not end");
            if (!IsPlaying()) break;
            const int index = QuestionIndex();
            const std::string activity = fmt::format("question {} ({})", index + 1, OpenQuestion()->DynamicType().name);
            if (fooled.insert(index).second) {
                Fool(activity, [index] { return IsPlaying() && QuestionIndex() == index; });
                Settle();
                if (!IsPlaying() || QuestionIndex() != index || !OpenQuestion()) continue;
                if (!TakeOver([&] { FinishQuestion(app, false); })) return;
                continue;
            }
            Enter(activity, true);
            FinishQuestion(app, false);
        }
    }

    void PlayGame() {
        while (IsPlaying() && WeekendQHandler::Instance && !World::Current().IsQuitting()) {
            if (!WaitFor(60, [] { return IsRoundDue() || !IsPlaying() || GradedRounds() == QuestionCount(); }))
                throw std::runtime_error("no round came, and the game did not end");
            if (!IsRoundDue()) break;
            const int index = GradedRounds();
            const std::string activity =
                fmt::format("round {} ({})", index + 1, WeekendQHandler::Instance->eqManager->DynamicType().name);
            if (fooled.insert(index).second) {
                Fool(activity, [index] { return IsPlaying() && GradedRounds() == index; });
                Settle();
                if (!IsRoundDue() || GradedRounds() != index) continue;
                if (!TakeOver([&] { FinishRound(app, false); })) return;
                continue;
            }
            Enter(activity, true);
            FinishRound(app, false);
        }
    }

    static int QuestionCount() {
        return WeekendQHandler::Instance ? WeekendQHandler::Instance->eqManager->questionCount : 0;
    }

    /// Plays the plan's events for as long as the child is still in that activity.
    void Fool(const std::string& activity, const std::function<bool()>& isStillIn) {
        Enter(activity);
        for (int event = 1; event <= plan.events; ++event) {
            if (World::Current().IsQuitting()) {  // The child has closed the app, and opens it again.
                isHeld = false;
                app.Restart();
            }
            if (!isStillIn()) break;
            failure.events = event;
            ++played;
            PlayEvent();
            app.Wait(random.Float(0, 0.3f));
        }
        if (isHeld) Release();
        failure.isPlayersTurn = true;
    }

    void PlayEvent() {
        const int roll = random.Int(0, 99);
        if (roll < 34) return Tap(Aim());
        if (roll < 54) return Drag(Aim(), random.Coin() ? Aim() : Anywhere(), random.Float(0.05f, 1));
        if (roll < 62) return Mash(Aim(), random.Int(4, 16));
        if (roll < 67) {  // A long press, such as the gate wants.
            Press(Aim());
            app.Wait(random.Float(0.3f, 3));
            return Release();
        }
        if (roll < 71) return app.PressBackKey();
        if (roll < 72) return TapNamed("Button Skip");
        if (roll < 73) return TapNamed("Button Home");
        if (roll < 77) return Pause(random.Float(0.1f, 4));
        if (roll < 80) {
            app.system.isOnline = !app.system.isOnline;
            return;
        }
        app.Wait(random.Float(0.1f, 1.5f));
    }

    void Press(Vec2 point) {
        app.Press(point);
        isHeld = true;
    }
    void Release() {
        app.Release();
        isHeld = false;
    }
    void Tap(Vec2 point) {
        Press(point);
        Release();
    }
    /// Now and then the app is sent away while the finger is still down.
    void Drag(Vec2 from, Vec2 to, float seconds) {
        Press(from);
        app.MoveTo(to, seconds);
        if (random.Int(0, 9) == 0) Pause(random.Float(0.1f, 2));
        Release();
    }

    /// Quick taps about one place, each press and release a frame apart.
    /// Quick taps about one place: a frame or two apart, and now and then a press and its release in one frame.
    void Mash(Vec2 centre, int taps) {
        constexpr float spread = 0.3f;
        Input& input = World::Current().Inputs();
        for (int i = 0; i < taps; ++i) {
            const Vec2 point = centre + Vec2(random.Float(-spread, spread), random.Float(-spread, spread));
            input.Press(Vec2(Camera::Main().WorldToScreen({point, 0})));
            if (random.Coin()) app.Step();
            input.Release();
            app.Step();
        }
    }

    void TapNamed(const std::string& name) {
        const Object* object = FindObjectNamed(name);
        Tap(object && IsOnScreen(Harness::CentreOf(*object)) ? Harness::CentreOf(*object) : Anywhere());
    }

    /// The app loses the focus and goes to the background, and comes back.
    void Pause(float seconds) {
        World::Current().SetFocused(false);
        World::Current().SetPaused(true);
        app.Wait(seconds);
        World::Current().SetPaused(false);
        World::Current().SetFocused(true);
    }

    /// Half the time something that takes a touch, and otherwise anywhere on the screen.
    Vec2 Aim() {
        if (random.Coin()) {
            std::vector<Vec2> targets;
            World::Current().Root().VisitActive([&](Object& object) {
                const Button* button = object.Find<Button>();
                const Collider* collider = object.Find<Collider>();
                const bool takesTouch = (button && button->IsRunning()) || (collider && collider->IsRunning());
                if (takesTouch && IsOnScreen(Harness::CentreOf(object))) targets.push_back(Harness::CentreOf(object));
            });
            if (!targets.empty()) return random.Pick(targets);
        }
        return Anywhere();
    }

    Vec2 Anywhere() {
        const Vec2 size = ScreenSize();
        return Camera::Main().ScreenToWorld(Vec2(random.Float(0, size.x - 1), random.Float(0, size.y - 1)));
    }

    /// The child has gone: the device is well again, and a dialog that asks whether to leave the session is
    /// answered no. Waits until the question in front takes answers again.
    void Settle() {
        if (World::Current().IsQuitting()) return;
        app.system.isOnline = true;
        app.Wait(0.5);
        for (int i = 0; i < 5 && !app.DialogText().empty(); ++i) {
            const bool asksToLeave =
                app.DialogText() == Localized(homeQuestion) || app.DialogText() == Localized(exitQuestion);
            app.AnswerDialog(asksToLeave ? 1 : 0);
            app.Wait(0.5);
        }
        if (IsStory(lesson.kind) && IsPlaying() && QuestionHandler::Instance && QuestionHandler::Instance->isFocused &&
            !WaitFor(30, [] { return OpenQuestion() || !QuestionHandler::Instance || !IsPlaying(); }))
            throw std::runtime_error("the question in front no longer takes answers");
    }

    /// From wherever the child has gone, the way a parent would take: dialogs, the close buttons, Home, Back.
    void GoHome() {
        app.system.isOnline = true;
        for (int attempt = 0; attempt < mostWaysHome; ++attempt) {
            if (World::Current().IsQuitting()) app.Restart();
            // Home must stay idle for a moment: a chapter that the child tapped last starts only a few frames on.
            constexpr int idleFrames = 30;
            int framesIdle = 0;
            const bool isThere = WaitFor(attempt == 0 ? 60 : 2, [&] {
                const bool isIdle = HomeController::IsIdleInFront() &&
                                    !HomeController::instance->blockPanel->IsActive() && !CloseButton();
                framesIdle = isIdle ? framesIdle + 1 : 0;
                return framesIdle >= idleFrames || !app.DialogText().empty();
            });
            const Object* close = CloseButton();
            if (!app.DialogText().empty()) AnswerIfStill(app.DialogText() == Localized(exitQuestion) ? 1 : 0);
            else if (isThere) return;
            else if (close) app.Tap(*close);
            else app.PressBackKey();
            app.Wait(0.5);
        }
        throw std::runtime_error("there is no way home");
    }

    /// Taps a button of the dialog in front once it stands still, unless the app takes the dialog away first, as
    /// it does when the session that asked ends on its own.
    void AnswerIfStill(int button) {
        const std::string name = fmt::format("Dialog Button {}", button);
        Vec2 place;
        for (int frame = 0, framesStill = 0; frame < 120 && !app.DialogText().empty(); ++frame, app.Step()) {
            const Object* object = FindObjectNamed(name);
            const Vec2 now = object ? Harness::CentreOf(*object) : place;
            const bool isStill = object && glm::distance(std::exchange(place, now), now) < 1e-4f;
            framesStill = isStill && IsOnScreen(place) ? framesStill + 1 : 0;
            if (framesStill >= 3) return app.Tap(place);
        }
    }

    /// What closes a board, a pop-up or an area in front of the map, or leaves a session.
    static const Object* CloseButton() {
        for (const char* name : {"Report Close Button", "Survey Popup Cancel Button", "Survey Cancel Button",
                                 "Recovery Cancel Button", "Cancel Button", "Exit Button", "Button Home"}) {
            const Object* button = FindObjectNamed(name);
            if (button && IsOnScreen(Harness::CentreOf(*button))) return button;
        }
        // These two are kept in the home scene, out of the way, while they are not in use.
        if (ParentsAuthBoard::instance) return FindObjectNamed("Gate Close Button");
        if (ParentsController::isFocused) return FindObjectNamed("Parents Home Button");
        return nullptr;
    }
};

}  // namespace

MonkeyOutcome RunMonkey(const MonkeyPlan& plan, const content::Lesson& lesson) {
    std::optional<Monkey> monkey;
    try {
        monkey.emplace(plan, lesson);
        monkey->Run();
        return {.played = monkey->played, .handovers = monkey->handovers};
    } catch (const std::exception& error) {
        MonkeyFailure failure = monkey ? monkey->failure : MonkeyFailure{.activity = "launching"};
        failure.error = error.what();
        if (!monkey) return {.fault = failure};
        return {.played = monkey->played, .handovers = monkey->handovers, .fault = failure};
    }
}

}  // namespace zendalo::testing
