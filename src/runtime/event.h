#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/ref.h"

namespace zendalo {

/// A list of handlers. Raise runs a snapshot of them in the order added, so adding and removing during a raise
/// takes effect from the next one. A handler whose owner is destroyed is skipped. An exception ends the raise.
template <class... Arguments>
class Event {
public:
    using Function = void (*)(Arguments...);

    template <class Owner, class Base>
    void Add(Owner* owner, void (Base::*method)(Arguments...)) {
        const auto call = [owner, method](Arguments... arguments) { (owner->*method)(arguments...); };
        handlers.push_back({owner, true, KeyOf(method), call});
    }
    void Add(Function function) { handlers.push_back({nullptr, false, KeyOf(function), function}); }
    /// A closure that lasts as long as `owner`, or for ever when that is null. It cannot be removed.
    void Listen(Entity* owner, std::function<void(Arguments...)> closure) {
        handlers.push_back({owner, owner != nullptr, {}, std::move(closure)});
    }

    /// Removes the handler added last with this object and method, if there is one.
    template <class Owner, class Base>
    void Remove(Owner* owner, void (Base::*method)(Arguments...)) {
        RemoveLast(owner, KeyOf(method));
    }
    void Remove(Function function) { RemoveLast(nullptr, KeyOf(function)); }

    void Clear() { handlers.clear(); }
    bool HasHandlers() const { return std::ranges::any_of(handlers, &Handler::IsAlive); }

    void Raise(Arguments... arguments) {
        std::erase_if(handlers, [](const Handler& handler) { return !handler.IsAlive(); });
        for (const Handler& handler : std::vector(handlers)) {
            if (handler.IsAlive()) handler.call(arguments...);
        }
    }

private:
    struct Handler {
        Ref<Entity> owner;
        bool isOwned;
        std::string key;
        std::function<void(Arguments...)> call;

        bool IsAlive() const { return !isOwned || owner; }
    };
    std::vector<Handler> handlers;

    /// Pointers to methods of different classes can only be compared as bytes.
    static std::string KeyOf(auto pointer) { return {reinterpret_cast<const char*>(&pointer), sizeof pointer}; }

    void RemoveLast(const Entity* owner, const std::string& key) {
        const auto last = std::find_if(handlers.rbegin(), handlers.rend(), [&](const Handler& handler) {
            return handler.owner.Get() == owner && handler.key == key;
        });
        if (last != handlers.rend()) handlers.erase(std::next(last).base());
    }
};

}  // namespace zendalo
