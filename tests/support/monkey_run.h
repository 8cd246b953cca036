#pragma once

#include <set>

#include "base/random.h"
#include "support/harness.h"
#include "support/monkey.h"

// What the lesson runs and the screen runs of the monkey share: the child's events, and the parent who comes after.

namespace zendalo::testing {

/// Whether a point of the world is within the screen.
bool IsOnScreen(Vec2 worldPoint);

/// One run of the real app with a small child let loose on it. The child's events follow from the plan and the
/// run's name alone. Whoever touches the app does so by pointer events, and reads the scene only to aim.
class MonkeyRun {
public:
    MonkeyRun(const MonkeyPlan& plan, const std::string& name, Harness::Options options = {});
    virtual ~MonkeyRun() = default;

    /// Makes a run and plays it through. An error that reaches this far is a fault of the app.
    static MonkeyOutcome Play(const std::function<std::unique_ptr<MonkeyRun>()>& make);

protected:
    Harness app;
    const MonkeyPlan& plan;
    /// Whether the child is let loose on the chapter's loading board, its questions or rounds, its score and the
    /// report after it; otherwise the players alone clear it.
    bool isFoolingInChapter = true;

    virtual void Run() = 0;

    /// Where a failure from now on is to be told of.
    void Enter(std::string activity, bool isPlayersTurn = false);
    /// Steps until `isSo`, for at most that long; returns whether it came.
    bool WaitFor(double seconds, const std::function<bool()>& isSo);
    /// Lets a player finish what the child has left, and returns whether it could. One that could not is noted, as
    /// a limit of the player; an error caught by the guard is a fault all the same.
    bool TakeOver(const std::function<void()>& play);

    /// Plays up to that many events, or the plan's, for as long as the child is still in that activity. Returns how
    /// many it played.
    int Fool(const std::string& activity, const std::function<bool()>& isStillIn, std::optional<int> events = {});
    /// The child has gone: the device is well again, and a dialog that asks whether to leave the session or the
    /// app is answered no and any other yes. Waits until the question in front takes answers again.
    void Settle();
    /// From wherever the child has gone, the way a parent would take: dialogs, the close buttons, Home, Back.
    void GoHome();
    /// The child closed the app, and it is opened again.
    void Reopen();

    /// Changes the stored child before the launch.
    static void EditStoredChild(const std::function<void(UserData&)>& edit);
    /// Holds the gate's button until the parent is let through, unless the child has sent the gate away. The child
    /// may have opened the one before sending feedback.
    void PassGateIfStill();
    /// Unlocks the report in front with the stored child's birthday, if it is locked, and closes it.
    void ReadReport();
    /// Types into a field as a parent would, over whatever the child left in it.
    void Retype(const std::string& field, const std::string& text);

    /// Plays the first chapter from the map until it is cleared, and then goes home. With `playsOnce`, it is played
    /// once even if it is cleared already.
    void ClearChapter(bool playsOnce);

private:
    Random random;
    MonkeyFailure failure;
    std::vector<MonkeyFailure> handovers;
    int played = 0;
    bool isHeld = false;
    /// The parts of the chapter that the child has had: it gets each only once, so that the chapter ends.
    std::set<std::string> fooled;

    bool IsCleared() const;
    void PlayStory();
    void PlayGame();
    /// The report that home pops up after a story is cleared for the first time.
    void FoolInReport();

    void PlayEvent();
    void Press(Vec2 point);
    void Release();
    void Tap(Vec2 point);
    void Drag(Vec2 from, Vec2 to, float seconds);
    void Mash(Vec2 centre, int taps);
    void TypeKeys();
    void TapNamed(const std::string& name);
    void Pause(float seconds);
    Vec2 Aim();
    Vec2 Anywhere();
    void AnswerIfStill(int button);
};

}  // namespace zendalo::testing
