/*
 * Does the bookkeeping of a launch and plays the start-up video on the way to the home scene.
 * OnCreate ties both the end and the failure of the video to LoadHomeScene before OnStart plays
 * it, so a clip that cannot be played does not hold up the launch.
 */
#include "frame/splash_controller.h"

#include <fmt/core.h>

#include "data/contents_data_manager.h"
#include "device/device.h"
#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "runtime/world.h"

namespace zendalo {

void SplashController::OnCreate() {
    ThisDevice().system.SetScreenSleepAllowed(false);
    videoManager->OnEnd.Add(this, &SplashController::LoadHomeScene);
    videoManager->OnError.Add(this, &SplashController::LoadHomeScene);
    ITTutorialModifier::instance->SetTutorialCompleted();
    ThisDevice().analytics.SetUserId(ContentsDataManager::GetUserUniqueId());
    SetFirstLauchDateTime();
    AnalyticsManager::GetInstance().LogAppSecondLaunch();
    AnalyticsManager::GetInstance().LogAppNthLaunch();
}

void SplashController::OnStart() {
    AnalyticsManager::GetInstance().LogOnce("first_splash_view");
    AnalyticsManager::GetInstance().LogAdvertisingId();
    videoManager->Play(
        fmt::format("{}/splash_{}.mp4", ThisDevice().settings.resourcesFolder, ApplicationController::Language()));
}

// Existing user data or an already stored date leaves both keys untouched, so the first date
// survives later launches.
void SplashController::SetFirstLauchDateTime() {
    if (!ContentsDataManager::HasNoUserData() || !Prefs().GetString(firstLaunchKey).empty()) return;
    Prefs().SetString(firstLaunchKey, UtcNowText());
    Prefs().SetInt(launchNumberKey, 1);
}

void SplashController::LoadHomeScene() { World::Current().LoadScene("Home"); }

void ITTutorialModifier::OnCreate() {
    // A second instance removes itself and the first one stays in charge.
    if (instance) Destroy();
    else instance = this;
}

void ITTutorialModifier::SetTutorialCompleted() {
    const UserData* record = ContentsDataManager::GetUserData();
    // The flag is only ever raised here: a null record or an empty name leaves it as it was.
    if (record && !record->name.empty()) ApplicationController::SetIsTutorialCompleted(true);
}

}  // namespace zendalo
