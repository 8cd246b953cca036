#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/type.h"

namespace zendalo {

class Component;
class World;

/// A node of the scene tree: a name, a tag, a placement, components and children. It owns the last two.
///
/// A tree that belongs to no World is inert: nothing in it gets a callback. Recipes build such trees.
class Object final : public Entity {
public:
    explicit Object(std::string name);
    ~Object() override;

    std::string name;
    std::string tag;

    // The placement. Anchors are fractions of the parent's rectangle; when they differ the rectangle stretches with
    // it, and `sizeDelta` is added to that. `anchoredPosition` is the pivot's offset from the anchors.
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    Vec2 anchoredPosition, sizeDelta;
    float localZ = 0;
    Vec3 localScale{1};
    Vec2 turn;  ///< Degrees about the x and y axes, which an orthographic view shows as a squeeze.

    float opacity = 1;  ///< Fades everything drawn at and below this object.

    Vec2 Size() const;
    Rect LocalRect() const;  ///< In the object's own frame, whose origin is the pivot.
    /// Places the rectangle by its corners' offsets from the anchors.
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    void SetLocalPosition(Vec2 position) { SetLocalPosition(Vec3(position, localZ)); }
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    void SetPosition(Vec2 position);  ///< Keeps the depth.

    /// Degrees about z, counter-clockwise, in [0, 360).
    float LocalAngle() const { return localAngle; }
    void SetLocalAngle(float degrees) { localAngle = NormalizeDegrees(degrees); }
    float Angle() const;
    void SetAngle(float degrees);

    Affine ToParent() const;
    Affine ToWorld() const;
    Vec3 ToLocal(Vec3 worldPoint) const { return ToWorld().Inverse()(worldPoint); }
    Vec2 ToLocal(Vec2 worldPoint) const { return ToWorld().Inverse()(worldPoint); }
    Rect WorldRect() const { return ToWorld()(LocalRect()); }

    /// The object's own flag, which survives its parent's hiding.
    bool IsActiveSelf() const { return isActiveSelf; }
    /// Active through all its ancestors, in a World.
    bool IsActive() const;
    void SetActive(bool isActive);
    /// How often it has been hidden, by itself or through a parent.
    int HideCount() const { return hideCount; }

    /// Takes effect at the end of the frame. Until then only disable and destroy callbacks are made.
    void Destroy();
    bool IsDoomed() const { return isDoomed; }

    enum class Keep { Local, World };

    Object* Parent() const { return parent; }
    void SetParent(Object& newParent, Keep keep = Keep::Local);
    bool IsWithin(const Object& ancestor) const;
    std::string Path() const;

    Object& AddChild(std::string childName);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Object& Child(int index) const;
    /// A snapshot, safe to walk while the tree changes. Like Child it sees inactive objects.
    std::vector<Object*> Children() const;
    /// Follows names separated by "/", inactive objects included. The empty path is this object.
    Object* FindChild(std::string_view path);

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(parent ? parent->ChildCount() : 0); }

    /// In a running scene the component is created at once, so set its fields afterwards.
    template <class T>
    T& Add() {
        return static_cast<T&>(Add(TypeOf<T>()));
    }
    Component& Add(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// The first component of that class or interface, or null.
    template <class T>
    T* Find() const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    /// Like Find, but throws when there is none.
    template <class T>
    T& Get() const {
        if (T* match = Find<T>()) return *match;
        ThrowMissing(typeid(T));
    }

    /// Visits this object and the active ones below it, parents first. The visitor must not change the tree.
    void VisitActive(const std::function<void(Object&)>& visit);

    /// The matching components of this object and of the active ones below it, parents first.
    template <class T>
    std::vector<T*> FindAllBelow() {
        std::vector<T*> matches;
        VisitActive([&](Object& object) {
            if (T* match = object.Find<T>()) matches.push_back(match);
        });
        return matches;
    }

private:
    friend class Component;
    friend class Painter;
    friend class World;

    Object* parent = nullptr;
    World* world = nullptr;  ///< Set on a World's root only.
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    float localAngle = 0;
    int hideCount = 0;
    bool isActiveSelf = true;
    bool isShown = false;  ///< What the components were last told.
    bool isDoomed = false;

    Vec2 AnchorPoint() const;
    World* FindWorld() const;
    Object& Adopt(std::unique_ptr<Object> child);
    std::unique_ptr<Object> Detach();
    void MarkDoomed();
    /// Makes the callbacks that a change of activity calls for, here and below.
    void Refresh();
    [[noreturn]] void ThrowMissing(const std::type_info& type) const;
};

}  // namespace zendalo
