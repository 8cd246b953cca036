#pragma once

#include "runtime/animator.h"

namespace zendalo {

/// Greets the child when a new chapter has come. A press anywhere closes it.
class GiftPopupManager final : public Component {
public:
    void PlayPopupAnimation() { Get<Animator>().SetBool("up", true); }

private:
    void OnUpdate() override;
};

/// On the pop-up's closing state.
class GiftPopupBoardDownDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

}  // namespace zendalo
