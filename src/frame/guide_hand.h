#pragma once

#include "runtime/component.h"

namespace zendalo {

/// The pointing hand that shows a child a gesture. Its `gesture`, a hidden child that animates `hand`, plays each
/// time this object is shown, from the moment that `waitsFor` is shown too (at once when that is not set). It steps
/// aside while any of `yieldsTo` is shown, and plays again from its start when they have gone. A press while the hand
/// can be seen, or a finger still down when it comes, sends it away until this object is shown again: the child has
/// acted, and the hand must not stand in the way.
class GuideHand final : public Component {
public:
    static void Describe(Type<GuideHand>& type) {
        type.Field("gesture", &GuideHand::gesture);
        type.Field("hand", &GuideHand::hand);
        type.Field("waitsFor", &GuideHand::waitsFor);
        type.Field("yieldsTo", &GuideHand::yieldsTo);
    }

    Ref<Object> gesture, hand, waitsFor;
    std::vector<Ref<Object>> yieldsTo;

private:
    bool isDismissed = false;

    void OnEnable() override;
    void OnUpdate() override;
    bool IsHeldBack() const;
};

}  // namespace zendalo
