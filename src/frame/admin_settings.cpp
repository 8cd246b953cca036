#include "frame/admin_settings.h"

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
    std::vector<int> counts;
    for (const auto& field :
         {zendaloStoryEduSessionCountField, zendaloGameEduSessionCountField, ruvoStoryEduSessionCountField}) {
        if (field->text.empty()) return ShowNotice("admin_settings_both");
        const std::optional<int> count = ParseInt(field->text);
        if (!count || *count < 0) return;
        counts.push_back(*count);
    }
    if (std::ranges::max(counts) == 0) return ShowNotice("admin_settings_one_more");

    if (!IsAdminTestMode()) {
        Prefs().SetString(savedRecordKey, Prefs().GetString(ContentsDataManager::userDataKey));
        SetIsAdminTestMode(true);
    }
    ContentsDataManager::Instance->SetUserDataOnTestMode(counts[0], counts[1], counts[2]);
    isSetToNew = true;
    OnCancelButtonClicked();
}

void AdminSettings::OnOriginModeSettingButtonClicked() {
    // Outside test mode the copy is from some earlier time, and would undo the progress made since.
    if (const auto saved = IsAdminTestMode() ? LoadRecord<UserData>(savedRecordKey) : std::nullopt) {
        ContentsDataManager::UpdateUserData(*saved, true, true);
    }
    SetIsAdminTestMode(false);
    isSetToNew = true;
    OnCancelButtonClicked();
}

void AdminBoardUpDetection::OnStateExit(Animator& animator) {
    animator.SetBool("up", false);
    animator.Owner().Destroy();
    if (std::exchange(animator.Get<AdminSettings>().isSetToNew, false)) HomeController::instance->ReturnToHome(true);
}

}  // namespace zendalo
