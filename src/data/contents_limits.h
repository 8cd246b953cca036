#pragma once

#include "runtime/component.h"

namespace zendalo {

/// An integer preference whose first read takes over the value of an older release's key.
struct StoredLimit {
    const char* key;
    int fallback;
    const char* olderKey;

    int Get() const;
    void Set(int limit) const;
};

/// The same for a flag. Any text but "False" reads as true.
struct StoredFlag {
    const char* key;
    const char* olderKey = nullptr;

    bool Get() const;
    void Set(bool value) const;
};

/// The sizes of the catalogue. Remote configuration can raise them, and nothing lowers them.
class ContentsLimitManager final : public Component {
public:
    static inline Singleton<ContentsLimitManager> Instance;

    static constexpr StoredLimit ZendaloStoryEduSessionLimit{"zendalo_story_edu_session_limit", 70,
                                                             "story_edu_session_limit"};
    static constexpr StoredLimit ZendaloGameEduSessionLimit{"zendalo_game_edu_session_limit", 30,
                                                            "game_edu_session_limit"};
    static constexpr StoredLimit EngSupportedZendaloStoryEduSessionLimit{"zendalo_story_edu_session_limit_eng", 70,
                                                                         "story_edu_session_limit_eng"};
    static constexpr StoredLimit KhmSupportedZendaloStoryEduSessionLimit{"zendalo_story_edu_session_limit_khm", 70,
                                                                         "story_edu_session_limit_khm"};

    static int TotalSessionLimit() { return ZendaloStoryEduSessionLimit.Get() + ZendaloGameEduSessionLimit.Get(); }
    /// How many stories exist in the current language. Illegal in Korean, which has them all.
    static int SupportedZendaloStoryEduSessionLimitByLanguage();

    void UpdateContentsLimit();

private:
    void OnCreate() override { Instance = this; }
};

/// Keeps the end-of-catalogue flags, and tells the family once when a kind or the whole catalogue has run out.
class ContentsDataCountObserver final : public Component {
public:
    static inline Singleton<ContentsDataCountObserver> Instance;

    static constexpr StoredFlag IsZendaloStoryEduSessionLimitReached{"is_zendalo_story_edu_session_limit_reached",
                                                                     "is_weekday_contents_end"};
    static constexpr StoredFlag IsZendaloGameEduSessionLimitReached{"is_zendalo_game_edu_session_limit_reached",
                                                                    "is_weekend_contents_end"};
    static constexpr StoredFlag IsRuvoStoryEduSessionLimitReached{"is_ruvo_story_edu_session_limit_reached"};
    static constexpr StoredFlag IsReachedZendaloStoryEduSessionLimitNotified{
        "is_reached_zendalo_story_edu_session_limit_notified", "is_weekday_contents_end_notified"};
    static constexpr StoredFlag IsReachedZendaloGameEduSessionLimitNotified{
        "is_reached_zendalo_game_edu_session_limit_notified", "is_weekend_contents_end_notified"};
    static constexpr StoredFlag IsReachedRuvoStoryEduSessionLimitNotified{
        "is_reached_ruvo_story_edu_session_limit_notified"};
    static constexpr StoredFlag IsReachedTotalSessionLimitNotified{"is_reached_total_session_limit_notified",
                                                                   "is_contents_end_notified"};

    void SetEduSessionLimit();
    void ResetZendaloStoryEduSessionLimitReached();
    void ResetZendaloGameEduSessionLimitReached();

private:
    void OnCreate() override { Instance = this; }
    static void NotificateSessionLimitReached();
};

/// Tells the observer that the delivered counts may have changed. Created after it.
class ContentsDataCountObservable final : public Component {
public:
    static inline Singleton<ContentsDataCountObservable> instance;

    Event<> OnContentsDataCountChanged;

    void SetContentsLimit() { OnContentsDataCountChanged.Raise(); }

private:
    void OnCreate() override;
};

}  // namespace zendalo
