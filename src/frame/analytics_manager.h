#pragma once

#include "frame/constants.h"
#include "runtime/component.h"

namespace zendalo {

/// Turns moments of use into events for the analytics service. Once-only events are remembered in the preferences.
class AnalyticsManager final : public Component {
public:
    static AnalyticsManager& GetInstance();

    void LogOnce(const std::string& eventName);
    /// LogOnce of "first_<what>", "second_<what>" or "third_<what>" for chapters 1 to 3; nothing for later ones.
    void LogOnceForChapter(int chapterIndex, const std::string& what);

    void LogAppSecondLaunch();
    void LogAppNthLaunch();
    void LogAdvertisingId();
    void LogAppPause();
    void SetUserProperties();
    void LogFistLevelSet(const std::string& level);

    void LogParentsOpen();
    void LogGalleryOpen();
    void LogGalleryImageOpen();
    void LogGalleryImageRemoved();
    void LogContentsRecoveryRequest(const std::string& contentsCount, const std::string& contentsTopic);

    // These describe the running edu session.
    void SetSessionStartDateTime();
    void LogContentsOnNetwork(bool isOnNetwork);
    void LogSessionNthOpen(int chapterIndex, EduSessionType eduSessionType, int contentIndex, const std::string& level);
    void LogNthSessionOpen(int chapterIndex) { LogOnceForChapter(chapterIndex, "contents_open"); }
    void LogContentsPlayTime();
    void LogQuestionStart(int contentIndex);
    void LogQuestionIncorrect();
    void LogQuestionSkip();
    void LogStoryEduSessionFirstStoryFinish();
    void LogStoryEduSessionLastQuestionFinish();
    void LogContentsFinish(int chapterButtonIndex) { LogOnceForChapter(chapterButtonIndex, "contents_finish"); }
    void LogContentFirstClear(int contentIndex, EduSessionType eduSessionType);

private:
    static inline Singleton<AnalyticsManager> instance;

    DateTime sessionStartDateTime;

    void OnApplicationPause(bool isPaused) override;
};

/// Reports an app activation at the start and at each return from the background.
class FacebookSDKManager final : public Component {
public:
    static inline Singleton<FacebookSDKManager> Instance;

private:
    void OnCreate() override;
    void OnApplicationPause(bool isPaused) override;
};

}  // namespace zendalo
