/*
 * Runs routines and delayed calls as the frames go by. Resume records the routine it enters in
 * `stepping`, and a Wait met inside writes there when to go on; Step later resumes what is due.
 * Stopping and cancelling merely mark entries, which stay in their lists until Sweep erases them.
 */
#include "runtime/scheduler.h"

#include "runtime/guard.h"
#include "runtime/world.h"

namespace zendalo {

struct RunningRoutine {
    Ref<Component> owner;
    std::string name;
    Routine routine;
    // The coroutine that met the latest Wait, which may be a Task awaited deep inside `routine`;
    // it has to go on before its callers can.
    std::coroutine_handle<> innermost;
    bool isOver = false;

    std::int64_t waitFrame = 0;
    double wakeTime = 0;
    std::function<bool()> wakeCondition;

    bool IsRunning() const { return !isOver && owner && !owner->IsDoomed(); }
};

namespace {

/// Sums of frame times fall a hair short of round numbers; without this a 0.2 s wait could take a frame longer.
constexpr double timeTolerance = 1e-5;

RunningRoutine* stepping = nullptr;

// A wait made in this frame is not yet due, even one of 0 seconds. With a wake time of 1.2, a
// clock at 1.199995 passes.
bool IsDue(std::int64_t sinceFrame, double time) { return FrameNumber() > sinceFrame && Now() + timeTolerance >= time; }

}  // namespace

void Wait::await_suspend(std::coroutine_handle<> waiting) {
    stepping->innermost = waiting;
    stepping->waitFrame = FrameNumber();
    stepping->wakeTime = Now() + seconds;
    stepping->wakeCondition = std::move(isOver);
}

bool RoutineHandle::IsRunning() const {
    const auto routine = running.lock();
    return routine && routine->IsRunning();
}

void RoutineHandle::Stop() const {
    if (const auto routine = running.lock()) routine->isOver = true;
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine, std::string name) {
    if (!owner.Owner().IsActive() || owner.IsDoomed()) return {};
    // Read first, as moving the routine leaves its frame null.
    const std::coroutine_handle<> start = routine.frame;
    const auto running = std::make_shared<RunningRoutine>(owner, std::move(name), std::move(routine), start);
    routines.push_back(running);
    // Runs the routine up to its first wait before Start returns.
    Resume(*running);
    return RoutineHandle(running);
}

void Scheduler::Resume(RunningRoutine& running) {
    // A routine may start another from its own body, so the outer one is put back for its next
    // Wait.
    RunningRoutine* const outer = std::exchange(stepping, &running);
    running.innermost.resume();
    stepping = outer;
    if (running.routine.frame.done()) {
        running.isOver = true;
        // Rethrows, inside Guard, the exception that ended the routine, if there was one.
        Guard(running.owner.Get(), [&] { running.routine.await_resume(); });
    }
}

void Scheduler::Stop(const Component& owner, std::optional<std::string_view> name) {
    for (const auto& running : routines) {
        if (running->owner.Get() == &owner && (!name || running->name == *name)) running->isOver = true;
    }
}

void Scheduler::Delay(Component& owner, std::string method, float seconds) {
    calls.push_back({owner, std::move(method), Now() + seconds, FrameNumber()});
}

bool Scheduler::IsDelayed(const Component& owner, std::string_view method) const {
    return std::ranges::any_of(
        calls, [&](const DelayedCall& call) { return call.owner.Get() == &owner && call.method == method; });
}

void Scheduler::Cancel(const Component& owner, std::optional<std::string_view> method) {
    for (DelayedCall& call : calls) {
        // Blanks the call instead of erasing it, as Step may be walking the list by index.
        if (call.owner.Get() == &owner && (!method || call.method == *method)) call.owner = nullptr;
    }
}

void Scheduler::Step() {
    // By index: a step may start further routines and calls, which are not due before the next frame.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        RunningRoutine& running = *routines[i];
        if (!running.IsRunning() || !IsDue(running.waitFrame, running.wakeTime)) continue;
        bool wakes = !running.wakeCondition;
        if (!wakes) {
            running.isOver = true;  // Stays so when the condition throws.
            Guard(running.owner.Get(), [&] {
                wakes = running.wakeCondition();
                running.isOver = false;
            });
        }
        // An unmet condition leaves the routine as it was, to be asked again at the next Step.
        if (wakes) Resume(running);
    }
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (!IsDue(calls[i].frame, calls[i].dueTime)) continue;
        // Cleared before the call, so that the method can delay itself anew without this entry
        // counting in IsDelayed. The name is copied below because `calls` may reallocate
        // meanwhile.
        Component* const owner = std::exchange(calls[i].owner, nullptr).Get();
        if (owner && !owner->IsDoomed()) Guard(owner, [&, method = calls[i].method] { owner->Call(method); });
    }
}

void Scheduler::Sweep() {
    std::erase_if(routines, [](const auto& running) { return !running->IsRunning(); });
    std::erase_if(calls, [](const DelayedCall& call) { return !call.owner; });
}

}  // namespace zendalo
