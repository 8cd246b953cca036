#pragma once

#include "data/development_report.h"
#include "data/user_data.h"
#include "device/cloud_database.h"
#include "parents/report_survey_data.h"

namespace zendalo {

/// What the cloud holds for this device, and where.
struct Backup {
    std::optional<UserData> userData;
    std::optional<std::vector<SorvantiReportData>> reports;
    std::optional<ReportSurveyData> survey;

    /// The child of the progress record's node that holds the time of its upload.
    static constexpr auto updateDateTimeKey = "updateDateTime";

    static DatabaseReference UserNode();
    static DatabaseReference SurveyNode();
    /// Reports are posted to the first address, and read and deleted at the second.
    static std::string ReportServiceUrl();
    static std::string DeviceReportsUrl();

    /// Nothing when the answer is inconclusive: the progress record could not be read, or it could and another part
    /// could not. What makes no sense counts as not read. Without a progress record the other parts are left out.
    static Task<std::optional<Backup>> Read();
};

}  // namespace zendalo
