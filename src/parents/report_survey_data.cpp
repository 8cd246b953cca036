/*
 * Keeps the survey record in a cache over the stored one and decides whether a report brings the
 * survey.
 */
#include "parents/report_survey_data.h"

#include "data/stored_record.h"

namespace zendalo {

ReportSurveyData* ReportSurveyDataController::GetReportSurveyData() {
    if (!reportSurveyData) reportSurveyData = LoadRecord<ReportSurveyData>(key);
    return reportSurveyData ? &*reportSurveyData : nullptr;
}

void ReportSurveyDataController::UpdateReportSurveyData(ReportSurveyData record) {
    StoreRecord(key, record);
    reportSurveyData = std::move(record);
}

bool ReportSurveyDataController::HasToBeSurveyPopped(int chapterIndex) {
    if (chapterIndex < firstSurveyChapter) return false;
    // Stores a blank record so that the cache can be dereferenced below; chapters before 10 never
    // get here.
    if (!GetReportSurveyData()) UpdateReportSurveyData({});
    return !reportSurveyData->isSurveyCompleted && reportSurveyData->popCountLimit > 0;
}

}  // namespace zendalo
