#pragma once

#include "app/app.h"
#include "data/user_data.h"
#include "runtime/audio.h"
#include "runtime/backends/av_videos.h"
#include "runtime/backends/sdl_window.h"
#include "runtime/display.h"
#include "server/server.h"
#include "support/fake_device.h"

namespace zendalo::testing {

/// The folder that holds the built resources/ and catalogue/, and the project's own.
std::string ContentFolder();
std::string ProjectFolder();

/// The real app on a virtual clock, against the real server on loopback, driven by pointer events.
///
/// Whatever cannot be done (a wait that does not end, a tap on something that is not there) throws, and so does the
/// frame in which the app's guard caught an error.
class Harness {
public:
    static constexpr float frameSeconds = 1.f / 60;
    /// How the message of an error that the app's guard caught begins.
    static constexpr std::string_view caughtError = "the app caught an error: ";

    struct Options {
        std::uint64_t seed = 1;
        /// Needed for Screenshot. Tests that set it belong to a suite named Drawn..., which the sanitizers skip.
        bool draws = false;
        /// With `draws`, into a window of the display, as the app does, rather than off screen.
        bool drawsOnScreen = false;
        /// With `draws`, the window unpacks its new pictures beside the frames, as the app's does; they are done
        /// between two frames, so that the frame after the one that first shows them draws them.
        bool unpacksAside = false;
        std::string catalogueFolder = ContentFolder() + "/catalogue";
        std::string adminWord;
        std::string feedbackEmail = "hello@mail.example";
        std::string renewalStoreUrl;
        std::string ipInfoUrl;
        /// Where the traces go, when not to the server itself.
        std::string traceHost;
    };

    /// The device is ready, so preferences can be set, but the app has not been launched.
    explicit Harness(Options options);
    Harness() : Harness(Options()) {}
    ~Harness();

    TemporaryFolder folder;
    VirtualClock clock;
    FakeSystem system;
    LockstepHttp http{system, clock};
    RecordedAnalytics analytics;
    FakeRemoteConfig remoteConfig;
    /// Its size can be changed at any time, unless the harness draws.
    BlindDisplay window;

    /// Stores a child of that level who has been through the first run, with these chapters: each a kind and a
    /// content index. The first is open and the others wait.
    void StoreChild(const std::string& level, const std::vector<std::pair<EduSessionType, int>>& chapters);
    void Launch();
    /// Launches, and waits until home is in front.
    void LaunchToHome();
    /// Ends the run and reopens the device, as when the app is closed.
    void Close();
    void Restart();
    /// The same as Close, and wipes the data folder. The server keeps what it has.
    void Uninstall();

    void Step();
    void Wait(double seconds);
    void WaitUntil(std::string_view what, const std::function<bool()>& isSo, double limitSeconds = 60);

    // Points are in the world.
    void Press(Vec2 point);
    /// Moves the held pointer in a straight line.
    void MoveTo(Vec2 point, double seconds = 0.3);
    void Release();
    void Tap(Vec2 point);
    void Tap(const Object& object) { Tap(CentreOf(object)); }
    /// Waits until the active object of that name stands still on the screen, and taps it.
    void Tap(const std::string& name);
    void Drag(Vec2 from, Vec2 to, double seconds = 0.4);
    void Type(const std::string& text);
    void PressBackKey();
    static Vec2 CentreOf(const Object& object) { return object.WorldRect().Centre(); }

    /// The message of the dialog in front (or its title, if it has only that); empty when there is none.
    std::string DialogText() const;
    /// Waits for a dialog, taps one of its buttons (0 is the positive one), and returns its text.
    std::string AnswerDialog(int button = 0);

    /// The progress record as it is on disk.
    UserData StoredRecord() const;
    /// The errors that the guard has caught since they were last taken. While `expectsErrors` is false, the first
    /// one throws instead.
    std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }
    bool expectsErrors = false;
    /// Called after each frame with the wall-clock seconds that the app took to update it, less those that it waited
    /// for the server and those that it decoded videos in, which the app does on threads of their own.
    std::function<void(double updateSeconds)> onFrame;

    /// The wall-clock seconds spent decoding videos since the last frame or the last call, as in drawing.
    double TakeVideoDecodingSeconds() { return videos.TakeDecodingSeconds(); }

    Picture Screenshot();
    void SaveScreenshot(const std::string& path);

private:
    Options options;
    Settings settings;
    std::unique_ptr<server::Server> server;
    std::unique_ptr<SdlWindow> realDisplay;
    Speaker speaker;
    AvVideos videos{AvVideos::Decoding::OnDemand};
    std::optional<Device> device;
    std::optional<App> app;
    std::vector<std::string> errors;
    Vec2 pointer;

    void OpenDevice() { device.emplace(settings, clock, system, http, analytics, remoteConfig); }
};

}  // namespace zendalo::testing
