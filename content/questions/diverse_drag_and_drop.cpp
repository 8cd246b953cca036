// Pieces that are tapped to change them before they fit where they are dragged.

#include "questions/types/diverse_drag_and_drop.h"

#include <numeric>

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

constexpr float pieceSide = 250, holeSide = 300;
constexpr Vec2 holeRow{0, 170}, shelfCentre{0, -300}, shelfSize{1860, 300};
constexpr std::array quarterTurns{0, 270, 180, 90};

/// A frame on the wall that shows, faded or as a shadow, how the thing in it must stand.
Object& AddHole(Step& step, Vec2 at, const std::string& thing, int angle) {
    const Color plate = Tint(sand, 0.4f);
    Object& hole = AddImage(step.Example(), "Hole", PlateSprite(plate, 40), at, Vec2(holeSide));
    hole.SetLocalAngle(static_cast<float>(angle));
    AddImage(hole, "Rim", RimSprite(Shade(sand), 40, 10), {}, Vec2(holeSide));
    const Asset<Sprite> picture = Noto(thing);
    // Faded, but not so far that it runs into the frame: a brown horse is faded less, a white rabbit towards grey.
    Color ghost = ink.WithAlpha(0.55f);
    if (step.level != Level::C) {
        const std::array fadings{white.WithAlpha(0.5f), white.WithAlpha(0.8f), Color::Grey(0.55f, 0.6f)};
        ghost = *std::ranges::find_if(fadings.begin(), fadings.end() - 1,
                                      [&](Color fading) { return !IsLostOn(picture, plate, fading); });
    }
    AddImage(hole, "Ghost", picture, {0, 7}, Vec2(pieceSide * 0.72f), ghost);
    AddBox(hole, Vec2(holeSide + 120));
    return hole;
}

/// A hole on the wall for each thing, in a random order, and below them a piece for each, which fits its own hole.
std::vector<DiverseDragAndDropQObject*> LayOut(QuestionKit& kit, Step& step, const std::vector<std::string>& things,
                                               const std::vector<int>& holeAngles) {
    const int count = static_cast<int>(things.size());
    std::vector<int> holeOrder(count);
    std::iota(holeOrder.begin(), holeOrder.end(), 0);
    kit.random.Shuffle(holeOrder);

    Object& shelf = AddShelf(step.Example(), shelfCentre, shelfSize, {60, 110});
    const std::vector<Vec2> holePlaces = Row(count, holeSide + 110, holeRow);
    std::vector<Ref<Object>> holes(count);
    for (int slot = 0; slot < count; ++slot) {
        const int i = holeOrder[slot];
        holes[i] = &AddHole(step, holePlaces[slot], things[i], holeAngles[i]);
    }
    const std::vector<Vec2> places = Row(count, pieceSide + 150, shelfCentre + Vec2(0, 5));
    std::vector<DiverseDragAndDropQObject*> pieces;
    for (int i = 0; i < count; ++i) {
        Object& element = step.Card(places[i], Vec2(pieceSide), true, Noto(things[i]));
        AddBox(element);
        auto& piece = *pieces.emplace_back(&element.Add<DiverseDragAndDropQObject>());
        piece.shadow = AddShadow(element);
        piece.defaultArea = shelf;
        piece.answerAreas = {holes[i]};
    }
    step.HintTapsThenPieceDrag({places[0]}, places);
    if (kit.brief.options.Has("seconds")) step.AddTimer(kit.brief.options["seconds"].Number());
    return pieces;
}

/// Each piece stands turned on the shelf. A tap turns it a quarter clockwise; it fits a hole that it matches.
/// At level C two pieces show the same thing, for two holes that stand differently.
void TurnToFit(QuestionKit& kit) {
    kit.Manager<DiverseDragAndDropQManager>(QuestionCategory::SpacePerceptual, "turn_to_fit").diverseDragAndDropMode =
        DiverseDragAndDropMode::Square;
    for (Step& step : kit.Steps(2, 2, 2)) {
        const int count = step.ByLevel(2, 3, 4);
        std::vector<std::string> things = kit.Things(count);
        if (step.level == Level::C) things[1] = things[0];
        std::vector<int> targets(count, 0), starts(count);
        for (int i = 0; i < count; ++i) {
            if (step.level != Level::A) targets[i] = quarterTurns.at(kit.random.Int(0, 3));
            if (step.level == Level::C && i == 1) targets[1] = (targets[0] + 180) % 360;
            do starts[i] = quarterTurns.at(kit.random.Int(0, 3));
            while (starts[i] == targets[i]);
        }
        const std::vector<DiverseDragAndDropQObject*> pieces = LayOut(kit, step, things, targets);
        for (int i = 0; i < count; ++i) {
            pieces[i]->Owner().SetLocalAngle(static_cast<float>(starts[i]));
            // The same thing fits either of its holes, each turned its own way.
            if (step.level == Level::C && i < 2)
                pieces[i]->answerAreas = {pieces[0]->answerAreas[0], pieces[1]->answerAreas[0]};
        }
    }
}

/// Each piece shows the wrong thing, and a tap shows the next of its own pictures, of which only the first is on the
/// wall: so each hole has one piece that can fill it. At level C the holes show only shadows, and one piece can also
/// show a thing that is easily mistaken for its own.
void ChangeToFit(QuestionKit& kit) {
    kit.Manager<DiverseDragAndDropQManager>(QuestionCategory::Discrimination, "change_to_fit").diverseDragAndDropMode =
        DiverseDragAndDropMode::ChangeImageToSame;
    const auto& alike = kit.brief.GetTheme().alike;
    for (Step& step : kit.Steps(2, 2, 2)) {
        const int count = step.ByLevel(2, 3, 2), cycle = step.ByLevel(2, 2, 3);
        std::vector<std::string> all = kit.Things(count * cycle);
        if (step.level == Level::C) {
            const auto& [one, other] = alike.at((step.index + kit.random.Int(0, 1)) % alike.size());
            std::erase_if(all, [&](const std::string& thing) { return thing == one || thing == other; });
            all.insert(all.begin(), one);
            all.insert(all.begin() + count, other);
        }
        // Piece i shows things[i], then its own others.
        const std::vector<std::string> things(all.begin(), all.begin() + count);
        const std::vector<DiverseDragAndDropQObject*> pieces = LayOut(kit, step, things, std::vector(count, 0));
        for (int i = 0; i < count; ++i) {
            DiverseDragAndDropQObject& piece = *pieces[i];
            for (int j = 0; j < cycle; ++j) piece.sprites.push_back(Noto(all.at(i + j * count)));
            Image& picture = FaceOf(piece.Owner()).FindChild("Picture")->Get<Image>();
            picture.sprite = piece.sprites.at(kit.random.Int(1, cycle - 1));
            piece.diverseDragAndDropQObjectImage = picture;
        }
    }
}

const QuestionRecipe recipes[]{{"turn_to_fit", TurnToFit}, {"change_to_fit", ChangeToFit}};

}  // namespace
}  // namespace zendalo::content
