// The form in which parents ask for their child's lost chapters.

#include "data/contents_recovery.h"

#include "kit/recipes.h"
#include "kit/ui.h"

namespace zendalo::content {
namespace {

constexpr Color softInk = Color::Hex(0x75655a);
constexpr TextStyle fieldTitle{.size = 52, .align = TextAlign::Right};

// The title is aligned right and ends at -100, and the field begins at -70, so the two read as one
// line whatever the length of the translated title.
InputField& AddField(Object& form, const std::string& titleKey, float y, bool isDigitsOnly) {
    AddLabel(form, titleKey, {-420, y}, {640, 130}, fieldTitle);
    InputField& field = AddInputField(form, isDigitsOnly ? "Count Field" : "Topic Field", {250, y}, {640, 130});
    field.isDigitsOnly = isDigitsOnly;
    // A count has up to three digits, a topic up to 30 characters.
    field.characterLimit = isDigitsOnly ? 3 : 30;
    return field;
}

void ContentsRecoveryBoardScreen(Object& root) {
    Object& board = MakePopup(root, {1800, 1080});
    // Sits on the root, next to the animator that moves the board, and not on the card that is
    // moved.
    auto& recovery = root.Add<ContentsRecoveryBoard>();
    AddImage(board, "Picture", Noto("card-index-dividers"), {0, 380}, Vec2(170));
    AddLabel(board, "content_recov_title", {0, 235}, {1500, 110}, {.size = 66});
    AddLabel(board, "content_recov_message", {0, 85}, {1500, 180}, {.size = 44, .color = softInk, .isBold = false});

    // Korean families are also asked what the last lesson was about.
    Object& korean = AddNode(board, "Korean Form", {0, -110});
    // The three forms stand in the same place and would cover each other if shown together. The
    // component gets each one as a group, so that it can be switched as a whole.
    recovery.korInputFieldGroup = korean;
    // The rows are 160 apart and 130 high, which leaves a gap of 30. The other two forms have a
    // single row and centre it at 0.
    recovery.korLastContentsCountInputField = AddField(korean, "content_recov_count", 40, true);
    recovery.korLastContentsTopicInputField = AddField(korean, "content_recov_topic", -120, false);
    Object& english = AddNode(board, "English Form", {0, -110});
    recovery.engInputFieldGroup = english;
    recovery.engLastContentsCountInputField = AddField(english, "content_recov_count", 0, true);
    Object& khmer = AddNode(board, "Khmer Form", {0, -110});
    recovery.khmInputFieldGroup = khmer;
    recovery.khmLastContentsCountInputField = AddField(khmer, "content_recov_count", 0, true);

    OnQuietTap(
        AddTextButton(board, "Recovery Request Button", "content_recov_request_btn", leaf, {0, -410}, {640, 160}),
        recovery, "OnRecoveryRequestButtonClicked");
    OnQuietTap(AddRoundButton(board, "Recovery Cancel Button", "close", coral, {820, 460}), recovery,
               "OnCancelButtonClicked");

    States states;
    states.Add("Away", PopupAway()).When("down", "Down");
    // There is no resting state after this one: the card stays where the clip ends until "up" is
    // set.
    states.Add("Down", PopupIn()).When("up", "Up");
    states.Add("Up", PopupOut()).With<ContentsRecoveryBoardUpDetection>().Then("Away");
    // AttachTo returns the animator, and the component keeps it to drive the states by their
    // parameters.
    recovery.animator = states.AttachTo(root);
}

const ScreenRecipe contentsRecoveryBoard("Contents Recovery Board", ContentsRecoveryBoardScreen);

}  // namespace
}  // namespace zendalo::content
