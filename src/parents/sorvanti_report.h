#pragma once

#include "data/development_report.h"
#include "parents/report_screen.h"

namespace zendalo {

/// The report of one lesson: the child's points set against those of all who played it at the same level.
/// Instantiate "Sorvanti Report" under the screen in front, then call Init.
class SorvantiReport final : public DevelopmentReport {
public:
    static constexpr float movingHeightOnNoGallery = 464.8254f;

    static void Describe(Type<SorvantiReport>& type);

    /// The open report, from its first frame on.
    static inline Singleton<SorvantiReport> Instance;

    Ref<Object> galleryGameObject;
    Ref<Image> galleryImage;
    Ref<Text> galleryTitleNameText, galleryTitleMainText, galleryContentText;
    /// The two-digit numbers of the sections below the picture.
    std::vector<Ref<Text>> indexTextsBelowGallery;

    /// Gives a notice and destroys the screen when the report, its statistics or a category of either is missing.
    void Init(int contentIndex, const std::string& level) override;
    /// The same, and when `hasToBeSurveyPopped` puts the parents' survey over the screen.
    void Init(int contentIndex, const std::string& level, bool hasToBeSurveyPopped);

private:
    SorvantiReportData thisSorvantiReportData;
    bool isClearContentsSoundChecked = false;

    void OnStart() override { Instance = this; }
    void OnUpdate() override;
    void OnDestroy() override;

    /// False when there is no previous lesson, or nothing has risen since.
    bool ShowComparisonWithLast();
    void ShowBestCategory();
    void ShowPicture();
    void ShowTip();
    void ShowBestFour();

    void CheckUnlockCondition() override;
    Routine UploadSorvantiReportDataToServer();
    void OnReportDataUploadedToServer();
};

}  // namespace zendalo
