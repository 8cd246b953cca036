#pragma once

#include "device/device.h"
#include "runtime/world.h"

namespace zendalo {

/// One run of the app on a device: the same for the real window and for the test harness.
class App {
public:
    /// Starts the services and the splash. Throws when the app's resources are missing or damaged.
    App(Device& device, Backends backends, std::uint64_t seed);
    ~App();

    /// One frame, without drawing.
    void Step(float seconds);

    World world;

private:
    Device& device;
};

}  // namespace zendalo
