#include "questions/types/stack.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

Vec2 GoalLine(const StackQManager& manager) {
    return manager.GetCurDerivedQuestion().Owner().FindChild("Example/Goal Line")->Position();
}

/// Builds as a small child does: off centre, and letting go well above the tower.
void Play(Harness& app, StackQManager& manager, bool) {
    auto shapes = manager.Shapes();
    std::ranges::stable_sort(shapes, {}, [](const Ref<StackQObject>& each) {
        using enum StackQObject::Shape;
        return each->shape == Rect ? 0 : each->shape == Polygon ? 1 : each->shape == Triangle ? 2 : 3;
    });
    const float x = shapes.at(0)->Owner().Position().x;
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        const float top = shapes[i - 1]->Get<Collider>().WorldBounds().max.y;
        if (top > GoalLine(manager).y) break;
        const Vec2 from = shapes[i]->Owner().Position(), to(x + (i % 2 ? 0.25f : -0.2f), top + 1);
        app.Press(from);
        app.MoveTo({from.x, to.y});
        app.MoveTo(to, 0.5);
        app.Wait(0.1);
        app.Release();
        app.Wait(0.8);
    }
    app.WaitUntil("the tower stands", [&] { return !manager.AcceptsInput(); }, 5);
}

const PlayerOf<StackQManager> player(Play, NeverErrs);

TEST(Stack, HoldingAShapeOnTheLineIsNotEnoughButACrookedTowerIs) {
    Playing app("{recipe: build_a_tower, theme: fruit}", "C");
    auto& manager = dynamic_cast<StackQManager&>(WaitForQuestion(app));
    const Object& shape = app.Piece("False");
    const Vec2 home = shape.Position();
    app.Press(home);
    app.MoveTo({home.x, GoalLine(manager).y});
    app.Wait(2);
    EXPECT_NEAR(shape.Position().y, GoalLine(manager).y, 0.2);
    app.Release();
    app.Wait(3);
    EXPECT_NEAR(shape.Position().y, home.y, 0.1);
    EXPECT_TRUE(manager.AcceptsInput());

    FinishQuestion(app, false);
    EXPECT_EQ(app.StoredSteps().size(), 2);
}

TEST(Stack, LeavingTheAreaDropsTheShapeAndALostOneComesBack) {
    Playing app("{recipe: build_a_tower, theme: fruit}");
    auto& manager = dynamic_cast<StackQManager&>(WaitForQuestion(app));
    Object& shape = app.Piece("False");
    const Rect area = manager.bgArea->WorldBounds();
    app.Press(shape.Position());
    app.MoveTo({shape.Position().x, 0});
    EXPECT_FALSE(manager.IsAllUnselected());
    app.MoveTo({shape.Position().x, area.max.y + 0.5f});
    app.Wait(0.1);
    EXPECT_TRUE(manager.IsAllUnselected());
    app.Release();

    shape.SetPosition(area.min - 5.f);
    app.Wait(2.1);
    EXPECT_LT(glm::distance(Vec2(shape.Position()), area.Centre()), 0.3f);
}

}  // namespace
}  // namespace zendalo::testing
