// Figures made of the seven tangram pieces, a cat, a sailboat and a fish unless the option "figures" names three
// others. Some pieces have slipped out of the figure.

#include "weekend/games/drag_tangram.h"

#include <numeric>

#include "kit/game_kit.h"
#include "kit/tangram.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = DragTangramEQManager;

/// The leg of a small triangle, in canvas units: the least at which the narrowest pieces, the small triangle on its
/// long side and the rhomboid, are a least touch across. Every other length of the set follows from it.
const float unit = tangram::UnitFor(leastTouchSize);
/// The figures stand on the left of the board and the loose pieces lie on a shelf on their right, where all seven
/// of them nest at level C.
constexpr Vec2 boardCentre{stage::centre.x, -100}, boardSize{stage::size.x, 1190};
constexpr float boardMargin = 20, dropSlack = 40;
constexpr Color shadowFill = Color::Hex(0xe6dac0), shadowLine = Color::Hex(0x9c8a72);
constexpr std::array paints{coral, sun, sky, leaf, lilac, Color::Hex(0xf48fb1), Color::Hex(0x4dc3b5)};

using tangram::Figure, tangram::Piece;

Rect BoundsOf(const Figure& figure) { return figure.Bounds(); }

/// A point of the figure on the board, where the figure has its middle at `figureCentre`.
Vec2 OnBoard(const Figure& figure, Vec2 figureCentre, Vec2 point) {
    return figureCentre + (point - BoundsOf(figure).Centre()) * unit;
}

/// Where the loose piece is touched, in canvas units about the middle of its box.
std::vector<Vec2> TouchedIn(const Piece& piece) {
    std::vector<Vec2> outline;
    for (const Vec2 corner : piece.corners) outline.push_back((corner - piece.Bounds().Centre()) * unit);
    return tangram::Grown(outline, tangram::touchSlack);
}

/// SVG markup of the piece's outline, in a picture whose top left is `corner` (in units, y upwards).
std::string PathOf(const Piece& piece, Vec2 topLeft) {
    std::string path = "M";
    for (const Vec2 point : piece.corners)
        path += fmt::format("{:.1f} {:.1f} ", (point.x - topLeft.x) * unit, (topLeft.y - point.y) * unit);
    return path + "Z";
}

Asset<Sprite> PieceSprite(const Piece& piece, Color paint) {
    const Rect bounds = piece.Bounds();
    return Svg(bounds.Size() * unit,
               fmt::format(R"(<path d="{}" fill="{}" stroke="{}" stroke-width="6" stroke-linejoin="round"/>)",
                           PathOf(piece, {bounds.min.x, bounds.max.y}), paint, Shade(paint)),
               {.border = 4});
}

/// The figure's outline, the pieces that are still in it in colour, and, below level C, the lines between the
/// missing ones.
Asset<Sprite> FigureSprite(const Figure& figure, const std::vector<bool>& isMissing, bool showsLines) {
    const Rect bounds = BoundsOf(figure);
    const Vec2 topLeft{bounds.min.x, bounds.max.y};
    std::string shadow, lines, kept;
    for (std::size_t i = 0; i < figure.pieces.size(); ++i) {
        const std::string path = PathOf(figure.pieces[i], topLeft);
        shadow += fmt::format(R"(<path d="{}"/>)", path);
        if (isMissing[i]) {
            if (showsLines) lines += fmt::format(R"(<path d="{}"/>)", path);
        } else {
            const Color paint = paints.at(i);
            kept += fmt::format(R"(<path d="{}" fill="{}" stroke="{}" stroke-width="6" stroke-linejoin="round"/>)",
                                path, paint, Shade(paint));
        }
    }
    return Svg(
        bounds.Size() * unit + Vec2(24),
        fmt::format(
            R"x(<g transform="translate(12 12)"><g fill="{0}" stroke="{0}" stroke-width="16" stroke-linejoin="round">{1}</g>)x"
            R"x(<g fill="none" stroke="{2}" stroke-width="5" stroke-dasharray="12 10" stroke-linejoin="round">{3}</g>{4}</g>)x",
            shadowFill, shadow, shadowLine, lines, kept));
}

Vec2 ElementSize(const Piece& piece) { return glm::max(piece.Bounds().Size() * unit, Vec2(leastTouchSize)); }

/// The finished figure smiles, hops by `hop` and throws confetti, and what it stands for appears beside it.
Clip Finale(bool hasHint, float hop) {
    return Shown("Pieces/Tray", false) + (hasHint ? Shown("Pieces/Hint", false) : Clip()) + Shown("Figure/Face", true) +
           Shown("Figure/Confetti", true) +
           Clip().Animate("", Y,
                          {{0, 0},
                           {0.3f, hop, Ease::Out},
                           {0.6f, 0, Ease::In},
                           {0.9f, hop * 2 / 3, Ease::Out},
                           {1.2f, 0, Ease::In}}) +
           Clip().Animate("Figure/Creature", Scale, {{1.2f, 0}, {1.6f, 1.1f}, {1.8f, 1}}) +
           Shown("Figure/Creature", true);
}

void AddRound(GameKit& kit, const Round& round, const Figure& figure, const tangram::Layout& layout) {
    tangram::RequireWidthsOf(unit, leastTouchSize);
    const Vec2 figureCentre = layout.figures.Centre();
    const int missingCount = round.ByLevel(3, 5, 7);
    std::vector<int> loose(figure.pieces.size());
    std::iota(loose.begin(), loose.end(), 0);
    loose = kit.random.Sample(loose, missingCount);
    std::vector<bool> isMissing(figure.pieces.size(), false);
    for (const int i : loose) isMissing[i] = true;

    Object& picture = AddNode(round.object, "Figure");
    AddImage(picture, "Outline", FigureSprite(figure, isMissing, round.level != Level::C),
             OnBoard(figure, figureCentre, BoundsOf(figure).Centre()));
    Play(picture, PopIn("Outline"));
    // The smile sits whole inside one piece, and over the pieces that the child brings.
    const tangram::Room room = tangram::RoomAt(figure, figure.face);
    Object& face = Hidden(AddNode(picture, "Face", OnBoard(figure, figureCentre, room.centre)));
    MakeCanvas(face, layer::pieces + 5);
    AddImage(face, "Eyes", Noto("smiling-face-with-smiling-eyes"), {},
             Vec2(std::min(150.f, 1.8f * room.radius * unit)));
    constexpr float creatureSize = 220;
    Hidden(AddImage(picture, "Creature", Noto(figure.creature),
                    {layout.figures.max.x + boardMargin + creatureSize / 2, figureCentre.y + 330}, Vec2(creatureSize)));
    Hidden(AddBurst(picture, "Confetti", figureCentre, 700, 24));

    Object& holder = AddNode(round.object, "Pieces");
    Object& shelf = AddTray(holder, layout.shelf.Centre(), layout.shelf.Size());
    std::optional<std::vector<Vec2>> places;
    for (int attempt = 0; !places; ++attempt) {
        if (attempt == 100) throw std::logic_error("the pieces of the " + figure.name + " do not fit on the shelf");
        kit.random.Shuffle(loose);
        std::vector<std::vector<Vec2>> outlines;
        for (const int i : loose) outlines.push_back(TouchedIn(figure.pieces[i]));
        places = tangram::PackTouched(outlines, layout.shelf, attempt < 12 ? tangram::roomyGap : tangram::leastGap);
    }

    std::vector<const Object*> pieces;
    for (std::size_t k = 0; k < loose.size(); ++k) {
        const Piece& shape = figure.pieces[loose[k]];
        const Vec2 at = places->at(k), home = OnBoard(figure, figureCentre, shape.Bounds().Centre());
        Object& area = AddNode(picture, fmt::format("Place {}", loose[k]), home, ElementSize(shape));
        AddBox(area, ElementSize(shape) + dropSlack);
        Object& element = round.Element(at, ElementSize(shape), true, &holder, TouchedIn(shape));
        Object& body =
            AddImage(element, "Body", PieceSprite(shape, paints.at(loose[k])), {}, shape.Bounds().Size() * unit);
        Play(body, PopIn("", 0.6f + 0.12f * static_cast<float>(k)));
        auto& piece = element.Add<DragTangramEQObject>();
        piece.defaultArea = shelf;
        piece.answerAreas = {area};
        piece.placedEffect = Hidden(AddBurst(element, "Burst", {}, 220, 8));
        pieces.push_back(&element);
    }
    if (round.mayBeFirst) {
        kit.Instruct(holder, 1.2f);
        AddPieceDragHint(holder, pieces, DragSide::Below, 1.8f);
    }
    Hidden(picture);
    Hidden(holder);

    States states;
    states.Add("Waiting").When("begin", "Arriving");
    states.Add("Arriving", Clip().Animate("", Scale, {{0, 0.9f}, {0.5f, 1}})).When("end", "Finished");
    // A figure as tall as the board hops no higher than the board's edge above it; its shadow reaches 8 units past
    // its outline.
    const float top = figureCentre.y + BoundsOf(figure).Size().y * unit / 2 + 8;
    states.Add("Finished", Finale(round.mayBeFirst, std::clamp(layout.figures.max.y + boardMargin - top, 0.f, 60.f)));
    states.AttachTo(round.object);
}

/// The host greets each figure as it comes, and jumps for joy when it is whole.
void AddHostMoves(GameKit& kit) {
    const Character& host = kit.brief.cast.at(0);
    host.AddTo(kit.area, stage::hostFeet, 1.05f, Face::Calm, "Host");
    States states;
    states.Add("Watching", host.Doing(Move::Idle, Face::Calm, "Host"))
        .When("begin", "Greeting")
        .When("end", "Cheering");
    states.Add("Greeting", host.Doing(Move::Wave, Face::Happy, "Host")).When("begin", "Watching", 0);
    states.Add("Cheering", host.Doing(Move::Jump, Face::Happy, "Host")).When("end", "Watching", 0);
    states.AttachTo(kit.area);
}

void TangramFigures(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    kit.Manager<Manager>({.category = QuestionCategory::SpacePerceptual,
                          .invitation = "tangram_figures_invitation",
                          .instruction = "tangram_figures",
                          .sounds = {"correct", "dance", "confetti_splash"}});
    AddCard(kit.area, "Board", boardCentre, boardSize, white, 72);
    AddHostMoves(kit);
    const std::vector<std::string> names = brief.options.Has("figures")
                                               ? brief.options["figures"].Texts()
                                               : std::vector<std::string>{"cat", "boat", "fish"};
    std::vector<const Figure*> figures;
    for (const std::string& name : names) figures.push_back(&tangram::FigureNamed(name));
    const tangram::Layout layout = tangram::LayOut(CardFace(boardCentre, boardSize), figures, unit, boardMargin);
    for (const Round& round : kit.Rounds(static_cast<int>(figures.size())))
        AddRound(kit, round, *figures.at(round.index), layout);
}

const GameRecipe recipe("tangram_figures", TangramFigures);

}  // namespace
}  // namespace zendalo::content
