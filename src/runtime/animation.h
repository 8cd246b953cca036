#pragma once

#include "runtime/sprite.h"
#include "runtime/type.h"

namespace zendalo {

class Animator;

/// What a track of a clip writes. Flags are true from 0.5 up.
enum class Property {
    X,
    Y,
    Z,      ///< The anchored position and the local depth.
    Scale,  ///< Both ScaleX and ScaleY.
    ScaleX,
    ScaleY,
    Angle,
    TurnY,
    Width,
    Height,
    Opacity,
    Active,
    Red,
    Green,
    Blue,
    Alpha,  ///< Of the object's visual.
    FillAmount,
    ColliderEnabled,
    SpriteIndex,  ///< Into the track's `sprites`.
};

/// How a value travels to a key from the one before.
enum class Ease { Smooth, Linear, In, Out, Overshoot, Jump };

/// Maps 0..1 onto the share of the way that has been covered.
float Eased(Ease ease, float t);

struct Key {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Smooth;

    RECORD_FIELDS(time, value, ease)
};

struct Track {
    std::string path;  ///< Of an object below the animator's; empty for that object itself.
    Property property = Property::X;
    std::vector<Key> keys;
    std::vector<Asset<Sprite>> sprites;

    float ValueAt(float time) const;

    RECORD_FIELDS(path, property, keys, sprites)
};

/// Calls a described method on the components of the object at `path`.
struct ClipEvent {
    float time = 0;
    std::string path;
    std::string method;
    Argument argument;

    RECORD_FIELDS(time, path, method, argument)
};

/// An animation. It writes only the properties that its tracks name.
struct Clip {
    float length = 0;
    bool loops = false;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;

    /// These also lengthen the clip to hold what they add.
    Clip& Animate(std::string path, Property property, std::vector<Key> keys);
    Clip& Hold(std::string path, Property property, float value) {
        return Animate(std::move(path), property, {{0, value}});
    }
    Clip& Swap(std::string path, const std::vector<std::pair<float, Asset<Sprite>>>& spritesByTime);
    Clip& Call(float time, std::string path, std::string method, Argument argument = {});
    Clip& Lasting(float seconds);
    Clip& Looping();

    RECORD_FIELDS(length, loops, tracks, events)
};

/// A parameter equals a value. Bools and triggers are 1 when set.
struct Condition {
    std::string parameter;
    int value = 1;

    RECORD_FIELDS(parameter, value)
};

struct Transition {
    std::string to;
    std::vector<Condition> conditions;
    bool waitsForEnd = false;

    RECORD_FIELDS(to, conditions, waitsForEnd)
};

/// Code that runs when an animator enters and leaves a state. An instance lasts for one visit.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator&) {}
    virtual void OnStateExit(Animator&) {}

    using Factory = std::unique_ptr<StateBehaviour> (*)();
    static void Register(std::string name, Factory factory);
    /// Null for a name that was never registered.
    static Factory Find(const std::string& name);
};

struct AnimatorState {
    std::string name;
    Clip clip;
    std::vector<Transition> transitions;  ///< Tested in order.
    std::vector<std::string> behaviours;

    /// Leaves for `to` as soon as the parameter has that value.
    AnimatorState& When(std::string parameter, std::string to, int value = 1);
    /// Leaves for `to` when the clip has played through.
    AnimatorState& Then(std::string to);
    template <class Behaviour>
    AnimatorState& With() {
        behaviours.push_back(ClassName(typeid(Behaviour)));
        return *this;
    }

    RECORD_FIELDS(name, clip, transitions, behaviours)
};

/// A state machine of clips. It starts in its first state.
class AnimatorController final : public AssetData {
public:
    /// Throws JsonError when there is no state, or a transition or behaviour names nothing.
    explicit AnimatorController(std::vector<AnimatorState> states);
    AnimatorController(const Json& json, Linker& linker);

    const std::vector<AnimatorState> states;

    const AnimatorState& StateNamed(std::string_view stateName) const;

    static constexpr std::string_view kind = "animators";
    std::string_view Kind() const override { return kind; }
    Json Describe(Linker& linker) const override { return ToJson(states, &linker); }
};

}  // namespace zendalo
