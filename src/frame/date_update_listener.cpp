/*
 * Notices that the local date has changed and has the chapter states updated. While the app runs,
 * a timer set to the next midnight triggers this; after a pause, a shared flag records the change
 * until the home screen can act on it.
 */
#include "frame/date_update_listener.h"

#include "data/contents_data_manager.h"
#include "device/device.h"
#include "frame/server_checks.h"
#include "runtime/world.h"
#include "sessions/home/home_controller.h"

namespace zendalo {

void DateUpdateListener::SetDateUpdateDuration() {
    initialDateTime = LocalNow();
    initialTime = Now();
    // Seconds left until midnight: started at 22:00, this is 7200.
    dateUpdateDuration = initialDateTime.Date().PlusDays(1).SecondsSince(initialDateTime);
}

bool DateUpdateListener::IsAnotherDay() const { return LocalNow().Date() != initialDateTime.Date(); }

void DateUpdateListener::OnApplicationPause(bool isPaused) {
    if (isPaused) return;
    // The comparison has to come before the reset below, which moves the reference date to today
    // and would hide the change.
    if (IsAnotherDay()) ContentsDataManager::isStateUpdateDue = true;
    SetDateUpdateDuration();
}

void DateUpdateListener::OnUpdate() {
    if (!HomeController::isFocused) return;
    // The date is compared as well because the wall clock may have been set back while the timer
    // ran.
    if (initialTime + dateUpdateDuration < Now() && IsAnotherDay()) {
        SetDateUpdateDuration();
        ContentsDataManager::Instance->UpdateUserContentsDataStates();
    } else if (ContentsDataManager::isStateUpdateDue && TimeCheckManager::IsRightTime() &&
               HomeController::IsIdleInFront()) {
        ContentsDataManager::Instance->UpdateUserContentsDataStates();
    }
}

}  // namespace zendalo
