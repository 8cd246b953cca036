/*
 * Builds a popup with three level cards, a name field and buttons to confirm or cancel, and wires
 * them to one ProfileManager on the root. That component holds references to the parts and gets
 * their taps by method name, so the strings given to OnTap must match its methods. Between uses
 * the popup rests in Away.
 */
#include "kit/recipes.h"
#include "kit/ui.h"
#include "parents/profile_manager.h"

namespace zendalo::content {
namespace {

Button& AddLevel(ProfileManager& profile, Object& card, const std::string& level, const char* picture, Color color,
                 float x) {
    Object& button = AddCard(card, "Level " + level, {x, 150}, {500, 500});
    AddImage(button, "Picture", Noto(picture), {0, 80}, Vec2(250));
    AddText(AddImage(button, "Letter", DiscSprite(color), {-165, 165}, Vec2(110)), level, {}, Vec2(110),
            {.size = 76, .color = white});
    AddLabel(button, "profile_level_" + level, {0, -135}, {450, 170}, {.size = 48});
    Object& outline = AddImage(button, "Outline", RimSprite(leaf, 58, 18), {}, Vec2(524));
    AddImage(outline, "Tick", RoundButtonSprite(leaf, "tick"), Vec2(230), {110, 118});
    // The level's letter travels with the tap, so one handler serves the three cards.
    return OnTap(button, profile, "OnLevelButtonClicked", level);
}

void Profile(Object& root) {
    Object& card = MakePopup(root, {1900, 1240});
    auto& profile = root.Add<ProfileManager>();
    AddLabel(card, "profile_title", {0, 515}, {1400, 140}, {.size = 76});
    profile.aLevelBtn = AddLevel(profile, card, "A", "seedling", coral, -570);
    profile.bLevelBtn = AddLevel(profile, card, "B", "potted-plant", sky, 0);
    profile.cLevelBtn = AddLevel(profile, card, "C", "deciduous-tree", lilac, 570);

    // On the first run the name field is hidden, and uncovers this note.
    AddLabel(card, "profile_level_note", {0, -235}, {1000, 120}, {.size = 46, .isBold = false});
    // Its 1060 by 140 covers the 1000 by 120 note on the same spot, so it has to come after the
    // note to be drawn on top.
    profile.inputField = AddInputField(card, "Name Field", {0, -235}, {1060, 140});
    profile.inputField->characterLimit = 16;
    profile.inputFieldTitle = AddText(card, "", {-725, -235}, {330, 140}, {.size = 56, .align = TextAlign::Right});

    profile.confirmBtn = OnTap(AddTextButton(card, "Confirm Button", "popup_confirm_btn", leaf, {0, -460}, {640, 170}),
                               profile, "OnConfirmButtonClicked");
    profile.cancelButton = AddRoundButton(card, "Cancel Button", "close", coral, {880, 550});
    OnTap(*profile.cancelButton, profile, "OnCancelButtonClicked");

    States states;
    states.Add("Away", PopupAway()).When("isForDown", "Down");
    // One parameter drives both directions: at 0 it sends the popup from Down to Up, and Up falls
    // back to Away, ready for the next call.
    states.Add("Down", PopupIn()).When("isForDown", "Up", 0);
    states.Add("Up", PopupOut()).With<ProfileUpAnimDetection>().Then("Away");
    states.AttachTo(root);
}

const ScreenRecipe profile("Profile Manager", Profile);

}  // namespace
}  // namespace zendalo::content
