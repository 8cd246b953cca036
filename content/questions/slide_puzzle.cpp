/*
 * Builds a puzzle on a grid of three rows, where coloured pieces have to get to their marked cells
 * past walls. MakeBoard draws random layouts until one passes its checks, AddCell paints the
 * cells, and SlideHome lays the movable pieces on top. The digits of the board tie these together:
 * '0' is a free cell, '9' a wall, and '1' upward the home of a piece, the same number that the
 * piece carries in correctIndex.
 */
#include "questions/types/slide_puzzle.h"

#include <numeric>

#include "kit/question_kit.h"
#include "kit/slide_board.h"

namespace zendalo::content {
namespace {

constexpr int rows = 3;
constexpr float cellSide = 280;
constexpr Vec2 gridCentre{0, 5};
// Indexed by piece. There are at most three pieces, and a fourth would make at() throw.
constexpr std::array pieceColors{coral, sky, lilac};

/// Draws boards until one is proved solvable in as many moves as suit the step. Every move can be taken back, so it
/// stays solvable whatever the child does.
SlideBoard MakeBoard(Random& random, const Step& step) {
    constexpr int mostTries = 5000;
    const int columns = step.ByLevel(3, 4, 5), pieces = step.ByLevel(2, 2, 3), walls = step.ByLevel(1, 3, 4);
    const int fewestMoves = step.ByLevel(3, 6, 10) + step.index;
    std::vector<int> cells(rows * columns);
    std::iota(cells.begin(), cells.end(), 0);
    for (int tries = 0; tries < mostTries; ++tries) {
        random.Shuffle(cells);
        // The shuffled cells are dealt from the front: starts first, then homes, then walls, so no
        // two of them share a cell. At level A that uses 2 + 2 + 1 of the 9 cells, at level C 3 +
        // 3 + 4 of 15.
        SlideBoard board{columns, std::string(cells.size(), '0'), {cells.begin(), cells.begin() + pieces}};
        for (int i = 0; i < pieces + walls; ++i)
            board.digits[cells[pieces + i]] = i < pieces ? static_cast<char>('1' + i) : '9';
        const auto route = board.Route(true);
        // The route may be one move longer than the minimum but no more. In the second step of
        // level B that means 7 or 8 moves. The length is tested first, so the second search runs
        // just for boards that fit.
        const bool suits = route && std::ssize(*route) >= fewestMoves && std::ssize(*route) <= fewestMoves + 1;
        // Where no piece can reach another's home there would be nothing to decide.
        if (suits && board.Route(false)) return board;
    }
    throw std::runtime_error("no solvable slide puzzle was found");
}

void AddCell(Object& cells, Vec2 at, char digit, const std::vector<std::string>& things) {
    const Vec2 size(cellSide - 14);
    const bool isWall = digit == '9';
    Object& cell = AddImage(cells, "Cell", PlateSprite(isWall ? Shade(leaf) : paper, 32), at, size);
    if (isWall) AddImage(cell, "Wall", Noto("rock"), {}, Vec2(220));
    // Needed before the lookups below, because '0' and '9' would give the indices -1 and 8.
    if (isWall || digit == '0') return;
    const Color color = pieceColors.at(digit - '1');
    AddImage(cell, "Home", PlateSprite(Tint(color, 0.8f), 32), {}, size);
    AddImage(cell, "Rim", RimSprite(color, 32), {}, size);
    AddImage(cell, "Owner", Noto(things.at(digit - '1')), {}, Vec2(150), white.WithAlpha(0.45f));
}

void SlideHome(QuestionKit& kit) {
    kit.Manager<SlidePuzzleQManager>(QuestionCategory::SpacePerceptual, "slide_home");
    for (Step& step : kit.Steps(2, 2, 2)) {
        const SlideBoard board = MakeBoard(kit.random, step);
        const int columns = board.columns, pieces = static_cast<int>(board.places.size());
        const std::vector<std::string> things = kit.Things(pieces);
        const std::vector<Vec2> places = Grid(rows * columns, columns, Vec2(cellSide), gridCentre);

        Object& grid = AddNode(step.Example(), "Grid");
        AddImage(grid, "Lawn", PlateSprite(Tint(leaf, 0.3f)), gridCentre, Vec2(columns, rows) * cellSide + 40.f);
        Object& cells = AddNode(grid, "Cells");
        for (int i = 0; i < rows * columns; ++i) AddCell(cells, places[i], board.digits[i], things);
        auto& digits = grid.Add<SlidePuzzleQExampleGrid>().stateIndicesString;
        // Cuts the digits into one string for each row. With four columns, row 1 is made of
        // characters 4 to 7.
        for (int row = 0; row < rows; ++row) digits.push_back(board.digits.substr(row * columns, columns));

        for (int i = 0; i < pieces; ++i) {
            // This is the cell where the piece starts. The cell it has to reach is the one that
            // bears its digit.
            const int home = board.places[i];
            Object& element = step.Element(places[home], Vec2(cellSide - 44), true);
            element.Add<Image>().sprite = CardSprite(pieceColors.at(i));
            AddImage(element, "Disc", DiscSprite(white), {0, 7}, Vec2(200));
            Play(AddImage(element, "Picture", Noto(things[i]), {0, 7}, Vec2(160)), Rock());
            // The box is wider than the visible card, 276 against 236, and still leaves a gap of 4
            // to a piece in the next cell.
            AddBox(element, Vec2(cellSide - 4));
            auto& piece = element.Add<SlidePuzzleQObject>();
            // Counts from 1 to match the digits, where 0 stands for a free cell.
            piece.correctIndex = i + 1;
            // Column first, then row: cell 6 of a board with four columns is (2, 1).
            piece.elementTileGrid = Vec2(home % columns, home / columns);
        }
        std::vector<Vec2> onBoard;
        for (int i = 0; i < pieces; ++i) onBoard.push_back(places[board.places[i]]);
        step.HintPieceDrag(onBoard);
    }
}

const QuestionRecipe recipe("slide_home", SlideHome);

}  // namespace
}  // namespace zendalo::content
