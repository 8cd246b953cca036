#pragma once

#include "support/players.h"
#include "weekend/drag_to_target.h"

namespace zendalo::testing {

/// Plays the game's current question to its solution: faultlessly, or with `errs` poorly enough for the worst
/// point. It is called as soon as the question has been set up, so it must wait until that can be played. It tells
/// `onMoment` of the "start", the "middle" and the "end". It may read the scene, and never calls into it.
using PlayRound = std::function<void(Harness& app, WeekendQManager& manager, bool errs, const Moment& onMoment)>;

void RegisterGamePlayer(const std::string& managerType, PlayRound play);

/// A game's test file names its player through a constant: `const GamePlayerOf<DragBlockEQManager> player(Play);`
template <class Manager>
struct GamePlayerOf {
    template <class Base>
    explicit GamePlayerOf(void (*play)(Harness&, Base&, bool errs, const Moment&)) {
        RegisterGamePlayer(ClassName(typeid(Manager)),
                           [play](Harness& app, WeekendQManager& manager, bool errs, const Moment& onMoment) {
                               play(app, dynamic_cast<Manager&>(manager), errs, onMoment);
                           });
    }
};

/// Waits until a question that has no point yet has been set up.
WeekendQManager& WaitForRound(Harness& app);
/// Plays that question until it has its point.
void FinishRound(Harness& app, bool errs, const Moment& onMoment = {});
/// Plays the running game to its end, and waits until home takes input again. The moments are "opening", those of
/// each question after its index, and "score".
void FinishGame(Harness& app, bool makesMistakes, const Moment& onMoment = {});

/// The points that are on disk for the first chapter, by question.
std::vector<int> StoredPoints(const Harness& app);
/// How many stars are lit on the first chapter's button.
int StarsOnMap();

// The drag-to-target games.

/// Waits until the question's pieces can be picked up, and returns those that are still to be placed.
std::vector<DraggableObject*> WaitForPieces(Harness& app, DragToTargetEQManager& manager);
/// Drops the piece on a free target of its own.
void Place(Harness& app, const DraggableObject& piece);
/// Drops it where it does not belong: on a target of another of `pieces`, if there is one.
void Misplace(Harness& app, const std::vector<DraggableObject*>& pieces, const DraggableObject& piece);
void Misplace(Harness& app, const DragToTargetEQManager& manager, const DraggableObject& piece);
/// Places every piece, after enough misplaced ones for the worst point if it `errs`.
void PlayPieces(Harness& app, const std::vector<DraggableObject*>& pieces, bool errs, const Moment& onMoment);
void PlayDragToTarget(Harness& app, DragToTargetEQManager& manager, bool errs, const Moment& onMoment);

// The games whose pieces are thrown about first, and can be picked up once they have landed.

/// An object's x in the world, in thousandths of a unit, to tell columns apart.
inline long ColumnOf(const Object& object) { return std::lround(object.Position().x * 1000); }
/// Waits until each piece that is still to be placed has its answer areas and can be picked up, and returns those.
std::vector<DraggableObject*> WaitForLanding(Harness& app, const std::vector<DraggableObject*>& pieces);
template <class Piece>
std::vector<DraggableObject*> WaitForLanding(Harness& app, const std::vector<Ref<Piece>>& pieces) {
    std::vector<DraggableObject*> all;
    for (const Ref<Piece>& piece : pieces) all.push_back(&*piece);
    return WaitForLanding(app, all);
}
/// The player of such a game, whose `eqObjects` are its pieces: `const GamePlayerOf<G> player(PlayLanded<G>);`
template <class Game>
void PlayLanded(Harness& app, Game& game, bool errs, const Moment& onMoment) {
    const std::vector<DraggableObject*> landed = WaitForLanding(app, game.eqObjects);
    app.Wait(0.5);
    PlayPieces(app, landed, errs, onMoment);
}

}  // namespace zendalo::testing
