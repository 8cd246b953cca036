#pragma once

#include "runtime/video.h"

namespace zendalo {

/// The first scene: does the launch bookkeeping, plays the start-up video, then loads "Home".
class SplashController final : public Component {
public:
    static constexpr auto firstLaunchKey = "app_first_launch_date_time";
    static constexpr auto launchNumberKey = "app_launch_number";

    static void Describe(Type<SplashController>& type) { type.Field("videoManager", &SplashController::videoManager); }

    Ref<VideoPlayer> videoManager;

    void SetFirstLauchDateTime();
    void LoadHomeScene();

private:
    void OnCreate() override;
    void OnStart() override;
};

/// Spares the tutorial to installations that had a named child before its flag existed. Created before the splash.
class ITTutorialModifier final : public Component {
public:
    static inline Singleton<ITTutorialModifier> instance;

    void SetTutorialCompleted();

private:
    void OnCreate() override;
};

}  // namespace zendalo
