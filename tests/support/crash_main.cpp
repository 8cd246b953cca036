// The app killed at any moment. `play` keeps playing a lesson in a data folder until it is killed, and `check`
// starts the app again from what that left, and tells whether all of it is sound; tests/app/kill_soak.sh drives the
// two. For the real app, which tests/app/kill_real.sh kills, `store` makes a data folder with a child at home and the
// lesson to play, and `stored` checks what a kill left there without starting anything.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <map>

#include "base/files.h"
#include "base/sqlite.h"
#include "data/contents_data_manager.h"
#include "data/daily_question_log.h"
#include "data/development_report.h"
#include "data/development_report_reader.h"
#include "data/drag_data.h"
#include "media/workshop.h"
#include "parents/report_survey_data.h"
#include "runtime/picture.h"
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

using Reader = void (*)(const Json&);
template <class Record>
void ReadAs(const Json& json) {
    FromJson<Record>(json);
}

/// The records that the app keeps among its preferences, each read as its kind.
const std::map<std::string, Reader, std::less<>> storedRecords{
    {ContentsDataManager::userDataKey, ReadAs<UserData>},
    {DevelopmentReportHolder::key, ReadAs<SorvantiReportDataList>},
    {DevelopmentReportReader::key, ReadAs<ReportDataBucketList>},
    {UserDerivedQuestionDataByDateHolder::key, ReadAs<UserDerivedQuestionDataByDateList>},
    {ReportSurveyDataController::key, ReadAs<ReportSurveyData>},
};

/// The touch traces are the only files of records; the others of JSON are read as JSON alone.
Reader FileReader(const std::filesystem::path& path) {
    if (path.parent_path().filename() != "DragData") return nullptr;
    return path.filename().string().starts_with("Upload") ? ReadAs<SerializedDragData> : ReadAs<DragDataHolder>;
}

void ExpectWhole(const std::string& what, const std::string& text, Reader reader) try {
    const Json json = Json::Parse(text);
    if (reader) reader(json);
} catch (const std::exception&) {
    throw std::runtime_error("a stored value is torn: " + what);
}

/// What a kill left in a data folder, read as it is: every stored value parses and reads as its kind, none has been
/// put aside as unreadable, every file of JSON parses and every picture decodes. Returns the temporaries of the
/// writes that the kill cut short, which the next start must clear away.
std::vector<std::string> CheckStored(const std::string& folder) {
    // Read from a copy: closing the file would fold SQLite's log into it, and the next start must find it as it was.
    const TemporaryFolder copy;
    for (const char* name : {"/preferences.db", "/preferences.db-wal"}) {
        if (files::Exists(folder + name)) std::filesystem::copy_file(folder + name, copy.path + name);
    }
    Sqlite preferences(copy.path + "/preferences.db");
    const bool hasTable = !preferences.Run("SELECT 1 FROM sqlite_master WHERE name = 'preferences'").empty();
    for (const Sqlite::Row& row :
         hasTable ? preferences.Run("SELECT key, value FROM preferences") : std::vector<Sqlite::Row>()) {
        const std::string& key = std::get<std::string>(row[0]);
        Expect(key.find("_unreadable_") == std::string::npos, "a stored value was put aside: " + key);
        const auto* text = std::get_if<std::string>(&row[1]);
        if (!text || text->empty()) continue;  // A record that is empty is absent.
        const auto record = storedRecords.find(key);
        if (record != storedRecords.end()) ExpectWhole(key, *text, record->second);
        else if (text->front() == '{' || text->front() == '[') ExpectWhole(key, *text, nullptr);
    }

    const std::vector<std::string> cutShort = files::Temporaries(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path();
        if (!entry.is_regular_file() || std::ranges::find(cutShort, path) != cutShort.end()) continue;
        if (path.ends_with(".json")) ExpectWhole(path, files::Read(path), FileReader(entry.path()));
        if (!path.ends_with(".png")) continue;
        try {
            Picture::FromPng(files::Read(path));
        } catch (const std::exception&) {
            throw std::runtime_error("a picture is torn: " + path);
        }
    }
    return cutShort;
}

/// What a killed run has left: every stored value whole, every picture whole; then the app starts from it without
/// an error, clears away what the kill cut short, and the chapter can be played to its clear.
void Check(const Options& options, const content::Lesson& lesson) {
    const std::vector<std::string> cutShort = CheckStored(options.folder);
    Harness app;
    const bool hasRecord = !Prefs().GetString(ContentsDataManager::userDataKey).empty();
    if (!hasRecord) app.StoreChild("B", {{lesson.kind, lesson.number}});  // Killed before the first store.
    app.LaunchToHome();
    for (const std::string& path : cutShort) Expect(!files::Exists(path), "a start kept a temporary: " + path);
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
    command.add_option("--lesson", options.lesson, "Such as story/17; all but `stored` need it");
    command.add_option("--seed", options.seed);
    CLI::App& play = *command.add_subcommand("play", "Play until killed");
    CLI::App& check = *command.add_subcommand("check", "Start from what is left, and check it");
    CLI::App& store = *command.add_subcommand("store", "Store a child at home with the lesson to play");
    CLI::App& stored =
        *command.add_subcommand("stored", "Check what is stored, without starting; print what the next start removes");
    command.require_subcommand(1);
    CLI11_PARSE(command, argc, argv);
    zendalo::files::CreateFolder(options.folder);
    if (stored.parsed()) {
        for (const std::string& path : CheckStored(options.folder)) std::puts(path.c_str());
        return 0;
    }
    setenv("ZENDALO_TEST_DATA_FOLDER", options.folder.c_str(), 1);
    zendalo::content::Workshop::Open(ProjectFolder(), ContentFolder() + "/cache");
    const zendalo::content::Lesson lesson = Find(options.lesson);
    if (play.parsed()) Play(options, lesson);
    else if (check.parsed()) Check(options, lesson);
    else if (store.parsed()) Harness().StoreChild("B", {{lesson.kind, lesson.number}});
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "zendalo-crash: %s\n", error.what());
    return 1;
}
