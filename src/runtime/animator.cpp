/*
 * Steps each running animator through its clips and states. A step moves the clip's time on,
 * writes the tracks' values for the new time, fires the events passed on the way, then takes at
 * most one transition, which runs the exit and enter behaviours. Those callbacks may hide, reset
 * or doom the animator in the middle of a step. So `resetCount` is noted beforehand and compared
 * after callbacks, and the step gives up once it has moved.
 */
#include "runtime/animator.h"

#include "runtime/guard.h"
#include "runtime/physics.h"
#include "runtime/visuals.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

/// Just before a clip's start, so that events at time 0 fall inside the first stretch played.
constexpr float beforeStart = -1;

void ShowSprite(Object& object, const Asset<Sprite>& sprite) {
    if (auto* image = object.Find<Image>()) image->sprite = sprite;
    else object.Get<SpriteRenderer>().sprite = sprite;
}

}  // namespace

void Apply(const Track& track, Object& object, float value) {
    switch (track.property) {
        case Property::X: object.anchoredPosition.x = value; break;
        case Property::Y: object.anchoredPosition.y = value; break;
        case Property::Z: object.localZ = value; break;
        case Property::Scale: object.localScale.x = object.localScale.y = value; break;
        case Property::ScaleX: object.localScale.x = value; break;
        case Property::ScaleY: object.localScale.y = value; break;
        case Property::Angle: object.SetLocalAngle(value); break;
        case Property::TurnY: object.turn.y = value; break;
        case Property::Width: object.sizeDelta.x = value; break;
        case Property::Height: object.sizeDelta.y = value; break;
        case Property::Opacity: object.opacity = value; break;
        case Property::Active: object.SetActive(value >= 0.5f); break;
        case Property::Red: object.Get<Visual>().color.r = value; break;
        case Property::Green: object.Get<Visual>().color.g = value; break;
        case Property::Blue: object.Get<Visual>().color.b = value; break;
        case Property::Alpha: object.Get<Visual>().color.a = value; break;
        case Property::FillAmount: object.Get<Image>().fillAmount = value; break;
        case Property::ColliderEnabled: object.Get<Collider>().SetEnabled(value >= 0.5f); break;
        // Rounds to the nearest index: 1.4 shows sprite 1 and 1.5 sprite 2. `at` throws for an
        // index outside the track's list.
        case Property::SpriteIndex: ShowSprite(object, track.sprites.at(std::lround(value))); break;
    }
}

namespace {

// Only the first component that has the method is called. A doomed one still ends the search, so
// its event passes silently instead of throwing as if the method did not exist.
void Fire(const ClipEvent& event, Object& root) {
    const Object* target = root.FindChild(event.path);
    for (std::size_t i = 0; target && i < target->Components().size(); ++i) {
        Component& component = *target->Components()[i];
        if (!component.DynamicType().FindMethod(event.method)) continue;
        if (!component.IsDoomed()) component.Call(event.method, event.argument);
        return;
    }
    throw std::logic_error("nothing at \"" + event.path + "\" has the method " + event.method);
}

}  // namespace

void Animator::Describe(Type<Animator>& type) {
    type.Field("controller", &Animator::controller);
    type.Field("speed", &Animator::speed);
    type.Method("SetTrigger", &Animator::SetTrigger);
}

void Animator::StepAll() {
    std::erase_if(all, [](const Ref<Animator>& animator) { return !animator; });
    // Goes by index because a step may create animators, which append to `all` and may move its
    // storage. Those are reached in this same pass.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Animator& animator = *all[i];
        if (animator.IsRunning()) Guard(&animator, [&] { animator.Step(); });
    }
}

// Notes the controller and hide count that the reset was made for, which ResetIfStale compares
// later. The higher `resetCount` tells a step still on the stack that its state is gone.
void Animator::Rebind() {
    playing = controller;
    hideCount = Owner().HideCount();
    state = nullptr;
    behaviours.clear();
    parameters.clear();
    ++resetCount;
}

// Hiding is noticed late, from the count. An object hidden and shown again between two steps is
// therefore still reset.
void Animator::ResetIfStale() {
    if (playing != controller || hideCount != Owner().HideCount()) Rebind();
}

// The reset comes first, so that a hiding not yet noticed raises `resetCount` before it is
// compared.
bool Animator::GoesOn(int resetCountBefore) {
    ResetIfStale();
    return resetCount == resetCountBefore && IsRunning();
}

void Animator::Set(std::string_view name, int value, bool isTrigger) {
    ResetIfStale();
    Parameter& parameter = parameters[std::string(name)];
    parameter.isTrigger = isTrigger;
    if (parameter.value == value) return;
    // Keeps a value that no step has tested although a frame ended on it. Set to 1 late in frame
    // 10 and back to 0 early in frame 11, a bool has `missed` 1, and the next step tests that 1.
    // Triggers need none of this, as they stay set until consumed.
    if (!isTrigger && !parameter.isSeen && parameter.changeFrame < FrameNumber() && IsRunning())
        parameter.missed = parameter.value;
    parameter.value = value;
    parameter.changeFrame = FrameNumber();
    parameter.isSeen = false;
}

int Animator::GetInteger(std::string_view name) {
    ResetIfStale();
    const auto found = parameters.find(name);
    return found == parameters.end() ? 0 : found->second.value;
}

bool Animator::IsIn(std::string_view stateName) {
    ResetIfStale();
    return playing && (state ? *state : playing->states.front()).name == stateName;
}

float Animator::NormalizedTime() {
    const float length = StateLength();
    return length > 0 ? time / length : time;
}

float Animator::StateLength() {
    ResetIfStale();
    if (!playing) return 0;
    return (state ? *state : playing->states.front()).clip.length;
}

void Animator::Step() {
    ResetIfStale();
    if (!playing) return;
    const Asset<AnimatorController> keepAlive = playing;  // A callback may swap the controller.
    const int before = resetCount;

    // A new or reset animator shows its first state at time 0; the clip's time advances from the
    // next step on.
    if (!state) {
        Enter(playing->states.front());
    } else {
        // A negative speed counts as 0, so time never runs backwards. It is not wrapped for loops
        // either; Play does that.
        const float from = std::exchange(time, time + DeltaTime() * std::max(speed, 0.f));
        Play(from, time);
    }
    if (!GoesOn(before)) return;

    const Transition* transition = TakeTransition();
    if (!transition) return;
    // The list is moved out first, because a callback that resets the animator clears `behaviours`
    // while this loop runs.
    for (const auto& behaviour : std::exchange(behaviours, {})) Guard(this, [&] { behaviour->OnStateExit(*this); });
    ResetIfStale();
    // `transition` points into the controller that `keepAlive` holds, so it is still valid after
    // the callbacks.
    if (resetCount == before && !IsDoomed()) Enter(playing->StateNamed(transition->to));
}

// The first transition that holds wins. A parameter that was never set counts as 0, and a
// transition without conditions holds at once, or at the clip's end if it waits for that.
const Transition* Animator::TakeTransition() {
    const auto holds = [&](const Condition& condition) {
        const auto found = parameters.find(condition.parameter);
        return (found == parameters.end() ? 0 : found->second.missed.value_or(found->second.value)) == condition.value;
    };
    const auto taken = std::ranges::find_if(state->transitions, [&](const Transition& transition) {
        return (!transition.waitsForEnd || time >= state->clip.length) &&
               std::ranges::all_of(transition.conditions, holds);
    });
    // Must follow the test above, which reads `missed`. A parameter tested by its missed value
    // stays unseen, since its present value is still to be tested by the next step.
    for (auto& [name, parameter] : parameters) parameter.isSeen = !std::exchange(parameter.missed, std::nullopt);
    if (taken == state->transitions.end()) return nullptr;
    // Consumes the triggers of the taken transition only; others stay set for later steps.
    for (const Condition& condition : taken->conditions) {
        const auto found = parameters.find(condition.parameter);
        if (found != parameters.end() && found->second.isTrigger) found->second.value = 0;
    }
    return &*taken;
}

void Animator::Enter(const AnimatorState& next) {
    const int before = resetCount;
    state = &next;
    time = 0;
    targets.clear();
    for (const Track& track : next.clip.tracks) targets.emplace_back(Owner().FindChild(track.path));
    for (const std::string& name : next.behaviours) behaviours.push_back(StateBehaviour::Find(name)());
    // Runs over a copy, whose shared pointers keep the behaviours alive if one of them resets the
    // animator and so clears the member.
    for (const auto& behaviour : std::vector(behaviours)) {
        ResetIfStale();
        if (resetCount == before) Guard(this, [&] { behaviour->OnStateEnter(*this); });
    }
    if (GoesOn(before)) Play(beforeStart, 0);
}

// Covers the stretch after `from` up to and including `to`, so an event on the border of two
// stretches fires once. The pose is written before events fire.
void Animator::Play(float from, float to) {
    const int before = resetCount;
    const Clip& clip = state->clip;
    const bool repeats = clip.loops && clip.length > 0;
    const float pose = repeats ? std::fmod(to, clip.length) : to;
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        if (targets[i]) Apply(clip.tracks[i], *targets[i], clip.tracks[i].ValueAt(pose));
        // Switching an object on or off can run callbacks that reset this animator, after which
        // `state` and `targets` are no longer the ones being played.
        if (clip.tracks[i].property == Property::Active && !GoesOn(before)) return;
    }
    for (const ClipEvent& event : clip.events) {
        // Finds the event's latest turn that is not after `to`. With length 2, an event at 0.5 and
        // `to` 4.6, laps is floor(4.1 / 2) = 2 and the event is due at 4.5. A stretch longer than
        // the clip still fires it once.
        const float laps = repeats ? std::max(0.f, std::floor((to - event.time) / clip.length)) : 0;
        const float due = event.time + laps * clip.length;
        if (due > from && due <= to && GoesOn(before)) Guard(this, [&] { Fire(event, Owner()); });
    }
}

}  // namespace zendalo
