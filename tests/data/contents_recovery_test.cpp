/*
 * Checks how lost chapters come back, from bare counts to a rebuilt record and through the
 * parents' board, the database and a restart. A request from the board goes to the device's
 * recovery_info node and raises a pending flag. The operators' answer then replaces what that node
 * holds. The next start reads it, rebuilds the record, lowers the flag and writes the state back
 * as completed. Home is already in front when a test begins, so a test that writes an answer
 * restarts the app, or calls RecoverContents itself, to have it read.
 */
#include "data/contents_recovery.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "data/contents_data_manager.h"
#include "data/contents_limits.h"
#include "device/device.h"
#include "frame/application_controller.h"
#include "frame/firebase_manager.h"
#include "frame/localization_manager.h"
#include "parents/parents_controller.h"
#include "support/parent.h"
#include "support/players.h"

namespace zendalo::testing {
namespace {

using ::testing::ElementsAreArray;
using State = ChapterButtonState;
using enum ChapterButtonState;

// The record starts with two story chapters. The usable answers written below make three or five,
// so an answer that was applied shows in the chapters.
struct Recovery : ::testing::Test {
    Harness app;

    Recovery() {
        app.StoreChild("B", {{EduSessionType::ZendaloStoryEduSession, 1}, {EduSessionType::ZendaloStoryEduSession, 2}});
        app.LaunchToHome();
    }

    DatabaseReference Node() const { return FirebaseManager::DeviceNode("recovery_info"); }

    // Ends on a failed read as well as on a successful one, so the caller has to judge by the
    // value that comes back.
    Json Read(const DatabaseReference& node) {
        const DatabaseCall read = node.GetValue();
        app.WaitUntil("the node is read", [&] { return read->outcome != DatabaseOperation::Outcome::Pending; });
        return read->value;
    }
    /// What the operators write, with their own token: the device's cannot answer.
    void Answer(const Json& answer) {
        const Settings& settings = ThisDevice().settings;
        // A client of its own keeps this request out of app.http, where a test may have set a
        // handler that spoils replies.
        CurlHttp http;
        const auto call = http.Send({.method = "PUT",
                                     .url = fmt::format("{}/recovery_info/{}/{}.json?auth={}", settings.databaseUrl,
                                                        ApplicationController::Platform(),
                                                        ContentsDataManager::GetUserUniqueId(), settings.operatorToken),
                                     .body = answer.Dump()});
        // Drives the transfer to its end; the response below must not be read earlier.
        while (http.Wait(100)) {
        }
        // A failed ASSERT returns from Answer alone: the test that called it goes on.
        ASSERT_EQ(call->response->status, 200) << call->response->body;
    }
    // Stories go into the weekday count and games into the weekend count. The text "14" has no
    // part in the rebuild: with 4 stories and 1 game the record gets five chapters.
    Json ReadyAnswer(int stories, int games, bool areAllCleared, int available = 0) {
        ContentsRecoveryInfo answer = ContentsRecoveryInfo::Of("ready", "14", "");
        answer.weekdayContentsCount = stories;
        answer.weekendContentsCount = games;
        answer.areAllCleared = areAllCleared;
        answer.availableSessionCount = available;
        return ToJson(answer);
    }
    // The wait gives the start time to read the node and act on it; without it a check for "no
    // dialog" could pass too early.
    void StartAgain() {
        app.Restart();
        app.Wait(1);
    }

    // Reduces a record to the kind and state of its chapters, in order. Despite its name, the
    // table is looked up by the stored state and yields the enum.
    static std::vector<std::pair<EduSessionType, State>> Chapters(const UserData& record) {
        std::vector<std::pair<EduSessionType, State>> chapters;
        for (const UserContentsData& chapter : record.userContentsData)
            chapters.emplace_back(chapter.Kind(), Constants::obsoleteChapterButtonStateEnumToString.at(chapter.state));
        return chapters;
    }
};

constexpr auto story = EduSessionType::ZendaloStoryEduSession, game = EduSessionType::ZendaloGameEduSession;

TEST_F(Recovery, AnAnswerRebuildsTheChaptersStoryStoryGame) {
    struct Case {
        int stories, games;
        bool areAllCleared;
        int available;
        std::vector<std::pair<EduSessionType, State>> chapters;
        int lastOpened;
    };
    // The available count is the 1-based place of the open chapter: with 3, chapters 1 and 2 are
    // clear, 3 is open and the rest are half open. When one kind runs out the other fills the
    // remaining places, so 2+2 gives story, story, game, game. When all are cleared no chapter is
    // open.
    const std::vector<Case> cases{
        {4, 1, false, 3, {{story, Clear}, {story, Clear}, {game, Open}, {story, HalfOpen}, {story, HalfOpen}}, 3},
        {2, 2, true, 0, {{story, Clear}, {story, Clear}, {game, Clear}, {game, Clear}}, UserData::noOpenChapter},
        {1, 2, false, 1, {{story, Open}, {game, HalfOpen}, {game, HalfOpen}}, 1},
    };
    for (const Case& c : cases) {
        // A copy, so that one case does not build on the chapters of the case before.
        UserData record = ContentsDataManager::Record();
        const ContentsRecoveryInfo info{.weekdayContentsCount = c.stories,
                                        .weekendContentsCount = c.games,
                                        .areAllCleared = c.areAllCleared,
                                        .availableSessionCount = c.available};
        ASSERT_TRUE(info.RebuildChapters(record, UtcNow()));
        EXPECT_THAT(Chapters(record), ElementsAreArray(c.chapters)) << c.stories << "+" << c.games;
        EXPECT_EQ(record.lastOpenedChapterIndex, c.lastOpened);
        EXPECT_EQ(record.weekdayContentsDataCount, c.stories);
        EXPECT_EQ(record.weekendContentsDataCount, c.games);
    }
}

TEST_F(Recovery, AnAnswerBeyondWhatTheCatalogueOrTheRecordHoldsChangesNothing) {
    const int stories = ContentsLimitManager::ZendaloStoryEduSessionLimit.Get();
    const int games = ContentsLimitManager::ZendaloGameEduSessionLimit.Get();
    // Makes the pair {stories, games} reach both limits and the total at once, which the largest
    // accepted case below depends on.
    ASSERT_EQ(stories + games, Constants::obsoleteTotalSessionLimit);
    constexpr int most = INT32_MAX;
    // Both counts must be checked singly, not just their sum: -1 and 3 add up to a plausible 2.
    // The pairs with the largest int would overflow if they were added first.
    const std::pair<int, int> malformed[] = {
        {0, 0}, {-1, 3}, {stories + 1, 0}, {0, games + 1}, {most, 0}, {most, most}, {3, INT32_MIN}, {most, 1},
    };
    const auto isRebuilt = [](int stories, int games) {
        UserData record = ContentsDataManager::Record();
        const ContentsRecoveryInfo info{.weekdayContentsCount = stories, .weekendContentsCount = games};
        const bool isRebuilt = info.RebuildChapters(record, UtcNow());
        // A refusal must come before the first change to the record, so the whole record is
        // compared and not just its chapters.
        if (!isRebuilt) EXPECT_EQ(ToJson(record).Dump(), ToJson(ContentsDataManager::Record()).Dump());
        return isRebuilt;
    };
    for (const auto [stories, games] : malformed) EXPECT_FALSE(isRebuilt(stories, games)) << stories << "+" << games;
    EXPECT_TRUE(isRebuilt(stories, games));

    // A catalogue that has grown still makes no more than the 100 chapters of the record.
    ContentsLimitManager::ZendaloStoryEduSessionLimit.Set(most);
    ContentsLimitManager::ZendaloGameEduSessionLimit.Set(most);
    EXPECT_FALSE(isRebuilt(stories + 1, games));
    // Each count is now within its own limit, so the total has to stop this pair. As 32-bit ints
    // the sum overflows; wrapped, it would be -2 and pass a plain comparison with 100.
    EXPECT_FALSE(isRebuilt(most, most));
    // A record of games alone is allowed, up to the full total.
    EXPECT_TRUE(isRebuilt(0, Constants::obsoleteTotalSessionLimit));
}

TEST_F(Recovery, ARequestByTouchIsAnsweredAtTheNextStart) {
    OpenRecoveryBoard(app);
    ASSERT_TRUE(ContentsRecoveryBoard::instance);
    EXPECT_FALSE(ParentsController::isFocused);
    // Tapped first with the count still empty, which must ask for the count and send nothing.
    app.Tap("Recovery Request Button");
    EXPECT_EQ(app.AnswerDialog(), Localized("content_recov_input"));
    app.Tap("Count Field");
    app.Type("14");
    app.Tap("Recovery Request Button");
    // AnswerDialog returns the text of the dialog it closes, so these two lines also check the
    // order: confirmation first, then the notice that the request was sent.
    EXPECT_EQ(app.AnswerDialog(), Localized("content_recov_confirm"));
    EXPECT_EQ(app.AnswerDialog(), Localized("content_recov_requested"));
    app.Wait(1);
    EXPECT_FALSE(ContentsRecoveryBoard::instance);
    EXPECT_TRUE(ParentsController::isFocused);
    EXPECT_TRUE(ContentsRecoveryManager::contentsRecoverRequested());
    EXPECT_FALSE(ParentsController::Instance->contentsRecoveryButton->isDefaultImg);
    const Json request = Read(Node());
    EXPECT_EQ(request["state"].AsText(), "requested");
    EXPECT_EQ(request["contentsCount"].AsText(), "14");
    EXPECT_TRUE(request["areAllCleared"].AsBool());
    EXPECT_EQ(app.analytics.Named("contents_recovery_requested").size(), 1u);
    // While a request is pending the button gives a notice to wait.
    app.Tap("Contents Recovery Button");
    EXPECT_EQ(app.AnswerDialog(), Localized("parents_recov_wait"));

    StartAgain();
    // The node still says "requested", so this start must leave the record and the flag as they
    // are.
    EXPECT_EQ(app.DialogText(), "") << "nobody has answered yet";
    EXPECT_EQ(app.StoredRecord().ChapterCount(), 2);
    EXPECT_TRUE(ContentsRecoveryManager::contentsRecoverRequested());

    // With 0 available and not all cleared, the first chapter is the open one, as it would be with
    // 1.
    Answer(ReadyAnswer(4, 1, false, 0));
    StartAgain();
    EXPECT_EQ(app.AnswerDialog(), Localized("content_recov_complete"));
    const UserData restored = app.StoredRecord();
    EXPECT_THAT(Chapters(restored),
                ElementsAreArray(std::vector<std::pair<EduSessionType, State>>{
                    {story, Open}, {story, HalfOpen}, {game, HalfOpen}, {story, HalfOpen}, {story, HalfOpen}}));
    EXPECT_EQ(restored.name, "");
    EXPECT_FALSE(ContentsRecoveryManager::contentsRecoverRequested());
    EXPECT_EQ(Read(Node().Child("state")).AsText(), "completed");
    WaitForHome(app);
    TapChapter(app, 1);
    WaitForSession(app);
}

TEST_F(Recovery, NothingIsPendingUntilTheRequestHasArrived) {
    OpenRecoveryBoard(app);
    app.Tap("Count Field");
    app.Type("3");
    // Spoils the status of the reply, so the app cannot take the request as delivered.
    app.http.meddle = [](const HttpRequest& request, HttpResponse& response) {
        if (request.url.find("recovery_info") != std::string::npos) response.status = 500;
    };
    app.Tap("Recovery Request Button");
    // Closes the confirmation; the failure is told in the dialog after it.
    app.AnswerDialog();
    EXPECT_EQ(app.AnswerDialog(), Localized("network_check"));
    EXPECT_FALSE(ContentsRecoveryManager::contentsRecoverRequested());
    EXPECT_TRUE(ContentsRecoveryBoard::instance) << "the parents can try again";
    EXPECT_TRUE(ParentsController::Instance->contentsRecoveryButton->isDefaultImg);
}

TEST_F(Recovery, AnAnswerWaitsWhileALessonRunsAndABadOneChangesNothing) {
    // Raised by hand, since no request is sent here and the tests below need the app to look for
    // an answer.
    ContentsRecoveryManager::SetContentsRecoverRequested(true);
    const std::string before = ToJson(app.StoredRecord()).Dump();
    // Numbers in JSON, but not usable counts: 2.5 is no whole number and 1e12 does not fit a
    // 32-bit int.
    const Json oddCounts =
        Json::Of({{"state", "ready"}, {"weekdayContentsCount", 2.5}, {"weekendContentsCount", 1e12}});
    // In turn: no chapters, a negative count whose total is still 3, an answer without a state,
    // and the odd numbers. The flag must outlast them all, so that a later, usable answer is still
    // read.
    for (Json answer :
         {ReadyAnswer(0, 0, true), ReadyAnswer(-2, 5, true), Json::Of({{"weekdayContentsCount", 3}}), oddCounts}) {
        Answer(std::move(answer));
        StartAgain();
        EXPECT_EQ(app.DialogText(), "");
        EXPECT_EQ(ToJson(app.StoredRecord()).Dump(), before);
        EXPECT_TRUE(ContentsRecoveryManager::contentsRecoverRequested());
    }

    // Usable, and it would make three cleared chapters out of the two stored, so applying it
    // during the lesson would show.
    Answer(ReadyAnswer(3, 0, true));
    TapChapter(app, 1);
    WaitForSession(app);
    // Taken once the session is up, so that a change made by starting it is not mistaken for a
    // recovery.
    const auto chapters = Chapters(app.StoredRecord());
    ContentsRecoveryManager::Instance->RecoverContents();
    app.Wait(1);
    EXPECT_EQ(Chapters(app.StoredRecord()), chapters);
    EXPECT_TRUE(ContentsRecoveryManager::contentsRecoverRequested());
}

}  // namespace
}  // namespace zendalo::testing
