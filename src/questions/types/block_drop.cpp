/*
 * Lets figures of blocks fall into a grid and checks each block where it lands. A candidate button
 * feeds its rows to the board, which drops one block copy per column. Each block moves down cell
 * by cell, claims the cell where it rests and reports to the manager. The manager counts the
 * marked cells down to a solved step, or fails the attempt and has the board cleared. Candidates
 * join the board only after it has registered itself with the manager.
 */
#include "questions/types/block_drop.h"

#include "runtime/world.h"

namespace zendalo {
namespace {

constexpr std::string_view dropRoutine = "Drop";

BlockDropQManager& Manager() { return *BlockDropQManager::Instance; }

// '3' gives 3; any character outside '0' to '9' throws.
int KindOf(char digit) {
    if (digit < '0' || digit > '9') throw std::invalid_argument("the rows of a block-drop question hold digits only");
    return digit - '0';
}

}  // namespace

void BlockDropQObject::OnEnable() {
    if (isMoveCheck) NextTileScanning();
}

void BlockDropQObject::OnUpdate() {
    // The small overshoot lets the position pass below the target, which is what triggers the next
    // scan. With a target of 2, a block at 2.03 and a 0.1 second frame, the slow speed gives 1.93;
    // the clamp raises it to 1.995, still under 2.
    constexpr float slowZone = 0.05f, slowSpeed = 1, mostOvershoot = 0.005f;
    if (!isMoveCheck) return;
    const float target = board->tileList.at(tileListLine).at(currentTileIdex).tileTransform->Position().y;
    Vec3 position = Owner().Position();
    position.y -= DeltaTime() * (position.y - target >= slowZone ? moveSpeed : slowSpeed);
    // A long frame must not leave the block sunk into the one below.
    position.y = std::max(position.y, target - mostOvershoot);
    Owner().SetPosition(position);
    if (position.y < target) NextTileScanning();
}

// Looks one cell ahead. A free cell below becomes the new target; otherwise the block stops here
// and is handled by its kind.
void BlockDropQObject::NextTileScanning() {
    std::vector<BlockDropQExampleTile>& cells = board->tileList.at(tileListLine);
    const auto isUsed = [&](int row) { return cells.at(row).tileState == TileState::Used; };
    isMoveCheck = currentTileIdex + 1 < std::ssize(cells) && !isUsed(currentTileIdex + 1);
    if (isMoveCheck) {
        ++currentTileIdex;
        return;
    }
    // Bubbles leave before the checks below, so they are never judged, even over a full column.
    if (blockIndex == 0) {
        StartRoutine(Burst());
        return;
    }
    // Row 2 in use means the column is full up to the entry rows, and this block has stopped above
    // it. The test comes before the block claims its own cell, so a block that comes to rest in
    // row 2 itself is still accepted. Past this point row 2 is free, which ends the walk upwards
    // below.
    if (isUsed(BlockDropQAnswerCoordinatesInfoHolder::entryRows)) return Manager().BlockDropQManagerIncorrectAnswer();
    // At a low frame rate two blocks can fall towards one cell. The later one then rests on the earlier.
    while (isUsed(currentTileIdex)) Owner().SetPosition(Vec2(cells.at(--currentTileIdex).tileTransform->Position()));
    // Has to come before ConfirmAnswer. A wrong block clears all cells inside that call, and
    // marking afterwards would leave one used on the emptied board.
    cells.at(currentTileIdex).tileState = TileState::Used;
    Manager().ConfirmAnswer(cells.at(currentTileIdex).stateIndex, blockIndex);
}

Routine BlockDropQObject::Burst() {
    constexpr float burstSeconds = 1.2f;
    Get<Animator>().SetBool("bubbleAnim", true);
    co_await Seconds(burstSeconds);
    // Leaves the list before it is destroyed, so a later reset does not reach for it.
    std::erase(board->InstansiateBlockDropQObejctsList, Ref(this));
    Owner().Destroy();
}

void BlockDropQObjectInfoHolder::Describe(Type<BlockDropQObjectInfoHolder>& type) {
    type.Extends<SpriteButton>();
    type.Field("blockLocation", &BlockDropQObjectInfoHolder::blockLocation);
    type.Method("CreatBlock", &BlockDropQObjectInfoHolder::CreatBlock);
}

void BlockDropQObjectInfoHolder::OnEnable() {
    // It may have been hidden under the finger, and so never told of the release.
    for (const Ref<SpriteRenderer>& renderer : childSRs) renderer->color = white;
    if (!board) StartRoutine(JoinBoard());
}

// Polls once a frame, so it does not matter whether the button or the board is enabled first.
Routine BlockDropQObjectInfoHolder::JoinBoard() {
    while (!Manager().blockDropQAnswerCoordinatesInfoHolder) co_await NextFrame();
    board = Manager().blockDropQAnswerCoordinatesInfoHolder;
    board->blockDropQObjectInfoHolderList.emplace_back(this);
}

void BlockDropQObjectInfoHolder::CreatBlock() {
    if (!board || !Manager().AcceptsInput()) return;
    ButtonClickSoundPlayer::GetInstance().Play();
    // Started under a name so that ResetAllTileAndObject can stop just this routine.
    StartRoutine(Drop(), dropRoutine);
}

void BlockDropQObjectInfoHolder::SetOffered(bool isOffered) {
    if (auto* button = Find<Button>()) button->interactable = isOffered;
    if (auto* animator = Find<Animator>()) animator->SetEnabled(isOffered);
}

Routine BlockDropQObjectInfoHolder::Drop() {
    // All candidates are withdrawn, this one included, so figures fall one at a time.
    board->BlockDropQObjectInfoHolderState(false);
    // The figure is stored top row first, so its last row has to fall first. With three rows the
    // index runs 2, 1, 0, and the test before the decrement ends the loop at zero.
    for (auto row = blockLocation.size(); row-- > 0;) {
        board->DropRow(blockLocation[row]);
        co_await Seconds(Manager().instantiateSpeed);
    }
    co_await Seconds(Manager().nextCreateDelay);
    if (!Manager().isCorrect) board->BlockDropQObjectInfoHolderState(true);
}

void BlockDropQAnswerCoordinatesInfoHolder::OnEnable() {
    // The grid and templates are set up at the first showing only; later showings keep them.
    if (std::exchange(isInitialized, true)) return;
    Manager().isCorrect = false;
    TileSetting();
    Manager().blockDropQAnswerCoordinatesInfoHolder = this;
    for (const Object* child : Owner().Child(2).Children()) {
        auto& block = child->Get<BlockDropQObject>();
        blockDropQObjectArray[block.blockIndex] = block;
    }
}

// Turns the pattern's rows into columns. The rows "010" and "200" give the columns 0,2 and 1,0 and
// 0,0 with two marked cells. The cell objects are taken in that same column order, so column 1
// starts at child 2. A row shorter than the first one throws.
void BlockDropQAnswerCoordinatesInfoHolder::TileSetting() {
    const Object& tilesObject = Owner().Child(1).Child(0).Child(0);
    int createIndex = 0, marked = 0;
    tileList.resize(tileLocation.at(0).size());
    for (std::size_t column = 0; column < tileList.size(); ++column) {
        for (const std::string& row : tileLocation) {
            const int kind = KindOf(row.at(column));
            tileList[column].push_back({.tileTransform = tilesObject.Child(createIndex++), .stateIndex = kind});
            if (kind != 0) ++marked;
        }
    }
    Manager().answerCount = Manager().saveAnswerCount = marked;
}

void BlockDropQAnswerCoordinatesInfoHolder::DropRow(const std::string& kinds) {
    for (int column = 0; column < std::ssize(tileList); ++column) {
        // A digit without a template, or a row with too few digits, throws from at().
        Object& copy = Instantiate(blockDropQObjectArray.at(KindOf(kinds.at(column)))->Owner(), &Owner().Child(2));
        copy.SetPosition(Vec2(tileList[column].at(0).tileTransform->Position()));
        auto& block = copy.Get<BlockDropQObject>();
        block.board = this;
        block.tileListLine = column;
        block.moveSpeed = Manager().dropSpeed;
        InstansiateBlockDropQObejctsList.emplace_back(block);
        // Activated last, because the block's OnEnable scans at once and needs its board and
        // column.
        copy.SetActive(true);
    }
}

void BlockDropQAnswerCoordinatesInfoHolder::BlockDropQObjectInfoHolderState(bool isBlockDropQObjectInfoHolderState) {
    for (const auto& candidate : blockDropQObjectInfoHolderList)
        candidate->SetOffered(isBlockDropQObjectInfoHolderState);
}

void BlockDropQAnswerCoordinatesInfoHolder::ResetAllTileAndObject() {
    // A figure still falling must stop first, or its remaining rows would drop into the cleared
    // board. A stopped Drop no longer offers the candidates again, so the next line does.
    for (const auto& candidate : blockDropQObjectInfoHolderList) candidate->StopRoutines(dropRoutine);
    BlockDropQObjectInfoHolderState(true);
    for (auto& column : tileList) {
        for (BlockDropQExampleTile& cell : column) cell.tileState = TileState::Empty;
    }
    // The list is emptied before the blocks are destroyed.
    for (const auto& block : std::exchange(InstansiateBlockDropQObejctsList, {})) block->Owner().Destroy();
}

void BlockDropQManager::Describe(Type<BlockDropQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("dropSpeed", &BlockDropQManager::dropSpeed);
    type.Field("instantiateSpeed", &BlockDropQManager::instantiateSpeed);
    type.Field("nextCreateDelay", &BlockDropQManager::nextCreateDelay);
}

// A cell with digit 0 takes any kind without affecting the count. With two marked cells, the first
// match leaves 1 and returns, and the second reaches 0 and solves the step.
void BlockDropQManager::ConfirmAnswer(int tileIndex, int objectIndex) {
    constexpr float admireSeconds = 0.5f;
    if (!AcceptsInput() || tileIndex == 0) return;
    if (tileIndex != objectIndex) return BlockDropQManagerIncorrectAnswer();
    if (--answerCount > 0) return;
    // Drop reads this after its last delay and then keeps the candidates withdrawn.
    isCorrect = true;
    blockDropQAnswerCoordinatesInfoHolder = nullptr;  // The next step's candidates wait for their own board.
    Solve(admireSeconds);
}

// The board is null once the step is solved, hence the check. The count goes back to all marked
// cells, because the reset empties those already filled.
void BlockDropQManager::ResetAfterWrongAnswer() {
    if (blockDropQAnswerCoordinatesInfoHolder) blockDropQAnswerCoordinatesInfoHolder->ResetAllTileAndObject();
    answerCount = saveAnswerCount;
}

}  // namespace zendalo
