/*
 * Runs the frame loop and owns the lifetime of everything in the tree. Step changes scenes, starts
 * new components, runs physics, input, updates, scheduled work and animators, and frees doomed
 * objects last; Draw is a separate call. Components advance by stage: Created ones get OnStart
 * once they are running, and only Started ones receive the frame hooks. Destruction has two
 * phases, so that every OnDestroy runs while the objects around it still exist. The free functions
 * at the end reach the one World through Current.
 */
#include "runtime/world.h"

#include "runtime/animator.h"
#include "runtime/audio.h"
#include "runtime/bundle.h"
#include "runtime/camera.h"
#include "runtime/display.h"
#include "runtime/guard.h"
#include "runtime/input.h"
#include "runtime/painter.h"
#include "runtime/physics.h"

namespace zendalo {
namespace {

World* current = nullptr;

Object* FindObject(auto&& matches) {
    Object* first = nullptr;
    // The visit cannot be stopped early, so the check on `first` keeps later matches from
    // replacing it.
    World::Current().Root().VisitActive([&](Object& object) {
        if (!first && matches(object)) first = &object;
    });
    return first;
}

}  // namespace

World::World(Backends backends, std::shared_ptr<Bundle> resources, std::uint64_t seed)
    : backends(backends),
      resources(std::move(resources)),
      random(seed),
      input(std::make_unique<Input>()),
      physics(std::make_unique<Physics>()),
      shown(std::make_unique<DrawList>()) {
    if (current) throw std::logic_error("only one World can exist at a time");
    // Set before the tree is built, because components may call Now, Dice and the other functions
    // that go through Current.
    current = this;
    root.world = this;
    root.Refresh();
    // It sits directly under the root and is not listed in `scenes`, so unloading a scene leaves
    // it alone.
    Object& camera = root.AddChild("Main Camera");
    camera.localZ = Camera::standardZ;
    Camera::main = camera.Add<Camera>();
}

World::~World() {
    root.isDoomed = true;
    for (Object* child : root.Children()) child->Destroy();
    // The current World is still set here, so OnDestroy hooks can use the free functions. It is
    // cleared only after the static state has been reset.
    DestroyDoomed();
    StaticState::ResetAll();
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("no World is running; a recipe can only set fields");
    return *current;
}

void World::CallStarted(auto&& hook) {
    // By index, because a hook may create components. They are not started, so this pass skips them.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.stage == Component::Stage::Started && component.IsRunning())
            Guard(&component, [&] { hook(component); });
    }
}

void World::Step(float seconds) {
    if (isPaused) return;
    ++frame;
    // A stall of 0.5 s counts as 0.1 s, and a negative time as 0. Game time and the physics steps
    // both advance by this limited value.
    deltaTime = std::clamp(seconds, 0.f, longestFrameSeconds);
    time += deltaTime;

    input->BeginFrame();
    ChangeScenes();
    StartNewComponents();
    StepPhysics();
    input->Dispatch();
    CallStarted([](Component& component) { component.OnUpdate(); });
    scheduler.Step();
    StartNewComponents();  // What this frame made must not be drawn before its first-frame hook has dressed it.
    Animator::StepAll();
    // Catches whatever the animators have just created or made active, before the late updates and
    // drawing.
    StartNewComponents();
    CallStarted([](Component& component) { component.OnLateUpdate(); });
    DestroyDoomed();
}

bool World::Draw() {
    DrawList list = Painter::Paint(Camera::Main(), backends.display.ScreenSize());
    // An unchanged list is presented again only when the display asks for it.
    if (list == *shown && !backends.display.NeedsRedraw()) return false;
    *shown = std::move(list);
    return backends.display.Present(*shown);
}

// Components appended by an OnStart are reached by this same pass. One that is not running stays
// Created and is tried again on each later pass.
void World::StartNewComponents() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.stage != Component::Stage::Created || !component.IsRunning()) continue;
        // Changed before the hook, so OnStart is not called a second time for this component.
        component.stage = Component::Stage::Started;
        Guard(&component, [&] { component.OnStart(); });
    }
}

void World::StepPhysics() {
    // Hooks in a physics step must see the step's length from DeltaTime, so the frame's length is
    // put aside and restored after the loop.
    const float frameSeconds = std::exchange(deltaTime, physicsStepSeconds);
    // Time that does not fill a step is carried over. From zero, a frame of 0.05 s runs two steps
    // and leaves 0.01 s for the next frame; a frame shorter than a step may run none.
    for (; physicsTime + physicsStepSeconds <= time; physicsTime += physicsStepSeconds) {
        input->BeginPhysicsStep();
        CallStarted([](Component& component) { component.OnPhysicsStep(); });
        physics->Step();
        input->EndPhysicsStep();
    }
    deltaTime = frameSeconds;
}

void World::SetPaused(bool paused) {
    // Reports that repeat the present state end here, so the hooks run once per change.
    if (std::exchange(isPaused, paused) == paused) return;
    backends.speaker.SetPaused(paused);
    if (paused) input->Release();
    CallStarted([&](Component& component) { component.OnApplicationPause(paused); });
}

void World::SetFocused(bool focused) {
    if (std::exchange(isFocused, focused) == focused) return;
    CallStarted([&](Component& component) { component.OnApplicationFocus(focused); });
}

void World::LoadScene(std::string name) { scenesToLoad.push_back(std::move(name)); }

void World::UnloadScene(const std::string& name) {
    // Loads that are still waiting under this name are cancelled too, and they raise no event.
    std::erase(scenesToLoad, name);
    const auto scene = std::ranges::find(scenes, name, &decltype(scenes)::value_type::first);
    if (scene == scenes.end()) return;
    // The reference is null when the scene's object has already been destroyed. The scene still
    // counts as unloaded and its event still follows.
    if (scene->second) scene->second->Destroy();
    unloadedScenes.push_back(name);
    scenes.erase(scene);
}

void World::ChangeScenes() {
    for (const std::string& name : std::exchange(unloadedScenes, {}))
        Guard(nullptr, [&] { OnSceneUnloaded.Raise(name); });
    // The list is taken after the unload events, so a scene requested by one of their handlers is
    // added in this frame. One requested while these scenes are being created waits for the next.
    for (const std::string& name : std::exchange(scenesToLoad, {})) {
        Guard(nullptr, [&] {
            std::unique_ptr<Object> tree = resources->Get<Template>(name)->Build();
            // Recorded before Add runs the creation hooks, so that one of them can already unload
            // this scene by name.
            scenes.emplace_back(name, tree.get());
            Add(std::move(tree), root);
        });
    }
}

Object& World::Add(std::unique_ptr<Object> tree, Object& parent) {
    Object& object = parent.Adopt(std::move(tree));
    object.Refresh();
    return object;
}

void World::Retire(Component& component) {
    component.Refresh();
    // A component that was never created gets no OnDestroy. One that is already Destroyed gets no
    // second call, as when both an object and its child were doomed.
    const bool wasCreated =
        component.stage != Component::Stage::Inert && component.stage != Component::Stage::Destroyed;
    component.stage = Component::Stage::Destroyed;
    if (wasCreated) Guard(&component, [&] { component.OnDestroy(); });
}

void World::Retire(Object& object) {
    for (std::size_t i = 0; i < object.components.size(); ++i) Retire(*object.components[i]);
    for (Object* child : object.Children()) Retire(*child);
}

void World::DestroyDoomed() {
    // All callbacks come before any memory is freed, and they may doom further objects.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        Entity* const entity = doomed[i].Get();
        if (auto* object = dynamic_cast<Object*>(entity)) Retire(*object);
        else if (entity) Retire(static_cast<Component&>(*entity));
    }
    scheduler.Sweep();
    if (doomed.empty()) return;
    // This list holds plain pointers, so they must go before the objects they point to are freed.
    std::erase_if(components, [](const Component* component) { return component->IsDoomed(); });
    // An entity freed earlier in this loop, along with its parent, has to read as null here; both
    // branches then pass over it.
    for (const Ref<Entity>& entity : std::exchange(doomed, {})) {
        if (auto* object = dynamic_cast<Object*>(entity.Get())) {
            object->Detach();
        } else if (auto* component = static_cast<Component*>(entity.Get())) {
            auto& siblings = component->Owner().components;
            siblings.erase(std::ranges::find(siblings, component, &std::unique_ptr<Component>::get));
        }
    }
}

double Now() { return World::Current().time; }
float DeltaTime() { return World::Current().deltaTime; }
std::int64_t FrameNumber() { return World::Current().frame; }
Random& Dice() { return World::Current().random; }
Bundle& Resources() { return *World::Current().resources; }

Object& Instantiate(const Template& source, Object* parent) {
    return World::Current().Add(source.Build(), parent ? *parent : World::Current().Root());
}

Object& Instantiate(std::string_view resourceName, Object* parent) {
    return Instantiate(*Resources().Get<Template>(resourceName), parent);
}

Object& Instantiate(const Object& original, Object* parent) {
    return World::Current().Add(Clone(original), parent ? *parent : World::Current().Root());
}

Object* FindObjectNamed(std::string_view name) {
    return FindObject([&](const Object& object) { return object.name == name; });
}

Object* FindObjectTagged(std::string_view tag) {
    return FindObject([&](const Object& object) { return object.tag == tag; });
}

}  // namespace zendalo
