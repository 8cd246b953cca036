/*
 * Shows and removes the waiting overlay. Create puts up a new one and, given a time limit, starts
 * the routine that gives up on it; Hide ends whichever overlay is the current Instance. Both ways
 * out set the animator's exit flag.
 */
#include "frame/preloader.h"

#include "frame/application_controller.h"
#include "frame/localization_manager.h"
#include "frame/localized_components.h"
#include "runtime/animator.h"
#include "runtime/world.h"

namespace zendalo {

void Preloader::Create(Object& parent, std::string message, float timeLimit, std::string timeLimitMessage) {
    // Has to come before Instantiate: OnCreate makes the new overlay the Instance, and Hide would
    // then dismiss that one.
    Hide();
    auto& overlay = Instantiate("Preloader", &parent).Get<Preloader>();
    overlay.text->text = message.empty() ? Localized("preloader_default_message") : std::move(message);
    UseKhmerFontIfNeeded(*overlay.text);
    if (timeLimit <= 0) return;
    if (timeLimitMessage.empty()) timeLimitMessage = Localized("preloader_default_time_limit_message");
    overlay.StartRoutine(overlay.GiveUpAfter(timeLimit, std::move(timeLimitMessage)));
}

void Preloader::Hide() {
    if (!Instance) return;
    // Cancels a pending GiveUpAfter, so that no time limit notice follows a wait that has already
    // ended.
    Instance->StopAllRoutines();
    Instance->Get<Animator>().SetBool("exit", true);
}

Routine Preloader::GiveUpAfter(float timeLimit, std::string timeLimitMessage) {
    co_await Seconds(timeLimit);
    ApplicationController::NotificateNativeMessage(std::move(timeLimitMessage));
    Get<Animator>().SetBool("exit", true);
    OnTimeLimitReached.Raise();
}

}  // namespace zendalo
