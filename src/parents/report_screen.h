#pragma once

#include "parents/report_graphs.h"
#include "runtime/animator.h"
#include "runtime/controls.h"

namespace zendalo {

/// The views of a report screen, its lock panel and its way out. A subclass supplies the figures.
class DevelopmentReport : public Component {
public:
    static constexpr float lockPanelAddedHeight = 274.7f;
    static constexpr float movingHeightOnNoLast = 200, movingPosXOnNoLast = 218;
    static constexpr float verticalBarMaxheight = 304.5f, verticalBarAndLinkHeight = 361.6f;
    /// How many texts "report_tip_text_<category>_<n>" each category has.
    static const std::map<std::string, int> tipTextCounts;

    static void Describe(Type<DevelopmentReport>& type);
    /// The category's place in the three sprite lists, or -1.
    static int GetGraphImageIndexByCategory(std::string_view category);

    Ref<Text> titleText;
    Ref<Object> contentRect;
    Ref<ScrollView> scrollRect;

    Ref<Object> lockPanel;
    Ref<Text> lockPanelTitleText;
    Ref<InputField> korLockPanelYearInput, engLockPanelYearInput, korLockPanelMonthInput, engLockPanelMonthInput;

    /// Shown only in Korean, and only in the other languages.
    std::vector<Ref<Object>> korGameObjects, engGameObjects;
    /// The sections below the comparison statement, from the top down.
    std::vector<Ref<Object>> movingObjs;

    Ref<Object> bestDevStatement;
    Ref<Text> korBestDevCategoryText, engBestDevCategoryText, korBestDevLastReportText, engBestDevLastReportText;
    Ref<Text> korBestDevProgressRateText, engBestDevProgressRateText;
    Ref<Object> lastGroup, thisGroup;
    Ref<Image> lastBestDevGraph, thisBestDevGraph;
    Ref<Text> lastBestDevRatioText, lastBestDevCategoryText, lastPeriodText;
    Ref<Text> thisBestDevRatioText, thisBestDevCategoryText, thisPeriodText;

    Ref<Text> detailTitleText, detailContentText;
    Ref<ReportDetailBellGraph> detailBellGraph;
    std::vector<Ref<ReportBarGraphHolder>> horizontalBarGraphHolders;

    Ref<ReportDetailBellGraph> worstBell;
    Ref<Text> tipTitleText, tipContentText, tipText;

    Ref<Text> bestFourTitleText;
    std::vector<Ref<ReportBarGraphHolder>> verticalBarGraphHolders;
    std::vector<Ref<Object>> verticalBarGraphLinks;

    std::vector<Asset<Sprite>> bellGraphSprites, horizontalBarGraphSprites, verticalBarGraphSprites;

    /// Fills the screen. An override runs this one first.
    virtual void Init(int contentIndex, const std::string& level);

    void OnCancelButtonClicked() { Exit(); }
    void Exit() { Get<Animator>().SetBool("exit", true); }
    void TryUnlock();
    /// Swaps the categories of that bar and of the bell graph beside it.
    void OnDetailButtonClicked(ReportBarGraphHolder& clicked);

protected:
    /// The year and month that the lock panel accepted, as "yyyy/MM".
    std::string birthday;
    /// This lesson's standings, in category order.
    std::vector<ReportStanding> standings;
    /// The category that the report highlights.
    std::string bestCategory;

    /// Decides what an accepted `birthday` does.
    virtual void CheckUnlockCondition() = 0;

    void RemoveLockPanel();
    /// Highlights the strongest category instead.
    void RemoveComparisonWithLast();
    /// Closes a gap of that height above `movingObjs[firstMoved]`.
    void CloseGap(float height, std::size_t firstMoved);
    void ShowOn(ReportDetailBellGraph& graph, const ReportStanding& standing) const;
    void ShowOn(ReportBarGraphHolder& bar, const ReportStanding& standing) const;

private:
    InputField& lockPanelYearInput() const { return *KoreanOr(korLockPanelYearInput, engLockPanelYearInput); }
    InputField& lockPanelMonthInput() const { return *KoreanOr(korLockPanelMonthInput, engLockPanelMonthInput); }
};

/// On the screen's way out.
class ReportExitAnimDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override { animator.Owner().Destroy(); }
};

}  // namespace zendalo
