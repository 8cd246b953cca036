/*
 * Builds clips from keys and puts them on objects as animators. The small clip functions name
 * children by path and can be joined with +; Play wraps one clip in a single state, and
 * States::AttachTo checks the paths before it adds the animator. So children must be added first,
 * as AddBurst does with its bits.
 */
#include "kit/motion.h"

#include "base/random.h"
#include "kit/ui.h"
#include "media/workshop.h"

namespace zendalo::content {
namespace {

using enum Property;

constexpr float aboveTheScreen = 1500;

/// Lets a controller be written out by itself, to name it by its content.
class NamesOnly final : public Linker {
    std::string NameOf(const Asset<AssetData>& asset) override { return asset->name; }
};

}  // namespace

Asset<AnimatorController> States::Controller() const {
    auto controller = std::make_shared<AnimatorController>(std::vector(states.begin(), states.end()));
    NamesOnly linker;
    // The name comes from the described content, so controllers with the same description get the
    // same name.
    controller->name = NameFor(controller->Describe(linker).Dump());
    return controller;
}

Animator& States::AttachTo(Object& object) const {
    for (const AnimatorState& state : states) {
        for (const Track& track : state.clip.tracks) {
            // Checked before anything is added to the object, so a wrong path fails while building
            // instead of leaving a track that moves nothing.
            if (!object.FindChild(track.path))
                throw std::runtime_error(object.Path() + " has no \"" + track.path +
                                         "\" to animate; add it before the animator");
        }
    }
    auto& animator = object.Add<Animator>();
    animator.controller = Controller();
    return animator;
}

Animator& Play(Object& object, Clip clip) {
    States states;
    states.Add("Playing", std::move(clip));
    return states.AttachTo(object);
}

// The tracks and events of `second` keep their times, so both clips run together, not one after
// the other. `first` is a copy, and the caller's clip stays as it was.
Clip operator+(Clip first, const Clip& second) {
    first.tracks.insert(first.tracks.end(), second.tracks.begin(), second.tracks.end());
    first.events.insert(first.events.end(), second.events.begin(), second.events.end());
    return std::move(first.Lasting(second.length));
}

Clip PopIn(const std::string& path, float delay, float seconds) {
    return Clip().Animate(path, Scale, {{delay, 0}, {delay + seconds, 1, Ease::Overshoot}});
}

Clip Fade(const std::string& path, float from, float to, float seconds, float delay) {
    return Clip().Animate(path, Opacity, {{delay, from}, {delay + seconds, to}});
}

Clip Slide(const std::string& path, Vec2 from, Vec2 to, float seconds, Ease ease) {
    return Clip()
        .Animate(path, X, {{0, from.x}, {seconds, to.x, ease}})
        .Animate(path, Y, {{0, from.y}, {seconds, to.y, ease}});
}

Clip Shown(const std::string& path, bool isShown) { return Clip().Hold(path, Active, isShown ? 1 : 0); }

// Ends on the value it starts from, so that the loop has no jump.
Clip Swing(const std::string& path, Property property, float from, float to, float period) {
    return Clip().Animate(path, property, {{0, from}, {period / 2, to}, {period, from}}).Looping();
}

// 360 and 0 are the same angle, and the even speed hides the seam of the loop.
Clip Spin(const std::string& path, float period) {
    return Clip().Animate(path, Angle, {{0, 360}, {period, 0, Ease::Linear}}).Looping();
}

Clip PopupIn() { return Slide("Board", {0, aboveTheScreen}, {}, 0.5f, Ease::Overshoot) + Fade("Shade", 0, 1, 0.3f); }
Clip PopupOut() { return Slide("Board", {}, {0, aboveTheScreen}, 0.35f, Ease::In) + Fade("Shade", 1, 0, 0.35f); }
// The pose in which PopupOut ends, held without motion: the board above the screen and the shade
// clear.
Clip PopupAway() { return Clip().Hold("Board", Y, aboveTheScreen).Hold("Shade", Opacity, 0); }

Object& AddBurst(Object& parent, std::string name, Vec2 at, float radius, int count) {
    constexpr std::array colors{sun, coral, sky, leaf, lilac};
    constexpr float seconds = 1.3f;
    const std::array shapes{Art("icons/star"), DiscSprite(white)};
    Object& burst = AddNode(parent, std::move(name), at);
    Random random(count);
    // The whole burst fades at once, from 0.95 to 1.3 seconds, so the bits need no fade of their
    // own.
    Clip clip = Fade("", 1, 0, 0.35f, seconds - 0.35f);
    for (int i = 0; i < count; ++i) {
        const std::string bit = std::to_string(i);
        const bool isStar = i % 2 == 0;
        // A radius under 450 shrinks the bits with it, to half at 225; a larger one does not
        // enlarge them.
        const float size = random.Float(0.8f, 1.3f) * (isStar ? 100.f : 44.f) * std::min(1.f, radius / 450);
        AddImage(burst, bit, shapes[isStar ? 0 : 1], {}, Vec2(size), colors[i % colors.size()]);
        // The directions are spread evenly, 30 degrees apart for 12 bits, and only the distance
        // varies, from 65 to 100 percent of the radius.
        const Vec2 end =
            Direction(360.f * static_cast<float>(i) / static_cast<float>(count)) * radius * random.Float(0.65f, 1);
        // Each bit flies out, then sinks by a fifth of the radius as it fades: 90 for a radius of
        // 450.
        clip.Animate(bit, X, {{0, 0}, {0.7f, end.x, Ease::Out}})
            .Animate(bit, Y, {{0, 0}, {0.6f, end.y, Ease::Out}, {seconds, end.y - radius / 5, Ease::In}})
            .Animate(bit, Angle, {{0, 0}, {seconds, random.Float(-240, 240), Ease::Out}});
    }
    Play(burst, std::move(clip));
    return burst;
}

}  // namespace zendalo::content
