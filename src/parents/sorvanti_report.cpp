/*
 * Fills the screen for one lesson's report and unlocks it. Init turns the stored points and the
 * bucket's totals into standings, then settles the highlighted category, on which the later steps
 * depend. An accepted birthday either lifts the lock panel at once or leads to an upload, and the
 * local copies change only after that succeeds. The entrance waits for the home screen's clear
 * sound, and the start flag it sets also lets a survey begin.
 */
#include "parents/sorvanti_report.h"

#include <fmt/core.h>

#include "base/files.h"
#include "base/text.h"
#include "data/contents_data_manager.h"
#include "data/development_report_reader.h"
#include "frame/localization_manager.h"
#include "frame/observers.h"
#include "frame/preloader.h"
#include "frame/rest_api_call_helper.h"
#include "parents/report_survey.h"
#include "runtime/world.h"
#include "sessions/home/home_controller.h"
#include "sessions/pictures.h"

namespace zendalo {
namespace {

// Index into movingObjs. When the gallery is hidden, that section and those after it move up.
constexpr std::size_t firstSectionBelowGallery = 3;

/// The standings of a stored report in category order; none when anything that they need is missing.
std::vector<ReportStanding> StandingsOf(int contentIndex, const std::string& level) {
    const SorvantiReportData* report = DevelopmentReportHolder::GetSorvantiReportData(contentIndex, level);
    const ReportDataBucket* bucket = DevelopmentReportReader::GetSorvantiReportDataBucket(contentIndex, level);
    if (!report || !bucket) return {};
    std::vector<ReportStanding> standings;
    // All or nothing: one category without a point or a bucket entry empties the whole result. Two
    // filled results therefore match index by index, which ShowComparisonWithLast relies on.
    for (const std::string& category : ReportCategories()) {
        const auto point = std::ranges::find(report->_points, category, &ReportDataPoint::category);
        const auto holder = std::ranges::find(bucket->values, category, &ReportDataBucketValuesHolder::category);
        if (point == report->_points.end() || holder == bucket->values.end()) return {};
        const ReportDataBucketValues& all = holder->reportDataBucketValues;
        // A report not yet uploaded is not counted in the totals, so the flag goes into the z
        // value and the count below gets one more: 200 users become 201.
        const float share =
            StandardNormalDistribution::GetProbability(StandardNormalDistribution::GetStdNormalDistributionZVal(
                report->__isUploaded, all._averagePoint, all._sumOfPointSquare, all._userCount, point->point));
        // A share is whole hundredths already. Rounding down would turn 0.53f into 52.
        standings.push_back({category, all._userCount + (report->__isUploaded ? 0 : 1),
                             static_cast<int>(std::lround(share * 100)),
                             DevelopmentReport::GetGraphImageIndexByCategory(category)});
    }
    return standings;
}

float ShareOf(const ReportStanding& standing) { return static_cast<float>(standing.probability) / 100; }

void ShowRing(const ReportStanding& standing, Image& ring, Text& ratio, Text& category) {
    ring.fillAmount = ShareOf(standing);
    ratio.text = PercentText(standing.probability);
    category.text = CategoryDisplayName(standing.category);
}

std::string ChildNameOr(std::string_view key) {
    const std::string& name = ContentsDataManager::Record().name;
    return name.empty() ? Localized(key) : name;
}

/// The path and the pixels of the newest picture of that lesson that can be read.
std::pair<std::string, Asset<Sprite>> NewestPicture(int contentIndex) {
    // The search runs from the end of the list, so "newest" rests on files::List putting later
    // pictures last.
    const std::vector<std::string> paths = files::List(pictures::Folder(), ".png");
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        if (!files::NameOf(*path).starts_with(pictures::PrefixOf(contentIndex))) continue;
        try {
            const auto sprite = std::make_shared<Sprite>(Sprite::Shape(), files::Read(*path));
            // Called for its failure alone, as the result is dropped. A runtime_error here or from
            // the read moves the search on to the next file, and an empty pair comes back when
            // none is left.
            sprite->Pixels(0);
            return {*path, Asset<Sprite>(sprite)};
        } catch (const std::runtime_error&) {
            continue;
        }
    }
    return {};
}

}  // namespace

void SorvantiReport::Describe(Type<SorvantiReport>& type) {
    type.Extends<DevelopmentReport>();
    type.Field("galleryGameObject", &SorvantiReport::galleryGameObject);
    type.Field("galleryImage", &SorvantiReport::galleryImage);
    type.Field("galleryTitleNameText", &SorvantiReport::galleryTitleNameText);
    type.Field("galleryTitleMainText", &SorvantiReport::galleryTitleMainText);
    type.Field("galleryContentText", &SorvantiReport::galleryContentText);
    type.Field("indexTextsBelowGallery", &SorvantiReport::indexTextsBelowGallery);
}

void SorvantiReport::Init(int contentIndex, const std::string& level) {
    DevelopmentReport::Init(contentIndex, level);
    standings = StandingsOf(contentIndex, level);
    if (standings.empty()) {
        ShowNotice("report_data_bucket_not_downloaded");
        return Owner().Destroy();
    }
    // Filled standings prove that the stored report exists, so the pointer can be followed. The
    // member is a copy, which OnReportDataUploadedToServer later refreshes.
    thisSorvantiReportData = *DevelopmentReportHolder::GetSorvantiReportData(contentIndex, level);

    const std::string name = ChildNameOr("report_title_child_name_placeHolder");
    const std::string chapter = std::to_string(thisSorvantiReportData.__chapterIndex);
    // Written as the row of the list that opens it.
    const std::optional created = DateTime::Parse(thisSorvantiReportData.__creationDateTime);
    const std::string date = created ? created->Format(Localized("parents_report_list_date_format")) : "";
    titleText->text = FillIn(Localized("parents_report_list_item_title_lesson"), {name, chapter, level, date});
    lockPanelTitleText->text = FillIn(Localized("report_lock_panel_sorvanti_title_text"), {name, chapter, level});
    detailContentText->text = Localized("report_detail_content_text_lesson");
    bestFourTitleText->text = FillIn(Localized("report_best_four_title"), {name});

    // Either way bestCategory gets set here, and ShowBestCategory and ShowTip read it, so this has
    // to come before them.
    if (!ShowComparisonWithLast()) RemoveComparisonWithLast();
    ShowBestCategory();
    ShowPicture();
    ShowTip();
    ShowBestFour();
}

void SorvantiReport::Init(int contentIndex, const std::string& level, bool hasToBeSurveyPopped) {
    Init(contentIndex, level);
    // A screen that dropped itself for missing figures takes no survey.
    if (!hasToBeSurveyPopped || Owner().IsDoomed()) return;
    Instantiate("ReportSurvey", &Owner()).Get<ReportSurvey>().SetSorvantiReport(*this);
}

// Finds the category with the largest gain over the previous lesson of the same level. Returns
// false, with nothing changed on the screen, when that lesson has no standings or no category
// rose.
bool SorvantiReport::ShowComparisonWithLast() {
    const int lastIndex = thisSorvantiReportData.__contentIndex - 1;
    const std::vector<ReportStanding> last = StandingsOf(lastIndex, thisSorvantiReportData.__level);
    const ReportStanding* best = nullptr;
    int bestGain = 0;
    for (std::size_t i = 0; i < last.size(); ++i) {
        const int gain = standings.at(i).probability - last[i].probability;
        // Only a strict improvement counts, and a tie keeps the earlier category. From 40 and 55
        // to 52 and 60 the gains are 12 and 5, so the first is highlighted with 12.
        if (gain <= bestGain) continue;
        bestGain = gain;
        best = &last[i];
    }
    if (!best) return false;

    bestCategory = best->category;
    lastPeriodText->text = Localized("report_best_dev_statement_last_lesson");
    ShowRing(*best, *lastBestDevGraph, *lastBestDevRatioText, *lastBestDevCategoryText);
    KoreanOr(korBestDevCategoryText, engBestDevCategoryText)->text = CategoryDisplayName(bestCategory);
    KoreanOr(korBestDevLastReportText, engBestDevLastReportText)->text =
        FillIn(Localized("report_last_lesson_text"), {std::to_string(lastIndex)});
    KoreanOr(korBestDevProgressRateText, engBestDevProgressRateText)->text = PointsText(bestGain);
    return true;
}

// The highlighted category goes to the ring and the bell graph, and the others fill the horizontal
// bars in category order. Each of the others needs a holder, or at() throws.
void SorvantiReport::ShowBestCategory() {
    thisPeriodText->text = Localized("report_best_dev_statement_this_lesson");
    std::size_t bar = 0;
    for (const ReportStanding& standing : standings) {
        if (standing.category == bestCategory) {
            ShowRing(standing, *thisBestDevGraph, *thisBestDevRatioText, *thisBestDevCategoryText);
            ShowOn(*detailBellGraph, standing);
        } else {
            ShowOn(*horizontalBarGraphHolders.at(bar++), standing);
        }
    }
}

void SorvantiReport::ShowPicture() {
    galleryTitleNameText->text = ChildNameOr("paretns_menu_btn_default_child_name");
    galleryTitleMainText->text = Localized("report_gallery_title");
    galleryContentText->text = Localized("report_gallery_content");
    // The object's name carries the file path along with the sprite; both become empty when no
    // picture was found.
    std::tie(galleryImage->Owner().name, galleryImage->sprite) = NewestPicture(thisSorvantiReportData.__contentIndex);
    if (galleryImage->sprite) return;

    galleryGameObject->SetActive(false);
    // The sections below move up and their printed numbers drop by one, still with two digits, so
    // "05" becomes "04". Each of those texts has to be a number.
    CloseGap(movingHeightOnNoGallery, firstSectionBelowGallery);
    for (const Ref<Text>& number : indexTextsBelowGallery)
        number->text = fmt::format("{:02}", ParseInt(number->text).value() - 1);
}

void SorvantiReport::ShowTip() {
    std::vector<ReportStanding> others = standings;
    // The highlighted category is left out, so the tip concerns another one. At least one must
    // remain, because the result of min_element is dereferenced; among equal lowest ones the
    // earliest wins.
    std::erase_if(others, [this](const ReportStanding& standing) { return standing.category == bestCategory; });
    const ReportStanding& weakest = *std::ranges::min_element(others, {}, &ReportStanding::probability);
    ShowOn(*worstBell, weakest);
    tipTitleText->text = FillIn(Localized("report_tip_title_text"), {CategoryDisplayName(weakest.category)});
    tipContentText->text = Localized("report_tip_content");
    // Tips are numbered from 0: a category with 3 texts has tips 0 to 2.
    const int tip = Dice().Int(0, tipTextCounts.at(weakest.category) - 1);
    tipText->text = Localized(fmt::format("report_tip_text_{}_{}", weakest.category, tip));
}

void SorvantiReport::ShowBestFour() {
    std::vector<ReportStanding> ranked = standings;
    // Sorts a copy, as standings must stay in category order. The stable sort leaves equal
    // probabilities in that order.
    std::ranges::stable_sort(ranked, std::greater(), &ReportStanding::probability);
    for (std::size_t i = 0; i < verticalBarGraphHolders.size(); ++i) {
        const ReportStanding& standing = ranked.at(i);
        ReportBarGraphHolder& bar = *verticalBarGraphHolders[i];
        bar.Init(standing.category, standing.probability, verticalBarGraphSprites.at(standing.spriteIndex));
        // Bar and link always add up to verticalBarAndLinkHeight. At 50 the bar is 152.25 high and
        // the link 209.35; at 100 they are 304.5 and 57.1.
        const float height = verticalBarMaxheight * ShareOf(standing);
        bar.barGraph->Owner().sizeDelta.y = height;
        verticalBarGraphLinks.at(i)->sizeDelta.y = verticalBarAndLinkHeight - height;
    }
}

void SorvantiReport::CheckUnlockCondition() {
    // A report already unlocked with this birthday needs no server. A locked one, or one unlocked
    // with another birthday, is uploaded first; offline, the panel stays and a notice shows.
    if (!thisSorvantiReportData.__isLocked && thisSorvantiReportData.__birthday == birthday) RemoveLockPanel();
    else if (NetworkReachabilityObservable::IsNetworkReachable()) StartRoutine(UploadSorvantiReportDataToServer());
    else ShowNotice("network_check");
}

Routine SorvantiReport::UploadSorvantiReportDataToServer() {
    // The birthday is not part of this request; OnReportDataUploadedToServer writes it to the
    // local records.
    const Json unlock = Json::Of({{"contentIndex", thisSorvantiReportData.__contentIndex},
                                  {"level", thisSorvantiReportData.__level},
                                  {"creationDateTime", thisSorvantiReportData.__creationDateTime},
                                  {"isLocked", false}});
    const std::string url = ThisDevice().settings.lessonReportHost + "/prod/lessonreportdata/userid/" +
                            ContentsDataManager::GetUserUniqueId();
    const auto onFailed = [] {
        Preloader::Hide();
        ShowNotice("network_check");
    };
    Preloader::Create(Owner());
    return RestApiCallHelper::PutRequest(
        url, Json::Of({{"data", unlock}}).Dump(), [this] { OnReportDataUploadedToServer(); }, onFailed);
}

void SorvantiReport::OnReportDataUploadedToServer() {
    Preloader::Hide();
    // A reference to the member, so the assignments below change the open screen's copy as well as
    // what is stored.
    SorvantiReportData& report = thisSorvantiReportData;
    // An upload that was under way when the screen opened may have marked the stored report since.
    if (const auto* stored = DevelopmentReportHolder::GetSorvantiReportData(report.__contentIndex, report.__level))
        report = *stored;
    report.__isLocked = false;
    report.__birthday = birthday;
    DevelopmentReportHolder::UpdateSorvantiReportData(report);
    if (UserData& record = ContentsDataManager::Record(); record.birthday != birthday) {
        record.birthday = birthday;
        ContentsDataManager::UpdateUserData(record, false, true);
    }
    RemoveLockPanel();
}

void SorvantiReport::OnUpdate() {
    // Checked each frame until the sound has ended, then the entrance starts once.
    // ReportSurvey::OnUpdate waits for this "start" flag.
    if (isClearContentsSoundChecked || HomeController::instance->sessionClearEffectAudio->IsPlaying()) return;
    Get<Animator>().SetBool("start", true);
    isClearContentsSoundChecked = true;
}

// The home screen may be gone or out of focus by now, so its block panel is touched only after the
// tests. It is then active exactly when there is new content.
void SorvantiReport::OnDestroy() {
    HomeController::isSorvantiReportReady = false;
    if (HomeController::isFocused && HomeController::instance && HomeController::instance->blockPanel)
        HomeController::instance->SetActiveBlockPanel(ContentsDataManager::HasNewContent());
}

}  // namespace zendalo
