#pragma once

#include "frame/application_controller.h"
#include "runtime/text.h"

namespace zendalo {

/// A report category's name in the current language.
std::string CategoryDisplayName(const std::string& category);
/// "37%".
std::string PercentText(int percent);
/// "+44": a difference of two percentages, in points, which its label names as such. "44%" would read as a share.
std::string PointsText(int points);

inline bool IsKorean() { return ApplicationController::Language() == NameOf(Language::Korean); }
/// The first in Korean, the second in every other language.
template <class T>
T& KoreanOr(T& korean, T& other) {
    return IsKorean() ? korean : other;
}

/// What one graph shows: where the child stands in a category.
struct ReportStanding {
    std::string category;
    int userCount = 0;
    int probability = 0;  ///< The whole percent of children who scored lower.
    int spriteIndex = 0;
};

/// A bar with its category and percentile.
class ReportBarGraphHolder final : public Component {
public:
    static void Describe(Type<ReportBarGraphHolder>& type);

    Ref<Image> barGraph;
    Ref<Text> ratioText, categoryText;
    ReportStanding standing;  ///< Of a horizontal bar.

    /// As a vertical bar, whose height the report sets.
    void Init(const std::string& category, int probability, Asset<Sprite> sprite);
    /// As a horizontal bar. Its width in the template is that of 100%.
    void Init(ReportStanding shown, Asset<Sprite> sprite);

private:
    float defaultWidth = 0;

    void OnCreate() override { defaultWidth = barGraph->Owner().sizeDelta.x; }
};

/// A bell curve with a line at the child's place, shaded from there to its nearer end.
class ReportDetailBellGraph final : public Component {
public:
    static constexpr float areaMaxWidth = 715.5f;

    static void Describe(Type<ReportDetailBellGraph>& type);

    Ref<Image> bellGraph;
    Ref<Text> korRatioText, engRatioText, categoryText;
    Ref<Text> korExplanationText, engExplanationTextA, engExplanationTextB;
    Ref<Object> leftArea, rightArea, dottedLine;
    ReportStanding standing;

    void Init(ReportStanding shown, Asset<Sprite> sprite);
};

}  // namespace zendalo
