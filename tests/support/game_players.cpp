/*
 * Plays games by dragging pieces, from a single question up to a whole game. FinishGame repeats
 * FinishRound until the game has all its points, and FinishRound looks up the player registered
 * for the manager's dynamic type. Progress is judged by the length of the handler's point list,
 * which this code only reads. The drag helpers are what players are built from: they wait for
 * pieces, then place or misplace them with the harness's pointer.
 */
#include "support/game_players.h"

#include <fmt/core.h>

#include "sessions/contents_controller.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/home_controller.h"

namespace zendalo::testing {
namespace {

// Players register from constants in other source files, before main and in no fixed order. A
// static inside the function is built at its first use, so the map exists whichever constant comes
// first.
std::map<std::string, PlayRound>& GamePlayers() {
    static std::map<std::string, PlayRound> players;
    return players;
}

int GradedCount() { return static_cast<int>(WeekendQHandler::Instance->pointList.size()); }

Moment OrNothing(const Moment& onMoment) {
    return onMoment ? onMoment : [](const std::string&) {};
}

bool Takes(const DraggableObject& piece, Vec2 point) {
    return std::ranges::any_of(piece.answerAreas,
                               [&](const Ref<Object>& area) { return area->Get<Collider>().Contains(point); });
}

}  // namespace

void RegisterGamePlayer(const std::string& managerType, PlayRound play) {
    GamePlayers()[managerType] = std::move(play);
}

WeekendQManager& WaitForRound(Harness& app) {
    // As many points as the question's index means that this question has none yet: at index 2,
    // two points let the wait end, while three mean that the game has still to move on from an
    // answered question.
    app.WaitUntil("a game's question is due", [] {
        const Ref<WeekendQHandler>& handler = WeekendQHandler::Instance;
        return handler && !handler->eqManager->openingAndExitGO->IsActive() &&
               GradedCount() == ContentsController::Instance->questionIndex;
    });
    app.Step();
    return *WeekendQHandler::Instance->eqManager;
}

void FinishRound(Harness& app, bool errs, const Moment& onMoment) {
    WeekendQManager& manager = WaitForRound(app);
    const std::string& type = manager.DynamicType().name;
    if (!GamePlayers().contains(type)) throw std::logic_error(type + " has no player");
    const int before = GradedCount();
    GamePlayers()[type](app, manager, errs, OrNothing(onMoment));
    // The last point may come in the frame in which the game leaves for home.
    app.WaitUntil("the question has its point", [&] { return !WeekendQHandler::Instance || GradedCount() > before; });
}

void FinishGame(Harness& app, bool makesMistakes, const Moment& onMoment) {
    // The wait comes before the report, so a listener that takes a picture sees the scene after
    // that time has passed.
    const auto note = [&](const std::string& name, double afterSeconds) {
        app.Wait(afterSeconds);
        OrNothing(onMoment)(name);
    };
    app.WaitUntil("the game is open", [] { return static_cast<bool>(WeekendQHandler::Instance); });
    if (GradedCount() == 0) note("opening", 1);
    while (GradedCount() < WeekendQHandler::Instance->eqManager->questionCount) {
        const int index = GradedCount();
        // For question 0 the listener hears 0_start, 0_middle and 0_end, as far as the player
        // reports them, and then 0_point one second after the point is there.
        FinishRound(app, makesMistakes, [&](const std::string& name) { note(fmt::format("{}_{}", index, name), 0); });
        note(fmt::format("{}_point", index), 1);
    }
    app.WaitUntil("the score is shown", [] { return WeekendQHandler::Instance->scoreTitleText->Owner().IsActive(); });
    note("score", 0.6);
    WaitForHome(app);
}

std::vector<int> StoredPoints(const Harness& app) {
    UserData record = app.StoredRecord();
    std::vector<int> points;
    for (const UserQuestionData& question : record.GetUserContentsData(1).userQuestionData)
        points.push_back(static_cast<int>(question.totalPoint));
    return points;
}

int StarsOnMap() {
    const ChapterButton* button = HomeController::instance->FindChapterButton(1);
    if (!button) throw std::runtime_error("the first chapter is not on the map");
    return static_cast<int>(
        std::ranges::count_if(button->starLights, [](const Ref<Object>& light) { return light->IsActive(); }));
}

std::vector<DraggableObject*> WaitForPieces(Harness& app, DragToTargetEQManager& manager) {
    std::vector<DraggableObject*> left;
    for (const Ref<DraggableObject>& piece : manager.eqObjects) {
        if (piece->Owner().tag == "True") left.push_back(&*piece);
    }
    app.WaitUntil("the pieces can be picked up", [&] {
        return std::ranges::all_of(left,
                                   [](const DraggableObject* piece) { return piece->Get<Collider>().IsRunning(); });
    });
    return left;
}

void Place(Harness& app, const DraggableObject& piece) {
    // A target counts as free while its collider runs; the first such one in the piece's own order
    // is taken.
    const auto free = std::ranges::find_if(piece.answerAreas,
                                           [](const Ref<Object>& area) { return area->Get<Collider>().IsRunning(); });
    if (free == piece.answerAreas.end()) throw std::runtime_error(piece.Owner().name + " has nowhere to go");
    app.Drag(app.CentreOf(piece.Owner()), app.CentreOf(**free));
}

void Misplace(Harness& app, const std::vector<DraggableObject*>& pieces, const DraggableObject& piece) {
    constexpr Vec2 besideTheStage{-7, 0};
    Vec2 wrong = besideTheStage;
    // The search does not stop at a hit, so the last area whose centre lies outside all of the
    // piece's own areas wins. If the pieces share all their targets, the drop stays beside the
    // stage.
    for (const DraggableObject* other : pieces) {
        for (const Ref<Object>& area : other->answerAreas) {
            if (!Takes(piece, app.CentreOf(*area))) wrong = app.CentreOf(*area);
        }
    }
    app.Drag(app.CentreOf(piece.Owner()), wrong);
}

void Misplace(Harness& app, const DragToTargetEQManager& manager, const DraggableObject& piece) {
    std::vector<DraggableObject*> pieces;
    for (const Ref<DraggableObject>& other : manager.eqObjects) pieces.push_back(&*other);
    Misplace(app, pieces, piece);
}

void PlayDragToTarget(Harness& app, DragToTargetEQManager& manager, bool errs, const Moment& onMoment) {
    const std::vector<DraggableObject*> pieces = WaitForPieces(app, manager);
    app.Wait(1.6);
    PlayPieces(app, pieces, errs, onMoment);
}

void PlayPieces(Harness& app, const std::vector<DraggableObject*>& pieces, bool errs, const Moment& onMoment) {
    onMoment("start");
    // The first piece is misplaced again and again, picked up each time from where it then is. An
    // empty list throws here, but only when errs is set.
    for (int i = 0; errs && i < WeekendQHandler::worstPoint; ++i) Misplace(app, pieces, *pieces.at(0));
    for (const DraggableObject* piece : pieces) {
        // With a single piece, the start and the middle are both reported before its drop.
        if (piece == pieces.back()) onMoment("middle");
        Place(app, *piece);
        app.Wait(0.3);
    }
    app.Wait(0.7);
    onMoment("end");
}

std::vector<DraggableObject*> WaitForLanding(Harness& app, const std::vector<DraggableObject*>& pieces) {
    std::vector<DraggableObject*> left;
    std::ranges::copy_if(pieces, std::back_inserter(left),
                         [](const DraggableObject* piece) { return piece->Owner().tag == "True"; });
    // A running collider alone is not enough: Place throws for a piece that has no answer areas
    // yet.
    app.WaitUntil("the pieces have landed", [&] {
        return std::ranges::all_of(left, [](const DraggableObject* piece) {
            return !piece->answerAreas.empty() && piece->Get<Collider>().IsRunning();
        });
    });
    return left;
}

}  // namespace zendalo::testing
