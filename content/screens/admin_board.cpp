/*
 * Builds a popup with three number fields and three buttons, and connects them to an AdminSettings
 * component on the root. The component gets references to the fields, and the taps reach it
 * through method names given as strings, so a renamed handler has to be changed here too. The
 * states at the end slide the card in and out.
 */
#include "frame/admin_settings.h"
#include "kit/recipes.h"
#include "kit/ui.h"

namespace zendalo::content {
namespace {

InputField& AddCount(Object& card, const std::string& key, float x) {
    AddLabel(card, key, {x, 210}, {480, 110}, {.size = 52});
    InputField& field = AddInputField(card, key, {x, 70}, {420, 150});
    // Together with the limit of three characters this keeps an entry between 0 and 999, or empty.
    field.isDigitsOnly = true;
    field.characterLimit = 3;
    return field;
}

void AdminBoard(Object& root) {
    Object& card = MakePopup(root, {1800, 1000});
    auto& admin = root.Add<AdminSettings>();
    AddLabel(card, "admin_settings_title", {0, 385}, {1400, 140}, {.size = 76});
    admin.zendaloStoryEduSessionCountField = AddCount(card, "admin_settings_stories", -530);
    admin.zendaloGameEduSessionCountField = AddCount(card, "admin_settings_games", 0);
    admin.ruvoStoryEduSessionCountField = AddCount(card, "admin_settings_ruvo", 530);
    OnTap(AddTextButton(card, "Origin Mode Button", "admin_settings_origin", white, {-390, -270}, {700, 170}), admin,
          "OnOriginModeSettingButtonClicked");
    OnTap(AddTextButton(card, "Test Mode Button", "admin_settings_test", leaf, {390, -270}, {700, 170}), admin,
          "OnTestModeSettingButtonClicked");
    OnTap(AddRoundButton(card, "Cancel Button", "close", coral, {830, 430}), admin, "OnCancelButtonClicked");

    States states;
    states.Add("Away", PopupAway()).When("down", "Down");
    states.Add("Down", PopupIn()).With<AdminBoardDownDetection>().Then("Open");
    // The way out starts from here, so an "up" takes effect once the card has fully come in.
    states.Add("Open").When("up", "Up");
    states.Add("Up", PopupOut()).With<AdminBoardUpDetection>().Then("Away");
    states.AttachTo(root);
}

const ScreenRecipe adminBoard("Test/Administrator Board", AdminBoard);

}  // namespace
}  // namespace zendalo::content
