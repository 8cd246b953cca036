/*
 * Loads the settings, builds the window, speaker, videos and device services, and runs the app on
 * them until its world is quitting. Each frame waits for its time while taking events, then steps
 * by the measured time and draws. A std::exception that escapes ends in main as a line on stderr
 * and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <chrono>
#include <random>

#include "app/app.h"
#include "device/cloud_clients.h"
#include "runtime/backends/av_videos.h"
#include "runtime/backends/sdl_speaker.h"
#include "runtime/backends/sdl_window.h"

namespace zendalo {
namespace {

using Stopwatch = std::chrono::steady_clock;

constexpr Vec2 firstWindowSize{1280, 720};
constexpr std::chrono::microseconds frameLength(1'000'000 / 60);

void RunFrames(App& app, SdlWindow& window) {
    auto frameStart = Stopwatch::now();
    while (!app.world.IsQuitting()) {
        // Sleeps through what drawing has left of the frame, taking events as they come.
        const auto due = frameStart + frameLength;
        int waitMilliseconds = 0;
        // The first pass waits 0 ms, so events are taken even when the frame is late. If drawing
        // took 6 ms of the 16.666, the next wait is 10 ms; less than a whole millisecond left ends
        // the loop.
        do {
            window.PumpEvents(app.world, waitMilliseconds);
            waitMilliseconds =
                static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(due - Stopwatch::now()).count());
        } while (waitMilliseconds > 0);

        const auto now = Stopwatch::now();
        app.Step(std::chrono::duration<float>(now - std::exchange(frameStart, now)).count());
        app.world.Draw();
    }
}

void Run(const Settings& settings) {
    SdlWindow window(SdlWindow::Kind::OnScreen, "Zendalo", firstWindowSize);
    window.UnpackAside();
    const std::unique_ptr<Speaker> speaker = OpenSpeaker();
    AvVideos videos(AvVideos::Decoding::OnThread);

    SystemClock clock;
    LinuxSystem system(settings, window.Dpi(), &SdlWindow::SetSleepAllowed);
    CurlHttp http;
    HttpAnalytics analytics(settings, http, clock);
    HttpRemoteConfig remoteConfig(settings, http);
    Device device(settings, clock, system, http, analytics, remoteConfig);

    // Declared last and so destroyed first, while the window, speaker, videos and device that it
    // uses still exist.
    App app(device, {window, *speaker, videos}, std::random_device()());
    RunFrames(app, window);
}

}  // namespace
}  // namespace zendalo

int main(int argc, char** argv) try {
    CLI::App command("Thinking-skills lessons for young children.");
    std::string settingsFile;
    command.add_option("--settings", settingsFile, "The settings file; see docs/settings.md");
    CLI11_PARSE(command, argc, argv);
    zendalo::Run(zendalo::Settings::Load(settingsFile));
} catch (const std::exception& error) {
    std::fprintf(stderr, "zendalo: %s\n", error.what());
    return 1;
}
