/*
 * Turns swipes into moves of one cell and judges the board after each move. A release leads
 * through VectorCheck to TryMove, which claims the new cell at once; OnUpdate then glides the
 * piece there, and SaveAfterMoving asks the grid for a verdict. The grid announces itself to the
 * manager when enabled, pieces without a grid wait for that in GoHome, and a right answer
 * withdraws it again.
 */
#include "questions/types/slide_puzzle.h"

#include "frame/widgets.h"
#include "runtime/physics.h"
#include "runtime/visuals.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

constexpr float outcomeDelay = 0.5f;
constexpr Color pressedTint = Color::Grey(200.f / 255);

}  // namespace

void SlidePuzzleQExampleTile::Vacate() {
    using enum SlideTileState;
    // A wall counts as Filled even when vacant, so TryMove refuses it just as it refuses an
    // occupied cell.
    tileState = stateIndex == wallDigit ? Filled : answerArea ? AnswerArea : Empty;
}

void SlidePuzzleQExampleGrid::Init() {
    if (tileList.empty()) {
        const Object& cells = Owner().Child(1);
        rows = static_cast<int>(stateIndicesString.size());
        // Children that do not fill a whole column are left out: 14 children in 3 rows give 4
        // columns and 12 cells.
        column = rows > 0 ? cells.ChildCount() / rows : 0;
        for (int i = 0; i < rows * column; ++i) {
            // Cells run row by row: with 4 columns, cell 6 is row 1, column 2. A row that is too
            // short makes at() throw, and a character that is no number makes stoi throw.
            const int digit = std::stoi(std::string(1, stateIndicesString.at(i / column).at(i % column)));
            tileList.push_back({cells.Child(i), Vec2(i % column, i / column), digit,
                                digit != 0 && digit != SlidePuzzleQExampleTile::wallDigit});
        }
    }
    // This wipes the marks of the last run on every enable. It has to come before the pieces mark
    // their homes, or those cells would look free.
    for (SlidePuzzleQExampleTile& tile : tileList) tile.Vacate();
    SlidePuzzleQManager::Instance->slidePuzzleQExampleGrid = this;
}

void SlidePuzzleQExampleGrid::ConfirmTileAnswer() {
    SlidePuzzleQManager& manager = *SlidePuzzleQManager::Instance;
    if (!manager.AcceptsInput()) return;
    bool isRight = true;
    for (const Ref<SlidePuzzleQObject>& piece : slidePuzzleQObjects) {
        // One piece off the targets means that the board is unfinished, so nothing is judged, even
        // if another piece is on a wrong target.
        if (!piece->Tile().answerArea) return;
        if (piece->Tile().stateIndex != piece->correctIndex) isRight = false;
    }
    isRight ? manager.OnCorrectAnswer() : manager.IncorrectAnswer();
}

void SlidePuzzleQObject::Describe(Type<SlidePuzzleQObject>& type) {
    type.Field("correctIndex", &SlidePuzzleQObject::correctIndex);
    type.Field("elementTileGrid", &SlidePuzzleQObject::elementTileGrid);
    type.Field("tileSpeed", &SlidePuzzleQObject::tileSpeed);
}

Routine SlidePuzzleQObject::GoHome() {
    if (!slidePuzzleQExampleGrid) {
        while (!SlidePuzzleQManager::Instance->slidePuzzleQExampleGrid) co_await NextFrame();
        slidePuzzleQExampleGrid = SlidePuzzleQManager::Instance->slidePuzzleQExampleGrid;
        // A piece joins only when it first finds its grid, so enabling it again does not list it
        // twice.
        slidePuzzleQExampleGrid->slidePuzzleQObjects.emplace_back(this);
    }
    // It may have been hidden in the middle of a press or a move.
    fourMove = FourMove::Idle;
    Get<Image>().color = white;
    Get<Collider>().SetEnabled(true);
    Occupy(defaultElementTileGrid);
    Owner().SetPosition(Vec2(Tile().tileTransform->Position()));
}

void SlidePuzzleQObject::OnPress() {
    startPos = endPos = Pointer().position;
    ButtonClickSoundPlayer::GetInstance().Play();
    Get<Image>().color = pressedTint;
}

void SlidePuzzleQObject::OnRelease() {
    Get<Image>().color = white;
    // A quick flick may do all its moving in the frame of the release.
    endPos = Pointer().position;
    if (fourMove == FourMove::Idle && SlidePuzzleQManager::Instance->AcceptsInput()) VectorCheck(startPos, endPos);
}

void SlidePuzzleQObject::VectorCheck(Vec2 start, Vec2 end) {
    const Vec2 swipe = end - start;
    if (std::abs(swipe.x) > std::abs(swipe.y)) {
        swipe.x < 0 ? TryMove(FourMove::Left, {-1, 0}) : TryMove(FourMove::Rigth, {1, 0});
    } else {
        // The pointer's y grows upwards but rows count downwards, so a swipe of (3, -8) takes a
        // piece from cell (2, 1) to (2, 2).
        swipe.y < 0 ? TryMove(FourMove::Down, {0, 1}) : TryMove(FourMove::Up, {0, -1});
    }
}

void SlidePuzzleQObject::TryMove(FourMove direction, Vec2 cellOffset) {
    const auto& tiles = slidePuzzleQExampleGrid->tileList;
    // The search goes by column and row, because an index would wrap at the edge: with 4 columns,
    // right of (3, 0) is (4, 0), which no cell has, while index 3 + 1 is the start of the next
    // row.
    const auto target = std::ranges::find(tiles, elementTileGrid + cellOffset, &SlidePuzzleQExampleTile::tileGrid);
    if (target == tiles.end() || target->tileState == SlideTileState::Filled) return;
    // The old cell must be vacated first, since Occupy changes the index that Tile() reads.
    Tile().Vacate();
    Occupy(target->tileGrid);
    Get<Collider>().SetEnabled(false);
    fourMove = direction;
}

void SlidePuzzleQObject::Occupy(Vec2 cell) {
    elementTileGrid = cell;
    // This is the order in which Init lists the cells: (2, 1) with 4 columns is 6.
    currentTileIndex = static_cast<int>(cell.y) * slidePuzzleQExampleGrid->column + static_cast<int>(cell.x);
    Tile().tileState = SlideTileState::Filled;
}

void SlidePuzzleQObject::OnUpdate() {
    if (fourMove == FourMove::Idle) return;
    const Vec2 target = Tile().tileTransform->Position();
    const Vec2 next = MoveTowards(Vec2(Owner().Position()), target, tileSpeed * DeltaTime());
    Owner().SetPosition(next);
    // The test is exact, so it relies on MoveTowards ending on the target itself.
    if (next == target) SaveAfterMoving();
}

void SlidePuzzleQObject::SaveAfterMoving() {
    fourMove = FourMove::Idle;
    // The collider is set before the judging, so that a verdict, which turns all colliders off,
    // has the last word.
    Get<Collider>().SetEnabled(SlidePuzzleQManager::Instance->AcceptsInput());
    slidePuzzleQExampleGrid->ConfirmTileAnswer();
}

void SlidePuzzleQManager::OnCorrectAnswer() {
    // The colliders are reached through the grid, so this must come before the reference is
    // dropped.
    ElementAllOffCollider();
    slidePuzzleQExampleGrid = {};
    Solve(outcomeDelay);
}

void SlidePuzzleQManager::IncorrectAnswer() {
    ElementAllOffCollider();
    Fail(outcomeDelay);
}

void SlidePuzzleQManager::ElementAllOffCollider() {
    for (const Ref<SlidePuzzleQObject>& piece : slidePuzzleQExampleGrid->slidePuzzleQObjects)
        piece->Get<Collider>().SetEnabled(false);
}

}  // namespace zendalo
