#pragma once

#include "runtime/component.h"

namespace zendalo {

/// Keeps the shown children of its object in a row, centred on the object's origin, `spacing` apart from centre to
/// centre, in child order. It arranges them late in each frame, so children added, shown or hidden during the frame
/// stand in their places before it is drawn. A child's own placement is overwritten; animate its scale or angle.
class RowLayout final : public Component {
public:
    static void Describe(Type<RowLayout>& type) { type.Field("spacing", &RowLayout::spacing); }

    float spacing = 0;

    /// Where the centre of the child numbered `index` of `count` shown ones stands.
    float PlaceOf(int index, int count) const {
        return spacing * (static_cast<float>(index) - static_cast<float>(count - 1) / 2);
    }

private:
    void OnEnable() override { Arrange(); }
    void OnLateUpdate() override { Arrange(); }
    void Arrange();
};

}  // namespace zendalo
