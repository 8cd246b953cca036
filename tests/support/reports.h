#pragma once

#include "data/contents_data_manager.h"
#include "data/development_report_reader.h"
#include "parents/sorvanti_report.h"
#include "sessions/home/home_controller.h"
#include "support/harness.h"

namespace zendalo::testing {

/// Stores a locked, uploaded report of level B, and statistics of 120 children with a mean of 5 and a deviation of 1.
inline void StoreReport(int lesson, const std::array<float, 7>& points) {
    SorvantiReportData report = SorvantiReportData::Begin(lesson, lesson, "B", true);
    report.__creationDateTime = UtcNowText();
    report.__isUploaded = true;
    ReportDataBucket bucket{lesson, "B"};
    for (std::size_t i = 0; i < points.size(); ++i) {
        report._points.push_back({ReportCategories()[i], points[i]});
        bucket.values.push_back({ReportCategories()[i], {5, 26 * 120, 120}});
    }
    DevelopmentReportHolder::UpdateSorvantiReportData(report);
    DevelopmentReportReader::AddOrUpdateSorvantiReportDataBucket(lesson, "B", bucket);
}

/// Has home pop up the newest report.
inline SorvantiReport& PopReport(Harness& app) {
    HomeController::isSorvantiReportReady = true;
    HomeController::instance->FocusHomeScene();
    app.Wait(1);
    return *SorvantiReport::Instance;
}

}  // namespace zendalo::testing
