/*
 * Fills the report's bars and bell curve and formats the numbers beside them. The Init methods
 * that take a ReportStanding keep it, so the report can read back what a graph shows and pass it
 * to another one. Sizes are worked out from a fixed full width, never from the current one, so a
 * graph can be filled again and again.
 */
#include "parents/report_graphs.h"

#include "base/text.h"
#include "frame/localization_manager.h"

namespace zendalo {

std::string CategoryDisplayName(const std::string& category) {
    // A category missing from the table throws here.
    return Localized(Constants::questionCategoryLanguageParams.at(category));
}

std::string PercentText(int percent) { return std::to_string(percent) + "%"; }

// Only a gain needs its sign added: 5 gives "+5", 0 gives "0" and -3 gives "-3".
std::string PointsText(int points) { return (points > 0 ? "+" : "") + std::to_string(points); }

void ReportBarGraphHolder::Describe(Type<ReportBarGraphHolder>& type) {
    type.Field("barGraph", &ReportBarGraphHolder::barGraph);
    type.Field("ratioText", &ReportBarGraphHolder::ratioText);
    type.Field("categoryText", &ReportBarGraphHolder::categoryText);
}

// Writes the bare number and leaves standing untouched.
void ReportBarGraphHolder::Init(const std::string& category, int probability, Asset<Sprite> sprite) {
    barGraph->sprite = std::move(sprite);
    ratioText->text = std::to_string(probability);
    categoryText->text = CategoryDisplayName(category);
}

void ReportBarGraphHolder::Init(ReportStanding shown, Asset<Sprite> sprite) {
    standing = std::move(shown);
    // Reads from standing because shown has been moved from.
    Init(standing.category, standing.probability, std::move(sprite));
    // Replaces the bare number that the call above has written.
    ratioText->text = PercentText(standing.probability);
    // defaultWidth was measured in OnCreate, before any change. A template 400 wide gives 148 for
    // 37 percent.
    barGraph->Owner().sizeDelta.x = defaultWidth * static_cast<float>(standing.probability) / 100;
}

void ReportDetailBellGraph::Describe(Type<ReportDetailBellGraph>& type) {
    type.Field("bellGraph", &ReportDetailBellGraph::bellGraph);
    type.Field("korRatioText", &ReportDetailBellGraph::korRatioText);
    type.Field("engRatioText", &ReportDetailBellGraph::engRatioText);
    type.Field("categoryText", &ReportDetailBellGraph::categoryText);
    type.Field("korExplanationText", &ReportDetailBellGraph::korExplanationText);
    type.Field("engExplanationTextA", &ReportDetailBellGraph::engExplanationTextA);
    type.Field("engExplanationTextB", &ReportDetailBellGraph::engExplanationTextB);
    type.Field("leftArea", &ReportDetailBellGraph::leftArea);
    type.Field("rightArea", &ReportDetailBellGraph::rightArea);
    type.Field("dottedLine", &ReportDetailBellGraph::dottedLine);
}

void ReportDetailBellGraph::Init(ReportStanding shown, Asset<Sprite> sprite) {
    standing = std::move(shown);
    const std::string name = CategoryDisplayName(standing.category), count = std::to_string(standing.userCount);
    bellGraph->sprite = std::move(sprite);
    // The curve states the share from the child's place upwards, where the bars state the share
    // below it: a probability of 80 reads "20%" here and "80%" on a bar.
    KoreanOr(korRatioText, engRatioText)->text = PercentText(100 - standing.probability);
    categoryText->text = name;
    if (IsKorean()) {
        korExplanationText->text = FillIn(Localized("report_bell_graph_explanation_text"), {name, count});
    } else {
        engExplanationTextA->text = FillIn(Localized("report_bell_graph_explanation_text_0"), {name});
        engExplanationTextB->text = FillIn(Localized("report_bell_graph_explanation_text_1"), {count});
    }

    // At 80 the line stands at 572.4 and the right area is 715.5 - 572.4 = 143.1 wide. At 30 the
    // left area is 214.65 wide, up to the line. Exactly 50 counts as the right side.
    const bool isTop = standing.probability >= 50;
    const float place = areaMaxWidth * static_cast<float>(standing.probability) / 100;
    rightArea->SetActive(isTop);
    leftArea->SetActive(!isTop);
    if (isTop) rightArea->sizeDelta.x = areaMaxWidth - place;
    else leftArea->sizeDelta.x = place;
    dottedLine->anchoredPosition = {place, 0};
}

}  // namespace zendalo
