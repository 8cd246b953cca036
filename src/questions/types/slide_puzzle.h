#pragma once

#include "questions/question_manager.h"
#include "runtime/input.h"

namespace zendalo {

class SlidePuzzleQObject;

enum class SlideTileState { Empty, Filled, AnswerArea };
enum class FourMove { Idle, Left, Rigth, Up, Down };

/// One cell of the grid.
struct SlidePuzzleQExampleTile {
    static constexpr int wallDigit = 9;

    Ref<Object> tileTransform;
    Vec2 tileGrid;  ///< The column from the left and the row from the top.
    int stateIndex = 0;
    bool answerArea = false;
    SlideTileState tileState = SlideTileState::Empty;

    /// Gives it the state that it has with no piece on it.
    void Vacate();
};

/// The cells of one step, which are the children of its child 1. It must come before the pieces in the tree.
class SlidePuzzleQExampleGrid final : public Component {
public:
    static void Describe(Type<SlidePuzzleQExampleGrid>& type) {
        type.Field("stateIndicesString", &SlidePuzzleQExampleGrid::stateIndicesString);
    }

    /// A string of digits for each row, from the top: 0 is free, 9 a wall, and the others are targets.
    std::vector<std::string> stateIndicesString;

    int column = 0, rows = 0;
    std::vector<SlidePuzzleQExampleTile> tileList;
    std::vector<Ref<SlidePuzzleQObject>> slidePuzzleQObjects;

    void Init();
    /// Judges, if every piece stands on a target.
    void ConfirmTileAnswer();

private:
    void OnEnable() override { Init(); }
};

/// A piece that goes one cell for each swipe.
class SlidePuzzleQObject final : public Component, public PointerListener {
public:
    static void Describe(Type<SlidePuzzleQObject>& type);

    int correctIndex = 0;  ///< The digit of its target.
    Vec2 elementTileGrid;  ///< Its cell: at first its home.
    float tileSpeed = 10;  ///< World units a second.

    int currentTileIndex = 0;
    FourMove fourMove = FourMove::Idle;

    /// The cell that it stands on or is moving to.
    SlidePuzzleQExampleTile& Tile() const { return slidePuzzleQExampleGrid->tileList.at(currentTileIndex); }

private:
    Ref<SlidePuzzleQExampleGrid> slidePuzzleQExampleGrid;
    Vec2 defaultElementTileGrid, startPos, endPos;

    void OnCreate() override { defaultElementTileGrid = elementTileGrid; }
    void OnEnable() override { StartRoutine(GoHome()); }
    void OnUpdate() override;
    void OnPress() override;
    void OnDrag() override { endPos = Pointer().position; }
    void OnRelease() override;

    Routine GoHome();
    void VectorCheck(Vec2 start, Vec2 end);
    void TryMove(FourMove direction, Vec2 cellOffset);
    void Occupy(Vec2 cell);
    void SaveAfterMoving();
};

/// Slide every piece to the target that carries its number.
class SlidePuzzleQManager final : public QuestionManager {
public:
    static void Describe(Type<SlidePuzzleQManager>& type) { type.Extends<QuestionManager>(); }

    static inline Singleton<SlidePuzzleQManager> Instance;

    /// Absent between steps, so that the next pieces wait for their own.
    Ref<SlidePuzzleQExampleGrid> slidePuzzleQExampleGrid;

    void OnCorrectAnswer();
    void IncorrectAnswer();
    void ElementAllOffCollider();

private:
    void OnCreate() override { Instance = this; }
};

}  // namespace zendalo
