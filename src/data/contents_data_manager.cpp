/*
 * Keeps the child's progress record: it caches the stored copy, moves chapters between their
 * states, delivers new ones and stores the result. Changes are made on the cached record through
 * Record and then handed to UpdateUserData, which marks, stores and announces them. A first clear
 * moves the states at once, but leaves the delivery of a chapter to the next focus of the home
 * scene, when UpdateUserContentsDataStates runs. Chapter positions count from 1.
 */
#include "data/contents_data_manager.h"

#include <exception>

#include "data/contents_limits.h"
#include "data/data_sync_manager.h"
#include "data/development_report_writer.h"
#include "data/stored_record.h"
#include "frame/analytics_manager.h"
#include "frame/splash_controller.h"
#include "runtime/guard.h"
#include "sessions/contents_controller.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/chapter_map.h"
#include "sessions/home/home_controller.h"
#include "sessions/home/native_badge_manager.h"

namespace zendalo {
namespace {

using enum EduSessionType;

constexpr auto hasNewContentKey = "has_new_contents";

/// Every chapter made today is dated to the local midnight that began it.
DateTime UnlockTimeOfToday() { return ThisDevice().clock.ToUtc(LocalNow().Date()); }

// The first record has four chapters: one open story, then a story, a game and another story that
// are half open.
UserData FirstRunRecord() {
    UserData record = UserData::ForThisDevice();
    record.AddUserContentsData(ZendaloStoryEduSession, ChapterButtonState::Open, UnlockTimeOfToday(), true);
    for (const EduSessionType kind : {ZendaloStoryEduSession, ZendaloGameEduSession, ZendaloStoryEduSession}) {
        record.AddUserContentsData(kind, ChapterButtonState::HalfOpen, UnlockTimeOfToday(), true);
    }
    record.firstLaunchDate = Prefs().GetString(SplashController::firstLaunchKey);
    return record;
}

/// A time that cannot be read counts as long past, so that it never holds the child up.
DateTime UnlockTimeOf(const UserContentsData& chapter) {
    return DateTime::Parse(chapter.unlockDateTime).value_or(DateTime());
}

// Opens locked chapters whose time has passed; a time equal to now still waits. A chapter becomes
// open if it is the first or follows a cleared or bonus one, otherwise half open. With clear,
// lock, lock and both times past, chapter 2 opens and becomes the last opened one; chapter 3
// follows a chapter that is merely open, so it is half open.
void OpenChaptersByDate(UserData& record) {
    for (int position = 1; position <= record.ChapterCount(); ++position) {
        UserContentsData& chapter = record.GetUserContentsData(position);
        if (chapter.state != Constants::lockState || UnlockTimeOf(chapter) >= UtcNow()) continue;
        const bool isNext = position == 1 || record.GetUserContentsData(position - 1).IsClearOrBonus();
        chapter.state = isNext ? Constants::openState : Constants::halfOpenState;
        if (isNext) record.lastOpenedChapterIndex = position;
    }
}

void DeliverChapterIfDue(UserData& record) {
    // While a chapter is still open nothing new is delivered. An empty list has no last chapter to
    // compare dates with.
    if (record.lastOpenedChapterIndex != UserData::noOpenChapter || record.userContentsData.empty()) return;
    const DateTime today = LocalNow().Date();
    // The last chapter's local date limits delivery to one chapter a day. If that chapter is dated
    // Monday, a second run on Monday returns here and a run on Tuesday goes on.
    if (ThisDevice().clock.ToLocal(UnlockTimeOf(record.userContentsData.back())).Date() >= today) return;
    try {
        // The kind of the next chapter is asked of the record as last stored, or of a copy of this
        // one when none can be loaded. The new chapter goes into `record`, not into that copy.
        UserData stored = LoadRecord<UserData>(ContentsDataManager::userDataKey).value_or(record);
        record.AddUserContentsData(stored.GetNextEduSessionType(today.Weekday()), ChapterButtonState::Open,
                                   UnlockTimeOfToday(), true);
    } catch (const std::out_of_range&) {
        return;  // Not a content-giving day, or the catalogue has run out.
    }
}

// Clearing chapter 1 while chapter 2 is half open makes 2 open and the last opened one. If the
// next chapter is locked or does not exist, the index becomes noOpenChapter, which is what lets
// DeliverChapterIfDue act later. A next chapter in another state leaves the index alone.
void MoveStatesOnFirstClear(UserData& record, int chapterIndex) {
    UserContentsData* next =
        record.HasChapter(chapterIndex + 1) ? &record.GetUserContentsData(chapterIndex + 1) : nullptr;
    if (!next || next->state == Constants::lockState) {
        record.lastOpenedChapterIndex = UserData::noOpenChapter;
    } else if (next->state == Constants::halfOpenState) {
        next->state = Constants::openState;
        record.lastOpenedChapterIndex = chapterIndex + 1;
    }
    record.GetUserContentsData(chapterIndex).state = Constants::clearState;
}

}  // namespace

// Loads the record on first use and returns a pointer into the cache, or null when there is none.
// While nothing readable is stored, each call tries again.
UserData* ContentsDataManager::GetUserData() {
    if (!cachedRecord && !Prefs().GetString(userDataKey).empty()) {
        cachedRecord = LoadRecord<UserData>(userDataKey);
        // The record was unreadable. The family is asked about its backup again before a fresh record can replace that.
        if (!cachedRecord) Prefs().SetFlag(isDataSynchronizedKey, false);
    }
    return cachedRecord ? &*cachedRecord : nullptr;
}

UserData& ContentsDataManager::Record() {
    if (HasNoUserData()) throw std::logic_error("there is no progress record yet");
    return *cachedRecord;
}

void ContentsDataManager::UpdateUserData(const UserData& updatedUserData, bool haveChapterButtonsToBeRenewed,
                                         bool hasToBeMarkedAsUpdated) {
    // The addresses are compared, not the contents. A caller that changed the cached record in
    // place passes that very object, and copying it onto itself is skipped.
    const bool isShared = &updatedUserData == GetUserData();
    // The mark comes first, so that no crash can leave a change unmarked; but a mark that cannot be stored must not
    // cost the record itself.
    std::exception_ptr markFailure;
    if (hasToBeMarkedAsUpdated) {
        try {
            DataSyncManager::MarkUserDataAsUpdated();
        } catch (const std::runtime_error&) {
            markFailure = std::current_exception();
        }
    }
    // If storing throws, the cache is not replaced and no listener is told.
    StoreRecord(userDataKey, updatedUserData);
    if (!isShared) cachedRecord = updatedUserData;
    if (haveChapterButtonsToBeRenewed) OnUserContentsDataStatesUpdated.Raise();
    // A failed mark is reported last, so the caller can get an exception although the record has
    // been stored and the listeners have run.
    if (markFailure) std::rethrow_exception(markFailure);
}

bool ContentsDataManager::HasNewContent() { return Prefs().GetFlag(hasNewContentKey); }
void ContentsDataManager::SetHasNewContent(bool hasNew) { Prefs().SetFlag(hasNewContentKey, hasNew); }
const std::string& ContentsDataManager::GetUserUniqueId() { return ThisDevice().system.Facts().uniqueId; }

// The home controller, its observers and ContentsDataCountObservable must already exist, because
// their addresses are registered here.
void ContentsDataManager::InitOnUserContentsDataStatesUpdatedEvent() {
    HomeController* home = &*HomeController::instance;
    Event<>& updated = OnUserContentsDataStatesUpdated;
    updated.Add(&HomeDynamicLoadManager::Init);
    updated.Add(home, &HomeController::RefreshChapterButtonStates);
    updated.Add(&ChapterButton::SetUserContentsDataList);
    updated.Add(home, &HomeController::SetLightEffectOnGettingContentsButton);
    updated.Add(&NativeBadgeManager::SetPossibleEduSessionCountToBadge);
    updated.Add(&*ContentsDataCountObservable::instance, &ContentsDataCountObservable::SetContentsLimit);
    ScrollMapAtNextUpdate();
    updated.Add(home, &HomeController::SetUserLevelToParentButton);
}

void ContentsDataManager::ScrollMapAtNextUpdate() {
    OnUserContentsDataStatesUpdated.Add(&*HomeController::instance, &HomeController::InitScrollViewToLastChapterButton);
}

void ContentsDataManager::UpdateUserContentsDataStates() {
    isStateUpdateDue = false;
    // The first record is stored as it is. The delivery and the new-content flag are left alone in
    // this case.
    if (HasNoUserData()) return UpdateUserData(FirstRunRecord(), true, true);

    UserData& record = Record();
    record.RemoveObsoleteUnsupportedUserContentsDataIfExists();
    // The count is taken after the removal. With five chapters, one of them obsolete, a delivery
    // leads from 4 to 5 and is noticed; counted before the removal it would be 5 and 5.
    const int countBefore = record.ChapterCount();
    // Opening comes before delivery: a chapter that opens by date sets lastOpenedChapterIndex, and
    // DeliverChapterIfDue then adds nothing.
    OpenChaptersByDate(record);
    DeliverChapterIfDue(record);
    // The flag is set before the update is raised, so listeners already find the new value. Each
    // run overwrites it.
    SetHasNewContent(record.ChapterCount() > countBefore);
    UpdateUserData(record, true, true);
}

void ContentsDataManager::UpdateStatesAtNextHomeFocus() {
    // Once is enough, and a second update would forget that the first delivered a chapter.
    HomeController::OnHomeSceneFocused.Remove(this, &ContentsDataManager::UpdateUserContentsDataStates);
    HomeController::OnHomeSceneFocused.Add(this, &ContentsDataManager::UpdateUserContentsDataStates);
}

void ContentsDataManager::MarkEduSessionAsCleared(int chapterIndex) {
    UserData& record = Record();
    UserContentsData& chapter = record.GetUserContentsData(chapterIndex);
    // No clear times means that this is the first clear. The new time is therefore added only
    // after this block; a repeated clear just adds its time.
    if (chapter.clearDateTimes.empty()) {
        MoveStatesOnFirstClear(record, chapterIndex);
        // A first clear needs a live ContentsController, since the analytics entry takes the
        // content's index and kind from it.
        ContentsController& session = *ContentsController::Instance;
        AnalyticsManager::GetInstance().LogContentFirstClear(session.eduSessionInfo.contentIndex,
                                                             session.eduSessionInfo.eduSessionType);
        Instance->UpdateStatesAtNextHomeFocus();
        HomeController::OnHomeSceneFocused.Add(&session, &ContentsController::AnimateSessionClearEffect);
        HomeController::OnHomeSceneFocused.Add(&*HomeController::instance->sessionClearEffectAudio, &AudioSource::Play);
        HomeController::OnHomeSceneFocused.Add(&DisposeEduSessionClearedFirstlyMark);
        // The mark lasts until the home scene gets focus. Another clear before that also makes
        // UpdateUserData below renew the chapter buttons.
        isEduSessionMarkedAsClearedFirstly = true;
    }
    chapter.clearDateTimes.push_back(UtcNowText());
    // A clear that cannot be stored now stays in memory and goes with the next change; the report is confirmed and
    // the session goes on all the same, since a game is marked as it begins.
    OnEduSessionMarkedAsCleared();
    try {
        UpdateUserData(record, isEduSessionMarkedAsClearedFirstly, true);
    } catch (const std::runtime_error& error) {
        ReportError(std::string("the cleared chapter was not stored: ") + error.what());
    }
}

// Without a report writer there is nothing to confirm, and the clear still counts.
void ContentsDataManager::OnEduSessionMarkedAsCleared() {
    if (DevelopmentReportWriter::instance) DevelopmentReportWriter::instance->ConfirmEduSessionAsCleared();
}

void ContentsDataManager::DisposeEduSessionClearedFirstlyMark() {
    // The handler takes itself off the event, so it runs once for each first clear.
    HomeController::OnHomeSceneFocused.Remove(&DisposeEduSessionClearedFirstlyMark);
    isEduSessionMarkedAsClearedFirstly = false;
}

// Replaces all chapters of an existing record with bonus ones, in the order of the parameters. The
// counts 2, 1 and 0 give story, story, game at positions 1 to 3; a count of zero or less adds
// none.
void ContentsDataManager::SetUserDataOnTestMode(int zendaloStoryEduSessionCount, int zendaloGameEduSessionCount,
                                                int ruvoStoryEduSessionCount) {
    // The scroll is registered before the update at the end, so that this update already reaches
    // it.
    ScrollMapAtNextUpdate();
    UserData& record = Record();
    record.userContentsData.clear();
    // The counters are cleared together with the list, so that they do not still count the removed
    // chapters when the new ones are added.
    record.weekdayContentsDataCount = record.weekendContentsDataCount = record.ruvoStoryEduSessionCount = 0;
    const auto append = [&](EduSessionType kind, int count) {
        for (int i = 0; i < count; ++i)
            record.AddUserContentsData(kind, ChapterButtonState::Bonus, UnlockTimeOfToday(), false);
    };
    append(ZendaloStoryEduSession, zendaloStoryEduSessionCount);
    append(ZendaloGameEduSession, zendaloGameEduSessionCount);
    append(RuvoStoryEduSession, ruvoStoryEduSessionCount);
    UpdateUserData(record, true, true);
}

}  // namespace zendalo
