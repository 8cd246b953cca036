#pragma once

#include "runtime/component.h"

namespace zendalo {

/// The pointing hand that shows a child a gesture. Its `gesture`, a hidden child that animates the hand, plays each
/// time this object is shown, once `waitsFor` is shown too (at once when that is not set), and is hidden again at
/// the child's first press after it has started: the child has acted, and the hand must not stand in the way.
class GuideHand final : public Component {
public:
    static void Describe(Type<GuideHand>& type) {
        type.Field("gesture", &GuideHand::gesture);
        type.Field("waitsFor", &GuideHand::waitsFor);
    }

    Ref<Object> gesture, waitsFor;

private:
    bool isStarted = false;

    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace zendalo
