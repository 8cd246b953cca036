/*
 * Covers the app's frame around the lessons: texts in three languages, the administrator's
 * password, request escaping, the intro, the tutorial, the clock and version checks, and launch
 * analytics. The text tests read the catalogues and source files straight from disk. Most others
 * drive a Harness, which launches the app on a virtual clock with scripted HTTP, and act through
 * taps, drags and focus changes. Two hooks shape what the app sees: `clock.errorSeconds` puts its
 * clock wrong, and `http.meddle` alters replies before they arrive.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <set>

#include "base/files.h"
#include "base/text.h"
#include "frame/application_controller.h"
#include "frame/intro_controller.h"
#include "frame/localization_manager.h"
#include "frame/rest_api_call_helper.h"
#include "frame/server_checks.h"
#include "frame/tutorial_manager.h"
#include "parents/report_screen.h"
#include "sessions/contents_controller.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/home_controller.h"
#include "support/players.h"

namespace zendalo::testing {
namespace {

constexpr auto story = EduSessionType::ZendaloStoryEduSession;

Json TextsOf(Language language) {
    return Json::Parse(
        files::Read(ContentFolder() + "/resources/LocalizationData/localized_data_" + NameOf(language) + ".json"));
}

/// The placeholders of each key, such as {0} and {1}.
std::map<std::string, std::set<std::string>> PlaceholdersOf(Language language) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::map<std::string, std::set<std::string>> keys;
    const Json texts = TextsOf(language);
    for (const auto& [key, text] : texts.AsObject()) {
        // Makes an entry even for a text without placeholders, so that comparing the maps also
        // compares the sets of keys.
        auto& found = keys[key];
        const std::string& words = text.AsText();
        for (auto match = std::sregex_iterator(words.begin(), words.end(), placeholder);
             match != std::sregex_iterator(); ++match)
            found.insert(match->str());
    }
    return keys;
}

TEST(Texts, AllLanguagesHaveTheSameKeysAndPlaceholders) {
    auto korean = PlaceholdersOf(Language::Korean);
    // Only the Korean notices at the end of the catalogue are told how many lessons there are.
    for (const char* kind : {"all", "game", "story"})
        korean[fmt::format("content_data_count_obs_{}_limit", kind)].clear();
    // English is compared with both others, which makes all three agree. Order and repetition do
    // not matter, as the placeholders are kept in sets: a translation may move {1} before {0}.
    EXPECT_EQ(korean, PlaceholdersOf(Language::English));
    EXPECT_EQ(PlaceholdersOf(Language::Khmer), PlaceholdersOf(Language::English));
}

TEST(Texts, EveryKeyThatTheCodeNamesIsThere) {
    // Recipes cannot name a missing key: the builder stops. The code names its keys in these ways.
    static const std::regex named(
        R"re(((Localized|ShowNotice)\(|\.(title|message|yes|no)Key = )"([a-z][a-zA-Z0-9_]*)")re");
    std::set<std::string> asked;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ProjectFolder() + "/src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string code = files::Read(entry.path().string());
        // The fourth group is the key itself; the groups before it match the ways of naming one.
        // Only literal keys are found here, so keys put together at run time must be added by
        // hand, as the report's tips are below.
        for (auto match = std::sregex_iterator(code.begin(), code.end(), named); match != std::sregex_iterator();
             ++match)
            asked.insert((*match)[4].str());
    }
    // A category with a count of 3 asks for the endings _0, _1 and _2.
    for (const auto& [category, count] : DevelopmentReport::tipTextCounts)
        for (int i = 0; i < count; ++i) asked.insert(fmt::format("report_tip_text_{}_{}", category, i));
    // Without this, a wrong folder or a pattern that no longer matches would leave few keys to
    // look up, and the test would pass without checking much.
    ASSERT_GT(asked.size(), 60u);
    const Json texts = TextsOf(Language::English);
    for (const std::string& key : asked) EXPECT_FALSE(texts[key].IsNull()) << key;
}

TEST(Texts, AReloadRedrawsOpenScreensAndAFailedOneKeepsTheOldTexts) {
    Harness app;
    app.system.facts.languageCode = "ko";
    app.Launch();
    app.WaitUntil("the intro is shown", [] { return IntroController::isFocused; });
    app.Step();
    // The reference is taken once and read again after each reload, so the text must change on the
    // same label and not on a newly built screen.
    const Text& label = FindObjectNamed("Start Button")->Child(0).Get<Text>();
    EXPECT_EQ(label.text, "동의하고 시작하기");

    app.expectsErrors = true;
    // The first name loads and turns the label English. The second has no catalogue: it must log
    // the single error expected below and leave the English text standing.
    for (const char* language : {"english", "no such language"}) {
        Prefs().SetString("application_language", language);
        LocalizationManager::instance->StartRoutine(LocalizationManager::instance->LoadLocalizedText());
        app.Step();
        EXPECT_EQ(label.text, "Agree and start");
    }
    EXPECT_EQ(app.TakeErrors().size(), 1);
    EXPECT_EQ(LocalizationManager::instance->valueChangedId, 2);
}

TEST(AdminPassword, NeedsTheSettingAndLastsForTheRun) {
    {
        const Harness unset;
        // The password is the word followed by "122". With no word set, neither nothing nor the
        // bare ending may open the administrator's functions.
        EXPECT_FALSE(ApplicationController::IsAdminPassword(""));
        EXPECT_FALSE(ApplicationController::IsAdminPassword("122"));
    }
    Harness app({.adminWord = "moss"});
    app.Launch();
    EXPECT_TRUE(ApplicationController::IsAdminPassword("moss122"));
    // A day passes within one run, and the password must stay as it was.
    app.clock.Advance(DateTime::secondsPerDay);
    EXPECT_EQ(ApplicationController::AdminPassword(), "moss122");
}

TEST(RestApi, APostBodyIsEscapedByteByByte) {
    // The Korean syllable becomes its three UTF-8 bytes, eb af bc. Hex digits are small, a space
    // is %20 and not a plus, and the marks -_.~*() stay as they are.
    EXPECT_EQ(RestApiCallHelper::EscapeBody(R"x({"a b":"민-_.~*()"})x"), "%7b%22a%20b%22%3a%22%eb%af%bc-_.~*()%22%7d");
}

TEST(Intro, PagesTurnByTimeAndByALongEnoughSwipe) {
    Harness app;
    app.Launch();
    app.WaitUntil("the intro is shown", [] { return IntroController::isFocused; });
    // A reference, so each check below reads the page shown at that moment.
    const int& page = FindObjectNamed("Slides")->Get<IntroUISlide>().curSlideIndex;
    app.Wait(9);
    // One unit is too short to turn the page; the six units further down go back from page 1 to
    // page 0.
    app.Drag({0, 0}, {-1, 0});
    app.Wait(9);
    EXPECT_EQ(page, 0);
    app.Wait(1.5);
    EXPECT_EQ(page, 1);
    app.Drag({0, 0}, {6, 0});
    EXPECT_EQ(page, 0);
    app.Wait(60);
    EXPECT_EQ(page, 2);
}

TEST(Tutorial, AFailedCheckLeavesItForAnotherTapAndDoubleTapsStartOnce) {
    Harness app;
    PassFirstRun(app, "A");
    // Fails every request from here on. The check at start-up has already succeeded, so the notice
    // proves that the tap asks again.
    app.http.meddle = [](const HttpRequest&, HttpResponse& response) { response.status = 500; };
    app.Tap("Tutorial Button");
    EXPECT_EQ(app.AnswerDialog(), Localized("app_version_check_failed"))
        << "the reply stored at start-up must not count";

    app.http.meddle = {};
    // Called twice with no step of the app between, as a double tap would. Only one request for
    // the lesson may have gone out in the whole test, so the failed attempt must not have fetched
    // it either.
    TutorialManager::Instance->OnTutorialChapterButtonClicked();
    TutorialManager::Instance->OnTutorialChapterButtonClicked();
    WaitForSession(app);
    EXPECT_EQ(std::ranges::count_if(app.http.sent,
                                    [](const HttpRequest& request) { return request.url.ends_with("StoryEdu/001"); }),
              1);
    EXPECT_EQ(HomeController::instance->FindChapterButton(1)->miBtn->normalColor, white);
}

TEST(ClockCheck, FiveMinutesEitherWayAreAllowed) {
    // The limit is 300 seconds. The values lie two seconds to each side of it, for a clock that is
    // fast and for one that is slow.
    for (const double error : {298., -298., 302., -302.}) {
        Harness app;
        app.clock.errorSeconds = error;
        app.Launch();
        app.Wait(0.2);
        EXPECT_EQ(TimeCheckManager::IsRightTime(), std::abs(error) < 300) << error;
    }
}

TEST(ClockCheck, AWrongClockEndsTheSessionAndBlocksChaptersUntilItIsMended) {
    Harness app;
    app.StoreChild("A", {{story, 1}});
    app.LaunchToHome();
    TapChapter(app, 1);
    WaitForSession(app);
    // Coming back into focus makes the app check the time again, so the error must be set first.
    // The short wait lets the answer arrive.
    const auto returnWithClockOffBy = [&](double seconds) {
        app.clock.errorSeconds = seconds;
        World::Current().SetFocused(false);
        World::Current().SetFocused(true);
        app.Wait(0.2);
    };
    returnWithClockOffBy(3600);
    EXPECT_EQ(app.AnswerDialog(), Localized("time_check_update_required"));
    // The session has been left for the home screen, where the next tap on a chapter must meet the
    // same notice.
    EXPECT_TRUE(HomeController::IsIdleInFront());
    TapChapter(app, 1);
    EXPECT_EQ(app.AnswerDialog(), Localized("time_check_update_required"));

    returnWithClockOffBy(0);
    TapChapter(app, 1);
    WaitForSession(app);
}

TEST(VersionCheck, ComparesTheFirstThreeNumbers) {
    using enum AppVersionCheckManager::AppVersionCheckStatus;
    const std::tuple<const char*, const char*, AppVersionCheckManager::AppVersionCheckStatus> cases[]{
        {"2.4.1", "2.4.2", UpdateRequired},
        {"2.10.0", "2.9.0", LatestVerison},
        {"2.4.1", "2.4.1.7", LatestVerison},
        {"2.4.1", "2.x", CheckFailed},
    };
    for (const auto& [installed, latest, expected] : cases) {
        Harness app;
        app.system.facts.appVersion = installed;
        // Puts the case's latest version wherever a reply carries the usual one. It is set before
        // the launch, when the check is made.
        app.http.meddle = [&](const HttpRequest&, HttpResponse& response) {
            response.body = ReplaceAll(response.body, appVersion, latest);
        };
        app.StoreChild("A", {{story, 1}});
        app.LaunchToHome();
        EXPECT_EQ(*AppVersionCheckManager::status, expected) << installed << " against " << latest;
        // Only a required update goes on to a dialog, whose answer opens the store.
        if (expected != UpdateRequired) continue;
        app.AnswerDialog();
        EXPECT_THAT(app.system.openedUrls, ::testing::ElementsAre("https://store.example/zendalo"));
    }
}

TEST(Analytics, LaunchesAndTheFirstPauseAreCountedAcrossRestarts) {
    Harness app;
    PassFirstRun(app, "B");
    // The first run is launch 1, so the restarts are launches 2 to 6, each paused once. That makes
    // five pauses, of which only one may count as the first.
    for (int launch = 2; launch <= 6; ++launch) {
        app.Restart();
        World::Current().SetPaused(true);
    }
    for (const char* once :
         {"first_splash_view", "first_level_B_set", "app_3th_launch", "app_5th_launch", "first_app_pause"}) {
        EXPECT_EQ(app.analytics.Named(once).size(), 1) << once;
    }
    // Launches 3 and 5 have events of their own; the sixth must have none.
    EXPECT_TRUE(app.analytics.Named("app_6th_launch").empty());
    EXPECT_EQ(app.analytics.Named("app_pause").size(), 5);
    EXPECT_EQ(app.analytics.properties["first_app_pause"], "Home_False");
}

}  // namespace
}  // namespace zendalo::testing
