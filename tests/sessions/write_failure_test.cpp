#include <gmock/gmock.h>

#include <filesystem>

#include "base/files.h"
#include "base/sqlite.h"
#include "data/development_report.h"
#include "runtime/picture.h"
#include "sessions/pictures.h"
#include "support/game_players.h"

namespace zendalo::testing {
namespace {

constexpr auto story = EduSessionType::ZendaloStoryEduSession, game = EduSessionType::ZendaloGameEduSession;

/// What a lesson leaves in storage, as the next start reads it.
struct Stored {
    std::vector<UserQuestionData> steps;
    std::string chapterState;
    std::optional<SorvantiReportData> report;
    std::vector<std::string> pictures;
};

/// Reads the stored files afresh, and fails the test where one of them is torn: a value that does not parse, one
/// that the app has had to put aside, a temporary left over, a picture that does not decode.
Stored ReadStored(const Harness& app, int lesson) {
    Stored stored;
    Sqlite preferences(DataFolder() + "/preferences.db");
    for (const Sqlite::Row& row : preferences.Run("SELECT key, value FROM preferences")) {
        const std::string& key = std::get<std::string>(row[0]);
        EXPECT_THAT(key, ::testing::Not(::testing::HasSubstr("_unreadable_")));
        const auto* text = std::get_if<std::string>(&row[1]);
        if (!text || text->empty() || (text->front() != '{' && text->front() != '[')) continue;
        EXPECT_NO_THROW(Json::Parse(*text)) << key;
        if (key == DevelopmentReportHolder::key) {
            for (const SorvantiReportData& report : FromJson<SorvantiReportDataList>(Json::Parse(*text)).list) {
                if (report.__contentIndex == lesson) stored.report = report;
            }
        }
    }
    const UserContentsData chapter = app.StoredRecord().GetUserContentsData(1);
    stored.steps = chapter.userQuestionData;
    stored.chapterState = chapter.state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
        EXPECT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path();
    }
    for (const std::string& path : files::List(pictures::Folder(), ".png")) {
        EXPECT_NO_THROW(Picture::FromPng(files::Read(path))) << path;
        stored.pictures.push_back(files::NameOf(path));
    }
    return stored;
}

/// Plays the chapter through from the map, whatever becomes of it; returns whether it came home.
bool PlayChapter(Harness& app, EduSessionType kind) {
    try {
        TapChapter(app, 1);
        WaitForSession(app);
        if (kind == game) FinishGame(app, false);
        else FinishStory(app);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

/// A stored question is either as a whole run stores it, or not there.
void ExpectWhole(const std::vector<UserQuestionData>& steps, const std::vector<UserQuestionData>& whole) {
    for (const UserQuestionData& step : steps) {
        const auto same = std::ranges::find(whole, step.index, &UserQuestionData::index);
        ASSERT_NE(same, whole.end()) << "question " << step.index;
        EXPECT_EQ(step.totalPoint, same->totalPoint) << "question " << step.index;
        EXPECT_EQ(step.userDerivedQuestionData.size(), same->userDerivedQuestionData.size())
            << "question " << step.index;
        EXPECT_EQ(step.categories, same->categories) << "question " << step.index;
    }
}

struct Lesson {
    const char* name;
    EduSessionType kind;
    int number;
};

class AFailedWrite : public ::testing::TestWithParam<Lesson> {};

/// Plays the lesson once for each write that it makes, with that write failing. Whatever fails, the next start
/// opens home without an error, what was stored before is intact, what failed is wholly there or wholly absent,
/// and the child can still clear the chapter.
TEST_P(AFailedWrite, LosesNothingElseAndTheNextStartPlaysOn) {
    const Lesson lesson = GetParam();
    Stored whole;
    int writes = 0;
    {
        Harness app;
        app.StoreChild("B", {{lesson.kind, lesson.number}});
        app.LaunchToHome();
        files::FailWrite(0);
        ASSERT_TRUE(PlayChapter(app, lesson.kind));
        writes = files::FailWrite(0);
        app.Close();
        whole = ReadStored(app, lesson.number);
        ASSERT_EQ(whole.chapterState, Constants::clearState);
        ASSERT_TRUE(whole.report || lesson.kind == game);
        ASSERT_FALSE(whole.pictures.empty());
    }
    ASSERT_GT(writes, 0);
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE("write " + std::to_string(nth) + " of " + std::to_string(writes) + " fails");
        Harness app;
        app.StoreChild("B", {{lesson.kind, lesson.number}});
        app.LaunchToHome();
        app.expectsErrors = true;
        files::FailWrite(nth);
        PlayChapter(app, lesson.kind);
        const bool hasFailed = files::HasWriteFailed();
        files::FailWrite(0);
        if (!hasFailed) break;
        app.Close();

        const Stored stored = ReadStored(app, lesson.number);
        if (stored.chapterState == Constants::clearState) {
            EXPECT_EQ(stored.steps.size(), whole.steps.size()) << "a cleared chapter holds all its results";
            EXPECT_EQ(stored.report.has_value(), whole.report.has_value()) << "and its report";
        }
        ExpectWhole(stored.steps, whole.steps);
        if (stored.report && whole.report) EXPECT_EQ(stored.report->_points.size(), whole.report->_points.size());
        EXPECT_LE(stored.pictures.size(), whole.pictures.size());

        app.expectsErrors = false;
        app.TakeErrors();
        app.LaunchToHome();
        if (stored.chapterState != Constants::clearState) {
            ASSERT_TRUE(PlayChapter(app, lesson.kind)) << "the chapter can be played again";
            app.Close();
            EXPECT_EQ(ReadStored(app, lesson.number).chapterState, Constants::clearState);
        }
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, AFailedWrite,
                         ::testing::Values(Lesson{"DrawingStory", story, 17}, Lesson{"DressUpGame", game, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zendalo::testing
