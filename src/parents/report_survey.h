#pragma once

#include "frame/widgets.h"
#include "parents/sorvanti_report.h"
#include "runtime/animator.h"
#include "runtime/controls.h"

namespace zendalo {

class ReportSurveyPage;

/// Where the answer to the diagnosis question leads.
enum class ReportSurveyBranch { None, DiagnosisYes, DiagnosisNo, DiagnosisBut };
enum class ReportSurveyQuestionCategory { None, ClickOne, ClickMultiple };

/// One question of a page: answer buttons, free-text fields, or both. A label is the text of a button's first child.
class ReportSurveyQuestion final : public Component {
public:
    static void Describe(Type<ReportSurveyQuestion>& type);

    Ref<ReportSurveyPage> reportSurveyPage;
    ReportSurveyQuestionCategory category = ReportSurveyQuestionCategory::None;
    std::vector<Ref<ChangedImageHolder>> buttons;
    std::vector<Ref<InputField>> inputFields;
    /// In the order chosen. A single-choice question holds one at most.
    std::vector<Ref<ChangedImageHolder>> selectedButtons;
    bool isAnswered = false;
    Color titledButtonBlackTextColor = Color::Grey(17.f / 255);

    void OnButtonClicked(ChangedImageHolder& clicked);
    /// For buttons of two texts: a title and a line below it.
    void OnTitledButtonClicked(ChangedImageHolder& clicked);
    void CheckInputTextValue();

    /// The labels chosen, then the first field's text when there is one.
    std::vector<std::string> Answers() const;
    std::string FirstChosenLabel() const;

private:
    /// Returns whether the button is chosen now. `show` gives a button its chosen or its plain look.
    bool Choose(ChangedImageHolder& clicked, void (ReportSurveyQuestion::*show)(ChangedImageHolder&, bool) const);
    void ShowPlain(ChangedImageHolder& button, bool isChosen) const;
    void ShowTitled(ChangedImageHolder& button, bool isChosen) const;
    void Refresh() const;
};

class ReportSurveyPage final : public Component {
public:
    static void Describe(Type<ReportSurveyPage>& type) {
        type.Field("reportSurveyQuestions", &ReportSurveyPage::reportSurveyQuestions);
    }

    std::vector<Ref<ReportSurveyQuestion>> reportSurveyQuestions;

    bool areAllAnswered() const;
    /// Counted from 1.
    ReportSurveyQuestion& Question(int number) const { return *reportSurveyQuestions.at(number - 1); }
};

/// The one-time questionnaire for parents that comes over a lesson report: an invitation, a start page, the gender
/// and diagnosis page, then the pages of the branch that the diagnosis answer chooses.
class ReportSurvey final : public Component {
public:
    static constexpr int pageCount = 7, firstQuestionPage = 1;
    /// How far the back button moves aside for the finish button.
    static constexpr float backButtonShift = 210;

    static void Describe(Type<ReportSurvey>& type);

    static inline Singleton<ReportSurvey> instance;

    Ref<SorvantiReport> sorvantiReport;
    std::vector<Ref<ReportSurveyPage>> pages;
    int pageIndex = 0;
    int lastPageIndex = -1;
    ReportSurveyBranch branch = ReportSurveyBranch::None;
    Ref<Object> popup;
    Ref<Image> mainBoard;
    Asset<Sprite> korSurveyBoardSprite, engSurveyBoardSprite;
    Ref<Object> backButton;
    Ref<ChangedImageHolder> nextButton;
    Ref<Object> exitButton;
    Ref<Animator> animator;
    bool isSorvantiReportStartAnimChecked = false;

    const Asset<Sprite>& surveyBoardSprite() const;
    void SetSorvantiReport(SorvantiReport& report) { sorvantiReport = &report; }

    void OnPopupConfirmButtonClicked();
    void OnPopupCancelButtonClicked() { animator->SetBool("isPopupCanceled", true); }
    void OnStartButtonClicked();
    void OnNextButtonClicked();
    void OnBackButtonClicked();
    void OnExitButtonClicked();
    void OnCancelButtonClicked();

    void SetPage();
    void SetActiveNextButton(bool areAllAnswered);
    void SaveData();
    void RemoveReport();

    ReportSurveyPage& Page(int index) const { return *pages.at(index); }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void ShowExitButton(bool isShown);
};

/// On the invitation's way out: a declined survey takes the report with it.
class ReportSurveyPopupCancelDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

/// On the survey's way out: a cancelled survey takes the report with it.
class ReportSurveyExitAnimDetection final : public StateBehaviour {
    void OnStateEnter(Animator& animator) override;
    void OnStateExit(Animator& animator) override { animator.Owner().Destroy(); }
};

}  // namespace zendalo
