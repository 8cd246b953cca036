/*
 * Answers a press by starting the pop-up's closing animation; when that state ends, home's block
 * panel is lifted and the pop-up destroyed.
 */
#include "sessions/home/gift_popup_manager.h"

#include "frame/widgets.h"
#include "sessions/home/home_controller.h"

namespace zendalo {

void GiftPopupManager::OnUpdate() {
    if (!Pointer().isDown) return;
    ButtonClickSoundPlayer::GetInstance().Play();
    Get<Animator>().SetBool("down", true);
}

void GiftPopupBoardDownDetection::OnStateExit(Animator& animator) {
    HomeController::instance->SetActiveBlockPanel(false);
    animator.SetBool("down", false);
    animator.Owner().Destroy();
}

}  // namespace zendalo
