/*
 * Runs the app frame by frame on a virtual clock, against a server started in the same process.
 * The constructor starts the server, points the settings at it and opens the device; Launch then
 * builds the app on that device. Waits and pointer actions come down to Step, which advances the
 * clock, runs the queued background work, updates the app and throws if an unexpected error was
 * caught. Gestures take world points and turn them into screen points through the main camera.
 */
#include "support/harness.h"

#include <fmt/core.h>

#include <chrono>

#include "base/files.h"
#include "data/contents_data_manager.h"
#include "data/stored_record.h"
#include "device/background.h"
#include "frame/application_controller.h"
#include "runtime/backends/sdl_window.h"
#include "runtime/camera.h"
#include "runtime/guard.h"
#include "runtime/input.h"
#include "sessions/home/home_controller.h"

namespace zendalo::testing {
namespace {

Vec2 OnScreen(Vec2 worldPoint) { return Camera::Main().WorldToScreen({worldPoint, 0}); }
Input& Inputs() { return World::Current().Inputs(); }

}  // namespace

Harness::Harness(Options given) : options(std::move(given)) {
    // A program that kills the app and starts it again keeps the data in a folder of its own.
    const char* keptFolder = std::getenv("ZENDALO_TEST_DATA_FOLDER");
    settings.dataFolder = keptFolder ? keptFolder : folder.path + "/app";
    settings.serverFolder = folder.path + "/server";
    settings.resourcesFolder = ContentFolder() + "/resources";
    settings.catalogueFolder = options.catalogueFolder;
    settings.apiKey = "testkeytestkeytestkeytestkeytestkeytest0";
    settings.adminWord = options.adminWord;
    settings.storeUrl = "https://store.example/zendalo";
    settings.feedbackEmail = options.feedbackEmail;
    settings.koreanFeedbackUrl = "https://feedback.example/ko";
    settings.renewalStoreUrl = options.renewalStoreUrl;
    settings.databaseToken = "test-database-token";
    settings.operatorToken = "test-operator-token";
    settings.ipInfoUrl = options.ipInfoUrl;
    settings.listen = "127.0.0.1:0";
    // The store's own tests hold a write to its time; here a whole record's backup must pass on a slow, loaded
    // machine and under the sanitizers.
    constexpr double writeSeconds = 60;
    server = std::make_unique<server::Server>(
        settings, [this] { return clock.TrueNow(); }, server::HttpLimits{}, writeSeconds);
    // Listening on port 0 lets the system choose a port, so the address is known only once the
    // server has been built.
    settings.contentInfoHost = settings.lessonReportHost = settings.traceHost = settings.versionHost =
        fmt::format("http://127.0.0.1:{}", server->Port());
    // Built before the next line may replace traceHost, so the database stays on the server even
    // when the traces go elsewhere.
    settings.databaseUrl = settings.traceHost + "/db";
    if (!options.traceHost.empty()) settings.traceHost = options.traceHost;

    if (options.draws) {
        realDisplay = std::make_unique<SdlWindow>(
            options.drawsOnScreen ? SdlWindow::Kind::OnScreen : SdlWindow::Kind::OffScreen, "", window.size);
        if (options.unpacksAside) realDisplay->UnpackAside();
    }
    SetErrorSink([this](const std::string& error) { errors.push_back(error); });
    background::SetHeld(true);
    OpenDevice();
}

Harness::~Harness() {
    // The sink writes to this harness, so it stays in place while the app shuts down and is taken
    // away before the list of errors is gone.
    app.reset();
    SetErrorSink({});
}

void Harness::StoreChild(const std::string& level, const std::vector<std::pair<EduSessionType, int>>& chapters) {
    UserData record{.level = level, .birthday = "2019/03"};
    for (const auto& [kind, contentIndex] : chapters) {
        // Judged before the chapter is added: of three chapters, the first finds the list empty
        // and becomes Open, the other two HalfOpen.
        const auto state = record.userContentsData.empty() ? ChapterButtonState::Open : ChapterButtonState::HalfOpen;
        record.AddUserContentsData(kind, state, clock.ToUtc(clock.LocalNow().Date()), false);
        record.userContentsData.back().index = contentIndex;
    }
    StoreRecord(ContentsDataManager::userDataKey, record);
    Prefs().SetFlag(ContentsDataManager::isDataSynchronizedKey, true);
    ApplicationController::SetIsIntroAgreementAgreed(true);
    ApplicationController::SetIsTutorialCompleted(true);
}

void Harness::Launch() {
    app.emplace(*device, Backends{realDisplay ? static_cast<Display&>(*realDisplay) : window, speaker, videos},
                options.seed);
}

void Harness::LaunchToHome() {
    Launch();
    WaitUntil("home is in front", [] { return HomeController::isFocused; });
    Wait(0.1);
}

void Harness::Close() {
    // The app was built on the device, so it goes first. The new device gets the same settings and
    // data folder, so the stored record outlives the run.
    app.reset();
    device.reset();
    OpenDevice();
}

void Harness::Uninstall() {
    app.reset();
    device.reset();
    files::Remove(settings.dataFolder);
    OpenDevice();
}

void Harness::Restart() {
    Close();
    LaunchToHome();
}

void Harness::Step() {
    clock.Advance(frameSeconds);
    // Both counters are emptied before the update and read after it, so only this frame's share is
    // subtracted: 30 ms on the wall clock with 20 ms of waiting and 4 ms of decoding are reported
    // as 6 ms.
    http.TakeWaitedSeconds();
    videos.TakeDecodingSeconds();
    // What the app queued for its background thread runs here, between frames, so that a seed repeats a run.
    background::RunHeld();
    if (realDisplay) realDisplay->FinishUnpacking();
    const auto started = std::chrono::steady_clock::now();
    app->Step(frameSeconds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (onFrame) onFrame(seconds - http.TakeWaitedSeconds() - videos.TakeDecodingSeconds());
    // TakeErrors empties the list, so the first error is thrown once and any others caught with it
    // are dropped.
    if (!expectsErrors && !errors.empty()) throw std::runtime_error(std::string(caughtError) + TakeErrors().front());
}

void Harness::Wait(double seconds) {
    // As a float, frameSeconds is slightly above 1/60, so 0.1 seconds come to just under 6 frames;
    // rounding gives 6 where cutting off would give 5. Less than half a frame runs none.
    for (long frame = std::lround(seconds / frameSeconds); frame > 0; --frame) Step();
}

void Harness::WaitUntil(std::string_view what, const std::function<bool()>& isSo, double limitSeconds) {
    // The condition is tested before each frame, so one that already holds costs no time. The
    // default limit of 60 seconds allows 3600 frames, with a last test after the final one.
    for (long frame = std::lround(limitSeconds / frameSeconds); !isSo(); Step()) {
        if (--frame < 0)
            throw std::runtime_error(fmt::format("waited in vain until {} (scene: {}, dialog: \"{}\")", what,
                                                 ApplicationController::CurrentScene(), DialogText()));
    }
}

void Harness::Press(Vec2 point) {
    Inputs().Press(OnScreen(pointer = point));
    Step();
    Step();
}

void Harness::MoveTo(Vec2 point, double seconds) {
    const Vec2 start = std::exchange(pointer, point);
    // A drag of 0.4 seconds makes 24 moves, the last at fraction 1 and so on the point itself.
    // Zero seconds still make one move.
    const long frames = std::max(1L, std::lround(seconds / frameSeconds));
    for (long frame = 1; frame <= frames; ++frame) {
        Inputs().Move(OnScreen(glm::mix(start, point, static_cast<float>(frame) / static_cast<float>(frames))));
        Step();
    }
}

void Harness::Release() {
    Inputs().Release();
    Step();
    Step();
}

void Harness::Tap(Vec2 point) {
    Press(point);
    Release();
}

void Harness::Tap(const std::string& name) {
    constexpr int stillFrames = 3;
    Vec2 place;
    int framesThere = 0;
    WaitUntil(
        name + " can be tapped",
        [&] {
            const Object* object = FindObjectNamed(name);
            const bool isStill =
                object && glm::distance(std::exchange(place, CentreOf(*object)), CentreOf(*object)) < 1e-4f;
            // A frame in which the object is missing, moving or off the screen starts the count
            // again, so the tap needs three good frames in a row.
            framesThere = isStill && Rect{{}, ScreenSize()}.Contains(OnScreen(place)) ? framesThere + 1 : 0;
            return framesThere >= stillFrames;
        },
        20);
    Tap(place);
}

void Harness::Drag(Vec2 from, Vec2 to, double seconds) {
    Press(from);
    MoveTo(to, seconds);
    Release();
}

void Harness::Type(const std::string& text) {
    Inputs().Type({TextInput::Kind::Insert, text});
    Step();
}

void Harness::PressBackKey() {
    Inputs().PressBackKey();
    Step();
}

std::string Harness::DialogText() const {
    const Dialog* dialog = device->dialogs.Front();
    return !dialog ? "" : dialog->message.empty() ? dialog->title : dialog->message;
}

std::string Harness::AnswerDialog(int button) {
    WaitUntil("a dialog is shown", [&] { return device->dialogs.Front(); });
    // Read before the tap, which may close the dialog and leave no text to return.
    std::string text = DialogText();
    Tap(fmt::format("Dialog Button {}", button));
    return text;
}

UserData Harness::StoredRecord() const {
    // A separate Preferences on the same file reads what has been written, not what the running
    // app holds in memory.
    const Preferences onDisk(settings.dataFolder + "/preferences.db");
    return FromJson<UserData>(Json::Parse(onDisk.GetString(ContentsDataManager::userDataKey)));
}

Picture Harness::Screenshot() {
    if (!realDisplay) throw std::logic_error("set Options::draws to take screenshots");
    return Camera::Main().Render(ScreenSize());
}

void Harness::SaveScreenshot(const std::string& path) {
    files::Write(path, Screenshot().ToPng(), files::Durability::Rebuildable);
}

}  // namespace zendalo::testing
