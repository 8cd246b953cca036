/*
 * Exercises the device layer against real files, environment variables and sockets: settings,
 * stored preferences, file writes, the clearing of leftovers, the system's language and HTTP. The
 * file tests each work in a temporary folder of their own and often open the same path a second
 * time, to prove what is on disk and not just in memory. Background work is held where a test must
 * see the state before and after it. Process-wide switches, such as held work, failing folder
 * syncs and LC_ALL, are put back at the end of a test that changes them.
 */
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/files.h"
#include "device/background.h"
#include "device/system.h"
#include "support/fake_device.h"

namespace zendalo::testing {
namespace {

TEST(Settings, ABadFileIsRefusedWithTheKeyAndWithoutTheValue) {
    const TemporaryFolder folder;
    const std::string path = folder.path + "/settings.json";
    // Each text holds the word "hush" as or within a refused value, so finding it in the error
    // would mean that the value leaked. The second member is what the error must name instead: a
    // key, or the fact that the JSON is broken. Where two tokens share one value, operatorToken is
    // the one named.
    const std::pair<const char*, const char*> cases[]{
        {R"({"publicAddress": "hush.example"})", "publicAddress"},
        {R"({"publicAddress": "https://hush.example/"})", "publicAddress"},
        {R"({"trustForwardedHeaders": "hush"})", "trustForwardedHeaders"},
        {R"({"platform": "hush"})", "platform"},           {R"({"apiKey": ["hush"]})", "apiKey"},
        {R"({"traceHost": "file:///hush"})", "traceHost"}, {R"({"listen": "hush"})", "listen"},
        {R"({"deviceId": "../hush"})", "deviceId"},        {R"({"apiKey": "hush)", "not valid JSON"},
        {R"({"apiKey": "hush"})", "apiKey"},               {R"({"databaseTokn": "hush"})", "databaseTokn"},
        {R"({"databaseToken": "hush", "operatorToken": "hush"})", "operatorToken"},
        {R"({"apiKey": "hush000000000000000000000000000000000000", "operatorToken": "hush000000000000000000000000000000000000"})",
         "operatorToken"},
    };
    for (const auto& [text, key] : cases) {
        files::Write(path, text);
        using ::testing::HasSubstr;
        EXPECT_THAT([&] { Settings::Load(path); },
                    ::testing::ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(key), Not(HasSubstr("hush")))));
    }
}

TEST(Settings, AFreshFileIsPrivateAndIsNeverReplaced) {
    const TemporaryFolder folder;
    const std::string path = folder.path + "/new/settings.json";
    Settings::CreateIfMissing(path);
    const Settings first = Settings::Load(path);
    // The second call finds the file there. Had it written new keys, the last comparison with
    // `first` would fail.
    Settings::CreateIfMissing(path);

    struct stat status{};
    stat(path.c_str(), &status);
    // The mask keeps the permission bits alone; 0600 lets the owner read and write and gives
    // nobody else access.
    EXPECT_EQ(status.st_mode & 0777, 0600);
    EXPECT_EQ(first.apiKey.size(), 40);
    EXPECT_NE(first.apiKey, first.databaseToken);
    EXPECT_EQ(Settings::Load(path).apiKey, first.apiKey);
}

TEST(Preferences, AreOnDiskAtOnceAndAnOddFlagReadsAsItsDefault) {
    const TemporaryFolder folder;
    Preferences writer(folder.path + "/preferences.db");
    writer.SetInt("count", 7);
    // The apostrophe would break a query that pasted the key in unescaped, and the mixed case
    // shows that a flag is read whatever its capitals.
    writer.SetString("it's", "tRuE");
    writer.SetString("odd", "maybe");
    writer.Rename("count", "total");

    // The writer is still open here, so the reader can only see values that were stored at once
    // and not on closing.
    const Preferences reader(folder.path + "/preferences.db");
    EXPECT_EQ(reader.GetInt("total"), 7);
    EXPECT_FALSE(reader.Has("count"));
    EXPECT_TRUE(reader.GetFlag("it's"));
    // "maybe" is neither true nor false. Reading it with both defaults shows that the default
    // decides, and not some fixed fallback.
    EXPECT_TRUE(reader.GetFlag("odd", true));
    EXPECT_FALSE(reader.GetFlag("odd", false));
}

// SQLite first appends a store to the "-wal" file beside the database and copies it into the
// database later. Comparing the sizes of the two files shows when that copy happens: not during
// SetString, but when the background work runs.
TEST(Preferences, CopyTheirLogIntoTheFileOnTheBackgroundThreadAndNeverWithinAStore) {
    background::SetHeld(true);
    const TemporaryFolder folder;
    const std::string path = folder.path + "/preferences.db";
    const auto size = [](const std::string& file) { return std::filesystem::file_size(file); };
    Preferences preferences(path);
    const std::string large(300'000, 'x');
    for (int i = 0; i < 20; ++i) preferences.SetString("record", large + std::to_string(i));
    // Some 6 MB of log, and none of it copied into the file yet.
    EXPECT_GT(size(path + "-wal"), 4'000'000u);
    EXPECT_LT(size(path), 100'000u);

    background::RunHeld();
    background::Deliver();
    EXPECT_GT(size(path), 300'000u);
    // The copy leaves the log at its full length. The next store of 300 kB fits into the 6 MB that
    // may now be overwritten, so the size must not change.
    const auto logSize = size(path + "-wal");
    preferences.SetString("record", large);
    EXPECT_EQ(size(path + "-wal"), logSize) << "the log starts again from its beginning";
    // A second connection must find the newest record, although it has so far been written only to
    // the log.
    EXPECT_EQ(Preferences(path).GetString("record"), large);
    // On the thread, beside the stores.
    background::SetHeld(false);
    const auto copied = size(path);
    // The stores take turns among record0, record1 and record2. The last index below 40 that
    // leaves 1 when divided by 3 is 37, which is why record1 must end in "37".
    for (int i = 0; i < 40; ++i) preferences.SetString("record" + std::to_string(i % 3), large + std::to_string(i));
    background::Finish();
    background::SetHeld(true);
    EXPECT_GT(size(path), copied + 300'000u);
    EXPECT_EQ(Preferences(path).GetString("record1"), large + "37");
    // A file removed meanwhile is not made anew.
    for (int i = 0; i < 20; ++i) preferences.SetString("record", large + std::to_string(i));
    std::filesystem::remove_all(folder.path);
    // The copy was queued before the folder went, so it now runs with its file gone.
    background::RunHeld();
    background::Deliver();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Files, AWriteThatMustLastSyncsItsFolderAfterTheRenameAndSaysWhenThatFails) {
    const TemporaryFolder folder;
    // Each call sets whether folder syncs fail and returns how many were tried since the call
    // before. The result is dropped here, which starts the count afresh for this test.
    files::FailFolderSyncs(false);
    files::Write(folder.path + "/pictures/drawing.png", "picture");
    files::Write(folder.path + "/cache.json", "{}", files::Durability::Rebuildable);
    EXPECT_EQ(files::FailFolderSyncs(true), 1) << "only the picture's folder";
    // The error must name the folder, since the sync of the folder is what failed. The attempt
    // still counts, so the next call returns 1.
    EXPECT_THAT([&] { files::Write(folder.path + "/traces/day.json", "{}"); },
                ::testing::ThrowsMessage<std::system_error>(::testing::HasSubstr(folder.path + "/traces")));
    EXPECT_EQ(files::FailFolderSyncs(false), 1);
    EXPECT_EQ(files::Read(folder.path + "/pictures/drawing.png"), "picture");
}

TEST(Device, ClearsAwayTheTemporariesOfWritesThatAKilledRunCutShort) {
    const TemporaryFolder folder;
    // A temporary is the full name of its target followed by a number and ".tmp". The names in
    // `whole` that end in ".tmp" lack the number: "v2" is not one, so those files must survive.
    const std::vector<std::string> cutShort{"/Contents/Version/033/story_017_3.mp4.8356.tmp",
                                            "/DragData/20261229101500183.json.9342.tmp", "/analytics.json.77.tmp"};
    const std::vector<std::string> whole{"/Contents/Version/033/story_017_3.mp4", "/DragData/20261229101500183.json",
                                         "/notes.tmp", "/notes.v2.tmp"};
    for (const std::string& name : cutShort) files::Write(folder.path + name, "half");
    for (const std::string& name : whole) files::Write(folder.path + name, "whole");
    ASSERT_EQ(files::Temporaries(folder.path).size(), cutShort.size());

    Settings settings;
    settings.dataFolder = folder.path;
    VirtualClock clock;
    FakeSystem system;
    LockstepHttp http(system, clock);
    RecordedAnalytics analytics;
    FakeRemoteConfig remoteConfig;
    // Constructing the device is what clears the folder; nothing else is called on it.
    const Device device(settings, clock, system, http, analytics, remoteConfig);
    EXPECT_THAT(files::Temporaries(folder.path), ::testing::IsEmpty());
    for (const std::string& name : whole) EXPECT_EQ(files::Read(folder.path + name), "whole") << name;
}

TEST(LinuxSystem, NamesTheSystemsLanguageInEnglish) {
    const TemporaryFolder folder;
    Settings settings;
    settings.dataFolder = folder.path;
    settings.deviceId = "test-device";
    const char* kept = std::getenv("LC_ALL");
    // Copied, because setenv may invalidate the pointer that getenv returned. Afterwards `kept`
    // only tells whether the variable was set, so that an unset one is unset again and not left
    // empty.
    const std::string before = kept ? kept : "";
    // The code is the part before the country and the encoding: "ko_KR.UTF-8" gives "ko". The
    // plain "C" locale is no language and has an empty name.
    for (const auto& [locale, code, name] : {std::tuple{"ko_KR.UTF-8", "ko", "Korean"},
                                             {"km_KH", "km", "Khmer"},
                                             {"en_GB.UTF-8", "en", "English"},
                                             {"C", "C", ""}}) {
        setenv("LC_ALL", locale, 1);
        const LinuxSystem system(settings, 96, [](bool) {});
        EXPECT_EQ(system.Facts().languageCode, code);
        EXPECT_EQ(system.Facts().languageName, name) << locale;
    }
    kept ? setenv("LC_ALL", before.c_str(), 1) : unsetenv("LC_ALL");
}

TEST(CurlHttp, AStalledConnectionAndALocalFileBothEndAsNetworkErrors) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);  // It never answers.
    // The port is left at zero, so the system picks a free one; getsockname then reads it back for
    // the URL. The kernel completes connections to a listening socket by itself, so the client
    // connects and then waits for a reply that does not come.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    CurlHttp http(1);
    const auto stalled = http.Send({.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port))});
    const auto local = http.Send({.url = "file:///etc/passwd"});
    // Wait does the work and returns false when the requests are over. Only then do both hold a
    // response; value() throws on an empty one.
    while (http.Wait(100)) {
    }
    close(listener);
    // Status 0 stands for a request that got no HTTP reply.
    EXPECT_EQ(stalled->response.value().status, 0);
    EXPECT_EQ(local->response.value().body, "");
}

}  // namespace
}  // namespace zendalo::testing
