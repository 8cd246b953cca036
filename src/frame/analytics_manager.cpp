/*
 * Builds events from the preferences, the user record and the running session, and hands them to
 * the device's analytics service. Events go out through Log, and those meant to be sent once pass
 * IsFirstTime, which keeps a flag in the preferences. Functions that call Session() need a live
 * ContentsController. The flags that LogOnceForChapter leaves behind are read again by
 * FirstPauseLabel, so the key names on both sides must stay alike.
 */
#include "frame/analytics_manager.h"

#include <fmt/core.h>

#include "data/contents_data_manager.h"
#include "device/device.h"
#include "frame/application_controller.h"
#include "frame/splash_controller.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"

namespace zendalo {
namespace {

// These words are part of event names and preference keys, so changing one makes a past event
// count as new. The suffixes in FirstPauseLabel follow the same order.
constexpr std::array<std::string_view, 3> ordinals{"first", "second", "third"};
constexpr auto firstPauseLabelKey = "first_app_pause_for_user_property";

void Log(const std::string& name, const Json::Members& parameters = {}) {
    ThisDevice().analytics.LogEvent(name, parameters);
}

/// True the first time it is asked about a key on this installation.
bool IsFirstTime(const std::string& key) {
    if (Prefs().GetFlag(key)) return false;
    // The flag is set before the caller logs, so an event that then fails to go out is not tried
    // again.
    Prefs().SetFlag(key, true);
    return true;
}

const ContentsController& Session() { return *ContentsController::Instance; }
// Before there is a user record the level reads "none", so that events sent that early still carry
// one.
std::string Level() { return ContentsDataManager::HasNoUserData() ? "none" : ContentsDataManager::Record().level; }
// Pads with zeros: 7 gives "007", while 1234 keeps its four digits.
std::string ThreeDigits(int number) { return fmt::format("{:03}", number); }
std::string ContentsIndex() { return ThreeDigits(Session().eduSessionInfo.contentIndex); }
const std::string& CategoryOf(EduSessionType type) {
    return Constants::eduSessionTypeToObsoleteContentCategoryString.at(type);
}

Json::Members QuestionParameters() {
    const ContentsController& session = Session();
    const std::string& category = CategoryOf(session.eduSessionInfo.eduSessionType);
    // Only the first of the session's question categories is reported.
    const std::string questionCategory =
        session.questionCategory.empty() ? "not-set" : session.questionCategory.front();
    // data_bundle must stay last, because LogContentsPlayTime inserts its own member just before
    // the end. With category "story", level "3", content 12, question 2, no question category and
    // derived index 1 it reads "story_3_c012_q2_not-set_d1".
    return {
        {"level", Level()},
        {"contents_category", category},
        {"contents_index", ContentsIndex()},
        {"question_category", questionCategory},
        {"question_index", session.questionIndex},
        {"derived_index", session.derivedIndex},
        {"data_bundle", fmt::format("{0}_{1}_c{2}_q{3}_{4}_d{5}", category, Level(), ContentsIndex(),
                                    session.questionIndex, questionCategory, session.derivedIndex)},
    };
}

/// The screen, and how far the child had come when the app was first left.
std::string FirstPauseLabel() {
    std::string scene = ApplicationController::CurrentScene();
    // The three session scenes are pooled under one name. Scenes outside this group and the three
    // named below, such as "Intro" or "Splash", are returned without a progress suffix.
    if (scene == "StoryEduSession" || scene == "GameEduSession" || scene == "Story") scene = "Contents";
    else if (scene != "Home" && scene != "Parents" && scene != "ContentLoading") return scene;

    constexpr std::array suffixes{"_First", "_Second", "_Third"};
    // Runs from the third chapter down, so the furthest one opened decides. With the first two
    // opened and only the first finished, Home gives "Home_Second"; once the second is finished
    // too, it gives "Home_Second_Finish". With none opened the result is "Home_False".
    for (int i = std::ssize(ordinals) - 1; i >= 0; --i) {
        if (!Prefs().GetFlag(fmt::format("{}_contents_open", ordinals[i]))) continue;
        return scene + suffixes[i] + (Prefs().GetFlag(fmt::format("{}_contents_finish", ordinals[i])) ? "_Finish" : "");
    }
    return scene + "_False";
}

}  // namespace

AnalyticsManager& AnalyticsManager::GetInstance() {
    if (!instance) instance = Instantiate("Analytics Manager").Get<AnalyticsManager>();
    return *instance;
}

void AnalyticsManager::LogOnce(const std::string& eventName) {
    if (IsFirstTime(eventName)) Log(eventName);
}

void AnalyticsManager::LogOnceForChapter(int chapterIndex, const std::string& what) {
    // The lower bound keeps 0 and negative numbers from indexing before the array. Chapter 1 with
    // "contents_open" uses "first_contents_open" as both event name and key.
    if (chapterIndex >= 1 && chapterIndex <= std::ssize(ordinals))
        LogOnce(fmt::format("{}_{}", ordinals[chapterIndex - 1], what));
}

void AnalyticsManager::LogAppSecondLaunch() {
    constexpr auto name = "app_second_launch";
    const auto firstLaunch = DateTime::Parse(Prefs().GetString(SplashController::firstLaunchKey));
    // Without a readable first launch date a second launch can't be told from the first, so the
    // event is marked as done and never sent. Otherwise calendar days are compared: a launch at
    // 23:50 followed by one at 00:10 counts, and two on the same day do not.
    if (!firstLaunch) Prefs().SetFlag(name, true);
    else if (UtcNow().Date() > firstLaunch->Date()) LogOnce(name);
}

void AnalyticsManager::LogAppNthLaunch() {
    const int earlier = Prefs().GetInt(SplashController::launchNumberKey);
    // The count is not started here: it must already be above zero, and a user record must exist,
    // before launches are added.
    if (ContentsDataManager::HasNoUserData() || earlier <= 0) return;
    Prefs().SetInt(SplashController::launchNumberKey, earlier + 1);
    // An earlier count of 1 is raised to 2 without an event. Counts of 2, 3 and 4 send
    // "app_3th_launch" to "app_5th_launch", and later launches are only counted.
    if (earlier >= 2 && earlier <= 4) Log(fmt::format("app_{}th_launch", earlier + 1));
}

void AnalyticsManager::LogAdvertisingId() {
    if (IsFirstTime("is_advertising_id_logged")) Log("advertising_id", {{"id", ThisDevice().AdvertisingId()}});
}

void AnalyticsManager::OnApplicationPause(bool isPaused) {
    if (!isPaused) return;
    // Comes first because the first pause stores the label that SetUserProperties then sends.
    LogAppPause();
    SetUserProperties();
}

void AnalyticsManager::LogAppPause() {
    Json::Members parameters{{"scene", ApplicationController::CurrentScene()}, {"level", Level()}};
    // Session details are added only while content is playing, as the code below dereferences the
    // session.
    if (ContentsController::contentControlStatus == ContentControlStatus::Playing) {
        const ContentsController& session = Session();
        parameters.emplace_back("contents_index", ContentsIndex());
        if (session.eduSessionSceneType == EduSessionSceneType::Story) {
            parameters.emplace_back("story_index", session.storyIndex);
        } else {
            parameters.emplace_back("question_index", session.questionIndex);
            if (IsStory(session.eduSessionInfo.eduSessionType))
                parameters.emplace_back("derived_index", session.derivedIndex);
        }
    }
    Log("app_pause", parameters);
    // What follows happens at the first pause only. The label is stored because it describes that
    // moment and could not be worked out again later.
    if (!IsFirstTime("first_app_pause")) return;
    const std::string label = FirstPauseLabel();
    Log("first_app_pause", {{"scene", label}});
    Prefs().SetString(firstPauseLabelKey, label);
}

void AnalyticsManager::SetUserProperties() {
    AnalyticsService& service = ThisDevice().analytics;
    const std::string label = Prefs().GetString(firstPauseLabelKey, Constants::falseString);
    // falseString stands for a label that was never stored. This property is sent even without a
    // user record, while those below need one.
    if (label != Constants::falseString) service.SetUserProperty("first_app_pause", label);
    const UserData* record = ContentsDataManager::GetUserData();
    if (!record) return;
    service.SetUserProperty("level", record->level);
    service.SetUserProperty("contents_count", std::to_string(record->ChapterCount()));
    service.SetUserProperty("advertising_id", ThisDevice().AdvertisingId());
    // The weekday comes from the first chapter's unlock time. The count is checked before front(),
    // and an unlock time that does not parse leaves the property unset.
    const auto unlock =
        record->ChapterCount() > 0 ? DateTime::Parse(record->userContentsData.front().unlockDateTime) : std::nullopt;
    if (unlock) service.SetUserProperty("day_of_week", std::string(NameOf(unlock->Weekday())));
}

void AnalyticsManager::LogFistLevelSet(const std::string& level) {
    // One flag covers all levels, so only the first choice is logged: "2" followed by "3" sends
    // just "first_level_2_set".
    if (IsFirstTime("first_level_set")) Log(fmt::format("first_level_{0}_set", level));
}

void AnalyticsManager::LogParentsOpen() { Log("parents_open", {{"level", Level()}}); }
void AnalyticsManager::LogGalleryOpen() { Log("gallery_open"); }
void AnalyticsManager::LogGalleryImageOpen() { Log("gallery_image_open"); }
void AnalyticsManager::LogGalleryImageRemoved() { Log("gallery_image_removed"); }

void AnalyticsManager::LogContentsRecoveryRequest(const std::string& contentsCount, const std::string& contentsTopic) {
    Log("contents_recovery_requested", {{"contents_count", contentsCount}, {"contents_topic", contentsTopic}});
}

// LogContentsPlayTime measures from this moment, so this has to be called as the session starts.
void AnalyticsManager::SetSessionStartDateTime() { sessionStartDateTime = UtcNow(); }

void AnalyticsManager::LogContentsOnNetwork(bool isOnNetwork) {
    Log("contents_on_network", {{"network", isOnNetwork ? 1 : 0}});
}

void AnalyticsManager::LogSessionNthOpen(int chapterIndex, EduSessionType eduSessionType, int contentIndex,
                                         const std::string& level) {
    const std::size_t clears = ContentsDataManager::Record().GetUserContentsData(chapterIndex).clearDateTimes.size();
    // Depends on how often this chapter was cleared, not opened: no clears gives
    // "contents_first_open", one gives "contents_second_open". Opening it again without a clear
    // repeats the event, and the return keeps the index inside ordinals.
    if (clears > 1) return;
    Log(fmt::format("contents_{0}_open", ordinals[clears]),
        {
            {"level", level},
            {"contents_category", CategoryOf(eduSessionType)},
            {"contents_index", ThreeDigits(contentIndex)},
            {"start_time", LocalNow().Format("HHmmss")},
            {"start_day_of_week", NameOf(LocalNow().Weekday())},
            {"data_bundle", fmt::format("{0}_{1}_c{2}", NameOf(eduSessionType), level, ThreeDigits(contentIndex))},
        });
}

void AnalyticsManager::LogContentsPlayTime() {
    Json::Members parameters = QuestionParameters();
    // The time is in minutes, and goes in before the last member so that data_bundle stays at the
    // end.
    parameters.emplace(parameters.end() - 1, "play_time", UtcNow().SecondsSince(sessionStartDateTime) / 60);
    Log("contents_play_time", parameters);
}

void AnalyticsManager::LogQuestionStart(int contentIndex) {
    // The name doubles as the key, so each question of each content is logged once, as in
    // "weekday_question_start_12_3". The level is not part of it, so a change of level does not
    // log the question again.
    const std::string name = fmt::format("weekday_question_start_{0}_{1}", contentIndex, Session().questionIndex);
    if (IsFirstTime(name)) Log(name, {{"level", Level()}});
}

void AnalyticsManager::LogQuestionIncorrect() { Log("question_incorrect", QuestionParameters()); }
void AnalyticsManager::LogQuestionSkip() { Log("question_skip", QuestionParameters()); }

void AnalyticsManager::LogStoryEduSessionFirstStoryFinish() {
    Log("weekday_first_story_finish", {{"level", Level()}, {"contents_index", ContentsIndex()}});
}

void AnalyticsManager::LogStoryEduSessionLastQuestionFinish() {
    Log("weekday_last_question_finish", {{"level", Level()}, {"contents_index", ContentsIndex()}});
}

void AnalyticsManager::LogContentFirstClear(int contentIndex, EduSessionType eduSessionType) {
    // The key holds the content index but the event name does not, so each index is reported once
    // under a shared name.
    if (!IsFirstTime(fmt::format("{0}_content_first_clear", contentIndex))) return;
    Log("content_first_clear",
        {{"level", Level()}, {"content_index", contentIndex}, {"content_category", CategoryOf(eduSessionType)}});
}

void FacebookSDKManager::OnCreate() {
    Instance = this;
    ThisDevice().analytics.ReportAppActivation();
}

void FacebookSDKManager::OnApplicationPause(bool isPaused) {
    // AnalyticsManager acts when the app is left; here only the return counts.
    if (!isPaused) ThisDevice().analytics.ReportAppActivation();
}

}  // namespace zendalo
