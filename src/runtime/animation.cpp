/*
 * Samples keyframe tracks, builds clips and states through chained calls, and checks an animator's
 * states before they are used. Controllers from code and from JSON pass through the same
 * constructor, which throws JsonError for a broken state list. Its check for empty tracks is what
 * allows ValueAt to read the first key untested. Behaviours must be registered before a controller
 * that names them is built.
 */
#include "runtime/animation.h"

#include <map>

namespace zendalo {
namespace {

auto& Behaviours() {
    // The map is created on first use, so registering works even during static initialisation.
    static std::map<std::string, StateBehaviour::Factory> behaviours;
    return behaviours;
}

std::vector<AnimatorState> ReadStates(const Json& json, Linker& linker) {
    std::vector<AnimatorState> states;
    ReadJson(json, states, &linker);
    return states;
}

}  // namespace

float Eased(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float left = 1 - t;
    switch (ease) {
        case Ease::Smooth: return t * t * (3 - 2 * t);
        case Ease::In: return t * t;
        case Ease::Out: return 1 - left * left;
        case Ease::Overshoot: {
            constexpr float swing = 1.7f;  // About a tenth past the target.
            // Halfway, left is 0.5, so the bracket is 1.35 - 1.7 = -0.35 and the result 1 + 0.25 *
            // 0.35 = 1.0875. The ends are still exactly 0 and 1.
            return 1 - left * left * ((swing + 1) * left - swing);
        }
        case Ease::Jump: return std::floor(t);
        case Ease::Linear: break;
    }
    return t;
}

float Track::ValueAt(float time) const {
    // Keys must be in order of time. A key at exactly this time counts as passed, so the span
    // divided by below is never zero. Linear keys of 10 at 0 and 20 at 2 give 12.5 at 0.5.
    const auto next = std::ranges::find_if(keys, [&](const Key& key) { return key.time > time; });
    if (next == keys.begin()) return keys.front().value;
    const Key& last = *std::prev(next);
    if (next == keys.end()) return last.value;
    return glm::mix(last.value, next->value, Eased(next->ease, (time - last.time) / (next->time - last.time)));
}

Clip& Clip::Animate(std::string path, Property property, std::vector<Key> keys) {
    // The time is read before keys is moved away. With no keys, size() - 1 wraps to a huge index
    // and at() throws.
    Lasting(keys.at(keys.size() - 1).time);
    tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

Clip& Clip::Swap(std::string path, const std::vector<std::pair<float, Asset<Sprite>>>& spritesByTime) {
    std::vector<Key> keys;
    std::vector<Asset<Sprite>> sprites;
    for (const auto& [time, sprite] : spritesByTime) {
        // The value is the sprite's index, and Jump keeps it whole between keys, where blending
        // would give fractions.
        keys.push_back({time, static_cast<float>(sprites.size()), Ease::Jump});
        sprites.push_back(sprite);
    }
    Animate(std::move(path), Property::SpriteIndex, std::move(keys));
    // The last track is the one that Animate has just added.
    tracks.back().sprites = std::move(sprites);
    return *this;
}

Clip& Clip::Call(float time, std::string path, std::string method, Argument argument) {
    events.push_back({time, std::move(path), std::move(method), std::move(argument)});
    return Lasting(time);
}

Clip& Clip::Lasting(float seconds) {
    length = std::max(length, seconds);
    return *this;
}

Clip& Clip::Looping() {
    loops = true;
    return *this;
}

void StateBehaviour::Register(std::string name, Factory factory) { Behaviours()[std::move(name)] = factory; }

StateBehaviour::Factory StateBehaviour::Find(const std::string& name) {
    // A lookup with [] would add an empty entry for an unknown name.
    const auto found = Behaviours().find(name);
    return found == Behaviours().end() ? nullptr : found->second;
}

AnimatorState& AnimatorState::When(std::string parameter, std::string to, int value) {
    transitions.push_back({std::move(to), {{std::move(parameter), value}}});
    return *this;
}

AnimatorState& AnimatorState::Then(std::string to) {
    transitions.push_back({std::move(to), {}, true});
    return *this;
}

AnimatorController::AnimatorController(std::vector<AnimatorState> given) : states(std::move(given)) {
    if (states.empty()) throw JsonError("an animator needs a state");
    for (const AnimatorState& state : states) {
        // The result is dropped: the call is there to throw if the target does not exist.
        for (const Transition& transition : state.transitions) StateNamed(transition.to);
        for (const std::string& behaviour : state.behaviours) {
            if (!StateBehaviour::Find(behaviour))
                throw JsonError(state.name + ": unknown behaviour " + behaviour + "; is it in the type table?");
        }
        for (const Track& track : state.clip.tracks) {
            if (track.keys.empty()) throw JsonError(state.name + ": a track has no keys");
        }
    }
}

AnimatorController::AnimatorController(const Json& json, Linker& linker)
    : AnimatorController(ReadStates(json, linker)) {}

const AnimatorState& AnimatorController::StateNamed(std::string_view stateName) const {
    // If two states share a name, the first is found.
    const auto state = std::ranges::find(states, stateName, &AnimatorState::name);
    if (state == states.end()) throw JsonError("the animator has no state \"" + std::string(stateName) + '"');
    return *state;
}

}  // namespace zendalo
