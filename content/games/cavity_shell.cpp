// A row of teeth in a big friendly mouth. A cavity hides in one of them, the teeth swap places, and the child finds it.

#include "weekend/games/cavity_shell.h"

#include "kit/game_kit.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = CavityShellEQManager;

// The outline in toothPath is drawn on this canvas, and the tooth's node and the hint's targets
// take the same size, so a change here needs the path redrawn.
constexpr Vec2 toothSize{280, 330};
// Teeth 280 wide at 370 apart leave a gap of 90. The pitch both spaces the row and measures the
// hops, so that a hop ends exactly where another tooth stands.
constexpr float rowY = -170, pitch = 370;
constexpr Color enamel = Color::Hex(0xfffdf6), rim = Color::Hex(0xd8c9ae), gum = Color::Hex(0xf39aa7),
                mouth = Color::Hex(0x7c2637), cheek = Color::Hex(0xffb3b8);

// Mirrored about x = 140, the middle of the canvas, with two roots that reach y = 324 and a notch
// between them at 270. All three bodies use it, so a change of pose never shifts the outline.
constexpr const char* toothPath =
    "M40 62C38 14 106 2 140 30C174 2 242 14 240 62C246 130 232 190 220 246C210 294 198 324 178 324C158 324 "
    "156 270 140 270C124 270 122 324 102 324C82 324 70 294 60 246C48 190 34 130 40 62Z";

/// The body at rest (1), shining after the right tap (0) and straining as it hops (2).
std::vector<Asset<Sprite>> BodySprites() {
    // The extra markup comes last and so lies over the fill and the white highlight.
    const auto body = [](Color fill, const std::string& extra) {
        return Svg(toothSize, fmt::format(R"(<path d="{}" fill="{}" stroke="{}" stroke-width="9"/>)"
                                          R"(<path d="M70 70C72 48 92 40 110 46" fill="none" stroke="#fff" )"
                                          R"(stroke-width="14" stroke-linecap="round"/>{})",
                                          toothPath, fill, rim, extra));
    };
    const std::string sparkle = R"(<path d="M236 30l8 20l20 8l-20 8l-8 20l-8 -20l-20 -8l20 -8z" fill="#ffd75e"/>)"
                                R"(<path d="M30 150l6 14l14 6l-14 6l-6 14l-6 -14l-14 -6l14 -6z" fill="#ffd75e"/>)";
    // The order is a contract: AddTooth starts a tooth with entry 1.
    return {body(Color::Hex(0xf3fbff), sparkle), body(enamel, ""), body(Color::Hex(0xfff1dc), "")};
}

/// Faces: delighted, calm, straining, dismayed.
std::vector<Asset<Sprite>> FaceSprites() {
    // Only the delighted and the calm face take these cheeks, which sit evenly about x = 80, the
    // middle of a face.
    const std::string cheeks =
        fmt::format(R"(<ellipse cx="28" cy="62" rx="18" ry="11" fill="{0}"/><ellipse cx="132" cy="62" rx="18" ry="11" )"
                    R"(fill="{0}"/>)",
                    cheek);
    const std::string dots = R"(<circle cx="50" cy="36" r="11" fill="#4a3b2f"/><circle cx="110" cy="36" r="11" )"
                             R"(fill="#4a3b2f"/>)";
    // Bare attributes, not an element: they are filled in inside a path's tag, so they must stay
    // free of angle brackets.
    const std::string stroke = R"(fill="none" stroke="#4a3b2f" stroke-width="8" stroke-linecap="round")";
    // Positions matter here too, since AddTooth shows face 1 at the start and adds the faces to
    // the tooth in this order.
    const std::array<std::string, 4> faces{
        fmt::format(R"(<path d="M38 40q12 -16 24 0M98 40q12 -16 24 0" {}/>)"
                    R"(<path d="M50 58h60q0 34 -30 34q-30 0 -30 -34z" fill="#8a2b3a"/>)"
                    R"(<path d="M62 80q18 -10 36 0q-8 12 -18 12q-10 0 -18 -12z" fill="#ff8a9a"/>{})",
                    stroke, cheeks),
        fmt::format(R"({}<path d="M60 64q20 16 40 0" {}/>{})", dots, stroke, cheeks),
        fmt::format(R"(<path d="M38 28l22 10l-22 10M122 28l-22 10l22 10" {}/>)"
                    R"(<rect x="52" y="58" width="56" height="24" rx="8" fill="#fff" stroke="#4a3b2f" )"
                    R"(stroke-width="6"/><path d="M70 58v24M90 58v24" stroke="#4a3b2f" stroke-width="4"/>)",
                    stroke),
        fmt::format(R"({}<path d="M36 18l24 8M124 18l-24 8" {}/><path d="M58 80q22 -20 44 0" {}/>)", dots, stroke,
                    stroke),
    };
    std::vector<Asset<Sprite>> sprites;
    // One canvas size for all keeps eyes and mouths in register when one face replaces another.
    for (const std::string& face : faces) sprites.push_back(Svg({160, 100}, face));
    return sprites;
}

/// Left arms: raised for joy, hanging at rest, swinging as it hops. The right ones are their mirror images.
std::vector<Asset<Sprite>> ArmSprites() {
    std::vector<Asset<Sprite>> sprites;
    // A path starts at the shoulder, near the canvas's right edge, which faces the tooth when the
    // arm hangs on its left. SVG's y runs down, so the arm that ends at y = 20 is the raised one.
    for (const char* path :
         {"M100 130C80 100 50 70 30 20", "M100 40C70 60 56 100 60 140", "M100 60C70 70 40 60 20 30"}) {
        // The same line is drawn twice, 34 wide in the rim colour and then 20 wide in enamel,
        // which leaves an outline of 7 on either side.
        sprites.push_back(Svg({120, 160}, fmt::format(R"(<path d="{0}" fill="none" stroke="{1}" stroke-width="34" )"
                                                      R"(stroke-linecap="round"/><path d="{0}" fill="none" )"
                                                      R"(stroke="{2}" stroke-width="20" stroke-linecap="round"/>)",
                                                      path, rim, enamel)));
    }
    return sprites;
}

/// The cavity: a small purple rascal with two horns and a grin.
Asset<Sprite> CavitySprite() {
    // The horns are painted first, so that the head covers their feet.
    return Svg({220, 220}, R"(<path d="M62 56L50 12L88 44M158 56L170 12L132 44" fill="#6b3f8f"/>)"
                           R"(<path d="M110 34C166 34 196 80 196 130C196 180 160 206 110 206C60 206 24 180 24 130)"
                           R"(C24 80 54 34 110 34Z" fill="#8c55b8" stroke="#5d3380" stroke-width="8"/>)"
                           R"(<circle cx="82" cy="106" r="24" fill="#fff"/><circle cx="138" cy="106" r="24" )"
                           R"(fill="#fff"/><circle cx="88" cy="110" r="11" fill="#2b1a3a"/><circle cx="132" )"
                           R"(cy="110" r="11" fill="#2b1a3a"/><path d="M70 150q40 34 80 0" fill="#5d1f3c"/>)"
                           R"(<path d="M84 152l8 14l8 -12z" fill="#fff"/><circle cx="58" cy="176" r="9" )"
                           R"(fill="#b07ad6"/><circle cx="164" cy="62" r="7" fill="#b07ad6"/>)");
}

/// A big open mouth that fills the stage, with its gums and tongue; the teeth stand on the lower gum.
Asset<Sprite> MouthSprite() {
    // The canvas is 200 taller than the stage and is placed 100 lower, so its top stays level with
    // the stage's and the extra height falls below. The clip keeps gums and tongue within the
    // rounded mouth, and the lip is stroked last to cover their edges. One piece needs the x
    // delimiter because its text contains a bracket followed by a quote, which would end a plain
    // raw string.
    return Svg(stage::size + Vec2(0, 200),
               fmt::format(R"(<defs><clipPath id="inside"><rect x="20" y="20" width="1940" height="1020" rx="300"/>)"
                           R"(</clipPath></defs><rect x="20" y="20" width="1940" height="1020" rx="300" fill="{0}"/>)"
                           R"x(<g clip-path="url(#inside)"><path d="M0 150Q990 330 1980 150V0H0Z" fill="{1}"/>)x"
                           R"(<ellipse cx="990" cy="1000" rx="760" ry="190" fill="#e8577a"/>)"
                           R"(<path d="M990 860v120" stroke="#c9446a" stroke-width="12" stroke-linecap="round"/>)"
                           R"(<path d="M0 800Q990 620 1980 800V1060H0Z" fill="{1}"/></g>)"
                           R"(<rect x="20" y="20" width="1940" height="1020" rx="300" fill="none" stroke="#e0596f" )"
                           R"(stroke-width="40"/>)",
                           mouth, gum));
}

/// The small teeth of the upper jaw, for show.
std::string UpperTeethMarkup() {
    std::string markup;
    for (int i = 0; i < 9; ++i) {
        // The middle of a tooth: the first is at 180 and, being 120 wide, runs from 120 to 240;
        // the next starts at 300, after a gap of 60.
        const float x = 180 + 180 * static_cast<float>(i);
        markup += fmt::format(R"(<path d="M{} 40h120v60q0 50 -60 50q-60 0 -60 -50z" fill="{}" stroke="{}" )"
                              R"(stroke-width="6"/>)",
                              x - 60, enamel, rim);
    }
    return markup;
}

// Builds every pose of a tooth at once, hidden, and files the parts in the tooth's lists in the
// order of the sprites; then it shows the calm set. It needs three arms, and at least two bodies
// and two faces, because entry 1 of each is the resting one.
Object& AddTooth(Object& round, int index, float x, const std::vector<Asset<Sprite>>& bodies,
                 const std::vector<Asset<Sprite>>& faces, const std::vector<Asset<Sprite>>& arms) {
    Object& element = AddNode(round, fmt::format("Element {}", index), {x, rowY}, toothSize);
    auto& tooth = element.Add<CavityShellEQObject>();
    for (int side = 0; side < 2; ++side) {
        for (int pose = 0; pose < 3; ++pose) {
            Object& arm = Hidden(AddImage(element, fmt::format("Arm {} {}", side == 0 ? "L" : "R", pose), arms[pose],
                                          {side == 0 ? -150 : 150, 10}));
            // The sprites show left arms only, so a negative width scale turns this one into a
            // right arm.
            if (side == 1) arm.localScale.x = -1;
            (side == 0 ? tooth.armLs : tooth.armRs).emplace_back(arm);
        }
    }
    // Unlike arms and faces, the body is a single image whose sprite is exchanged, so the tooth
    // keeps the list of sprites as well.
    tooth.body = AddImage(element, "Body", bodies[1]).Get<Image>();
    tooth.bodySprites = bodies;
    for (int i = 0; i < std::ssize(faces); ++i)
        tooth.faces.emplace_back(Hidden(AddImage(element, fmt::format("Face {}", i), faces[i], {0, 40})));
    for (const float side : {-1.f, 1.f}) {
        tooth.sweats.emplace_back(
            Hidden(AddImage(element, side < 0 ? "Sweat L" : "Sweat R", Noto("droplet", 70), {side * 120, 130})));
    }
    Object& mark = Hidden(AddImage(element, "Exclamation", Noto("red-exclamation-mark", 130), {0, 250}));
    Play(mark, PopIn());
    tooth.exclamationMark = mark;
    // These three lines must agree with body 1 above: face and arms at index 1 are the calm,
    // resting ones.
    tooth.faces[1]->SetActive(true);
    tooth.armLs[1]->SetActive(true);
    tooth.armRs[1]->SetActive(true);
    // A tooth starts with its tap switched off, so it can't be chosen until interactable is set.
    OnQuietTap(element, tooth, "OnButtonClickedWrapper").interactable = false;
    return element;
}

/// "moving" sends a tooth towards another place in the row and back: 20 + d to the right, 10 + d to the left, in
/// an arc above or below so that the two can be told apart. After the hop it stands at its own place again.
void AnimateHops(Object& tooth, int index, int count) {
    // The keys below are absolute positions, so the tooth must already stand at its place in the
    // row when this runs.
    const Vec2 home = tooth.anchoredPosition;
    // The sideways move takes the whole swap, while the height peaks halfway and is back at the
    // row's level as the tooth arrives.
    const auto hop = [&](float towards, float arc) {
        return Clip()
            .Animate("", X, {{0, home.x}, {Manager::swapSeconds, home.x + towards}})
            .Animate("", Y, {{0, home.y}, {Manager::swapSeconds / 2, home.y + arc}, {Manager::swapSeconds, home.y}});
    };
    States states;
    // Holding both axes is what brings a tooth home after a hop. The reference is used while
    // further states are added, so adding must leave earlier states where they are.
    AnimatorState& still = states.Add("Still", Clip().Hold("", X, home.x).Hold("", Y, home.y));
    // Only hops that stay within the row get a state. With four teeth, tooth 1 has Right 1 (21),
    // Right 2 (22) and Left 1 (11). When teeth 1 and 3 swap, they need 22 and 12. Distances must
    // stay below 10, or the left codes would run into the right ones.
    for (int distance = 1; distance < count; ++distance) {
        if (index + distance < count) {
            const std::string name = fmt::format("Right {}", distance);
            still.When("moving", name, 20 + distance);
            states.Add(name, hop(pitch * static_cast<float>(distance), 150)).Then("Still");
        }
        if (index - distance >= 0) {
            const std::string name = fmt::format("Left {}", distance);
            still.When("moving", name, 10 + distance);
            states.Add(name, hop(-pitch * static_cast<float>(distance), -80)).Then("Still");
        }
    }
    states.AttachTo(tooth);
}

/// The cavity pops out of its tooth at "in", dives into it when "in" ends, and jumps out again at "out".
Object& AddCavity(GameKit& kit, Manager& manager) {
    // The clips move the rascal within this node, so they work wherever the node is put.
    Object& cavity = AddNode(kit.area, "Cavity", {0, 0}, {220, 220});
    AddImage(cavity, "Rascal", CavitySprite());
    Hidden(AddBurst(cavity, "Burst", {0, 200}, 360, 16));
    const Clip hidden = Shown("Rascal", false) + Shown("Burst", false);
    // Diving and Leaving both end with the rascal at opacity 0, so without this hold it would be
    // invisible the next time it comes out.
    const Clip seen = Shown("Rascal", true).Hold("Rascal", Opacity, 1);
    States states;
    states.Add("Hidden", hidden).When("in", "Greeting").When("out", "Out");
    states
        .Add("Greeting", seen + Clip()
                                    .Animate("Rascal", Y, {{0, 0}, {0.4f, 250, Ease::Overshoot}})
                                    .Animate("Rascal", Scale, {{0, 0.3f}, {0.4f, 1}})
                                    .Animate("Rascal", Angle, {{0.4f, 0}, {0.6f, 10}, {0.8f, -10}, {1, 0}}))
        .When("in", "Diving", 0);
    // It starts at height 250, where Greeting ended, rises a little to 310, then sinks and
    // shrinks. The fade begins at 0.9, before it lands at 1.2, and its own opacity keys take the
    // place of the hold in "seen".
    states
        .Add("Diving", Shown("Rascal", true) + Clip()
                                                   .Animate("Rascal", Y, {{0, 250}, {0.3f, 310}, {1.2f, 0, Ease::In}})
                                                   .Animate("Rascal", Scale, {{0.3f, 1}, {1.2f, 0.3f}})
                                                   .Animate("Rascal", Opacity, {{0.9f, 1}, {1.3f, 0}}))
        .Then("Hidden");
    // The full turn ends at 360 degrees, which looks upright again.
    states
        .Add("Out", seen + Shown("Burst", true) +
                        Clip()
                            .Animate("Rascal", Y, {{0, 0}, {0.4f, 300, Ease::Overshoot}})
                            .Animate("Rascal", Scale, {{0, 0.3f}, {0.4f, 1.15f}})
                            .Animate("Rascal", Angle, {{0.4f, 0}, {0.7f, 360, Ease::Out}}))
        .When("out", "Leaving", 0);
    // The burst isn't mentioned here and is put away by Hidden, which follows.
    states.Add("Leaving", Shown("Rascal", true) + Fade("Rascal", 1, 0, 0.4f)).Then("Hidden");
    states.AttachTo(cavity);
    manager.cavity = cavity;
    return cavity;
}

void CavityShell(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager =
        kit.Manager<Manager>({.category = QuestionCategory::Memory,
                              .invitation = "cavity_shell_invitation",
                              .instruction = "cavity_shell",
                              .sounds = {"correct", "", "cavity_hello", "cavity_hide", "tooth_swap", "giggle"}});
    Object& mouthArt = AddImage(kit.area, "Mouth", MouthSprite(), stage::centre + Vec2(0, -100));
    AddImage(mouthArt, "Upper Teeth", Svg({1980, 160}, UpperTeethMarkup()), {0, 420});
    Object& host = kit.AddHost();
    AddImage(host, "Toothbrush", Noto("toothbrush", 200), {150, 260});

    // Made once and passed to all teeth of all rounds, so the drawings aren't built again for each
    // tooth.
    const std::vector<Asset<Sprite>> bodies = BodySprites(), faces = FaceSprites(), arms = ArmSprites();
    for (const Round& round : kit.Rounds(5)) {
        // Over the five rounds level A has 3, 3, 3, 4, 4 teeth, level B has 4, 4, 4, 4, 5, and
        // level C has 5 throughout.
        const int count = round.ByLevel(round.index < 3 ? 3 : 4, round.index < 4 ? 4 : 5, 5);
        const std::vector<Vec2> places = Row(count, pitch, {stage::centre.x, rowY});
        for (int i = 0; i < count; ++i) {
            Object& tooth = AddTooth(round.object, i, places[i].x, bodies, faces, arms);
            AnimateHops(tooth, i, count);
        }
        // Only a round that may open the game gets the spoken instruction and the hand.
        if (!round.mayBeFirst) continue;
        // The first question is shown behind the curtain.
        const float opening = round.index == 0 ? kit.OpeningSeconds() : 0;
        Object& guide = AddNode(round.object, "Guide");
        kit.Instruct(guide, opening + 0.4f);
        // Adds up the cavity's greeting, its dive, the surprise and three swaps with their pauses.
        // The hand comes 0.6 seconds after that, so this sum has to follow any change in the
        // number of swaps.
        const float swapsOver = Manager::greetSeconds + Manager::goInSeconds + Manager::surpriseSeconds +
                                3 * (Manager::swapSeconds + Manager::settleSeconds);
        // Where the cavity ends up is drawn when the game runs, so the hand taps no tooth.
        AddChoiceHint(guide, places, toothSize, opening + swapsOver + 0.6f);
    }
    AddCavity(kit, manager);
}

const GameRecipe recipe("cavity_shell", CavityShell);

}  // namespace
}  // namespace zendalo::content
