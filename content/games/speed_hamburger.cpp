// A burger stand. The chef builds a burger for a hungry friend, one layer at a time, and the child picks the right
// look of each layer from a panel of buttons before the clock runs out.

#include "weekend/games/speed_hamburger.h"

#include "kit/game_kit.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = SpeedHamburgerEQManager;

constexpr Vec2 layerSize{300, 160};  ///< What each drawing is made on.
// Buttons are 200 square; the pitches in AddPanel have to stay above that to keep them apart.
constexpr Vec2 buttonSize{200};
constexpr Vec2 burgerFoot{-470, -560}, customerFeet{-80, -640};
constexpr Vec2 exampleCentre{520, 330}, barCentre{520, 175}, panelCentre{520, -260};
// Far less than the 160 of a drawing, so the layers overlap and sit on each other: layer 0 is at
// 20 above the foot and layer 6 at 356.
constexpr float stackPitch = 56;

/// The looks of one ingredient: the right one first, then those that are not.
struct Ingredient {
    std::string name;
    // The index is the look. Entry 0 goes with LayerMarkup, and entries 1 to 3 go with the three
    // shapes in otherLooks, so a fifth pair here would need a fourth shape there.
    std::vector<std::pair<Color, Color>> looks;  ///< Body and detail.
};

// In the order of the ingredient types.
const std::array<Ingredient, 7> ingredients{{
    {"bottom bun",
     {{Color::Hex(0xf0a83c), Color::Hex(0xffe2a8)},
      {Color::Hex(0x6b4024), Color::Hex(0x9a6a45)},
      {Color::Hex(0xf6ecd2), Color::Hex(0xfffaf0)},
      {Color::Hex(0x86b6e8), Color::Hex(0xcfe4fa)}}},
    {"patty",
     {{Color::Hex(0x8a4b2a), Color::Hex(0x5e301a)},
      {Color::Hex(0x2f2521), Color::Hex(0x111111)},
      {Color::Hex(0xf4a0a0), Color::Hex(0xd46a6a)},
      {Color::Hex(0xb0b4bb), Color::Hex(0x7c8088)}}},
    {"tomato",
     {{Color::Hex(0xe8443a), Color::Hex(0xffd0c4)},
      {Color::Hex(0x8bc34a), Color::Hex(0xe0f2c0)},
      {Color::Hex(0xffd54f), Color::Hex(0xfff3c4)},
      {Color::Hex(0x9c5bd1), Color::Hex(0xe2cdf5)}}},
    {"bacon",
     {{Color::Hex(0xd9534f), Color::Hex(0xffe3d6)},
      {Color::Hex(0x6e3418), Color::Hex(0xb07a5a)},
      {Color::Hex(0xf7c6d0), Color::Hex(0xffffff)},
      {Color::Hex(0x7a9ad9), Color::Hex(0xe0e8ff)}}},
    {"lettuce",
     {{Color::Hex(0x6cc04a), Color::Hex(0xc8ee9e)},
      {Color::Hex(0xa98b4a), Color::Hex(0xd9c38f)},
      {Color::Hex(0xf2a3c7), Color::Hex(0xffe0ee)},
      {Color::Hex(0x3b6fb0), Color::Hex(0x9cc2ee)}}},
    {"cheese",
     {{Color::Hex(0xffc928), Color::Hex(0xe6a500)},
      {Color::Hex(0xf7f3e6), Color::Hex(0xd8d0b8)},
      {Color::Hex(0xff7a2f), Color::Hex(0xd75a16)},
      {Color::Hex(0x8fd6c8), Color::Hex(0x56a89a)}}},
    {"top bun",
     {{Color::Hex(0xf0a83c), Color::Hex(0xfff4d8)},
      {Color::Hex(0x6b4024), Color::Hex(0xd6c2ac)},
      {Color::Hex(0xf6ecd2), Color::Hex(0xc9b48e)},
      {Color::Hex(0x86b6e8), Color::Hex(0xffffff)}}},
}};

/// The attributes of an outline in the body's own darker tone.
std::string OutlineOf(Color body) {
    // The result is a run of attributes to be set inside a tag, not an element of its own.
    return fmt::format(R"(stroke="{}" stroke-width="6" stroke-linejoin="round")", Shade(Shade(body)));
}

/// The right look of an ingredient, drawn on 300 by 160.
std::string LayerMarkup(int type, Color body, Color detail) {
    const std::string outline = OutlineOf(body);
    // The cases follow the order of the ingredients table, and a type moved there must move here
    // and in otherLooks too.
    switch (type) {
        case 0:
            // The flat top at 70 and the round lower corners make the lower half of the bun; the
            // band from 78 to 92 in the detail colour lies just under its upper edge.
            return fmt::format(R"(<path d="M18 70H282V98Q282 140 240 140H60Q18 140 18 98Z" fill="{}" {}/>)"
                               R"(<path d="M26 78H274V92H26Z" fill="{}"/>)",
                               body, outline, detail);
        case 1:
            return fmt::format(R"(<rect x="16" y="52" width="268" height="64" rx="30" fill="{}" {}/>)"
                               R"(<path d="M70 70l20 28M130 70l20 28M190 70l20 28" stroke="{}" stroke-width="9" )"
                               R"(stroke-linecap="round"/>)",
                               body, outline, detail);
        case 2: {
            std::string slices;
            // Two slices around 90 and 210, each reaching 78 to either side, so they overlap
            // between 132 and 168 and the right one lies in front. The seeds take the body's
            // colour to stand out on the paler middle.
            for (const float x : {90.f, 210.f}) {
                slices += fmt::format(R"(<ellipse cx="{}" cy="84" rx="78" ry="40" fill="{}" {}/>)", x, body, outline);
                slices += fmt::format(R"(<ellipse cx="{}" cy="84" rx="50" ry="22" fill="{}"/>)", x, detail);
                for (const float dx : {-24.f, 0.f, 24.f})
                    slices += fmt::format(R"(<ellipse cx="{}" cy="84" rx="7" ry="10" fill="{}"/>)", x + dx, body);
            }
            return slices;
        }
        case 3:
            // The upper edge waves around 70 and the lower one around 106; the stripe runs at 88,
            // halfway between them.
            return fmt::format(R"(<path d="M16 70Q60 40 100 70T180 70T284 70V106Q240 136 200 106T120 106T16 106Z" )"
                               R"(fill="{}" {}/><path d="M22 88Q60 64 100 88T180 88T278 88" fill="none" stroke="{}" )"
                               R"(stroke-width="10" stroke-linecap="round"/>)",
                               body, outline, detail);
        case 4:
            return fmt::format(R"(<path d="M10 80Q30 46 56 72Q80 40 110 70Q140 38 165 70Q192 40 218 70Q246 42 268 72)"
                               R"(Q292 58 290 90Q270 120 240 102Q214 128 186 104Q158 130 130 104Q102 130 76 104)"
                               R"(Q48 124 26 102Q6 100 10 80Z" fill="{}" {}/>)"
                               R"(<path d="M40 86Q150 70 262 88" fill="none" stroke="{}" stroke-width="7" )"
                               R"(stroke-linecap="round"/>)",
                               body, outline, detail);
        case 5:
            // The lower edge dips to 124 and 130, which gives the two hanging corners. Plain {}
            // marks take one argument each, so the detail colour is passed once for every hole.
            return fmt::format(R"(<path d="M14 62H286L266 86L240 124L216 86H110L84 130L60 86Z" fill="{}" {}/>)"
                               R"(<circle cx="150" cy="74" r="8" fill="{}"/><circle cx="200" cy="72" r="6" fill="{}"/>)"
                               R"(<circle cx="96" cy="73" r="6" fill="{}"/>)",
                               body, outline, detail, detail, detail);
        // Type 6, the top bun, and any number without a case of its own.
        default: {
            std::string seeds;
            // Each seed has its centre and its tilt. The centre is given again to rotate(),
            // because without it SVG turns about the corner of the drawing and the seeds would
            // wander off the bun.
            for (const auto& [x, y, angle] : {std::tuple(90, 76, -30), std::tuple(130, 52, -10),
                                              std::tuple(172, 50, 12), std::tuple(212, 72, 30), std::tuple(150, 88, 0)})
                seeds +=
                    fmt::format(R"x(<ellipse cx="{}" cy="{}" rx="9" ry="5" transform="rotate({} {} {})" fill="{}"/>)x",
                                x, y, angle, x, y, detail);
            // The seeds come after the dome, since later markup is painted over earlier markup.
            return fmt::format(R"(<path d="M18 126Q18 24 150 24Q282 24 282 126Z" fill="{}" {}/>{})", body, outline,
                               seeds);
        }
    }
}

/// The wrong looks of each ingredient, by type and then look from 1 on, on the same 300 by 160: {0} is the body's
/// colour, {1} its outline and {2} the detail's colour. Each has an outline of its own, so that a child who tells red
/// from green badly still sees which button is not the wanted one.
const std::array<std::array<std::string_view, 3>, 7> otherLooks{{
    // A square slice of dark bread, a thin pancake, a bun with a wavy foot.
    {R"(<path d="M18 64H282V136H18Z" {1} fill="{0}"/><g fill="{2}"><circle cx="80" cy="90" r="6"/>)"
     R"(<circle cx="150" cy="108" r="6"/><circle cx="220" cy="88" r="6"/></g>)",
     R"(<ellipse cx="150" cy="108" rx="136" ry="22" fill="{0}" {1}/>)"
     R"(<path d="M60 106Q150 96 240 106" fill="none" stroke="{2}" stroke-width="8" stroke-linecap="round"/>)",
     R"(<path d="M18 70H282V110Q259 140 236 112Q213 140 190 112Q167 140 150 112Q133 140 110 112Q87 140 64 112)"
     R"(Q41 140 18 110Z" fill="{0}" {1}/><path d="M30 80H270" stroke="{2}" stroke-width="10"/>)"},
    // Two sausages, a round slice of ham, a fish.
    {R"(<rect x="16" y="56" width="128" height="56" rx="28" fill="{0}" {1}/>)"
     R"(<rect x="156" y="56" width="128" height="56" rx="28" fill="{0}" {1}/>)"
     R"(<path d="M50 70H110M190 70H250" stroke="{2}" stroke-width="7" stroke-linecap="round"/>)",
     R"(<circle cx="150" cy="84" r="62" fill="{0}" {1}/><circle cx="150" cy="84" r="40" fill="{2}"/>)",
     R"(<path d="M16 84Q90 36 214 72L284 44V124L214 96Q90 132 16 84Z" fill="{0}" {1}/>)"
     R"(<circle cx="62" cy="78" r="8" fill="{2}"/>)"},
    // Cucumber, lemon and onion, in place of the two slices of tomato.
    {R"(<g {1} fill="{0}"><circle cx="50" cy="84" r="36"/><circle cx="117" cy="84" r="36"/>)"
     R"(<circle cx="184" cy="84" r="36"/><circle cx="251" cy="84" r="36"/></g><g fill="{2}">)"
     R"(<circle cx="50" cy="84" r="22"/><circle cx="117" cy="84" r="22"/><circle cx="184" cy="84" r="22"/>)"
     R"(<circle cx="251" cy="84" r="22"/></g>)",
     R"(<g {1} fill="{0}"><path d="M20 120A60 60 0 0 1 140 120Z"/><path d="M160 120A60 60 0 0 1 280 120Z"/></g>)"
     R"(<path d="M80 118V72M80 118L48 88M80 118L112 88M220 118V72M220 118L188 88M220 118L252 88" )"
     R"(stroke="{2}" stroke-width="7" stroke-linecap="round"/>)",
     R"(<g fill="none" stroke="{0}" stroke-width="16"><ellipse cx="90" cy="84" rx="68" ry="38"/>)"
     R"(<ellipse cx="210" cy="84" rx="68" ry="38"/></g><g fill="none" stroke="{2}" stroke-width="6">)"
     R"(<ellipse cx="90" cy="84" rx="42" ry="20"/><ellipse cx="210" cy="84" rx="42" ry="20"/></g>)"},
    // A straight strip, a zigzag strip, two short curls.
    {R"(<rect x="16" y="70" width="268" height="34" rx="6" fill="{0}" {1}/>)"
     R"(<path d="M28 87H272" stroke="{2}" stroke-width="9" stroke-linecap="round"/>)",
     R"(<path d="M16 74L50 56L84 74L118 56L152 74L186 56L220 74L254 56L284 70V106L254 92L220 110L186 92L152 110)"
     R"(L118 92L84 110L50 92L16 110Z" fill="{0}" {1}/>)",
     R"(<g {1} fill="{0}"><path d="M16 74Q50 50 84 74T136 74V108Q102 132 68 108T16 108Z"/>)"
     R"(<path d="M164 74Q198 50 232 74T284 74V108Q250 132 216 108T164 108Z"/></g>)"},
    // A smooth leaf, a spiky leaf, three round leaves.
    {R"(<path d="M10 88Q150 28 290 88Q150 136 10 88Z" fill="{0}" {1}/>)"
     R"(<path d="M30 88H270" stroke="{2}" stroke-width="7" stroke-linecap="round"/>)",
     R"(<path d="M10 88L36 54L60 78L86 46L112 76L138 44L164 76L190 44L216 76L242 48L264 78L290 88L264 116)"
     R"(L238 100L212 124L186 100L160 126L134 100L108 126L82 100L56 122L34 100Z" fill="{0}" {1}/>)",
     R"(<g {1} fill="{0}"><circle cx="66" cy="86" r="50"/><circle cx="150" cy="80" r="52"/>)"
     R"(<circle cx="234" cy="86" r="50"/></g>)"},
    // A round slice, a wedge, a slice with holes and no corners hanging down.
    {R"(<ellipse cx="150" cy="86" rx="120" ry="44" fill="{0}" {1}/>)"
     R"(<ellipse cx="150" cy="80" rx="70" ry="18" fill="{2}"/>)",
     R"(<path d="M30 132L150 40L270 132Z" fill="{0}" {1}/><g fill="{2}"><circle cx="150" cy="96" r="14"/>)"
     R"(<circle cx="110" cy="118" r="9"/><circle cx="192" cy="116" r="9"/></g>)",
     R"(<rect x="20" y="58" width="260" height="60" rx="8" fill="{0}" {1}/><g fill="{2}">)"
     R"(<circle cx="80" cy="88" r="16"/><circle cx="150" cy="80" r="12"/><circle cx="220" cy="90" r="16"/></g>)"},
    // A box-shaped loaf, a bumpy roll, a pointed bun.
    {R"(<path d="M18 126V62Q18 38 42 38H258Q282 38 282 62V126Z" fill="{0}" {1}/>)"
     R"(<path d="M60 80H240" stroke="{2}" stroke-width="8" stroke-linecap="round"/>)",
     R"(<path d="M18 126Q18 70 70 72Q90 36 150 48Q210 36 230 72Q282 70 282 126Z" fill="{0}" {1}/>)",
     R"(<path d="M18 126L150 28L282 126Z" fill="{0}" {1}/><g fill="{2}"><circle cx="150" cy="80" r="7"/>)"
     R"(<circle cx="116" cy="104" r="7"/><circle cx="184" cy="104" r="7"/></g>)"},
}};

// Look 0 is the right one and has a drawing function of its own; the others are templates from a
// table that starts at look 1, hence look - 1. Type 2 with look 1 takes the tomato's second pair
// of colours and the cucumber shape.
Asset<Sprite> LayerSprite(int type, int look) {
    const auto& [body, detail] = ingredients.at(type).looks.at(look);
    if (look == 0) return Svg(layerSize, LayerMarkup(type, body, detail));
    // The template is picked while the program runs, so its marks can't be checked when it is
    // compiled: a malformed one throws here. Templates that leave out {2} are fine, as surplus
    // arguments are ignored.
    return Svg(layerSize,
               fmt::format(fmt::runtime(otherLooks.at(type).at(look - 1)), Css(body), OutlineOf(body), Css(detail)));
}

/// Every look of every ingredient, by type.
std::array<std::vector<Asset<Sprite>>, 7> AllLooks() {
    // The inner index stays the look, so [type][0] is the right picture of a type. BurgerRush
    // relies on this when it fills burgerSprites and the first wanted picture.
    std::array<std::vector<Asset<Sprite>>, 7> looks;
    for (int type = 0; type < 7; ++type) {
        for (int look = 0; look < std::ssize(ingredients[type].looks); ++look)
            looks[type].push_back(LayerSprite(type, look));
    }
    return looks;
}

Asset<Sprite> PlateOfBurger() {
    return Svg({420, 70}, R"(<ellipse cx="210" cy="38" rx="200" ry="26" fill="#dfe6ee" stroke="#a9b6c4" )"
                          R"(stroke-width="6"/><ellipse cx="210" cy="32" rx="140" ry="12" fill="#f6f9fc"/>)");
}

/// Drops in from above and bounces as it lands on the burger.
void AddBurgerSlot(Object& burger, Manager& manager, int index) {
    // The slot starts without a picture. Its number sets its height, and as the slots are made
    // from 0 upwards, a higher layer is drawn over the one below.
    Object& slot = AddImage(burger, fmt::format("Layer {}", index), nullptr,
                            {0, 20 + stackPitch * static_cast<float>(index)}, layerSize);
    // The clip works with absolute heights, so the resting place is read first. Layer 3 rests at
    // 188 and starts its fall at 608.
    const float y = slot.anchoredPosition.y;
    States states;
    states.Add("Empty", Clip().Hold("", Alpha, 0)).When("True", "Dropping");
    states
        .Add("Dropping", Clip()
                             .Animate("", Alpha, {{0, 0}, {0.1f, 1}})
                             .Animate("", Y, {{0, y + 420}, {0.45f, y, Ease::In}, {0.6f, y + 22}, {0.75f, y, Ease::In}})
                             .Animate("", ScaleY, {{0.45f, 1}, {0.52f, 0.82f}, {0.7f, 1}}))
        .Then("Stacked");
    // Nothing leads out of this state, so a layer that has landed stays visible.
    states.Add("Stacked", Clip().Hold("", Alpha, 1));
    states.AttachTo(slot);
    manager.burgerObject.push_back(slot);
}

/// The picture of the wanted layer, and a row of faint slots that fill as the child finds its copies.
void AddExample(Object& level, Manager& manager, int wanted, std::vector<Ref<Image>>& slots) {
    // Each level has its own card. The wanted picture is not on it: BurgerRush makes a single one
    // for all levels and lays it over the glow, with the same offset of {-530, 7}.
    Object& example = Hidden(AddCard(level, "Example", exampleCentre, {1360, 230}, white, 60));
    AddImage(example, "Wanted Glow", GlowSprite(Tint(sun)), {-530, 7}, {300, 240});
    manager.exampleUI.push_back(example);
    // Six slots at a pitch of 180 would reach left to -368, over the arrow, whose right edge is at
    // -330. At 142 they start at -273, and the 136 wide backs still have 6 between them.
    const std::vector<Vec2> places = Row(wanted, wanted > 4 ? 142.f : 180.f, {150, 7});
    for (const Vec2 place : places) {
        AddImage(example, "Slot Back", PlateSprite(Tint(sand, 0.5f), 24), place, {136, 136});
        // No picture yet and an alpha of 0, so at first only the faint back is seen.
        slots.push_back(AddImage(example, "Slot", nullptr, place, {130, 70}, Color(1, 1, 1, 0)).Get<Image>());
    }
    AddImage(example, "Arrow", Noto("right-arrow", 96), {-375, 7}, Vec2(90));
}

/// A grid of ingredient buttons that turn away at "Move" and come back when it is cleared.
Object& AddPanel(const GameKit& kit, Object& level, Manager& manager, int count,
                 std::vector<Ref<SpeedHamburgerEQButton>>& buttons) {
    Object& panel = Hidden(AddNode(level, "Panel", panelCentre));
    manager.buttonUI.push_back(panel);
    // Six buttons make two rows of three, nine make three rows of three, and twelve make three
    // rows of four.
    const int columns = count == 6 ? 3 : count == 9 ? 3 : 4;
    // The pitch shrinks as the grid fills up. Three rows at 210 are 620 high, and four columns at
    // 250 are 950 wide.
    const Vec2 pitch = count == 12 ? Vec2(250, 210) : count == 9 ? Vec2(270, 210) : Vec2(300, 250);
    Clip away, back;
    for (int i = 0; const Vec2 place : Grid(count, columns, pitch)) {
        // Two nested objects, because two animators work on a button: the panel's one squeezes the
        // holder to turn it, and the button's own one shakes the face. The face rests at 0, so the
        // same shake fits a button anywhere in the grid.
        Object& holder = AddNode(panel, fmt::format("Button {}", i), place, buttonSize);
        Object& face = AddCard(holder, "Face", {}, buttonSize, white, 44);
        auto& button = holder.Add<SpeedHamburgerEQButton>();
        // The size of 180 by 96 keeps the proportions of the 300 by 160 drawing.
        button.childrenImage = AddImage(face, "Ingredient", LayerSprite(0, 1), {0, 7}, {180, 96}).Get<Image>();
        Object& tick = AddImage(face, "Tick", Noto("check-mark-button", 120), {58, 58}, Vec2(84));
        button.selectImage = tick.Get<Image>();
        // Only the image is switched off; the object of the tick stays on.
        button.selectImage->SetEnabled(false);
        button.thisButton = OnQuietTap(holder, manager, "ButtonClick", Ref<Entity>(&button));
        States shake;
        shake.Add("Still").When("incorrectAnim", "Shaking");
        // The last key is 0 again, so a button can be shaken many times without drifting.
        shake.Add("Shaking", Clip().Animate("Face", X, {{0, 0}, {0.08f, -22}, {0.2f, 22}, {0.32f, -14}, {0.42f, 0}}))
            .Then("Still");
        button.buttonAnim = shake.AttachTo(holder);
        // Buttons turn one after another, 0.05 seconds apart; the last of twelve starts at 0.55
        // and is done at 0.9. The counter moves on here, which is why the lines below use
        // holder.name and not i.
        const float delay = 0.05f * static_cast<float>(i++);
        away.Animate(holder.name, ScaleX, {{delay, 1}, {delay + 0.35f, 0, Ease::In}});
        // The key at 0 keeps a button folded while it waits for its turn.
        back.Animate(holder.name, ScaleX, {{0, 0}, {delay, 0}, {delay + 0.35f, 1, Ease::Out}});
        buttons.push_back(button);
    }
    Object& guide = Hidden(AddNode(panel, "Guide"));
    // The same arguments as for the buttons, so the hint's places match them exactly.
    const std::vector<Vec2> places = Grid(count, columns, pitch);
    // Which buttons are right is drawn when the game runs, so the hand taps none of them.
    AddChoiceHint(guide, places, buttonSize, 0.6f);
    kit.Instruct(guide, 0.3f);
    // The first round of "Move" has states of its own: no buttons are out yet, so nothing has to
    // turn away, and the guide is shown once they have come. After that the panel goes round from
    // "Ready" through "Turning", "Away" and "Back" to "Ready".
    States states;
    Clip folded;
    // The names must match those of the holders above, or a button would show before its first
    // turn.
    for (int i = 0; i < count; ++i) folded.Hold(fmt::format("Button {}", i), ScaleX, 0);
    states.Add("Empty", folded).When("Move", "First Away");
    states.Add("First Away", folded).When("Move", "First Back", 0);
    states.Add("First Back", back + Shown("Guide", true)).Then("First Ready");
    // The guide ends after 4 seconds, or sooner if "Move" is set, and the buttons then turn away
    // at once.
    states.Add("First Ready", Shown("Guide", true).Lasting(4)).When("Move", "Turning").Then("Ready");
    states.Add("Ready").When("Move", "Turning");
    // This leaves only when its clip is over. If "Move" is cleared meanwhile, the buttons still
    // finish folding, and "Away" then sends them back.
    states.Add("Turning", away).Then("Away");
    states.Add("Away", folded).When("Move", "Back", 0);
    states.Add("Back", back).Then("Ready");
    states.AttachTo(panel);
    return panel;
}

/// The three endings, for no layer lost, one, and more.
void AddEndings(GameKit& kit, Manager& manager) {
    // The position in this list is the result, and clearAnim receives the endings in the same
    // order: the first has three stars, the second two and the third one.
    const std::array<std::pair<const char*, int>, 3> endings{
        {{"star-struck", 3}, {"smiling-face-with-smiling-eyes", 2}, {"slightly-smiling-face", 1}}};
    for (int result = 0; const auto& [face, stars] : endings) {
        Object& ending = Hidden(AddNode(kit.area, fmt::format("Ending {}", result), {stage::centre.x + 510, 200}));
        Object& card = AddCard(ending, "Card", {}, {800, 440}, paper, 72);
        AddImage(card, "Face", Noto(face, 220), {0, 70}, Vec2(210));
        for (int i = 0; const Vec2 place : Row(3, 170, {0, -130})) {
            // With two stars the test gives 0 < 2, 1 < 2 and 2 < 2, so the third star is dimmed.
            const bool lit = i++ < stars;
            AddImage(card, "Star", Noto("star", 130), place, Vec2(130), lit ? white : Color(0.3f, 0.3f, 0.35f, 0.35f));
        }
        Play(card, PopIn() + Rock("Face", 8, 1.2f));
        // The burst belongs to the best ending alone.
        if (result == 0) AddBurst(ending, "Confetti", {}, 900, 28);
        manager.clearAnim.push_back(ending);
        ++result;
    }
}

/// The friend waits by the plate and licks their lips; at "Clear" the level's panel goes and they jump for joy.
void AddManagerMoves(GameKit& kit, const Character& customer, const std::vector<std::string>& panels) {
    // This animator sits on the manager's object and not on the area, so every path has to begin
    // with the area's name.
    const std::string area = kit.area.name + "/";
    Clip clear = customer.Doing(Move::Jump, Face::Happy, area + "Customer") +
                 Clip()
                     .Animate(area + "Burger", X, {{0, burgerFoot.x}, {0.8f, 330}})
                     .Animate(area + "Burger", Scale, {{0, 1}, {0.8f, 1.25f}}) +
                 Shown(area + "Wanted", false) + Shown(area + "Time Bar", false);
    // The paths of all the levels are hidden, so the clip does not need to know which one was
    // played.
    for (const std::string& panel : panels) clear = clear + Shown(area + panel, false);
    States states;
    states.Add("Waiting", customer.Doing(Move::Idle, Face::Calm, area + "Customer")).When("Clear", "Clear");
    // There is no way back from here to "Waiting".
    states.Add("Clear", clear);
    states.AttachTo(kit.managerObject);
}

// The second of the cast is the customer if there is one. Otherwise a stand-by is picked that
// differs from the first: "hug" if the first is "titi", and "titi" for anyone else. An empty cast
// makes at() throw.
Character CustomerOf(const Brief& brief) {
    if (brief.cast.size() > 1) return brief.cast[1];
    return brief.cast.at(0).name == "titi" ? Character("hug") : Character("titi");
}

// Builds the stand from back to front: counter, menu, host, customer, burger, clock and levels,
// then the wanted picture and the endings. The manager gets references to the parts it has to
// change, and AddManagerMoves comes last because it needs the paths of the finished panels.
void BurgerRush(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::VelocityPerceptual,
                                          .invitation = "burger_rush_invitation",
                                          .instruction = "burger_rush",
                                          .sounds = {"correct", "miss"}});
    AddCard(kit.area, "Counter", stage::centre, stage::size, Color::Hex(0xfbe3c0), 72);
    Object& menu = AddCard(kit.area, "Menu", {-470, 300}, {600, 250}, Color::Hex(0x4f6b5a), 40);
    const std::array foods{"french-fries", "hamburger", "cup-with-straw"};
    for (int i = 0; i < std::ssize(foods); ++i) {
        // Offsets of -1, 0 and 1 set both the place and the rhythm: the foods rock at 1.6, 1.9 and
        // 2.2, so they don't sway in step.
        const auto offset = static_cast<float>(i - 1);
        Play(AddImage(menu, "Food", Noto(foods[i], 170), {offset * 180, 7}, Vec2(160)),
             Rock("", 4, 1.9f + 0.3f * offset));
    }
    kit.AddHost();
    const Character customer = CustomerOf(brief);
    // AddManagerMoves looks for this name, as it does for "Burger", "Time Bar" and "Wanted";
    // rename them in both places.
    customer.AddTo(kit.area, customerFeet, 0.9f, Face::Calm, "Customer");

    Object& burger = AddNode(kit.area, "Burger", burgerFoot);
    AddImage(burger, "Plate", PlateOfBurger(), {0, -10});
    // One slot for each ingredient type, from the bottom bun at 0 to the top bun at 6.
    for (int i = 0; i < 7; ++i) AddBurgerSlot(burger, manager, i);

    const auto looks = AllLooks();
    // The numbers are the types in the order of the ingredients table. Each list keeps its right
    // look in front.
    manager.bottomBreadSprite = looks[0];
    manager.pattySprite = looks[1];
    manager.tomatoSprite = looks[2];
    manager.baconSprite = looks[3];
    manager.lettuceSprite = looks[4];
    manager.cheeseSprite = looks[5];
    manager.topBreadSprite = looks[6];
    // One right picture for each type, in the order of the types.
    for (const auto& set : looks) manager.burgerSprites.push_back(set.at(0));

    Object& bar = AddNode(kit.area, "Time Bar", barCentre, {1160, 56});
    AddImage(bar, "Track", PlateSprite(sand, 24), {}, {1160, 56});
    Object& fill = AddImage(bar, "Fill", PlateSprite(leaf, 24), {}, {1160, 56});
    // Filled from the left, the bar gets shorter at its right end as the value falls.
    fill.Get<Image>().fill = Image::Fill::FromLeft;
    AddImage(bar, "Clock", Noto("alarm-clock", 120), {-640, 0}, Vec2(110));
    auto& slider = bar.Add<Slider>();
    slider.fill = fill.Get<Image>();
    // The range comes from the manager's own time for a part, and the slider starts full.
    slider.maxValue = Manager::partSeconds;
    slider.value = slider.maxValue;
    manager.timeSlider = slider;

    std::deque<Round>& rounds = kit.Rounds(1);
    // Indexed by the number of the level, so that the loop below can fill the a, b and c lists
    // with the same code.
    const std::array<std::vector<Ref<Image>>*, 3> slots{&manager.aExampleUI, &manager.bExampleUI, &manager.cExampleUI};
    const std::array<std::vector<Ref<SpeedHamburgerEQButton>>*, 3> buttons{&manager.aButtonUI, &manager.bButtonUI,
                                                                           &manager.cButtonUI};
    std::vector<std::string> panels;
    for (Round& round : rounds) {
        const int level = static_cast<int>(round.level);
        // Each level has more buttons than slots: 2 of 6, 5 of 9 and 6 of 12.
        AddExample(round.object, manager, round.ByLevel(2, 5, 6), *slots[level]);
        const Object& panel = AddPanel(kit, round.object, manager, round.ByLevel(6, 9, 12), *buttons[level]);
        // The path runs from below the area down to the panel; AddManagerMoves puts the area's
        // name in front.
        panels.push_back(round.object.Parent()->name + "/" + round.object.name + "/" + panel.name);
    }
    // Made after the levels so that it lies over their cards. It starts as the bottom bun in its
    // right look.
    manager.exampleImage =
        AddImage(kit.area, "Wanted", looks[0][0], exampleCentre + Vec2(-530, 7), {260, 139}).Get<Image>();
    Play(manager.exampleImage->Owner(), Pulse("", 1.08f, 0.9f));
    AddEndings(kit, manager);
    AddManagerMoves(kit, customer, panels);
}

// Namespace objects of one file are set up from top to bottom, so the tables above are ready
// before the recipe is made.
const GameRecipe recipe("burger_rush", BurgerRush);

}  // namespace
}  // namespace zendalo::content
