/*
 * Keeps the scene tree. Placement is worked out through the parents on each call and is not
 * cached, while activity is pushed down by Refresh, which compares isShown with what IsActive says
 * now. A parent owns its children, and a move goes through Detach and Adopt, then Refresh, so that
 * components learn of a changed activity. Destroy marks the subtree and queues the object with its
 * World, so the object outlives the call.
 */
#include "runtime/object.h"

#include "runtime/world.h"

namespace zendalo {

Object::Object(std::string name) : name(std::move(name)) {}
Object::~Object() = default;

Vec2 Object::Size() const {
    // Equal anchors do not stretch, so the walk up the parents can stop here. With anchors 0 and
    // 1, a parent 100 wide and sizeDelta -20, the width is 80.
    if (!parent || anchorMin == anchorMax) return sizeDelta;
    return sizeDelta + parent->Size() * (anchorMax - anchorMin);
}

Rect Object::LocalRect() const {
    const Vec2 size = Size();
    return {-size * pivot, size * (1.f - pivot)};
}

void Object::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

// The anchor's offset from the parent's pivot, which is the origin of the parent's frame. With
// several anchors it is the point between them that the pivot picks: anchors 0 and 1 with pivot
// 0.5 give the middle.
Vec2 Object::AnchorPoint() const {
    if (!parent) return {};
    const Vec2 fromPivot = glm::mix(anchorMin, anchorMax, pivot) - parent->pivot;
    return fromPivot == Vec2(0) ? fromPivot : fromPivot * parent->Size();
}

Vec3 Object::LocalPosition() const { return {AnchorPoint() + anchoredPosition, localZ}; }

void Object::SetLocalPosition(Vec3 position) {
    anchoredPosition = Vec2(position) - AnchorPoint();
    localZ = position.z;
}

Vec3 Object::Position() const { return parent ? parent->ToWorld()(LocalPosition()) : LocalPosition(); }
void Object::SetPosition(Vec3 position) { SetLocalPosition(parent ? parent->ToLocal(position) : position); }
void Object::SetPosition(Vec2 position) { SetLocalPosition(parent ? parent->ToLocal(position) : position); }

float Object::Angle() const { return parent ? NormalizeDegrees(parent->Angle() + localAngle) : localAngle; }
void Object::SetAngle(float degrees) { SetLocalAngle(parent ? degrees - parent->Angle() : degrees); }

Affine Object::ToParent() const {
    // A turn about y squeezes the width and one about x the height: turn.y of 60 halves the width,
    // and 180 mirrors it.
    const Vec2 cosine(Direction(turn.y).x, Direction(turn.x).x);
    // Turning over also swaps what lies in front with what lies behind.
    return Affine::Of(LocalPosition(), localAngle, localScale * Vec3(cosine, cosine.x * cosine.y));
}

Affine Object::ToWorld() const { return parent ? parent->ToWorld() * ToParent() : ToParent(); }

// The topmost object counts as active only with a World, which is what keeps a detached tree
// inert.
bool Object::IsActive() const { return isActiveSelf && (parent ? parent->IsActive() : world != nullptr); }

World* Object::FindWorld() const { return parent ? parent->FindWorld() : world; }

void Object::SetActive(bool isActive) {
    if (std::exchange(isActiveSelf, isActive) != isActive) Refresh();
}

void Object::Refresh() {
    // Any callback may change the tree or the flags again, so each step asks anew what is true.
    if (!isShown && !IsActive()) return;
    // True just on the step from shown to hidden. Routines are stopped before the components are
    // refreshed.
    if (std::exchange(isShown, IsActive()) && !isShown) {
        ++hideCount;
        for (const auto& component : components) component->StopAllRoutines();
    }
    // Indexed because a callback may add a component and move the vector's storage.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->Refresh();
    for (Object* child : Children()) child->Refresh();
}

void Object::Destroy() {
    World* const home = FindWorld();
    if (!home) throw std::logic_error("only an object in a running scene can be destroyed");
    // Also true below a doomed parent, so such a child is not queued a second time.
    if (isDoomed) return;
    MarkDoomed();
    home->doomed.emplace_back(this);
}

void Object::MarkDoomed() {
    isDoomed = true;
    for (const auto& child : children) child->MarkDoomed();
}

Object& Object::Adopt(std::unique_ptr<Object> child) {
    child->parent = this;
    // An object put under a doomed parent shares its fate, and so does everything below it.
    if (isDoomed) child->MarkDoomed();
    return *children.emplace_back(std::move(child));
}

// Needs a parent. The emptied slot is erased at once, since other methods dereference every entry
// of children.
std::unique_ptr<Object> Object::Detach() {
    const auto place = parent->children.begin() + SiblingIndex();
    std::unique_ptr<Object> self = std::move(*place);
    parent->children.erase(place);
    parent = nullptr;
    return self;
}

void Object::SetParent(Object& newParent, Keep keep) {
    // IsWithin counts the object itself, so this rejects both self-parenting and a cycle, before
    // anything has changed.
    if (!parent || newParent.IsWithin(*this))
        throw std::logic_error(Path() + " cannot be put under " + newParent.Path());
    if (isDoomed) return;
    // World values must be read before the move, as they depend on the old parent.
    const Vec3 position = Position();
    const float angle = Angle();
    const Affine oldFrame = parent->ToWorld();
    newParent.Adopt(Detach());
    if (keep == Keep::World) {
        // Moving from a parent scaled by 2 to one scaled by 4 gives a change of 0.5, so the object
        // keeps its size in the world.
        const Affine change = newParent.ToWorld().Inverse() * oldFrame;
        localScale *= Vec3(change.Scale(), change.zScale);
        SetPosition(position);
        SetAngle(angle);
    }
    Refresh();
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

// Leaves out a World's root: a piece under a board under the root is "board/piece".
std::string Object::Path() const { return parent && !parent->world ? parent->Path() + "/" + name : name; }

Object& Object::AddChild(std::string childName) {
    Object& child = Adopt(std::make_unique<Object>(std::move(childName)));
    child.Refresh();
    return child;
}

Object& Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range(Path() + " has no child " + std::to_string(index));
    return *children[index];
}

std::vector<Object*> Object::Children() const {
    std::vector<Object*> snapshot;
    snapshot.reserve(children.size());
    for (const auto& child : children) snapshot.push_back(child.get());
    return snapshot;
}

Object* Object::FindChild(std::string_view path) {
    if (path.empty()) return this;
    const auto slash = path.find('/');
    for (const auto& child : children) {
        // Commits to the first child with a matching name: if two are called "a" and only the
        // second has a "b", "a/b" finds nothing.
        if (child->name == path.substr(0, slash))
            return slash == path.npos ? child.get() : child->FindChild(path.substr(slash + 1));
    }
    return nullptr;
}

int Object::SiblingIndex() const {
    if (!parent) return 0;
    return static_cast<int>(std::ranges::find(parent->children, this, &std::unique_ptr<Object>::get) -
                            parent->children.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent) return;
    const auto from = parent->children.begin() + SiblingIndex();
    const auto to = parent->children.begin() + std::clamp(index, 0, parent->ChildCount() - 1);
    // Shifts the siblings in between by one and keeps their order: moving A to index 2 turns A B C
    // D into B C A D.
    if (from < to) std::rotate(from, from + 1, to + 1);
    else std::rotate(to, from, from + 1);
}

Component& Object::Add(const TypeInfo& type) {
    Component& component = *components.emplace_back(type.create());
    component.owner = this;
    component.type = &type;
    // Comes after owner and type are set, because callbacks made from here may already use them.
    component.Refresh();
    return component;
}

void Object::VisitActive(const std::function<void(Object&)>& visit) {
    // The starting object is visited whatever its own flags say; the test below applies to
    // descendants.
    visit(*this);
    for (const auto& child : children) {
        if (child->isActiveSelf && !child->isDoomed) child->VisitActive(visit);
    }
}

void Object::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(Path() + " has no " + ClassName(type) + "; add one in its recipe");
}

}  // namespace zendalo
