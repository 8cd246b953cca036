/*
 * Builds a puzzle of figures dropped into a crate: for each step it makes a random board, draws
 * the wanted pattern and lays out tappable candidate figures. MakePuzzle invents the figures and
 * piles the first one or two into a target, retrying until the figures differ and HasOneSolution
 * accepts the board. FillTheCrate then draws the target with AddBoard, reorders the figures and
 * gives each a card. Cells are digit characters throughout, and a digit is also the index into the
 * step's sprites, where 0 is the bubble. Figures are stored as rows from the top, the target as
 * columns from the bottom.
 */
#include "questions/types/block_drop.h"

#include <span>

#include "kit/drop_board.h"
#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

using Board = BlockDropQAnswerCoordinatesInfoHolder;
using Puzzle = DropPuzzle;

// One colour for each kind of block. Its size also bounds the digits that RandomFigure draws, '1'
// to '3', and the number of things that FillTheCrate asks for.
constexpr std::array kindColors{coral, sky, sun};

/// A column has at most one bubble. At level A that is on top, so the figure lands just as it looks.
Figure RandomFigure(const Step& step, Random& random) {
    const int rows = step.ByLevel(2, 3, 2), columns = step.ByLevel(2 + step.index, 3, 4);
    Figure figure(rows, std::string(columns, bubble));
    for (std::string& row : figure) {
        for (char& cell : row) cell = static_cast<char>('1' + random.IndexIn(kindColors));
    }
    // This column keeps all its blocks, so at least one column of the figure has its full height.
    const int spared = random.Int(0, columns - 1);
    for (int column = 0; column < columns; ++column) {
        if (column != spared && random.Int(0, 2) > 0)
            figure[step.level == Level::A ? 0 : random.IndexIn(figure)][column] = bubble;
    }
    return figure;
}

/// The figure in a mirror, or with two of its places exchanged.
Figure Altered(Figure figure, Random& random) {
    // Returns a reference, so that the swap below changes the figure itself and not copies of two
    // characters.
    const auto anyCell = [&]() -> char& {
        std::string& row = figure[random.IndexIn(figure)];
        return row[random.IndexIn(row)];
    };
    // The result may equal the input: a symmetric figure is its own mirror, and the two cells may
    // be the same one or hold the same kind. MakePuzzle throws such boards away. A swap can also
    // put two bubbles in one column.
    if (random.Int(0, 2) == 0) {
        for (std::string& row : figure) std::ranges::reverse(row);
    } else {
        char& first = anyCell();
        std::swap(first, anyCell());
    }
    return figure;
}

Puzzle MakePuzzle(const Step& step, Random& random) {
    constexpr int mostTries = 10000;
    for (int tries = 0; tries < mostTries; ++tries) {
        Puzzle puzzle{.drops = step.ByLevel(1, 1, 2)};
        // The first `drops` figures are the solution and the rest are altered copies that take
        // turns among them. With two drops and four figures, figure 2 is made from figure 0 and
        // figure 3 from figure 1.
        for (int i = 0; i < step.ByLevel(3, 4, 4); ++i) {
            puzzle.figures.push_back(i < puzzle.drops ? RandomFigure(step, random)
                                                      : Altered(puzzle.figures[i % puzzle.drops], random));
        }
        // One empty string for each column. The solution figures then fall onto it in order, each
        // landing on what the ones before have left.
        puzzle.target.resize(puzzle.figures[0][0].size());
        for (int i = 0; i < puzzle.drops; ++i) puzzle.target = Dropped(puzzle.target, puzzle.figures[i]);
        const bool allDiffer = std::ranges::all_of(
            puzzle.figures, [&](const Figure& f) { return std::ranges::count(puzzle.figures, f) == 1; });
        // Equal figures are ruled out first, since the check for one solution runs only if that
        // test passes.
        if (allDiffer && HasOneSolution(puzzle)) return puzzle;
    }
    // Reached only after every try has failed, so a caller never gets a board without a single
    // solution.
    throw std::logic_error("no block-drop board with one solution was found");
}

/// The bubble, and then a block for each thing.
std::vector<Asset<Sprite>> BlockSprites(const std::vector<std::string>& things) {
    constexpr Vec2 size(200);
    // The order matters: the bubble must stay at index 0, so that things[0] becomes the block for
    // digit '1'.
    std::vector sprites{Svg(size,
                            R"(<circle cx="100" cy="100" r="62" fill="#e4f4ff" fill-opacity=".6" stroke="#b5defc")"
                            R"( stroke-width="6"/><path d="M60 88a42 42 0 0 1 26-27" fill="none" stroke="#fff")"
                            R"( stroke-width="10" stroke-linecap="round"/>)")};
    for (std::size_t i = 0; i < things.size(); ++i) {
        // Throws if there are more things than colours.
        const Color color = kindColors.at(i);
        sprites.push_back(Svg(size, fmt::format(R"(<rect x="4" y="4" width="192" height="192" rx="30" fill="{}"/>)"
                                                R"(<rect x="18" y="15" width="164" height="161" rx="20" fill="{}"/>{})",
                                                color, Tint(color), NotoMarkup(things[i], {100, 96}, 138))));
    }
    return sprites;
}

void AddBlockTemplates(Object& parent, const std::vector<Asset<Sprite>>& sprites, float cell) {
    for (int kind = 0; kind < std::ssize(sprites); ++kind) {
        Object& block = Hidden(AddImage(parent, "Block", sprites[kind], {}, Vec2(cell)));
        block.Add<BlockDropQObject>().blockIndex = kind;
        // Only the bubble can burst, so the other kinds need no states.
        if (kind != 0) continue;
        States states;
        states.Add("Whole").When("bubbleAnim", "Burst");
        states.Add("Burst", Fade("", 1, 0, 0.25f).Animate("", Property::Scale, {{0, 1}, {0.25f, 1.5f, Ease::Out}}));
        states.AttachTo(block);
    }
}

void AddBoard(Step& step, const Puzzle& puzzle, const std::vector<Asset<Sprite>>& sprites) {
    const int columns = static_cast<int>(puzzle.target.size());
    // The crate is deep enough for all dropped figures stacked without loss: at level C, two drops
    // of two rows make four. The entry rows come on top of that.
    const int depth = puzzle.drops * static_cast<int>(puzzle.figures[0].size()), rows = depth + Board::entryRows;
    const float cell = step.ByLevel(195, 160, 140);
    const Vec2 size = Vec2(columns, rows) * cell;
    Object& element = step.Element({-530, 25}, size, false);
    element.tag.clear();

    Object& backdrop = AddImage(element, "Backdrop", PlateSprite(Tint(sky, 0.82f)), {}, size + Vec2(56));
    AddCard(backdrop, "Crate", {0, -cell - 6}, Vec2(columns, depth) * cell + Vec2(56, 62), Color::Hex(0xd9a566), 36);
    Object& cells = AddNode(AddNode(AddNode(element, "Pattern"), "Grid"), "Cells");
    AddBlockTemplates(AddNode(element, "Blocks"), sprites, cell);

    // The assignment yields the board's own member, so what is written to `pattern` below goes
    // straight into the component. Cells that are not marked keep '0'.
    auto& pattern = element.Add<Board>().tileLocation = Figure(rows, std::string(columns, '0'));
    const std::vector<Vec2> places = Grid(columns * rows, columns, Vec2(cell));
    for (int column = 0; column < columns; ++column) {
        const std::string& wanted = puzzle.target[column];
        for (int row = 0; row < rows; ++row) {
            Object& tile = AddNode(cells, "Cell", places[row * columns + column]);
            if (row == 0) {
                AddImage(tile, "Arrow", RoundButtonSprite(Tint(sky, 0.55f), "next"), {0, -cell / 2}, Vec2(cell / 2))
                    .SetLocalAngle(-90);
            }
            // Entry rows lie above the crate, so they get neither a hollow nor a wanted block.
            if (row < Board::entryRows) continue;
            // Rows count from the top but a target column counts from the bottom, so the index is
            // turned round. With six rows, row 5 has height 0 and row 4 has height 1; a column
            // "13" then marks '1' in row 5 and '3' in row 4, and leaves row 3 a plain hollow.
            const int height = rows - 1 - row;
            const bool isMarked = height < std::ssize(wanted);
            AddImage(tile, "Hollow", PlateSprite(isMarked ? white : Color::Hex(0xc48f52), 22), {}, Vec2(cell - 8));
            if (!isMarked) continue;
            pattern[row][column] = wanted[height];
            AddImage(tile, "Mark", sprites.at(wanted[height] - '0'), {}, Vec2(cell * 0.8f), white.WithAlpha(0.7f));
        }
    }
}

void AddCandidate(Step& step, Vec2 at, const Figure& figure, const std::vector<Asset<Sprite>>& sprites) {
    constexpr Vec2 size(480, 410);
    Object& card = step.Element(at, size, false);
    card.tag.clear();  // Whether it is right depends on what the board holds.
    auto& renderer = card.Add<SpriteRenderer>();
    renderer.sprite = CardSprite(white);
    renderer.size = size;
    renderer.sortingOrder = layer::pieces;

    const int columns = static_cast<int>(figure[0].size()), rows = static_cast<int>(figure.size());
    // The smaller of the two fits keeps cells square and inside the card. Four columns by two rows
    // give 424 / 4 = 106 and 340 / 2 = 170, so the cell is 106.
    const Vec2 fitting = (size - Vec2(56, 70)) / Vec2(columns, rows);
    const float cell = std::min(fitting.x, fitting.y);
    for (int i = 0; const Vec2 place : Grid(columns * rows, columns, Vec2(cell), {0, 8})) {
        AddSprite(card, "Block", sprites.at(figure[i / columns][i % columns] - '0'), place, Vec2(cell),
                  layer::pieces + 1);
        ++i;
    }
    AddBox(card);
    Play(card, Rock("", 1.2f, 2.6f));
    auto& candidate = card.Add<BlockDropQObjectInfoHolder>();
    // The component gets the same digits that are drawn on the card, so what is shown and what is
    // held agree.
    candidate.blockLocation = figure;
    OnQuietTap(card, candidate, "CreatBlock").disabledColor = white.WithAlpha(0.6f);
}

void FillTheCrate(QuestionKit& kit) {
    auto& manager = kit.Manager<BlockDropQManager>(QuestionCategory::SpacePerceptual, "fill_the_crate");
    manager.dropSpeed = 7;
    manager.instantiateSpeed = 0.35f;
    manager.nextCreateDelay = 0.7f;
    const Line twoBlocks("fill_the_crate_twice");
    for (Step& step : kit.Steps()) {
        // Not const, because the figures are put in a new order below. The target is already built
        // by then and does not change with them.
        Puzzle puzzle = MakePuzzle(step, kit.random);
        const std::vector<Asset<Sprite>> sprites = BlockSprites(kit.Things(kindColors.size()));
        AddBoard(step, puzzle, sprites);
        if (puzzle.drops > 1) {
            step.question.explanations = twoBlocks.Texts();
            step.question.readingAudios = twoBlocks.Voices();
        }

        const int count = static_cast<int>(puzzle.figures.size());
        // A view, not a copy: shuffling it reorders puzzle.figures itself and leaves figure 0, the
        // first of the solution, in front.
        std::span others = std::span(puzzle.figures).subspan(1);
        kit.random.Shuffle(others);
        // Must follow the shuffle, which would otherwise move the answer away from the place
        // chosen for it. With two drops, the second solution figure stays wherever the shuffle or
        // this swap puts it.
        std::swap(puzzle.figures[0], puzzle.figures[kit.AnswerPlace(count)]);
        const std::vector<Vec2> places = Grid(count, 2, {520, 445}, {410, 20});
        for (int i = 0; i < count; ++i) AddCandidate(step, places[i], puzzle.figures[i], sprites);
        // Without the "seconds" option this recipe adds no timer.
        if (kit.brief.options.Has("seconds")) step.AddTimer(kit.brief.options["seconds"].Number());
        step.HintChoice(places);
    }
}

const QuestionRecipe recipe("fill_the_crate", FillTheCrate);

}  // namespace
}  // namespace zendalo::content
