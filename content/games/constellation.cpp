// Stars in the night sky that the child joins, line by line, into a kite, a fish, a crown, or into the figures that
// the option "figures" names.

#include "weekend/games/constellation.h"

#include "frame/guide_hand.h"
#include "kit/game_kit.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = ConstellationEQManager;

constexpr Vec2 skyCentre{210, -100}, skySize{1980, 1180};
/// Where a figure's unit square reaches, from the sky's centre.
constexpr Vec2 reach{650, 440};
constexpr float starSize = 190;
/// A line passes no other star closer than this, so that drawing it never crosses one.
constexpr float leastClearance = starSize / 2 + 30;
constexpr Color gold = Color::Hex(0xffd75e), pale = Color::Hex(0xfff3c4), night = Color::Hex(0x1c2150);
constexpr Vec2 hintButtonAt{stage::hostFeet.x, 150};
// Above the lines, which lie just before the game's canvas.
constexpr int starLayer = layer::session + 1, pictureLayer = layer::session + 2;

/// A constellation: its stars on a square from -1 to 1, the links between them, and what it shows.
struct Figure {
    const char* picture;
    std::vector<Vec2> stars;
    std::vector<std::pair<int, int>> links;
};

// clang-format off
const std::array<std::vector<Figure>, 3> figures{{
    {{"kite", {{0, 0.9f}, {0.5f, 0.1f}, {0, -0.9f}, {-0.5f, 0.1f}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}},
     {"ice-cream", {{-0.55f, 0.6f}, {0.55f, 0.6f}, {0, -0.9f}}, {{0, 1}, {1, 2}, {2, 0}}},
     {"house", {{-0.5f, -0.8f}, {0.5f, -0.8f}, {0.5f, 0.1f}, {0, 0.85f}, {-0.5f, 0.1f}},
      {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}}},
    {{"fish", {{-0.85f, 0}, {-0.25f, 0.55f}, {0.3f, 0}, {-0.25f, -0.55f}, {0.85f, 0.55f}, {0.85f, -0.55f}},
      {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 4}, {4, 5}, {5, 2}}},
     {"glowing-star", {{0, 0.95f}, {0.9f, 0.29f}, {0.56f, -0.77f}, {-0.56f, -0.77f}, {-0.9f, 0.29f}},
      {{0, 2}, {2, 4}, {4, 1}, {1, 3}, {3, 0}}},
     {"rocket", {{0, 0.95f}, {-0.3f, 0.35f}, {0.3f, 0.35f}, {-0.3f, -0.5f}, {0.3f, -0.5f}, {-0.7f, -0.9f},
                 {0.7f, -0.9f}},
      {{0, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 4}, {3, 5}, {4, 6}}}},
    {{"crown", {{-0.75f, -0.65f}, {0.75f, -0.65f}, {0.8f, 0.6f}, {0.38f, 0.05f}, {0, 0.8f}, {-0.38f, 0.05f},
                {-0.8f, 0.6f}},
      {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 0}, {5, 3}}},
     {"butterfly", {{0, 0.35f}, {0, -0.4f}, {-0.8f, 0.85f}, {-0.7f, -0.85f}, {0.8f, 0.85f}, {0.7f, -0.85f}},
      {{0, 2}, {2, 3}, {3, 1}, {0, 1}, {0, 4}, {4, 5}, {5, 1}}},
     {"cat-face", {{0, -0.9f}, {-0.75f, -0.4f}, {-0.62f, 0.3f}, {-0.8f, 0.95f}, {0, 0.5f}, {0.8f, 0.95f},
                   {0.62f, 0.3f}, {0.75f, -0.4f}},
      {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 0}}}},
}};

/// Others that the option "figures" can name.
const std::vector<Figure> moreFigures{
    {"triangular-flag", {{-0.5f, -0.9f}, {-0.5f, 0.9f}, {0.8f, 0.45f}, {-0.5f, 0}}, {{0, 3}, {3, 1}, {1, 2}, {2, 3}}},
    {"tent", {{-0.9f, -0.75f}, {0, 0.85f}, {0.9f, -0.75f}, {0, -0.05f}}, {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 2}}},
    {"gem-stone", {{-0.8f, 0.3f}, {-0.4f, 0.8f}, {0.4f, 0.8f}, {0.8f, 0.3f}, {0, -0.9f}},
     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}},
    {"red-heart", {{0, -0.9f}, {-0.85f, 0.2f}, {-0.45f, 0.8f}, {0, 0.4f}, {0.45f, 0.8f}, {0.85f, 0.2f}},
     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}}},
    {"crescent-moon", {{0.34f, 0.88f}, {0.61f, 0.05f}, {0.27f, -0.75f}, {-0.62f, -0.4f}, {0.17f, -0.2f}},
     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}}},
    {"envelope", {{-0.8f, 0.6f}, {0.8f, 0.6f}, {0.8f, -0.6f}, {-0.8f, -0.6f}, {0, -0.05f}},
     {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {4, 1}}},
    {"sailboat", {{0, 0.9f}, {0, -0.05f}, {0.7f, -0.05f}, {-0.85f, -0.45f}, {-0.5f, -0.9f}, {0.5f, -0.9f},
                  {0.85f, -0.45f}, {0, -0.45f}},
     {{0, 1}, {1, 2}, {2, 0}, {1, 7}, {3, 7}, {7, 6}, {3, 4}, {4, 5}, {5, 6}}},
    {"mushroom", {{-0.9f, 0.15f}, {-0.45f, 0.75f}, {0.45f, 0.75f}, {0.9f, 0.15f}, {0.25f, 0.15f}, {0.25f, -0.85f},
                  {-0.25f, -0.85f}, {-0.25f, 0.15f}},
     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 0}}},
    {"tulip", {{-0.55f, 0.9f}, {0, 0.6f}, {0.55f, 0.9f}, {0.45f, 0.05f}, {0, -0.15f}, {-0.45f, 0.05f}, {0, -0.9f},
               {0.6f, -0.55f}},
     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {4, 6}, {6, 7}}},
};
// clang-format on

/// The figures of the levels A, B and C. The option "figures" names nine, which are dealt out by how many lines they
/// have, the fewest to level A.
std::array<std::vector<Figure>, 3> FiguresFor(const Brief& brief) {
    if (!brief.options.Has("figures")) return figures;
    std::vector<Figure> all = moreFigures, chosen;
    for (const auto& level : figures) all.insert(all.end(), level.begin(), level.end());
    for (const std::string& name : brief.options["figures"].Texts()) {
        const auto found = std::ranges::find_if(all, [&](const Figure& figure) { return figure.picture == name; });
        if (found == all.end()) throw std::runtime_error("there is no constellation \"" + name + '"');
        chosen.push_back(*found);
    }
    if (chosen.size() != 9) throw std::runtime_error("the stars need nine figures, three for each level");
    std::ranges::stable_sort(chosen, {}, [](const Figure& figure) { return figure.links.size(); });
    std::array<std::vector<Figure>, 3> levels;
    for (std::size_t i = 0; i < chosen.size(); ++i) levels.at(i / 3).push_back(chosen[i]);
    return levels;
}

/// The stars where they stand in the sky, from its centre: a little turned and moved by the seed.
std::vector<Vec2> Place(const Figure& figure, bool isMirrored, Random& random) {
    std::vector<Vec2> places;
    for (const Vec2 star : figure.stars) {
        const Vec2 nudge{random.Float(-0.04f, 0.04f), random.Float(-0.04f, 0.04f)};
        places.push_back((star * Vec2(isMirrored ? -1 : 1, 1) + nudge) * reach);
    }
    for (const auto& [a, b] : figure.links) {
        for (int other = 0; other < std::ssize(places); ++other) {
            if (other == a || other == b) continue;
            const Vec2& from = places[a];
            const Vec2 along = places[b] - from;
            const float share = std::clamp(glm::dot(places[other] - from, along) / glm::dot(along, along), 0.f, 1.f);
            if (glm::distance(places[other], from + along * share) < leastClearance)
                throw std::logic_error(std::string("a line of the ") + figure.picture + " passes over a star");
        }
    }
    return places;
}

/// From the sky's centre, y up, to its drawing, y down.
Vec2 InSky(Vec2 place) { return {place.x + skySize.x / 2, skySize.y / 2 - place.y}; }

std::string StarMarkup(Vec2 centre, float size, Color fill) {
    std::string points;
    for (int i = 0; i < 10; ++i) {
        const float radius = (i % 2 == 0 ? 0.5f : 0.22f) * size;
        const Vec2 point = centre + Direction(90 + 36.f * static_cast<float>(i)) * radius * Vec2(1, -1);
        points += fmt::format("{:.1f},{:.1f} ", point.x, point.y);
    }
    return fmt::format(R"x(<polygon points="{}" fill="{}" stroke="#fff8de" stroke-width="{}"/>)x", points, fill,
                       size / 22);
}

Asset<Sprite> StarSprite(Color fill, Color glow) {
    return Svg(
        Vec2(starSize),
        fmt::format(R"x(<defs><radialGradient id="glow"><stop offset="0" stop-color="{0}" stop-opacity="0.85"/>)x"
                    R"x(<stop offset="1" stop-color="{0}" stop-opacity="0"/></radialGradient></defs>)x"
                    R"x(<circle cx="95" cy="95" r="95" fill="url(#glow)"/>{1})x",
                    glow, StarMarkup(Vec2(starSize / 2), 130, fill)));
}

std::string LinesMarkup(const Figure& figure, const std::vector<Vec2>& places, Color color, float width) {
    std::string markup;
    for (const auto& [a, b] : figure.links) {
        const Vec2 from = InSky(places[a]), to = InSky(places[b]);
        markup += fmt::format(R"x(<line x1="{}" y1="{}" x2="{}" y2="{}" stroke="{}" stroke-width="{}"/>)x", from.x,
                              from.y, to.x, to.y, color, width);
    }
    return markup;
}

/// What the constellation shows, facing the way that its stars do.
std::string PictureMarkup(const Figure& figure, bool isMirrored, float scale) {
    const Vec2 centre = InSky({});
    return fmt::format(R"x(<g transform="translate({} 0) scale({} 1)">{}</g>)x", centre.x, isMirrored ? -1 : 1,
                       NotoMarkup(figure.picture, {0, centre.y}, scale * std::min(reach.x, reach.y)));
}

/// A star with a fading tail behind it, to its left.
Asset<Sprite> ShootingStarSprite() {
    return Svg({460, 160},
               fmt::format(R"x(<defs><linearGradient id="tail"><stop offset="0" stop-color="{0}" )x"
                           R"x(stop-opacity="0"/><stop offset="1" stop-color="{0}"/></linearGradient></defs>)x"
                           R"x(<path d="M10 80L380 52A28 28 0 0 1 380 108Z" fill="url(#tail)"/>{1})x",
                           pale, StarMarkup({380, 80}, 130, gold)));
}

/// The finished constellation, with what it shows faint behind it. It also serves as the hint.
Asset<Sprite> DrawnSprite(const Figure& figure, const std::vector<Vec2>& places, bool isMirrored) {
    std::string markup = fmt::format(R"x(<g opacity="0.3">{}</g>)x", PictureMarkup(figure, isMirrored, 2));
    markup += LinesMarkup(figure, places, gold, 16);
    for (const Vec2 place : places) markup += StarMarkup(InSky(place), 110, gold);
    return Svg(skySize, markup);
}

/// What the constellation turns into.
Asset<Sprite> AliveSprite(const Figure& figure, const std::vector<Vec2>& places, bool isMirrored) {
    return Svg(skySize, fmt::format(R"x(<g opacity="0.35">{}</g>{})x", LinesMarkup(figure, places, pale, 10),
                                    PictureMarkup(figure, isMirrored, 2.1f)));
}

/// Faint stars that twinkle, each step its own.
Object& AddTwinkles(Object& parent, int seed) {
    Object& sky = AddNode(parent, "Twinkles", skyCentre);
    Random twinkles(seed);
    for (int i = 0; i < 24; ++i) {
        const Vec2 at{twinkles.Float(-940, 940), twinkles.Float(-540, 540)};
        Object& dot = AddImage(sky, fmt::format("Twinkle {}", i), DiscSprite(pale), at, Vec2(twinkles.Float(8, 16)));
        Play(dot, Swing("", Opacity, 0.2f, 1, twinkles.Float(1.2f, 2.6f)));
    }
    return sky;
}

/// Returns the hint of a round that may come first.
Object* AddRound(GameKit& kit, Manager& manager, const Round& round, const Figure& figure) {
    const bool isMirrored = kit.random.Coin();
    const std::vector<Vec2> places = Place(figure, isMirrored, kit.random);
    manager.completeOneSprites.push_back(DrawnSprite(figure, places, isMirrored));
    manager.completeTwoSprites.push_back(AliveSprite(figure, places, isMirrored));

    AddTwinkles(round.object, 3 * static_cast<int>(round.level) + round.index);
    const Asset<Sprite> plain = StarSprite(pale, Color::Hex(0xbfd4ff)), lit = StarSprite(gold, gold);
    std::vector<ConstellationEQObject*> stars;
    for (const Vec2 place : places) {
        Object& object =
            Hidden(AddNode(round.object, fmt::format("Element {}", stars.size()), skyCentre + place, Vec2(starSize)));
        MakeCanvas(object, starLayer);
        object.Add<Image>().sprite = plain;
        object.Add<CircleCollider>().radius = starSize / 2;
        Play(object, PopIn("", 0.06f * static_cast<float>(stars.size())) +
                         Swing("", Angle, -6, 6, 2.2f + 0.15f * static_cast<float>(stars.size() % 4)));
        auto& star = object.Add<ConstellationEQObject>();
        star.defaultSprite = plain;
        star.changeSprite = lit;
        stars.push_back(&star);
    }
    for (const auto& [a, b] : figure.links) {
        stars[a]->ConnectableConstellationEQObjects.emplace_back(stars[b]);
        stars[b]->ConnectableConstellationEQObjects.emplace_back(stars[a]);
    }
    if (!round.mayBeFirst) return nullptr;
    // Once the hint has been looked at, the hand shows a stroke beside the stars and joins none: which stars are
    // joined is the puzzle.
    std::vector<Vec2> inSky;
    for (const Vec2 place : places) inSky.push_back(skyCentre + place);
    // Shown with the stars, when the step begins, and played once the finished picture has been closed.
    return &AddPieceDragHint(Hidden(AddNode(round.object, "Guide")), inSky, Vec2(starSize), DragSide::Below, 1.2f);
}

/// The hint: the finished constellation over the sky. A tap anywhere closes it.
void AddHint(GameKit& kit, Manager& manager) {
    Object& panel = Hidden(AddNode(kit.area, "Hint Panel"));
    Spread(panel);
    MakeCanvas(panel, pictureLayer);
    AddCard(panel, "Sky", skyCentre, skySize, night, 72);
    manager.hintPanel = AddImage(panel, "Picture", nullptr, skyCentre, skySize).Get<Image>();
    Play(manager.hintPanel->Owner(), Fade("", 0, 1, 0.3f) + Pulse("", 1.02f, 1.6f));
    OnQuietTap(panel, manager, "HintButton", false);
    kit.Instruct(panel, 0.3f);
    AddTapHint(panel, {skyCentre + Vec2(0, -reach.y)}, 3.5f);
    manager.hintPanelObject = panel;

    Object& button = Hidden(AddCard(kit.area, "Hint Button", hintButtonAt, Vec2(230), white, 115));
    AddImage(button, "Bulb", Noto("light-bulb"), {0, 8}, Vec2(150));
    OnQuietTap(button, manager, "HintButton", true);
    Play(button, Pulse("", 1.06f, 1.6f));
    manager.hintButton = button;
}

/// The sky behind the steps, the drawn lines, and the finished pictures that the animator shows.
void AddLineAndPictures(GameKit& kit, Manager& manager) {
    AddCard(kit.area, "Sky", skyCentre, skySize, night.WithAlpha(0.82f), 72);
    Object& line = Hidden(AddNode(kit.area, "Line"));
    auto& renderer = line.Add<LineRenderer>();
    renderer.color = gold;
    renderer.width = 0.12f;
    renderer.sortingOrder = layer::session;
    manager.lineRenderer = renderer;

    Object& pictures = Spread(AddNode(kit.area, "Pictures"));
    MakeCanvas(pictures, pictureLayer);
    for (const char* name : {"Drawn", "Alive"})
        manager.completeImages.push_back(Hidden(AddImage(pictures, name, nullptr, skyCentre, skySize)).Get<Image>());
    Hidden(AddBurst(pictures, "Burst", skyCentre, 900, 28));
}

/// The host and its friend watch the sky, and dance when a constellation comes alive.
void AddShow(GameKit& kit) {
    const Character& host = kit.brief.cast.at(0);
    host.AddTo(kit.area, stage::hostFeet, 1.05f, Face::Calm, "Host");
    const bool hasFriend = kit.brief.cast.size() > 1;
    if (hasFriend)
        Hidden(kit.brief.cast[1].AddTo(kit.area, {stage::centre.x + 780, -620}, 0.9f, Face::Happy, "Friend"));
    // An object that a state shows stays shown after it, so every state says what it shows.
    const auto showing = [&](bool isDrawn, bool isAlive) {
        Clip clip =
            Shown("Pictures/Drawn", isDrawn) + Shown("Pictures/Alive", isAlive) + Shown("Pictures/Burst", isAlive);
        return hasFriend ? clip + Shown("Friend", isAlive) : clip;
    };
    const auto friendDoing = [&](Move move) {
        return hasFriend ? kit.brief.cast[1].Doing(move, Face::Happy, "Friend") : Clip();
    };
    const Clip drawn = showing(true, false) + Fade("Pictures/Drawn", 0, 1, 0.4f);
    const Clip alive = showing(false, true) + Fade("Pictures/Alive", 0, 1, 0.4f) +
                       Clip().Animate("Pictures/Alive", Scale, {{0, 0.6f}, {0.5f, 1.05f}, {0.8f, 1}});
    const Clip watching =
        showing(false, false) + host.Doing(Move::Idle, Face::Calm, "Host") + Shown("Shooting Star", false);
    // It crosses the sky while the host greets the child.
    const Vec2 from = skyCentre + Vec2(-900, 420), to = skyCentre + Vec2(900, -120);
    Hidden(AddImage(kit.area, "Shooting Star", ShootingStarSprite()))
        .SetLocalAngle(glm::degrees(std::atan2(to.y - from.y, to.x - from.x)));
    const Clip shooting =
        Shown("Shooting Star", true) +
        Slide("Shooting Star", skyCentre + Vec2(-900, 420), skyCentre + Vec2(900, -120), 1.6f, Ease::Linear) +
        Fade("Shooting Star", 1, 0, 0.4f, 1.4f);
    States states;
    states.Add("Waiting", watching).When("opening", "Opening");
    states.Add("Opening", showing(false, false) + shooting + host.Doing(Move::Wave, Face::Happy, "Host"))
        .When("opening", "Watching", 0);
    states.Add("Watching", watching).When("correct", "Drawn");
    states.Add("Drawn", drawn + host.Doing(Move::Idle, Face::Surprised, "Host")).When("correct", "Resting", 0);
    states.Add("Resting", showing(true, false)).When("ending", "Finale").When("dinongRobot", "Alive");
    states.Add("Alive", alive + host.Doing(Move::Jump, Face::Happy, "Host") + friendDoing(Move::Jump))
        .When("dinongRobot", "Watching", 0);
    states.Add("Finale", alive + host.Doing(Move::Wave, Face::Happy, "Host") + friendDoing(Move::Wave));
    states.AttachTo(kit.area);
}

void JoinTheStars(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::SpacePerceptual,
                                          .invitation = "join_the_stars_invitation",
                                          .instruction = "join_the_stars",
                                          .sounds = {"correct", "miss", "fanfare"}});
    AddLineAndPictures(kit, manager);
    const std::array<std::vector<Figure>, 3> levels = FiguresFor(brief);
    std::vector<Figure> level;
    std::vector<Object*> guides;
    for (const Round& round : kit.Rounds(3)) {
        if (round.index == 0) {
            level = levels.at(static_cast<int>(round.level));
            kit.random.Shuffle(level);
        }
        if (Object* guide = AddRound(kit, manager, round, level.at(round.index))) guides.push_back(guide);
    }
    kit.GradeAlwaysBest();
    AddHint(kit, manager);
    for (Object* guide : guides) guide->Get<GuideHand>().yieldsTo = {manager.hintPanelObject};
    AddShow(kit);
}

const GameRecipe recipe("join_the_stars", JoinTheStars);

}  // namespace
}  // namespace zendalo::content
