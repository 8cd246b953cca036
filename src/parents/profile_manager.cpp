/*
 * Shows the profile pop-up, fills it from the stored record and writes the choices back on
 * confirming. Until then the level lives in currentSelectedLevel and the name in the input field,
 * so cancelling has nothing to undo in the record. The animator flag "isForDown" steers the
 * pop-up: CreateTo sets it, confirming and cancelling clear it, and leaving the state of the way
 * up destroys the object. On the first run that last step also starts the tutorial.
 */
#include "parents/profile_manager.h"

#include "data/contents_data_manager.h"
#include "data/data_sync_manager.h"
#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "frame/localization_manager.h"
#include "frame/localized_components.h"
#include "frame/tutorial_manager.h"
#include "parents/parents_controller.h"
#include "runtime/world.h"
#include "sessions/home/home_controller.h"

namespace zendalo {

void ProfileManager::Describe(Type<ProfileManager>& type) {
    type.Field("cancelButton", &ProfileManager::cancelButton);
    type.Field("aLevelBtn", &ProfileManager::aLevelBtn);
    type.Field("bLevelBtn", &ProfileManager::bLevelBtn);
    type.Field("cLevelBtn", &ProfileManager::cLevelBtn);
    type.Field("confirmBtn", &ProfileManager::confirmBtn);
    type.Field("inputFieldTitle", &ProfileManager::inputFieldTitle);
    type.Field("inputField", &ProfileManager::inputField);
    type.Method("OnLevelButtonClicked", &ProfileManager::OnLevelButtonClicked);
    type.Method("OnConfirmButtonClicked", &ProfileManager::OnConfirmButtonClicked);
    type.Method("OnCancelButtonClicked", &ProfileManager::OnCancelButtonClicked);
    type.Method("SetInteractableToConfirmButton", &ProfileManager::SetInteractableToConfirmButton);
}

void ProfileManager::CreateTo(Object& parent) {
    // OnCreate sets Instance, and the next line relies on its having run by then. A pop-up that is
    // still there is reused and does not go through OnCreate again.
    if (!Instance) Instantiate("Profile Manager", &parent);
    Instance->Get<Animator>().SetBool("isForDown", true);
}

void ProfileManager::OnCreate() {
    Instance = this;
    AnalyticsManager::GetInstance().LogOnce("first_profile_view");
    ShowStoredProfile();

    const bool isAfterFirstRun = ApplicationController::IsTutorialCompleted();
    for (Object* part : {&inputFieldTitle->Owner(), &inputField->Owner(), &*cancelButton})
        part->SetActive(isAfterFirstRun);
    inputFieldTitle->text = Localized("profile_child_name_title");
    inputField->placeholder->text = Localized("profile_child_name_placeholder");
    UseKhmerFontIfNeeded(*inputFieldTitle);
}

void ProfileManager::ShowStoredProfile() {
    inputField->text = ContentsDataManager::Record().name;
    // Goes through the click handler so that the outline and currentSelectedLevel agree.
    OnLevelButtonClicked(ContentsDataManager::Record().level);
}

void ProfileManager::OnLevelButtonClicked(std::string level) {
    // The order has to match Constants::levels, since button i is outlined for level i. A level
    // outside that list outlines none.
    const std::array buttons{aLevelBtn, bLevelBtn, cLevelBtn};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        Ref(buttons[i]->Owner().FindChild("Outline"))->SetActive(level == Constants::levels[i]);
    currentSelectedLevel = std::move(level);
}

void ProfileManager::OnConfirmButtonClicked() {
    // The buttons are still there while the pop-up goes up. This keeps a second tap from saving
    // and giving notice twice.
    if (IsClosing()) return;
    if (currentSelectedLevel == UserData::noLevel) return ShowNotice("profile_select_level");
    const bool isAfterFirstRun = ApplicationController::IsTutorialCompleted();
    UserData& record = ContentsDataManager::Record();
    record.level = currentSelectedLevel;
    // On the first run the name field is hidden, so the stored name is left alone.
    if (isAfterFirstRun) {
        record.name = inputField->text;
        // The parents' area may not have been made yet.
        if (ParentsController::Instance) ParentsController::Instance->SetActiveContentsRecoveryBtn(record.name);
    }
    ContentsDataManager::UpdateUserData(record, false, true);
    DataSyncManager::Instance->CheckUserDataUpdated();
    HomeController::instance->SetUserLevelToParentButton();
    Get<Animator>().SetBool("isForDown", false);
    AnalyticsManager::GetInstance().LogFistLevelSet(currentSelectedLevel);
    if (isAfterFirstRun) ShowNotice("profile_changes_applied");
}

void ProfileManager::OnCancelButtonClicked() {
    if (IsClosing()) return;
    Get<Animator>().SetBool("isForDown", false);
    // The pop-up can be called down again before it is destroyed, and CreateTo does not refill it.
    // Without this it would show the discarded choices.
    ShowStoredProfile();
    ShowNotice("profile_changes_not_applied");
}

void ProfileUpAnimDetection::OnStateExit(Animator& animator) {
    animator.Owner().Destroy();
    if (ApplicationController::IsTutorialCompleted()) return;
    // From now on the pop-up offers the name field and the cancel button, and its closing no
    // longer starts the tutorial.
    ApplicationController::SetIsTutorialCompleted(true);
    TutorialManager::Init();
}

}  // namespace zendalo
