// Animals slip out of a picture and leave their shadows behind. When all are back, they dance.

#include "weekend/games/drag_anim_puzzle.h"

#include <set>

#include "kit/game_kit.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = DragAnimPuzzleEQManager;

// Pieces are smaller than the animals in the picture: AddPiece draws them at 0.94 of 250, that is
// 235, against 290 for a shadow or a returned animal.
constexpr Vec2 holeSize{290}, pieceSize{250};
// Larger than the shadow, so a hole's box reaches 45 beyond the 290 image on each side.
constexpr float dropSize = 380;

/// A picture in resources/art/habitats/, with who lives in its upper half and who in its lower.
struct Habitat {
    std::string art;
    // ChooseAnimals samples one name more than it places, at most 2 + 1 from `above` and 3 + 1
    // from `below`, so the lists need at least three and four names. No name may stand in both, or
    // the stranger drawn from `below` could also be in the picture.
    std::vector<std::string> above, below;
    std::string drifting;  ///< What floats through it.
};

const std::array<Habitat, 3> habitats{{
    {"pond",
     {"butterfly", "honeybee", "dove", "parrot"},
     {"duck", "swan", "turtle", "crocodile", "flamingo"},
     "leaf-fluttering-in-wind"},
    {"reef", {"tropical-fish", "dolphin", "shark", "whale"}, {"crab", "octopus", "shrimp", "lobster"}, "bubbles"},
    {"glade",
     {"bat", "butterfly", "dove", "honeybee"},
     {"hedgehog", "rabbit", "chipmunk", "deer", "snail"},
     "maple-leaf"},
}};

/// These look too much the same from both sides to have a mirror image as a decoy.
const std::set<std::string> symmetrical{"butterfly", "honeybee", "bat", "crab", "octopus", "lobster"};

// Two entries may share a name and differ only in `isMirrored`; whether `spot` is set tells the
// animal that belongs from its decoy.
struct Animal {
    std::string name;
    bool isMirrored = false;
    /// From the picture's centre. A decoy has none.
    std::optional<Vec2> spot;

    Object& AddTo(Object& parent, Vec2 size, Color color = white) const {
        Object& image = AddImage(parent, "Animal", Noto(name), {}, size, color);
        // The flip sits on the image itself, while the callers animate the scale of a node around
        // it, so popping in or whirling away does not undo the mirroring.
        image.localScale.x = isMirrored ? -1 : 1;
        return image;
    }
};

/// Level A has no decoys, B a stranger, and C two mirror images of animals that belong.
std::vector<Animal> ChooseAnimals(const Round& round, const Habitat& habitat, Random& random) {
    // Whole-number division: rounds 0, 1 and 2 place 3, 3 and 4 animals at level A, and 4, 5 and 5
    // at B. Decoys come on top of this.
    const int count = round.ByLevel(3 + round.index / 2, 4 + (round.index + 1) / 2, 5);
    std::vector<Animal> animals;
    const auto addRow = [&](const std::vector<std::string>& names, int inRow, float y) {
        // The one name too many gets no place and is returned as the stranger.
        const std::vector<std::string> chosen = random.Sample(names, inRow + 1);
        for (int i = 0; const Vec2 place : Row(inRow, inRow > 2 ? 600.f : 680.f, {0, y}))
            animals.push_back({chosen[i++], random.Coin(), place + Vec2(random.Float(-70, 70), random.Float(-20, 20))});
        return chosen.back();
    };
    // An odd count gives the lower row the extra animal: 5 become 2 above and 3 below.
    addRow(habitat.above, count / 2, 215);
    const std::string stranger = addRow(habitat.below, count - count / 2, -205);

    if (round.level == Level::B) animals.push_back({stranger});
    if (round.level == Level::C) {
        // A copy, so that the symmetrical animals leave only the choice of twins and stay in the
        // picture.
        std::vector<Animal> sided = animals;
        // At least two always remain for the sample below: the reef's upper row has no symmetrical
        // names, nor do the lower rows of the pond and the glade.
        std::erase_if(sided, [](const Animal& animal) { return symmetrical.contains(animal.name); });
        for (const Animal& twin : random.Sample(sided, 2)) animals.push_back({twin.name, !twin.isMirrored});
    }
    // Decoys were added last, and the order here becomes the order on the tray, so without this
    // they would stand at its end.
    random.Shuffle(animals);
    return animals;
}

Object& AddPicture(const Round& round, const Habitat& habitat) {
    Object& picture = AddCard(round.object, "Picture", stage::centre, stage::size, white, 72);
    AddImage(picture, "Habitat", Art("habitats/" + habitat.art), {0, 7});
    for (const float side : {-1.f, 1.f}) {
        Play(AddImage(picture, "Drifting", Noto(habitat.drifting), {side * 860, 0}, Vec2(90)),
             Swing("", Y, 60 * side, 150 + 60 * side, 4) + Rock("", 14, 4));
    }
    Play(picture, PopIn());
    return picture;
}

/// The animal as it is seen at first: it wiggles, and whirls away when its turn has come.
void AddLeaving(Object& spot, const Animal& animal, float leaves) {
    // The caller's `leaves` must come after 0.8, the last wiggle key; AddRound passes 1.4 or more.
    Object& leaving = AddNode(spot, "Leaving");
    animal.AddTo(leaving, holeSize);
    Play(leaving,
         Clip()
             .Animate("", Angle, {{0, 0}, {0.4f, 10}, {0.8f, -10}, {leaves, 0}, {leaves + 0.4f, 300, Ease::In}})
             .Animate("", Scale, {{leaves, 1}, {leaves + 0.4f, 0, Ease::In}}));
}

Object& AddReturned(Object& spot, const Animal& animal) {
    Object& returned = Hidden(AddNode(spot, "Returned"));
    AddBurst(returned, "Burst", {}, 280, 10);
    // The rocking is on this inner node and the landing bounce on the outer one, so the burst does
    // not rock along.
    Object& body = AddNode(returned, "Body");
    animal.AddTo(body, holeSize);
    Play(body, Rock("", 5));
    Play(returned, Clip().Animate("", Scale, {{0, 0.85f}, {0.15f, 1.25f}, {0.4f, 1}}));
    return returned;
}

Object& AddHole(const Round& round, const Animal& animal, float appears) {
    // Needs an animal with a spot. The hole hangs on the round and not on the picture, so the
    // picture's centre is added to the spot.
    Object& hole = AddNode(round.object, "Hole", stage::centre + *animal.spot, Vec2(dropSize));
    AddBox(hole);
    AddImage(hole, "Light", GlowSprite(white), {}, Vec2(dropSize + 40), white.WithAlpha(0.75f));
    animal.AddTo(hole, holeSize, black.WithAlpha(0.62f));
    Play(hole, Fade("", 0, 1, 0.3f, appears));
    return hole;
}

DragAnimPuzzleEQObject& AddPiece(const Round& round, const Animal& animal, Vec2 at, float delay) {
    Object& element = round.Element(at, pieceSize, animal.spot.has_value());
    // Stays off until the round's "Handing Over" clip turns it on.
    element.Get<Collider>().SetEnabled(false);
    Object& body = AddNode(element, "Body");
    body.localScale = {0, 0, 1};
    animal.AddTo(body, pieceSize * 0.94f);
    States states;
    states.Add("Away").When("begin", "Coming");
    states.Add("Coming", PopIn("", delay)).Then("Waiting");
    states.Add("Waiting", Rock("", 3, 1.6f + delay));
    states.AttachTo(body);
    return element.Add<DragAnimPuzzleEQObject>();
}

/// Hops from side to side, with a somersault in the middle.
Clip Dance(const std::string& path, Vec2 home, float delay) {
    constexpr int hops = 6;
    constexpr float hopSeconds = 0.7f;
    std::vector<Key> x{{delay, home.x}}, y{{delay, home.y}};
    for (int hop = 1; hop <= hops; ++hop) {
        const float lands = delay + hopSeconds * static_cast<float>(hop);
        // The hops land at 70, -70, 70, -70, 70 and finally 0 from home, so the dance ends where
        // it began.
        x.push_back({lands, home.x + (hop == hops ? 0.f : hop % 2 == 0 ? -70.f : 70.f)});
        y.insert(y.end(), {{lands - hopSeconds / 2, home.y + 70, Ease::Out}, {lands, home.y, Ease::In}});
    }
    // The full turn takes just the third hop: with a delay of 0.3 it runs from 1.7 to 2.4 seconds.
    return Clip()
        .Animate(path, X, x)
        .Animate(path, Y, y)
        .Animate(path, Angle, {{delay + 2 * hopSeconds, 0}, {delay + 3 * hopSeconds, 360}});
}

void AddRound(GameKit& kit, const Round& round) {
    const Habitat& habitat = habitats.at(round.index);
    const std::vector<Animal> animals = ChooseAnimals(round, habitat, kit.random);
    // The row holds 3 or 4 pieces at level A, 5 or 6 at B with the stranger, and 7 at C with the
    // twins.
    const std::vector<Vec2> places =
        Row(static_cast<int>(animals.size()), round.ByLevel(400.f, 315.f, 272.f), stage::trayCentre + Vec2(0, 7));
    Object& picture = AddPicture(round, habitat);
    Object& tray = round.Tray();
    Play(tray, Fade("", 0, 1, 0.3f, Manager::beginSeconds - 0.4f));

    Clip handOver, dance;
    std::vector<const Object*> pieces;
    for (std::size_t i = 0; i < animals.size(); ++i) {
        const Animal& animal = animals[i];
        const float delay = 0.07f * static_cast<float>(i), leaves = 1.4f + delay;
        DragAnimPuzzleEQObject& piece = AddPiece(round, animal, places[i], delay);
        pieces.push_back(&piece.Owner());
        piece.defaultArea = tray;
        // Comes before the decoys are skipped, so they can be picked up like the others.
        handOver.Hold(piece.Owner().name, ColliderEnabled, 1);
        if (!animal.spot) continue;

        // Holds both the leaving and the returned animal, so the dance moves this one node by its
        // path from the round.
        Object& spot = AddNode(picture, fmt::format("Spot {}", i), *animal.spot);
        AddLeaving(spot, animal, leaves);
        piece.placedEffect = AddReturned(spot, animal);
        // The shadow starts to fade in halfway through the 0.4 seconds in which the animal whirls
        // away.
        piece.thisDefaultImage = AddHole(round, animal, leaves + 0.2f);
        piece.answerAreas = {piece.thisDefaultImage};
        dance = dance + Dance("Picture/" + spot.name, *animal.spot, 0.3f + delay);
    }
    Hidden(AddBurst(picture, "Confetti", {}, 950, 28));
    if (round.mayBeFirst) {
        kit.Instruct(round.object, Manager::beginSeconds);
        AddPieceDragHint(round.object, pieces, DragSide::Up, Manager::beginSeconds + 0.5f);
    }
    // Reaches only the children that exist by now, so it must follow everything that is added to
    // the round.
    for (Object* child : round.object.Children()) Hidden(*child);

    States states;
    states.Add("Waiting").When("begin", "Handing Over");
    states.Add("Handing Over", handOver).Then("Playing");
    states.Add("Playing").When("end", "Dancing");
    states.Add("Dancing", dance + Shown("Picture/Confetti", true));
    states.AttachTo(round.object);
}

void ShadowFriends(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    kit.Manager<Manager>({.category = QuestionCategory::Discrimination,
                          .invitation = "shadow_friends_invitation",
                          .instruction = "shadow_friends",
                          .sounds = {"ripple", "slip_away", "correct", "dance"}});
    kit.AddHost();
    // One round for each habitat, as AddRound looks its habitat up by index and `at` throws beyond
    // the last.
    for (const Round& round : kit.Rounds(habitats.size())) AddRound(kit, round);
}

const GameRecipe recipe("shadow_friends", ShadowFriends);

}  // namespace
}  // namespace zendalo::content
