#pragma once

#include <deque>

#include "runtime/animator.h"

// Animator controllers, and the movements that all screens share. Paths lead from the animator's object.

namespace zendalo::content {

/// Collects the states of a controller. The first one added is where it starts.
class States {
public:
    AnimatorState& Add(std::string name, Clip clip = {}) {
        return states.emplace_back(std::move(name), std::move(clip));
    }

    Asset<AnimatorController> Controller() const;
    /// Gives the object an animator that plays these states. Throws on a track whose path leads nowhere.
    Animator& AttachTo(Object& object) const;

private:
    std::deque<AnimatorState> states;
};

/// An animator that plays one clip whenever the object is shown.
Animator& Play(Object& object, Clip clip);

/// Both clips at once; as long as the longer, and looping if the first does.
Clip operator+(Clip first, const Clip& second);

/// Grows from nothing, a little too far.
Clip PopIn(const std::string& path = "", float delay = 0, float seconds = 0.35f);
Clip Fade(const std::string& path, float from, float to, float seconds, float delay = 0);
Clip Slide(const std::string& path, Vec2 from, Vec2 to, float seconds, Ease ease = Ease::Smooth);
/// Shows or hides an object for as long as the state lasts.
Clip Shown(const std::string& path, bool isShown);

// Loops.
Clip Swing(const std::string& path, Property property, float from, float to, float period);
inline Clip Rock(const std::string& path = "", float degrees = 3, float period = 1.8f) {
    return Swing(path, Property::Angle, -degrees, degrees, period);
}
inline Clip Pulse(const std::string& path = "", float scale = 1.08f, float period = 1.2f) {
    return Swing(path, Property::Scale, 1, scale, period);
}
Clip Spin(const std::string& path, float period);

/// The way in and out of a pop-up made by MakePopup.
Clip PopupIn();
Clip PopupOut();
/// Its pose before it comes in.
Clip PopupAway();

/// Stars and confetti that fly out from `at` and fade, each time the returned object is shown.
Object& AddBurst(Object& parent, std::string name, Vec2 at, float radius, int count);

}  // namespace zendalo::content
