#pragma once

#include "data/backup.h"
#include "data/upload_flag.h"
#include "frame/observers.h"

namespace zendalo {

/// Keeps the progress record, the reports and the survey backed up. A new installation first looks for a backup of
/// this device and asks whether to restore it. Nothing is uploaded until that question is settled.
class DataSyncManager final : public NetworkReachabilityObserver {
public:
    enum class UserDataCheckStatusFromDatabase { None, Checking, Checked };
    /// Ready means parked until the device is online.
    enum class DataUploadStatus { None, Ready, Uploading };

    static inline Singleton<DataSyncManager> Instance;

    static inline UploadFlag IsUserDataUpdated{"is_user_data_updated"};
    static inline UploadFlag IsSorvantiReportDataUpdated{"is_sorvanti_report_data_updated"};
    static inline UploadFlag IsReportSurveyDataUpdated{"is_report_survey_data_updated"};

    /// The restore question is settled.
    static bool IsDataSynchronized();
    /// The above, with the clock and the app's version confirmed.
    static bool IsUploadAllowed();

    static void MarkUserDataAsUpdated() { IsUserDataUpdated.Mark(); }
    static void MarkSorvanitReportDataAsUpdated() { IsSorvantiReportDataUpdated.Mark(); }
    static void MarkReportSurveyDataAsUpdated() { IsReportSurveyDataUpdated.Mark(); }

    /// Each uploads its kind if that is marked and allowed: now, or when the device is next online.
    void CheckUserDataUpdated();
    void CheckSorvantiReportDataUpdated();
    void CheckReportSurveyDataUpdated();
    /// Sends the finished days of the daily log, and forgets those that arrived.
    void SetDailyDataToDatabase();

private:
    /// One kind of data on its way up.
    struct Upload {
        UploadFlag& flag;
        Task<bool> (DataSyncManager::*send)();  ///< Returns whether all of it arrived.
        DataUploadStatus status = DataUploadStatus::None;
    };

    UserDataCheckStatusFromDatabase userDataCheckStatusFromDatabase = UserDataCheckStatusFromDatabase::None;
    Backup backup;
    RoutineHandle reportRemoval, dailyLogUpload;

    Upload userDataUpload{IsUserDataUpdated, &DataSyncManager::UploadUserDataToServer};
    Upload reportUpload{IsSorvantiReportDataUpdated, &DataSyncManager::UploadSorvantiReportDataToServer};
    Upload surveyUpload{IsReportSurveyDataUpdated, &DataSyncManager::UploadReportSuveryDataToServer};
    std::vector<Upload*> parked;

    void OnCreate() override;
    void OnStart() override { Subscribe(); }
    void UpdateObserver() override;

    // The restore question: data_sync_manager.cpp.
    void CheckIfDataExistsFromDatabase();
    Routine ReadBackup();
    void OnDatabaseChecked();
    void OnDatabaseCheckedAsNoDataAvailable();
    void AskWhenHomeIsIdle();
    void Ask(const char* titleKey, const char* messageKey, void (DataSyncManager::*onYes)(),
             void (DataSyncManager::*onNo)());
    void ShowDialogForDataImportFromDatabase();
    void ShowDialogForConfirmingDataImportFromDatabase();
    void ShowDialogForDecliningDataImportFromDatabase();
    void OnDataImportConfirmed();
    void ImportDataFromDatabase();
    void OnDataSynchronized();
    void OnDataSyncDeclined();
    /// Nobody waits for these: a removal that fails leaves a backup that the next uploads overwrite.
    static void RemoveUserDataOnServer();
    static void RemoveReportSurveyDataOnServer();

    // The uploads: data_sync_manager_uploads.cpp.
    void Check(Upload& upload);
    void OnNetworkConnected();
    Routine Run(Upload* upload);
    Task<bool> UploadUserDataToServer();
    Task<bool> UploadSorvantiReportDataToServer();
    Task<bool> UploadReportSuveryDataToServer();
    static Routine SetUserDerivedQuestionDataByDateListToDatabase();
};

}  // namespace zendalo
