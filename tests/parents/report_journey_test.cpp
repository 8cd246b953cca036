// Two lessons played by touch, against statistics that other children posted to the real service.

#include <gmock/gmock.h>

#include <cmath>

#include "data/backup.h"
#include "device/device.h"
#include "frame/rest_api_call_helper.h"
#include "parents/parents_controller.h"
#include "support/parent.h"
#include "support/players.h"
#include "support/reports.h"

namespace zendalo::testing {
namespace {

constexpr auto story = EduSessionType::ZendaloStoryEduSession;

/// Points that other children scored in each category, by lesson: the second was played well by most.
std::vector<float> OthersPoints(int lesson, std::size_t category) {
    // Sets the categories apart, so that mixing two of them up would show. For category 2 the
    // shift is 0.6, and lesson 1 gives 1.6, 3.6, 4.8, 7 and 8.3.
    const auto shift = static_cast<float>(category) * 0.3f;
    if (lesson == 1) return {1 + shift, 3 + shift, 4.5f + shift / 2, 7, 8.5f - shift / 3};
    return {5 + shift, 7.5f + shift, 8.5f, 9.5f - shift / 2, 10};
}

struct ReportJourney : ::testing::Test {
    Harness app;

    // The birthday is cleared after the launch, because the first lesson's report pops up only
    // while it is unknown.
    ReportJourney() {
        app.StoreChild("B", {{story, 1}, {story, 2}});
        app.LaunchToHome();
        UserData& record = ContentsDataManager::Record();
        record.birthday.clear();
        ContentsDataManager::UpdateUserData(record, false, false);
    }

    void Send(HttpRequest request) {
        request.headers = {{"X-API-KEY", ThisDevice().settings.apiKey}};
        const auto call = app.http.Send(std::move(request));
        // The answer comes while the app runs, so the wait has to keep it going.
        app.WaitUntil("the service answers", [&] { return call->response.has_value(); });
        // A failed ASSERT leaves only this function. The test is marked as failed, but its caller
        // carries on.
        ASSERT_EQ(call->response->status, 200) << call->response->body;
    }

    void PostPopulation(int lesson) {
        const auto& categories = ReportCategories();
        // Any category would do for the count, as each holds one point for every child.
        for (std::size_t child = 0; child < OthersPoints(lesson, 0).size(); ++child) {
            SorvantiReportData report = SorvantiReportData::Begin(lesson, lesson, "B", true);
            report.__creationDateTime = UtcNowText();
            for (std::size_t i = 0; i < categories.size(); ++i)
                report._points.push_back({categories[i], OthersPoints(lesson, i).at(child)});
            // Each report has its own user id, so that five posts stand for five children.
            const Json body = Json::Of({{"data", Json::Array{ToJson(report)}},
                                        {"userId", "another-child-" + std::to_string(child)},
                                        {"appType", "Android"},
                                        {"date", "2024-05-01"}});
            Send({.method = "POST",
                  .url = Backup::ReportServiceUrl(),
                  .body = RestApiCallHelper::EscapeBody(body.Dump())});
        }
    }

    /// The row of the reports list that names that chapter.
    static const Object& RowOfChapter(int chapter) {
        // The space at the end keeps chapter 2 from matching chapter 24.
        const std::string named = "Chapter " + std::to_string(chapter) + " ";
        for (const ChangedImageHolder* row : ParentsController::Instance->Owner().FindAllBelow<ChangedImageHolder>())
            if (row->Owner().name == "BackgroundImage" && row->text().text.find(named) != std::string::npos)
                return row->Owner();
        // Throws rather than returning nothing, so the test stops here with the reason.
        throw std::runtime_error("no row names " + named);
    }

    // Types a year and a month of birth into the locked report that is open. The wait lets the
    // lock panel go.
    void Unlock() {
        for (const auto& [field, digits] : {std::pair("Year Field", "2019"), std::pair("Month Field", "3")}) {
            app.Tap(field);
            app.Type(digits);
        }
        app.Tap("Unlock Button");
        app.Wait(1);
    }

    /// The percent that the screen shows for each category.
    static std::map<std::string, int> ShownPercents(const SorvantiReport& report) {
        std::map<std::string, int> shown;
        // Reads the leading number and ignores what follows, so "37%" gives 37.
        const auto percentOf = [](const Text& text) { return std::stoi(text.text); };
        // The bell graph tells how small a top share the child is in.
        shown[report.detailBellGraph->standing.category] = 100 - percentOf(*report.detailBellGraph->engRatioText);
        // The bars show the share below the child directly, so they need no turning round. A top
        // share of 12 on the bell graph, by contrast, became 88.
        for (const auto& bar : report.horizontalBarGraphHolders)
            shown[bar->standing.category] = percentOf(*bar->ratioText);
        return shown;
    }

    /// The share of a normal population below the child, from the raw points of all who played, the child among them.
    static double HandPercent(std::vector<float> points, float child) {
        // The list is a copy, so adding the child leaves the caller's points alone.
        points.push_back(child);
        double sum = 0, squares = 0;
        for (const float point : points) {
            sum += point;
            squares += static_cast<double>(point) * point;
        }
        const auto count = static_cast<double>(points.size());
        // The deviation of the whole population, dividing by the count. Others at 5, 7.5, 8.5, 9.5
        // and 10 with a child at 7.5 give a mean of 8 and a deviation of 1.63. The child is then
        // 0.31 deviations below the mean, and the result is about 38. The others' points differ,
        // so the deviation is never zero.
        const double mean = sum / count, deviation = std::sqrt(squares / count - mean * mean);
        return 50 * std::erfc(-(child - mean) / deviation / std::sqrt(2.0));
    }
};

TEST_F(ReportJourney, TheSecondLessonsReportComparesAndMatchesAHandCalculation) {
    // The other children must be there before the reports are opened, as the comparison is made
    // against them.
    PostPopulation(1);
    PostPopulation(2);

    TapChapter(app, 1);
    WaitForSession(app);
    PlayStoryUntilHome(app, true);
    ASSERT_TRUE(SorvantiReport::Instance) << "a report pops up while the birthday is unknown";
    EXPECT_TRUE(SorvantiReport::Instance->lockPanel->IsActive());
    // This also makes the birthday known, which is why the second report does not pop up.
    Unlock();
    EXPECT_FALSE(SorvantiReport::Instance->lockPanel->IsActive());
    app.Tap("Report Close Button");
    app.Wait(1);

    TapChapter(app, 2);
    WaitForSession(app);
    FinishStory(app);
    EXPECT_FALSE(SorvantiReport::Instance) << "with the birthday known, the report waits in the list";

    EnterParentsArea(app);
    app.Tap("Reports Tab");
    app.Tap(RowOfChapter(2));
    app.Wait(1.5);
    ASSERT_TRUE(SorvantiReport::Instance);
    // The second report has a lock of its own, although the birthday was given for the first.
    Unlock();
    const SorvantiReport& report = *SorvantiReport::Instance;
    EXPECT_TRUE(report.lastGroup->IsActive()) << "the comparison with the first lesson";

    // The child's own points come from the stored report, while the percents come from the screen,
    // so the hand calculation does not lean on what it checks.
    const SorvantiReportData* stored = DevelopmentReportHolder::GetSorvantiReportData(2, "B");
    ASSERT_TRUE(stored);
    const std::map<std::string, int> shown = ShownPercents(report);
    const auto& categories = ReportCategories();
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const auto point = std::ranges::find(stored->_points, categories[i], &ReportDataPoint::category);
        // Stops before a missing category is read through the end of the list.
        ASSERT_NE(point, stored->_points.end());
        ASSERT_TRUE(shown.contains(categories[i])) << categories[i];
        // The table reads z to two places and cuts the share to whole percents, which moves it by less than two.
        const double hand = HandPercent(OthersPoints(2, i), point->point);
        EXPECT_NEAR(shown.at(categories[i]), hand, 2) << categories[i];
    }
}

}  // namespace
}  // namespace zendalo::testing
