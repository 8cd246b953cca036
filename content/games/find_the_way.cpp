// A garden of path tiles between an anthill and a treat: the child turns the tiles until the path joins, and the ant
// walks along it to the treat.

#include "weekend/games/find_the_way.h"

#include "kit/game_kit.h"
#include "kit/hints.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = FindTheWayEQManager;
using Tile = FindTheWayEQObject;

// The pitch is 16 larger than a tile, which leaves a narrow gap between neighbours.
constexpr float cell = 230, tileSize = 214;
constexpr Vec2 boardCentre{250, 20};
constexpr Color grass = Color::Hex(0x9ed36a), soil = Color::Hex(0xc98f55), soilDark = Color::Hex(0x9c6a3a);
const std::array treats{"strawberry", "red-apple", "cookie", "cherries", "watermelon", "honey-pot", "cheese-wedge"};

// The order matters: the sides run counter-clockwise from East, so adding 1 is a quarter turn and
// adding 2 the opposite side. Opposite and AnswerDegree both calculate with these values.
enum Side { East, North, West, South };

// One tile of the path, with the sides through which the walker enters and leaves.
struct Cell {
    int column, row;  ///< Row 0 at the bottom.
    Side in, out;
};

Side Opposite(Side side) { return Side((side + 2) % 4); }

/// A walk from the left edge to the right one. Columns of even number may climb or fall; those between go straight
/// across, so that no two tiles touch unless the path joins them.
std::vector<Cell> ChoosePath(int columns, int rows, Random& random) {
    std::vector<Cell> path;
    int row = random.Int(0, rows - 1);
    Side in = West;
    for (int column = 0; column < columns; ++column) {
        // Columns 0, 2 and 4 may change row. The inner loop draws until it gets a different row,
        // so `rows` must be at least 2 or it would never end.
        int target = row;
        if (column % 2 == 0 && random.Int(0, 3) > 0) {
            while (target == row) target = random.Int(0, rows - 1);
        }
        // Adds a tile for each row the path leaves vertically. Climbing from row 0 to 2 in the
        // first column gives West to North, then South to North, and the push after the loop adds
        // South to East in row 2. Entering a tile always uses the side opposite to the last exit.
        while (row != target) {
            const Side out = target > row ? North : South;
            path.push_back({column, row, in, out});
            row += target > row ? 1 : -1;
            in = Opposite(out);
        }
        path.push_back({column, row, in, East});
        in = West;
    }
    return path;
}

bool IsStraight(const Cell& cell) { return cell.in == Opposite(cell.out); }

/// The turn at which the tile joins its two sides. A straight tile lies east to west at 0; a curve joins west and
/// south at 0, and each quarter turn counter-clockwise moves both sides on by one.
int AnswerDegree(const Cell& cell) {
    // The direction of travel does not matter, so both orders of the sides are accepted. For a
    // path from South to East, turn 0 offers West and South, turn 1 offers South and East, and the
    // answer is 90.
    if (IsStraight(cell)) return cell.in == East || cell.in == West ? 0 : 90;
    for (int turn = 0; turn < 4; ++turn) {
        const Side a = Side((West + turn) % 4), b = Side((South + turn) % 4);
        if ((cell.in == a && cell.out == b) || (cell.in == b && cell.out == a)) return 90 * turn;
    }
    throw std::logic_error("a path tile joins a side to itself");
}

Asset<Sprite> TileSprite(bool isStraight) {
    // The path's ends lie at the middle of the tile's sides, 107 of 214, so tiles meet at every
    // quarter turn. The curve goes from the left side to the bottom, which is the west and south
    // that AnswerDegree takes as 0; changing one means changing the other.
    const std::string way = isStraight ? "M0 107H214" : "M0 107A107 107 0 0 1 107 214";
    return Svg(Vec2(tileSize),
               fmt::format(R"x(<rect x="3" y="3" width="208" height="208" rx="26" fill="{0}" stroke="{1}" )x"
                           R"x(stroke-width="6"/><path d="{2}" fill="none" stroke="{3}" stroke-width="92" )x"
                           R"x(stroke-linecap="butt"/><path d="{2}" fill="none" stroke="{4}" stroke-width="70" )x"
                           R"x(stroke-linecap="butt"/><path d="{2}" fill="none" stroke="{3}" stroke-width="6" )x"
                           R"x(stroke-dasharray="4 22" stroke-linecap="round"/>)x",
                           grass, Shade(grass), way, soilDark, soil));
}

Asset<Sprite> AnthillSprite() {
    return Svg({300, 200}, fmt::format(R"x(<path d="M10 190Q150 -40 290 190Z" fill="{}"/>)x"
                                       R"x(<ellipse cx="150" cy="150" rx="34" ry="26" fill="#4a3020"/>)x",
                                       soil));
}

void AddRound(GameKit& kit, Round& round) {
    const int columns = round.ByLevel(3, 4, 5), rows = round.ByLevel(2, 3, 3);
    // The last three characters become the animation flag further down, so any new name must still
    // end in something that tells the rounds apart.
    round.object.name = fmt::format("Way {}{:02}", Constants::levels.at(static_cast<int>(round.level)), round.index);
    const std::vector<Cell> path = ChoosePath(columns, rows, kit.random);
    const auto centreOf = [&](int column, int row) {
        // Centres the grid on the board. With three columns, column 0 lies 230 left of the centre,
        // at x = 20; with two rows they lie 115 above and below it.
        return boardCentre + Vec2(cell * (static_cast<float>(column) - static_cast<float>(columns - 1) / 2),
                                  cell * (static_cast<float>(row) - static_cast<float>(rows - 1) / 2));
    };
    AddCard(round.object, "Garden", boardCentre,
            Vec2(cell * static_cast<float>(columns) + 60, cell * static_cast<float>(rows) + 60), Shade(grass), 60);
    // The decorations have their own generator, so they take no numbers from kit.random, which
    // shapes the path and the turns. The seed differs between levels as long as indexes stay below
    // 7.
    Random decor(7 * static_cast<int>(round.level) + round.index);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (std::ranges::any_of(path, [&](const Cell& c) { return c.column == column && c.row == row; })) continue;
            AddImage(round.object, "Flowers", Noto(decor.Pick(std::array{"blossom", "tulip", "herb", "rock"}), 150),
                     centreOf(column, row), Vec2(150));
        }
    }
    const Vec2 start = centreOf(0, path.front().row) + Vec2(-cell * 0.95f, 0);
    const Vec2 end = centreOf(columns - 1, path.back().row) + Vec2(cell * 0.95f, 0);
    AddImage(round.object, "Anthill", AnthillSprite(), start + Vec2(0, -30));

    std::vector<Tile*> tiles;
    std::vector<Vec2> walk{start};
    for (const Cell& place : path) {
        const Vec2 at = centreOf(place.column, place.row);
        walk.push_back(at);
        // tiles.size() is read before the tile is added, so the names count from "Element 0" in
        // walking order.
        Object& element = AddImage(round.object, fmt::format("Element {}", tiles.size()), TileSprite(IsStraight(place)),
                                   at, Vec2(tileSize));
        auto& tile = element.Add<Tile>();
        tile.type = IsStraight(place) ? Tile::Type::Bar : Tile::Type::Sickle;
        tile.answerDegree = AnswerDegree(place);
        // Most tiles start turned away, and at least the first.
        const int turns = tiles.empty() || kit.random.Int(0, 3) > 0 ? kit.random.Int(1, 3) : 0;
        element.SetLocalAngle(static_cast<float>(tile.answerDegree + 90 * turns));
        // Judged by the offset from the answer and not by the angle itself: any whole number of
        // cycles counts as joined, so a tile left at 0 turns starts out right.
        tile.isAnswer = (90 * turns) % tile.Cycle() == 0;
        OnQuietTap(element, tile, "OnButtonClicked");
        tiles.push_back(&tile);
    }
    walk.push_back(end);

    Object& lights = AddNode(round.object, "Lights");
    // Skips the anthill and the treat at the two ends of the walk, which leaves one light for each
    // tile.
    for (std::size_t i = 1; i + 1 < walk.size(); ++i)
        Play(AddImage(lights, "Light", GlowSprite(Tint(sun, 0.2f)), walk[i], Vec2(200)),
             Pulse("", 1.2f, 0.5f + 0.05f * static_cast<float>(i % 4)));
    // Has no picture yet; the candidates go to the manager's rewardSprites in FindTheWay.
    AddImage(round.object, "Reward", nullptr, end, Vec2(190));
    AddImage(round.object, "Walker", Noto("ant", 150), start, Vec2(150));

    // The walker's way: a steady pace from the anthill through every tile to the treat.
    std::vector<Key> xs, ys, waddle;
    constexpr float walkSeconds = 4.2f;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        // Every leg takes the same time, whatever the length of the path. Three tiles make five
        // points, with keys at 0, 1.05, 2.1, 3.15 and 4.2 seconds.
        const float time = walkSeconds * static_cast<float>(i) / static_cast<float>(walk.size() - 1);
        xs.push_back({time, walk[i].x, Ease::Linear});
        ys.push_back({time, walk[i].y, Ease::Linear});
    }
    // The lean changes sides every 0.21 seconds and ends at -8, which is why "Arrived" sets the
    // angle back to 0.
    for (int step = 0; step <= 20; ++step)
        waddle.push_back({walkSeconds * static_cast<float>(step) / 20, step % 2 == 0 ? -8.f : 8.f});
    const std::string flag = round.object.name.substr(round.object.name.size() - 3);
    const Clip facing = Clip().Hold("Walker", ScaleX, -1);  // The picture looks to the left.
    States states;
    states.Add("Waiting", facing + Clip().Hold("Walker", X, start.x).Hold("Walker", Y, start.y)).When(flag, "Walking");
    states
        .Add("Walking",
             facing + Clip().Animate("Walker", X, xs).Animate("Walker", Y, ys).Animate("Walker", Angle, waddle))
        .When(flag, "Arrived", 0);
    // The walker stops 90 to the left of the treat's centre and hops there while the treat pulses.
    states.Add("Arrived", facing + Clip().Hold("Walker", X, end.x - 90).Hold("Walker", Angle, 0) +
                              Swing("Walker", Y, end.y, end.y + 60, 0.5f) + Pulse("Reward", 1.2f, 0.5f));
    states.AttachTo(round.object);

    // Whatever every round needs must be built before this return.
    if (!round.mayBeFirst) return;
    // After the curtain has opened, the voice explains and the hand taps the first tile.
    const float afterOpening = 1.5f + Line("find_the_way_invitation").LongestSeconds();
    Object& guide = AddNode(round.object, "Guide");
    kit.Instruct(guide, afterOpening);
    AddTapHint(guide, {walk.at(1)}, afterOpening + 1);
}

void FindTheWay(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::SpacePerceptual,
                                          .invitation = "find_the_way_invitation",
                                          .instruction = "find_the_way",
                                          .sounds = {"correct", "footsteps", "fanfare", "whoosh"}});
    kit.AddHost();
    for (const char* treat : treats) manager.rewardSprites.push_back(Noto(treat, 190));
    for (Round& round : kit.Rounds(3)) AddRound(kit, round);
    kit.GradeByTime({{{20, 40}, {30, 60}, {40, 80}}});
}

const GameRecipe recipe("find_the_way", FindTheWay);

}  // namespace
}  // namespace zendalo::content
