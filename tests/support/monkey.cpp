#include "support/monkey.h"

#include "sessions/home/home_controller.h"
#include "support/monkey_run.h"
#include "support/parent.h"

namespace zendalo::testing {
namespace {

/// Home, the parents' gate, and then the lesson's chapter: its loading board, each question of a story and its
/// videos, or each round of a game with its point and the score; and after a story, the report.
class LessonRun final : public MonkeyRun {
public:
    LessonRun(const MonkeyPlan& plan, const content::Lesson& lesson) : MonkeyRun(plan, lesson.Name()), lesson(lesson) {}

private:
    const content::Lesson& lesson;

    void Run() override {
        app.StoreChild(plan.level, {{lesson.kind, lesson.number}});
        // A family that has not unlocked a report yet, so that home pops up the story's report after its clear.
        EditStoredChild([](UserData& record) { record.birthday.clear(); });
        app.LaunchToHome();
        GoHome();
        Fool("home", [] { return true; });
        GoHome();
        Enter("the parents' gate");
        app.Tap("Parents Button");
        GateButton(app);
        Fool("the parents' gate", [] { return true; });
        Settle();
        if (HomeController::isFocused) PassGateIfStill();
        GoHome();
        // The child may have cleared it already, from home. A story is played once all the same; a cleared game
        // does not start again.
        ClearChapter(IsStory(lesson.kind));
    }
};

}  // namespace

MonkeyOutcome RunMonkey(const MonkeyPlan& plan, const content::Lesson& lesson) {
    return MonkeyRun::Play([&] { return std::make_unique<LessonRun>(plan, lesson); });
}

}  // namespace zendalo::testing
