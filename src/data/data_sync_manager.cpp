/*
 * Decides whether a backup on the server replaces what the device holds. A database that becomes
 * ready, or a network that returns, starts a read of the backup; without a progress record in it
 * the question is settled at once, otherwise dialogs lead to an import or to the removal of the
 * backup. Each of these ends sets the stored flag that uploads wait for, so a new path that left
 * it unset would keep uploads blocked.
 */
#include "data/data_sync_manager.h"

#include "data/contents_data_manager.h"
#include "frame/application_controller.h"
#include "frame/firebase_manager.h"
#include "frame/localization_manager.h"
#include "frame/rest_api_call_helper.h"
#include "frame/tutorial_manager.h"
#include "parents/profile_manager.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

using CheckStatus = DataSyncManager::UserDataCheckStatusFromDatabase;

void SettleRestoreQuestion() { Prefs().SetFlag(ContentsDataManager::isDataSynchronizedKey, true); }

}  // namespace

bool DataSyncManager::IsDataSynchronized() {
    ContentsDataManager::GetUserData();  // Finding the record unreadable opens the question again.
    return Prefs().GetFlag(ContentsDataManager::isDataSynchronizedKey);
}

void DataSyncManager::OnCreate() {
    Instance = this;
    FirebaseManager::OnDatabaseInitialized.Add(this, &DataSyncManager::CheckIfDataExistsFromDatabase);
    // Each return to home tries the uploads again: one that failed has kept its mark, so it is due
    // at the next focus.
    HomeController::OnHomeSceneFocused.Add(this, &DataSyncManager::CheckReportSurveyDataUpdated);
    HomeController::OnHomeSceneFocused.Add(this, &DataSyncManager::CheckUserDataUpdated);
    HomeController::OnHomeSceneFocused.Add(this, &DataSyncManager::CheckSorvantiReportDataUpdated);
}

void DataSyncManager::UpdateObserver() {
    if (!NetworkReachabilityObservable::IsNetworkReachable()) return;
    // A backup read that failed earlier gets its next chance here, since its status went back to
    // None.
    if (FirebaseManager::IsDatabaseInitialized()) CheckIfDataExistsFromDatabase();
    OnNetworkConnected();
}

void DataSyncManager::CheckIfDataExistsFromDatabase() {
    // Checking keeps a second event from starting a parallel read, and Checked keeps the dialogs
    // from being opened again by later network changes.
    if (IsDataSynchronized() || userDataCheckStatusFromDatabase != CheckStatus::None) return;
    userDataCheckStatusFromDatabase = CheckStatus::Checking;
    StartRoutine(ReadBackup());
}

Routine DataSyncManager::ReadBackup() {
    std::optional<Backup> found = co_await Backup::Read();
    // No result at all means the read failed and may be repeated. A result without a progress
    // record is an answer, and settles the question in OnDatabaseChecked.
    userDataCheckStatusFromDatabase = found ? CheckStatus::Checked : CheckStatus::None;
    if (!found) co_return;
    backup = std::move(*found);
    OnDatabaseChecked();
}

void DataSyncManager::OnDatabaseChecked() {
    if (backup.userData) AskWhenHomeIsIdle();
    else OnDatabaseCheckedAsNoDataAvailable();
}

/// What the device holds stays. Reports or a survey without a progress record are not worth a question.
void DataSyncManager::OnDatabaseCheckedAsNoDataAvailable() { SettleRestoreQuestion(); }

void DataSyncManager::AskWhenHomeIsIdle() {
    if (HomeController::IsIdleInFront()) ShowDialogForDataImportFromDatabase();
    else HomeController::OnHomeSceneFocused.Add(this, &DataSyncManager::ShowDialogForDataImportFromDatabase);
}

// Each answer calls another member, which makes the dialogs a small graph: yes and yes imports, no
// and then yes gives the backup up, and no in the declining dialog leads back to the first one.
// The buttons hold this object, so it must outlive the dialog.
void DataSyncManager::Ask(const char* titleKey, const char* messageKey, void (DataSyncManager::*onYes)(),
                          void (DataSyncManager::*onNo)()) {
    ThisDevice().dialogs.Show({Localized(titleKey),
                               Localized(messageKey),
                               {{Localized("popup_yes_btn"), [this, onYes] { (this->*onYes)(); }},
                                {Localized("popup_no_btn"), [this, onNo] { (this->*onNo)(); }}}});
}

void DataSyncManager::ShowDialogForDataImportFromDatabase() {
    // Drops the subscription that AskWhenHomeIsIdle may have made, or every later focus on home
    // would ask again.
    HomeController::OnHomeSceneFocused.Remove(this, &DataSyncManager::ShowDialogForDataImportFromDatabase);
    Ask("data_sync_load_title", "data_sync_recov", &DataSyncManager::ShowDialogForConfirmingDataImportFromDatabase,
        &DataSyncManager::ShowDialogForDecliningDataImportFromDatabase);
}

void DataSyncManager::ShowDialogForConfirmingDataImportFromDatabase() {
    Ask("data_sync_load_title", "data_sync_recov_right", &DataSyncManager::OnDataImportConfirmed,
        &DataSyncManager::ShowDialogForDecliningDataImportFromDatabase);
}

// Yes has the opposite effect here: it confirms that the backup is to be removed.
void DataSyncManager::ShowDialogForDecliningDataImportFromDatabase() {
    Ask("data_sync_save_title", "data_sync_warning", &DataSyncManager::OnDataSyncDeclined,
        &DataSyncManager::ShowDialogForDataImportFromDatabase);
}

void DataSyncManager::OnDataImportConfirmed() {
    // A chapter tapped just before the question came has started beneath it, and must keep its record.
    if (!HomeController::IsIdleInFront()) return AskWhenHomeIsIdle();
    ImportDataFromDatabase();
    OnDataSynchronized();
}

void DataSyncManager::ImportDataFromDatabase() {
    // First, because the map stays at its beginning for a child who still has the tutorial ahead.
    ApplicationController::SetIsTutorialCompleted(true);
    if (TutorialManager::Instance) TutorialManager::Instance->HideFirstOpenChapterButton(false);

    ContentsDataManager::ScrollMapAtNextUpdate();
    // Marked before the record is handed over, so that the update already sees the chapters as not
    // cached.
    for (UserContentsData& chapter : backup.userData->userContentsData) chapter.MarkAsNotCached();
    ContentsDataManager::UpdateUserData(*backup.userData, true, true);
    if (backup.reports) {
        // The list being replaced may have left a mark. It is cleared, and the restored list is
        // stored without a new one, because these reports came from the backup.
        IsSorvantiReportDataUpdated.Clear();
        DevelopmentReportHolder::UpdateSorvantiReportDataList(*backup.reports, false);
    }
    if (backup.survey) ReportSurveyDataController::UpdateReportSurveyData(*backup.survey);
}

void DataSyncManager::OnDataSynchronized() {
    ApplicationController::NotificateNativeMessage("", Localized("data_sync_loaded"));
    if (TutorialManager::Instance) TutorialManager::Instance->Owner().Destroy();
    if (ProfileManager::Instance) ProfileManager::Instance->Owner().Destroy();
    // Settled only after the import, so an import cut short leaves the question open. It must also
    // come before the check below, which does nothing while uploads are not allowed.
    SettleRestoreQuestion();
    CheckUserDataUpdated();
}

void DataSyncManager::OnDataSyncDeclined() {
    // What this device uploaded before its record became unreadable goes with the backup, so it is due again.
    ITSorvantiReportDataUploadVarResetter::ResetSorvantiReportDataUploadVars();
    if (ReportSurveyDataController::GetReportSurveyData()) MarkReportSurveyDataAsUpdated();

    // The device's reports and survey are marked before this point, so an interruption in between
    // cannot settle the question with them unmarked.
    SettleRestoreQuestion();
    RemoveUserDataOnServer();
    // The handle is kept because the report upload waits for this removal to end.
    reportRemoval = StartRoutine(RestApiCallHelper::DeleteRequest(Backup::DeviceReportsUrl()));
    RemoveReportSurveyDataOnServer();
}

void DataSyncManager::RemoveUserDataOnServer() { Backup::UserNode().RemoveValue(); }
void DataSyncManager::RemoveReportSurveyDataOnServer() { Backup::SurveyNode().RemoveValue(); }

}  // namespace zendalo
