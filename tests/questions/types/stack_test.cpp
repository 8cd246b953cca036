#include "questions/types/stack.h"

#include "support/playing.h"

namespace zendalo::testing {
namespace {

Vec2 GoalLine(const StackQManager& manager) {
    return manager.GetCurDerivedQuestion().Owner().FindChild("Example/Goal Line")->Position();
}

Rect Bounds(const StackQObject& shape) { return shape.Get<Collider>().WorldBounds(); }

/// Where the floor is freest of the shapes that are not in the tower.
float FreeColumn(const StackQManager& manager, const StackQObject& base) {
    const Rect area = manager.bgArea->WorldBounds();
    float best = base.Owner().Position().x, bestGap = -1;
    for (float x = area.min.x + 1; x <= area.max.x - 1; x += 0.25f) {
        float gap = std::numeric_limits<float>::max();
        for (const Ref<StackQObject>& other : manager.Shapes()) {
            if (&*other == &base) continue;
            const Rect bounds = Bounds(*other);
            gap = std::min(gap, std::max({bounds.min.x - x, x - bounds.max.x, 0.f}));
        }
        if (gap > bestGap) std::tie(best, bestGap) = std::pair(x, gap);
    }
    return best;
}

/// Builds as a small child does: off centre, and letting go well above the tower. The shapes may lie anywhere, even
/// in a heap that the child has made, so it starts its own tower where the floor is free, with the flattest shape,
/// and looks again after every drop: a shape that has fallen off is put back on.
void Play(Harness& app, StackQManager& manager, bool) {
    using enum StackQObject::Shape;
    constexpr int mostDrops = 30;
    app.Wait(2.5);  // A shape the child threw out of the area comes back.
    auto shapes = manager.Shapes();
    std::ranges::stable_sort(shapes, {}, [](const Ref<StackQObject>& each) {
        return each->shape == Rect ? 0 : each->shape == Polygon ? 1 : each->shape == Triangle ? 2 : 3;
    });
    const auto drop = [&](const StackQObject& shape, Vec2 to) {
        const Vec2 from = shape.Owner().Position();
        app.Press(from);
        app.MoveTo({from.x, to.y});
        app.MoveTo(to, 0.5);
        app.Wait(0.1);
        app.Release();
        app.Wait(0.8);
    };
    const float x = FreeColumn(manager, *shapes.at(0));
    const auto isInTower = [&](const StackQObject& shape) { return std::abs(shape.Owner().Position().x - x) < 0.6f; };
    float floor = std::numeric_limits<float>::max();
    for (const Ref<StackQObject>& shape : shapes) floor = std::min(floor, Bounds(*shape).min.y);
    drop(*shapes[0], {x, floor + Bounds(*shapes[0]).Size().y / 2 + 0.3f});
    app.Wait(0.5);
    for (int i = 0; i < mostDrops && manager.AcceptsInput(); ++i) {
        float top = floor;
        for (const Ref<StackQObject>& shape : shapes) {
            if (isInTower(*shape)) top = std::max(top, Bounds(*shape).max.y);
        }
        if (top > GoalLine(manager).y) break;
        const auto next =
            std::ranges::find_if(shapes, [&](const Ref<StackQObject>& each) { return !isInTower(*each); });
        if (next == shapes.end()) break;
        drop(**next, {x + (i % 2 ? 0.25f : -0.2f), top + 1});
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
