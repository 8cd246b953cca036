/*
 * Plays the parents' side of the app by touch and checks what a parent would see: the gate, the
 * renewal notice, the tabs and their rows, the gallery and the list of reports. Tests start from
 * an AtHome, which stores a child and launches to the home screen; most then pass the gate with
 * EnterParentsArea and find objects by name. Pictures and reports go into storage before the area
 * is entered. The helpers between the tests read the shown state afresh at each call, since taps,
 * scrolling and language switches change it.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "base/files.h"
#include "base/text.h"
#include "data/contents_data_manager.h"
#include "frame/application_controller.h"
#include "frame/localization_manager.h"
#include "frame/preloader.h"
#include "parents/gallery.h"
#include "parents/parents_auth_board.h"
#include "parents/parents_controller.h"
#include "parents/sorvanti_report.h"
#include "sessions/home/home_controller.h"
#include "support/parent.h"

namespace zendalo::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct AtHome : Harness {
    // The language and the child are stored before the launch, so that the app starts up with
    // both. The child has one story lesson at level B.
    explicit AtHome(const std::string& language = "english", Options options = {}) : Harness(std::move(options)) {
        Prefs().SetString("application_language", language);
        StoreChild("B", {{EduSessionType::ZendaloStoryEduSession, 1}});
        LaunchToHome();
    }

    // Puts the clock an hour out, then takes the focus away and gives it back, as when someone
    // leaves the app to change the time and returns.
    void SpoilTheClock() {
        clock.errorSeconds = 3600;
        World::Current().SetFocused(false);
        World::Current().SetFocused(true);
    }
};

TEST(ParentalGate, OnlyAFullHoldOfTheNamedButtonOpensTheArea) {
    AtHome app;
    // Three tries that must fail: the named button let go after 1.9 seconds, the other one held
    // for 3.0, and little more than a tap. They share one app with the entry that succeeds below,
    // so a failed try must not leave the gate stuck.
    for (const auto& [isNamed, seconds] : {std::pair(true, 1.9), std::pair(false, 3.0), std::pair(true, 0.1)}) {
        app.Tap("Parents Button");
        app.Press(app.CentreOf(GateButton(app, isNamed)));
        app.Wait(seconds);
        app.Release();
        // Gives the gate time to go away before its instance is looked for.
        app.Wait(0.6);
        EXPECT_FALSE(ParentsAuthBoard::instance);
        EXPECT_EQ(ApplicationController::CurrentScene(), "Home");
    }

    EnterParentsArea(app);
    EXPECT_EQ(ApplicationController::CurrentScene(), "Parents");
    EXPECT_FALSE(HomeController::instance->backgroundMusicAudio->IsPlaying());
    // One event in all: the three failed tries must not have counted as visits.
    EXPECT_EQ(app.analytics.Named("parents_open").size(), 1u);
    app.Tap("Parents Home Button");
    EXPECT_EQ(ApplicationController::CurrentScene(), "Home");
    // The controller outlives the visit and only its canvas is hidden, so Instance can still be
    // used at home.
    EXPECT_FALSE(ParentsController::Instance->canvas->IsShowing());
}

TEST(ParentalGate, FeedbackGoesWhereTheSettingsSayForTheLanguage) {
    {
        // The inner block ends this app before the second one is built, as both work through the
        // same static instances.
        AtHome app;
        // Each of these signs would spoil a link if left bare: & would begin a new field and + can
        // be read as a space. They must arrive as %26 and %2B, and é as its two UTF-8 bytes,
        // %C3%A9.
        app.system.facts.model = "A&B+é";
        app.Tap("Feedback Button");
        PassGate(app);
        EXPECT_THAT(app.system.openedUrls,
                    ElementsAre(::testing::AllOf(
                        ::testing::StartsWith("mailto:hello@mail.example?subject=Give%20us%20feedback&body=We%20"),
                        ::testing::HasSubstr("%0A-%20Progress%3A%201%2F0%0A"),
                        ::testing::HasSubstr("%0A-%20System%20Language%3A%20English%0A"),
                        ::testing::EndsWith("Model%3A%20A%26B%2B%C3%A9"))));
    }
    AtHome app("english", {.feedbackEmail = ""});
    // Without a mail address there is no button in English. After the switch to Korean below it is
    // there, and it leads to a web page instead of a mail.
    EXPECT_FALSE(FindObjectNamed("Feedback Button"));
    EnterParentsArea(app);
    for (const char* name : {"Information Tab", "Language korean", "Parents Home Button", "Feedback Button"})
        app.Tap(name);
    PassGate(app);
    EXPECT_THAT(app.system.openedUrls, ElementsAre("https://feedback.example/ko"));
}

TEST(ParentalGate, AWrongClockClosesTheGateOrTheAreaAndKeepsThemClosed) {
    // The clock goes wrong once while the gate is open and once deep inside the area, with a
    // picture in the detail view. Both must end at home with nothing left on top.
    for (const bool isInside : {false, true}) {
        AtHome app;
        StorePicture("a", 1);
        if (isInside) {
            EnterParentsArea(app);
            app.Tap("Gallery Tab");
            app.Tap("Thumbnail");
        } else {
            app.Tap("Parents Button");
        }
        app.SpoilTheClock();
        EXPECT_EQ(app.AnswerDialog(), Localized("time_check_update_required"));
        app.Wait(0.6);
        EXPECT_EQ(ApplicationController::CurrentScene(), "Home");
        EXPECT_FALSE(FindObjectNamed("Detail View"));

        // The clock is still wrong, so this tap brings the same notice in place of the gate.
        app.Tap("Parents Button");
        EXPECT_EQ(app.AnswerDialog(), Localized("time_check_update_required"));
        EXPECT_FALSE(ParentsAuthBoard::instance);
    }
}

TEST(RenewalNotice, LeadsThroughTheGateAndCanBeSilencedForAWeek) {
    const auto isShown = [] { return FindObjectNamed("Renewal Exit Button") != nullptr; };
    {
        // The default options carry no store link, and without one the notice stays away.
        const AtHome withoutLink;
        EXPECT_FALSE(isShown());
    }
    AtHome app("english", {.renewalStoreUrl = "https://store.example/new"});
    app.Tap("Renewal Apply Button");
    PassGate(app);
    EXPECT_THAT(app.system.openedUrls, ElementsAre("https://store.example/new"));
    // Following the link does not dismiss the notice; its own exit button does.
    app.Tap("Renewal Exit Button");
    EnterParentsArea(app);
    app.Tap("Parents Home Button");
    EXPECT_FALSE(isShown()) << "once in a run";

    app.Restart();
    // The toggle must be set before the exit. Without it, as above, the notice is put away for
    // this run only.
    app.Tap("Renewal Toggle");
    app.Tap("Renewal Exit Button");
    // It is noon, so the seventh day begins in six and a half.
    for (const auto& [days, isDue] : {std::pair(6.4, false), std::pair(0.2, true)}) {
        // The advances add up. 6.4 days end 2.4 hours short of the seventh day, and 0.2 more end
        // 2.4 hours into it. A restart follows each, because the notice comes at most once in a
        // run.
        app.clock.Advance(days * DateTime::secondsPerDay);
        app.Restart();
        EXPECT_EQ(isShown(), isDue);
    }
}

/// The top of each shown information row below the first, in rows.
std::vector<float> RowPlaces() {
    std::vector<float> places;
    for (const Object* row : FindObjectNamed("parents_info_how")->Parent()->Children()) {
        // Places grow downwards while y grows upwards, hence the minus. A row is 167.1 units high
        // and the result is rounded to tenths: y = -885.6 gives 53, so 5.3 rows. Hidden rows are
        // left out, so the length of the list tells how many are shown.
        if (row->IsActive()) places.push_back(std::round(-row->anchoredPosition.y / 16.71f) / 10);
    }
    return places;
}

TEST(ParentsArea, TheGalleryTabShowsTheChildsNameAsItIsAndALanguageSwitchNamesANamelessChild) {
    AtHome app;
    EnterParentsArea(app);
    const auto label = [] { return FindObjectNamed("Gallery Tab")->Child(0).Get<Text>().text; };
    const auto gallery = [] { return " " + Localized("parents_menu_btn_tovanik"); };
    // These look the texts up when called, so after a language switch they expect the new
    // language.
    const auto nameless = [&] { return Localized("paretns_menu_btn_default_child_name") + gallery(); };
    EXPECT_EQ(label(), nameless());
    // An emptied name is shown as it is, leaving just the gallery's words. The default name comes
    // back only with the language switch below.
    for (const char* name : {"Mina", ""}) {
        ContentsDataManager::Record().name = name;
        app.Step();
        EXPECT_EQ(label(), name + gallery());
    }
    app.Tap("Information Tab");
    app.Tap("Language korean");
    app.Wait(0.1);
    EXPECT_EQ(label(), nameless());
}

TEST(ParentsArea, RowsOpenOneAtATimeAndFollowTheLanguageSwitch) {
    AtHome app;
    EnterParentsArea(app);
    app.Tap("Information Tab");
    EXPECT_THAT(RowPlaces(), ElementsAre(0, 1, 2, 3));
    app.Tap("parents_info_reports Header");
    // The open row is 2.3 rows taller, which moves the one after it from 3 to 5.3.
    EXPECT_THAT(RowPlaces(), ElementsAre(0, 1, 2, 5.3f));
    app.Tap("parents_info_how Header");
    // The rows after the first now start at 1 + 2.3 = 3.3. The last two are one row apart again,
    // which shows that the reports row has closed.
    EXPECT_THAT(RowPlaces(), ElementsAre(0, 3.3f, 4.3f, 5.3f));

    app.Tap("Language korean");
    app.Wait(0.1);
    // Korean has a fifth row, and the switch has closed the one that was open.
    EXPECT_THAT(RowPlaces(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(FindObjectNamed("Gallery Tab")->Child(0).Get<Text>().text, "우리 아이 갤러리");
    EXPECT_EQ(FindObjectNamed("Parents Button")->Child(0).Get<Text>().text, "부모님");

    // An open row closes by a second tap on its own header, and also by a tap on the tab.
    for (const char* closer : {"parents_info_how Header", "Information Tab"}) {
        app.Tap("parents_info_how Header");
        app.Tap(closer);
        EXPECT_THAT(RowPlaces(), ElementsAre(0, 1, 2, 3, 4));
    }
    app.Tap("Language khmer");
    app.Wait(0.1);
    EXPECT_THAT(RowPlaces(), ElementsAre(0, 1, 2, 3));
    app.Restart();
    EXPECT_EQ(ApplicationController::Language(), "khmer");
}

std::vector<ScreenShotImage*> Thumbnails() {
    return ParentsController::Instance->galleryContentBoard->FindAllBelow<ScreenShotImage>();
}

std::vector<std::string> ShownPictures() {
    std::vector<std::string> paths;
    // A thumbnail is named after the path of its picture, which is also what StorePicture returns,
    // so the two lists can be compared.
    for (const ScreenShotImage* thumbnail : Thumbnails()) paths.push_back(thumbnail->name);
    return paths;
}

TEST(Gallery, ShowsReadablePicturesNewestFirstAndDeletesOnlyTheOpenOne) {
    AtHome app;
    // The number is the picture's age: 0 is the newest and 10 the oldest. They are stored out of
    // order, so that neither the order of storing nor that of the names passes for the right one.
    const std::string middle = StorePicture("a", 5), newest = StorePicture("b", 0, 3000, 2000),
                      oldest = StorePicture("c", 10);
    // The first 60 bytes of a real picture: a file with the right ending that cannot be read as an
    // image, and so must not get a thumbnail.
    files::Write(DataFolder() + "/ScreenShots/cut.png", files::Read(oldest).substr(0, 60));
    EnterParentsArea(app);
    app.Tap("Gallery Tab");
    ASSERT_THAT(ShownPictures(), ElementsAre(newest, middle, oldest));

    app.Tap(Thumbnails()[0]->Owner());
    // This picture is 3000 by 2000 and has to be scaled down to fit the screen's height.
    EXPECT_LT(FindObjectNamed("Frame")->Size().y, designSize.y);
    app.Tap(Thumbnails()[1]->Owner());
    EXPECT_FALSE(FindObjectNamed("Detail View")) << "a tap closes the view, and reaches nothing behind it";

    // From the back, so that the first deletion does not move the place of the second. The
    // thumbnails are looked up again each time, as the list has changed.
    for (const int place : {2, 0}) {
        app.Tap(Thumbnails().at(place)->Owner());
        app.Tap("Delete Button");
        EXPECT_EQ(app.AnswerDialog(), Localized("parents_gallery_image_removed"));
    }
    EXPECT_THAT(ShownPictures(), ElementsAre(middle));
    EXPECT_FALSE(files::Exists(newest) || files::Exists(oldest));
}

TEST(Gallery, ADeleteThatFailsSaysSo) {
    AtHome app;
    StorePicture("a", 0);
    EnterParentsArea(app);
    app.Tap("Gallery Tab");
    app.Tap("Thumbnail");
    // A folder that links to itself cannot be entered, whatever the user's rights.
    const std::string folder = DataFolder() + "/ScreenShots";
    // The link needs the folder's name, so the folder has to go first.
    files::Remove(folder);
    std::filesystem::create_symlink(folder, folder);
    app.Tap("Delete Button");
    EXPECT_EQ(app.AnswerDialog(), Localized("parents_gallery_image_not_removed"));
    // A failed deletion must not be counted as one, and the gallery must stay usable after it.
    EXPECT_THAT(app.analytics.Named("gallery_image_removed"), IsEmpty());
    EXPECT_TRUE(ParentsController::Instance->isGalleryReady);
}

/// The buttons of the rows whose middle is in sight, from the top.
std::vector<Object*> ReportRows() {
    Object& list = *FindObjectNamed("Reports Scroll");
    std::vector<Object*> rows;
    for (const Button* button : list.FindAllBelow<Button>()) {
        // The list keeps views beyond its edges as well; only those with their middle inside its
        // rectangle count as seen.
        if (list.WorldRect().Contains(Harness::CentreOf(button->Owner()))) rows.push_back(&button->Owner());
    }
    // The views are not found in the order they are shown in. A higher y is further up, so the
    // greatest comes first.
    std::ranges::sort(rows, std::greater(), [](const Object* row) { return row->Position().y; });
    return rows;
}

const std::string& TitleOf(const Object* row) { return row->Child(0).Get<Text>().text; }

TEST(ReportsList, ShowsEveryReportInOrderWithAFewViews) {
    AtHome app;
    EnterParentsArea(app);
    EXPECT_THAT(ReportRows(), IsEmpty());
    app.Tap("Parents Home Button");
    // Only the first report is stored unlocked, which the two locks below tell apart.
    for (int i = 1; i <= 30; ++i) StorePlainReport(i, i > 1);
    EnterParentsArea(app);
    EXPECT_EQ(TitleOf(ReportRows().at(0)), "My child  ·  Chapter 1  ·  Level B  ·  2024-03-05 23:10");
    EXPECT_FALSE(ReportRows().at(0)->FindChild("Lock")->IsActive());
    EXPECT_TRUE(ReportRows().at(1)->FindChild("Lock")->IsActive());

    // Six long drags upwards, more than enough to reach the end of the list.
    for (int i = 0; i < 6; ++i) app.Drag({0, -4}, {0, 3});
    app.Wait(2);
    const std::vector<Object*> rows = ReportRows();
    ASSERT_EQ(rows.size(), 7u);
    // Seven rows from chapter 24 end at 24 + 6 = 30, the last report, with no gap or repeat
    // between.
    for (int chapter = 24; const Object* row : rows)
        EXPECT_TRUE(Contains(TitleOf(row), "Chapter " + std::to_string(chapter++))) << TitleOf(row);
    // Thirty reports share fewer than ten views, which are filled anew as the list scrolls.
    EXPECT_LT(FindObjectNamed("Reports Scroll")->Child(0).ChildCount(), 10);

    // With no birthday known, a tap on a locked row brings a notice instead of the report.
    ContentsDataManager::Record().birthday.clear();
    app.Tap(*rows.back());
    EXPECT_EQ(app.AnswerDialog(), Localized("report_list_btn_locked_notif"));
}

TEST(ReportsList, ARowOpensItsReportOnceTheStatisticsAreThere) {
    AtHome app;
    StorePlainReport(1, true);
    EnterParentsArea(app);
    // Taps the first row and tells whether its report came up. Either way the preloader must be
    // gone by then.
    const auto open = [&] {
        app.Tap(*ReportRows().at(0));
        app.Wait(1.5);
        EXPECT_FALSE(Preloader::Instance);
        return static_cast<bool>(SorvantiReport::Instance);
    };

    // Nothing has been fetched yet, so without a network the report cannot open.
    app.system.isOnline = false;
    app.Wait(0.1);
    EXPECT_FALSE(open());
    EXPECT_EQ(app.AnswerDialog(), Localized("network_check"));

    app.system.isOnline = true;
    app.Wait(1);
    ASSERT_TRUE(open()) << app.DialogText();
    // A locked report does open here, since the child's birthday is known, but with its lock panel
    // on top.
    EXPECT_TRUE(SorvantiReport::Instance->lockPanel->IsActive());
    app.Tap("Report Close Button");
    app.Wait(1);

    app.system.isOnline = false;
    app.Wait(0.1);
    EXPECT_TRUE(open()) << "the statistics were kept";

    app.system.isOnline = true;
    app.SpoilTheClock();
    app.AnswerDialog();
    EXPECT_FALSE(SorvantiReport::Instance) << "it would lie in wait for the next visit";
}

TEST(ReportsList, AReportIsHeadedAsItsRowInEveryLanguage) {
    for (const std::string language : {"english", "korean", "khmer"}) {
        AtHome app(language);
        StorePlainReport(1, true);
        EnterParentsArea(app);
        const std::string row = TitleOf(ReportRows().at(0));
        app.Tap(*ReportRows().at(0));
        app.Wait(1.5);
        ASSERT_TRUE(SorvantiReport::Instance) << language << ": " << app.DialogText();
        EXPECT_EQ(SorvantiReport::Instance->titleText->text, row) << language;
        // The search below is for Latin words, which an English report is full of.
        if (language == "english") continue;
        // No English is left on it, not even in the hints of the locked report's fields.
        static const std::regex latinWord("[A-Za-z]{2,}");
        // Only runs of two letters or more count as a word, so the B of the level may stay.
        for (const Text* text : SorvantiReport::Instance->Owner().FindAllBelow<Text>())
            if (text->Owner().IsActive())
                EXPECT_FALSE(std::regex_search(text->text, latinWord)) << language << ": " << text->text;
    }
}

}  // namespace
}  // namespace zendalo::testing
