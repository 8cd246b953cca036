#pragma once

#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace zendalo {

/// What a Ref can point at: a scene object or a component.
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() { *self = nullptr; }

private:
    template <class T>
    friend class Ref;

    /// Shared with every handle, and cleared on destruction.
    std::shared_ptr<Entity*> self = std::make_shared<Entity*>(this);
};

/// The use of a handle whose target is unset or destroyed.
struct AbsentError : std::logic_error {
    AbsentError();
};

/// A checked handle that owns nothing. A destroyed target tests as absent, and using it throws AbsentError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : pointer(target), cell(target ? static_cast<const Entity*>(target)->self : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class Derived>
        requires std::is_convertible_v<Derived*, T*>
    Ref(const Ref<Derived>& other) : Ref(other.Get()) {}

    /// Null when absent.
    T* Get() const { return cell && *cell ? pointer : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!Get()) throw AbsentError();
        return *pointer;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    T* pointer = nullptr;
    std::shared_ptr<Entity*> cell;
};

/// The name of a class as written in the code, without its namespace.
std::string ClassName(const std::type_info& type);

}  // namespace zendalo
