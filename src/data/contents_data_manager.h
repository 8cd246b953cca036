#pragma once

#include "data/user_data.h"
#include "runtime/component.h"

namespace zendalo {

/// The owner of the child's progress record, and the rules that deliver, open and clear its chapters.
/// Writers change the shared record in place and then hand it to UpdateUserData, the only way it is stored.
class ContentsDataManager final : public Component {
public:
    static constexpr auto userDataKey = "user_data";
    /// True once the question whether to restore a backup is settled. Nothing is uploaded before.
    static constexpr auto isDataSynchronizedKey = "is_the_user_synchronizing";

    static inline Singleton<ContentsDataManager> Instance;
    static inline Static<Event<>> OnUserContentsDataStatesUpdated;
    /// From a chapter's first clear until home next comes to the front.
    static inline Static<bool> isEduSessionMarkedAsClearedFirstly;
    /// A state update had to be skipped; it is made up for once home is in front and the clock is confirmed.
    static inline Static<bool> isStateUpdateDue;

    /// The shared record; null before the first run has made one.
    static UserData* GetUserData();
    /// The same where one must exist. Throws otherwise.
    static UserData& Record();
    static bool HasNoUserData() { return GetUserData() == nullptr; }
    /// Stores the record and makes it the shared one.
    static void UpdateUserData(const UserData& updatedUserData, bool haveChapterButtonsToBeRenewed,
                               bool hasToBeMarkedAsUpdated);

    /// The last state update delivered a chapter, and its gift has not been shown yet.
    static bool HasNewContent();
    static void SetHasNewContent(bool hasNew);
    static const std::string& GetUserUniqueId();

    /// Subscribes the home screen's redraw handlers.
    static void InitOnUserContentsDataStatesUpdatedEvent();
    /// Makes the next redraw scroll the map to the open chapter.
    static void ScrollMapAtNextUpdate();

    /// Makes the first run's record; afterwards opens the chapters whose time has come and delivers a new one.
    void UpdateUserContentsDataStates();
    void UpdateStatesAtNextHomeFocus();
    static void MarkEduSessionAsCleared(int chapterIndex);
    static void OnEduSessionMarkedAsCleared();
    static void DisposeEduSessionClearedFirstlyMark();
    /// Replaces the chapters by that many playable ones of each kind.
    void SetUserDataOnTestMode(int zendaloStoryEduSessionCount, int zendaloGameEduSessionCount,
                               int ruvoStoryEduSessionCount);

private:
    static inline Static<std::optional<UserData>> cachedRecord;

    void OnCreate() override { Instance = this; }
};

}  // namespace zendalo
