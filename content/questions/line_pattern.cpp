#include "questions/types/line_pattern.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

constexpr float gridHeight = 870, gridWidth = 1880;  // What the dots may cover.
constexpr float lineWidth = 0.19f;  // World units.
constexpr std::array figureColors{coral, sky};

using Cell = glm::ivec2;

/// Figures as walks over the cells of a grid, each step to one of the eight neighbours. A line between two cells
/// that follow each other then passes no other dot, and no two lines cross.
class Walks {
public:
    Walks(Cell cells, Random& random) : columns(cells.x), rows(cells.y), random(random) {}

    /// Adds a walk of `length` cells that keeps off the earlier ones, or returns false.
    bool Add(int length) {
        std::vector<Cell> walk{{random.Int(0, columns - 1), random.Int(0, rows - 1)}};
        if (IsTaken(walk[0])) return false;
        while (std::ssize(walk) < length) {
            std::vector<Cell> next;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const Cell to = walk.back() + Cell(dx, dy);
                    if ((dx || dy) && IsFree(to, walk) && !Crosses(walk.back(), to, walk)) next.push_back(to);
                }
            }
            if (next.empty()) return false;
            walk.push_back(random.Pick(next));
        }
        // A straight row would be no figure, and would need no looking.
        const auto isAcross = [&](int axis) {
            return std::ranges::any_of(walk, [&](Cell cell) { return cell[axis] != walk[0][axis]; });
        };
        if (!isAcross(0) || !isAcross(1)) return false;
        walks.push_back(std::move(walk));
        return true;
    }

    std::vector<std::vector<Cell>> walks;

private:
    int columns, rows;
    Random& random;

    bool IsTaken(Cell cell) const {
        return std::ranges::any_of(walks, [&](const auto& walk) { return std::ranges::count(walk, cell) > 0; });
    }
    bool IsFree(Cell cell, const std::vector<Cell>& walk) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < columns && cell.y < rows && !IsTaken(cell) &&
               std::ranges::count(walk, cell) == 0;
    }
    /// A diagonal step may not cross the other diagonal of its square.
    bool Crosses(Cell from, Cell to, const std::vector<Cell>& walk) const {
        if (from.x == to.x || from.y == to.y) return false;
        const Cell a(from.x, to.y), b(to.x, from.y);
        const auto links = [&](const std::vector<Cell>& each) {
            for (std::size_t i = 1; i < each.size(); ++i) {
                if ((each[i - 1] == a && each[i] == b) || (each[i - 1] == b && each[i] == a)) return true;
            }
            return false;
        };
        return links(walk) || std::ranges::any_of(walks, links);
    }
};

Walks MakeWalks(Random& random, Cell cells, int figures, int length) {
    constexpr int mostTries = 2000;
    for (int tries = 0; tries < mostTries; ++tries) {
        Walks walks(cells, random);
        int made = 0;
        while (made < figures && walks.Add(length)) ++made;
        if (made == figures) return walks;
    }
    throw std::runtime_error("no room for the figures of a dot-to-dot");
}

/// The colours of a dot, idle and chosen, on which the thing stands out.
struct DotColours {
    Color idle, chosen;
};

DotColours ColoursFor(const Asset<Sprite>& thing, Color figure) {
    const Color idle = BackingFor(thing, pictureBackings);
    std::vector<Color> chosen;
    for (const Color colour : {Tint(figure, 0.7f), Tint(figure, 0.35f), figure})
        if (colour != idle) chosen.push_back(colour);
    return {idle, BackingFor(thing, chosen)};
}

/// A round dot with so many things on it, and at level A its number too.
Object& AddDot(Step& step, Vec2 at, float side, int figure, int order, int length, const std::string& thing,
               DotColours colours) {
    Object& element = step.Element(at, Vec2(side), true);
    MakeCanvas(element, layer::pieces + 1);
    auto& dot = element.Add<LinePatternQDot>();
    dot.objectTypeNum = figure;
    dot.objectOrderNum = order;
    dot.objectCountNum = order == 0 || order == length - 1 ? 1 : 2;
    dot.baseColor = white;
    dot.SelectColor = figureColors.at(figure);
    dot.defaultSprite = DiscSprite(colours.idle);
    dot.changeSprite = DiscSprite(colours.chosen);
    dot.linePos = element;

    dot.dotOutLineImage = AddImage(element, "Outline", DiscSprite(white), {}, Vec2(side + 26)).Get<Image>();
    AddImage(element, "Lip", DiscSprite(Shade(colours.idle)), {0, -7}, Vec2(side));
    dot.elementImage = AddImage(element, "Face", dot.defaultSprite, {0, 3}, Vec2(side - 6)).Get<Image>();
    const bool isNumbered = step.level == Level::A;
    // Five or six stand in two rows of three, in the widest band of the dot that holds them.
    const Vec2 area = isNumbered ? Vec2(0.64f) : length > 4 ? Vec2(0.86f, 0.6f) : Vec2(0.76f);
    AddMany(element, Noto(thing), order + 1, {0, isNumbered ? 0.08f * side : 3.f}, side * area, length);
    if (isNumbered) {
        AddText(element, std::to_string(order + 1), {0, -side * 0.34f}, {side * 0.5f, side * 0.26f},
                {.size = side * 0.2f, .color = ink});
    }
    element.Add<CircleCollider>().radius = side / 2;
    return element;
}

/// Dots that show one thing, two things, three things and on, scattered over a grid: joined in counting order, they
/// make a figure. At level C two kinds of things make two figures, each counted on its own. The options:
/// "in_order" makes each figure start at one, and a mistake wipe the drawing; "seconds" adds a timer.
void JoinTheDots(QuestionKit& kit) {
    const bool isInOrder = kit.brief.options.Flag("in_order");
    auto& manager = kit.Manager<LinePatternQManager>(QuestionCategory::Numerical,
                                                     isInOrder ? "join_the_dots_from_one" : "join_the_dots");
    manager.isInOrder = isInOrder;
    manager.maxPackageNumber = 2;

    manager.lineRenderer = AddLine(manager.Owner(), "Line Template", lineWidth, ink);
    Hidden(manager.lineRenderer->Owner());

    for (Step& step : kit.Steps(2, 2, 2)) {
        const Cell cells = step.ByLevel(Cell(4, 2), Cell(5, 2), Cell(6, 3));
        const int figures = step.ByLevel(1, 1, 2);
        const int length = step.ByLevel(4, 6, 5) - (step.level == Level::B ? 1 - step.index : 0);
        // The dots are as large as the board allows, as the things on them are counted, but leave room between them
        // for the lines.
        const float share = step.ByLevel(0.8f, 0.82f, 0.84f);
        const Vec2 room = Vec2(cells) - 1.f + share;
        const float spacing = std::min(gridWidth / room.x, gridHeight / room.y), side = spacing * share;
        const Vec2 pitch(spacing);
        const std::vector<std::string> things = kit.Things(figures, IsOneThing);
        const Walks walks = MakeWalks(kit.random, cells, figures, length);
        if (const float seconds = kit.brief.options.Number("seconds", 0); seconds > 0) step.AddTimer(seconds);

        // The figures stand in the middle of the board, wherever on the grid they were drawn.
        Vec2 low(cells), high(0);
        for (const auto& walk : walks.walks) {
            for (const Cell cell : walk) {
                low = glm::min(low, Vec2(cell));
                high = glm::max(high, Vec2(cell));
            }
        }
        const auto placeOf = [&](Cell cell) { return (Vec2(cell) - (low + high) / 2.f) * Vec2(pitch.x, -pitch.y); };
        Object& complete = step.Complete(0.9f);
        MakeCanvas(complete, layer::pieces + 2);
        for (int figure = 0; figure < figures; ++figure) {
            const DotColours colours = ColoursFor(Noto(things[figure]), figureColors.at(figure));
            for (int order = 0; order < length; ++order) {
                const Vec2 at = placeOf(walks.walks[figure][order]);
                AddDot(step, at, side, figure, order, length, things[figure], colours);
                Play(AddImage(complete, "Shine", Noto("sparkles"), at + side * 0.36f, Vec2(side * 0.36f)),
                     PopIn("", 0.05f * static_cast<float>(order)));
            }
        }
        std::vector<Vec2> dots;
        for (const auto& walk : walks.walks) {
            for (const Cell cell : walk) dots.push_back(placeOf(cell));
        }
        step.HintPieceDrag(dots);
    }
}

const QuestionRecipe recipe("join_the_dots", JoinTheDots);

}  // namespace
}  // namespace zendalo::content
