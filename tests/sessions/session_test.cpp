#include <gmock/gmock.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>

#include "base/files.h"
#include "base/text.h"
#include "data/contents_data_manager.h"
#include "data/contents_limits.h"
#include "data/daily_question_log.h"
#include "data/development_report.h"
#include "frame/localization_manager.h"
#include "parents/parents_auth_board.h"
#include "parents/profile_manager.h"
#include "questions/question_handler.h"
#include "sessions/asset_bundle_manager.h"
#include "sessions/contents_controller.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/chapter_map.h"
#include "sessions/home/home_controller.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

constexpr auto story = EduSessionType::ZendaloStoryEduSession;

ContentsController& Session() { return *ContentsController::Instance; }
std::string BundlePath() { return AssetBundleManager::AssetBundleFilePath("android_zendalostoryedu_001"); }

/// Brings the menu down, and taps one of its buttons.
void TapInStory(Harness& app, const std::string& button) {
    app.Wait(0.5);
    if (FindObjectNamed(button)->Position().y > 5) app.Tap(Vec2(0));
    app.Tap(button);
}

TEST(MainRoad, FromFirstLaunchThroughALessonAndAllOfItSurvivesARestart) {
    Harness app;
    PassFirstRun(app, "B");
    EXPECT_EQ(app.system.badge, 4);
    app.Tap("Tutorial Button");
    WaitForSession(app);
    FinishStory(app, true);
    app.Restart();

    UserData record = app.StoredRecord();
    const UserContentsData& chapter = record.GetUserContentsData(1);
    EXPECT_EQ(chapter.state, "Clear");
    EXPECT_EQ(chapter.clearDateTimes.size(), 1);
    EXPECT_EQ(record.lastOpenedChapterIndex, 2);
    EXPECT_EQ(record.GetUserContentsData(2).assetBundleVersion, 33) << "the next chapter is fetched ahead";
    EXPECT_EQ(HomeController::instance->FindChapterButton(2)->state, ChapterButtonState::Open);
    // Each question has its own number of steps, and a few kinds of step cannot be answered wrongly.
    std::size_t steps = 0;
    int mistakes = 0;
    for (const UserQuestionData& question : chapter.userQuestionData) {
        steps += question.userDerivedQuestionData.size();
        for (const auto& step : question.userDerivedQuestionData) mistakes += step.incorrectAnswerCount;
    }
    EXPECT_EQ(UserDerivedQuestionDataByDateHolder::GetUserDerivedQuestionDataByToday()->dataList.list.size(), steps);
    EXPECT_GT(mistakes, 0);
    EXPECT_EQ(app.analytics.Named("question_incorrect").size(), static_cast<std::size_t>(mistakes));

    const SorvantiReportData* report = DevelopmentReportHolder::GetSorvantiReportData(1, "B");
    ASSERT_TRUE(report);
    ASSERT_EQ(chapter.userQuestionData.size(), 7);
    for (const UserQuestionData& question : chapter.userQuestionData) {
        const auto point =
            std::ranges::find(report->_points, Constants::oldAndNewQCategoryPairs.at(question.categories.at(0)),
                              &ReportDataPoint::category);
        const auto questionSteps = static_cast<float>(question.userDerivedQuestionData.size());
        EXPECT_NEAR(point->point, question.totalPoint / questionSteps, 1e-4);
        EXPECT_GT(point->point, 5);
    }
}

struct Mishap {
    const char* name;
    const char* noticeKey;
    std::function<void(Harness&)> arrange;
};

/// Changes the replies to the addresses that hold `part`.
auto Meddling(std::string part, std::function<void(Harness&, HttpResponse&)> change) {
    return [=](Harness& app) {
        app.http.meddle = [=, &app](const HttpRequest& request, HttpResponse& response) {
            if (Contains(request.url, part)) change(app, response);
        };
    };
}

/// The bundle with one entry's content changed, as a whole zip file.
std::string WithEntry(const std::string& zipBytes, const char* entry, const std::string& content) {
    // The archive is written over its own copy, which libzip may change in place.
    void* copy = std::malloc(zipBytes.size());
    std::memcpy(copy, zipBytes.data(), zipBytes.size());
    zip_source_t* source = zip_source_buffer_create(copy, zipBytes.size(), 1, nullptr);
    zip_source_keep(source);  // Closing the archive drops one hold on it.
    zip_t* zip = zip_open_from_source(source, 0, nullptr);
    // A bundle without the entry, such as the next chapter's, stays as it is.
    zip_source_t* replacement = zip_source_buffer(zip, content.data(), content.size(), 0);
    if (const zip_int64_t index = zip_name_locate(zip, entry, 0);
        index < 0 || zip_file_replace(zip, static_cast<zip_uint64_t>(index), replacement, 0) < 0)
        zip_source_free(replacement);
    zip_stat_t status;
    std::string changed;
    if (zip_close(zip) == 0 && zip_source_stat(source, &status) == 0 && zip_source_open(source) == 0) {
        changed.resize(status.size);
        zip_source_read(source, changed.data(), changed.size());
        zip_source_close(source);
    }
    zip_source_free(source);
    return changed;
}

const Mishap mishaps[]{
    {"Offline", "home_chapter_btn_offline", [](Harness& app) { app.system.isOnline = false; }},
    {"NoStorage", "content_cont_not_enough_storage", [](Harness& app) { app.system.freeMegabytes = 99; }},
    {"ServerError", "content_cont_server_fail",
     Meddling("contentinfo", [](auto&, auto& reply) { reply.status = 500; })},
    {"MalformedInfo", "content_cont_server_fail",
     Meddling("contentinfo", [](auto&, auto& reply) { reply.body = R"({"data": {"url": 1}})"; })},
    {"MissingVideo", "content_cont_server_fail",
     Meddling("english_3.mp4", [](auto&, auto& reply) { reply.status = 404; })},
    // Answers without the file are no download, and leave nothing that would later pass for one.
    {"NoContentVideo", "content_cont_server_fail",
     Meddling("english_3.mp4", [](auto&, auto& reply) { reply = {.status = 204}; })},
    {"NotModifiedEnding", "content_cont_server_fail",
     Meddling("ending_v1.mp4", [](auto&, auto& reply) { reply = {.status = 304}; })},
    {"EmptyVideo", "content_cont_server_fail", Meddling("english_0.mp4", [](auto&, auto& reply) { reply.body = ""; })},
    {"NoContentBundle", "content_cont_asset_bundle_fail",
     Meddling("questions.zip", [](auto&, auto& reply) { reply = {.status = 204}; })},
    {"ConnectionLost", "network_check",
     Meddling("english_2.mp4", [](auto& app, auto&) { app.system.isOnline = false; })},
    {"NewerBundle", "content_cont_to_update",
     Meddling("contentinfo",
              [](auto&, auto& reply) { reply.body = ReplaceAll(reply.body, "Version\":33", "Version\":34"); })},
    {"CutBundle", "content_cont_asset_bundle_fail",
     Meddling("questions.zip", [](auto&, auto& reply) { reply.body.resize(5000); })},
    // Its last template is checked some frames after the bundle was opened.
    {"BundleWithABadLastTemplate", "content_cont_asset_bundle_fail",
     Meddling("questions.zip",
              [](auto&, auto& reply) {
                  reply.body = WithEntry(reply.body, "templates/ch1_6.json",
                                         R"({"name": "ch1_6", "components": [{"type": "Nonsense"}]})");
              })},
    {"BundleWithoutAddress", "content_cont_asset_bundle_fail",
     Meddling("contentinfo", [](auto&, auto& reply) { reply.body = ReplaceAll(reply.body, "storyedu", "x"); })},
    {"UnplayableVideo", "story_not_downloaded",
     Meddling("english_0.mp4", [](auto&, auto& reply) { reply.body.resize(5000); })},
};

class LoadFailure : public ::testing::TestWithParam<Mishap> {};

TEST_P(LoadFailure, GivesItsNoticeLeavesHomeUsableAndARetrySucceeds) {
    Harness app;
    app.StoreChild("A", {{story, 1}, {story, 2}});
    app.LaunchToHome();
    GetParam().arrange(app);
    TapChapter(app, 1);
    EXPECT_EQ(app.AnswerDialog(), FillIn(Localized(GetParam().noticeKey), {"zendalo_story_english_001_0.mp4"}));
    WaitForHome(app);
    EXPECT_EQ(app.StoredRecord().GetUserContentsData(1).assetBundleVersion, -1);

    app.http.meddle = {};
    app.system.isOnline = true;
    app.system.freeMegabytes = 100;
    app.Wait(0.5);
    while (!app.DialogText().empty()) app.AnswerDialog();
    TapChapter(app, 1);
    WaitForQuestion(app);
    EXPECT_EQ(app.StoredRecord().GetUserContentsData(1).assetBundleVersion, 33);
}

INSTANTIATE_TEST_SUITE_P(Each, LoadFailure, ::testing::ValuesIn(mishaps),
                         [](const auto& each) { return each.param.name; });

TEST(Cache, AClearedChapterPlaysOfflineUntilALongPressRemovesItsFiles) {
    Playing app("{recipe: odd_one_out, theme: fruit}");
    FinishStory(app);
    app.system.isOnline = false;
    TapChapter(app, 1);
    WaitForSession(app);
    FinishStory(app);
    EXPECT_EQ(app.StoredSteps().size(), 4);
    EXPECT_EQ(DevelopmentReportHolder::GetSorvantiReportDataList()->list.size(), 1)
        << "a replay keeps the first report";

    app.Press(app.CentreOf(HomeController::instance->FindChapterButton(1)->Owner()));
    app.Wait(1.1);
    app.Release();
    EXPECT_EQ(app.AnswerDialog(), Localized("home_chapter_btn_cache_removal"));
    EXPECT_FALSE(files::Exists(BundlePath()));
    EXPECT_FALSE(files::Exists(videos::StoryPath(story, 1, 0)));
    TapChapter(app, 1);
    EXPECT_EQ(app.AnswerDialog(), Localized("network_check"));
}

TEST(Cache, AStoredBundleThatDoesNotLoadIsFetchedAgain) {
    Harness app;
    app.StoreChild("A", {{story, 1}});
    files::Write(BundlePath(), "rubbish");
    app.LaunchToHome();
    TapChapter(app, 1);
    WaitForQuestion(app);
    EXPECT_EQ(app.DialogText(), "");
}

TEST(Map, TheCornerButtonsWaitWhileAChapterStarts) {
    const struct {
        const char* button;
        std::function<bool()> isOpen;
    } corners[]{{"Parents Button", [] { return static_cast<bool>(ParentsAuthBoard::instance); }},
                {"Level Button", [] { return static_cast<bool>(ProfileManager::Instance); }}};
    for (const auto& [button, isOpen] : corners) {
        SCOPED_TRACE(button);
        Harness app;
        app.StoreChild("A", {{story, 1}});
        app.LaunchToHome();
        TapChapter(app, 1);
        app.Tap(*FindObjectNamed(button));
        WaitForSession(app);
        EXPECT_FALSE(isOpen()) << "no board is left behind the session";
        FinishStory(app);
        app.Tap(button);
        app.WaitUntil("the board opens at home", isOpen, 1);
    }
}

TEST(Menu, BackSkipAndHomeWalkTheSession) {
    Harness app;
    app.StoreChild("A", {{story, 1}});
    app.LaunchToHome();
    TapChapter(app, 1);
    WaitForSession(app);
    const auto place = [] { return std::pair(Session().storyIndex, Session().questionIndex); };

    TapInStory(app, "Button Skip");
    WaitForQuestion(app);
    app.Tap("Button Skip");
    EXPECT_EQ(place(), std::pair(1, 0));
    TapInStory(app, "Button Back");
    QuestionManager& question = WaitForQuestion(app);
    EXPECT_EQ(place(), std::pair(0, 0));

    // Leaving in the middle of a feedback must not trouble the next question.
    app.Tap(*Pieces(question, "False").at(0));
    app.Tap("Button Back");
    EXPECT_EQ(place(), std::pair(0, -1));
    FinishQuestion(app, false);
    EXPECT_EQ(app.StoredRecord()
                  .GetUserContentsData(1)
                  .userQuestionData.at(0)
                  .userDerivedQuestionData.at(0)
                  .incorrectAnswerCount,
              0);

    TapInStory(app, "Button Home");
    app.AnswerDialog(1);
    EXPECT_FALSE(HomeController::isFocused);
    TapInStory(app, "Button Home");
    app.AnswerDialog(0);
    WaitForHome(app);
    EXPECT_EQ(app.StoredRecord().GetUserContentsData(1).state, "Open");
    EXPECT_FALSE(DevelopmentReportHolder::GetSorvantiReportDataList());
    EXPECT_FALSE(QuestionHandler::Instance);
}

TEST(Map, IsAsWideAsTheChaptersNeed) {
    for (const auto& [chapters, width] : {std::pair(4, 5120), {28, 15360}, {29, 17920}, {30, 17920}}) {
        EXPECT_EQ(HomeDynamicLoadManager::ContentWidthFor(chapters), width) << chapters;
    }
}

TEST(Map, LightsTheComingContentWhileMoreIsToCome) {
    Harness app;
    app.StoreChild("A", {{story, 1}, {story, 2}, {EduSessionType::ZendaloGameEduSession, 1}, {story, 3}});
    app.LaunchToHome();
    HomeController& home = *HomeController::instance;
    const struct {
        int storyLimit;
        const char* lastState;
        int openChapter;
        bool isLit;
    } cases[]{
        {4, Constants::clearState, UserData::noOpenChapter, true},   // The catalogue has room.
        {3, Constants::clearState, UserData::noOpenChapter, false},  // Everything is here.
        {3, Constants::lockState, UserData::noOpenChapter, true},    // The last one waits for its date.
        {4, Constants::clearState, 4, false},                        // A chapter is open.
    };
    ContentsLimitManager::ZendaloGameEduSessionLimit.Set(1);
    for (const auto& [storyLimit, lastState, openChapter, isLit] : cases) {
        SCOPED_TRACE(::testing::Message() << storyLimit << " " << lastState << " " << openChapter);
        ContentsLimitManager::ZendaloStoryEduSessionLimit.Set(storyLimit);
        UserData& record = ContentsDataManager::Record();
        for (UserContentsData& chapter : record.userContentsData) chapter.state = Constants::clearState;
        record.userContentsData.back().state = lastState;
        record.lastOpenedChapterIndex = openChapter;
        home.SetLightEffectOnGettingContentsButton();
        EXPECT_EQ(home.gettingContentsLight->IsActiveSelf(), isLit);
    }
}

TEST(Map, OpensAtTheOpenChapterAndReusesItsButtons) {
    Harness app;
    std::vector<std::pair<EduSessionType, int>> chapters;
    for (int i = 1; i <= 100; ++i)
        chapters.emplace_back(i % 2 == 0 ? EduSessionType::ZendaloGameEduSession : story, i / 2 + 1);
    app.StoreChild("A", chapters);
    UserData record = app.StoredRecord();
    record.lastOpenedChapterIndex = 62;
    Prefs().SetString("user_data", ToJson(record).Dump());
    app.LaunchToHome();

    app.AnswerDialog();  // That the games have run out.

    HomeController& home = *HomeController::instance;
    EXPECT_NEAR(home.FindChapterButton(62)->Owner().Position().x, 0, 0.01);
    EXPECT_TRUE(home.FindChapterButton(62)->IsWeekend());
    TapChapter(app, 62);
    EXPECT_EQ(app.AnswerDialog(), Localized("home_chapter_btn_half_open"));

    for (int swipe = 0; swipe < 12; ++swipe) app.Drag({8, 3}, {-8, 3});
    app.Wait(3);
    ASSERT_TRUE(home.FindChapterButton(101));
    EXPECT_EQ(home.FindChapterButton(101)->state, ChapterButtonState::Unsupported);
    EXPECT_LT(home.chBtnsContainer->ChildCount(), 35);
}

TEST(Profile, CancellingForgetsTheChoiceAndConfirmingStoresIt) {
    Harness app;
    app.StoreChild("A", {{story, 1}});
    app.LaunchToHome();
    for (const char* name : {"Level Button", "Level C", "Cancel Button"}) app.Tap(name);
    EXPECT_EQ(app.AnswerDialog(), Localized("profile_changes_not_applied"));
    app.Wait(1);
    for (const char* name : {"Level Button", "Name Field"}) app.Tap(name);
    app.Type("សុខា");
    app.Tap("Confirm Button");
    EXPECT_EQ(app.AnswerDialog(), Localized("profile_changes_applied"));
    EXPECT_EQ(app.StoredRecord().level, "A");
    EXPECT_EQ(app.StoredRecord().name, "សុខា");
}

TEST(BackKey, AsksBeforeQuittingAndClosesItsOwnQuestion) {
    Harness app;
    app.StoreChild("A", {{story, 1}});
    app.LaunchToHome();
    app.PressBackKey();
    EXPECT_EQ(app.DialogText(), Localized("home_escape_zendalo_exit"));
    app.PressBackKey();
    EXPECT_EQ(app.DialogText(), "");
    app.PressBackKey();
    app.AnswerDialog();
    EXPECT_TRUE(World::Current().IsQuitting());
}

}  // namespace
}  // namespace zendalo::testing
