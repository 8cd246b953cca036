#include <filesystem>

#include "base/files.h"
#include "server/running_server.h"

namespace zendalo::server {
namespace {

class ServerCatalogue : public RunningServer {
protected:
    /// The file holds its own path unless told otherwise.
    void AddFile(const std::string& path, const std::string& bytes = "") {
        files::Write(settings.catalogueFolder + "/" + path, bytes.empty() ? path : bytes,
                     files::Durability::Rebuildable);
    }

    void AddLesson(const std::string& lesson, const std::vector<std::string>& videoLanguages) {
        AddFile(lesson + "/questions.zip");
        for (const std::string& language : videoLanguages) AddFile(lesson + "/" + language + "_0.mp4");
        AddFile(lesson + "/lesson.json",
                Json::Of({{"storyLength", videoLanguages.empty() ? 0 : 1}, {"questionLength", 7}}).Dump());
    }

    /// Fetches, without a key, every file that a content-info reply lists.
    std::map<std::string, std::string> Download(const Json& info) {
        std::map<std::string, std::string> fetched;
        for (const Json& entry : info["url"].AsArray()) {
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
    const std::map<std::string, std::string> expected{
        {"android_zendalostoryedu_001", "StoryEdu/001/questions.zip"},
        {"zendalo_story_english_001_0.mp4", "StoryEdu/001/english_0.mp4"},
        {"android_hats", "Gifts/hats.zip"},
    };
    EXPECT_EQ(Download(info), expected);

    for (const std::string missing : {"khmer/StoryEdu/001", "english/StoryEdu/002", "english/Ending"})
        EXPECT_TRUE(IsRefused(Send("GET", "/prod/contentinfo/android/" + missing), 404)) << missing;
}

TEST_F(ServerCatalogue, GivesTheProxysAddressForFiles) {
    AddFile("Ending/khmer_ending_v1.mp4");
    const HttpResponse response = Send("GET", "/prod/contentinfo/ios/khmer/Ending", "",
                                       {withKey[0], {"Host", "school.example"}, {"X-Forwarded-Proto", "https"}});
    EXPECT_EQ(Json::Parse(response.body)["data"]["url"].Dump(),
              R"([{"khmer_ending_v1.mp4":"https://school.example/files/Ending/khmer_ending_v1.mp4"}])");
}

TEST_F(ServerCatalogue, ServesNothingOutsideItsFolder) {
    AddFile("Gifts/hats.zip");
    for (const char* outside : {"../secret", "../catalogue2/secret"}) AddFile(outside);
    std::filesystem::create_symlink(folder.path + "/secret", settings.catalogueFolder + "/link");
    std::filesystem::create_directory_symlink(folder.path, settings.catalogueFolder + "/above");

    // The slashes are escaped, or the client would resolve the dots before sending.
    EXPECT_EQ(Send("GET", "/files/Gifts%2f..%2fGifts%2fhats.zip").body, "Gifts/hats.zip");
    for (const std::string path : {"..%2fsecret", "Gifts%2f..%2f..%2fsecret", "..%2fcatalogue2%2fsecret", "link",
                                   "above/secret", "above/server/server.sqlite", "Gifts", "Gifts/hats.zip%00"})
        EXPECT_TRUE(IsRefused(Send("GET", "/files/" + path), 404)) << path;
}

TEST_F(ServerCatalogue, RemoteLimitsCountTheLessonsUpToTheFirstGap) {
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
    EXPECT_EQ(limits(), "2211");
    AddLesson("StoryEdu/003", {"korean"});
    EXPECT_EQ(limits(), "4211");
    EXPECT_TRUE(IsRefused(Send("POST", "/config", R"({"app_id":"zendalo"})"), 400));
}

}  // namespace
}  // namespace zendalo::server
