/*
 * Sets up a single screen for free drawing: a board, a row of pens below it, stickers at its right
 * and a snapshot button. The board and the tools are built separately, and both hand what they
 * create to the same DrawingQManager. Positions are derived from the board's place and size,
 * except for the stickers and the snapshot button, which have fixed ones.
 */
#include "questions/types/drawing.h"

#include "kit/pens.h"
#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

constexpr int stickersShown = 6;

constexpr Vec2 boardAt{-150, 60}, boardSize{1560, 800};
constexpr float toolsY = -440, penPitch = 176, stickerSide = 164;
constexpr Vec2 snapshotAt{800, -300};

Object& AddPaintBoard(Object& parent, DrawingQManager& manager) {
    // The easel is 22 larger on each side and sits 8 lower, so 14 of it shows above the board and
    // 30 below.
    AddCard(parent, "Easel", boardAt + Vec2(0, -8), boardSize + Vec2(44), Shade(sand), 56);
    Object& board = AddImage(parent, "Paint Board", PlateSprite(white, 40), boardAt, boardSize);
    AddBox(board, boardSize);
    // The template is hidden so that it does not show as a line on the board. Its width and colour
    // come from the manager's constants.
    auto& line = Hidden(AddNode(board, "Line Template")).Add<LineRenderer>();
    line.sortingOrder = layer::pieces;
    line.width = DrawingQManager::lineWidth;
    line.color = DrawingQManager::defaultLineColor;
    manager.paintBoard = board;
    manager.line = line;
    return board;
}

void AddTools(Object& parent, DrawingQManager& manager, Random& random) {
    Object& tools = AddNode(parent, "Tools");
    std::vector<Vec2> places;
    for (std::size_t i = 0; i < pens.size(); ++i)
        places.emplace_back(boardAt.x - boardSize.x / 2 + 90 + penPitch * static_cast<float>(i), toolsY);
    // The list ends with one place more than there are pens. It is measured from the board's right
    // edge, at x = 540, while the pens start at x = -840 from the left.
    places.emplace_back(boardAt.x + boardSize.x / 2 - 90, toolsY);
    AddPens(tools, manager, places);

    const std::vector<std::string> shown =
        random.Sample(std::vector<std::string>(paperStickers.begin(), paperStickers.end()), stickersShown);
    // The two columns stand clear of the board: its right edge is at x = 630, and the left column
    // starts near 832 - 89 - 82 = 661.
    const std::vector<Vec2> stickerPlaces = Grid(stickersShown, 2, Vec2(stickerSide + 14), {832, 200});
    for (int i = 0; i < stickersShown; ++i)
        AddStickerButton(tools, manager, Noto(shown[i]), StickerTemplateName(shown[i]), stickerPlaces[i], stickerSide);

    const SnapshotButton snapshot = AddSnapshotButton(tools, manager, "SnapScreenShot", snapshotAt);
    manager.screenShotButton = snapshot.button;
    manager.cameraJumpAnim = snapshot.jumpAnim;
}

/// Free drawing, the same at every level: a snapshot ends the whole question, so it has one step.
void DrawAPicture(QuestionKit& kit) {
    auto& manager = kit.Manager<DrawingQManager>(QuestionCategory::Creative, "draw_a_picture");
    Step& step = kit.Steps(1, 0, 0).front();
    // Only the first level is given a step, so the other two levels are pointed at that same one.
    manager.bStep = manager.cStep = manager.aStep;
    AddPaintBoard(step.object, manager);
    AddTools(step.object, manager, kit.random);
    const Vec2 at = boardAt;
    step.HintDrag(
        {at + Vec2(-420, -60), at + Vec2(-210, 140), at + Vec2(0, -80), at + Vec2(210, 140), at + Vec2(420, -60)});
}

const QuestionRecipe recipe("draw_a_picture", DrawAPicture);

}  // namespace
}  // namespace zendalo::content
