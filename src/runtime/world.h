#pragma once

#include "base/random.h"
#include "runtime/component.h"
#include "runtime/scheduler.h"

namespace zendalo {

class Bundle;
class Display;
class Input;
class Physics;
class Speaker;
class Template;
class VideoLibrary;

/// What a World shows its pictures on and plays its sounds with. They must outlive it.
struct Backends {
    Display& display;
    Speaker& speaker;
    VideoLibrary& videos;
};

/// The running scenes and their frame loop. One exists at a time, on the main thread.
class World {
public:
    static constexpr float physicsStepSeconds = 0.02f;
    /// A longer stall counts as this long, so that nothing jumps after a hitch.
    static constexpr float longestFrameSeconds = 0.1f;

    /// `resources` holds the app's own scenes and templates.
    World(Backends backends, std::shared_ptr<Bundle> resources, std::uint64_t seed);
    /// Destroys every object, then resets all Static state.
    ~World();

    static World& Current();

    /// Runs one frame, up to but not including drawing. Does nothing while the app is in the background.
    void Step(float seconds);
    /// Shows the scenes, unless they look as they did last time. Returns whether it drew.
    bool Draw();

    void SetPaused(bool paused);
    void SetFocused(bool focused);
    void Quit() { isQuitting = true; }
    bool IsQuitting() const { return isQuitting; }

    /// Adds the template of that name as a scene, in the next frame.
    void LoadScene(std::string name);
    /// Stops the scene's components at once; OnSceneUnloaded follows in the next frame.
    void UnloadScene(const std::string& name);
    Event<const std::string&> OnSceneUnloaded;

    /// The parent of the scenes. What is put directly under it lasts for the whole run.
    Object& Root() { return root; }
    /// Puts an inert tree under `parent`, which runs its creation if it is active there.
    Object& Add(std::unique_ptr<Object> tree, Object& parent);

    const Backends backends;
    const std::shared_ptr<Bundle> resources;
    Input& Inputs() { return *input; }
    Physics& Contacts() { return *physics; }

private:
    friend class Component;
    friend class Object;
    friend double Now();
    friend float DeltaTime();
    friend std::int64_t FrameNumber();
    friend Random& Dice();

    Object root{"World"};
    Scheduler scheduler;
    Random random;
    std::unique_ptr<Input> input;
    std::unique_ptr<Physics> physics;
    std::unique_ptr<struct DrawList> shown;

    std::vector<Component*> components;  ///< Those that have been created, in that order.
    std::vector<Ref<Entity>> doomed;
    std::vector<std::pair<std::string, Ref<Object>>> scenes;
    std::vector<std::string> scenesToLoad, unloadedScenes;

    double time = 0, physicsTime = 0;
    float deltaTime = 0;
    std::int64_t frame = 0;
    bool isPaused = false, isFocused = true, isQuitting = false;

    void ChangeScenes();
    void StartNewComponents();
    void StepPhysics();
    void CallStarted(auto&& hook);
    void DestroyDoomed();
    void Retire(Component& component);
    void Retire(Object& object);
};

/// Game time in seconds: constant within a frame, and still while the app is in the background.
double Now();
/// The length of this frame, or of the physics step while one runs.
float DeltaTime();
std::int64_t FrameNumber();
/// The run's seeded randomness.
Random& Dice();

/// The app's own templates, sprites and sounds.
Bundle& Resources();

/// Builds the template's tree, runs its creation and returns its root. Without a parent it lasts for the whole run.
Object& Instantiate(const Template& source, Object* parent = nullptr);
/// The same for one of the app's own templates.
Object& Instantiate(std::string_view resourceName, Object* parent = nullptr);
/// Copies a tree as it stands. References into the tree follow the copy; those that lead out of it stay.
Object& Instantiate(const Object& original, Object* parent = nullptr);

/// The first active object of that name or tag, or null.
Object* FindObjectNamed(std::string_view name);
Object* FindObjectTagged(std::string_view tag);

}  // namespace zendalo
