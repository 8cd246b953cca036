#include "questions/types/polymorph.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

constexpr Vec2 middle(bubbleSide / 2);

/// The options: "moving" lets the pieces drift, and with "start_over" a wrong catch releases them all.
PolymorphQManager& AddManager(QuestionKit& kit, QuestionCategory category, const Line& line) {
    auto& manager = kit.Manager<PolymorphQManager>(category, line);
    manager.isThisResetGame = kit.brief.options.Flag("start_over");
    if (kit.brief.options.Flag("moving")) manager.elementMoveType = PolymorphQManager::ElementMoveType::RandomMoving;
    manager.Owner().sizeDelta = {960, 780};  // The drift keeps clear of the sample and the time bar.
    return manager;
}

/// The step's pieces, which show `pictures` for at least `period` seconds each. Returns the frame for the sample.
Object& AddPieces(QuestionKit& kit, Step& step, const std::vector<Asset<Sprite>>& pictures, float period) {
    const int count = step.ByLevel(1, 2, 3) + std::min(step.index, 1);
    // Four that stand still have more room in two rows.
    const bool hasTwoRows = count == 4 && !kit.brief.options.Flag("moving");
    const float size = hasTwoRows ? 360 : std::array{480.f, 460.f, 385.f, 295.f}.at(count - 1);
    const Vec2 centre(200, 10);
    const std::vector<Vec2> places = Grid(count, hasTwoRows ? 2 : count, Vec2(size * 1.22f), centre);
    AddImage(step.Example(), "Sky", PlateSprite(Tint(sky, 0.7f)), centre, {1500, 900});
    States states;
    states.Add("Still", Clip().Hold("", Property::Scale, 1)).When("play", "Change");
    states.Add("Change", Clip().Animate("", Property::Scale, {{0, 0.8f}, {0.25f, 1, Ease::Overshoot}})).Then("Still");

    // Each has a period of its own, or all would show the right picture together.
    std::vector<float> stretches{1, 1.13f, 1.27f, 1.4f};
    stretches.resize(count);
    kit.random.Shuffle(stretches);
    for (int i = 0; i < count; ++i) {
        Object& element = step.Element(places[i], Vec2(size), false);
        element.Add<Image>().sprite = pictures.back();
        states.AttachTo(element);
        auto& piece = element.Add<PolymorphQObject>();
        piece.sprites = pictures;
        piece.periodDuration = period * stretches[i];
        piece.moveSpeed = step.ByLevel(90, 140, 190);
        if (count > 1) piece.fixedX = places[i].x;  // In a lane of its own it never hides another.
        OnQuietTap(element, piece, "SelectQObject");
    }
    if (kit.brief.options.Has("seconds")) step.AddTimer(kit.brief.options["seconds"].Number());
    Object& sample = step.Sample({-765, 10}, {360, 440});
    // Any piece may be showing a wrong picture when the hand comes, so it taps beside them.
    step.HintChoice(places);
    return sample;
}

void CatchThePicture(QuestionKit& kit) {
    AddManager(kit, QuestionCategory::VelocityPerceptual, "catch_the_picture");
    for (Step& step : kit.Steps()) {
        const std::vector<std::string> things = kit.Things(step.ByLevel(3, 4, 5));
        std::vector<Asset<Sprite>> shown;
        for (const std::string& thing : things) shown.push_back(Noto(thing));
        // The step's bubbles share one fill, or a fill of its own would give a picture away.
        const Color fill = BackingUnlessLost(shown, bubbleFills);
        std::vector<Asset<Sprite>> pictures;
        for (const std::string& thing : things) pictures.push_back(PictureBubble(thing, fill));
        Object& sample = AddPieces(kit, step, pictures, step.ByLevel(2.f, 1.5f, 1.1f));
        if (const Color backing = BackingUnlessLost(std::span(shown.data(), 1), sampleBackings);
            backing != sampleColour)
            sample.Get<Image>().sprite = PlateSprite(backing);
        AddImage(sample, "Wanted", shown[0], {}, Vec2(270));
    }
}

void CatchTheNumber(QuestionKit& kit) {
    AddManager(kit, QuestionCategory::Numerical, "catch_the_number");
    int wanted = 0;
    for (Step& step : kit.Steps(2, 2, 2)) {
        const std::string thing = kit.Things(1, CountableInABubble)[0];
        std::vector<int> numbers = step.ByLevel<std::vector<int>>({1, 2, 3}, {2, 3, 4, 5}, {4, 5, 6, 7});
        kit.random.Shuffle(numbers);
        if (numbers[0] == wanted) std::swap(numbers[0], numbers[1]);
        wanted = numbers[0];

        std::vector<Asset<Sprite>> pictures;
        for (const int number : numbers) {
            // They stand in a ring, and from five on one of them is in its middle.
            const int inRing = number == 1 || number > 4 ? number - 1 : number;
            const bool hasMiddle = inRing < number;
            const float radius = step.ByLevel(70, 86, 91);
            float size = step.ByLevel(112, 88, 80);
            // Beside the one in the middle a long thing, such as a wrench, would reach into its neighbours.
            if (hasMiddle && inRing > 0) size = std::min(size, 0.85f * radius);
            std::string markup = hasMiddle ? NotoMarkup(thing, middle, size) : "";
            for (int i = 0; i < inRing; ++i) {
                const float degrees = 30 + 360 * static_cast<float>(i) / static_cast<float>(inRing);
                markup += NotoMarkup(thing, middle + radius * Direction(degrees), size);
            }
            pictures.push_back(BubbleSprite(markup));
        }
        Object& sample = AddPieces(kit, step, pictures, step.ByLevel(3.f, 3.f, 3.2f));
        AddText(sample, std::to_string(wanted), {0, 85}, {300, 260}, {.size = 200});
        for (const Vec2 dot : Grid(wanted, 5, Vec2(64), {0, -110}))
            AddImage(sample, "Dot", DiscSprite(coral), dot, Vec2(54));
    }
}

const QuestionRecipe recipes[]{{"catch_the_picture", CatchThePicture}, {"catch_the_number", CatchTheNumber}};

}  // namespace
}  // namespace zendalo::content
