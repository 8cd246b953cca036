/*
 * Takes the app through the gate into the parents' area, and stores reports and pictures for it to
 * show. The steps build on each other: OpenRecoveryBoard goes through EnterParentsArea, which
 * passes the gate by holding the button that GateButton picks. The Store functions take no harness
 * and write straight to the stored data.
 */
#include "support/parent.h"

#include <filesystem>

#include "base/files.h"
#include "data/contents_data_manager.h"
#include "data/development_report.h"
#include "parents/parents_auth_board.h"
#include "parents/parents_controller.h"

namespace zendalo::testing {

Object& GateButton(Harness& app, bool isNamed) {
    app.WaitUntil("the gate is shown", [] { return static_cast<bool>(ParentsAuthBoard::instance); }, 1);
    app.Wait(0.7);
    const ParentsAuthBoard& gate = *ParentsAuthBoard::instance;
    const Asset<Sprite>& statement = gate.statement->sprite;
    // The first statement of any of the three languages goes with the circle. With another
    // statement and isNamed true, false == true picks the triangle; with isNamed false the same
    // gate gives the circle.
    const bool namesFirst = statement == gate.korStatementSprites.at(0) ||
                            statement == gate.engStatementSprites.at(0) || statement == gate.khmStatementSprites.at(0);
    return *FindObjectNamed(namesFirst == isNamed ? "Hold Circle" : "Hold Triangle");
}

void PassGate(Harness& app) {
    app.Press(Harness::CentreOf(GateButton(app)));
    app.Wait(2.1);
    app.Release();
}

void EnterParentsArea(Harness& app) {
    app.Tap("Parents Button");
    PassGate(app);
    app.WaitUntil("the parents' area is in front", [] { return ParentsController::isFocused; }, 1);
}

void OpenRecoveryBoard(Harness& app) {
    // The name has to be in the stored record before the restart, since the app is started anew
    // from there.
    ContentsDataManager::Record().name = "TamSu";
    ContentsDataManager::UpdateUserData(ContentsDataManager::Record(), false, false);
    app.Restart();
    app.Wait(1);
    EnterParentsArea(app);
    app.Tap("Contents Recovery Button");
    app.Wait(1);
}

void StorePlainReport(int index, bool isLocked) {
    SorvantiReportData report = SorvantiReportData::Begin(index, index, "B", isLocked);
    report.__creationDateTime = "2024-03-05 23:10:00";
    report.__isUploaded = true;
    for (const std::string& category : ReportCategories()) report._points.push_back({category, 7});
    DevelopmentReportHolder::AddSorvantiReportData(std::move(report));
}

std::string StorePicture(const std::string& name, int minutesAgo, int width, int height) {
    // The colour depends on minutesAgo % 4, so pictures 1 and 2 minutes old differ while 1 and 5
    // look alike.
    return StorePicture(name, minutesAgo, Picture(width, height, 0xff54aef5 + 0x2a1100 * (minutesAgo % 4)).ToPng());
}

std::string StorePicture(const std::string& name, int minutesAgo, const std::string& png) {
    const std::string path = DataFolder() + "/ScreenShots/" + name + ".png";
    files::Write(path, png);
    // Counts back from the time that the write has just given the file, so it must come after it.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::minutes(minutesAgo));
    return path;
}

}  // namespace zendalo::testing
