#include "questions/types/card_flip.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

Asset<Sprite> FrontOf(const std::string& thing) {
    return Svg(Vec2(360), fmt::format(R"(<rect y="12" width="360" height="348" rx="44" fill="{}"/>)"
                                      R"(<rect width="360" height="346" rx="44" fill="#fff"/>{})",
                                      sand, NotoMarkup(thing, {180, 173}, 260)));
}

Clip Flip(const Asset<Sprite>& from, const Asset<Sprite>& to) {
    constexpr float half = 0.1f;
    return Clip()
        .Animate("Face", Property::TurnY, {{0, 0}, {half, 90, Ease::In}, {2 * half, 0, Ease::Out}})
        .Swap("Face", {{0, from}, {half, to}});
}

/// Only the face turns, so that the card can be hit in the middle of a flip.
CardFlipQObject& AddFlipCard(Step& step, Vec2 at, float side, const std::string& thing, std::string tag) {
    const Asset<Sprite> back = Art("card_back"), front = FrontOf(thing);
    Object& card = step.Element(at, Vec2(side), false);
    card.tag = std::move(tag);
    card.Add<SpriteRenderer>();
    AddSprite(card, "Face", back, {}, Vec2(side));
    AddBox(card);

    const auto lying = [](const Asset<Sprite>& sprite) {
        return Clip().Swap("Face", {{0, sprite}}).Hold("Face", Property::TurnY, 0);
    };
    States states;
    states.Add("Down", lying(back)).When("isThisResetGame", "Found").When("isSelected", "Turning Up");
    states.Add("Turning Up", Flip(back, front)).Then("Up");
    states.Add("Up", lying(front)).When("isSelected", "Turning Down", 0);
    states.Add("Turning Down", Flip(front, back)).Then("Down");
    states.Add("Found", lying(front));
    states.AttachTo(card);
    return card.Add<CardFlipQObject>();
}

/// The faces are shown first, because a mismatch counts as wrong and so must not be a matter of luck. With
/// "start_over: true" it also turns back the pairs found so far.
void FindThePairs(QuestionKit& kit) {
    auto& manager = kit.Manager<CardFlipQManager>(QuestionCategory::Memory, "find_the_pairs");
    manager.isThisResetGame = kit.brief.options.Text("start_over", "false") == "true";
    AddSound(manager.Owner(), Tune("pop"));
    for (Step& step : kit.Steps()) {
        // The last step of level B has two cards without a partner.
        const int pairs = step.ByLevel(2, 3, 4 + step.index / 2), loners = step.ByLevel(0, step.index / 2 * 2, 0);
        const int count = 2 * pairs + loners;
        const std::vector<std::string> things = kit.Things(pairs + loners);
        std::vector<int> deal;
        for (int i = 0; i < count; ++i) deal.push_back(i < 2 * pairs ? i / 2 : i - pairs);
        kit.random.Shuffle(deal);

        const float side = count > 8 ? 340 : 390;
        const std::vector<Vec2> places = Grid(count, count / 2, Vec2(side + 36), {0, 10});
        Object& explanation = step.Explain("remember_these", 0.6f * static_cast<float>(count));
        for (int i = 0; i < count; ++i) {
            const std::string& thing = things[deal[i]];
            Play(AddImage(explanation, "Card", FrontOf(thing), places[i], Vec2(side)),
                 PopIn("", 0.04f * static_cast<float>(i)));
            AddFlipCard(step, places[i], side, thing, deal[i] < pairs ? "Pair " + thing : "False");
        }
        // One card only: a second that is no partner would show a wrong answer.
        step.HintTaps({places[0]});
    }
}

/// There are more cards of each kind than are wanted, so some must be turned back. Only a time-out is wrong.
void TurnUpSoMany(QuestionKit& kit) {
    auto& manager = kit.Manager<CardFlipQManager>(QuestionCategory::Numerical, "turn_up_so_many");
    manager.cardMode = CardMode::Count;
    for (Step& step : kit.Steps()) {
        const int kinds = step.ByLevel(2, 2, 3), each = step.ByLevel(3, 4, 5), count = kinds * each;
        const std::vector<std::string> things = kit.Things(kinds, CountableOn(sampleColour));
        const std::vector<int> wanted =
            kit.random.Sample(step.ByLevel<std::vector<int>>({1, 2}, {1, 2, 3}, {1, 2, 3, 4}), kinds);
        const std::vector<Vec2> rows = Grid(kinds, 1, Vec2(295), {-715, 10});
        for (int kind = 0; kind < kinds; ++kind) {
            Object& order = step.Sample(rows[kind], {470, 275});
            AddText(order, std::to_string(wanted[kind]), {-150, 0}, {150, 220}, {.size = 150});
            for (const Vec2 place : Grid(wanted[kind], 2, Vec2(125), {70, 0}))
                AddImage(order, "Thing", Noto(things[kind]), place, Vec2(115));
        }
        std::vector<int> deal;
        for (int i = 0; i < count; ++i) deal.push_back(i % kinds);
        kit.random.Shuffle(deal);

        const float side = step.ByLevel(380, 320, 255);
        const std::vector<Vec2> places = Grid(count, each, Vec2(side + 26), {255, 10});
        for (int i = 0; i < count; ++i) {
            AddFlipCard(step, places[i], side, things[deal[i]], fmt::format("QObject {}", "ABC"[deal[i]])).cardCount =
                wanted[deal[i]];
        }
        step.AddTimer(step.ByLevel(60, 60, 90));
        step.HintTaps({places[0], places[1]});
    }
}

const QuestionRecipe recipes[]{{"find_the_pairs", FindThePairs}, {"turn_up_so_many", TurnUpSoMany}};

}  // namespace
}  // namespace zendalo::content
