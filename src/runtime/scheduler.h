#pragma once

#include <cstdint>
#include <vector>

#include "runtime/ref.h"
#include "runtime/routine.h"

namespace zendalo {

class Component;

/// The routines and delayed calls of a World, in the order they were started. Components are its only callers.
class Scheduler {
public:
    RoutineHandle Start(Component& owner, Routine routine, std::string name);
    void Stop(const Component& owner, std::optional<std::string_view> name);

    void Delay(Component& owner, std::string method, float seconds);
    bool IsDelayed(const Component& owner, std::string_view method) const;
    void Cancel(const Component& owner, std::optional<std::string_view> method);

    void Step();
    /// Frees the routines that have ended. Illegal while one of them is on the call stack.
    void Sweep();

private:
    struct DelayedCall {
        Ref<Component> owner;
        std::string method;
        double dueTime;
        std::int64_t frame;
    };

    std::vector<std::shared_ptr<RunningRoutine>> routines;
    std::vector<DelayedCall> calls;

    static void Resume(RunningRoutine& running);
};

}  // namespace zendalo
