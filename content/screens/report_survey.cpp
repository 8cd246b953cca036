// The parents' survey: an invitation over the lesson report, then a board of seven pages, one shown at a time.

#include "parents/report_survey.h"

#include "frame/localized_components.h"
#include "kit/recipes.h"
#include "kit/ui.h"

namespace zendalo::content {
namespace {

using Category = ReportSurveyQuestionCategory;

constexpr Vec2 boardSize{2280, 1330};
constexpr Vec2 choiceSize{640, 136}, titledChoiceSize{640, 196};
constexpr float titleGap = 112, rowGap = 28;
constexpr Color softInk = Color::Hex(0x75655a);
constexpr TextStyle questionStyle{.size = 54, .align = TextAlign::Left};

/// A page: its questions are laid from the top down.
class PageLayout {
public:
    // A page starts hidden and joins survey.pages as it is made, so pages must be laid out in the
    // order of their numbers for an index in that list to match the name.
    PageLayout(ReportSurvey& survey, Object& pages, int number)
        : page(Hidden(AddNode(pages, "Page " + std::to_string(number)))) {
        survey.pages.emplace_back(&page.Add<ReportSurveyPage>());
    }

    Object& Node() const { return page; }

    ReportSurveyQuestion& AddQuestion(const std::string& key, Category category) {
        const int number = static_cast<int>(Survey().reportSurveyQuestions.size()) + 1;
        // The question's node stays at the height where its title begins, while the cursor moves
        // on. Whatever is added to the question later is placed by the cursor and turned into the
        // node's frame by Within.
        Object& node = AddNode(page, "Question " + std::to_string(number), {0, top});
        AddLabel(node, key, {0, -titleGap / 2}, {boardSize.x - 240, titleGap}, questionStyle);
        top -= titleGap;
        auto& question = node.Add<ReportSurveyQuestion>();
        question.reportSurveyPage = Survey();
        question.category = category;
        Survey().reportSurveyQuestions.emplace_back(&question);
        return question;
    }

    /// Answer buttons in rows of `columns`. A button's name ends with the last word of its key.
    void AddChoices(ReportSurveyQuestion& question, const std::vector<std::string>& keys, int columns,
                    Vec2 size = choiceSize) {
        // Rounds up, so a part-filled last row still gets its space: five answers in three columns
        // make (5 + 2) / 3 = 2 rows.
        const int rows = (static_cast<int>(keys.size()) + columns - 1) / columns;
        const Vec2 pitch = size + rowGap;
        // The grid is given by its centre, half its height below the cursor. On a fresh page the
        // title brings the cursor from 470 to 358; one row with a pitch of 164 is then centred at
        // 276, which is -194 from the question's node at 470, and the cursor ends at 194.
        const std::vector<Vec2> places =
            Grid(static_cast<int>(keys.size()), columns, pitch, {0, top - rows * pitch.y / 2});
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Object& button = AddTextButton(question.Owner(), "Answer " + LastWord(keys[i]), keys[i], white,
                                           Within(question, places[i]), size);
            // Relies on AddTextButton making the label the button's first child.
            button.Child(0).Get<Text>().fontSize = 50;
            question.buttons.emplace_back(&Choice(button, sky));
            OnTap(button, question, "OnButtonClicked", Ref<Entity>(question.buttons.back().Get()));
        }
        top -= rows * pitch.y;
    }

    /// Buttons with a title and a line below it.
    void AddTitledChoices(ReportSurveyQuestion& question, const std::vector<std::string>& keys, int columns) {
        const int rows = (static_cast<int>(keys.size()) + columns - 1) / columns;
        const Vec2 pitch = titledChoiceSize + rowGap;
        const std::vector<Vec2> places =
            Grid(static_cast<int>(keys.size()), columns, pitch, {0, top - rows * pitch.y / 2});
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Object& button = AddCard(question.Owner(), "Answer " + LastWord(keys[i]), Within(question, places[i]),
                                     titledChoiceSize, lilac, 56);
            const Vec2 inner = titledChoiceSize - Vec2(60, 0);
            // Unchosen, the title is white and the line below it dark; chosen, the other way round.
            AddLabel(button, keys[i], {0, 42}, {inner.x, 80}, {.size = 52, .color = white});
            AddLabel(button, keys[i] + "_detail", {0, -40}, {inner.x, 84},
                     {.size = 38, .color = question.titledButtonBlackTextColor, .isBold = false});
            auto& holder = Choice(button, sky);
            // Replaces the sprite that Choice has just set: that one is made with 64 for the plain
            // buttons, while these cards are made with 56, and the shape should stay the same when
            // the colour changes.
            holder.imageForChange = FramedCardSprite(sky, 56);
            question.buttons.emplace_back(&holder);
            OnTap(button, question, "OnTitledButtonClicked", Ref<Entity>(&holder));
        }
        top -= rows * pitch.y;
    }

    InputField& AddField(ReportSurveyQuestion& question, const std::string& placeholderKey, float width, float x = 0) {
        // The field is 120 high and centred 64 below the cursor, which leaves 4 above and 4 below
        // it; with the row gap, a field uses up 156.
        InputField& field = AddInputField(question.Owner(), "Field", Within(question, {x, top - 64}), {width, 120});
        field.placeholder->text = TextOf(placeholderKey, Language::English);
        field.placeholder->Owner().Add<LocalizedText>().key = placeholderKey;
        field.characterLimit = 40;
        field.onChange.emplace_back(question, "CheckInputTextValue");
        question.inputFields.emplace_back(&field);
        top -= 128 + rowGap;
        return field;
    }

    void Skip(float height) { top -= height; }

private:
    Object& page;
    // The cursor: the height, in the page's frame, at which the next thing begins. It starts just
    // under the board's band, whose lower edge is at 485, and only goes down. A method that adds
    // something must lower it by the full height used, or the next thing will overlap.
    float top = 470;

    ReportSurveyPage& Survey() const { return page.Get<ReportSurveyPage>(); }

    /// From the page's frame to the question's.
    static Vec2 Within(const ReportSurveyQuestion& question, Vec2 onPage) {
        return onPage - question.Owner().anchoredPosition;
    }

    // "report_survey_diagnosis_Yes" gives "Yes". For a key with no underscore, rfind returns npos,
    // adding 1 wraps to 0, and the whole key comes back.
    static std::string LastWord(const std::string& key) { return key.substr(key.rfind('_') + 1); }

    static ChangedImageHolder& Choice(Object& button, Color chosen) {
        auto& holder = button.Add<ChangedImageHolder>();
        // Takes the picture the button wears at this moment as the unchosen look, so the button
        // must have its final sprite before this is called.
        holder.defaultImage = button.Get<Image>().sprite;
        // Besides its colour, a chosen answer wears a dark frame.
        holder.imageForChange = FramedCardSprite(chosen, 64);
        holder.defaultTextColor = ink;
        holder.changedTextColor = white;
        return holder;
    }
};

void AddStartPage(ReportSurvey& survey, Object& pages) {
    PageLayout layout(survey, pages, 0);
    Object& page = layout.Node();
    // Undoes the hiding done by PageLayout: of the seven pages, this is the one to be seen first.
    page.SetActive(true);
    AddImage(page, "Picture", Noto("clipboard"), {0, 260}, Vec2(300));
    AddLabel(page, "report_survey_start_title", {0, 40}, {1800, 120}, {.size = 70});
    AddLabel(page, "report_survey_start_message", {0, -140}, {1700, 230},
             {.size = 48, .color = softInk, .isBold = false});
    OnTap(AddTextButton(page, "Start Button", "report_survey_start_btn", leaf, {0, -400}, {600, 170}), survey,
          "OnStartButtonClicked");
}

void AddQuestionPages(ReportSurvey& survey, Object& pages) {
    PageLayout first(survey, pages, 1);
    auto& gender = first.AddQuestion("report_survey_gender_question", Category::ClickOne);
    first.AddChoices(gender, {"report_survey_gender_girl", "report_survey_gender_boy"}, 2);
    first.Skip(30);
    // The branch comes from the ends of these names: Yes, No and but.
    auto& diagnosis = first.AddQuestion("report_survey_diagnosis_question", Category::ClickOne);
    first.AddChoices(diagnosis, {"report_survey_diagnosis_Yes", "report_survey_diagnosis_No"}, 2);
    // A second call for the same question goes on below the first row and adds to the same list of
    // buttons, so the three exclude one another as one ClickOne question. The width, 640 * 2 + 28
    // = 1308, matches the row above.
    first.AddChoices(diagnosis, {"report_survey_diagnosis_but"}, 1, {choiceSize.x * 2 + rowGap, choiceSize.y});

    PageLayout months(survey, pages, 2);
    auto& since = months.AddQuestion("report_survey_months_question", Category::ClickOne);
    InputField& field = months.AddField(since, "report_survey_months_placeholder", 420, -500);
    field.isDigitsOnly = true;
    field.characterLimit = 3;
    // Placed by hand in the question's frame to stand on the field's line: the title takes 112 and
    // the field's centre is 64 further down. The field ends at x = -290 and this label begins at
    // -270.
    AddLabel(since.Owner(), "report_survey_months_unit", {-20, -titleGap - 64}, {500, 110},
             {.size = 52, .isBold = false, .align = TextAlign::Left});
    auto& diseases = months.AddQuestion("report_survey_diseases_question", Category::ClickMultiple);
    months.AddChoices(
        diseases,
        {"report_survey_disease_autism", "report_survey_disease_attention", "report_survey_disease_language",
         "report_survey_disease_development", "report_survey_disease_learning", "report_survey_disease_intellect"},
        3);
    months.AddField(diseases, "report_survey_other_placeholder", 1400);

    const auto addListPage = [&](int number, const std::string& question, const std::vector<std::string>& answers) {
        // With five or six answers the cursor goes from 470 to 328 after the title and the skip,
        // to 0 after two rows, and to -186 after the second skip and the field. That stays clear
        // of the lower buttons, whose top is at -465; a third row would still fit, a fourth would
        // not.
        PageLayout layout(survey, pages, number);
        auto& asked = layout.AddQuestion(question, Category::ClickMultiple);
        layout.Skip(30);
        layout.AddChoices(asked, answers, 3);
        layout.Skip(30);
        layout.AddField(asked, "report_survey_other_placeholder", 1400);
    };
    addListPage(
        3, "report_survey_treatments_question",
        {"report_survey_treatment_speech", "report_survey_treatment_play", "report_survey_treatment_motor",
         "report_survey_treatment_thinking", "report_survey_treatment_behaviour", "report_survey_treatment_medicine"});
    addListPage(4, "report_survey_places_question",
                {"report_survey_place_hospital", "report_survey_place_centre", "report_survey_place_school",
                 "report_survey_place_community", "report_survey_place_home"});
    addListPage(5, "report_survey_causes_question",
                {"report_survey_cause_thinking", "report_survey_cause_school", "report_survey_cause_fun",
                 "report_survey_cause_screen", "report_survey_cause_advice"});

    PageLayout worries(survey, pages, 6);
    auto& worried = worries.AddQuestion("report_survey_worries_question", Category::ClickMultiple);
    worries.AddTitledChoices(
        worried,
        {"report_survey_worry_attention", "report_survey_worry_speech", "report_survey_worry_memory",
         "report_survey_worry_friends", "report_survey_worry_movement", "report_survey_worry_feelings"},
        3);
    worries.AddField(worried, "report_survey_other_placeholder", 1400);
}

void AddInvitation(ReportSurvey& survey, Object& root) {
    Object& popup = AddCard(root, "Popup", {}, {1560, 940}, paper, 72);
    survey.popup = popup;
    AddImage(popup, "Picture", Noto("clipboard"), {0, 270}, Vec2(220));
    AddLabel(popup, "report_survey_popup_title", {0, 90}, {1400, 110}, {.size = 66});
    AddLabel(popup, "report_survey_popup_message", {0, -80}, {1340, 220},
             {.size = 46, .color = softInk, .isBold = false});
    OnTap(AddTextButton(popup, "Survey Popup Cancel Button", "report_survey_popup_cancel", sand, {-330, -330},
                        {560, 160}),
          survey, "OnPopupCancelButtonClicked");
    OnTap(AddTextButton(popup, "Survey Popup Confirm Button", "report_survey_popup_confirm", leaf, {330, -330},
                        {560, 160}),
          survey, "OnPopupConfirmButtonClicked");
}

void AddBoard(ReportSurvey& survey, Object& root) {
    survey.engSurveyBoardSprite = CardSprite(paper, 72);
    survey.korSurveyBoardSprite = CardSprite(paper, 72);
    Object& board = Hidden(AddImage(root, "Board", survey.engSurveyBoardSprite, {}, boardSize));
    survey.mainBoard = board.Get<Image>();
    AddImage(board, "Band", PlateSprite(Tint(sky, 0.75f), 40), {0, 560}, {boardSize.x - 80, 150});
    AddLabel(board, "report_survey_title", {0, 565}, {1500, 120}, {.size = 62});
    OnTap(AddRoundButton(board, "Survey Cancel Button", "close", coral, {boardSize.x / 2 - 130, 560}),
          survey, "OnCancelButtonClicked");

    // The start page goes in before the others, as it has to be the first in survey.pages. The
    // lower buttons are added after this node and so lie above the pages.
    Object& pages = AddNode(board, "Pages");
    AddStartPage(survey, pages);
    AddQuestionPages(survey, pages);

    constexpr float buttonsY = -540;
    survey.backButton =
        Hidden(OnTap(AddTextButton(board, "Back Button", "report_survey_back_btn", sand, {-250, buttonsY}, {420, 150}),
                     survey, "OnBackButtonClicked")
                   .Owner());
    Object& next =
        Hidden(OnTap(AddTextButton(board, "Next Button", "report_survey_next_btn", leaf, {250, buttonsY}, {420, 150}),
                     survey, "OnNextButtonClicked")
                   .Owner());
    auto& holder = next.Add<ChangedImageHolder>();
    // The reverse of Choice: here the button's own green picture is the changed one, and the grey
    // card made below is the default.
    holder.imageForChange = next.Get<Image>().sprite;
    holder.defaultImage = CardSprite(pebble, 64);
    survey.nextButton = holder;
    // It covers the next button, which the last page has no use for.
    survey.exitButton =
        Hidden(OnTap(AddTextButton(board, "Exit Button", "report_survey_exit_btn", sun, {250, buttonsY}, {640, 150}),
                     survey, "OnExitButtonClicked")
                   .Owner());
}

void ReportSurveyScreen(Object& root) {
    Spread(root);
    Block(AddBackdrop(root, "Shade", Color::Hex(0x2b2340, 0.45f)));
    auto& survey = root.Add<ReportSurvey>();
    AddInvitation(survey, root);
    AddBoard(survey, root);

    // The pieces move by their centres, so the offset must exceed half their height plus half the
    // screen's. The board, 1330 high, still has its lower edge at 935 when it is up there.
    constexpr float aboveTheScreen = 1600;
    States states;
    states.Add("Away", Clip().Hold("Popup", Property::Y, aboveTheScreen).Hold("Shade", Property::Opacity, 0))
        .When("start", "Invitation");
    states.Add("Invitation", Slide("Popup", {0, aboveTheScreen}, {}, 0.5f, Ease::Overshoot) + Fade("Shade", 0, 1, 0.3f))
        .When("isPopupCanceled", "Invitation Out")
        .When("isConfirmed", "Invitation Out");
    // Refusing and accepting share this way out, and the graph goes on to Survey after either. It
    // doesn't tell the two apart itself; what sets a refusal apart is left to the detection
    // attached here.
    states.Add("Invitation Out", Slide("Popup", {}, {0, aboveTheScreen}, 0.35f, Ease::In))
        .With<ReportSurveyPopupCancelDetection>()
        .Then("Survey");
    states.Add("Survey", PopIn("Board")).When("isExit", "Exit");
    states.Add("Exit", Slide("Board", {}, {0, aboveTheScreen}, 0.35f, Ease::In) + Fade("Shade", 1, 0, 0.35f))
        .With<ReportSurveyExitAnimDetection>()
        .Then("Gone");
    // Nothing leads out of this state, unlike the report's Away: the survey runs once for a screen
    // that has been built.
    states.Add("Gone", Clip().Hold("Shade", Property::Opacity, 0));
    // The survey keeps the animator because its own parameters, such as isConfirmed and isExit,
    // are what move the graph along.
    survey.animator = states.AttachTo(root);
}

const ScreenRecipe reportSurvey("ReportSurvey", ReportSurveyScreen);

}  // namespace
}  // namespace zendalo::content
