/*
 * Opens a draft report for a session, collects points in it, and scores it when the home scene is
 * about to take focus. The writer and the `unfinished` list share the draft, so points added
 * through the writer reach the very object that FinishReports handles later. Time stamp and
 * averages have to be in place before the creation check, because that check hands the report on
 * to be stored.
 */
#include "data/development_report_writer.h"

#include "data/contents_data_manager.h"
#include "parents/report_survey_data.h"
#include "runtime/world.h"
#include "sessions/home/home_controller.h"

namespace zendalo {

void DevelopmentReportWriter::Create(int contentIndex, int chapterIndex, std::string level) {
    instance = Instantiate("DevelopmentReportWriter").Get<DevelopmentReportWriter>();
    instance->draft =
        std::make_shared<Draft>(SorvantiReportData::Begin(contentIndex, chapterIndex, std::move(level), true));
    unfinished.push_back(instance->draft);
    HomeController::OnHomeSceneFocusedBefore.Add(&FinishReports);
}

void DevelopmentReportWriter::UpdateReportDataPoints(int questionIndex, int derivedIndex, const std::string& category,
                                                     float point) {
    auto& lists = draft->sorvantiReportData.developmentReportDerivedDataLists;
    // The list for the category must exist since the draft was begun, as none is created here.
    const auto steps = std::ranges::find(lists, category, &DevelopmentReportDerivedDataList::category);
    if (steps == lists.end()) throw std::invalid_argument(category + " is not a report category");
    steps->list.push_back({questionIndex, derivedIndex, point, UtcNowText()});
}

void DevelopmentReportWriter::FinishReports() {
    HomeController::OnHomeSceneFocusedBefore.Remove(&FinishReports);
    std::vector<std::shared_ptr<Draft>> drafts;
    // Swapping empties the shared list, so a draft is scored once. A second pass would append its
    // averages to `_points` again.
    drafts.swap(unfinished);
    for (const auto& finished : drafts) {
        MarkSorvantiReportCreationDateTime(finished->sorvantiReportData);
        CalculateSorvantiReportCategoryAveragePoints(finished->sorvantiReportData);
        CheckSorvantiReportCreationCondition(*finished);
    }
}

void DevelopmentReportWriter::MarkSorvantiReportCreationDateTime(SorvantiReportData& report) {
    report.__creationDateTime = UtcNowText();
}

// Appends one average per category, in the order of the lists. Points of 1, 0.5 and 0 give 1.5 / 3
// = 0.5, and a category without steps gets 0 instead of a division by zero.
void DevelopmentReportWriter::CalculateSorvantiReportCategoryAveragePoints(SorvantiReportData& report) {
    for (const auto& [category, steps] : report.developmentReportDerivedDataLists) {
        float sum = 0;
        for (const DevelopmentReportDerivedData& step : steps) sum += step._point;
        report._points.push_back({category, steps.empty() ? 0 : sum / static_cast<float>(steps.size())});
    }
}

void DevelopmentReportWriter::CheckSorvantiReportCreationCondition(const Draft& finished) {
    const SorvantiReportData& report = finished.sorvantiReportData;
    if (!finished.isEduSessionCleared ||
        !ContentsDataManager::Record().GetUserContentsData(report.__chapterIndex).isReportSupportable)
        return;
    // The first report for a lesson and level is kept. A later session with the same pair ends
    // here, so it does not set the ready flag either.
    if (DevelopmentReportHolder::HasSorvantiReportData(report.__contentIndex, report.__level)) return;
    DevelopmentReportHolder::AddSorvantiReportData(report);
    CheckSorvantiReportPopCondition(report);
}

void DevelopmentReportWriter::CheckSorvantiReportPopCondition(const SorvantiReportData& report) {
    if (ContentsDataManager::Record().birthday.empty() ||
        ReportSurveyDataController::HasToBeSurveyPopped(report.__chapterIndex))
        MarkSorvantiReportAsReadyToPop();
}

void DevelopmentReportWriter::MarkSorvantiReportAsReadyToPop() { HomeController::isSorvantiReportReady = true; }

}  // namespace zendalo
