#pragma once

#include <optional>

#include "base/record.h"
#include "runtime/static.h"

namespace zendalo {

/// The parents' answers, each as it was shown to them.
struct ReportSurveyData {
    bool isSurveyCompleted = false;
    int popCountLimit = 3;  ///< How many more times the survey may be offered.
    std::string creationDateTime;
    std::string gender, wonDiagnosis;
    int monthsOnDiagnosis = -1;
    std::vector<std::string> diagnosedDiseases, takingTreatments, takingTreatmentPlaces, causesOfPlaying,
        worryingCategories;

    RECORD_FIELDS(isSurveyCompleted, popCountLimit, creationDateTime, gender, wonDiagnosis, monthsOnDiagnosis,
                  diagnosedDiseases, takingTreatments, takingTreatmentPlaces, causesOfPlaying, worryingCategories)
};

/// The stored survey.
class ReportSurveyDataController {
public:
    static constexpr auto key = "development_report_survey_data";
    static constexpr int firstSurveyChapter = 10;

    /// The cached record; null while none is stored.
    static ReportSurveyData* GetReportSurveyData();
    static void UpdateReportSurveyData(ReportSurveyData record);
    /// Whether that chapter's report brings the survey. Stores a blank record when it has to look at one.
    static bool HasToBeSurveyPopped(int chapterIndex);

private:
    static inline Static<std::optional<ReportSurveyData>> reportSurveyData;
};

}  // namespace zendalo
