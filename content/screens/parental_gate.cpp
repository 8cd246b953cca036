/*
 * Builds two popups: the gate in front of the parents' area, and the renewal notice. Gate gives
 * ParentsAuthBoard its titles and statements ready-drawn in three languages, two buttons to hold,
 * a progress bar and a set of animation states. The images for title and statement start without a
 * sprite, and the choice is left to the board. RenewalNotice is simpler: it connects its buttons
 * and toggle to their manager and plays its entrance at once.
 */
#include "kit/recipes.h"
#include "kit/ui.h"
#include "parents/parents_auth_board.h"
#include "sessions/home/renewal_notice.h"

namespace zendalo::content {
namespace {

// Used for the lettering and also for the image that shows it, so that both have the same size.
constexpr Vec2 titleSize{1100, 150}, statementSize{1360, 200};

Asset<Sprite> Title(const std::string& key, Language language) {
    return Lettering({TextOf(key, language), {}, 84, true, TextAlign::Centre, titleSize});
}

// The circle comes first and the triangle second, the same order in which Gate adds the hold
// buttons. Keep the two orders alike.
std::vector<Asset<Sprite>> Statements(Language language) {
    std::vector<Asset<Sprite>> sprites;
    for (const char* key : {"parents_gate_hold_circle", "parents_gate_hold_triangle"})
        sprites.push_back(Lettering({TextOf(key, language), {}, 62, false, TextAlign::Centre, statementSize}));
    return sprites;
}

void AddHoldButton(ParentsAuthBoard& gate, Object& card, std::string name, const char* shape, float x) {
    // Two rounded squares, the darker one 14 lower, make a raised key. This is why the picture is
    // 334 high and 320 wide, and why shapes are drawn around (160, 160) and not around the
    // picture's centre.
    const Asset<Sprite> face =
        Svg({320, 334},
            fmt::format(R"(<rect x="2" y="16" width="316" height="316" rx="56" fill="{}"/>)"
                        R"(<rect x="2" y="2" width="316" height="316" rx="56" fill="{}"/><g fill="#fff">{}</g>)",
                        Shade(sky), sky, shape));
    Object& object = AddSprite(card, std::move(name), face, {x, -90}, {}, layer::home + 2);
    AddBox(object);
    object.Add<Button>();  // Without a control of its own above the shade, the collider would be blocked.
    auto& button = object.Add<ParentsAuthCertificationButton>();
    // The link goes both ways: the button knows its board, and the board lists its buttons in the
    // order they were added.
    button.parentsAuthBoard = gate;
    gate.certButtons.emplace_back(button);
}

void Gate(Object& root) {
    using enum Language;
    Object& card = MakePopup(root, {1560, 1040});
    auto& gate = root.Add<ParentsAuthBoard>();
    gate.titleImage = AddImage(card, "Title", nullptr, {0, 390}, titleSize, ink).Get<Image>();
    // Each language has two titles, one for the usual gate and one for feedback. The statements
    // further down are shared by both.
    gate.korForParentsTitle = Title("parents_gate_title", Korean);
    gate.engForParentsTitle = Title("parents_gate_title", English);
    gate.khmForParentsTitle = Title("parents_gate_title", Khmer);
    gate.korDirectMessageTitle = Title("parents_gate_feedback_title", Korean);
    gate.engDirectMessageTitle = Title("parents_gate_feedback_title", English);
    gate.khmDirectMessageTitle = Title("parents_gate_feedback_title", Khmer);
    gate.statement = AddImage(card, "Statement", nullptr, {0, 215}, statementSize, ink).Get<Image>();
    gate.korStatementSprites = Statements(Korean);
    gate.engStatementSprites = Statements(English);
    gate.khmStatementSprites = Statements(Khmer);

    AddHoldButton(gate, card, "Hold Circle", R"(<circle cx="160" cy="160" r="92"/>)", -250);
    AddHoldButton(gate, card, "Hold Triangle",
                  R"(<path d="M160 76L250 234H70Z" stroke="#fff" stroke-width="16" stroke-linejoin="round"/>)", 250);

    // The width comes from the board, so a full bar and its track agree. The track is 24 larger in
    // both directions, which leaves a margin of 12 on every side.
    constexpr Vec2 barSize{ParentsAuthBoard::progressBarFullWidth, 72};
    Object& track = AddImage(card, "Track", PlateSprite(sand, 20), {0, -370}, barSize + Vec2(24));
    // Starts with no width at the left end of the track. With its pivot on the left, a growing
    // width extends the bar to the right and leaves its start in place.
    gate.progressBar = AddImage(track, "Bar", nullptr, {-barSize.x / 2, 0}, {0, barSize.y}, leaf);
    gate.progressBar->pivot = edge::left;
    OnQuietTap(AddRoundButton(card, "Gate Close Button", "close", coral, {720, 460}), gate, "Exit");

    // "down" leads from Away through Down to Shown, and "up" leads through Up to Gone. Down and
    // Shown both answer to "up", so the popup can also be sent away while it is still coming in.
    // Gone has no way out.
    States states;
    states.Add("Away", PopupAway()).When("up", "Up").When("down", "Down");
    states.Add("Down", PopupIn()).When("up", "Up").Then("Shown");
    states.Add("Shown").With<ParentsAuthBoardPopupAnimDetection>().When("up", "Up");
    states.Add("Up", PopupOut()).With<DestroyEndAnimDetection>().Then("Gone");
    states.Add("Gone", PopupAway());
    states.AttachTo(root);
}

void RenewalNotice(Object& root) {
    Object& card = MakePopup(root, {1700, 1140});
    auto& notice = root.Add<RenewalUpdateNoticeUIBundleManager>();
    AddLabel(card, "renewal_title", {0, 440}, {1300, 150}, {.size = 84});
    Character("arte").AddMoving(card, {-560, -90}, 0.95f, Move::Wave, Face::Happy);
    AddLabel(card, "renewal_body", {220, 130}, {1040, 400}, {.size = 58, .isBold = false, .align = TextAlign::Left});
    OnTap(AddTextButton(card, "Renewal Apply Button", "renewal_apply_btn", leaf, {0, -220}, {900, 170}), notice,
          "OnApplyButtonClicked");
    OnTap(AddRoundButton(card, "Renewal Exit Button", "close", coral, {790, 510}), notice, "OnExitButtonClicked");

    Object& choice = AddNode(card, "Renewal Toggle", {0, -420}, {900, 160});
    Object& box = AddImage(choice, "Box", PlateSprite(white, 24), {-390, 0}, Vec2(100));
    Spread(AddImage(box, "Rim", RimSprite(pebble, 24, 8)));
    AddLabel(choice, "renewal_dont_show_for_week", {70, 0}, {740, 140},
             {.size = 52, .isBold = false, .align = TextAlign::Left});
    // The toggle sits on the node that holds both box and label, not on the box alone. Its tick
    // starts hidden.
    notice.dontShowForWeek = choice.Add<Toggle>();
    notice.dontShowForWeek->mark = Hidden(AddImage(box, "Tick", Art("icons/tick"), {}, Vec2(72), leaf));
    // The entrance is played directly, without states such as those of the gate.
    Play(root, PopupIn());
}

const ScreenRecipe screens[]{{"ParentsAuthBoard", Gate}, {"RenewalUpdateNoticeUIBundleManager", RenewalNotice}};

}  // namespace
}  // namespace zendalo::content
