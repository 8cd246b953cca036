#include "questions/types/diverse_click.h"

#include <numeric>
#include <span>

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

using enum QuestionCategory;

/// No tap on a tile is wrong, so only a generous timer tells solving from aimless tapping. It undoes no work.
constexpr float puzzleSeconds = 60;
constexpr float pictureSide = 840;
constexpr Vec2 pictureCentre{330, 10}, sampleCentre{-570, 10};

DiverseClickQObject& AddPiece(Step& step, Vec2 at, float side, const Asset<Sprite>& sprite, bool mustGo = false) {
    Object& piece = step.Element(at, Vec2(side), mustGo);
    piece.Add<Image>().sprite = sprite;
    AddBox(piece);
    return piece.Add<DiverseClickQObject>();
}

/// One tile of a picture that is cut into `across` by `across`.
Asset<Sprite> TileOf(const std::string& picture, int across, int index) {
    const float side = pictureSide / static_cast<float>(across);
    return Svg(Vec2(side), picture, {.pixelsPerUnit = 0.75f, .origin = Vec2(index % across, index / across) * side});
}

/// A tile that can be tapped has a rim; the first picture of `cycle` is the right one.
void AddTile(Step& step, Vec2 at, float side, const std::vector<Asset<Sprite>>& cycle, int shown) {
    auto& piece = AddPiece(step, at, side - 8, cycle.at(shown));
    piece.sprites = cycle;
    AddImage(piece.Owner(), "Rim", RimSprite(coral, 14, 10), {}, Vec2(side - 2));
}

void ShowWholeOnComplete(Step& step, const std::string& picture) {
    Object& complete = step.Complete(0.9f);
    Play(AddImage(complete, "Whole", TileOf(picture, 1, 0), pictureCentre), Fade("", 0, 1, 0.3f));
    AddSound(complete, Tune("pop")).playsOnEnable = true;
}

void TurnTheTiles(QuestionKit& kit) {
    kit.Manager<DiverseClickQManager>(SpacePerceptual, "turn_the_tiles");
    // The frame and the landscape give a top even to a tile that the thing does not reach.
    const std::string landscape =
        fmt::format(R"(<rect width="840" height="840" fill="#d6eeff"/><circle cx="110" cy="110" r="60" fill="{}"/>)"
                    R"(<path d="M0 640Q220 560 420 630T840 610V840H0Z" fill="{}"/>)"
                    R"(<rect width="840" height="840" fill="none" stroke="{}" stroke-width="64"/>)",
                    sun, Tint(leaf, 0.45f), sky);
    for (Step& step : kit.Steps()) {
        const std::string picture = landscape + NotoMarkup(kit.Things(1)[0], Vec2(pictureSide / 2), 680);
        AddImage(step.Sample(sampleCentre, Vec2(560)), "Picture", TileOf(picture, 1, 0), {}, Vec2(490));

        const int across = step.ByLevel(2, step.index == 0 ? 2 : 3, 3), count = across * across;
        const float side = pictureSide / static_cast<float>(across);
        const std::vector<Vec2> places = Grid(count, across, Vec2(side), pictureCentre);
        const std::vector<bool> isTurned =
            kit.AnswerPlaces(count, step.ByLevel(1 + step.index, 3 + step.index / 2, 7 + step.index));
        std::vector<Vec2> turned;
        for (int i = 0; i < count; ++i) {
            const Asset<Sprite> tile = TileOf(picture, across, i);
            if (isTurned[i]) AddTile(step, turned.emplace_back(places[i]), side, {tile}, 0);
            else AddImage(step.Example(), "Tile", tile, places[i], Vec2(side - 8));
        }
        // A tap on a tile to fix would tell which it is, so the hand glides over them all and taps below.
        step.HintChoice(places);
        step.AddTimer(puzzleSeconds);
        ShowWholeOnComplete(step, picture);
    }
}

/// Each quarter runs through the same quarter of several things. At level C the sample is only a shadow.
void MakeThePicture(QuestionKit& kit) {
    kit.Manager<DiverseClickQManager>(Organizing, "make_the_picture").diverseClickMode = DiverseClickMode::ChangeImage;
    const auto pictureOf = [](const std::string& thing) {
        return R"(<rect width="840" height="840" fill="#d6eeff"/>)" + NotoMarkup(thing, Vec2(pictureSide / 2), 800);
    };
    for (Step& step : kit.Steps(2, 2, 2)) {
        std::vector<std::string> things = kit.Things(step.ByLevel(3, 4, 5), FillsEveryQuarter);
        AddImage(step.Sample(sampleCentre, Vec2(560)), "Picture", Noto(things[0], 480), {}, Vec2(460),
                 step.level == Level::C ? black : white);
        const std::vector<Vec2> places = Grid(4, 2, Vec2(pictureSide / 2), pictureCentre);
        const std::vector<bool> isMixed = kit.AnswerPlaces(4, step.ByLevel(2, 3, 4));
        std::vector<Vec2> mixed;
        for (int i = 0; i < 4; ++i) {
            std::span others = std::span(things).subspan(1);
            kit.random.Shuffle(others);
            std::vector<Asset<Sprite>> cycle;
            for (const std::string& thing : things) cycle.push_back(TileOf(pictureOf(thing), 2, i));
            if (isMixed[i])
                AddTile(step, mixed.emplace_back(places[i]), pictureSide / 2, cycle, 1 + kit.random.IndexIn(others));
            else AddImage(step.Example(), "Tile", cycle[0], places[i], Vec2(pictureSide / 2 - 8));
        }
        step.HintChoice(places);
        step.AddTimer(puzzleSeconds);
        ShowWholeOnComplete(step, pictureOf(things[0]));
    }
}

/// Themes whose things a child sorts into one family, in kinds that have nothing in common: a stray from another
/// kind never passes for one of the family, as animals among animals or food among kitchen things could.
const std::vector<std::vector<std::string_view>> familyKinds{
    {"farm", "sea", "birds", "safari"},
    {"fruit", "vegetables", "treats", "kitchen"},
    // A skate, say, could pass for something worn, and a bicycle or a train for a toy.
    {"toys", "music", "sports", "clothes", "vehicles"},
    {"tools", "school"},
};

/// The things of a theme that belong to it beyond doubt.
std::vector<std::string> FamilyOf(std::string_view theme) {
    std::vector<std::string> things = Theme(std::string(theme)).things;
    std::erase(things, "umbrella");  // It is not worn, so it could pass for a stray among the clothes.
    return things;
}

/// Nothing names the family: it follows from what most of the cards have in common. No two strays are related.
/// The family and the kinds of the strays are drawn by the seed, from a new family on each step.
void ClearTheStrays(QuestionKit& kit) {
    kit.Manager<DiverseClickQManager>(Inference, "clear_the_strays").diverseClickMode = DiverseClickMode::Destroy;
    std::vector<int> kinds(familyKinds.size());
    std::iota(kinds.begin(), kinds.end(), 0);
    kit.random.Shuffle(kinds);
    for (Step& step : kit.Steps()) {
        std::ranges::rotate(kinds, kinds.begin() + 1);
        const int strays = step.ByLevel(1, 2, 3), count = step.ByLevel(4, 6, step.index == 0 ? 8 : 10);
        const std::vector<std::string> members =
            kit.random.Sample(FamilyOf(kit.random.Pick(familyKinds[kinds[0]])), count - strays);
        const std::vector<bool> isStray = kit.AnswerPlaces(count, strays);
        const float side = count > 8 ? 340 : 390;
        const std::vector<Vec2> places = Grid(count, count / 2, Vec2(side + 36), {0, 10});
        for (int i = 0, member = 0, other = 0; i < count; ++i) {
            const std::string thing =
                isStray[i] ? kit.random.Pick(FamilyOf(kit.random.Pick(familyKinds.at(kinds.at(++other)))))
                           : members.at(member++);
            AddImage(step.Example(), "Cleared", Noto("sparkles"), places[i], Vec2(side * 0.4f));
            Object& card = AddPiece(step, places[i], side, CardSprite(white), isStray[i]).Owner();
            Play(AddImage(card, "Picture", Noto(thing), {0, 7}, Vec2(side * 0.72f)),
                 PopIn("", 0.04f * static_cast<float>(i)));
        }
        step.HintChoice(places);
    }
}

const QuestionRecipe recipes[]{
    {"turn_the_tiles", TurnTheTiles},
    {"make_the_picture", MakeThePicture},
    {"clear_the_strays", ClearTheStrays},
};

}  // namespace
}  // namespace zendalo::content
