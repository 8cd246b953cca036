/*
 * Brings lost chapters back through one cloud node per device, which holds first the request and
 * then the answer. The board writes the parents' request there and, once the write has succeeded,
 * notes it in preferences. The manager later reads the same node, and when its state is "ready" it
 * rebuilds a copy of the record, marks the node completed and stores the copy. Both sides run as
 * routines that wait for the cloud call to leave its pending state before they act on its outcome.
 */
#include "data/contents_recovery.h"

#include "data/contents_data_manager.h"
#include "data/contents_limits.h"
#include "device/device.h"
#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "frame/firebase_manager.h"
#include "frame/localization_manager.h"
#include "frame/observers.h"
#include "parents/parents_controller.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

constexpr auto requestedKey = "contents_recover_requested";

DatabaseReference RecoveryNode() {
    return FirebaseManager::DeviceNode(ContentsRecoveryManager::recoveryInfoRootNodeName);
}

/// The integer child of that name, or `fallback` when it is missing or anything but a whole number of 32 bits.
int IntegerIn(const Json& node, std::string_view name, int fallback) {
    const Json& child = node[name];
    if (!child.IsNumber()) return fallback;
    // A number that AsInt cannot return ends in the fallback, so a malformed answer does not break
    // off the routine that reads it.
    try {
        return child.AsInt();
    } catch (const JsonError&) {
        return fallback;
    }
}

// The parents' area or its button may be absent, for example when an answer is applied from home;
// then there is nothing to redraw.
void SetRecoveryButton(bool isPending) {
    if (ParentsController::Instance && ParentsController::Instance->contentsRecoveryButton)
        ParentsController::Instance->contentsRecoveryButton->ChangeImage(!isPending);
}

}  // namespace

// The fields that belong to an answer keep their defaults here: no sessions, all cleared.
ContentsRecoveryInfo ContentsRecoveryInfo::Of(std::string state, std::string contentsCount, std::string contentsTopic) {
    const DeviceFacts& facts = ThisDevice().system.Facts();
    return {.state = std::move(state),
            .appVersion = facts.appVersion,
            .osVersion = facts.operatingSystem,
            .deviceModel = facts.model,
            .contentsCount = std::move(contentsCount),
            .contentsTopic = std::move(contentsTopic)};
}

// All checks come before the first change, which is what lets a refused answer leave the record
// alone. The caller has to pass an availableSessionCount of at least 1 unless all are cleared, or
// no chapter would be opened.
bool ContentsRecoveryInfo::RebuildChapters(UserData& record, DateTime unlockUtcDateTime) const {
    // Counted wide: the limits come from remote configuration, and so may be as large as the counts.
    const std::int64_t total = std::int64_t{weekdayContentsCount} + weekendContentsCount;
    const bool fitsTheCatalogue = weekdayContentsCount <= ContentsLimitManager::ZendaloStoryEduSessionLimit.Get() &&
                                  weekendContentsCount <= ContentsLimitManager::ZendaloGameEduSessionLimit.Get();
    if (weekdayContentsCount < 0 || weekendContentsCount < 0 || total == 0 || !fitsTheCatalogue ||
        total > Constants::obsoleteTotalSessionLimit)
        return false;
    record.userContentsData.clear();
    // The loop reads these counts to see how much of each kind is already in place, so they have
    // to start from 0.
    record.weekdayContentsDataCount = record.weekendContentsDataCount = record.ruvoStoryEduSessionCount = 0;
    // With every chapter cleared none is open, and delivery goes on from there.
    record.lastOpenedChapterIndex = UserData::noOpenChapter;
    // The cast loses nothing, since a total above the record's limit was refused earlier.
    for (int i = 0; i < static_cast<int>(total); ++i) {
        constexpr int gameEvery = 3;
        // Every third position prefers a game, the others a story. With 4 stories and 2 games the
        // order is story, story, game, story, story, game. With 1 story and 3 games the story
        // comes first and games fill the rest, because the stories are used up from position 1 on.
        const bool isGame = i % gameEvery == gameEvery - 1 ? record.weekendContentsDataCount < weekendContentsCount
                                                           : record.weekdayContentsDataCount >= weekdayContentsCount;
        ChapterButtonState chapterState = ChapterButtonState::Clear;
        // The count is from 1 and `i` from 0. With 5 chapters and an availableSessionCount of 3,
        // indices 0 and 1 stay cleared, 2 is open, and 3 and 4 are half open.
        if (!areAllCleared && i == availableSessionCount - 1) chapterState = ChapterButtonState::Open;
        else if (!areAllCleared && i > availableSessionCount - 1) chapterState = ChapterButtonState::HalfOpen;
        record.AddUserContentsData(
            isGame ? EduSessionType::ZendaloGameEduSession : EduSessionType::ZendaloStoryEduSession, chapterState,
            unlockUtcDateTime, false);
    }
    return true;
}

// Anything but the exact text "True" means that no request is waiting.
bool ContentsRecoveryManager::contentsRecoverRequested() { return Prefs().GetString(requestedKey) == "True"; }

void ContentsRecoveryManager::SetContentsRecoverRequested(bool isRequested) {
    Prefs().SetString(requestedKey, isRequested ? "True" : "False");
}

Object& ContentsRecoveryManager::CreateBoardTo(Object& parent) {
    return Instantiate("Contents Recovery Board", &parent);
}

// The write is still under way on return; the caller has to watch the call's outcome to learn
// whether it arrived.
DatabaseCall ContentsRecoveryManager::UploadJsonDataToDatabase(const Json& json, DateTime dateTime) {
    return RecoveryNode().SetValue(json, Json(ApplicationController::GetPrioirtizedDate(dateTime)));
}

// Returns without waiting for the result. Each attempt uses up one of the run's tries, whether or
// not it finds an answer.
void ContentsRecoveryManager::RecoverContents() {
    if (isTryingRecovery || tryingCountLimit <= 0) return;
    StartRoutine(TryRecovery());
}

// Each early exit clears isTryingRecovery; left set, it would make RecoverContents refuse all
// further attempts in this run.
Routine ContentsRecoveryManager::TryRecovery() {
    isTryingRecovery = true;
    --tryingCountLimit;
    const DatabaseCall read = RecoveryNode().GetValue();
    // The call is held by the routine, so both the captured reference and `answer` below stay
    // valid across the wait.
    co_await Until([&] { return read->outcome != DatabaseOperation::Outcome::Pending; });
    const Json& answer = read->value;
    // A failed read, or one without a state, leaves everything for a later attempt.
    if (read->outcome != DatabaseOperation::Outcome::Succeeded || !answer["state"].IsText()) {
        isTryingRecovery = false;
        co_return;
    }
    state = answer["state"].AsText();
    // Missing counts become 0, and an answer with both at 0 is refused by RebuildChapters.
    weekdayContentsCount = IntegerIn(answer, "weekdayContentsCount", 0);
    weekendContentsCount = IntegerIn(answer, "weekendContentsCount", 0);
    // "requested" means that nobody has answered yet, "completed" that the answer was already
    // applied.
    if (state != ContentsRecoveryInfo::ready) {
        isTryingRecovery = false;
        co_return;
    }
    // A missing flag reads as false here, although the field's default is true. If the position is
    // missing as well, the first chapter is opened and the rest are half open.
    areAllCleared = answer["areAllCleared"].IsBool() && answer["areAllCleared"].AsBool();
    if (!areAllCleared) {
        // At least 1, so that some chapter is open. With 6 chapters, position 6 opens the last
        // one, while 7 lies past the end and means that all are cleared.
        availableSessionCount = std::max(1, IntegerIn(answer, "availableSessionCount", 1));
        if (availableSessionCount > weekdayContentsCount + weekendContentsCount) areAllCleared = true;
    }
    // Nothing has been changed so far, so giving up here keeps the ready answer for a later
    // attempt.
    if (!NetworkReachabilityObservable::IsNetworkReachable()) {
        ShowNotice("network_check");
        isTryingRecovery = false;
        co_return;
    }
    // Chapters rebuilt under a running lesson would pull it out from under the child; the next start tries again.
    const bool isSessionRunning = ContentsController::Instance &&
                                  ContentsController::Instance->contentControlStatus != ContentControlStatus::None;
    ContentsRecoveryInfo info{.weekdayContentsCount = weekdayContentsCount,
                              .weekendContentsCount = weekendContentsCount,
                              .areAllCleared = areAllCleared,
                              .availableSessionCount = availableSessionCount};
    // A copy, unlike the usual change in place: the shared record stays as it is until
    // UpdateUserData gets the finished one. Record throws if there is none yet.
    UserData record = ContentsDataManager::Record();
    // All rebuilt chapters share one unlock time, the start of today's local date in UTC. On
    // refusal the node stays "ready" and the request stays noted.
    if (isSessionRunning || !info.RebuildChapters(record, ThisDevice().clock.ToUtc(LocalNow().Date()))) {
        isTryingRecovery = false;
        co_return;
    }
    record.name.clear();
    // Only the state is overwritten. A later attempt that reads it stops at the check for "ready"
    // and does not rebuild again.
    RecoveryNode().Child("state").SetValue(Json(ContentsRecoveryInfo::completed));
    // Added before the record is stored, so that the handler is already in place for the update
    // that follows.
    if (HomeController::instance) {
        ContentsDataManager::OnUserContentsDataStatesUpdated.Add(&*HomeController::instance,
                                                                 &HomeController::InitScrollViewToLastChapterButton);
    }
    ContentsDataManager::UpdateUserData(record, true, true);
    ShowNotice("content_recov_complete");

    isTryingRecovery = false;
    // Cleared only after the record has been handed over, so an attempt that ends earlier leaves
    // the request noted for the next run.
    SetContentsRecoverRequested(false);
    SetRecoveryButton(false);
    if (ParentsController::Instance) ParentsController::Instance->SetActiveContentsRecoveryBtn("");
}

void ContentsRecoveryBoard::Describe(Type<ContentsRecoveryBoard>& type) {
    type.Field("animator", &ContentsRecoveryBoard::animator);
    type.Field("korInputFieldGroup", &ContentsRecoveryBoard::korInputFieldGroup);
    type.Field("engInputFieldGroup", &ContentsRecoveryBoard::engInputFieldGroup);
    type.Field("khmInputFieldGroup", &ContentsRecoveryBoard::khmInputFieldGroup);
    type.Field("korLastContentsCountInputField", &ContentsRecoveryBoard::korLastContentsCountInputField);
    type.Field("engLastContentsCountInputField", &ContentsRecoveryBoard::engLastContentsCountInputField);
    type.Field("khmLastContentsCountInputField", &ContentsRecoveryBoard::khmLastContentsCountInputField);
    type.Field("korLastContentsTopicInputField", &ContentsRecoveryBoard::korLastContentsTopicInputField);
    type.Method("OnRecoveryRequestButtonClicked", &ContentsRecoveryBoard::OnRecoveryRequestButtonClicked);
    type.Method("OnCancelButtonClicked", &ContentsRecoveryBoard::OnCancelButtonClicked);
    type.Method("Exit", &ContentsRecoveryBoard::Exit);
}

// The field of the current language must be assigned, as it is dereferenced unchecked.
InputField& ContentsRecoveryBoard::lastContentsCountInputField() const {
    return *ApplicationController::ByLanguage(korLastContentsCountInputField, engLastContentsCountInputField,
                                              khmLastContentsCountInputField);
}

// Tests only for emptiness; the text is sent as typed. The topic field is read in Korean alone.
bool ContentsRecoveryBoard::inputFieldReady() const {
    const bool hasCount = !lastContentsCountInputField().text.empty();
    if (ApplicationController::Language() != "korean") return hasCount;
    return hasCount || !korLastContentsTopicInputField->text.empty();
}

void ContentsRecoveryBoard::OnCreate() {
    // A second board removes itself before it touches the focus or the animator, and the first one
    // stays in charge.
    if (instance) return Owner().Destroy();
    instance = this;
    ParentsController::isFocused = false;
    animator->SetBool("up", false);
    animator->SetBool("down", true);
    Object* const groups[] = {korInputFieldGroup.Get(), engInputFieldGroup.Get(), khmInputFieldGroup.Get()};
    Object* shown = ApplicationController::ByLanguage(groups[0], groups[1], groups[2]);
    for (Object* group : groups) group->SetActive(group == shown);
}

// A board turned away in OnCreate is not the instance, so its end must not give the focus back
// while the first is still showing.
void ContentsRecoveryBoard::OnDestroy() {
    // The board may go without its way out, along with the parents' area.
    if (instance.Get() == this) ParentsController::isFocused = ParentsController::Instance.Get() != nullptr;
}

void ContentsRecoveryBoard::OnCancelButtonClicked() {
    ButtonClickSoundPlayer::GetInstance().Play();
    Exit();
}

// Gives the focus back at once but only starts the way out. The board itself is destroyed when
// ContentsRecoveryBoardUpDetection sees the animator leave its state.
void ContentsRecoveryBoard::Exit() {
    ParentsController::isFocused = true;
    animator->SetBool("down", false);
    animator->SetBool("up", true);
}

void ContentsRecoveryBoard::OnRecoveryRequestButtonClicked() {
    ButtonClickSoundPlayer::GetInstance().Play();
    if (!inputFieldReady()) return ShowNotice("content_recov_input");
    // The board can be gone by the time the parents answer; the Ref is then empty and a yes does
    // nothing.
    Prompt{.messageKey = "content_recov_confirm",
           .onYes =
               [self = Ref(this)] {
                   if (self) self->OnConfirmDialogClose(true);
               }}
        .Show();
}

void ContentsRecoveryBoard::OnConfirmDialogClose(bool isYes) {
    if (isYes) StartRoutine(SetRecoveryInfoToDatabase());
}

// On either failure the board stays open with its text, so the parents can press the button again.
Routine ContentsRecoveryBoard::SetRecoveryInfoToDatabase() {
    if (!NetworkReachabilityObservable::IsNetworkReachable()) {
        ShowNotice("network_check");
        co_return;
    }
    // Copied before the wait, so that the analytics entry matches what was sent even if the fields
    // are edited meanwhile.
    const std::string count = lastContentsCountInputField().text;
    const std::string topic = ApplicationController::Language() == "korean" ? korLastContentsTopicInputField->text : "";
    const DatabaseCall write = ContentsRecoveryManager::UploadJsonDataToDatabase(
        ToJson(ContentsRecoveryInfo::Of(ContentsRecoveryInfo::requested, count, topic)), UtcNow());
    co_await Until([&] { return write->outcome != DatabaseOperation::Outcome::Pending; });
    // Only a request that has arrived may be called sent, or the parents would wait for an answer that never comes.
    if (write->outcome != DatabaseOperation::Outcome::Succeeded) {
        ShowNotice("network_check");
        co_return;
    }
    SetRecoveryButton(true);
    // Noted only after the write has succeeded, and kept in preferences so that a later run still
    // knows to look for the answer.
    ContentsRecoveryManager::SetContentsRecoverRequested(true);
    AnalyticsManager::GetInstance().LogContentsRecoveryRequest(count, topic);
    ApplicationController::NotificateNativeMessage(Localized("content_recov_requested"));
    Exit();
    // The manager belongs to home and may not exist while the board is open.
    if (ContentsRecoveryManager::Instance) ContentsRecoveryManager::Instance->isRequestedToday = true;
}

}  // namespace zendalo
