/*
 * Checks the survey that comes over a development report, by tapping through its buttons and then
 * reading the record it leaves in the preferences. Each test gets a fresh fixture with a chapter
 * 10 report; Pop shows the newest report, and Begin goes on through the invitation to page 1. The
 * answers there pick one of three paths: pages 2, 3 and 4 after Yes, page 5 after No, and page 6
 * after the answer named but. Exit saves the answers and keeps the report, while cancelling closes
 * both.
 */
#include "parents/report_survey.h"

#include <gmock/gmock.h>

#include "base/date_time.h"
#include "data/backup.h"
#include "parents/report_survey_data.h"
#include "runtime/world.h"
#include "support/reports.h"

namespace zendalo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The lowest chapter whose report brings the invitation: a report of chapter 9 comes alone, one of
// chapter 10 does not.
constexpr int firstSurveyChapter = 10;

struct Survey : ::testing::Test {
    Harness app;

    // The report is stored after the launch, and a test may store another one on top, which Pop
    // then shows instead.
    Survey() {
        app.StoreChild("B", {{EduSessionType::ZendaloStoryEduSession, 1}});
        app.LaunchToHome();
        ContentsDataManager::Record().birthday = "2019/03";
        StoreReport(firstSurveyChapter, {5, 5, 5, 5, 5, 5, 5});
    }

    /// Pops the newest report, and waits until whatever comes over it has come in.
    void Pop() {
        PopReport(app);
        app.Wait(1.5);
    }

    /// From the invitation to the first page of questions.
    ReportSurvey& Begin() {
        Pop();
        EXPECT_TRUE(ReportSurvey::instance);
        app.Tap("Survey Popup Confirm Button");
        app.Wait(1);
        app.Tap("Start Button");
        // The reference holds only while the survey is open, so after an exit or a cancel the
        // tests read Stored() instead.
        return *ReportSurvey::instance;
    }

    void Answer(std::initializer_list<const char*> answers) {
        for (const char* answer : answers) app.Tap(std::string("Answer ") + answer);
    }
    /// Types into the free-text field of the page in front.
    void Type(const std::string& text) {
        app.Tap("Field");
        app.Type(text);
        app.Press({-20, -20});
        app.Release();
    }

    bool Shows(const char* name) const {
        // An object that is missing counts as not shown, just like an inactive one.
        const Object* found = FindObjectNamed(name);
        return found && found->IsActive();
    }
    float BackX(const ReportSurvey& survey) const { return survey.backButton->anchoredPosition.x; }
    bool MayGoOn(const ReportSurvey& survey) const { return survey.nextButton->Get<Button>().interactable; }

    ReportSurveyData Stored() const {
        // Reads the saved preferences and not the survey's memory, so a change that was only
        // cached does not appear here.
        return FromJson<ReportSurveyData>(Json::Parse(Prefs().GetString("development_report_survey_data")));
    }
};

TEST_F(Survey, ComesFromTheTenthChapterOnAtMostThreeTimesARun) {
    StoreReport(firstSurveyChapter - 1, {5, 5, 5, 5, 5, 5, 5});
    Pop();
    EXPECT_FALSE(ReportSurvey::instance);
    EXPECT_EQ(Prefs().GetString("development_report_survey_data"), "");
    app.Tap("Report Close Button");
    app.Wait(1);

    StoreReport(firstSurveyChapter + 1, {5, 5, 5, 5, 5, 5, 5});
    for (int offer = 0; offer < 3; ++offer) {
        Pop();
        ASSERT_TRUE(ReportSurvey::instance) << offer;
        app.Tap("Survey Popup Cancel Button");
        app.Wait(1);
        EXPECT_FALSE(ReportSurvey::instance);
        EXPECT_FALSE(SorvantiReport::Instance) << "declining closes the report too";
    }
    // Three offers were declined, yet the saved limit is still 3; that is why the restart below
    // brings the invitation back.
    EXPECT_EQ(Stored().popCountLimit, 3) << "only the cached record counts down";
    Pop();
    EXPECT_FALSE(ReportSurvey::instance);
    EXPECT_TRUE(SorvantiReport::Instance);

    app.Restart();
    Pop();
    EXPECT_TRUE(ReportSurvey::instance);
}

TEST_F(Survey, TheNoBranchStoresItsReasonsWithTheTypedOneAndKeepsTheReport) {
    ReportSurvey& survey = Begin();
    EXPECT_FALSE(MayGoOn(survey));
    Answer({"girl", "No"});
    ASSERT_TRUE(MayGoOn(survey));
    app.Tap("Next Button");
    EXPECT_EQ(survey.pageIndex, 5);
    EXPECT_FALSE(Shows("Exit Button"));
    Answer({"fun", "thinking", "school"});
    // A second tap on school takes the choice back, which leaves fun, thinking and the typed text
    // for the record.
    Answer({"school"});
    Type("Grandma likes it");
    ASSERT_TRUE(Shows("Exit Button"));
    // Calls the handler directly, so the page has to hold at 5 by its own rule and not because a
    // button is hidden or disabled.
    survey.OnNextButtonClicked();
    EXPECT_EQ(survey.pageIndex, 5) << "the branch ends on its last page";
    app.Tap("Exit Button");
    app.Wait(1);

    const ReportSurveyData stored = Stored();
    EXPECT_TRUE(stored.isSurveyCompleted);
    EXPECT_EQ(stored.gender, "A girl");
    EXPECT_EQ(stored.wonDiagnosis, "No");
    // -1 means that no number of months was given: the No branch does not pass page 2, where it is
    // typed.
    EXPECT_EQ(stored.monthsOnDiagnosis, -1);
    EXPECT_THAT(stored.causesOfPlaying,
                ElementsAre("Because it is fun", "To grow thinking skills", "Grandma likes it"));
    EXPECT_THAT(stored.diagnosedDiseases, IsEmpty());
    const auto completed = DateTime::Parse(stored.creationDateTime);
    ASSERT_TRUE(completed);
    EXPECT_LT(DateTime::Parse(UtcNowText())->SecondsSince(*completed), 5) << "the time is in UTC";
    EXPECT_FALSE(ReportSurvey::instance);
    EXPECT_TRUE(SorvantiReport::Instance);

    const DatabaseCall uploaded = Backup::SurveyNode().GetValue();
    app.WaitUntil("the backup is read", [&] { return uploaded->outcome == DatabaseOperation::Outcome::Succeeded; });
    // Both sides go through the same struct and serializer, so key order or spacing in the
    // uploaded text cannot make them differ.
    EXPECT_EQ(ToJson(FromJson<ReportSurveyData>(uploaded->value)).Dump(), ToJson(stored).Dump())
        << "the closing survey uploads its record";
    app.Tap("Report Close Button");
    app.Wait(1);
    // A completed survey is not offered again, even for chapter 15, which is well past the first
    // survey chapter.
    EXPECT_FALSE(ReportSurveyDataController::HasToBeSurveyPopped(firstSurveyChapter + 5));
}

TEST_F(Survey, TheYesBranchWalksItsPagesAndTheFinishButtonFollowsTheAnswers) {
    ReportSurvey& survey = Begin();
    Answer({"boy", "Yes"});
    app.Tap("Next Button");
    EXPECT_EQ(survey.pageIndex, 2);
    Type("3.5");
    EXPECT_THAT(survey.Page(2).Question(1).Answers(), ElementsAre("35")) << "the field takes digits only";
    Answer({"language"});
    app.Tap("Next Button");
    EXPECT_EQ(survey.pageIndex, 3);
    app.Tap("Back Button");
    EXPECT_EQ(survey.pageIndex, 2);
    app.Tap("Back Button");
    EXPECT_EQ(survey.pageIndex, 1);
    EXPECT_FALSE(Shows("Back Button"));

    // Two taps pass pages 1 and 2 again without any answering, so going back has kept the earlier
    // answers.
    app.Tap("Next Button");
    app.Tap("Next Button");
    Answer({"speech", "play"});
    app.Tap("Next Button");
    ASSERT_EQ(survey.pageIndex, 4);
    const float backX = BackX(survey);
    EXPECT_FALSE(Shows("Exit Button"));
    // The first answer on the last page brings the Exit button and moves the back button left by
    // backButtonShift; taking that answer back undoes both.
    Answer({"home"});
    EXPECT_TRUE(Shows("Exit Button"));
    EXPECT_FLOAT_EQ(BackX(survey), backX - ReportSurvey::backButtonShift);
    Answer({"home"});
    EXPECT_FALSE(Shows("Exit Button"));
    EXPECT_FLOAT_EQ(BackX(survey), backX);
    Answer({"hospital"});
    survey.OnNextButtonClicked();
    EXPECT_EQ(survey.pageIndex, 4) << "the branch ends on its last page";
    // What a keyboard cannot type here may still come from elsewhere, such as a pasted text.
    survey.Page(2).Question(1).inputFields.front()->text = "3.5";
    app.Tap("Exit Button");
    app.Wait(1);

    const ReportSurveyData stored = Stored();
    EXPECT_EQ(stored.monthsOnDiagnosis, -1) << "3.5 is not a whole number of months";
    EXPECT_THAT(stored.diagnosedDiseases, ElementsAre("Language delay"));
    EXPECT_THAT(stored.takingTreatments, ElementsAre("Speech therapy", "Play therapy"));
    EXPECT_THAT(stored.takingTreatmentPlaces, ElementsAre("Hospital"));
    EXPECT_THAT(stored.causesOfPlaying, IsEmpty());
}

TEST_F(Survey, TheWorriesBranchShowsTitledChoicesAndCancellingSavesNothing) {
    ReportSurvey& survey = Begin();
    Answer({"girl", "Yes", "but"});
    app.Tap("Next Button");
    EXPECT_EQ(survey.branch, ReportSurveyBranch::DiagnosisBut);
    EXPECT_EQ(survey.pageIndex, 6);
    Answer({"memory", "feelings"});
    const ReportSurveyQuestion& worries = survey.Page(6).Question(1);
    EXPECT_EQ(worries.selectedButtons.size(), 2u);
    EXPECT_EQ(worries.buttons.at(2)->text().color, worries.titledButtonBlackTextColor);

    app.Tap("Back Button");
    app.Tap("Next Button");
    // Back on page 1, Yes replaces the earlier choice, so Next leads to page 2 now and no longer
    // to page 6.
    app.Tap("Back Button");
    Answer({"Yes"});
    app.Tap("Next Button");
    ReportSurveyQuestion& months = survey.Page(2).Question(1);
    Type("12");
    EXPECT_TRUE(months.isAnswered);
    EXPECT_THAT(months.Answers(), ElementsAre("12"));

    app.Tap("Survey Cancel Button");
    app.Wait(1);
    EXPECT_FALSE(ReportSurvey::instance);
    // Unlike Exit, cancelling takes the report away together with the survey.
    EXPECT_FALSE(SorvantiReport::Instance);
    EXPECT_FALSE(Stored().isSurveyCompleted);
}

}  // namespace
}  // namespace zendalo::testing
