#include "questions/types/click_multiple.h"

#include "kit/question_kit.h"
#include "kit/silhouette.h"

namespace zendalo::content {
namespace {

using enum QuestionCategory;

constexpr Vec2 sampleCentre{-720, 10};

/// Cards to the right of the sample. `draw` fills the face of each; it is told which answer or non-answer this is.
void AddChoices(QuestionKit& kit, ClickMultipleQManager& manager, Step& step, int count, int answers,
                const std::function<void(Object& face, bool isAnswer, int number)>& draw, Vec2 centre = {250, 10}) {
    const float side = count > 6 ? 300 : 380;
    const std::vector<Vec2> places = Grid(count, (count + 1) / 2, Vec2(side + 46), centre);
    const std::vector<bool> isAnswer = kit.AnswerPlaces(count, answers);
    std::array<int, 2> drawn{};
    for (int i = 0; i < count; ++i) {
        Object& card = step.Card(places[i], Vec2(side), isAnswer[i]);
        draw(FaceOf(card), isAnswer[i], drawn[isAnswer[i]]++);
        auto& piece = card.Add<ClickMultipleQObject>();
        piece.selectedImage = AddChosenMark(card);
        OnTap(card, manager, "OnButtonClicked", piece);
    }
    step.HintChoice(places);
}

Object& AddThing(Object& face, const std::string& thing) {
    return AddImage(face, "Picture", Noto(thing), {0, 7}, face.Size() * 0.7f);
}

/// With the option "seconds" it is played against the timer.
void FindTheSame(QuestionKit& kit) {
    const float seconds = kit.brief.options.Number("seconds", 0);
    auto& manager = kit.Manager<ClickMultipleQManager>(seconds > 0 ? VelocityPerceptual : Discrimination,
                                                       seconds > 0 ? "tap_them_all" : "find_the_same");
    const Theme theme = kit.brief.GetTheme();
    for (Step& step : kit.Steps()) {
        std::vector<std::string> things = kit.Things(5);
        if (step.level != Level::A && seconds == 0) {
            // Its look-alike joins the crowd, or at level C is all of it.
            const auto& [wanted, twin] = theme.alike.at((step.index + step.ByLevel(0, 0, 2)) % theme.alike.size());
            std::erase(things, wanted);
            things = {wanted, twin, step.level == Level::B ? things.back() : twin};
        }
        AddThing(step.Sample(sampleCentre, Vec2(420)), things[0]);
        AddChoices(kit, manager, step, step.ByLevel(6, 8, 8), step.ByLevel(2, 3, kit.random.Int(3, 4)),
                   [&](Object& face, bool isAnswer, int number) {
                       Object& picture = AddThing(face, things[isAnswer ? 0 : 1 + number % (things.size() - 1)]);
                       if (step.level == Level::C) picture.SetLocalAngle(kit.random.Float(-50, 50));
                   });
        if (seconds > 0) step.AddTimer(seconds * step.ByLevel(1.f, 0.9f, 0.7f));
    }
}

void SameNumber(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickMultipleQManager>(Numerical, "same_number");
    for (Step& step : kit.Steps()) {
        const int wanted = step.ByLevel(2, 3, 6) + step.index;
        Object& sample = step.Sample(sampleCentre, {420, 520});
        AddText(sample, std::to_string(wanted), {0, 110}, {400, 300}, {.size = 220});
        for (const Vec2 dot : Grid(wanted, 5, Vec2(72), {0, -120}))
            AddImage(sample, "Dot", DiscSprite(sky), dot, Vec2(60));

        const int count = step.ByLevel(4, 6, 6);
        std::vector<std::string> things = kit.Things(count, CountableOn(white));
        constexpr std::array misses{1, -1, 2, -2};
        AddChoices(kit, manager, step, count, step.ByLevel(1, 2, 3), [&](Object& face, bool isAnswer, int number) {
            AddMany(face, Noto(things.back()), wanted + (isAnswer ? 0 : misses.at(number)), {0, 7},
                    face.Size() - Vec2(30), wanted + misses[2]);
            things.pop_back();
        });
    }
}

void SameWay(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickMultipleQManager>(SpacePerceptual, "same_way");
    for (Step& step : kit.Steps()) {
        const std::string thing = kit.Things(1)[0];
        const float angle = step.ByLevel(0, 90 * kit.random.Int(1, 3), 45 + 90 * kit.random.Int(0, 3));
        const auto misses = step.ByLevel<std::vector<float>>({180, 90}, {180, 90, 270}, {90, 270, 180, 60, 300});
        AddThing(step.Sample(sampleCentre, Vec2(420)), thing).SetLocalAngle(angle);
        AddChoices(kit, manager, step, step.ByLevel(4, 6, 8), step.ByLevel(2, 2, 3),
                   [&](Object& face, bool isAnswer, int number) {
                       AddThing(face, thing).SetLocalAngle(angle + (isAnswer ? 0 : misses[number % misses.size()]));
                   });
    }
}

void RememberThem(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickMultipleQManager>(Memory, "remember_them");
    std::vector<std::set<std::string>> remembered;
    for (Step& step : kit.Steps()) {
        const int shown = step.ByLevel(2, 3, 4), count = 2 * shown;
        std::vector<std::string> things = kit.Things(count);
        // A theme no larger than the puzzle gives every step the same things: the ones to remember still differ.
        const auto isRemembered = [&] {
            return std::ranges::count(remembered, std::set(things.begin(), things.begin() + shown)) > 0;
        };
        for (int other = shown; isRemembered() && other < count; ++other) std::swap(things[shown - 1], things[other]);
        remembered.emplace_back(things.begin(), things.begin() + shown);
        Object& explanation = step.Explain("remember_these", 1.5f + 0.6f * static_cast<float>(shown));
        for (int i = 0; const Vec2 place : Row(shown, 450)) {
            Object& plate = AddImage(explanation, "Plate", PlateSprite(Tint(sun)), place, Vec2(410));
            AddThing(plate, things[i]);
            Play(plate, PopIn("", 0.15f * static_cast<float>(i++)));
        }
        const auto draw = [&](Object& face, bool isAnswer, int number) {
            AddThing(face, things[number + (isAnswer ? 0 : shown)]);
        };
        AddChoices(kit, manager, step, count, shown, draw, {0, 10});
    }
}

/// A building block, drawn around the origin within 200 units.
struct BlockShape {
    std::string_view path;
    float height;
};

constexpr std::array blockShapes{
    BlockShape{"M-80 -80H80V80H-80Z", 160},
    BlockShape{"M0 -65L95 65H-95Z", 130},
    BlockShape{"M-75 0a75 75 0 1 0 150 0a75 75 0 1 0 -150 0", 150},
    BlockShape{"M-98 -32H98V32H-98Z", 64},
    BlockShape{"M-92 46a92 92 0 0 1 184 0Z", 92},
    BlockShape{"M-50 -55H50L95 55H-95Z", 110},
    BlockShape{"M-34 -90H34V90H-34Z", 180},
    BlockShape{"M-95 -60H95V60H45a45 55 0 0 0 -90 0H-95Z", 120},
    BlockShape{"M-95 0L-50 -78H50L95 0L50 78H-50Z", 156},
    BlockShape{"M-95 -70H95V-40H40V40H95V70H-95V40H-40V-40H-95Z", 140},
    BlockShape{"M-95 -55H95L50 55H-50Z", 110},
    BlockShape{"M0 -87L22 -22H90L35 18L56 86L0 46L-56 86L-35 18L-90 -22H-22Z", 173},
    BlockShape{"M0 75L-80 -5A46 46 0 0 1 0 -50A46 46 0 0 1 80 -5Z", 145},
    BlockShape{"M-85 78V-2L0 -77L85 -2V78Z", 155},
};
/// Those with a flat top, which bear another, and those that cannot.
const std::vector<int> bearingShapes{0, 3, 5, 6, 7, 8, 9, 10}, topShapes{1, 2, 4, 11, 12, 13};

Asset<Sprite> BlockSprite(int shape, Color color) {
    return Svg(Vec2(220),
               fmt::format(R"(<path d="{}" fill="{}" stroke="{}" stroke-width="8"/>)", blockShapes.at(shape).path,
                           color, Shade(color)),
               {.origin = Vec2(-110)});
}

/// Whether a child could take one block for the other turned over or about: a bar lying and a bar standing, or a
/// trapezoid and its upside-down copy, are one block to a child.
bool AreOneBlock(int one, int other) {
    constexpr float sameShape = 0.85f;
    static const std::vector<Silhouette> outlines = [] {
        std::vector<Silhouette> all;
        for (int shape = 0; shape < std::ssize(blockShapes); ++shape) all.emplace_back(BlockSprite(shape, sky));
        return all;
    }();
    constexpr float quarterTurn = 90;
    return one == other || outlines.at(one).LikenessTurned(outlines.at(other), quarterTurn) > sameShape;
}

/// Adds to `chosen` as many of `pool`, in turn, as is asked for, leaving out any that is one block with one chosen.
void ChooseBlocks(std::vector<int>& chosen, const std::vector<int>& pool, int count) {
    for (const int shape : pool) {
        if (count == 0) return;
        if (std::ranges::none_of(chosen, [&](int taken) { return AreOneBlock(shape, taken); })) {
            chosen.push_back(shape);
            --count;
        }
    }
    if (count > 0) throw std::logic_error("too few blocks that a child can tell apart");
}

void FindTheParts(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickMultipleQManager>(Organizing, "find_the_parts");
    for (Step& step : kit.Steps()) {
        const int parts = step.ByLevel(2, 3, 4), count = 2 * parts;
        // Blocks that bear others below, and one that cannot on top. Each of the choices, whether it is in the tower
        // or not, can be told from every other however it is turned.
        std::vector<int> chosen;
        ChooseBlocks(chosen, kit.random.Sample(bearingShapes, static_cast<int>(bearingShapes.size())), parts - 1);
        ChooseBlocks(chosen, kit.random.Sample(topShapes, static_cast<int>(topShapes.size())), 1);
        std::vector<int> others;
        for (int shape = 0; shape < std::ssize(blockShapes); ++shape) others.push_back(shape);
        ChooseBlocks(chosen, kit.random.Sample(others, static_cast<int>(others.size())), count - parts);
        const std::vector<int> tower(chosen.begin(), chosen.begin() + parts),
            unused(chosen.begin() + parts, chosen.end());
        // At level C the tower is a silhouette, so only the outlines can tell.
        const std::vector<Color> colors = kit.random.Sample<Color>({coral, sun, sky, leaf, lilac}, 5);
        Object& sample = step.Sample(sampleCentre, {420, 860});
        float height = 0;
        for (const int shape : tower) height += blockShapes[shape].height;
        constexpr float scale = 1.3f;
        float y = -height / 2;
        for (int i = 0; i < parts; ++i) {
            const float own = blockShapes[tower[i]].height;
            AddImage(sample, "Block", BlockSprite(tower[i], colors[i]), {0, (y + own / 2) * scale}, Vec2(220 * scale),
                     step.level == Level::C ? black : white);
            y += own;
        }
        AddChoices(kit, manager, step, count, parts, [&](Object& face, bool isAnswer, int number) {
            AddImage(face, "Block", BlockSprite((isAnswer ? tower : unused).at(number), colors[number]), {0, 7},
                     face.Size() * 0.78f);
        });
    }
}

const QuestionRecipe recipes[]{
    {"find_the_same", FindTheSame},  {"same_number", SameNumber},      {"same_way", SameWay},
    {"remember_them", RememberThem}, {"find_the_parts", FindTheParts},
};

}  // namespace
}  // namespace zendalo::content
