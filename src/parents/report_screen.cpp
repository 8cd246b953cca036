/*
 * Sets up a report screen's texts and lock panel, checks the birthday typed to unlock it, and puts
 * standings on its graphs. Init fills the two inputs from a stored birthday, and TryUnlock reads
 * the same inputs, keeps a valid date in the birthday member and leaves the decision to
 * CheckUnlockCondition. When there is no earlier report to compare with, the sections about it are
 * hidden and the rest of the page closes up. Tapping a bar exchanges its standing with that of the
 * detailed bell graph.
 */
#include "parents/report_screen.h"

#include <fmt/core.h>

#include "base/text.h"
#include "data/contents_data_manager.h"
#include "device/device.h"
#include "frame/localization_manager.h"
#include "frame/localized_components.h"

namespace zendalo {
namespace {

/// "yyyy/MM", or nothing when the texts are not a year and a month of birth.
std::optional<std::string> BirthdayOf(std::string_view yearText, std::string_view monthText) {
    // A text that is no number becomes 0, which the ranges below refuse.
    const int year = ParseInt(yearText).value_or(0), month = ParseInt(monthText).value_or(0);
    // The length is taken from the text and not from the number, so a year with extra characters
    // such as "02015" is refused whatever it parses to. The month may have one digit or two.
    if (yearText.size() != 4 || year < 1900 || month < 1 || month > 12) return std::nullopt;
    // The month is padded, so "2015" and "3" give "2015/03".
    return fmt::format("{}/{:02}", year, month);
}

}  // namespace

// The seven keys are the same names that GetGraphImageIndexByCategory knows, so a category added
// or renamed here has to be changed there too.
const std::map<std::string, int> DevelopmentReport::tipTextCounts{
    {"discernment", 5},     {"mathematicalThinking", 6}, {"spatialPerception", 6}, {"constructionalAbility", 4},
    {"attentionMemory", 6}, {"logicalReasoning", 6},     {"reaction", 4},
};

void DevelopmentReport::Describe(Type<DevelopmentReport>& type) {
    type.Field("titleText", &DevelopmentReport::titleText);
    type.Field("contentRect", &DevelopmentReport::contentRect);
    type.Field("scrollRect", &DevelopmentReport::scrollRect);
    type.Field("lockPanel", &DevelopmentReport::lockPanel);
    type.Field("lockPanelTitleText", &DevelopmentReport::lockPanelTitleText);
    type.Field("korLockPanelYearInput", &DevelopmentReport::korLockPanelYearInput);
    type.Field("engLockPanelYearInput", &DevelopmentReport::engLockPanelYearInput);
    type.Field("korLockPanelMonthInput", &DevelopmentReport::korLockPanelMonthInput);
    type.Field("engLockPanelMonthInput", &DevelopmentReport::engLockPanelMonthInput);
    type.Field("korGameObjects", &DevelopmentReport::korGameObjects);
    type.Field("engGameObjects", &DevelopmentReport::engGameObjects);
    type.Field("movingObjs", &DevelopmentReport::movingObjs);
    type.Field("bestDevStatement", &DevelopmentReport::bestDevStatement);
    type.Field("korBestDevCategoryText", &DevelopmentReport::korBestDevCategoryText);
    type.Field("engBestDevCategoryText", &DevelopmentReport::engBestDevCategoryText);
    type.Field("korBestDevLastReportText", &DevelopmentReport::korBestDevLastReportText);
    type.Field("engBestDevLastReportText", &DevelopmentReport::engBestDevLastReportText);
    type.Field("korBestDevProgressRateText", &DevelopmentReport::korBestDevProgressRateText);
    type.Field("engBestDevProgressRateText", &DevelopmentReport::engBestDevProgressRateText);
    type.Field("lastGroup", &DevelopmentReport::lastGroup);
    type.Field("thisGroup", &DevelopmentReport::thisGroup);
    type.Field("lastBestDevGraph", &DevelopmentReport::lastBestDevGraph);
    type.Field("thisBestDevGraph", &DevelopmentReport::thisBestDevGraph);
    type.Field("lastBestDevRatioText", &DevelopmentReport::lastBestDevRatioText);
    type.Field("lastBestDevCategoryText", &DevelopmentReport::lastBestDevCategoryText);
    type.Field("lastPeriodText", &DevelopmentReport::lastPeriodText);
    type.Field("thisBestDevRatioText", &DevelopmentReport::thisBestDevRatioText);
    type.Field("thisBestDevCategoryText", &DevelopmentReport::thisBestDevCategoryText);
    type.Field("thisPeriodText", &DevelopmentReport::thisPeriodText);
    type.Field("detailTitleText", &DevelopmentReport::detailTitleText);
    type.Field("detailContentText", &DevelopmentReport::detailContentText);
    type.Field("detailBellGraph", &DevelopmentReport::detailBellGraph);
    type.Field("horizontalBarGraphHolders", &DevelopmentReport::horizontalBarGraphHolders);
    type.Field("worstBell", &DevelopmentReport::worstBell);
    type.Field("tipTitleText", &DevelopmentReport::tipTitleText);
    type.Field("tipContentText", &DevelopmentReport::tipContentText);
    type.Field("tipText", &DevelopmentReport::tipText);
    type.Field("bestFourTitleText", &DevelopmentReport::bestFourTitleText);
    type.Field("verticalBarGraphHolders", &DevelopmentReport::verticalBarGraphHolders);
    type.Field("verticalBarGraphLinks", &DevelopmentReport::verticalBarGraphLinks);
    type.Field("bellGraphSprites", &DevelopmentReport::bellGraphSprites);
    type.Field("horizontalBarGraphSprites", &DevelopmentReport::horizontalBarGraphSprites);
    type.Field("verticalBarGraphSprites", &DevelopmentReport::verticalBarGraphSprites);
    type.Method("OnCancelButtonClicked", &DevelopmentReport::OnCancelButtonClicked);
    type.Method("TryUnlock", &DevelopmentReport::TryUnlock);
    type.Method("OnDetailButtonClicked", &DevelopmentReport::OnDetailButtonClicked);
}

// The place in this list is the category's image index: "reaction" gives 1. An unknown category
// gives -1, which is no valid index into the sprite lists, so a caller has to expect it.
int DevelopmentReport::GetGraphImageIndexByCategory(std::string_view category) {
    constexpr std::array order{"constructionalAbility", "reaction",    "logicalReasoning",    "spatialPerception",
                               "attentionMemory",       "discernment", "mathematicalThinking"};
    // The entries are char pointers, but comparing them with a string_view compares the text and
    // not the addresses.
    const auto found = std::find(order.begin(), order.end(), category);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

// Does the part of the setup that depends on neither the report's index nor its level, so both
// arguments go unused.
void DevelopmentReport::Init(int, const std::string&) {
    for (const Ref<Object>& part : korGameObjects) part->SetActive(IsKorean());
    for (const Ref<Object>& part : engGameObjects) part->SetActive(!IsKorean());
    for (Text* text : Owner().FindAllBelow<Text>()) UseKhmerFontIfNeeded(*text);

    const std::string example = Localized("report_lock_panel_example");
    lockPanelYearInput().placeholder->text = FillIn(example, {UtcNow().Format("yyyy")});
    lockPanelMonthInput().placeholder->text = FillIn(example, {UtcNow().Format("MM")});
    const std::string& stored = ContentsDataManager::Record().birthday;
    // The stored text is used only if rebuilding it from its parts gives the same text. "2015/03"
    // passes, while "2015/3" would come back as "2015/03" and leaves the inputs empty, as does an
    // empty record.
    if (const auto parts = Split(stored, '/'); parts.size() == 2 && BirthdayOf(parts[0], parts[1]) == stored) {
        lockPanelYearInput().text = parts[0];
        lockPanelMonthInput().text = parts[1];
    }
    detailTitleText->text = Localized("report_detail_title_text");
}

void DevelopmentReport::TryUnlock() {
    // Once "exit" is set the screen is leaving, and a late tap must neither unlock it nor raise a
    // notice.
    if (Get<Animator>().GetBool("exit")) return;
    const std::optional entered = BirthdayOf(lockPanelYearInput().text, lockPanelMonthInput().text);
    // An invalid entry leaves the former birthday in place and the panel up, so the parent can try
    // again.
    if (!entered) return ShowNotice("report_lock_panel_input_invalid");
    // Has to be set before the call below, which is given no arguments. This method itself does
    // not write the date to the user's record.
    birthday = *entered;
    CheckUnlockCondition();
}

void DevelopmentReport::RemoveLockPanel() {
    lockPanel->SetActive(false);
    // Goes together with hiding the panel, so that a page held still behind it can be scrolled.
    scrollRect->vertical = true;
}

// Changes sizes and positions by fixed amounts relative to the current ones, so it may run only
// once on a screen. A second call would shift everything again.
void DevelopmentReport::RemoveComparisonWithLast() {
    bestDevStatement->SetActive(false);
    // From index 0, so all of movingObjs closes up over the hidden statement.
    CloseGap(movingHeightOnNoLast, 0);
    lastGroup->SetActive(false);
    thisGroup->anchoredPosition.x -= movingPosXOnNoLast;
    // There is no last report to measure progress against, so the highest percentile decides. Of
    // equal ones the first wins: with 60, 75, 75 it is the second entry. standings must not be
    // empty, since the result is dereferenced unchecked.
    bestCategory = std::ranges::max_element(standings, {}, &ReportStanding::probability)->category;
    lockPanel->sizeDelta.y += lockPanelAddedHeight;
}

// Shortens the page and shifts the parts from firstMoved on by the same height. With a height of
// 300 and firstMoved 2, the first two stay and the others gain 300 in y. movingObjs therefore has
// to be listed in page order.
void DevelopmentReport::CloseGap(float height, std::size_t firstMoved) {
    contentRect->sizeDelta.y -= height;
    for (std::size_t i = firstMoved; i < movingObjs.size(); ++i) movingObjs[i]->anchoredPosition.y += height;
}

// Both forms of ShowOn look up the same spriteIndex, each in its own list. As standings pass
// between bell and bar, the two lists have to be in the same order of categories.
void DevelopmentReport::ShowOn(ReportDetailBellGraph& graph, const ReportStanding& standing) const {
    graph.Init(standing, bellGraphSprites.at(standing.spriteIndex));
}

void DevelopmentReport::ShowOn(ReportBarGraphHolder& bar, const ReportStanding& standing) const {
    bar.Init(standing, horizontalBarGraphSprites.at(standing.spriteIndex));
}

void DevelopmentReport::OnDetailButtonClicked(ReportBarGraphHolder& clicked) {
    // A copy, because the next line overwrites the bell graph's standing. If the bell shows one
    // category at 40 and the tapped bar another at 70, the bell then shows the one at 70 and the
    // bar the one at 40, so no category is lost from the screen.
    const ReportStanding former = detailBellGraph->standing;
    ShowOn(*detailBellGraph, clicked.standing);
    ShowOn(clicked, former);
}

}  // namespace zendalo
