#pragma once

#include <map>

#include "runtime/animation.h"
#include "runtime/component.h"

namespace zendalo {

/// Writes one value of a track to an object.
void Apply(const Track& track, Object& object, float value);

/// Plays a controller on its object. Parameters take effect when animators are stepped, never at once, and at most
/// one transition is made a frame. Hiding the object resets state and parameters without any exit behaviour;
/// disabling the animator only holds it where it is.
class Animator final : public Component {
public:
    static void Describe(Type<Animator>& type);

    /// Assigning another one starts that from its first state.
    Asset<AnimatorController> controller;
    float speed = 1;

    void SetBool(std::string_view name, bool value) { Set(name, value ? 1 : 0, false); }
    void SetInteger(std::string_view name, int value) { Set(name, value, false); }
    /// Stays set until a transition consumes it.
    void SetTrigger(std::string_view name) { Set(name, 1, true); }
    bool GetBool(std::string_view name) { return GetInteger(name) != 0; }
    int GetInteger(std::string_view name);

    bool IsIn(std::string_view stateName);
    /// How often the current state has played through, the fraction included. A state of no length counts its
    /// seconds instead.
    float NormalizedTime();
    /// The length of the current state's clip in seconds.
    float StateLength();
    /// Returns to the first state and forgets the parameters, without any exit behaviour.
    void Rebind();

private:
    friend class World;

    struct Parameter {
        int value = 0;
        bool isTrigger = false;
        std::int64_t changeFrame = 0;
        bool isSeen = true;
        std::optional<int> missed;  ///< A value that held across a frame's end but was gone before a step saw it.
    };

    static inline Static<std::vector<Ref<Animator>>> all;

    Asset<AnimatorController> playing;
    const AnimatorState* state = nullptr;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
    std::vector<Ref<Object>> targets;  ///< One for each track of the state's clip.
    std::map<std::string, Parameter, std::less<>> parameters;
    float time = 0;
    int hideCount = 0;
    int resetCount = 0;

    static void StepAll();
    void OnCreate() override { all.emplace_back(this); }

    void Set(std::string_view name, int value, bool isTrigger);
    void ResetIfStale();
    /// False when a callback has hidden, reset, disabled or doomed this animator.
    bool GoesOn(int resetCountBefore);
    void Step();
    void Play(float from, float to);
    const Transition* TakeTransition();
    void Enter(const AnimatorState& next);
};

}  // namespace zendalo
