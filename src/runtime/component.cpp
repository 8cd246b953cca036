/*
 * Drives a component through its life and passes its routines and delayed calls to the World's
 * scheduler. Changes of state meet in Refresh, which compares what the component should be with
 * what it is and runs the hooks that are due.
 */
#include "runtime/component.h"

#include "runtime/guard.h"
#include "runtime/world.h"

namespace zendalo {

void Component::Describe(Type<Component>&) {}

Object& Component::AncestorObject(int levels) const {
    Object* object = owner;
    // Zero levels is the component's own object; the walk stops early when the parents run out.
    for (int level = 0; level < levels && object; ++level) object = object->Parent();
    if (!object) {
        throw std::out_of_range((owner ? owner->Path() : std::string("a component without an object")) + " is not " +
                                std::to_string(levels) + " levels deep");
    }
    return *object;
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(isEnabled, enabled) != enabled) Refresh();
}

void Component::Refresh() {
    if (stage == Stage::Inert && owner->IsActive() && !IsDoomed()) {
        // Set before the hook, so that a Refresh from within OnCreate stops at the stage test
        // below; OnEnable then waits until OnCreate is done, and is left out if that disabled the
        // component.
        stage = Stage::Creating;
        World::Current().components.push_back(this);
        Guard(this, [&] { OnCreate(); });
        stage = Stage::Created;
    }
    if (stage != Stage::Created && stage != Stage::Started) return;
    const bool shouldLive = isEnabled && owner->IsActive() && !IsDoomed();
    // The new state is stored before its hook runs, so a nested Refresh compares against it and
    // does not repeat the hook.
    if (std::exchange(isLive, shouldLive) == shouldLive) return;
    Guard(this, [&] { shouldLive ? OnEnable() : OnDisable(); });
}

void Component::Destroy() {
    // Only the first call queues the component, so it is not queued here twice.
    if (!std::exchange(isDoomed, true)) World::Current().doomed.emplace_back(this);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    hasStartedRoutines = true;
    return World::Current().scheduler.Start(*this, std::move(routine), std::string(name));
}

void Component::StopRoutines(std::string_view name) { World::Current().scheduler.Stop(*this, name); }

void Component::StopAllRoutines() {
    if (hasStartedRoutines) World::Current().scheduler.Stop(*this, std::nullopt);
}

void Component::Invoke(std::string_view method, float seconds) {
    // Looked up now, so that a wrong name fails at the caller and not when the delay is over.
    type->RequireMethod(method);
    World::Current().scheduler.Delay(*this, std::string(method), seconds);
}

bool Component::IsInvoking(std::string_view method) const {
    return World::Current().scheduler.IsDelayed(*this, method);
}
void Component::CancelInvoke(std::string_view method) { World::Current().scheduler.Cancel(*this, method); }
void Component::CancelAllInvokes() { World::Current().scheduler.Cancel(*this, std::nullopt); }

void Component::Call(std::string_view method, const Argument& argument) {
    type->RequireMethod(method).call(*this, argument);
}

Binding::Binding(Component& target, std::string_view method, Argument argument)
    : target(target), method(method), argument(std::move(argument)) {
    target.DynamicType().RequireMethod(method);
}

void Binding::Call() const {
    if (target && !target->IsDoomed()) Guard(target.Get(), [&] { target->Call(method, argument); });
}

}  // namespace zendalo
