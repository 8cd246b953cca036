#include "questions/types/click_one.h"

#include <set>

#include "kit/question_kit.h"
#include "kit/silhouette.h"

namespace zendalo::content {
namespace {

using enum QuestionCategory;

constexpr Vec2 choiceSize{320, 320};
constexpr float choicePitch = 370;
constexpr Vec2 choicesCentre{0, -260};

Object& Choice(ClickOneQManager& manager, Object& card) {
    OnTap(card, manager, "OnQButonClicked", card);
    return card;
}

/// A row of cards under the example, with the first of `sprites` as the answer, in a place of the kit's choosing.
void AddChoices(QuestionKit& kit, ClickOneQManager& manager, Step& step, std::vector<Asset<Sprite>> sprites,
                Vec2 centre = choicesCentre) {
    const int count = static_cast<int>(sprites.size()), answer = kit.AnswerPlace(count);
    std::swap(sprites[0], sprites[answer]);
    const std::vector<Vec2> places = Row(count, choicePitch, centre);
    for (int i = 0; i < count; ++i) Choice(manager, step.Card(places[i], choiceSize, i == answer, sprites[i]));
    step.HintChoice(places);
}

std::vector<Asset<Sprite>> SpritesOf(const std::vector<std::string>& things) {
    std::vector<Asset<Sprite>> sprites;
    for (const std::string& thing : things) sprites.push_back(Noto(thing));
    return sprites;
}

/// After the right answer the gap in the example is filled.
void FillGapOnComplete(Step& step, const Asset<Sprite>& sprite, Vec2 at, Vec2 size) {
    Object& complete = step.Complete(0.9f);
    Play(AddImage(complete, "Filling", sprite, at, size), PopIn());
    AddSound(complete, Tune("pop")).playsOnEnable = true;
}

void OddOneOut(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickOneQManager>(Discrimination, "odd_one_out");
    const Theme theme = kit.brief.GetTheme();
    for (Step& step : kit.Steps()) {
        std::vector<std::string> pair = kit.Things(2);
        if (step.level != Level::A) {
            const auto& [first, second] = theme.alike.at((step.index + step.ByLevel(0, 0, 2)) % theme.alike.size());
            pair = kit.random.Sample<std::string>({first, second}, 2);
        }
        const int count = step.ByLevel(4, 6, 10), odd = kit.AnswerPlace(count);
        const float side = step.ByLevel(400, 400, 340);
        const std::vector<Vec2> places = Grid(count, count / 2, Vec2(side + 36), {0, 5});
        for (int i = 0; i < count; ++i) {
            Object& card = Choice(manager, step.Card(places[i], Vec2(side), i == odd, Noto(pair[i == odd])));
            // At level C they lean every way, so the odd one does not leap out of a neat pattern.
            if (step.level == Level::C) FaceOf(card).Child(0).SetLocalAngle(kit.random.Float(-50, 50));
        }
        step.HintChoice(places);
    }
}

void HowMany(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickOneQManager>(Numerical, "how_many");
    int previous = 0;
    for (Step& step : kit.Steps()) {
        int count = kit.random.Int(step.ByLevel(2, 4, 8), step.ByLevel(3, 7, 11));
        if (count == previous) ++count;
        previous = count;
        AddMany(step.Sample({0, 200}, {1500, 500}), Noto(kit.Things(1, CountableOn(sampleColour))[0]), count, {},
                {1400, 450});

        const int choices = step.ByLevel(3, 4, 5), answer = std::min(kit.AnswerPlace(choices), count - 1);
        const std::vector<Vec2> places = Row(choices, choicePitch, choicesCentre);
        for (int i = 0; i < choices; ++i) {
            const int number = count + i - answer;
            Object& face = FaceOf(Choice(manager, step.Card(places[i], choiceSize, i == answer)));
            // Dots stand under the digit for those who cannot read it yet.
            const bool hasDots = step.level != Level::C;
            AddText(face, std::to_string(number), {0, hasDots ? 65 : 7}, {300, 240}, {.size = 170});
            for (const Vec2 dot : Grid(hasDots ? number : 0, 5, Vec2(50), {0, -78}))
                AddImage(face, "Dot", DiscSprite(sky), dot, Vec2(42));
        }
        step.HintChoice(places);
    }
}

/// Pictures whose outline is a plain bent band: turned about, the shadow of any of them reads as each of the others.
const std::set<std::string> bentBands{"rainbow", "crescent-moon", "first-quarter-moon-face", "last-quarter-moon-face",
                                      "banana"};

/// Whether a child could take the shadow of `answer` for `other`: a bent band for another, or a snail, whose feelers
/// stand up from its round shell as a rabbit's ears do from its back.
bool ShadowReadsAs(const std::string& answer, const std::string& other) {
    static const std::set<std::pair<std::string, std::string>> lookalikes{{"snail", "rabbit"}};
    return (bentBands.contains(answer) && bentBands.contains(other)) || lookalikes.contains({answer, other});
}

void WhoseShadow(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickOneQManager>(SpacePerceptual, "whose_shadow");
    for (Step& step : kit.Steps()) {
        const int choices = step.ByLevel(3, 4, 5);
        // The others are drawn with two to spare, for those that the shadow could be taken for.
        std::vector<std::string> things = kit.Things(choices + 2);
        const std::string answer = things[0];
        std::erase_if(things,
                      [&](const std::string& thing) { return thing != answer && ShadowReadsAs(answer, thing); });
        if (std::ssize(things) < choices) throw std::runtime_error("too few things whose shadows can be told apart");
        things.resize(choices);
        Object& frame = step.Sample({0, 200}, {620, 500});
        AddImage(frame, "Light", GlowSprite(white), {}, Vec2(500));
        Object& shadow = AddImage(frame, "Shadow", Noto(things[0], 384), {}, Vec2(360), black);
        const float turn = step.ByLevel(0.f, kit.random.Float(25, 60), kit.random.Float(110, 250));
        shadow.SetLocalAngle(turn);
        AddChoices(kit, manager, step, SpritesOf(things));

        Object& owner = AddImage(step.Complete(0.9f), "Owner", Noto(things[0], 384), frame.anchoredPosition, Vec2(362));
        owner.SetLocalAngle(turn);
        Play(owner, Fade("", 0, 1, 0.4f));
    }
}

void MissingPiece(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickOneQManager>(Organizing, "missing_piece");
    constexpr float half = 240;
    /// A piece looks like the missing one mirrored, as the two sides of a cloud do, beyond this.
    constexpr float mirrorLikeness = 0.8f;
    const auto quarterOf = [&](const std::string& thing, int quarter, bool hasSky = true) {
        const Vec2 corner = Vec2(quarter % 2, quarter / 2) * half;
        return Svg(
            Vec2(half),
            (hasSky ? R"(<rect width="480" height="480" fill="#d6eeff"/>)" : "") + NotoMarkup(thing, Vec2(half), 450),
            {.origin = corner});
    };
    for (Step& step : kit.Steps()) {
        const std::vector<std::string> things = kit.Things(5, FillsEveryQuarter);
        const int missing = kit.random.Int(0, 3);
        const Vec2 centre(0, 205);
        const std::vector<Vec2> quarters = Grid(4, 2, Vec2(half), centre);
        step.Sample(centre, Vec2(2 * half + 40));
        for (int i = 0; i < 4; ++i) {
            i == missing ? AddGap(step.Example(), quarters[i], Vec2(half))
                         : AddImage(step.Example(), "Quarter", quarterOf(things[0], i), quarters[i]);
        }
        // The wrong pieces come from other pictures at first, and later from the same one: never one that is nearly
        // the missing piece mirrored, which would fit as well to a child's eye. Other pictures make up for those.
        std::vector<Asset<Sprite>> pieces{quarterOf(things[0], missing)};
        const int wrong = step.ByLevel(2, 3, 4);
        const Asset<Sprite> outline = quarterOf(things[0], missing, false);
        for (int i = 1; i <= step.ByLevel(0, 1, 3); ++i) {
            const int quarter = (missing + i) % 4;
            if (MirroredLikeness(outline, quarterOf(things[0], quarter, false)) < mirrorLikeness)
                pieces.push_back(quarterOf(things[0], quarter));
        }
        for (int i = 1; std::ssize(pieces) <= wrong; ++i) pieces.push_back(quarterOf(things.at(i), missing));
        FillGapOnComplete(step, pieces[0], quarters[missing], Vec2(half));
        AddChoices(kit, manager, step, pieces);
    }
}

void WhatWasThere(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickOneQManager>(Memory, "what_was_there");
    for (Step& step : kit.Steps()) {
        const int shown = step.ByLevel(2, 3, 4), choices = step.ByLevel(3, 4, 4);
        const std::vector<std::string> things = kit.Things(shown + choices - 1);
        const std::vector<Vec2> places = Row(shown, 400, {0, 210});
        const int hidden = kit.random.Int(0, shown - 1);
        Object& explanation = step.Explain("remember_these", 1.5f + 0.5f * static_cast<float>(shown));
        const auto onPlate = [&](Object& parent, int place) -> Object& {
            Object& plate = AddImage(parent, "Plate", PlateSprite(Tint(sun)), places[place], Vec2(360));
            AddImage(plate, "Thing", Noto(things[(place - hidden + shown) % shown]), {}, Vec2(280));
            return plate;
        };
        for (int i = 0; i < shown; ++i) {
            Play(onPlate(explanation, i), PopIn("", 0.15f * static_cast<float>(i)));
            i == hidden ? AddGap(step.Example(), places[i], Vec2(360)) : onPlate(step.Example(), i);
        }
        Play(onPlate(step.Complete(0.9f), hidden), PopIn());

        std::vector<std::string> candidates{things[0]};
        candidates.insert(candidates.end(), things.begin() + shown, things.end());
        AddChoices(kit, manager, step, SpritesOf(candidates));
    }
}

void WhatComesNext(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickOneQManager>(Inference, "what_comes_next");
    // Each shows its unit at least twice before the gap, so only one continuation is reasonable.
    const std::array<std::vector<std::string_view>, 3> patterns{{
        {"ABABAB", "ABABABA"},
        {"AABAABAA", "ABCABCAB", "ABBABBAB"},
        {"AABBAABBA", "ABACABACAB", "ABCBABCBAB"},
    }};
    for (Step& step : kit.Steps()) {
        const std::string_view pattern = patterns.at(static_cast<int>(step.level)).at(step.index);
        std::vector<std::string> things = kit.Things(step.ByLevel(3, 3, 4));
        const int length = static_cast<int>(pattern.size());
        const float cell = std::min(280.f, 1840.f / static_cast<float>(length));
        const std::vector<Vec2> places = Row(length, cell, {0, 210});
        step.Sample({0, 210}, {cell * static_cast<float>(length) + 60, 340});
        // The row comes in quickly and whole: a thing still growing as the child looks would seem a smaller one.
        constexpr float rowSeconds = 0.45f;
        for (int i = 0; i < length - 1; ++i) {
            Play(AddImage(step.Example(), "Thing", Noto(things[pattern[i] - 'A']), places[i], Vec2(cell * 0.84f)),
                 PopIn("", rowSeconds * static_cast<float>(i) / static_cast<float>(length - 2)));
        }
        AddGap(step.Example(), places.back(), Vec2(cell * 0.94f));

        std::swap(things[0], things[pattern.back() - 'A']);
        Object& plate =
            AddImage(step.Complete(0.9f), "Plate", PlateSprite(white, 28), places.back(), Vec2(cell * 0.96f));
        Play(AddImage(plate, "Thing", Noto(things[0]), {}, Vec2(cell * 0.84f)), PopIn());
        AddChoices(kit, manager, step, SpritesOf(things));
    }
}

/// The thing to look for at the left, and the places of a crowd to its right.
std::vector<Vec2> AddSearch(Step& step, const std::string& wanted, int count, float seconds) {
    AddImage(step.Sample({-770, 10}, {340, 400}), "Wanted", Noto(wanted), {}, Vec2(260));
    step.AddTimer(seconds);
    const int rows = count > 8 ? 3 : 2;
    return Grid(count, count / rows, Vec2(count > 8 ? 295 : 360), {200, 15});
}

void QuickFind(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickOneQManager>(VelocityPerceptual, "quick_find");
    const auto bubble =
        Svg(Vec2(270), R"(<circle cx="135" cy="135" r="128" fill="#e4f4ff" stroke="#9ed3fb" stroke-width="9"/>)");
    for (Step& step : kit.Steps()) {
        const std::vector<std::string> things = kit.Things(7);
        const int count = step.ByLevel(6, 12, 15), answer = kit.AnswerPlace(count);
        const std::vector<Vec2> places = AddSearch(step, things[0], count, step.ByLevel(12, 10, 7));
        for (int i = 0; i < count; ++i) {
            Object& piece = step.Element(places[i], bubble->Size(), i == answer);
            Object& face = AddImage(piece, "Face", bubble);
            AddImage(face, "Picture", Noto(things[i == answer ? 0 : kit.random.Int(1, 6)]), {}, Vec2(175));
            Play(face, Swing("", Property::Y, -9, 9, kit.random.Float(1.6f, 2.4f)));
            piece.Add<CircleCollider>().radius = piece.Size().x / 2;
            piece.Add<ClickOneQColliderObject>().coQManager = manager;
        }
        step.HintChoice(places);
    }
}

void TapThemAll(QuestionKit& kit) {
    auto& manager = kit.Manager<ClickOneQManager>(VelocityPerceptual, "tap_them_all");
    manager.clickOneQManagerMode = ClickOneQManagerMode::Count;
    for (Step& step : kit.Steps()) {
        const std::vector<std::string> things = kit.Things(step.ByLevel(2, 4, 6));
        const int count = step.ByLevel(6, 12, 15);
        const std::vector<Vec2> places = AddSearch(step, things[0], count, step.ByLevel(14, 12, 10));
        const std::vector<bool> isAnswer = kit.AnswerPlaces(count, step.ByLevel(3, 4, 5));
        for (int i = 0; i < count; ++i) {
            const std::string& thing = things[isAnswer[i] ? 0 : kit.random.Int(1, static_cast<int>(things.size()) - 1)];
            Object& card =
                Choice(manager, step.Card(places[i], Vec2(step.ByLevel(325, 270, 270)), isAnswer[i], Noto(thing)));
            auto& piece = card.Add<ClickOneQObject>();
            if (!isAnswer[i]) continue;
            // A piece that has been found keeps its tick and takes no further tap, which would count as wrong.
            OnTap(card, AddTick(card).Get<Visibility>(), "SetActive", true);
            OnTap(card, piece, "DisableButtonComponent");
        }
        step.HintChoice(places);
    }
}

const QuestionRecipe recipes[]{
    {"odd_one_out", OddOneOut},       {"how_many", HowMany},
    {"whose_shadow", WhoseShadow},    {"missing_piece", MissingPiece},
    {"what_was_there", WhatWasThere}, {"what_comes_next", WhatComesNext},
    {"quick_find", QuickFind},        {"tap_them_all", TapThemAll},
};

}  // namespace
}  // namespace zendalo::content
