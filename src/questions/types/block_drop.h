#pragma once

#include "frame/widgets.h"
#include "questions/question_manager.h"
#include "runtime/animator.h"
#include "runtime/controls.h"

namespace zendalo {

class BlockDropQAnswerCoordinatesInfoHolder;

enum class TileState { Empty, Used };

/// One cell of a board.
struct BlockDropQExampleTile {
    Ref<Object> tileTransform;
    TileState tileState = TileState::Empty;
    int stateIndex = 0;  ///< The kind of block that belongs here, or 0 when any may land.
};

/// A block that falls down its column. Kind 0 is a bubble, which takes no cell and bursts where it stops.
class BlockDropQObject final : public Component {
public:
    static void Describe(Type<BlockDropQObject>& type) { type.Field("blockIndex", &BlockDropQObject::blockIndex); }

    int blockIndex = 0;  ///< The kind.

    Ref<BlockDropQAnswerCoordinatesInfoHolder> board;
    int tileListLine = 0, currentTileIdex = 0;  ///< The column and row that it falls towards or rests on.
    float moveSpeed = 0;
    bool isMoveCheck = true;  ///< It is falling.

private:
    void OnEnable() override;
    void OnUpdate() override;
    void NextTileScanning();
    Routine Burst();
};

/// A button that holds a figure of blocks, and drops it into the board.
class BlockDropQObjectInfoHolder final : public SpriteButton {
public:
    static void Describe(Type<BlockDropQObjectInfoHolder>& type);

    /// The figure, top row first: a kind's digit for each column of the board.
    std::vector<std::string> blockLocation;

    void CreatBlock();
    void SetOffered(bool isOffered);

private:
    Ref<BlockDropQAnswerCoordinatesInfoHolder> board;

    void OnEnable() override;
    Routine JoinBoard();
    Routine Drop();
};

/// A step's board. Child 1/0/0 holds the cells, column by column from the top; child 2 holds one hidden block of
/// each kind, and receives the copies that fall.
class BlockDropQAnswerCoordinatesInfoHolder final : public Component {
public:
    /// The rows at the top in which no block may stay.
    static constexpr int entryRows = 2;

    static void Describe(Type<BlockDropQAnswerCoordinatesInfoHolder>& type) {
        type.Field("tileLocation", &BlockDropQAnswerCoordinatesInfoHolder::tileLocation);
    }

    /// The pattern, top row first: a digit for each column.
    std::vector<std::string> tileLocation;

    /// By column, and then from the top.
    std::vector<std::vector<BlockDropQExampleTile>> tileList;
    std::vector<Ref<BlockDropQObjectInfoHolder>> blockDropQObjectInfoHolderList;
    std::vector<Ref<BlockDropQObject>> InstansiateBlockDropQObejctsList;

    /// Lets one row of a figure fall from the top.
    void DropRow(const std::string& kinds);
    void BlockDropQObjectInfoHolderState(bool isBlockDropQObjectInfoHolderState);
    void ResetAllTileAndObject();

private:
    std::map<int, Ref<BlockDropQObject>> blockDropQObjectArray;  ///< By kind.
    bool isInitialized = false;

    void OnEnable() override;
    void TileSetting();
};

/// Drop figures until every marked cell of the board holds a block of its kind.
class BlockDropQManager final : public QuestionManager {
public:
    static void Describe(Type<BlockDropQManager>& type);

    static inline Singleton<BlockDropQManager> Instance;

    float dropSpeed = 0;         ///< In world units a second.
    float instantiateSpeed = 0;  ///< The seconds between two rows of a figure.
    float nextCreateDelay = 0;   ///< The seconds from the last row until the candidates are offered again.

    Ref<BlockDropQAnswerCoordinatesInfoHolder> blockDropQAnswerCoordinatesInfoHolder;
    int answerCount = 0, saveAnswerCount = 0;  ///< The marked cells that are still empty, and all of them.
    bool isCorrect = false;

    /// Judges a block of kind `objectIndex` that has landed on a cell with the digit `tileIndex`.
    void ConfirmAnswer(int tileIndex, int objectIndex);
    void BlockDropQManagerIncorrectAnswer() { Fail(); }

private:
    void OnCreate() override { Instance = this; }
    void ResetAfterWrongAnswer() override;
};

}  // namespace zendalo
