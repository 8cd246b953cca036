#pragma once

#include "data/development_report.h"

namespace zendalo {

/// Collects the points of one story session into a report. When home next comes to the front the report is scored
/// and, if the session was cleared, stored. That happens even if the writer has been destroyed by then.
class DevelopmentReportWriter final : public Component {
public:
    static inline Singleton<DevelopmentReportWriter> instance;

    static void Create(int contentIndex, int chapterIndex, std::string level);

    /// `category` is a report category; any other throws.
    void UpdateReportDataPoints(int questionIndex, int derivedIndex, const std::string& category, float point);
    void ConfirmEduSessionAsCleared() { draft->isEduSessionCleared = true; }

private:
    struct Draft {
        SorvantiReportData sorvantiReportData;
        bool isEduSessionCleared = false;
    };

    /// The drafts that wait for home. They are held here so that they outlive their writers.
    static inline Static<std::vector<std::shared_ptr<Draft>>> unfinished;
    std::shared_ptr<Draft> draft;

    static void FinishReports();
    static void MarkSorvantiReportCreationDateTime(SorvantiReportData& report);
    static void CalculateSorvantiReportCategoryAveragePoints(SorvantiReportData& report);
    static void CheckSorvantiReportCreationCondition(const Draft& finished);
    static void CheckSorvantiReportPopCondition(const SorvantiReportData& report);
    static void MarkSorvantiReportAsReadyToPop();
};

}  // namespace zendalo
