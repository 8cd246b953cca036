#include "data/contents_data_manager.h"
#include "data/daily_question_log.h"
#include "data/data_sync_manager.h"
#include "data/development_report_reader.h"
#include "frame/firebase_manager.h"
#include "frame/rest_api_call_helper.h"
#include "frame/server_checks.h"
#include "parents/sorvanti_report.h"

namespace zendalo {
namespace {

/// By its key, because the list may have changed while the report was on its way.
void StoreAsUploaded(int contentIndex, const std::string& level) {
    SorvantiReportDataList* reports = DevelopmentReportHolder::GetSorvantiReportDataList();
    if (!reports) return;
    for (SorvantiReportData& report : reports->list) {
        if (report.__contentIndex == contentIndex && report.__level == level) report.__isUploaded = true;
    }
    DevelopmentReportHolder::UpdateSorvantiReportDataList(reports->list, false);
}

Routine PostReport(SorvantiReportData report) {
    report.__isUploaded = true;
    bool isPosted = false;
    co_await RestApiCallHelper::PostRequest(Backup::ReportServiceUrl(),
                                            ToJson(SerializedSorvantiReportData::Of(report)).Dump(),
                                            [&isPosted] { isPosted = true; });
    if (!isPosted) co_return;
    StoreAsUploaded(report.__contentIndex, report.__level);
    // An uploaded report is read against statistics that hold its own points, and those on the device were fetched
    // before the service had them.
    co_await DevelopmentReportReader::DownloadSorvantiReportDataBucket(report.__contentIndex, [] {});
}

std::vector<SorvantiReportData> UnsentReports() {
    const SorvantiReportDataList* stored = DevelopmentReportHolder::GetSorvantiReportDataList();
    auto reports = stored ? stored->list : std::vector<SorvantiReportData>();
    std::erase_if(reports, [](const SorvantiReportData& report) { return report.__isUploaded; });
    return reports;
}

}  // namespace

bool DataSyncManager::IsUploadAllowed() {
    return IsDataSynchronized() && TimeCheckManager::IsRightTime() && AppVersionCheckManager::IsLatestVersion();
}

void DataSyncManager::CheckUserDataUpdated() {
    const UserData* record = ContentsDataManager::GetUserData();
    if (record && record->level != UserData::noLevel) Check(userDataUpload);
}

void DataSyncManager::CheckSorvantiReportDataUpdated() { Check(reportUpload); }
void DataSyncManager::CheckReportSurveyDataUpdated() { Check(surveyUpload); }

void DataSyncManager::Check(Upload& upload) {
    if (!IsUploadAllowed() || !upload.flag.Get() || upload.status != DataUploadStatus::None) return;
    if (NetworkReachabilityObservable::IsNetworkReachable()) {
        StartRoutine(Run(&upload));
    } else {
        upload.status = DataUploadStatus::Ready;
        parked.push_back(&upload);
    }
}

void DataSyncManager::OnNetworkConnected() {
    for (Upload* upload : std::exchange(parked, {})) StartRoutine(Run(upload));
}

Routine DataSyncManager::Run(Upload* upload) {
    upload->status = DataUploadStatus::Uploading;
    const int revision = upload->flag.Revision();
    bool hasArrived = false;
    try {
        hasArrived = co_await (this->*upload->send)();
    } catch (...) {
        upload->status = DataUploadStatus::None;  // Or this kind would never be sent again in this run.
        throw;
    }
    upload->status = DataUploadStatus::None;
    if (hasArrived) upload->flag.ClearUnlessMarkedSince(revision);
}

Task<bool> DataSyncManager::UploadUserDataToServer() {
    // Not in the frame of the store that marked it: writing the record out twice in one frame made it twice as long.
    co_await NextFrame();
    const DatabaseReference node = Backup::UserNode();
    // The time must never vouch for a record that did not arrive.
    if (!co_await Succeeds(node.SetJsonText(ToJsonText(ContentsDataManager::Record())))) co_return false;
    co_return co_await Succeeds(node.Child(Backup::updateDateTimeKey).SetValue(UtcNowText()));
}

Task<bool> DataSyncManager::UploadReportSuveryDataToServer() {
    const ReportSurveyData* survey = ReportSurveyDataController::GetReportSurveyData();
    if (!survey) co_return true;  // Writing nothing would remove the backup.
    co_return co_await Succeeds(Backup::SurveyNode().SetValue(ToJson(*survey)));
}

Task<bool> DataSyncManager::UploadSorvantiReportDataToServer() {
    // A slow removal of the declined backup would take these reports with it.
    if (reportRemoval.IsRunning()) co_await reportRemoval;
    // A report on show counts on statistics that do not hold its points yet; the next check sends them.
    if (SorvantiReport::Instance) co_return false;
    std::vector<RoutineHandle> posts;
    for (const SorvantiReportData& report : UnsentReports()) posts.push_back(StartRoutine(PostReport(report)));
    co_await Until([&] { return std::ranges::none_of(posts, &RoutineHandle::IsRunning); });
    const bool isAllSent = UnsentReports().empty();
    co_return isAllSent;
}

void DataSyncManager::SetDailyDataToDatabase() {
    if (!dailyLogUpload.IsRunning()) dailyLogUpload = StartRoutine(SetUserDerivedQuestionDataByDateListToDatabase());
}

Routine DataSyncManager::SetUserDerivedQuestionDataByDateListToDatabase() {
    std::vector<std::pair<std::string, DatabaseCall>> writes;
    for (const auto& [date, dataList] : UserDerivedQuestionDataByDateHolder::GetDataByDateList().list) {
        const std::optional<DateTime> day = DateTime::Parse(date);
        if (!day || *day >= UtcNow().Date()) continue;
        writes.emplace_back(
            date, FirebaseManager::DeviceNode("user_derived_question_data_by_date/" + date).SetValue(ToJson(dataList)));
    }
    for (const auto& [date, write] : writes) {
        if (co_await Succeeds(write)) UserDerivedQuestionDataByDateHolder::RemoveUserDerivedQuestionDataByDate(date);
    }
}

}  // namespace zendalo
