/*
 * Tests how the server lists lessons, serves their files and counts them for the remote
 * configuration. The fixture writes small files into the catalogue folder of a running server and
 * asks for them over HTTP. A file usually holds its own path, so a reply's body tells which file
 * was sent. Changes to the settings need a Restart, whereas changes to the catalogue must show at
 * the next request.
 */
#include <filesystem>

#include "base/files.h"
#include "server/raw_connection.h"
#include "server/running_server.h"

namespace zendalo::server {
namespace {

class ServerCatalogue : public RunningServer {
protected:
    /// The file holds its own path unless told otherwise.
    void AddFile(const std::string& path, const std::string& bytes = "") {
        // An empty text stands for the path itself, so this cannot make an empty file.
        files::Write(settings.catalogueFolder + "/" + path, bytes.empty() ? path : bytes,
                     files::Durability::Rebuildable);
    }

    void AddLesson(const std::string& lesson, const std::vector<std::string>& videoLanguages) {
        AddFile(lesson + "/questions.zip");
        for (const std::string& language : videoLanguages) AddFile(lesson + "/" + language + "_0.mp4");
        // A lesson without videos gets a story length of 0; the others get 1, matching the single
        // "_0.mp4" per language.
        AddFile(lesson + "/lesson.json",
                Json::Of({{"storyLength", videoLanguages.empty() ? 0 : 1}, {"questionLength", 7}}).Dump());
    }

    /// Fetches, without a key, every file that a content-info reply lists.
    std::map<std::string, std::string> Download(const Json& info) {
        std::map<std::string, std::string> fetched;
        for (const Json& entry : info["url"].AsArray()) {
            // Each entry is an object with a single pair of name and address. The server's own
            // address is cut off again, because Send takes a path.
            const auto& [name, url] = entry.AsObject().at(0);
            EXPECT_TRUE(url.AsText().starts_with(Address()));
            EXPECT_TRUE(DateTime::Parse(info["dateCreated"][name].AsText()));
            fetched[name] = Send("GET", url.AsText().substr(Address().size()), "", {}).body;
        }
        return fetched;
    }
};

TEST_F(ServerCatalogue, ListsTheFilesOfALessonAndServesThem) {
    AddLesson("StoryEdu/001", {"korean", "english"});
    AddFile("Gifts/hats.zip");
    const Json info = Ask("GET", "/prod/contentinfo/android/english/StoryEdu/001")["data"];
    EXPECT_EQ(info["questionLength"].AsInt(), 7);
    // The Korean video is left out, as English was asked for, while the gift comes along although
    // it belongs to no lesson.
    const std::map<std::string, std::string> expected{
        {"android_zendalostoryedu_001", "StoryEdu/001/questions.zip"},
        {"zendalo_story_english_001_0.mp4", "StoryEdu/001/english_0.mp4"},
        {"android_hats", "Gifts/hats.zip"},
    };
    EXPECT_EQ(Download(info), expected);

    // A language without a video, a lesson without a folder and an ending that was never added are
    // each refused with 404.
    for (const std::string missing : {"khmer/StoryEdu/001", "english/StoryEdu/002", "english/Ending"})
        EXPECT_TRUE(IsRefused(Send("GET", "/prod/contentinfo/android/" + missing), 404)) << missing;
}

TEST_F(ServerCatalogue, GivesThePublicAddressForFilesAndTrustsAProxyOnlyWhenTold) {
    AddFile("Ending/khmer_ending_v1.mp4");
    const auto fileAddress = [this](const std::string& headers) {
        // Written by hand, so that the test decides on the Host header, or leaves it out.
        const std::string reply = Exchange(server->Port(), "GET /prod/contentinfo/ios/khmer/Ending HTTP/1.1\r\n"
                                                           "X-API-KEY: " + key + "\r\n" + headers + "\r\n");
        const std::string url = Json::Parse(BodyOf(reply))["data"]["url"].AsArray().at(0)["khmer_ending_v1.mp4"].AsText();
        // Keeps the scheme and host alone. If the path were not found, the whole address would
        // remain and the comparison would fail.
        return url.substr(0, url.find("/files/Ending/khmer_ending_v1.mp4"));
    };
    const std::string forwarded = "Host: school.example\r\nX-Forwarded-Proto: https\r\n";
    const std::string evil = "Host: evil.example\r\nX-Forwarded-Proto: https\r\n";
    EXPECT_EQ(fileAddress(evil), Address());
    EXPECT_EQ(fileAddress(""), Address());

    // With a public address set but forwarded headers not trusted, the request's Host still has no
    // say.
    settings.publicAddress = "https://zendalo.example";
    Restart();
    EXPECT_EQ(fileAddress(evil), "https://zendalo.example");
    settings.trustForwardedHeaders = "yes";
    Restart();
    EXPECT_EQ(fileAddress(forwarded), "https://school.example");
    // Without a forwarded scheme the address is plain http, and the port is kept.
    EXPECT_EQ(fileAddress("Host: school.example:8443\r\n"), "http://school.example:8443");
    // An absent, empty or malformed host falls back to the public address.
    for (const std::string unusable : {"", "Host: \r\n", "Host: a/b@c\r\n"})
        EXPECT_EQ(fileAddress(unusable), "https://zendalo.example") << unusable;
}

TEST_F(ServerCatalogue, SendsOneRangeAtMostAndNeverMoreThanTheFile) {
    std::string bytes;
    // Counting upwards makes the text differ from place to place, so a range cut at the wrong
    // offset shows. The last number may overshoot, hence the resize to exactly 1000.
    for (int i = 0; bytes.size() < 1000; ++i) bytes += std::to_string(i) + " ";
    bytes.resize(1000);
    AddFile("GameEdu/011/questions.zip", bytes);
    // 301 ranges that each span the file would come to 301,000 bytes if all were sent.
    std::string overlapping = "bytes=0-";
    for (int i = 0; i < 300; ++i) overlapping += ",0-";
    // Both ends of a range are included, so 0-9 is ten bytes and the last byte is 999. An end past
    // the file is cut back, a start at 1000 gives 416, and several ranges, a backward one or
    // another unit are ignored in favour of the whole file.
    const struct {
        std::string range;
        int status;
        std::string body, contentRange;
    } cases[] = {
        {"", 200, bytes, ""},
        {"bytes=0-9", 206, bytes.substr(0, 10), "bytes 0-9/1000"},
        {"bytes=990-", 206, bytes.substr(990), "bytes 990-999/1000"},
        {"bytes=-5", 206, bytes.substr(995), "bytes 995-999/1000"},
        {"bytes=10-5000", 206, bytes.substr(10), "bytes 10-999/1000"},
        {"bytes=-5000", 206, bytes, "bytes 0-999/1000"},
        {"bytes=1000-", 416, "", "bytes */1000"},
        {overlapping, 200, bytes, ""},
        {"bytes=0-1,5-6", 200, bytes, ""},
        {"bytes=5-1", 200, bytes, ""},
        {"lines=0-1", 200, bytes, ""},
    };
    for (const auto& [range, status, body, contentRange] : cases) {
        const std::string reply = Exchange(server->Port(), "GET /files/GameEdu/011/questions.zip HTTP/1.1\r\nHost: a\r\n" +
                                                               (range.empty() ? "" : "Range: " + range + "\r\n") + "\r\n");
        EXPECT_EQ(StatusOf(reply), status) << range.substr(0, 40);
        EXPECT_EQ(HeaderOf(reply, "Content-Range"), contentRange) << range.substr(0, 40);
        // Compared as a truth value, so that a failure does not print a thousand bytes.
        if (status != 416) EXPECT_TRUE(BodyOf(reply) == body) << range.substr(0, 40) << ": " << StatusOf(reply);
        EXPECT_LE(BodyOf(reply).size(), bytes.size());
    }
}

TEST_F(ServerCatalogue, ServesNothingOutsideItsFolder) {
    AddFile("Gifts/hats.zip");
    // These files really exist, so a 404 for them is a refusal and not a mere absence. A check on
    // the start of the path alone could take the sibling folder for a part of the catalogue.
    for (const char* outside : {"../secret", "../catalogue2/secret"}) AddFile(outside);
    // Links lie inside the folder but lead out of it, so looking at the requested path is not
    // enough.
    std::filesystem::create_symlink(folder.path + "/secret", settings.catalogueFolder + "/link");
    std::filesystem::create_directory_symlink(folder.path, settings.catalogueFolder + "/above");

    // The slashes are escaped, or the client would resolve the dots before sending.
    EXPECT_EQ(Send("GET", "/files/Gifts%2f..%2fGifts%2fhats.zip").body, "Gifts/hats.zip");
    // The request above succeeds, which shows that escaped slashes and dots that stay inside are
    // understood. Here they climb out, follow a link, name a folder, or end in a zero byte, where
    // a C string would stop.
    for (const std::string path : {"..%2fsecret", "Gifts%2f..%2f..%2fsecret", "..%2fcatalogue2%2fsecret", "link",
                                   "above/secret", "above/server/server.sqlite", "Gifts", "Gifts/hats.zip%00"})
        EXPECT_TRUE(IsRefused(Send("GET", "/files/" + path), 404)) << path;
}

TEST_F(ServerCatalogue, RemoteLimitsCountTheLessonsUpToTheFirstGap) {
    // Joins the four limits into one text, in the order Korean, English and Khmer stories, then
    // games.
    const auto limits = [this] {
        const Json reply = Ask("POST", "/config", R"({"app_id":"zendalo","app_instance_id":"1"})");
        EXPECT_EQ(reply["state"].AsText(), "UPDATE");
        std::string all;
        for (const std::string key : {"story_edu_session_limit", "story_edu_session_limit_eng",
                                      "story_edu_session_limit_khm", "game_edu_session_limit"})
            all += reply["entries"]["zendalo_" + key].AsText();
        return all;
    };
    EXPECT_EQ(limits(), "0000");
    AddLesson("StoryEdu/001", {"korean", "english", "khmer"});
    AddLesson("StoryEdu/002", {"korean", "english"});
    AddLesson("StoryEdu/004", {"korean", "english", "khmer"});
    AddLesson("GameEdu/001", {});
    // Lesson 004 does not count while 003 is missing, and Khmer stops at 1 because 002 has no
    // Khmer video.
    EXPECT_EQ(limits(), "2211");
    AddLesson("StoryEdu/003", {"korean"});
    // The Korean 003 closes the gap for Korean alone, which now reaches 4; English still stops at
    // 2.
    EXPECT_EQ(limits(), "4211");
    EXPECT_TRUE(IsRefused(Send("POST", "/config", R"({"app_id":"zendalo"})"), 400));
}

/// The bytes that this process has read from files and sockets.
std::size_t BytesRead() {
    // Linux counts every read call here, even one answered from its cache. The server's reads are
    // included because it runs in this process.
    const std::string io = files::Read("/proc/self/io");
    return std::stoull(io.substr(io.find("rchar: ") + 7));
}

TEST_F(ServerCatalogue, CountsTheLessonsAgainOnlyWhenTheCatalogueChanges) {
    // Spaces after the JSON change nothing in its meaning but make each lesson file larger than
    // 256 KiB.
    const std::string padding(256 << 10, ' ');
    for (const char* lesson : {"StoryEdu/001", "StoryEdu/002", "GameEdu/001"}) {
        AddLesson(lesson, {"korean"});
        AddFile(std::string(lesson) + "/lesson.json", R"({"storyLength":1,"questionLength":7})" + padding);
    }
    const auto storyLimit = [this] {
        return Ask("POST", "/config", R"({"app_id":"zendalo","app_instance_id":"1"})")["entries"]
                  ["zendalo_story_edu_session_limit"]
                      .AsText();
    };
    EXPECT_EQ(storyLimit(), "2");
    const std::size_t before = BytesRead();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(storyLimit(), "2");
    // Twenty requests together must read less than one padded file, so reading a single lesson
    // again would already fail.
    EXPECT_LT(BytesRead() - before, padding.size()) << "the lessons were read again";

    AddLesson("StoryEdu/003", {"korean"});
    EXPECT_EQ(storyLimit(), "3");
    // The description still promises a story, but its video is gone, so the count stops before 002
    // even though 003 is complete.
    std::filesystem::remove(settings.catalogueFolder + "/StoryEdu/002/korean_0.mp4");
    EXPECT_EQ(storyLimit(), "1");
    // Even the loss of the whole folder must not end the watching: a lesson put back later is
    // counted again.
    std::filesystem::remove_all(settings.catalogueFolder);
    EXPECT_EQ(storyLimit(), "0");
    AddLesson("StoryEdu/001", {"korean"});
    EXPECT_EQ(storyLimit(), "1");
}

}  // namespace
}  // namespace zendalo::server
