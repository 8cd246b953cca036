/*
 * Opens the resources and starts the services, dialogs and splash scene, then each Step polls the
 * device, delivers background results and lets drawing aside go on before the world moves.
 */
#include "app/app.h"

#include "app/component_types.h"
#include "device/background.h"
#include "runtime/bundle.h"
#include "runtime/display.h"
#include "runtime/text_layout.h"

namespace zendalo {
namespace {

std::shared_ptr<Bundle> LoadResources(const std::string& folder) {
    RegisterComponentTypes();
    UseFontsIn(folder + "/fonts");
    return std::make_shared<Bundle>(Bundle::File{folder + "/resources.zip"});
}

}  // namespace

// The member device is bound only after world is built, since world is declared first, so
// LoadResources takes its folder from the parameter.
App::App(Device& device, Backends backends, std::uint64_t seed)
    : world(backends, LoadResources(device.settings.resourcesFolder), seed), device(device) {
    Instantiate("Services");
    Instantiate("Dialogs");
    world.LoadScene("Splash");
}

App::~App() {
    // A picture still being drawn goes to the background thread, which finishes what it was given.
    world.backends.display.FinishAside();
    background::Finish();
    device.dialogs.Clear();
}

void App::Step(float seconds) {
    device.http.Poll();
    device.remoteConfig.Poll();
    device.analytics.Poll();
    background::Deliver();
    world.backends.display.StepAside();
    world.Step(seconds);
}

}  // namespace zendalo
