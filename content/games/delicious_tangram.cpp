// Tangram pictures made of sweets: a cat, a house and a fish, unless the option "figures" names three others, wait
// under a cover on a plate. Each finished picture is served as a treat, and the host comes to enjoy it.

#include "weekend/games/delicious_tangram.h"

#include <numeric>

#include "kit/game_kit.h"
#include "kit/hints.h"
#include "kit/tangram.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = DeliciousTangramEQManager;

/// Canvas units to a small triangle's leg: the least at which the narrowest sweets, the small triangle on its long
/// side and the rhomboid, are a least touch across.
const float unit = tangram::UnitFor(leastTouchSize);
/// The plate stands on the left of the table and the sweets lie on a shelf on its right, where all seven of them
/// nest at level C.
constexpr Vec2 tableCentre{stage::centre.x, -100}, tableSize{stage::size.x, 1190};
constexpr float tableMargin = 20;

using tangram::Figure, tangram::Kind, tangram::Piece, tangram::ShapeOf, tangram::Turned;

/// The sweet that a piece is made of, by its shape. A sweet may go to any place of its shape, so pieces of one shape
/// share a colour, and the finished treat looks as the child made it.
Color SweetOf(Kind kind) {
    constexpr std::array sweets{coral, sun, sky, leaf, lilac};
    return sweets.at(static_cast<int>(kind));
}

std::string PointsOf(const std::vector<Vec2>& corners, Vec2 origin) {
    std::string points;
    for (const Vec2 corner : corners)
        points += fmt::format("{},{} ", (corner.x - origin.x) * unit, (origin.y - corner.y) * unit);
    return points;
}

/// A candy of the piece's shape with `corners` around its middle. Its shine turns with it by `angle`, as the picture of
/// an untouched candy does when the candy is turned, so that a finished treat shows each candy as the child laid it.
std::string CandyMarkup(const std::vector<Vec2>& corners, Vec2 topLeft, Color paint, float angle = 0) {
    const Vec2 middle = (tangram::MiddleOf(corners) - topLeft) * Vec2(unit, -unit);
    const float turn = glm::radians(angle);
    // Upright, the larger shine lies above and left of the middle, the smaller below and right; y goes down here.
    const auto shine = [&](Vec2 offset) {
        return middle + Vec2(offset.x * std::cos(turn) + offset.y * std::sin(turn),
                             -offset.x * std::sin(turn) + offset.y * std::cos(turn));
    };
    const Vec2 large = shine({-14, -8}), small = shine({16, 10});
    return fmt::format(
        R"(<polygon points="{0}" fill="{1}" stroke="{2}" stroke-width="9" stroke-linejoin="round"/>)"
        R"(<circle cx="{3}" cy="{4}" r="9" fill="#fff" opacity=".7"/><circle cx="{5}" cy="{6}" r="6" fill="#fff" opacity=".5"/>)",
        PointsOf(corners, topLeft), paint, Shade(paint), large.x, large.y, small.x, small.y);
}

/// A piece's own picture, upright as on the tray, padded so that its middle is the picture's.
Asset<Sprite> CandySprite(Kind kind, bool isMirrored, Color paint) {
    const std::vector<Vec2> corners = Turned(ShapeOf(kind), 0, isMirrored);
    const Rect bounds = tangram::BoundsOf(corners);
    const Vec2 half = glm::max(glm::abs(bounds.min), glm::abs(bounds.max)) + Vec2(0.07f);
    return Svg(2.f * half * unit, CandyMarkup(corners, {-half.x, half.y}, paint));
}

/// The room that a finished figure takes on its plate.
Vec2 TreatSize(const Figure& figure) { return figure.Bounds().Size() * unit + Vec2(120, 60); }

/// The treat that a finished figure becomes: the sweets on a small plate, with an eye for an animal. The figure stands
/// in the middle of a picture of `size`, the room of the largest treat, which is shown where the figure stood, so that
/// every sweet of the treat lies where the child laid it and is as large as it was.
Asset<Sprite> TreatSprite(const Figure& figure, Vec2 size) {
    const Rect bounds = figure.Bounds();
    const Vec2 own = TreatSize(figure);
    const Vec2 topLeft = bounds.Centre() + size / 2.f / unit * Vec2(-1, 1);
    // The small plate's rim peeps out below the figure's foot.
    const float foot = (size.y + bounds.Size().y * unit) / 2;
    std::string markup =
        fmt::format(R"(<ellipse cx="{}" cy="{}" rx="{}" ry="30" fill="#fff" stroke="{}" stroke-width="8"/>)",
                    size.x / 2, foot - 8, own.x / 2 - 10, sand);
    for (const Piece& piece : figure.pieces)
        markup += CandyMarkup(piece.corners, topLeft, SweetOf(piece.kind), piece.angle);
    if (figure.eye) {
        const Vec2 eye = (*figure.eye - topLeft) * Vec2(unit, -unit);
        markup +=
            fmt::format(R"(<circle cx="{}" cy="{}" r="20" fill="#fff"/><circle cx="{}" cy="{}" r="11" fill="{}"/>)",
                        eye.x, eye.y, eye.x + 3, eye.y + 2, ink);
    }
    return Svg(size, markup);
}

/// The figure's outline as the child sees it: the shapes to fill, with the seams between them at levels A and B.
Asset<Sprite> OutlineSprite(const Figure& figure, Level level) {
    const Rect bounds = figure.Bounds();
    const Vec2 topLeft{bounds.min.x - 0.07f, bounds.max.y + 0.07f};
    const Color dough = Color::Hex(0xf1dcb8);
    const Color seam = level == Level::C ? dough : Shade(dough);
    std::string markup;
    for (const Piece& piece : figure.pieces) {
        markup += fmt::format(
            R"(<polygon points="{}" fill="{}" stroke="{}" stroke-width="6" stroke-linejoin="round" {}/>)",
            PointsOf(piece.corners, topLeft), dough, seam, level == Level::C ? "" : R"(stroke-dasharray="14 10")");
    }
    return Svg((bounds.Size() + Vec2(0.14f)) * unit, markup);
}

/// Where the sweet is touched, in canvas units about its middle, as it lies turned by `angle`.
std::vector<Vec2> TouchedIn(const Piece& piece, float angle) {
    std::vector<Vec2> outline = Turned(ShapeOf(piece.kind), angle, piece.isMirrored);
    for (Vec2& corner : outline) corner *= unit;
    return tangram::Grown(outline, tangram::touchSlack);
}

void AddRound(GameKit& kit, const Round& round, const Figure& figure, const tangram::Layout& layout) {
    tangram::RequireWidthsOf(unit, leastTouchSize);
    const Vec2 figureCentre = layout.figures.Centre();
    const auto onBoard = [&](Vec2 units) { return figureCentre + (units - figure.Bounds().Centre()) * unit; };
    const int missingCount = round.ByLevel(3, 5, 7);
    const bool turnsOnTray = round.level == Level::C;
    std::vector<int> order(figure.pieces.size());
    std::iota(order.begin(), order.end(), 0);
    kit.random.Shuffle(order);
    const std::vector<int> missing(order.begin(), order.begin() + missingCount);

    AddImage(round.object, "Outline", OutlineSprite(figure, round.level), onBoard(figure.Bounds().Centre()));
    std::vector<Ref<Object>> targets(figure.pieces.size());
    for (int i = 0; i < std::ssize(figure.pieces); ++i) {
        const Piece& piece = figure.pieces[i];
        const Vec2 at = onBoard(piece.middle);
        const bool isMissing = std::ranges::find(missing, i) != missing.end();
        if (!isMissing) {
            Object& placed = AddImage(round.object, fmt::format("Placed {}", i),
                                      CandySprite(piece.kind, piece.isMirrored, SweetOf(piece.kind)), at);
            placed.SetLocalAngle(piece.angle);
            continue;
        }
        Object& target = AddNode(round.object, fmt::format("Place {}", i), at);
        target.SetLocalAngle(piece.angle);
        auto& shape = target.Add<PolygonCollider>();
        // Only sweets of the same shape look at a place, so places may reach over their neighbours.
        constexpr float dropSlack = 1.35f;
        for (const Vec2 corner : Turned(ShapeOf(piece.kind), 0, piece.isMirrored))
            shape.points.push_back(corner * unit * dropSlack);
        targets[i] = target;
    }

    // The missing pieces lie in rows on the shelf beside the plate, each on its own spot.
    AddTray(round.object, layout.shelf.Centre(), layout.shelf.Size());
    Object& pieces = AddNode(round.object, "Pieces");
    std::vector<int> onTray = missing;
    std::vector<float> angles(figure.pieces.size());
    std::optional<std::vector<Vec2>> slots;
    for (int attempt = 0; !slots; ++attempt) {
        if (attempt == 100) throw std::logic_error("the sweets of the " + figure.name + " do not fit on the shelf");
        kit.random.Shuffle(onTray);
        std::vector<std::vector<Vec2>> outlines;
        for (const int i : onTray) {
            const Piece& piece = figure.pieces[i];
            // Turned on the tray, a large triangle lies on its corner, which a child tells from its place.
            const bool isAxial = static_cast<int>(piece.angle / 45) % 2 == 0;
            const int turn = piece.kind != Kind::Large ? kit.random.Int(1, 7)
                             : isAxial                 ? 2 * kit.random.Int(0, 3) + 1
                                                       : 2 * kit.random.Int(1, 3);
            angles[i] = turnsOnTray ? piece.angle + 45.f * static_cast<float>(turn) : piece.angle;
            outlines.push_back(TouchedIn(piece, angles[i]));
        }
        slots = tangram::PackTouched(outlines, layout.shelf, attempt < 12 ? tangram::roomyGap : tangram::leastGap);
    }
    // The outlines are about the sweets' middles, so each middle goes where its outline was moved. A sweet and its
    // spot are touched within its outline, which keeps clear of its neighbours.
    const auto restOf = [&](int place) { return slots->at(place); };
    const auto touchedIn = [&](int place) { return TouchedIn(figure.pieces[onTray[place]], 0); };
    // The spots come before the sweets, which are then picked up wherever a spot reaches.
    std::vector<Ref<Object>> homes;
    for (int place = 0; place < std::ssize(onTray); ++place) {
        const int i = onTray[place];
        const Vec2 size = CandySprite(figure.pieces[i].kind, figure.pieces[i].isMirrored, white)->Size();
        Object& home = AddNode(pieces, fmt::format("Home {}", i), restOf(place), glm::max(size, Vec2(leastTouchSize)));
        home.Add<PolygonCollider>().points = touchedIn(place);
        home.SetLocalAngle(angles[i]);
        homes.emplace_back(home);
    }
    // The hand shows the drag beside the sweets as they lie.
    std::vector<const Object*> sweets;
    Clip comes;
    for (int place = 0; place < std::ssize(onTray); ++place) {
        const int i = onTray[place];
        const Piece& piece = figure.pieces[i];
        const float angle = angles[i];
        const Vec2 at = restOf(place);
        const Asset<Sprite> sprite = CandySprite(piece.kind, piece.isMirrored, SweetOf(piece.kind));
        Object& element =
            round.Element(at, glm::max(sprite->Size() * 0.75f, Vec2(leastTouchSize)), true, nullptr, touchedIn(place));
        element.SetParent(pieces);
        element.name = fmt::format("Element {}", place);
        element.SetLocalAngle(angle);
        element.Get<Collider>().SetEnabled(false);
        Object& body = AddImage(element, "Candy", sprite);
        body.localScale = {0, 0, 1};
        auto& candy = element.Add<DeliciousTangramEQObject>();
        candy.defaultArea = homes[place];
        for (int j = 0; j < std::ssize(figure.pieces); ++j) {
            if (targets[j] && figure.pieces[j].kind == piece.kind && figure.pieces[j].isMirrored == piece.isMirrored)
                candy.answerAreas.push_back(targets[j]);
        }
        const float delay = 0.08f * static_cast<float>(place);
        comes = comes + PopIn(element.name + "/Candy", delay).Hold(element.name, ColliderEnabled, 1);
        sweets.push_back(&element);
    }
    if (round.mayBeFirst) {
        Object& guide = Hidden(AddNode(pieces, "Guide"));
        kit.Instruct(guide, 0.2f);
        AddPieceDragHint(guide, sweets, DragSide::Below, 0.8f);
        comes = comes + Shown("Guide", true);
    }
    States states;
    states.Add("Waiting").When("StartElement", "Coming");
    states.Add("Coming", comes).Then("Ready");
    states.Add("Ready");
    states.AttachTo(pieces);
}

/// The cover over the plate: it shivers at "Start", lifts at "QusetionStart" and comes down again without it.
Animator& AddCover(GameKit& kit, Rect plate) {
    Object& cover = AddNode(kit.area, "Cover", plate.Centre());
    const Color silver = Color::Hex(0xd9dfea);
    AddImage(
        cover, "Dome",
        Svg({1000, 720},
            fmt::format(
                R"(<path d="M30 690Q40 90 500 70Q960 90 970 690Z" fill="{0}" stroke="{1}" stroke-width="12"/>)"
                R"(<rect x="10" y="670" width="980" height="44" rx="22" fill="{1}"/>)"
                R"(<circle cx="500" cy="48" r="40" fill="{1}"/><path d="M200 560Q190 260 420 190" fill="none" stroke="#fff" stroke-width="26" stroke-linecap="round" opacity=".8"/>)",
                silver, Shade(silver))),
        {0, -20}, plate.Size() * Vec2(1, 0.92f));
    States states;
    states.Add("Covered", Clip().Hold("Dome", Y, -20).Hold("Dome", Opacity, 1))
        .When("Start", "Shivering")
        .When("QusetionStart", "Lifting");
    states.Add("Shivering", Rock("Dome", 2.5f, 0.45f)).When("QusetionStart", "Lifting");
    states
        .Add("Lifting", Clip()
                            .Animate("Dome", Y, {{0, -20}, {0.35f, -40}, {1.1f, 900, Ease::In}})
                            .Animate("Dome", Opacity, {{0.7f, 1}, {1.1f, 0}}))
        .Then("Lifted");
    states.Add("Lifted", Clip().Hold("Dome", Opacity, 0)).When("QusetionStart", "Lowering", 0);
    states
        .Add(
            "Lowering",
            Clip().Animate("Dome", Y, {{0, 900}, {0.8f, -20, Ease::Out}}).Animate("Dome", Opacity, {{0, 0}, {0.2f, 1}}))
        .Then("Covered");
    return states.AttachTo(cover);
}

void TastyTangram(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::SpacePerceptual,
                                          .invitation = "tasty_tangram_invitation",
                                          .instruction = "tasty_tangram",
                                          .sounds = {"", "pop", "fanfare", "yum"}});
    Object& table = AddCard(kit.area, "Table", tableCentre, tableSize, Tint(coral, 0.75f), 72);
    std::string checks;
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 8; ++y) {
            if ((x + y) % 2 == 0)
                checks += fmt::format(R"(<rect x="{}" y="{}" width="165" height="144" fill="#fff" opacity=".45"/>)",
                                      x * 165, y * 144);
        }
    }
    AddImage(table, "Cloth", Svg({1980, 1152}, checks), {0, 0}, tableSize - Vec2(40));

    const std::vector<std::string> names = brief.options.Has("figures")
                                               ? brief.options["figures"].Texts()
                                               : std::vector<std::string>{"kitten", "house", "goldfish"};
    std::vector<const Figure*> figures;
    for (const std::string& name : names) figures.push_back(&tangram::FigureNamed(name));
    const tangram::Layout layout = tangram::LayOut(CardFace(tableCentre, tableSize), figures, unit, tableMargin);
    // A platter as large as the figures: a round plate would reach off the table.
    const Rect plate = layout.figures.Grown(tableMargin / 2);
    AddImage(table, "Plate", PlateSprite(white, 120), plate.Centre() - tableCentre, plate.Size());
    const std::deque<Round>& rounds = kit.Rounds(static_cast<int>(figures.size()));
    manager.isRandomSort = false;  // The treats are served in the order of the pictures.
    // A sweet that does not fit only goes back, so every finished picture is the best.
    manager.pointStandard = WeekendQManager::PointStandard::AlwaysBestCorrect;
    Vec2 largestTreat{};
    for (const Figure* figure : figures) largestTreat = glm::max(largestTreat, TreatSize(*figure));
    for (const Round& round : rounds) {
        const Figure& figure = *figures.at(round.index);
        AddRound(kit, round, figure, layout);
        auto* treats = std::array{&manager.clearASprite, &manager.clearBSprite,
                                  &manager.clearCSprite}[static_cast<int>(round.level)];
        treats->push_back(TreatSprite(figure, largestTreat));
    }
    manager.questionAnim = AddCover(kit, plate);

    Object& served = Hidden(AddNode(kit.area, "Served", plate.Centre()));
    AddImage(served, "Light", GlowSprite(Tint(sun)), {}, plate.Size() * 1.2f);
    // No treat is drawn smaller than its sweets were.
    manager.clearImage = AddImage(served, "Treat", nullptr, {}, largestTreat).Get<Image>();
    manager.clearImage->fit = Image::Fit::Contain;
    Play(served, PopIn("Treat") + Pulse("Light", 1.1f, 0.8f));
    manager.clearObject = served;

    Object& host = Hidden(AddNode(kit.area, "Host"));
    brief.cast.at(0).AddMoving(host, stage::hostFeet + Vec2(0, 40), 1.1f, Move::Jump, Face::Happy);
    Object& yum = AddCard(host, "Yum", stage::hostFeet + Vec2(0, 700), {300, 150}, white, 60);
    AddImage(yum, "Sweet", Noto("shortcake"), {0, 8}, Vec2(110));
    Play(host, Slide("", {-700, 0}, {0, 0}, 0.6f) + PopIn("Yum", 0.6f));
    manager.arteAnim = host;

    Hidden(AddBurst(kit.area, "Confetti", plate.Centre(), 900, 30));
    States cheers;
    cheers.Add("Idle").When("True", "Cheering");
    cheers.Add("Cheering", Shown("Confetti", true).Lasting(1.5f)).Then("Idle");
    cheers.AttachTo(kit.area);
}

const GameRecipe recipe("tasty_tangram", TastyTangram);

}  // namespace
}  // namespace zendalo::content
