#pragma once

#include <type_traits>
#include <utility>

namespace zendalo {

/// The list of all Static holders. The World resets them when it is torn down.
class StaticState {
public:
    static void ResetAll() {
        for (StaticState* state = first; state; state = state->next) state->Reinitialize();
    }

protected:
    StaticState() : next(std::exchange(first, this)) {}
    ~StaticState() = default;

private:
    static inline StaticState* first = nullptr;
    StaticState* next;

    virtual void Reinitialize() = 0;
};

/// The one way to declare state that lasts for a run: `static inline Static<bool> isFocused;`. It is used like the
/// value it holds, and returns to its initial value with the runtime, so a test can restart the app in its own
/// process. Only for variables of static storage, and only for the main thread.
template <class T>
class Static final : StaticState {
public:
    Static(T initial = {}) : initial(initial), value(initial) {}

    Static& operator=(T other) {
        value = other;
        return *this;
    }
    operator T() const { return value; }
    T& operator*() { return value; }

private:
    T initial, value;

    void Reinitialize() override { value = initial; }
};

template <class T>
    requires std::is_class_v<T>
class Static<T> final : public T, StaticState {
public:
    using T::operator=;

private:
    void Reinitialize() override { static_cast<T&>(*this) = T(); }
};

}  // namespace zendalo
