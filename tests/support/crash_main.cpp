// The app killed at any moment: `play` keeps playing a lesson in a data folder until it is killed, and `check`
// starts the app again from what that left, and tells whether all of it is sound. tests/app/kill_soak.sh drives
// the two.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <filesystem>

#include "base/files.h"
#include "base/sqlite.h"
#include "data/contents_data_manager.h"
#include "data/development_report.h"
#include "media/workshop.h"
#include "runtime/picture.h"
#include "sessions/pictures.h"
#include "stories/lesson.h"
#include "support/game_players.h"

namespace zendalo::testing {
namespace {

struct Options {
    std::string folder, lesson;
    std::uint64_t seed = 1;
};

content::Lesson Find(const std::string& name) {
    for (const std::string& path : content::Lesson::AllPaths()) {
        if (content::Lesson::NameOf(path) == name) return content::Lesson::Load(path);
    }
    throw std::runtime_error("there is no lesson " + name);
}

void Expect(bool isSo, const std::string& what) {
    if (!isSo) throw std::runtime_error(what);
}

void PlayChapter(Harness& app, EduSessionType kind) {
    TapChapter(app, 1);
    WaitForSession(app);
    if (IsStory(kind)) FinishStory(app);
    else FinishGame(app, false);
}

bool IsCleared(const Harness& app) { return app.StoredRecord().GetUserContentsData(1).state == Constants::clearState; }

/// Stores a child with the lesson as its first chapter, and plays it again and again until the process is killed:
/// its download, its questions, its report.
void Play(const Options& options, const content::Lesson& lesson) {
    Harness app({.seed = options.seed});
    app.StoreChild("B", {{lesson.kind, lesson.number}});
    app.LaunchToHome();
    for (;;) {
        if (!IsStory(lesson.kind) && IsCleared(app)) {
            app.Uninstall();  // A cleared game does not start again, so the child begins anew.
            app.StoreChild("B", {{lesson.kind, lesson.number}});
            app.LaunchToHome();
        }
        PlayChapter(app, lesson.kind);
    }
}

/// What a killed run has left: every stored value whole, every picture whole; then the app starts from it without
/// an error, and the chapter can be played to its clear.
void Check(const content::Lesson& lesson) {
    Harness app;
    {
        Sqlite preferences(DataFolder() + "/preferences.db");
        for (const Sqlite::Row& row : preferences.Run("SELECT key, value FROM preferences")) {
            const std::string& key = std::get<std::string>(row[0]);
            Expect(key.find("_unreadable_") == std::string::npos, "a stored value was put aside: " + key);
            const auto* text = std::get_if<std::string>(&row[1]);
            if (!text || text->empty() || (text->front() != '{' && text->front() != '[')) continue;
            try {
                Json::Parse(*text);
            } catch (const std::exception&) {
                throw std::runtime_error("a stored value is torn: " + key);
            }
        }
    }
    for (const std::string& path : files::List(pictures::Folder(), ".png")) {
        try {
            Picture::FromPng(files::Read(path));
        } catch (const std::exception&) {
            throw std::runtime_error("a picture is torn: " + path);
        }
    }
    const bool hasRecord = !Prefs().GetString(ContentsDataManager::userDataKey).empty();
    if (!hasRecord) app.StoreChild("B", {{lesson.kind, lesson.number}});  // Killed before the first store.
    app.LaunchToHome();
    UserData record = app.StoredRecord();
    const UserContentsData& chapter = record.GetUserContentsData(1);
    const bool isCleared = chapter.state == Constants::clearState;
    if (isCleared && IsStory(lesson.kind)) {
        Expect(std::ssize(chapter.userQuestionData) >= chapter.questionLength,
               "a cleared story lacks some of its results");
    }
    if (!isCleared || IsStory(lesson.kind)) PlayChapter(app, lesson.kind);
    Expect(IsCleared(app), "the chapter was not cleared");
}

}  // namespace
}  // namespace zendalo::testing

int main(int argc, char** argv) try {
    using namespace zendalo::testing;
    Options options;
    CLI::App command("Plays a lesson until it is killed, or checks what a killed run left.");
    command.add_option("--folder", options.folder, "The app's data folder, kept between runs")->required();
    command.add_option("--lesson", options.lesson, "Such as story/17")->required();
    command.add_option("--seed", options.seed);
    CLI::App& play = *command.add_subcommand("play", "Play until killed");
    command.add_subcommand("check", "Start from what is left, and check it");
    command.require_subcommand(1);
    CLI11_PARSE(command, argc, argv);
    zendalo::files::CreateFolder(options.folder);
    setenv("ZENDALO_TEST_DATA_FOLDER", options.folder.c_str(), 1);
    zendalo::content::Workshop::Open(ProjectFolder(), ContentFolder() + "/cache");
    const zendalo::content::Lesson lesson = Find(options.lesson);
    if (play.parsed()) Play(options, lesson);
    else Check(lesson);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "zendalo-crash: %s\n", error.what());
    return 1;
}
