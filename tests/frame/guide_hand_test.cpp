#include "frame/guide_hand.h"

#include "kit/question_kit.h"

#include "questions/question_handler.h"
#include "sessions/contents_controller.h"
#include "support/playing.h"
#include "support/playing_game.h"
#include "weekend/games/whack_a_mole.h"

namespace zendalo::testing {
namespace {

/// The hand that a child could see now: shown, and not faded out. Null when there is none.
const Object* SeenHand() {
    for (const GuideHand* guide : World::Current().Root().FindAllBelow<GuideHand>()) {
        const Object* hand = guide->gesture ? guide->gesture->FindChild("Hand") : nullptr;
        if (!hand || !hand->IsActive()) continue;
        float opacity = 1;
        for (const Object* object = hand; object; object = object->Parent()) opacity *= object->opacity;
        if (opacity > 0.5f) return hand;
    }
    return nullptr;
}

/// Every piece that a child could take now: the shown objects named as elements, below `object`.
void AddShownPieces(const Object& object, std::vector<const Object*>& pieces) {
    for (const Object* child : object.Children()) {
        if (!child->IsActive()) continue;
        if (child->name.starts_with("Element")) pieces.push_back(child);
        AddShownPieces(*child, pieces);
    }
}

const Object* ShownNamed(const Object& object, std::string_view name) {
    for (const Object* child : object.Children()) {
        if (!child->IsActive()) continue;
        if (child->name == name) return child;
        if (const Object* found = ShownNamed(*child, name)) return found;
    }
    return nullptr;
}

/// Watches the seen hand for `seconds`, and checks that in each drag that it shows the fingertip is on no piece: a
/// drag that takes a piece shows where that one goes, or that it is wanted. Returns how many drags it showed.
int ExpectDragsOnNoPiece(Harness& app, double seconds) {
    constexpr float moved = 40 / Canvas::unitsPerWorldUnit;
    int drags = 0;
    std::vector<Vec2> press;
    for (int frame = 0; frame < seconds / Harness::frameSeconds; ++frame) {
        app.Step();
        const Object* hand = SeenHand();
        if (hand && hand->localScale.x < 0.9f) {
            press.emplace_back(hand->Position());
            continue;
        }
        if (press.empty()) continue;
        if (glm::distance(press.front(), press.back()) > moved) {
            ++drags;
            std::vector<const Object*> pieces;
            AddShownPieces(World::Current().Root(), pieces);
            for (const Vec2 fingertip : {press.front(), press[press.size() / 2], press.back()}) {
                for (const Object* piece : pieces) EXPECT_FALSE(piece->WorldRect().Contains(fingertip)) << piece->name;
            }
        }
        press.clear();
    }
    return drags;
}

bool ArePiecesShown(const QuestionManager& manager) {
    const auto& pieces = manager.GetCurDerivedQuestion().elementGOs;
    return std::ranges::any_of(pieces, [](const Ref<Object>& piece) { return piece && piece->IsActive(); });
}

/// Steps the app until a hand can be seen, for at most `seconds`.
bool HandComesWithin(Harness& app, double seconds) {
    for (int frame = 0; frame < seconds / Harness::frameSeconds; ++frame) {
        app.Step();
        if (SeenHand()) return true;
    }
    return false;
}

/// A child who cannot read learns each activity's gesture from the hand: every recipe shows it soon after its first
/// step opens, timed or not.
TEST(GuideHand, EveryRecipeShowsItsGestureAtItsStart) {
    const std::set<std::string> unthemed{"first_and_then", "clear_the_strays", "find_the_parts", "draw_a_picture"};
    const std::set<std::string> fixtures{"two_cards"};  // The question scene's tests' own.
    for (const auto& [recipe, build] : content::QuestionRecipe::All()) {
        if (fixtures.contains(recipe)) continue;
        SCOPED_TRACE(recipe);
        Playing app({unthemed.contains(recipe) ? "{recipe: " + recipe + "}" : "{recipe: " + recipe + ", theme: farm}"},
                    "B");
        OpenQuestion();
        EXPECT_TRUE(HandComesWithin(app, 5)) << recipe << " shows no hand";
    }
}

/// So does every game, once its first round is ready to be played: turning a ring, sliding the keeper or joining stars
/// is not obvious to a five-year-old. Some rounds open with a scene first (the balloons fly in, the clam dreams).
TEST(GuideHand, EveryGameShowsItsGestureAtItsStart) {
    const std::set<std::string> fixtures{"empty_game_with_limits"};  // The weekend frame's tests' own.
    for (const auto& [recipe, build] : content::GameRecipe::All()) {
        if (fixtures.contains(recipe)) continue;
        SCOPED_TRACE(recipe);
        PlayingGame app("{recipe: " + recipe + "}", "B");
        WaitForRound(app);
        EXPECT_TRUE(HandComesWithin(app, 30)) << recipe << " shows no hand";
    }
}

/// The hand of the first step shows how to answer, with every choice still open: it presses on none of them.
TEST(GuideHand, TheHandOfAChoiceTapsBesideTheChoices) {
    for (const char* question : {
             "{recipe: what_comes_next, theme: safari}",
             "{recipe: odd_one_out, theme: farm}",
             "{recipe: whose_shadow, theme: farm}",
             "{recipe: same_number, theme: fruit}",
             "{recipe: find_the_same, theme: garden, seconds: 14}",
             "{recipe: first_and_then}",
             "{recipe: match_them_up, theme: fruit}",
             "{recipe: clear_the_strays}",
             "{recipe: where_did_they_hide, theme: farm}",
             "{recipe: fill_the_crate, theme: kitchen}",
             "{recipe: catch_the_picture, theme: farm}",
             "{recipe: catch_the_number, theme: fruit, moving: true}",
             "{recipe: turn_the_tiles, theme: garden}",
             "{recipe: make_the_picture, theme: fruit}",
             "{recipe: fill_the_tray, theme: kitchen}",
             "{recipe: up_they_go, theme: farm}",
             "{recipe: tag_it, theme: farm}",
         }) {
        SCOPED_TRACE(question);
        Playing app(question, "B");
        const QuestionManager& manager = *OpenQuestion();
        int presses = 0;
        for (int frame = 0; frame < 10 / Harness::frameSeconds; ++frame) {
            app.Step();
            const Object* hand = SeenHand();
            if (!hand || hand->localScale.x > 0.9f) continue;
            ++presses;
            const Vec2 fingertip(hand->Position());
            for (const Ref<Object>& piece : manager.GetCurDerivedQuestion().elementGOs) {
                if (piece && piece->IsActive()) EXPECT_FALSE(piece->WorldRect().Contains(fingertip)) << piece->name;
            }
        }
        EXPECT_GT(presses, 0) << "the hand never pressed";
    }
}

/// A hand that shows pieces being dragged to their places neither takes one nor lets go on one.
TEST(GuideHand, TheHandOfADragTakesNoPiece) {
    for (const char* question : {
             "{recipe: sort_them, theme: fruit}",
             "{recipe: turn_to_fit, theme: kitchen}",
             "{recipe: change_to_fit, theme: vehicles}",
             "{recipe: match_the_shadows, theme: vegetables}",
             "{recipe: help_it_win, theme: safari}",
             "{recipe: slide_home, theme: farm}",
             "{recipe: build_a_tower, theme: farm}",
             "{recipe: join_the_dots, theme: kitchen}",
         }) {
        SCOPED_TRACE(question);
        Playing app(question, "B");
        OpenQuestion();
        EXPECT_GT(ExpectDragsOnNoPiece(app, 12), 0) << "the hand never dragged";
    }
    // The stars' hand waits until the finished picture that opens the game has been closed.
    const struct {
        const char* game;
        const char* firstTap;
    } games[] = {
        {"{recipe: feed_the_dishes}", nullptr}, {"{recipe: bone_museum}", nullptr},
        {"{recipe: shadow_friends}", nullptr},  {"{recipe: block_builder}", nullptr},
        {"{recipe: moving_puzzle}", nullptr},   {"{recipe: tasty_tangram}", nullptr},
        {"{recipe: tangram_figures}", nullptr}, {"{recipe: join_the_stars}", "Hint Panel"},
        {"{recipe: lost_balloons}", nullptr},   {"{recipe: cactus_dive}", nullptr},
        {"{recipe: jigsaw_puzzle}", nullptr},
    };
    for (const auto& [game, firstTap] : games) {
        SCOPED_TRACE(game);
        PlayingGame app(game, "B");
        WaitForRound(app);
        if (firstTap) {
            app.Wait(1);
            app.Tap(firstTap);
        }
        EXPECT_GT(ExpectDragsOnNoPiece(app, 14), 0) << "the hand never dragged";
    }
}

/// Which moles come up, and where, is not known before: the hand waits for them and presses on none, on the grass
/// (not over the fence below it).
TEST(GuideHand, TheHandOfTheMolesComesWhenTheyAreUpAndPressesOnNone) {
    for (const char* level : {"A", "B", "C"}) {
        SCOPED_TRACE(level);
        PlayingGame app("{recipe: mole_patch}", level);
        const auto& game = app.Round<WhackAMoleEQManager>();
        int presses = 0;
        for (int frame = 0; frame < 12 / Harness::frameSeconds; ++frame) {
            app.Step();
            const Object* hand = SeenHand();
            if (!hand) continue;
            EXPECT_TRUE(game.isBeginAnimEnd) << "the hand comes before the moles";
            if (hand->localScale.x > 0.9f) continue;
            ++presses;
            const Vec2 fingertip(hand->Position());
            const Rect grass = ShownNamed(World::Current().Root(), "Grass")->WorldRect(), drawn = hand->WorldRect();
            EXPECT_TRUE(grass.Contains(drawn.min) && grass.Contains(drawn.max)) << "the hand is off the grass";
            for (const Ref<WhackAMoleEQObject>& mole : game.eqObjects) {
                if (mole->Owner().IsActive()) EXPECT_FALSE(mole->Owner().WorldRect().Contains(fingertip));
            }
        }
        EXPECT_GT(presses, 0) << "the hand never pressed";
    }
}

/// The timed question of a lesson whose first question has been answered, once its pieces have come and before its
/// hand has faded in. Gives a place on the question that is no piece.
Vec2 OpenTimedStep(Playing& app, float seconds) {
    FinishQuestion(app, false);
    app.WaitUntil("the timed question", [] {
        return OpenQuestion() == nullptr && QuestionHandler::Instance && QuestionHandler::Instance->isFocused &&
               ContentsController::Instance->questionIndex == 1;
    });
    const QuestionManager& manager = *QuestionHandler::Instance->questionManager;
    EXPECT_GT(manager.GetCurDerivedQuestion().timeDuration, seconds);
    app.WaitUntil("the pieces come", [&] {
        EXPECT_FALSE(SeenHand() && !ArePiecesShown(manager)) << "the hand points at nothing";
        return ArePiecesShown(manager);
    });
    app.Wait(0.2);
    EXPECT_EQ(SeenHand(), nullptr);
    return Harness::CentreOf(manager.GetCurDerivedQuestion().Owner()) + Vec2(6, 3);
}

const std::vector<std::string> timedLesson{"{recipe: odd_one_out, theme: farm}",
                                           "{recipe: pop_the_bubbles, theme: sea, still: true}"};

/// A timed step shows its pieces only after its instruction, and its hand waits for them; the child's first press
/// while it can be seen sends it away, and the time allows for it.
TEST(GuideHand, InATimedStepTheHandComesWithThePiecesAndGoesAtTheFirstPress) {
    constexpr float seconds = 15;
    Playing app(timedLesson, "B");
    const Vec2 emptyCorner = OpenTimedStep(app, seconds);
    // A press before the hand has faded in is no answer to it.
    app.Tap(emptyCorner);
    app.WaitUntil("the hand comes", [] { return SeenHand() != nullptr; }, 1.5);

    app.Tap(emptyCorner);
    EXPECT_EQ(SeenHand(), nullptr);
    app.Wait(1);
    EXPECT_EQ(SeenHand(), nullptr);
}

/// A child who is already in the middle of a stroke when the hand would come has begun: the hand does not play over
/// what the child draws, nor come back when the stroke ends.
TEST(GuideHand, AStrokeThatBeganBeforeTheHandSendsItAway) {
    Playing app(timedLesson, "B");
    const Vec2 emptyCorner = OpenTimedStep(app, 15);
    app.Press(emptyCorner);
    for (int frame = 0; frame < 2 / Harness::frameSeconds; ++frame) {
        app.Step();
        ASSERT_EQ(SeenHand(), nullptr) << "the hand came while the child's finger was down";
    }
    app.Release();
    app.Wait(1.5);
    EXPECT_EQ(SeenHand(), nullptr);
}

}  // namespace
}  // namespace zendalo::testing
