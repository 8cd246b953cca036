/*
 * Checks that a RowLayout spaces the shown children evenly around the middle, and does so again
 * after one is destroyed and another copied in.
 */
#include "runtime/layout.h"

#include "runtime/stage.h"

namespace zendalo::testing {
namespace {

using Layout = Stage;

TEST_F(Layout, ARowCentresTheShownChildrenAndClosesUpWhenOneGoes) {
    Object& row = world->Root().AddChild("row");
    row.Add<RowLayout>().spacing = 300;
    std::vector<Object*> children;
    for (const char* name : {"a", "b", "c", "d"}) children.push_back(&row.AddChild(name));
    children[1]->SetActive(false);
    Step();
    const auto xs = [&] {
        std::vector<float> placed;
        for (const Object* child : children) placed.push_back(child->anchoredPosition.x);
        return placed;
    };
    // Three shown children at a spacing of 300; the hidden b takes no place and keeps its 0.
    EXPECT_THAT(xs(), ElementsAre(-300, 0, 0, 300));

    children[3]->Destroy();
    children.pop_back();
    Instantiate(*children[0], &row);  // Copies take their places in the same frame.
    // The destroyed child leaves at the frame's end, but the copy was added behind it and so is
    // the last.
    children.push_back(&row.Child(row.ChildCount() - 1));
    Step();
    EXPECT_THAT(xs(), ElementsAre(-300, 0, 0, 300));
    EXPECT_EQ(row.ChildCount(), 4);
}

}  // namespace
}  // namespace zendalo::testing
