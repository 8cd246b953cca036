/*
 * Puts up a popup with a turning ring of five dots and a text, and hands that text to the
 * Preloader component. The state graph runs one way: "exit" leads from Shown to Exit, and the end
 * of that leads to Gone.
 */
#include "frame/preloader.h"

#include "frame/widgets.h"
#include "kit/recipes.h"
#include "kit/ui.h"

namespace zendalo::content {
namespace {

void Overlay(Object& root) {
    Object& card = MakePopup(root, {1000, 520});
    Object& wheel = AddNode(card, "Wheel", {0, 85});
    const std::array colors{coral, sun, leaf, sky, lilac};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Sine feeds x and cosine y, so dot 0 is at the top and the rest follow clockwise, 72
        // degrees apart: dot 1 is near (68, 22).
        const float angle = glm::radians(360.f * static_cast<float>(i) / colors.size());
        AddImage(wheel, "Dot", DiscSprite(colors[i]), 72.f * Vec2(std::sin(angle), std::cos(angle)), Vec2(58));
    }
    Play(wheel, Spin("", 1.6f));
    root.Add<Preloader>().text = AddText(card, "", {0, -130}, {880, 170}, {.size = 58, .isBold = false});

    States states;
    // Only the shade fades: the board comes whole and goes by shrinking, so nothing behind shows through its words.
    states.Add("Shown", Fade("Shade", 0, 1, 0.2f)).When("exit", "Exit");
    states.Add("Exit", Fade("Shade", 1, 0, 0.2f) + Clip().Animate("Board", Property::Scale, {{0, 1}, {0.2f, 0, Ease::In}}))
        .With<DestroyEndAnimDetection>()
        .Then("Gone");
    states.Add("Gone", Clip().Hold("", Property::Opacity, 0));
    states.AttachTo(root);
}

const ScreenRecipe preloader("Preloader", Overlay);

}  // namespace
}  // namespace zendalo::content
