/*
 * Sets up an empty World without real devices for the runtime tests, and a component that records
 * its life. Stage registers the component types, catches errors and builds the world from a small
 * bundle; tests then add Probes, call Step and read the shared log with TakeLog.
 */
#pragma once

#include <gmock/gmock.h>

#include "app/component_types.h"
#include "runtime/backends/av_videos.h"
#include "runtime/bundle.h"
#include "runtime/display.h"
#include "runtime/guard.h"
#include "runtime/input.h"
#include "runtime/world.h"

namespace zendalo::testing {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// Notes each of its hooks as "<object> <hook>", and then runs what the test has hung on it.
class Probe final : public Component {
public:
    // Gives the members the names by which they are looked up, as in Invoke("Ring").
    static void Describe(Type<Probe>& type) {
        type.Field("other", &Probe::other);
        type.Method("Ring", &Probe::Ring);
    }

    static inline Static<std::vector<std::string>> log;

    Ref<Object> other;
    std::map<std::string, std::function<void()>> on;

    void Ring() { Note("ring"); }

private:
    // Writes before it runs the action, so whatever the action sets off is logged after its cause.
    void Note(const std::string& hook) {
        log.push_back(Owner().name + " " + hook);
        if (on.contains(hook)) on[hook]();
    }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnUpdate() override {
        // Noting each frame's update would flood the log.
        if (on.contains("update")) Note("update");
    }
};

/// An empty World. An error that a test does not take fails it.
class Stage : public ::testing::Test {
protected:
    BlindDisplay display;
    Speaker speaker;
    AvVideos videos{AvVideos::Decoding::OnDemand};
    std::vector<std::string> errors;
    // Uses the three backends above, so it must go before them.
    std::optional<World> world;

    Stage() {
        RegisterComponentTypes();
        RegisterType(TypeOf<Probe>());
        // Set before the world exists, so that errors from its making are caught too.
        SetErrorSink([this](const std::string& error) { errors.push_back(error); });
        Object scene("Scene");
        scene.Add<Probe>();
        auto click = std::make_shared<AudioClip>(0.1f, "silence");
        click->name = "button_click_sound";
        world.emplace(Backends{display, speaker, videos},
                      std::make_shared<Bundle>(Bundle::Pack({std::make_shared<Template>("Scene", scene), click})), 1);
    }

    ~Stage() override {
        // The world goes first, while the sink still listens, so errors from its teardown count as
        // well.
        world.reset();
        SetErrorSink({});
        EXPECT_THAT(errors, IsEmpty());
    }

    /// A probe on a hidden object, so that a test can prepare it before its creation.
    Probe& AddHidden(const std::string& name, Object* parent = nullptr) {
        Object& object = (parent ? *parent : world->Root()).AddChild(name);
        // Under a parent the object is itself active and hidden only by that parent, so it appears
        // along with it. The parent must therefore be hidden.
        object.SetActive(parent != nullptr);
        return object.Add<Probe>();
    }

    Probe& AddShown(const std::string& name) { return world->Root().AddChild(name).Add<Probe>(); }

    void Step(int frames = 1, float seconds = 0.02f) {
        for (int i = 0; i < frames; ++i) world->Step(seconds);
    }

    static std::vector<std::string> TakeLog() {
        // Naming the type makes the exchange work on the vector and not on its Static wrapper.
        return std::exchange<std::vector<std::string>>(Probe::log, std::vector<std::string>());
    }
};

}  // namespace zendalo::testing
