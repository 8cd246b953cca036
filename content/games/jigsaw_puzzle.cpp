// Pictures cut into real jigsaw pieces, with tabs and blanks, that wait in a list beside the empty frame. The option
// "pictures" names the three that are played.

#include "weekend/games/jigsaw_puzzle.h"

#include "kit/game_kit.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = JigsawPuzzleEQManager;

// The SVG literals in Hills, Sky, Scenes and FrameSprite spell out 1200 and 900 themselves, so
// changing this constant alone would leave the drawings at the old size.
constexpr Vec2 pictureSize{1200, 900};
// The frame reaches from x = -760 to 680 and leaves 120 units beside the picture. The shelf starts
// at x = 740, and AddRound ends the guide's drag in the gap between the two.
constexpr Vec2 frameCentre{-40, -100}, frameSize{1440, 1120};
constexpr Vec2 shelfCentre{970, -100}, shelfSize{460, 1180};
constexpr Vec2 hintButtonAt{stage::hostFeet.x, 150};
/// How tall a piece may stand in the list, by the room that the list gives it.
constexpr float listHeight = 300, verticalListHeight = 350;

/// A thing of the Noto set in a picture: where its middle is, and how large it is.
struct Thing {
    const char* name;
    // In picture coordinates, from the top left corner with y downwards, unlike the positions of
    // nodes in AddRound. PictureMarkup shifts it a little at random.
    Vec2 at;
    float size;
};

/// A picture of `pictureSize`: its ground, drawn in SVG with y downwards, and the things on it.
struct Scene {
    const char* name;
    std::string ground;
    // Painted in this order, so a later thing covers an earlier one where they overlap.
    std::vector<Thing> things;
};

// Both shapes run down to the bottom edge at y = 900, and the front one comes second so that it
// covers the foot of the back one. The sky stays visible above them.
std::string Hills(Color back, Color front) {
    return fmt::format(R"x(<path d="M0 560C220 470 420 500 620 560S1000 640 1200 520V900H0Z" fill="{}"/>)x"
                       R"x(<path d="M0 700C260 620 520 650 760 700S1080 740 1200 690V900H0Z" fill="{}"/>)x",
                       back, front);
}

// The rectangle finds its gradient by `id`, so the id must differ from any other in the same SVG.
// PieceSprite already uses "piece" for its clip path.
std::string Sky(const std::string& id, Color top, Color bottom) {
    return fmt::format(R"x(<defs><linearGradient id="{0}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" )x"
                       R"x(stop-color="{1}"/><stop offset="1" stop-color="{2}"/></linearGradient></defs>)x"
                       R"x(<rect width="1200" height="900" fill="url(#{0})"/>)x",
                       id, top, bottom);
}

const std::vector<Scene>& Scenes() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    // Names should stay unique, because ScenesFor takes the first match.
    static const std::vector<Scene> scenes{
        {"farm",
         Sky("farm-sky", Color::Hex(0x8fd4ff), Color::Hex(0xe9f7ff)) +
             Hills(Color::Hex(0x9bd36a), Color::Hex(0x74bb4c)),
         {{"sun-with-face", {150, 140}, 210},
          {"cloud", {620, 120}, 190},
          {"house-with-garden", {960, 380}, 380},
          {"cow", {340, 560}, 290},
          {"tractor", {760, 700}, 280},
          {"chicken", {1080, 760}, 190},
          {"sunflower", {110, 770}, 200},
          {"tulip", {470, 820}, 130}}},
        {"sea",
         Sky("sea-sky", Color::Hex(0x7cc8ff), Color::Hex(0xd9f1ff)) +
             R"x(<path d="M0 430C200 400 400 460 600 430S1000 400 1200 430V900H0Z" fill="#3f9ae3"/>)x"
             R"x(<path d="M0 560C200 530 400 590 600 560S1000 530 1200 560V900H0Z" fill="#2f7fcc"/>)x"
             R"x(<path d="M0 780C300 740 700 760 1200 730V900H0Z" fill="#f3d98b"/>)x",
         {{"sun-behind-cloud", {1050, 130}, 220},
          {"sailboat", {330, 330}, 300},
          {"desert-island", {830, 360}, 260},
          {"spouting-whale", {780, 590}, 300},
          {"tropical-fish", {220, 600}, 190},
          {"crab", {360, 820}, 150},
          {"spiral-shell", {960, 830}, 120},
          {"octopus", {560, 700}, 170}}},
        {"park",
         Sky("park-sky", Color::Hex(0xffd3e6), Color::Hex(0xfff5e6)) +
             Hills(Color::Hex(0xa7dc7a), Color::Hex(0x83c75b)),
         {{"rainbow", {300, 230}, 380},
          {"ferris-wheel", {900, 330}, 420},
          {"kite", {580, 120}, 170},
          {"deciduous-tree", {120, 560}, 280},
          {"dog", {480, 660}, 240},
          {"balloon", {700, 520}, 150},
          {"teddy-bear", {1060, 750}, 200},
          {"soccer-ball", {760, 800}, 130}}},
        {"snow",
         Sky("snow-sky", Color::Hex(0xa8c8f0), Color::Hex(0xf1f6ff)) +
             Hills(Color::Hex(0xe8f0fa), Color::Hex(0xffffff)),
         {{"snow-capped-mountain", {860, 300}, 460},
          {"snowflake", {150, 130}, 130},
          {"snowman", {330, 560}, 320},
          {"evergreen-tree", {110, 700}, 260},
          {"penguin", {700, 690}, 230},
          {"fox", {1040, 730}, 220},
          {"snowflake", {520, 210}, 110},
          {"deer", {520, 800}, 170}}},
        {"space",
         Sky("space-sky", Color::Hex(0x241f5c), Color::Hex(0x5a4aa8)) +
             R"x(<path d="M0 760C300 700 800 720 1200 680V900H0Z" fill="#8d7fc4"/>)x"
             R"x(<circle cx="90" cy="420" r="6" fill="#fff"/><circle cx="620" cy="80" r="5" fill="#fff"/>)x"
             R"x(<circle cx="1120" cy="520" r="6" fill="#fff"/><circle cx="420" cy="470" r="5" fill="#fff"/>)x",
         {{"ringed-planet", {230, 200}, 300},
          {"full-moon", {1050, 140}, 200},
          {"rocket", {640, 330}, 330},
          {"flying-saucer", {960, 430}, 240},
          {"comet", {330, 480}, 180},
          {"alien", {230, 760}, 200},
          {"man-astronaut", {820, 740}, 230},
          {"glowing-star", {480, 780}, 120}}},
        {"garden",
         Sky("garden-sky", Color::Hex(0x9edcff), Color::Hex(0xf2fbff)) +
             Hills(Color::Hex(0xb5e08a), Color::Hex(0x8acb62)),
         {{"house", {960, 330}, 360},
          {"deciduous-tree", {170, 420}, 340},
          {"butterfly", {560, 170}, 150},
          {"honeybee", {770, 130}, 110},
          {"sunflower", {620, 620}, 260},
          {"tulip", {420, 770}, 170},
          {"rabbit", {170, 760}, 200},
          {"snail", {880, 800}, 150}}},
        {"jungle",
         Sky("jungle-sky", Color::Hex(0xbdeccb), Color::Hex(0xf3fff0)) +
             R"x(<path d="M0 600C250 540 500 580 700 610S1050 640 1200 590V900H0Z" fill="#5fb85a"/>)x"
             R"x(<path d="M0 760C300 720 600 800 900 760S1150 730 1200 750V900H0Z" fill="#6fc4e8"/>)x",
         {{"palm-tree", {150, 400}, 380},
          {"banana", {330, 140}, 120},
          {"parrot", {600, 170}, 150},
          {"giraffe", {860, 400}, 380},
          {"monkey", {1080, 230}, 180},
          {"elephant", {470, 560}, 320},
          {"crocodile", {700, 810}, 240},
          {"snake", {1060, 640}, 170}}},
        {"town",
         Sky("town-sky", Color::Hex(0x8fcfff), Color::Hex(0xe6f5ff)) +
             R"x(<rect y="560" width="1200" height="340" fill="#a9d98a"/><rect y="640" width="1200" height="190" fill="#8d96a6"/>)x"
             R"x(<path d="M40 735H1160" stroke="#fff" stroke-width="12" stroke-dasharray="60 50"/>)x",
         {{"office-building", {190, 380}, 360},
          {"school", {580, 390}, 330},
          {"house", {960, 420}, 300},
          {"cloud", {820, 110}, 170},
          {"bus", {330, 690}, 280},
          {"taxi", {800, 720}, 220},
          {"bicycle", {1080, 730}, 170},
          {"dog", {590, 840}, 130}}},
    };
    return scenes;
}

/// Those that the game shows unless the option "pictures" names others.
const std::vector<std::string> firstPictures{"farm", "sea", "park", "snow", "space"};

/// The scenes of one level: those named by the option, in a random order, or any of the first ones.
std::vector<Scene> ScenesFor(const Brief& brief, Random& random, int count) {
    std::vector<Scene> chosen;
    // The number of names in the option is not adjusted to `count`; the check after the loop
    // rejects a list that is too short or too long. The same name given twice counts as two
    // pictures.
    const std::vector<std::string> names =
        brief.options.Has("pictures") ? brief.options["pictures"].Texts() : random.Sample(firstPictures, count);
    for (const std::string& name : names) {
        // Scene::name is a C string, but comparing it with a std::string compares the text and not
        // the pointers.
        const auto found = std::ranges::find(Scenes(), name, &Scene::name);
        if (found == Scenes().end()) throw std::runtime_error("there is no jigsaw picture \"" + name + '"');
        chosen.push_back(*found);
    }
    if (std::ssize(chosen) != count) throw std::runtime_error(fmt::format("the jigsaw needs {} pictures", count));
    // Names from the option come in their written order, so they are mixed here; sampled names
    // have already been through the random generator.
    if (brief.options.Has("pictures")) random.Shuffle(chosen);
    return chosen;
}

// Each call draws new random shifts, so two calls for one scene give different pictures. AddRound
// therefore calls it once per round and cuts the frame, the preview, the hint and the pieces from
// that one string.
std::string PictureMarkup(const Scene& scene, Random& random) {
    std::string markup = scene.ground;
    for (const Thing& thing : scene.things) {
        // For example, the farm's cow at (340, 560) lands between 315 and 365 across and between
        // 545 and 575 down.
        const Vec2 wobble{random.Float(-25, 25), random.Float(-15, 15)};
        markup += NotoMarkup(thing.name, thing.at + wobble, thing.size);
    }
    return markup;
}

/// How a picture is cut: a grid whose inner edges each carry a tab on one side and a blank on the other.
struct Cut {
    int columns, rows;
    /// +1 where the piece above (across) or to the left (down) has the tab.
    std::vector<int> across, down;

    // The levels cut 2 by 2, 3 by 2 and 4 by 3, which gives cells of 600 by 450, 400 by 450 and
    // 300 by 300.
    Vec2 Cell() const { return pictureSize / Vec2(columns, rows); }
    // The shorter side of a cell sets the size of the tabs on both axes, so tabs on long and short
    // sides look alike. For the three cuts it is 450, 400 and 300.
    float Unit() const { return std::min(Cell().x, Cell().y); }
    /// The room that a tab takes beyond the cell, with its outline.
    float Margin() const { return 0.27f * Unit() + 8; }
    int Count() const { return columns * rows; }

    /// Outward: +1 for a tab, -1 for a blank, 0 for the picture's edge. Sides go top, right, bottom, left.
    int Side(int column, int row, int side) const {
        // Two neighbours read the same stored sign, one of them negated, so a tab always meets a
        // blank. In a 3 by 2 cut, piece (1, 0) reads across[1] for its bottom and piece (1, 1)
        // reads -across[1] for its top.
        switch (side) {
            case 0: return row == 0 ? 0 : -across.at((row - 1) * columns + column);
            // `down` holds one entry fewer per row than there are columns, hence the other stride.
            // In a 3 by 2 cut, the right side of piece (0, 1) is down[2], and the left side of
            // piece (1, 1) is -down[2].
            case 1: return column == columns - 1 ? 0 : down.at(row * (columns - 1) + column);
            case 2: return row == rows - 1 ? 0 : across.at(row * columns + column);
            default: return column == 0 ? 0 : -down.at(row * (columns - 1) + column - 1);
        }
    }

    /// The piece's outline in the picture's coordinates, clockwise.
    std::string Outline(int column, int row) const {
        const Vec2 cell = Cell(), origin = cell * Vec2(column, row);
        // The corners go clockwise from the top left, so the side from corner i to corner i + 1
        // matches the numbering in Side. Edge relies on this direction to know which way is
        // outward.
        const std::array corners{origin, origin + Vec2(cell.x, 0), origin + cell, origin + Vec2(0, cell.y)};
        std::string path = fmt::format("M{} {}", origin.x, origin.y);
        for (int side = 0; side < 4; ++side)
            path += Edge(corners[side], corners[(side + 1) % 4], Side(column, row, side));
        return path + "Z";
    }

private:
    /// A tab or a blank in the middle of a side: a pinched neck and a round head.
    std::string Edge(Vec2 from, Vec2 to, int sign) const {
        // A side on the picture's border stays straight, so the assembled picture has a plain
        // rectangular rim.
        if (sign == 0) return fmt::format("L{} {}", to.x, to.y);
        const float length = glm::distance(from, to), unit = Unit();
        // With y downwards and a clockwise walk, this turn points out of the piece: along the top,
        // (1, 0) becomes (0, -1), which is up. A sign of -1 flips it inward and makes a blank.
        const Vec2 along = (to - from) / length, out = Vec2(along.y, -along.x) * static_cast<float>(sign);
        // Takes x along the side from its middle and y outward, both as shares of Unit. With a
        // unit of 300, the tip of the head at (0, 0.27) lies 81 units beyond the side.
        const auto at = [&](float x, float y) {
            const Vec2 point = from + along * (length / 2 + x * unit) + out * (y * unit);
            return fmt::format("{:.1f} {:.1f}", point.x, point.y);
        };
        // The shape is symmetric about the middle of the side. The neighbour walks the same side
        // backwards with the opposite sign and so traces the same curve, which makes the pieces
        // fit without a gap. An asymmetric shape would break that, and one that reaches beyond
        // 0.27 would need a larger Margin.
        return fmt::format("L{}C{} {} {}C{} {} {}C{} {} {}C{} {} {}L{} {}", at(-0.1f, 0), at(-0.03f, 0.06f),
                           at(-0.15f, 0.1f), at(-0.15f, 0.17f), at(-0.15f, 0.25f), at(-0.07f, 0.27f), at(0, 0.27f),
                           at(0.07f, 0.27f), at(0.15f, 0.25f), at(0.15f, 0.17f), at(0.15f, 0.1f), at(0.03f, 0.06f),
                           at(0.1f, 0), to.x, to.y);
    }
};

// The sizes and the row by row order of both lists must match the indexing in Cut::Side. A 4 by 3
// cut gets 2 * 4 = 8 signs in `across` and 3 * 3 = 9 in `down`.
Cut MakeCut(const Round& round, Random& random) {
    Cut cut{round.ByLevel(2, 3, 4), round.ByLevel(2, 2, 3), {}, {}};
    const auto sign = [&] { return random.Coin() ? 1 : -1; };
    for (int i = 0; i < (cut.rows - 1) * cut.columns; ++i) cut.across.push_back(sign());
    for (int i = 0; i < cut.rows * (cut.columns - 1); ++i) cut.down.push_back(sign());
    return cut;
}

/// From the picture's top left corner to a point of the frame, which counts from the picture's centre.
Vec2 OnFrame(Vec2 pictureCoordinates) {
    // Flips y, since nodes count upwards: the corner (0, 0) becomes (-600, 450), and the middle
    // (600, 450) becomes (0, 0).
    return Vec2(pictureCoordinates.x - pictureSize.x / 2, pictureSize.y / 2 - pictureCoordinates.y);
}

// Puts the whole picture into the sprite and lets the clip path keep one piece of it, so neither
// the artwork nor the outline has to be moved. The two strokes stand outside the clipped group and
// keep their full width, which the margin leaves room for.
Asset<Sprite> PieceSprite(const std::string& picture, const Cut& cut, int column, int row) {
    const std::string outline = cut.Outline(column, row);
    const float margin = cut.Margin();
    // The sprite shows the cell with the margin on each side. In a 4 by 3 cut, piece (1, 0) has
    // the origin (211, -89) and measures 478 by 478.
    return Svg(cut.Cell() + 2 * margin,
               fmt::format(R"x(<defs><clipPath id="piece"><path d="{0}"/></clipPath></defs>)x"
                           R"x(<g clip-path="url(#piece)">{1}</g>)x"
                           R"x(<path d="{0}" fill="none" stroke="#5b4636" stroke-opacity="0.35" stroke-width="9"/>)x"
                           R"x(<path d="{0}" fill="none" stroke="#fff" stroke-opacity="0.9" stroke-width="4"/>)x",
                           outline, picture),
               {.origin = cut.Cell() * Vec2(column, row) - margin});
}

/// The empty frame: the picture's ground, faint on levels A and B, with every cut drawn in.
Asset<Sprite> FrameSprite(const std::string& picture, const Cut& cut, float ghost) {
    // Each outline begins with its own M and ends with Z, so they can simply be joined into one
    // path.
    std::string cuts;
    for (int row = 0; row < cut.rows; ++row) {
        for (int column = 0; column < cut.columns; ++column) cuts += cut.Outline(column, row);
    }
    return Svg(pictureSize,
               fmt::format(R"x(<rect width="1200" height="900" fill="#f4ead0"/><g opacity="{}">{}</g>)x"
                           R"x(<path d="{}" fill="none" stroke="#a08a6e" stroke-width="5" stroke-dasharray="14 12"/>)x",
                           ghost, picture, cuts));
}

/// Returns the picture that shows whole before the pieces come.
Object& AddRound(GameKit& kit, Manager& manager, const Round& round, const Scene& scene) {
    // The picture and the cut are fixed here, once per round, because what follows must agree on
    // them: the drawn cuts, the pieces and the slots.
    const std::string picture = PictureMarkup(scene, kit.random);
    const Cut cut = MakeCut(round, kit.random);
    const Asset<Sprite> whole = Svg(pictureSize, picture);

    Object& frame = AddCard(round.object, "Frame", frameCentre, frameSize, white, 60);
    // The offset of 6 is repeated for the preview, the hint and the slots. Changing it in one
    // place would move the slots away from the drawn cuts.
    AddImage(frame, "Outline", FrameSprite(picture, cut, round.ByLevel(0.3f, 0.15f, 0.f)), {0, 6}, pictureSize);
    Object& preview = AddImage(frame, "Preview", whole, {0, 6}, pictureSize);
    // Only later rounds fade their preview by themselves. For a round with index 0, the states
    // built in AddCheers control the opacity, in step with the host's wave.
    if (round.index > 0) Play(preview, Fade("", 1, 0, 0.5f, 0.7f));

    Object& hint = Hidden(AddImage(round.object, "Hint", whole, frameCentre + Vec2(0, 6), pictureSize));
    OnTap(hint, manager, "HintOffButton");

    Object& slots = AddNode(round.object, "Slots", frameCentre + Vec2(0, 6));
    Object& board = Hidden(AddNode(round.object, "Board"));
    // The three cuts give pieces of 859 by 709, 632 by 682 and 478 by 478, margins included. Only
    // the second is taller than wide and counts as vertical.
    const Vec2 cell = cut.Cell(), pieceSize = cell + 2 * cut.Margin();
    const bool isVertical = pieceSize.x < pieceSize.y;
    const float listScale = (isVertical ? verticalListHeight : listHeight) / pieceSize.y;
    // Measured on the cell without its margins, since that is the size of the touch box below. The
    // three cuts give about 190, 205 and 188 units in the list.
    if (std::min(cell.x, cell.y) * listScale < leastTouchSize) throw std::logic_error("the pieces are too small");
    for (int row = 0; row < cut.rows; ++row) {
        for (int column = 0; column < cut.columns; ++column) {
            // The name is formatted before the node is added, so numbering starts at 0. Slots and
            // elements are added in step, and a slot and its piece share a number.
            Object& slot = AddNode(slots, fmt::format("Slot {}", slots.ChildCount()),
                                   OnFrame(cell * (Vec2(column, row) + 0.5f)), cell);
            AddBox(slot);
            // The pieces are created on top of each other in the middle of the shelf, at list
            // scale and under a hidden board; no place in the list is worked out here.
            Object& element = AddNode(board, fmt::format("Element {}", board.ChildCount()), shelfCentre, pieceSize);
            element.tag = "True";
            element.localScale = {listScale, listScale, 1};
            // The box covers the cell and not the margins, so the transparent room around a piece
            // does not count as part of it.
            AddBox(element, cell);
            Hidden(AddBurst(element, "Sparkle", {}, 0.5f * pieceSize.y, 10));
            // The pop-in plays on the child, which leaves the element's own localScale to hold the
            // list scale.
            Play(AddImage(element, "Body", PieceSprite(picture, cut, column, row)), PopIn("", 0.05f * row));
            // The last value grows with the column, from 2.4 to 3.0 with four columns, so that
            // pieces of different columns do not rock in unison.
            Play(element, Rock("", 2, 2.4f + 0.2f * static_cast<float>(column)));
            // Ties the piece to the slot of its own cell, which is what makes that slot its
            // answer.
            element.Add<JigsawPuzzleEQObject>().answerArea = slot;
        }
    }
    if (round.mayBeFirst) {
        // AddCheers looks this node up by the name "Guide" and shows it once the opening is over;
        // until then it must stay hidden.
        Object& guide = Hidden(AddNode(round.object, "Guide"));
        kit.Instruct(guide, 0.4f);
        // The hand presses in the gap between the list's first two pieces and drags a short way towards the
        // frame: a piece that it took, or a place that it ended on, would tell where a piece goes.
        const float gapDrop = isVertical ? Manager::firstVerticalDrop + Manager::verticalDrop / 2.f
                                         : Manager::firstOtherDrop + Manager::otherDrop / 2.f;
        const Vec2 gap = shelfCentre + Vec2(0, shelfSize.y / 2 - gapDrop);
        // The drag ends halfway between the frame's right edge at 680 and the shelf's left edge at
        // 740, so at x = 710, on the height where it began.
        AddDragHint(guide, {gap, Vec2((frameCentre.x + frameSize.x / 2 + shelfCentre.x - shelfSize.x / 2) / 2, gap.y)},
                    1.2f);
    }
    return preview;
}

// Builds the path by which a clip attached to `area` addresses `object`, leaving out the name of
// `area` itself. `area` must be a true ancestor of `object`, because the walk upwards stops only
// there.
std::string PathFrom(const Object& area, const Object& object) {
    std::string path = object.name;
    for (const Object* parent = object.Parent(); parent != &area; parent = parent->Parent())
        path = parent->name + "/" + path;
    return path;
}

/// The shelf beside the frame on which the list of pieces scrolls.
ScrollView& AddShelf(GameKit& kit, Manager& manager) {
    // The card is 40 units larger than the list both ways, which leaves a rim of 20 around it.
    AddCard(kit.area, "Shelf", shelfCentre, shelfSize + 40.f, Tint(sun, 0.55f), 60);
    ScrollView& list = AddVerticalScroll(kit.area, "List", shelfCentre, shelfSize, 0);
    Object& view = list.Owner();
    view.pivot = edge::topLeft;
    // With the pivot in the top left corner, the position must name that corner, (740, 490), and
    // no longer the centre. AddCheers slides the list to the same point.
    view.anchoredPosition = shelfCentre + Vec2(-shelfSize.x / 2, shelfSize.y / 2);
    Object& content = *list.content;
    // Anchored to both ends of the view's top edge with no extra size, the content is as wide as
    // the view, hangs from its top and starts without height.
    content.anchorMin = edge::topLeft;
    content.anchorMax = edge::topRight;
    content.pivot = edge::topLeft;
    content.sizeDelta = {};
    manager.scrollView = list;
    return list;
}

// The button starts hidden and is handed to the manager. Tapping it calls HintOnButton, while a
// tap on the hint picture in a round calls HintOffButton.
Object& AddHintButton(GameKit& kit, Manager& manager) {
    Object& button = Hidden(AddCard(kit.area, "Hint Button", hintButtonAt, Vec2(230), white, 115));
    AddImage(button, "Picture", Noto("framed-picture"), {0, 8}, Vec2(150));
    OnTap(button, manager, "HintOnButton");
    Play(button, Pulse("", 1.06f, 1.6f));
    manager.hintButton = button;
    return button;
}

/// The host waves while the first picture shows whole and then falls apart, and jumps for joy at every finished
/// one.
void AddCheers(GameKit& kit, const std::vector<Object*>& previews, const std::deque<Round>& rounds) {
    const Character& host = kit.brief.cast.at(0);
    Object& party = Hidden(AddNode(kit.area, "Party", frameCentre));
    AddBurst(party, "Burst", {}, 800, 26);
    for (const float side : {-1.f, 1.f})
        Play(AddImage(party, "Sparkles", Noto("sparkles"), {side * 660, 420}, Vec2(170)), Pulse("", 1.3f, 0.5f));

    Clip previewsFade, previewsGone, guides, noGuides;
    // `previews` and `rounds` run in parallel. Only rounds with index 0 take part, one for each
    // level, since play can open with any of them.
    for (std::size_t i = 0; i < previews.size(); ++i) {
        if (rounds[i].index != 0) continue;
        const std::string preview = PathFrom(kit.area, *previews[i]);
        previewsFade.Animate(preview, Opacity, {{0, 1}, {2.1f, 1}, {2.7f, 0}});
        // The later states hold the faded preview at 0; otherwise nothing in them would keep it
        // from covering the frame.
        previewsGone.Hold(preview, Opacity, 0);
        // Rounds that cannot come first have no guide, so a missing child is normal here.
        if (Object* guide = rounds[i].object.FindChild("Guide")) {
            guides = guides + Shown(PathFrom(kit.area, *guide), true);
            noGuides = noGuides + Shown(PathFrom(kit.area, *guide), false);
        }
    }
    constexpr float away = 700;
    const Vec2 listCorner = shelfCentre + Vec2(-shelfSize.x / 2, shelfSize.y / 2);
    const Clip arriving = Slide("Shelf", shelfCentre + Vec2(away, 0), shelfCentre, 0.6f) +
                          Slide("List", listCorner + Vec2(away, 0), listCorner, 0.6f);
    // The same places from which `arriving` starts, x = 1670 for the shelf and 1440 for the list,
    // so nothing jumps when the opening begins.
    Clip waiting = Clip().Hold("Shelf", X, shelfCentre.x + away).Hold("List", X, listCorner.x + away);
    // `previewsFade` holds nothing but preview tracks, so its paths serve as the list of previews
    // that must be fully visible while waiting.
    for (const Track& track : previewsFade.tracks) waiting.Hold(track.path, Opacity, 1);
    States states;
    // "opening" leads from Waiting to Opening and, once back at 0, on to Guiding. "dinongRobot"
    // then switches between Cheering and Watching. Each state sets the previews, the guides, the
    // party and the host anew, so nothing lingers from the state before.
    states.Add("Waiting", waiting + noGuides + Shown("Party", false) + host.Doing(Move::Idle, Face::Calm, "Host"))
        .When("opening", "Opening");
    states
        .Add("Opening",
             previewsFade + arriving + noGuides + Shown("Party", false) + host.Doing(Move::Wave, Face::Happy, "Host"))
        .When("opening", "Guiding", 0);
    states.Add("Guiding", previewsGone + guides + Shown("Party", false) + host.Doing(Move::Idle, Face::Calm, "Host"))
        .When("dinongRobot", "Cheering");
    states.Add("Cheering", previewsGone + noGuides + Shown("Party", true) + host.Doing(Move::Jump, Face::Happy, "Host"))
        .When("dinongRobot", "Watching", 0);
    // Leads back to Cheering for the next finished picture. Guiding is not entered again, so the
    // guide does not return after the first success.
    states.Add("Watching", previewsGone + noGuides + Shown("Party", false) + host.Doing(Move::Idle, Face::Calm, "Host"))
        .When("dinongRobot", "Cheering");
    // The clips address "Shelf", "List", "Party" and "Host" as children of this area, so renaming
    // one of those nodes means changing the clips too.
    states.AttachTo(kit.area);
}

// Sets up the parts that stay for the whole game, then the rounds, and last the states that link
// them. AddCheers has to come last because it searches the finished rounds for previews and
// guides.
void JigsawPuzzle(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::Organizing,
                                          .invitation = "jigsaw_puzzle_invitation",
                                          .instruction = "jigsaw_puzzle",
                                          .sounds = {"pop", "correct", "miss", "fanfare"}});
    kit.brief.cast.at(0).AddTo(kit.area, stage::hostFeet, 1.05f, Face::Calm, "Host");
    AddShelf(kit, manager);
    AddHintButton(kit, manager);

    const std::deque<Round>& rounds = kit.Rounds(3);
    kit.GradeAlwaysBest();
    std::vector<Object*> previews;
    std::vector<Scene> scenes;
    for (const Round& round : rounds) {
        // The index starts again at 0 with each level, and new scenes are drawn then. Dividing by
        // the three levels gives the rounds per level, so nine rounds ask for three pictures. A
        // level's round 0 must come first, since the other rounds take their scene from this list.
        if (round.index == 0) scenes = ScenesFor(brief, kit.random, static_cast<int>(rounds.size() / 3));
        previews.push_back(&AddRound(kit, manager, round, scenes.at(round.index)));
    }
    AddCheers(kit, previews, rounds);
}

// Constructed during static initialization; it ties the game's name to the function that builds
// it.
const GameRecipe recipe("jigsaw_puzzle", JigsawPuzzle);

}  // namespace
}  // namespace zendalo::content
