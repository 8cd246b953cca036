/*
 * Checks the device clock and the installed app version against the server, and holds content back
 * when either is wrong. Both managers check when the network state changes or the app regains
 * focus, and ContentGate runs both checks again before content starts. A bad verdict registers a
 * notice for each focus of the home scene and sends the user there through ForceReturnHome. The
 * status fields link these parts: they keep the managers' own triggers from starting a second
 * check and tell the gate the outcome.
 */
#include "frame/server_checks.h"

#include "base/text.h"
#include "data/contents_data_manager.h"
#include "frame/application_controller.h"
#include "frame/rest_api_call_helper.h"
#include "parents/parents_auth_board.h"
#include "parents/parents_controller.h"
#include "sessions/content_load_manager.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

/// Empty when this request failed: judging by an earlier reply would call a right clock wrong.
Task<AppVersionData> FetchAppVersionData() {
    const std::string url =
        ThisDevice().settings.versionHost + "/prod/zendaloapp/version/" + ApplicationController::Platform();
    if (!co_await RestApiCallHelper::GetRequest(url)) co_return {};
    try {
        const Json reply = Json::Parse(RestApiCallHelper::GetResponse(url));
        // The result is dropped; the call is there for its type check, so that a reply with a
        // member that is not an object counts as failed.
        for (const auto& [name, member] : reply.AsObject()) member.AsObject();
        co_return FromJson<AppVersionData>(reply["data"]);
    } catch (const JsonError&) {
        co_return {};
    }
}

/// The first three numbers.
std::optional<std::array<int, 3>> ParseVersion(const std::string& text) {
    const std::vector<std::string> parts = Split(text, '.');
    std::array<int, 3> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto number = i < parts.size() ? ParseInt(parts[i]) : std::nullopt;
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

/// Brings the user home, where the focus event shows the notice; shows it at once when they are there already.
Routine ForceReturnHome(void (*notice)()) {
    const auto statusIs = [](ContentControlStatus status) {
        return ContentsController::contentControlStatus == status;
    };
    if (HomeController::isFocused && statusIs(ContentControlStatus::None)) {
        if (ParentsAuthBoard::instance) ParentsAuthBoard::instance->Exit();
        notice();
        co_return;
    }
    if (ParentsController::isFocused) ParentsController::Instance->MoveToHome();
    if (statusIs(ContentControlStatus::Initialized)) {
        // A load in progress is stopped outright. Otherwise the routine waits until the content
        // has either ended or is playing with its scene open.
        if (ContentLoadManager::IsLoading()) ContentLoadManager::Instance->StopLoadingContent();
        else
            co_await Until([&] {
                return statusIs(ContentControlStatus::None) ||
                       (statusIs(ContentControlStatus::Playing) && HomeController::IsSessionSceneOpen());
            });
    }
    // Tested afresh, because the status may have changed during the wait above; content that has
    // ended needs no move.
    if (statusIs(ContentControlStatus::Playing))
        ContentsController::Instance->MoveEduSessionScene(EduSessionSceneMoveType::MoveToHome);
}

}  // namespace

void TimeCheckManager::NotificateUpdateRequired() { ShowNotice("time_check_update_required"); }

void TimeCheckManager::UpdateObserver() {
    // The status test keeps a focus event and a network change close together from starting two
    // checks.
    if (NetworkReachabilityObservable::IsNetworkReachable() && status != TimeCheckStatus::Checking)
        StartRoutine(CheckCurrentUtcTimeFromServer());
}

void TimeCheckManager::OnApplicationFocus(bool hasFocus) {
    // The user may have corrected the clock in the system settings while the app was in the
    // background.
    if (hasFocus) UpdateObserver();
}

Routine TimeCheckManager::CheckCurrentUtcTimeFromServer() {
    // Kept for OnCheckPassed, which has to tell a recovery from a repeated success; the next line
    // overwrites the status.
    pastStatus = *status;
    status = TimeCheckStatus::Checking;
    const std::optional<DateTime> currentUtcTimeFromServer =
        DateTime::Parse((co_await FetchAppVersionData()).dateCurrent);
    // A failed request and a date that does not parse are treated alike: the clock is not judged.
    if (!currentUtcTimeFromServer) {
        status = TimeCheckStatus::CheckFailed;
        // A clock may be off in either direction, and the limit itself still passes: with a range
        // of 5 minutes, 300 seconds would pass and 301 would not.
        ShowNotice("time_check_failed");
    } else if (std::abs(UtcNow().SecondsSince(*currentUtcTimeFromServer)) <= errorRangeMinute * 60) {
        status = TimeCheckStatus::RightTime;
        OnCheckPassed();
    } else {
        status = TimeCheckStatus::UpdateRequired;
        // The flag keeps the handler registered once however many checks in a row find the clock
        // wrong; otherwise one focus of the home scene would show the notice several times.
        if (!std::exchange(isUpdateRequiredNotificationSubscribed, true))
            HomeController::OnHomeSceneFocused.Add(&NotificateUpdateRequired);
        StartRoutine(ForceReturnHome(&NotificateUpdateRequired));
    }
}

void TimeCheckManager::OnCheckPassed() {
    // With the clock right again, the notice must no longer appear at each return home.
    if (std::exchange(isUpdateRequiredNotificationSubscribed, false))
        HomeController::OnHomeSceneFocused.Remove(&NotificateUpdateRequired);
    // The first check of a run and a repeated success change nothing for the content states. They
    // are refreshed only when the clock passes after another outcome, and only if a home scene
    // exists.
    if (pastStatus == TimeCheckStatus::None || pastStatus == TimeCheckStatus::RightTime || !HomeController::instance)
        return;
    // When home is not idle in front, the refresh is put off until it next gets the focus.
    if (HomeController::IsIdleInFront()) ContentsDataManager::Instance->UpdateUserContentsDataStates();
    else ContentsDataManager::Instance->UpdateStatesAtNextHomeFocus();
}

void AppVersionCheckManager::RequireUpdate() {
    Prompt{.messageKey = "app_version_check_update_required",
           .yesKey = "app_version_check_confirm",
           .noKey = "popup_cancel_btn",
           .onYes = [] { ThisDevice().system.OpenUrl(ApplicationController::googlePlayStoreUrl()); }}
        .Show();
}

// Once an update is required no further check starts here, so that verdict is not overwritten with
// Checking.
void AppVersionCheckManager::UpdateObserver() {
    if (NetworkReachabilityObservable::IsNetworkReachable() && status != AppVersionCheckStatus::Checking &&
        !IsUpdateRequired()) {
        StartRoutine(CheckLatestAppVersion());
    }
}

void AppVersionCheckManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) UpdateObserver();
}

Routine AppVersionCheckManager::CheckLatestAppVersion() {
    status = AppVersionCheckStatus::Checking;
    const auto latest = ParseVersion((co_await FetchAppVersionData()).version);
    const auto installed = ParseVersion(ThisDevice().system.Facts().appVersion);
    if (IsUpdateRequired()) co_return;  // A check that overlapped this one has settled it.
    if (!latest || !installed) {
        status = AppVersionCheckStatus::CheckFailed;
        ShowNotice("app_version_check_failed");
    } else if (*installed >= *latest) {
        // An installed version above the server's, say 2.4.0 against 2.3.9, also counts as the
        // latest.
        status = AppVersionCheckStatus::LatestVerison;
    } else {
        status = AppVersionCheckStatus::UpdateRequired;
        // Needs no flag like the one for the clock: the early return above and the guards on
        // starting a check let this line run only once. The handler is never removed, so the
        // prompt comes back at each focus of the home scene.
        HomeController::OnHomeSceneFocused.Add(&RequireUpdate);
        StartRoutine(ForceReturnHome(&RequireUpdate));
    }
}

// The app version goes first, so a user with both problems sees one message at a time.
bool ContentGate::RefuseIfUpdateRequired() {
    if (AppVersionCheckManager::IsUpdateRequired()) AppVersionCheckManager::RequireUpdate();
    else if (TimeCheckManager::IsUpdateRequired()) TimeCheckManager::NotificateUpdateRequired();
    else return false;
    return true;
}

// Tells whether content may start. A known verdict refuses at once, even offline, as it needs no
// request.
Task<bool> ContentGate::Pass() {
    if (RefuseIfUpdateRequired()) co_return false;
    // Without a network neither check can be made, so content stays available offline.
    if (!NetworkReachabilityObservable::IsNetworkReachable()) co_return true;

    AppVersionCheckManager& version = *AppVersionCheckManager::Instance;
    // The check runs on the manager that holds its status, and the gate waits for it to finish
    // before reading the result.
    co_await version.StartRoutine(version.CheckLatestAppVersion());
    // A failed check refuses as well, and the user has already been told by the check itself. The
    // clock is then not checked, which avoids a second notice.
    if (version.IsUpdateRequired() || version.IsCheckFailed()) co_return false;

    TimeCheckManager& clock = *TimeCheckManager::Instance;
    co_await clock.StartRoutine(clock.CheckCurrentUtcTimeFromServer());
    // Read after the wait, so it reflects the check just made.
    co_return !clock.IsUpdateRequired() && !clock.IsCheckFailed();
}

}  // namespace zendalo
