#pragma once

#include "runtime/event.h"
#include "runtime/object.h"
#include "runtime/static.h"

namespace zendalo {

/// A piece of behaviour on an object. The hooks are described in ARCHITECTURE.md; each runs inside the guard.
class Component : public Entity {
public:
    static void Describe(Type<Component>& type);

    Object& Owner() const { return *owner; }
    const TypeInfo& DynamicType() const { return *type; }

    /// Another component of the same object.
    template <class T>
    T* Find() const {
        return owner->Find<T>();
    }
    template <class T>
    T& Get() const {
        return owner->Get<T>();
    }
    /// The component of the object that many levels up.
    template <class T>
    T& Ancestor(int levels) const {
        return AncestorObject(levels).Get<T>();
    }

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an active object and not about to be destroyed: it gets callbacks.
    bool IsRunning() const { return isLive && !IsDoomed(); }

    /// Removes this component alone, at the end of the frame.
    void Destroy();
    bool IsDoomed() const { return isDoomed || owner->IsDoomed(); }

    /// Runs the routine to its first wait. It ends for good when this component is destroyed or its object hidden,
    /// and does not start at all on a hidden one.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutines(std::string_view name);
    void StopAllRoutines();

    /// Calls a described method later. Such calls stack, keep counting while hidden, and die with the component.
    void Invoke(std::string_view method, float seconds);
    bool IsInvoking(std::string_view method) const;
    void CancelInvoke(std::string_view method);
    void CancelAllInvokes();

    /// Calls a described method now.
    void Call(std::string_view method, const Argument& argument = {});

protected:
    virtual void OnCreate() {}  ///< At the object's first activation.
    virtual void OnEnable() {}
    virtual void OnStart() {}  ///< The first-frame hook.
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}  ///< Only if it was created.
    /// The app went to the background (true) or came back.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

private:
    friend class Object;
    friend class World;

    enum class Stage { Inert, Creating, Created, Started, Destroyed };

    Object* owner = nullptr;
    const TypeInfo* type = nullptr;
    Stage stage = Stage::Inert;
    bool isEnabled = true;
    bool isLive = false;  ///< Between OnEnable and OnDisable.
    bool isDoomed = false;
    bool hasStartedRoutines = false;

    Object& AncestorObject(int levels) const;
    void Refresh();
};

/// A method bound to its component by a template, as a button's click is.
struct Binding {
    Ref<Component> target;
    std::string method;
    Argument argument;

    Binding() = default;
    /// Throws when the target has no such method, so a recipe's typing error stops the build.
    Binding(Component& target, std::string_view method, Argument argument = {});

    /// Does nothing once the target is gone.
    void Call() const;

    RECORD_FIELDS(target, method, argument)
};

/// The static handle of a single instance: `static inline Singleton<QuestionHandler> Instance;`.
template <class T>
using Singleton = Static<Ref<T>>;

}  // namespace zendalo
