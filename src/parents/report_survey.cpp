/*
 * Runs the parents' survey from invitation to stored answers. A click or typed text changes a
 * question's selectedButtons and isAnswered, its page reports whether all its questions are
 * answered, and the ReportSurvey instance enables the next button from that. The diagnosis answer
 * on page 1 picks a route through the pages, and the finish button appears on the route's last
 * page. Finishing copies the answers into the stored record, while declining or cancelling removes
 * the report as well.
 */
#include "parents/report_survey.h"

#include <charconv>

#include "data/data_sync_manager.h"
#include "frame/constants.h"
#include "parents/report_graphs.h"
#include "parents/report_survey_data.h"
#include "parents/sorvanti_report.h"
#include "runtime/text.h"

namespace zendalo {
namespace {

/// The branch that a diagnosis answer leads to, and the branch's last page.
struct BranchRoute {
    std::string_view nameEnding;
    ReportSurveyBranch branch;
    // Indices into ReportSurvey::pages, where 0 is the start page and 1 holds the diagnosis
    // question. Equal numbers mean a branch of a single page.
    int firstPage, lastPage;
};
constexpr std::array branchRoutes{BranchRoute{"Yes", ReportSurveyBranch::DiagnosisYes, 2, 4},
                                  BranchRoute{"No", ReportSurveyBranch::DiagnosisNo, 5, 5},
                                  BranchRoute{"but", ReportSurveyBranch::DiagnosisBut, 6, 6}};

const BranchRoute* RouteOf(ReportSurveyBranch branch) {
    const auto route = std::ranges::find(branchRoutes, branch, &BranchRoute::branch);
    return route == branchRoutes.end() ? nullptr : &*route;
}

bool HasText(const std::vector<Ref<InputField>>& fields) {
    return std::ranges::any_of(fields, [](const Ref<InputField>& field) { return !field->text.empty(); });
}

/// A whole number of months, or -1 for anything else.
int MonthsIn(const std::string& text) {
    int months = -1;
    // from_chars skips no leading blanks. "12" gives 12, while "", "12a", "-3" and a number too
    // large for int all give -1, the value that a blank record holds.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), months);
    return error == std::errc() && end == text.data() + text.size() && months >= 0 ? months : -1;
}

}  // namespace

void ReportSurveyQuestion::Describe(Type<ReportSurveyQuestion>& type) {
    type.Field("reportSurveyPage", &ReportSurveyQuestion::reportSurveyPage);
    type.Field("category", &ReportSurveyQuestion::category);
    type.Field("buttons", &ReportSurveyQuestion::buttons);
    type.Field("inputFields", &ReportSurveyQuestion::inputFields);
    type.Field("titledButtonBlackTextColor", &ReportSurveyQuestion::titledButtonBlackTextColor);
    type.Method("OnButtonClicked", &ReportSurveyQuestion::OnButtonClicked);
    type.Method("OnTitledButtonClicked", &ReportSurveyQuestion::OnTitledButtonClicked);
    type.Method("CheckInputTextValue", &ReportSurveyQuestion::CheckInputTextValue);
}

// Shared by both click handlers, which differ only in the look they pass as `show`. Any category
// but ClickMultiple takes the single-choice path, None included.
bool ReportSurveyQuestion::Choose(ChangedImageHolder& clicked,
                                  void (ReportSurveyQuestion::*show)(ChangedImageHolder&, bool) const) {
    const auto chosen = std::ranges::find(selectedButtons, &clicked, &Ref<ChangedImageHolder>::Get);
    if (category == ReportSurveyQuestionCategory::ClickMultiple) {
        if (chosen != selectedButtons.end()) {
            selectedButtons.erase(chosen);
            (this->*show)(clicked, false);
            // Removing the last choice may leave the question unanswered, which Refresh alone
            // would miss since it only reads isAnswered. With two buttons chosen and one removed,
            // the question stays answered.
            CheckInputTextValue();
            return false;
        }
        selectedButtons.emplace_back(&clicked);
        (this->*show)(clicked, true);
    } else {
        // Replaces the old choice, so a second click on the same button leaves it chosen. The loop
        // then redraws all the buttons, as the earlier one has to lose its chosen look.
        selectedButtons.assign(1, Ref<ChangedImageHolder>(&clicked));
        for (const Ref<ChangedImageHolder>& button : buttons) (this->*show)(*button, button.Get() == &clicked);
        // Typed text would contradict the one choice.
        for (const Ref<InputField>& field : inputFields) field->text.clear();
    }
    // Has to be set before Refresh, because the page reads it from each question.
    isAnswered = true;
    Refresh();
    return true;
}

void ReportSurveyQuestion::OnButtonClicked(ChangedImageHolder& clicked) {
    Choose(clicked, &ReportSurveyQuestion::ShowPlain);
}

void ReportSurveyQuestion::OnTitledButtonClicked(ChangedImageHolder& clicked) {
    Choose(clicked, &ReportSurveyQuestion::ShowTitled);
}

void ReportSurveyQuestion::ShowPlain(ChangedImageHolder& button, bool isChosen) const {
    button.ChangeImageWithTextColor(!isChosen);
}

// The title and the line below swap colours between the two looks, so the texts are coloured here
// one by one. The title must come first in FindAllBelow's order, and fewer than two texts throw.
void ReportSurveyQuestion::ShowTitled(ChangedImageHolder& button, bool isChosen) const {
    button.ChangeImage(!isChosen);
    const std::vector<Text*> texts = button.Owner().FindAllBelow<Text>();
    if (texts.size() < 2) throw std::logic_error("A titled survey button needs a title and a line below it.");
    texts[0]->color = isChosen ? titledButtonBlackTextColor : white;
    texts[1]->color = isChosen ? white : titledButtonBlackTextColor;
}

void ReportSurveyQuestion::CheckInputTextValue() {
    // Typing answers a question by itself. In a ClickOne question it also drops the chosen button,
    // the counterpart of Choose clearing the fields; in a ClickMultiple question buttons and text
    // count together.
    if (HasText(inputFields)) {
        if (category == ReportSurveyQuestionCategory::ClickOne) {
            for (const Ref<ChangedImageHolder>& button : selectedButtons) button->ChangeImageWithTextColor(true);
            selectedButtons.clear();
        }
        isAnswered = true;
        Refresh();
    } else if (selectedButtons.empty()) {
        // Reached with neither text nor choice. One open question is enough to block the page, so
        // the page is not asked.
        isAnswered = false;
        ReportSurvey::instance->SetActiveNextButton(false);
    }
}

void ReportSurveyQuestion::Refresh() const {
    ReportSurvey::instance->SetActiveNextButton(reportSurveyPage->areAllAnswered());
}

std::vector<std::string> ReportSurveyQuestion::Answers() const {
    std::vector<std::string> answers;
    for (const Ref<ChangedImageHolder>& button : selectedButtons) answers.push_back(button->text().text);
    if (!inputFields.empty() && !inputFields.front()->text.empty()) answers.push_back(inputFields.front()->text);
    return answers;
}

std::string ReportSurveyQuestion::FirstChosenLabel() const {
    return selectedButtons.empty() ? "" : selectedButtons.front()->text().text;
}

// A page without questions counts as answered, so its next button is enabled at once.
bool ReportSurveyPage::areAllAnswered() const {
    return std::ranges::all_of(reportSurveyQuestions,
                               [](const Ref<ReportSurveyQuestion>& question) { return question->isAnswered; });
}

void ReportSurvey::Describe(Type<ReportSurvey>& type) {
    type.Field("sorvantiReport", &ReportSurvey::sorvantiReport);
    type.Field("pages", &ReportSurvey::pages);
    type.Field("popup", &ReportSurvey::popup);
    type.Field("mainBoard", &ReportSurvey::mainBoard);
    type.Field("korSurveyBoardSprite", &ReportSurvey::korSurveyBoardSprite);
    type.Field("engSurveyBoardSprite", &ReportSurvey::engSurveyBoardSprite);
    type.Field("backButton", &ReportSurvey::backButton);
    type.Field("nextButton", &ReportSurvey::nextButton);
    type.Field("exitButton", &ReportSurvey::exitButton);
    type.Field("animator", &ReportSurvey::animator);
    type.Method("OnPopupConfirmButtonClicked", &ReportSurvey::OnPopupConfirmButtonClicked);
    type.Method("OnPopupCancelButtonClicked", &ReportSurvey::OnPopupCancelButtonClicked);
    type.Method("OnStartButtonClicked", &ReportSurvey::OnStartButtonClicked);
    type.Method("OnNextButtonClicked", &ReportSurvey::OnNextButtonClicked);
    type.Method("OnBackButtonClicked", &ReportSurvey::OnBackButtonClicked);
    type.Method("OnExitButtonClicked", &ReportSurvey::OnExitButtonClicked);
    type.Method("OnCancelButtonClicked", &ReportSurvey::OnCancelButtonClicked);
}

const Asset<Sprite>& ReportSurvey::surveyBoardSprite() const {
    return KoreanOr(korSurveyBoardSprite, engSurveyBoardSprite);
}

void ReportSurvey::OnCreate() {
    instance = this;
    // Only the cached record counts down: a new run starts again from what was stored.
    if (ReportSurveyData* record = ReportSurveyDataController::GetReportSurveyData()) --record->popCountLimit;
}

void ReportSurvey::OnUpdate() {
    if (isSorvantiReportStartAnimChecked || !sorvantiReport) return;
    Animator& reportAnimator = sorvantiReport->Get<Animator>();
    if (!reportAnimator.GetBool("start") || reportAnimator.NormalizedTime() <= reportAnimator.StateLength()) return;
    animator->SetBool("start", true);
    isSorvantiReportStartAnimChecked = true;
}

void ReportSurvey::OnDestroy() {
    if (DataSyncManager::Instance) DataSyncManager::Instance->CheckReportSurveyDataUpdated();
}

void ReportSurvey::OnPopupConfirmButtonClicked() {
    animator->SetBool("isConfirmed", true);
    mainBoard->sprite = surveyBoardSprite();
    mainBoard->Owner().SetActive(true);
}

void ReportSurvey::OnStartButtonClicked() {
    Page(0).Owner().SetActive(false);
    Page(firstQuestionPage).Owner().SetActive(true);
    nextButton->Owner().SetActive(true);
    pageIndex = firstQuestionPage;
    SetPage();
}

// Draws whatever pageIndex says, so callers change pageIndex, and lastPageIndex where the branch
// changes, before the call.
void ReportSurvey::SetPage() {
    ReportSurveyPage& shown = Page(pageIndex);
    shown.Owner().SetActive(true);
    SetActiveNextButton(shown.areAllAnswered());
    for (const Ref<ReportSurveyPage>& page : pages)
        if (page.Get() != &shown && page->Owner().IsActive()) page->Owner().SetActive(false);
}

void ReportSurvey::SetActiveNextButton(bool areAllAnswered) {
    nextButton->Get<Button>().interactable = areAllAnswered;
    nextButton->ChangeImage(!areAllAnswered);
    // The finish button stays hidden before the route's last page and while no route is chosen.
    // With lastPageIndex 4, page 3 hides it, and page 4 shows it once all is answered.
    if (lastPageIndex < 0 || pageIndex < lastPageIndex) ShowExitButton(false);
    else ShowExitButton(areAllAnswered);
}

void ReportSurvey::ShowExitButton(bool isShown) {
    // The shift is relative, so a repeated call with the same state would push the back button a
    // further 210 aside. Returning early keeps each shift paired with its opposite.
    if (exitButton->IsActive() == isShown) return;
    exitButton->SetActive(isShown);
    backButton->anchoredPosition.x += isShown ? -backButtonShift : backButtonShift;
}

void ReportSurvey::OnNextButtonClicked() {
    if (pageIndex == firstQuestionPage) {
        // The object's name decides the branch, not the label that SaveData stores.
        const std::string chosen = [&] {
            const ReportSurveyQuestion& diagnosis = Page(firstQuestionPage).Question(2);
            return diagnosis.selectedButtons.empty() ? "" : diagnosis.selectedButtons.front()->Owner().name;
        }();
        // A chosen name such as "AnswerNo" sets DiagnosisNo, hence page 5 as first and last. A
        // name that matches no ending leaves the branch as it was.
        for (const BranchRoute& route : branchRoutes)
            if (chosen.ends_with(route.nameEnding)) branch = route.branch;
        const BranchRoute* route = RouteOf(branch);
        if (!route) return SetPage();
        pageIndex = route->firstPage;
        lastPageIndex = route->lastPage;
    } else if (branch == ReportSurveyBranch::DiagnosisYes) {
        // The branch ends on its last page; only the finish button leads on.
        pageIndex = std::min(pageIndex + 1, lastPageIndex);
    }
    backButton->SetActive(true);
    SetPage();
}

void ReportSurvey::OnBackButtonClicked() {
    // DiagnosisYes steps back through 4, 3, 2 and 1, while the one-page branches return straight
    // to page 1. There the next button reads the diagnosis afresh, so the parent may switch to
    // another route.
    pageIndex =
        branch == ReportSurveyBranch::DiagnosisYes ? std::max(pageIndex - 1, firstQuestionPage) : firstQuestionPage;
    if (pageIndex == firstQuestionPage) backButton->SetActive(false);
    SetPage();
}

void ReportSurvey::OnExitButtonClicked() {
    SaveData();
    animator->SetBool("isExit", true);
}

void ReportSurvey::OnCancelButtonClicked() {
    // Set before isExit, so that the flag is in place when the exit state reads it on entry.
    animator->SetBool("isCanceled", true);
    animator->SetBool("isExit", true);
}

void ReportSurvey::SaveData() {
    // Starts from a copy of the cached record, so fields not written below, popCountLimit among
    // them, keep their values.
    ReportSurveyData record = ReportSurveyDataController::GetReportSurveyData()
                                  ? *ReportSurveyDataController::GetReportSurveyData()
                                  : ReportSurveyData();
    const ReportSurveyPage& first = Page(firstQuestionPage);
    record.gender = first.Question(1).FirstChosenLabel();
    record.wonDiagnosis = first.Question(2).FirstChosenLabel();
    // Only the final route's answers are written. Choices made on another route before going back
    // are not saved.
    switch (branch) {
        case ReportSurveyBranch::DiagnosisYes: {
            const ReportSurveyQuestion& months = Page(2).Question(1);
            record.monthsOnDiagnosis = months.inputFields.empty() ? -1 : MonthsIn(months.inputFields.front()->text);
            record.diagnosedDiseases = Page(2).Question(2).Answers();
            record.takingTreatments = Page(3).Question(1).Answers();
            record.takingTreatmentPlaces = Page(4).Question(1).Answers();
            break;
        }
        case ReportSurveyBranch::DiagnosisNo: record.causesOfPlaying = Page(5).Question(1).Answers(); break;
        case ReportSurveyBranch::DiagnosisBut: record.worryingCategories = Page(6).Question(1).Answers(); break;
        case ReportSurveyBranch::None: break;
    }
    record.isSurveyCompleted = true;
    record.creationDateTime = UtcNowText();
    // Stored before it is marked as updated, so that the mark never points at the old answers.
    ReportSurveyDataController::UpdateReportSurveyData(std::move(record));
    DataSyncManager::MarkReportSurveyDataAsUpdated();
}

// SorvantiReport::Init places the survey below the report's object. Without a report set, the
// survey removes just itself.
void ReportSurvey::RemoveReport() { (sorvantiReport ? sorvantiReport->Owner() : Owner()).Destroy(); }

// The flag tells a declined invitation from a confirmed one. Declining returns at once with the
// report removed; confirming drops the popup and lets the survey go on.
void ReportSurveyPopupCancelDetection::OnStateExit(Animator& animator) {
    ReportSurvey& survey = animator.Get<ReportSurvey>();
    if (animator.GetBool("isPopupCanceled")) return survey.RemoveReport();
    if (survey.popup) survey.popup->Destroy();
}

void ReportSurveyExitAnimDetection::OnStateEnter(Animator& animator) {
    if (animator.GetBool("isCanceled")) animator.Get<ReportSurvey>().RemoveReport();
}

}  // namespace zendalo
