/*
 * Moves the app between the real user record and a test record built from three chapter counts.
 * Entering test mode stores a copy of the real record in the preferences, and leaving it loads
 * that copy back. Both ways end by setting isSetToNew and starting the board's exit animation;
 * when that state ends, AdminBoardUpDetection destroys the board and refreshes home.
 */
#include "frame/admin_settings.h"

#include <array>
#include <optional>

#include "base/text.h"
#include "data/contents_data_manager.h"
#include "data/stored_record.h"
#include "frame/application_controller.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

constexpr auto testModeKey = "is_admin_test_mode";
constexpr auto savedRecordKey = "last_saved_user_data";

}  // namespace

void AdminSettings::Describe(Type<AdminSettings>& type) {
    type.Field("zendaloStoryEduSessionCountField", &AdminSettings::zendaloStoryEduSessionCountField);
    type.Field("zendaloGameEduSessionCountField", &AdminSettings::zendaloGameEduSessionCountField);
    type.Field("ruvoStoryEduSessionCountField", &AdminSettings::ruvoStoryEduSessionCountField);
    type.Method("OnTestModeSettingButtonClicked", &AdminSettings::OnTestModeSettingButtonClicked);
    type.Method("OnOriginModeSettingButtonClicked", &AdminSettings::OnOriginModeSettingButtonClicked);
    type.Method("OnCancelButtonClicked", &AdminSettings::OnCancelButtonClicked);
}

bool AdminSettings::IsAdminTestMode() { return Prefs().GetFlag(testModeKey); }
void AdminSettings::SetIsAdminTestMode(bool isOn) { Prefs().SetFlag(testModeKey, isOn); }

void AdminSettings::OnTestModeSettingButtonClicked() {
    const std::array fields{zendaloStoryEduSessionCountField, zendaloGameEduSessionCountField,
                            ruvoStoryEduSessionCountField};
    // One entry for each field, in the order SetUserDataOnTestMode takes them. An empty field
    // gives nullopt and is dealt with further down.
    std::vector<std::optional<int>> counts;
    for (const auto& field : fields) {
        counts.push_back(field->text.empty() ? std::nullopt : ParseInt(field->text));
        // A count that is no whole number changes nothing, not even the mode.
        if (!field->text.empty() && (!counts.back() || *counts.back() < 0)) return;
    }

    // The copy is taken only on the way into test mode. Pressing the button again would otherwise
    // overwrite the real record's copy with the test record. It is saved before the flag is set,
    // so a failed write leaves the mode off.
    if (!IsAdminTestMode()) {
        Prefs().SetString(savedRecordKey, Prefs().GetString(ContentsDataManager::userDataKey));
        SetIsAdminTestMode(true);
    }
    // Has to come before the check for zeros, which dereferences each count.
    if (std::ranges::any_of(counts, [](const auto& count) { return !count; })) return ShowNotice("admin_settings_both");
    // One playable chapter is enough: 0, 0 and 1 pass, while three zeros only show the notice.
    if (std::ranges::all_of(counts, [](const auto& count) { return *count == 0; }))
        return ShowNotice("admin_settings_one_more");

    ContentsDataManager::Instance->SetUserDataOnTestMode(*counts[0], *counts[1], *counts[2]);
    isSetToNew = true;
    OnCancelButtonClicked();
}

void AdminSettings::OnOriginModeSettingButtonClicked() {
    // Outside test mode the copy is from some earlier time, and would undo the progress made since.
    if (const auto saved = IsAdminTestMode() ? LoadRecord<UserData>(savedRecordKey) : std::nullopt) {
        ContentsDataManager::UpdateUserData(*saved, true, true);
    }
    // Cleared after the restore, since the load above depends on the mode. If the restore throws,
    // the mode stays on and the copy can still be loaded.
    SetIsAdminTestMode(false);
    isSetToNew = true;
    OnCancelButtonClicked();
}

void AdminBoardUpDetection::OnStateExit(Animator& animator) {
    animator.SetBool("up", false);
    animator.Owner().Destroy();
    // The exchange reads the flag and clears it in one step. A board closed by its cancel button
    // alone finds it false, and home is left as it is.
    if (std::exchange(animator.Get<AdminSettings>().isSetToNew, false)) HomeController::instance->ReturnToHome(true);
}

}  // namespace zendalo
