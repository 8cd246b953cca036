#include "support/monkey_run.h"

#include <fmt/core.h>

#include "data/contents_data_manager.h"
#include "data/stored_record.h"
#include "frame/intro_controller.h"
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
#include "sessions/content_load_manager.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"
#include "support/game_players.h"
#include "support/parent.h"

namespace zendalo::testing {
namespace {

/// Sessions are started again until the chapter is cleared, since the child may leave each on the way, until this
/// many have gone by in which it had no turn.
constexpr int mostSessionsWithoutChild = 3;
/// Tries at getting home from wherever the child has wandered.
constexpr int mostWaysHome = 30;
/// The dialogs that ask whether to leave the session, and the app.
constexpr std::string_view homeQuestion = "contents_menu_btn_home_popup_msg", exitQuestion = "home_escape_zendalo_exit";
/// The birthday that a parent gives to unlock a report.
constexpr auto birthYear = "2019", birthMonth = "3";

bool IsPlaying() { return ContentsController::contentControlStatus == ContentControlStatus::Playing; }
bool IsChapterUnderWay() { return ContentsController::contentControlStatus != ContentControlStatus::None; }
int QuestionIndex() { return ContentsController::Instance ? ContentsController::Instance->questionIndex : -1; }
int GradedRounds() {
    return WeekendQHandler::Instance ? static_cast<int>(WeekendQHandler::Instance->pointList.size()) : -1;
}
int RoundCount() { return WeekendQHandler::Instance ? WeekendQHandler::Instance->eqManager->questionCount : 0; }
bool IsRoundDue() {
    const Ref<WeekendQHandler>& handler = WeekendQHandler::Instance;
    return handler && !handler->eqManager->openingAndExitGO->IsActive() && GradedRounds() == QuestionIndex() &&
           GradedRounds() < RoundCount();
}
/// A button, a toggle, a slider, a text field or a collider: what a touch does something to.
bool TakesTouch(Object& object) {
    const Collider* collider = object.Find<Collider>();
    if (collider && collider->IsRunning()) return true;
    const Control* control = object.Find<Control>();
    return control && control->IsRunning() && !dynamic_cast<const Blocker*>(control) &&
           !dynamic_cast<const ScrollView*>(control);
}

/// What closes a board, a pop-up or an area in front of the map, or leaves a session.
const Object* CloseButton() {
    for (const char* name :
         {"Report Close Button", "Survey Popup Cancel Button", "Survey Cancel Button", "Recovery Cancel Button",
          "Renewal Exit Button", "Cancel Button", "Exit Button", "Button Home"}) {
        const Object* button = FindObjectNamed(name);
        if (button && IsOnScreen(Harness::CentreOf(*button))) return button;
    }
    // These two are kept in the home scene, out of the way, while they are not in use.
    if (ParentsAuthBoard::instance) return FindObjectNamed("Gate Close Button");
    if (ParentsController::isFocused) return FindObjectNamed("Parents Home Button");
    return nullptr;
}

Harness::Options Seeded(Harness::Options options, std::uint64_t seed) {
    options.seed = seed;
    return options;
}

}  // namespace

bool IsOnScreen(Vec2 worldPoint) {
    return Rect{{}, ScreenSize()}.Contains(Vec2(Camera::Main().WorldToScreen({worldPoint, 0})));
}

MonkeyRun::MonkeyRun(const MonkeyPlan& plan, const std::string& name, Harness::Options options)
    : app(Seeded(std::move(options), plan.seed)),
      plan(plan),
      random(fmt::format("{} {} {} {}", plan.seed, name, plan.level, plan.language)) {
    Prefs().SetString("application_language", plan.language);
}

MonkeyOutcome MonkeyRun::Play(const std::function<std::unique_ptr<MonkeyRun>()>& make) {
    std::unique_ptr<MonkeyRun> run;
    try {
        run = make();
        run->Run();
        return {.played = run->played, .handovers = run->handovers};
    } catch (const std::exception& error) {
        MonkeyFailure failure = run ? run->failure : MonkeyFailure{.activity = "launching"};
        failure.error = error.what();
        if (!run) return {.fault = failure};
        return {.played = run->played, .handovers = run->handovers, .fault = failure};
    }
}

void MonkeyRun::Enter(std::string activity, bool isPlayersTurn) {
    failure = {.activity = std::move(activity), .isPlayersTurn = isPlayersTurn};
}

bool MonkeyRun::WaitFor(double seconds, const std::function<bool()>& isSo) {
    for (long frame = std::lround(seconds / Harness::frameSeconds); !isSo(); app.Step()) {
        if (--frame < 0) return false;
    }
    return true;
}

bool MonkeyRun::TakeOver(const std::function<void()>& play) {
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

bool MonkeyRun::IsCleared() const { return app.StoredRecord().GetUserContentsData(1).state == Constants::clearState; }

void MonkeyRun::ClearChapter(bool playsOnce) {
    const bool isStory = IsStory(app.StoredRecord().GetUserContentsData(1).Kind());
    for (int session = 0, withoutChild = 0;
         withoutChild < mostSessionsWithoutChild && ((session == 0 && playsOnce) || !IsCleared()); ++session) {
        const std::size_t turns = fooled.size();
        // The first launch's tutorial may have started it already.
        if (!IsChapterUnderWay()) {
            GoHome();
            Enter("the map");
            TapChapter(app, 1);
        }
        if (WaitFor(5, IsChapterUnderWay)) {  // Otherwise it was refused, with a notice.
            if (isFoolingInChapter && fooled.insert("the loading board").second) {
                Fool("the loading board", ContentLoadManager::IsLoading);
                Settle();
            }
            Enter("the map", true);
            if (!WaitFor(120, [] {
                    return (IsPlaying() && HomeController::IsSessionSceneOpen()) || HomeController::IsIdleInFront();
                }))
                throw std::runtime_error("the chapter neither started nor gave way to home");
            if (IsPlaying()) {
                app.Step();
                if (isStory) PlayStory();
                else PlayGame();
            }
            if (isStory) FoolInReport();
        }
        GoHome();
        if (fooled.size() == turns) ++withoutChild;
    }
    if (!IsCleared()) throw std::runtime_error("the chapter was not cleared");
}

void MonkeyRun::PlayStory() {
    while (IsPlaying() && !World::Current().IsQuitting()) {
        if (!WaitFor(120, [] { return OpenQuestion() || !IsPlaying(); }))
            throw std::runtime_error("no question came, and the session did not end");
        if (!IsPlaying()) break;
        const int index = QuestionIndex();
        const std::string activity = fmt::format("question {} ({})", index + 1, OpenQuestion()->DynamicType().name);
        if (isFoolingInChapter && fooled.insert(fmt::format("question {}", index)).second) {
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

void MonkeyRun::PlayGame() {
    while (IsPlaying() && WeekendQHandler::Instance && !World::Current().IsQuitting()) {
        if (!WaitFor(60, [] { return IsRoundDue() || !IsPlaying() || GradedRounds() == RoundCount(); }))
            throw std::runtime_error("no round came, and the game did not end");
        if (!IsRoundDue()) break;
        const int index = GradedRounds();
        const std::string activity =
            fmt::format("round {} ({})", index + 1, WeekendQHandler::Instance->eqManager->DynamicType().name);
        if (isFoolingInChapter && fooled.insert(fmt::format("round {}", index)).second) {
            // Through the round's point, until the next round is set up.
            Fool(activity, [index] {
                return IsPlaying() && (GradedRounds() == index ||
                                       (GradedRounds() == index + 1 && index + 1 < RoundCount() && !IsRoundDue()));
            });
            Settle();
            if (!IsRoundDue() || GradedRounds() != index) continue;
            if (!TakeOver([&] { FinishRound(app, false); })) return;
            continue;
        }
        Enter(activity, true);
        FinishRound(app, false);
    }
    if (isFoolingInChapter && IsPlaying() && GradedRounds() == RoundCount() && fooled.insert("the score").second) {
        Fool("the score", IsPlaying);
        Settle();
    }
}

void MonkeyRun::FoolInReport() {
    if (!isFoolingInChapter || IsPlaying() || World::Current().IsQuitting() ||
        !WaitFor(60, HomeController::IsIdleInFront))
        return;
    // It comes once the clear has sounded.
    WaitFor(10, [] { return !HomeController::isSorvantiReportReady || SorvantiReport::Instance; });
    if (!SorvantiReport::Instance || !fooled.insert("the report").second) return;
    Fool("the report after the chapter", [] { return static_cast<bool>(SorvantiReport::Instance); });
    Settle();
    if (SorvantiReport::Instance) TakeOver([&] { ReadReport(); });
}

void MonkeyRun::EditStoredChild(const std::function<void(UserData&)>& edit) {
    UserData record = *LoadRecord<UserData>(ContentsDataManager::userDataKey);
    edit(record);
    StoreRecord(ContentsDataManager::userDataKey, record);
}

void MonkeyRun::PassGateIfStill() {
    if (!ParentsAuthBoard::instance || ParentsAuthBoard::instance->Get<Animator>().GetBool("up")) return;
    const std::size_t urls = app.system.openedUrls.size();
    PassGate(app);
    app.WaitUntil(
        "the gate lets the parent through",
        [&] { return ParentsController::isFocused || app.system.openedUrls.size() > urls; }, 2);
}

void MonkeyRun::ReadReport() {
    app.Wait(1);  // It slides in, or out if the child has closed it.
    if (!SorvantiReport::Instance) return;
    if (FindObjectNamed("Lock Panel")) {
        Retype("Year Field", birthYear);
        Retype("Month Field", birthMonth);
        app.Tap("Unlock Button");
        app.WaitUntil(
            "the report is unlocked", [] { return !FindObjectNamed("Lock Panel") && !FindObjectNamed("Preloader"); },
            10);
    }
    app.Tap("Report Close Button");
    app.WaitUntil("the report has closed", [] { return !SorvantiReport::Instance; }, 5);
}

void MonkeyRun::Retype(const std::string& field, const std::string& text) {
    app.Tap(field);
    Input& input = World::Current().Inputs();
    input.Type({TextInput::Kind::Compose, ""});  // An unfinished syllable would take the erasing.
    for (std::size_t i = FindObjectNamed(field)->Get<InputField>().text.size(); i > 0; --i)
        input.Type({TextInput::Kind::Erase, ""});
    app.Type(text);
}

int MonkeyRun::Fool(const std::string& activity, const std::function<bool()>& isStillIn, std::optional<int> events) {
    Enter(activity);
    int event = 0;
    while (event < events.value_or(plan.events)) {
        if (World::Current().IsQuitting()) Reopen();
        if (!isStillIn()) break;
        failure.events = ++event;
        ++played;
        PlayEvent();
        app.Wait(random.Float(0, 0.3f));
    }
    if (isHeld) Release();
    if (plan.isTraced) fmt::print("  {}: {} events\n", activity, event);
    failure.isPlayersTurn = true;
    return event;
}

void MonkeyRun::Reopen() {
    isHeld = false;
    app.Close();
    app.Launch();
    // Until its terms are agreed to, the app opens on them.
    app.WaitUntil("the app is open again", [] { return HomeController::isFocused || IntroController::isFocused; });
    app.Wait(0.1);
}

void MonkeyRun::PlayEvent() {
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
    if (roll < 83) return TypeKeys();
    app.Wait(random.Float(0.1f, 1.5f));
}

void MonkeyRun::Press(Vec2 point) {
    app.Press(point);
    isHeld = true;
}

void MonkeyRun::Release() {
    app.Release();
    isHeld = false;
}

void MonkeyRun::Tap(Vec2 point) {
    Press(point);
    Release();
}

/// Now and then the app is sent away while the finger is still down.
void MonkeyRun::Drag(Vec2 from, Vec2 to, float seconds) {
    Press(from);
    app.MoveTo(to, seconds);
    if (random.Int(0, 9) == 0) Pause(random.Float(0.1f, 2));
    Release();
}

/// Quick taps about one place: a frame or two apart, and now and then a press and its release in one frame.
void MonkeyRun::Mash(Vec2 centre, int taps) {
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

/// Keys of the screen's keyboard, which reach a text field that has the focus: a few characters of any script, the
/// erase key, a syllable that the input method has not finished, or the key that closes the keyboard.
void MonkeyRun::TypeKeys() {
    static const std::vector<std::string> keys{"0", "1", "2", "9", "a", "Z", " ", ".", "/", "가", "ក", "😀"};
    Input& input = World::Current().Inputs();
    switch (random.Int(0, 9)) {
        case 0:
        case 1: input.Type({TextInput::Kind::Erase, ""}); break;
        case 2: input.Type({TextInput::Kind::Compose, "하"}); break;
        case 3: input.Type({TextInput::Kind::Finish, ""}); break;
        default: {
            std::string text;
            for (int i = random.Int(1, 6); i > 0; --i) text += random.Pick(keys);
            input.Type({TextInput::Kind::Insert, text});
        }
    }
    app.Step();
}

void MonkeyRun::TapNamed(const std::string& name) {
    const Object* object = FindObjectNamed(name);
    Tap(object && IsOnScreen(Harness::CentreOf(*object)) ? Harness::CentreOf(*object) : Anywhere());
}

/// The app loses the focus and goes to the background, and comes back.
void MonkeyRun::Pause(float seconds) {
    World::Current().SetFocused(false);
    World::Current().SetPaused(true);
    app.Wait(seconds);
    World::Current().SetPaused(false);
    World::Current().SetFocused(true);
}

/// Half the time something that takes a touch, and otherwise anywhere on the screen.
Vec2 MonkeyRun::Aim() {
    if (random.Coin()) {
        std::vector<Vec2> targets;
        World::Current().Root().VisitActive([&](Object& object) {
            if (TakesTouch(object) && IsOnScreen(Harness::CentreOf(object)))
                targets.push_back(Harness::CentreOf(object));
        });
        if (!targets.empty()) return random.Pick(targets);
    }
    return Anywhere();
}

Vec2 MonkeyRun::Anywhere() {
    const Vec2 size = ScreenSize();
    return Camera::Main().ScreenToWorld(Vec2(random.Float(0, size.x - 1), random.Float(0, size.y - 1)));
}

void MonkeyRun::Settle() {
    if (World::Current().IsQuitting()) return;
    app.system.isOnline = true;
    app.Wait(0.5);
    for (int i = 0; i < 5 && !app.DialogText().empty(); ++i) {
        const bool asksToLeave =
            app.DialogText() == Localized(homeQuestion) || app.DialogText() == Localized(exitQuestion);
        app.AnswerDialog(asksToLeave ? 1 : 0);
        app.Wait(0.5);
    }
    if (IsPlaying() && QuestionHandler::Instance && QuestionHandler::Instance->isFocused &&
        !WaitFor(30, [] { return OpenQuestion() || !QuestionHandler::Instance || !IsPlaying(); }))
        throw std::runtime_error("the question in front no longer takes answers");
}

void MonkeyRun::GoHome() {
    app.system.isOnline = true;
    for (int attempt = 0; attempt < mostWaysHome; ++attempt) {
        if (World::Current().IsQuitting()) Reopen();
        // Home must stay idle for a moment: a chapter that the child tapped last starts only a few frames on.
        constexpr int idleFrames = 30;
        int framesIdle = 0;
        const bool isThere = WaitFor(attempt == 0 ? 60 : 2, [&] {
            const bool isIdle =
                HomeController::IsIdleInFront() && !HomeController::instance->blockPanel->IsActive() && !CloseButton();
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

/// Taps a button of the dialog in front once it stands still, unless the app takes the dialog away first, as it
/// does when the session that asked ends on its own.
void MonkeyRun::AnswerIfStill(int button) {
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

}  // namespace zendalo::testing
