// The monkey's runs on the screens that do not depend on a lesson.

#include <fmt/core.h>

#include "data/contents_data_manager.h"
#include "data/contents_recovery.h"
#include "frame/intro_controller.h"
#include "frame/localization_manager.h"
#include "frame/rate_us_popup.h"
#include "frame/tutorial_manager.h"
#include "parents/parents_auth_board.h"
#include "parents/parents_controller.h"
#include "parents/profile_manager.h"
#include "parents/report_survey.h"
#include "parents/report_survey_data.h"
#include "runtime/camera.h"
#include "sessions/home/renewal_notice.h"
#include "support/monkey_run.h"
#include "support/parent.h"
#include "support/reports.h"

namespace zendalo::testing {
namespace {

/// From this chapter on, a report brings the parents' survey.
constexpr int firstSurveyChapter = 10;
constexpr std::array<float, 7> plainPoints{5, 5, 5, 5, 5, 5, 5};

constexpr int mostVisits = 10;

/// A screen that the child is let loose on.
struct Screen {
    std::string name;
    /// Brings it up as a parent would, and returns whether it is in front. It is not when the child has gone past
    /// it already, on the first launch.
    std::function<bool()> open;
    std::function<bool()> isStillIn;
    /// Gets through what the child has left of it, as a parent would.
    std::function<void()> finish = [] {};
    /// How often it is brought up again while the child has events left for it.
    int visits = mostVisits;
};

bool Shows(const char* name) { return FindObjectNamed(name) != nullptr; }
bool IsIntroOn() { return IntroController::isFocused; }
/// The last of the intro's pages, with the button that agrees to them.
bool IsOnTerms() {
    const Object* start = FindObjectNamed("Start Button");
    return start && IsOnScreen(Harness::CentreOf(*start));
}
bool IsParentsTabShown(int tab) {
    return ParentsController::isFocused && ParentsController::Instance->categoryHolders.at(tab)->IsActive() &&
           !SorvantiReport::Instance && !ContentsRecoveryBoard::instance &&
           !ParentsController::Instance->detailView->IsActive();
}

class ScreensRun final : public MonkeyRun {
public:
    ScreensRun(const MonkeyPlan& plan, const std::string& group)
        // Only home's run names a store page for the renewal, whose notice would come at every launch.
        : MonkeyRun(plan, group, {.renewalStoreUrl = group == "home" ? "https://store.example/renewal" : ""}),
          group(group) {
        isFoolingInChapter = false;
    }

    static const std::vector<std::string>& Groups() {
        static const std::vector<std::string> groups{"first-launch", "home", "parents"};
        return groups;
    }

private:
    std::string group;

    void Run() override {
        if (group != "first-launch") {
            app.StoreChild(plan.level, {{EduSessionType::ZendaloStoryEduSession, 1}});
            // The name that shows the recovery board's button.
            if (group == "parents") EditStoredChild([](UserData& record) { record.name = Constants::recoveryMode(); });
            app.LaunchToHome();
        }
        const std::vector<Screen> screens = group == "first-launch" ? FirstLaunch()
                                            : group == "home"       ? Home()
                                                                    : Parents();
        for (const Screen& screen : screens) {
            // A child that leaves a screen at once, as a tap may, is brought back to it a few times.
            for (int visit = 1, spent = 0; visit <= screen.visits && spent < plan.events; ++visit) {
                const std::string activity =
                    visit == 1 ? screen.name : fmt::format("{} (visit {})", screen.name, visit);
                Enter(activity, true);
                bool isThere = false;
                if (!TakeOver([&] { isThere = screen.open(); })) GoHome();
                if (!isThere) break;
                const int played = Fool(activity, screen.isStillIn, plan.events - spent);
                Settle();
                if (!TakeOver(screen.finish)) GoHome();
                if (played == 0) break;
                spent += played;
            }
        }
        // Whatever the child changed, the app must still let the chapter be played to its clear.
        ClearChapter(false);
    }

    /// The splash, the pages and the terms, the level, and the tutorial, whose chapter then starts.
    std::vector<Screen> FirstLaunch() {
        std::vector<Screen> screens{
            {"the splash",
             [=, this] {
                 app.Launch();
                 return true;
             },
             [] { return !IntroController::isFocused && !HomeController::isFocused; },
             [=, this] { app.WaitUntil("the intro is shown", IsIntroOn); }},
            {"the intro's pages", IsIntroOn, [] { return IsIntroOn() && !IsOnTerms(); }},
            {"the terms", [=, this] { return IsIntroOn() && TurnToTerms(); }, IsIntroOn,
             [=, this] {
                 if (IsIntroOn() && TurnToTerms()) app.Tap("Start Button");
             }},
            {"the level choice",
             [=, this] { return WaitFor(2, [] { return static_cast<bool>(ProfileManager::Instance); }); },
             [] { return static_cast<bool>(ProfileManager::Instance); },
             [=, this] {
                 if (ProfileManager::Instance) ChooseLevel();
             }},
            {"the tutorial",
             [=, this] { return WaitFor(3, [] { return static_cast<bool>(TutorialManager::Instance); }); },
             [] { return static_cast<bool>(TutorialManager::Instance); },
             [=, this] {
                 if (TutorialManager::Instance) app.Tap("Tutorial Button");
             }},
        };
        for (Screen& screen : screens) screen.visits = 1;  // The first launch comes but once.
        return screens;
    }

    /// Turns the intro's pages on to the terms, as a parent would, and returns whether they are shown.
    bool TurnToTerms() {
        for (int attempt = 0; attempt < 5 && IntroController::isFocused; ++attempt) {
            app.Wait(1.5);  // A page that is turning comes to rest.
            if (IsOnTerms()) return true;
            for (const char* next : {"Next 1", "Next 0"}) {
                if (const Object* button = FindObjectNamed(next); button && IsOnScreen(Harness::CentreOf(*button))) {
                    app.Tap(next);
                    break;
                }
            }
        }
        return false;
    }

    void ChooseLevel() {
        app.Tap("Level " + plan.level);
        app.Tap("Confirm Button");
    }

    /// The notices and pop-ups of home, the level, the feedback's gate, and a report with the survey.
    std::vector<Screen> Home() {
        const auto isDialog = [this](std::string_view key) {
            return [this, key] { return app.DialogText() == Localized(key); };
        };
        return {
            {"the renewal notice",
             [=, this] {
                 // It comes at the launch, and again when the tour of the screens brings it.
                 if (!WaitFor(2, [] { return Shows("Renewal Exit Button"); })) {
                     GoHome();
                     RenewalUpdateNoticeUIBundleManager::Create(HomeController::instance->canvas->Owner());
                 }
                 return WaitFor(1, [] { return Shows("Renewal Exit Button"); });
             },
             [] { return Shows("Renewal Exit Button"); },
             [=, this] {
                 if (Shows("Renewal Exit Button")) app.Tap("Renewal Exit Button");
             }},
            {"a notice",
             [=, this] {
                 GoHome();
                 app.system.isOnline = false;
                 Reopen();
                 return WaitFor(2, [&] { return !app.DialogText().empty(); });
             },
             [=, this] { return !app.DialogText().empty(); }},
            {"the exit question",
             [=, this] {
                 GoHome();
                 app.PressBackKey();
                 return WaitFor(1, isDialog("home_escape_zendalo_exit"));
             },
             isDialog("home_escape_zendalo_exit")},
            {"the gift",
             [=, this] {
                 GoHome();
                 ContentsDataManager::SetHasNewContent(true);
                 HomeController::instance->FocusHomeScene();
                 return WaitFor(2, [] { return Shows("Gift Popup Board"); });
             },
             [] { return Shows("Gift Popup Board"); },
             [=, this] {
                 if (Shows("Gift Popup Board")) app.Tap(Vec2(0));
             }},
            {"the review prompt",
             [=, this] {
                 GoHome();
                 RateUsPopup::ShowRateUsPopup();
                 return WaitFor(1, isDialog("rate_us_popup_please_review"));
             },
             isDialog("rate_us_popup_please_review")},
            {"the level change",
             [=, this] {
                 GoHome();
                 app.Tap("Level Button");
                 return WaitFor(2, [] { return static_cast<bool>(ProfileManager::Instance); });
             },
             [] { return static_cast<bool>(ProfileManager::Instance); }, [=, this] { ChangeLevel(); }},
            {"the feedback's gate",
             [=, this] {
                 GoHome();
                 app.Tap("Feedback Button");
                 GateButton(app);
                 return true;
             },
             [] { return static_cast<bool>(ParentsAuthBoard::instance); }, [=, this] { PassGateIfStill(); }},
            // Three times a run at most, so each of the two has one visit.
            {"the survey's invitation", [=, this] { return InviteToSurvey(); },
             [] { return Shows("Survey Popup Confirm Button"); },
             [=, this] {
                 if (Shows("Survey Popup Confirm Button")) app.Tap("Survey Popup Confirm Button");
             },
             1},
            {"the survey",
             [=, this] {
                 if (!ReportSurvey::instance && InviteToSurvey()) app.Tap("Survey Popup Confirm Button");
                 return static_cast<bool>(ReportSurvey::instance);
             },
             [] { return static_cast<bool>(ReportSurvey::instance); }, [=, this] { FinishSurvey(); }, 1},
        };
    }

    /// Pops up a report of a chapter that brings the survey, and returns whether its invitation came.
    bool InviteToSurvey() {
        GoHome();
        StoreReport(firstSurveyChapter, plainPoints);
        HomeController::isSorvantiReportReady = true;
        HomeController::instance->FocusHomeScene();
        return WaitFor(3, [] { return Shows("Survey Popup Confirm Button"); });
    }

    /// Sets the plan's level again; the record must then hold it.
    void ChangeLevel() {
        if (!ProfileManager::Instance) return;
        ChooseLevel();
        app.AnswerDialog();  // It tells that the change is kept.
        if (ContentsDataManager::Record().level != plan.level)
            throw std::runtime_error("the level that the parent chose was not kept");
    }

    /// Answers the survey along its shortest branch, and reads the report below it. The answers must be kept.
    void FinishSurvey() {
        if (ReportSurvey::instance) {
            app.Wait(1);
            if (Shows("Start Button")) app.Tap("Start Button");
            for (int page = 0; page < 5 && Shows("Back Button"); ++page) app.Tap("Back Button");
            app.Tap("Answer girl");
            app.Tap("Answer No");
            app.Tap("Next Button");
            // The child may have chosen it already, and a second tap takes a choice back.
            for (int i = 0; i < 2 && !Shows("Exit Button"); ++i) app.Tap("Answer fun");
            app.Tap("Exit Button");
            app.WaitUntil("the survey has closed", [] { return !ReportSurvey::instance; }, 5);
            const ReportSurveyData* stored = ReportSurveyDataController::GetReportSurveyData();
            if (!stored || !stored->isSurveyCompleted || stored->wonDiagnosis.empty())
                throw std::runtime_error("the survey's answers were not kept");
        }
        if (SorvantiReport::Instance) ReadReport();
    }

    /// Each tab of the parents' area, an open report and picture, and the recovery board.
    std::vector<Screen> Parents() {
        return {
            Tab("the reports", 0, "Reports Tab"),
            Board(
                "a report", "Reports Tab", "BackgroundImage",
                [] { return static_cast<bool>(SorvantiReport::Instance); }, [this] { ReadReport(); }),
            Tab("the gallery", 1, "Gallery Tab"),
            {"a picture",
             [=, this] {
                 OpenTab("Gallery Tab");
                 if (!WaitFor(1, [] { return Shows("Thumbnail"); })) return false;  // The child deleted them all.
                 app.Tap("Thumbnail");
                 return ParentsController::Instance->detailView->IsActive();
             },
             [] { return ParentsController::isFocused && ParentsController::Instance->detailView->IsActive(); },
             [=, this] {
                 if (ParentsController::Instance->detailView->IsActive())
                     app.Tap(Camera::Main().ScreenToWorld(Vec2(1)));
             }},
            Tab("the information", 2, "Information Tab"),
            Board(
                "the recovery board", "Information Tab", "Contents Recovery Button",
                [] { return static_cast<bool>(ContentsRecoveryBoard::instance); },
                [this] { app.Tap("Recovery Cancel Button"); }),
        };
    }

    /// A tab of the parents' area, which the child leaves for another tab, a report, a picture or home.
    Screen Tab(std::string name, int tab, std::string button) {
        return {std::move(name),
                [=, this] {
                    OpenTab(button);
                    return IsParentsTabShown(tab);
                },
                [tab] { return IsParentsTabShown(tab); }};
    }

    /// A board that a button of the parents' area brings up, and a parent's way out of it.
    Screen Board(std::string name, std::string tab, std::string button, std::function<bool()> isUp,
                 std::function<void()> leave) {
        return {std::move(name),
                [=, this] {
                    OpenTab(tab);
                    app.Tap(button);
                    return WaitFor(3, isUp);
                },
                isUp,
                [=] {
                    if (isUp()) leave();
                }};
    }

    /// Through the gate, if the parents' area is not in front, with three reports and four pictures to look at.
    void OpenTab(const std::string& tab) {
        if (!ParentsController::isFocused || SorvantiReport::Instance || ContentsRecoveryBoard::instance) {
            GoHome();
            for (int lesson = 2; lesson <= 4; ++lesson) StoreReport(lesson, plainPoints);
            for (int picture = 1; picture <= 4; ++picture) StorePicture(std::to_string(picture), picture);
            ParentsController::Instance->isGalleryReady = false;
            EnterParentsArea(app);
        }
        app.Tap(tab);
    }
};

}  // namespace

const std::vector<std::string>& MonkeyScreens() { return ScreensRun::Groups(); }

MonkeyOutcome RunMonkeyOnScreens(const MonkeyPlan& plan, const std::string& group) {
    if (std::ranges::count(MonkeyScreens(), group) == 0) throw std::invalid_argument("there are no screens " + group);
    return MonkeyRun::Play([&] { return std::make_unique<ScreensRun>(plan, group); });
}

}  // namespace zendalo::testing
