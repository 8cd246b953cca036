/*
 * Keeps the lesson reports in a cache backed by one stored record. Changes pass through Store,
 * which first marks the reports for upload if asked and then writes the whole list. The sync
 * manager later sends the reports whose uploaded flag is unset and stores that flag without a new
 * mark, so an upload does not trigger another. Two components adjust older data at start, each
 * guarded by its own stored flag.
 */
#include "data/development_report.h"

#include <exception>

#include "data/contents_data_manager.h"
#include "data/data_sync_manager.h"
#include "data/stored_record.h"
#include "frame/application_controller.h"

namespace zendalo {

const std::vector<std::string>& ReportCategories() {
    // The last entry of questionCategories is left out, so a report has no list for it.
    static const std::vector<std::string> categories(Constants::questionCategories.begin(),
                                                     Constants::questionCategories.end() - 1);
    return categories;
}

SorvantiReportData SorvantiReportData::Begin(int contentIndex, int chapterIndex, std::string level, bool isLocked) {
    SorvantiReportData report{.__contentIndex = contentIndex,
                              .__chapterIndex = chapterIndex,
                              .__level = std::move(level),
                              .__isLocked = isLocked};
    for (const std::string& category : ReportCategories())
        report.developmentReportDerivedDataLists.push_back({category});
    return report;
}

SerializedSorvantiReportData SerializedSorvantiReportData::Of(const SorvantiReportData& report) {
    // A creation time that is empty or cannot be parsed gives way to the current UTC time, so the
    // upload still carries a date.
    const DateTime created = DateTime::Parse(report.__creationDateTime).value_or(UtcNow());
    return {{report},
            ContentsDataManager::GetUserUniqueId(),
            ApplicationController::Platform(),
            created.Format(Constants::shortDateStringFormat)};
}

SorvantiReportDataList* DevelopmentReportHolder::GetSorvantiReportDataList() {
    // While nothing is stored the cache stays empty, and each call tries to load again.
    if (!sorvantiReportDataList) sorvantiReportDataList = LoadRecord<SorvantiReportDataList>(key);
    return sorvantiReportDataList ? &*sorvantiReportDataList : nullptr;
}

SorvantiReportData* DevelopmentReportHolder::GetSorvantiReportData(int contentIndex, const std::string& level) {
    if (!GetSorvantiReportDataList()) return nullptr;
    for (SorvantiReportData& report : sorvantiReportDataList->list) {
        if (report.__contentIndex == contentIndex && report.__level == level) return &report;
    }
    return nullptr;
}

// Appends without looking for the same key; UpdateSorvantiReportData is the one that checks.
// Growing the vector can move the reports, so earlier pointers must not be used afterwards.
void DevelopmentReportHolder::AddSorvantiReportData(SorvantiReportData data) {
    if (!GetSorvantiReportDataList()) sorvantiReportDataList.emplace();
    sorvantiReportDataList->list.push_back(std::move(data));
    Store(true);
}

void DevelopmentReportHolder::UpdateSorvantiReportData(SorvantiReportData data) {
    SorvantiReportData* stored = GetSorvantiReportData(data.__contentIndex, data.__level);
    if (!stored) return AddSorvantiReportData(std::move(data));
    *stored = std::move(data);
    Store(true);
}

// Takes the list by value, so a caller can pass the cached list itself: the copy exists before the
// cache is replaced.
void DevelopmentReportHolder::UpdateSorvantiReportDataList(std::vector<SorvantiReportData> dataList,
                                                           bool hasToBeMarkedAsUpdated) {
    GetSorvantiReportDataList();  // Puts an unreadable list aside before it is overwritten.
    sorvantiReportDataList = SorvantiReportDataList{std::move(dataList)};
    Store(hasToBeMarkedAsUpdated);
}

void DevelopmentReportHolder::RemoveSorvantiReportDataList() {
    sorvantiReportDataList.reset();
    Store(true);
}

void DevelopmentReportHolder::Store(bool hasToBeMarkedAsUpdated) {
    // The mark comes first, so that no crash can leave a change unmarked; but a mark that cannot be stored must not
    // cost the reports themselves.
    std::exception_ptr markFailure;
    if (hasToBeMarkedAsUpdated) {
        try {
            DataSyncManager::MarkSorvanitReportDataAsUpdated();
        } catch (const std::runtime_error&) {
            markFailure = std::current_exception();
        }
    }
    // The cache is empty here only after RemoveSorvantiReportDataList, which clears the stored
    // text as well.
    if (sorvantiReportDataList) StoreRecord(key, *sorvantiReportDataList);
    else Prefs().SetString(key, "");
    // The reports are stored by now, and the caller still learns that the mark failed.
    if (markFailure) std::rethrow_exception(markFailure);
}

void ITSorvantiReportDataUploadVarResetter::OnStart() {
    constexpr auto triggeredKey = "is_sorvanti_report_data_upload_var_reset_triggered";
    if (Prefs().GetFlag(triggeredKey)) return;
    ResetSorvantiReportDataUploadVars();
    // Set after the reset, so one that was interrupted runs again at the next start. Repeating it
    // only sets the same flags to false.
    Prefs().SetFlag(triggeredKey, true);
}

void ITSorvantiReportDataUploadVarResetter::ResetSorvantiReportDataUploadVars() {
    SorvantiReportDataList* reports = DevelopmentReportHolder::GetSorvantiReportDataList();
    if (!reports) return;
    for (SorvantiReportData& report : reports->list) report.__isUploaded = false;
    DevelopmentReportHolder::UpdateSorvantiReportDataList(reports->list, true);
}

void SorvantiReportSupportIdentifier::OnStart() {
    constexpr auto checkedKey = "is_sorvanti_report_support_checked";
    // An installation without user data skips the exclusion but still sets the flag below, so
    // chapters it clears later are not excluded at a later start.
    if (!ContentsDataManager::HasNoUserData() && !Prefs().GetFlag(checkedKey)) CheckSorvantiReportSupport();
    Prefs().SetFlag(checkedKey, true);
}

void SorvantiReportSupportIdentifier::CheckSorvantiReportSupport() {
    UserData& record = ContentsDataManager::Record();
    for (UserContentsData& chapter : record.userContentsData) {
        if (chapter.IsClearOrBonus()) chapter.isReportSupportable = false;
    }
    ContentsDataManager::UpdateUserData(record, false, true);
}

}  // namespace zendalo
