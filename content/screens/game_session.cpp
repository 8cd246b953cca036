// The scene of a game session: the board for the game, the mark after each question, and the final score.

#include "kit/game_kit.h"
#include "kit/session_menu.h"

namespace zendalo::content {
namespace {

using enum Property;

// Lies above the hints, so that a hint still on the screen does not cover the marks.
constexpr int marksLayer = layer::hint + 5;
// Points run from 0, the best, to worstPoint, so there is one star for each possible point.
constexpr int mostStars = WeekendQHandler::worstPoint + 1;

/// Three stars in an arch around `centre`, as many of them lit as the point earns.
std::string StarsMarkup(int point, Vec2 centre) {
    std::string markup;
    for (int i = 0; i < mostStars; ++i) {
        // A lower point is better: 0 lights three stars, 1 lights two and 2 lights one, so even
        // the worst result earns a star.
        const bool isLit = i < mostStars - point;
        markup += fmt::format(
            R"x(<path transform="translate({} {}) rotate({}) scale({})" fill="{}" stroke="{}" stroke-width="14" )x"
            R"(d="M0 -100L31 -42L95 -31L50 16L59 81L0 52L-59 81L-50 16L-95 -31L-31 -42Z"/>)",
            centre.x + 290 * static_cast<float>(i - 1), centre.y + (i == 1 ? -20.f : 30.f), 14 * (i - 1),
            i == 1 ? 1.5f : 1.2f, isLit ? Color::Hex(0xffd23e) : Tint(sand, 0.3f), isLit ? sun : sand);
    }
    return markup;
}

Object& AddOverlay(Object& root, std::string name) {
    Object& overlay = Hidden(Block(Spread(AddNode(root, std::move(name)))));
    MakeCanvas(overlay, marksLayer);
    return overlay;
}

// Fills pointSprites in the order of the points, so a point serves directly as the index of its
// picture. The first sprite stands on the card until a result is known.
void AddPointMark(WeekendQHandler& handler, Object& root) {
    for (int point = 0; point < mostStars; ++point)
        handler.pointSprites.push_back(Svg({900, 400}, StarsMarkup(point, {450, 210})));
    handler.pointAudioClip = Tune("game_point");

    Object& overlay = AddOverlay(root, "Point");
    AddBackdrop(overlay, "Shade", Color::Hex(0x2b2340, 0.4f));
    AddBurst(overlay, "Burst", {}, 900, 20);
    Object& card = AddCard(overlay, "Card", {}, {1080, 520}, paper, 110);
    handler.point = AddImage(card, "Mark", handler.pointSprites[0], {0, 10}).Get<Image>();
    AddVoice(overlay, "praise_good", 0.4f);
    // The opacity ends at 2.1 seconds, the same time that the "Point" state lasts in Game. If one
    // changes, the other has to follow, or the mark is cut off or lingers unseen.
    Play(overlay, PopIn("Card") + PopIn("Card/Mark", 0.2f, 0.5f) +
                      Clip().Animate("", Opacity, {{0, 0}, {0.2f, 1}, {1.8f, 1}, {2.1f, 0}}));
}

// Prepares the final score in two parts: the card with the stars and prize, and a title inside the
// same overlay that stays hidden until its own state shows it.
void AddScore(WeekendQHandler& handler, Object& root) {
    // The same prizes stand on the chapter's button afterwards.
    for (int point = 0; const char* prize : {"trophy", "sports-medal", "rosette"}) {
        // The list of prizes runs alongside the points, trophy for 0 and rosette for 2, so it
        // needs one prize for each star and has to keep its order.
        handler.scorePointSprite.push_back(
            Svg({900, 840}, StarsMarkup(point++, {450, 190}) + NotoMarkup(prize, {450, 590}, 460)));
    }
    handler.effectAudio = AddNode(root, "Effects").Add<AudioSource>();
    // The order matters, because the states in Game ask for these clips by position: 0 with the
    // score mark, 1 with the title.
    handler.effectAudioClip = {Tune("fanfare"), Tune("correct")};

    Object& overlay = AddOverlay(root, "Score");
    Object& card = AddCard(overlay, "Card", {0, 110}, {1120, 1040}, paper, 110);
    AddImage(card, "Light", GlowSprite(Tint(sun)), {0, -210}, Vec2(640));
    handler.pointImage = AddImage(card, "Mark", handler.scorePointSprite[0], {0, -40}).Get<Image>();
    handler.scoreTitleAnimText = {AddText(card, "", {0, 440}, {960, 110}, {.size = 72})};
    Character("titi").AddMoving(overlay, {-880, -400}, 1.2f, Move::Jump, Face::Happy);
    Character("dinong").AddMoving(overlay, {880, -400}, 1.2f, Move::Jump, Face::Happy);
    AddBurst(overlay, "Burst", {0, 100}, 1100, 30);
    Play(overlay, PopIn("Card") + PopIn("Card/Mark", 0.25f, 0.6f) + Fade("", 0, 1, 0.25f));

    // As a child of the overlay it appears no earlier than the score itself.
    Object& title = Hidden(AddCard(overlay, "Title", {0, -560}, {1600, 200}, lilac, 90));
    handler.scoreTitleText = AddText(title, "UP!", {0, 7}, {1460, 160}, {.size = 104, .color = white});
    AddVoice(title, "praise_did_it", 0.3f);
    Play(title, PopIn());
}

void AddHomeButton(Object& root) {
    Object& home = AddMenuButton(root, "Button Home");
    home.anchoredPosition.x = 135;  // In the corner: a game has no back button.
    // As the topmost control it keeps the curtain and the marks from blocking its collider.
    MakeCanvas(home, layer::menu);
    home.Add<Button>();
}

void Game(Object& root) {
    // Has to exist before the helpers below, which store their pictures, sounds and objects in it.
    auto& handler = root.Add<WeekendQHandler>();
    MakeCanvas(root, layer::session);
    root.Add<AudioSource>();
    AddQuestionCamera(root);
    handler.contentsBoard = Spread(AddNode(root, "Contents Board"));
    AddPointMark(handler, root);
    AddScore(handler, root);
    AddHomeButton(root);

    States states;
    // Hides the mark again, so that Idle and Point can alternate after each question. "score"
    // leads out of this loop for good.
    states.Add("Idle", Shown("Point", false)).When("point", "Point").When("score", "Score Mark");
    states.Add("Point", Shown("Point", true).Lasting(2.1f)).With<EQPointAnimDetection>().Then("Idle");
    states.Add("Score Mark", Shown("Score", true).Call(0, "", "EffectAudioSound", 0.f).Lasting(2))
        .With<EQScorePointAnimDetection>()
        .Then("Marked");
    // Waits here with the score in view until "end" asks for the title.
    states.Add("Marked").When("end", "Score Title");
    states.Add("Score Title", Shown("Score/Title", true).Call(0, "", "EffectAudioSound", 1.f).Lasting(3))
        .With<EQScoreTextAnimDetection>()
        .Then("Over");
    // Has no way out, so the session's animation ends here.
    states.Add("Over");
    states.AttachTo(root);
}

const ScreenRecipe screen("GameEduSession", Game);

}  // namespace
}  // namespace zendalo::content
