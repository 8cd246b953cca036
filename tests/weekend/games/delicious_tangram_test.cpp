#include "weekend/games/delicious_tangram.h"

#include <fmt/core.h>

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

/// The sweets of the shown picture that are still to be placed, once they can be picked up.
std::vector<DeliciousTangramEQObject*> WaitForSweets(Harness& app, DeliciousTangramEQManager& game) {
    std::vector<DeliciousTangramEQObject*> sweets = game.curLevelQuestion->FindAllBelow<DeliciousTangramEQObject>();
    std::erase_if(sweets, [](const DeliciousTangramEQObject* sweet) { return sweet->Owner().tag == "False"; });
    app.WaitUntil("the sweets can be picked up", [&] {
        return std::ranges::all_of(
            sweets, [](const DeliciousTangramEQObject* sweet) { return sweet->Get<Collider>().IsRunning(); });
    });
    return sweets;
}

Vec2 FreePlaceOf(const DraggableObject& sweet) {
    for (const Ref<Object>& place : sweet.answerAreas) {
        if (place->Get<Collider>().IsRunning()) return place->Position();
    }
    throw std::runtime_error(sweet.Owner().name + " has nowhere to go");
}

/// Onto the place of a sweet of another shape, where it does not fit.
void Misplace(Harness& app, const std::vector<DeliciousTangramEQObject*>& sweets, const DraggableObject& sweet) {
    const auto fits = [&](Vec2 point) {
        return std::ranges::any_of(sweet.answerAreas,
                                   [&](const Ref<Object>& place) { return place->Get<Collider>().Contains(point); });
    };
    for (const DeliciousTangramEQObject* other : sweets) {
        for (const Ref<Object>& place : other->answerAreas) {
            if (!fits(place->Position())) return app.Drag(Harness::CentreOf(sweet.Owner()), place->Position());
        }
    }
    app.Drag(Harness::CentreOf(sweet.Owner()), {7, 2});
}

void Play(Harness& app, DeliciousTangramEQManager& game, bool errs, const Moment& onMoment) {
    const std::vector<DeliciousTangramEQObject*> sweets = WaitForSweets(app, game);
    app.Wait(1.2);
    onMoment("start");
    for (int i = 0; errs && i < WeekendQHandler::worstPoint; ++i) Misplace(app, sweets, *sweets.at(0));
    for (const DeliciousTangramEQObject* sweet : sweets) {
        if (sweet == sweets.back()) onMoment("middle");
        app.Drag(Harness::CentreOf(sweet->Owner()), FreePlaceOf(*sweet));
        app.Wait(0.3);
    }
    app.Wait(4);
    onMoment("end");
}

const GamePlayerOf<DeliciousTangramEQManager> player(Play);

TEST(DeliciousTangram, EachPictureIsServedInTurnAndNoMisfitCounts) {
    for (const bool errs : {false, true}) {
        PlayingGame app("{recipe: tasty_tangram}", "B");
        for (int picture = 0; picture < 3; ++picture) {
            auto& game = app.Round<DeliciousTangramEQManager>();
            EXPECT_EQ(game.AnswerCount, std::ssize(game.curLevelQuestion->FindAllBelow<DeliciousTangramEQObject>()));
            FinishRound(app, errs);
            EXPECT_TRUE(game.clearObject->IsActive());
            EXPECT_EQ(game.clearImage->sprite, game.clearBSprite.at(picture));
            EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
        }
        auto& game = dynamic_cast<DeliciousTangramEQManager&>(*WeekendQHandler::Instance->eqManager);
        app.WaitUntil("the curtain closes", [&] { return game.openingAndExitGO->IsActive(); });
        EXPECT_TRUE(game.arteAnim->IsActive());
        app.Wait(1.4);
        EXPECT_FALSE(WeekendQHandler::Instance->scoreTitleText->Owner().IsActive());
        FinishGame(app, false);
        EXPECT_EQ(StoredPoints(app), (std::vector{0, 0, 0}));
        EXPECT_EQ(StarsOnMap(), 3);
    }
}

TEST(DeliciousTangram, AMisfitGoesBackToItsSpotAsItLay) {
    PlayingGame app("{recipe: tasty_tangram}", "C");
    auto& game = app.Round<DeliciousTangramEQManager>();
    const std::vector<DeliciousTangramEQObject*> sweets = WaitForSweets(app, game);
    const DeliciousTangramEQObject& sweet = *sweets.at(0);
    const Object& spot = *sweet.defaultArea;
    const float angle = sweet.Owner().LocalAngle();
    EXPECT_NE(angle, sweet.answerAreas.at(0)->LocalAngle()) << "at level C a sweet must be turned to fit";
    Misplace(app, sweets, sweet);
    EXPECT_EQ(Vec2(sweet.Owner().LocalPosition()), Vec2(spot.LocalPosition()));
    EXPECT_EQ(sweet.Owner().localZ, -10);
    EXPECT_EQ(sweet.Owner().LocalAngle(), angle);

    app.Drag(Harness::CentreOf(sweet.Owner()), FreePlaceOf(sweet));
    EXPECT_EQ(sweet.Owner().Angle(), sweet.answerAreas.at(0)->Angle());
    EXPECT_EQ(game.AnswerCount, std::ssize(sweets) - 1);
    app.Wait(10);
    EXPECT_FALSE(game.clearObject->IsActive()) << "the picture waits for its last sweet";
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
}

// The sweets lie close together on their shelf, each over its own spot: a press at a sweet's middle picks up that
// sweet, not a neighbour and not a spot, whatever the seed.
TEST(DeliciousTangram, EachSweetIsPickedUpAtItsMiddleAndGoesToItsPlace) {
    for (const char* level : {"B", "C"}) {
        for (int seed = 0; seed < 4; ++seed) {
            SCOPED_TRACE(fmt::format("level {} seed {}", level, seed));
            PlayingGame app(fmt::format("{{recipe: tasty_tangram, seed: \"picked {}\"}}", seed), level);
            auto& game = app.Round<DeliciousTangramEQManager>();
            for (const DeliciousTangramEQObject* sweet : WaitForSweets(app, game)) {
                const int left = game.AnswerCount;
                app.Drag(Harness::CentreOf(sweet->Owner()), FreePlaceOf(*sweet));
                EXPECT_EQ(game.AnswerCount, left - 1) << sweet->Owner().name;
            }
        }
    }
}

// The treat is shown in one picture for every figure, fitted into it: a box smaller than a treat would shrink its
// sweets below the size that the child moved.
TEST(DeliciousTangram, EveryTreatIsServedAtLeastAsLargeAsItsSweets) {
    PlayingGame app("{recipe: tasty_tangram}", "C");
    auto& game = app.Round<DeliciousTangramEQManager>();
    const Vec2 shown = game.clearImage->Owner().Size();
    for (const auto* treats : {&game.clearASprite, &game.clearBSprite, &game.clearCSprite}) {
        ASSERT_EQ(treats->size(), 3u);
        for (const Asset<Sprite>& treat : *treats) {
            EXPECT_GE(shown.x, treat->Size().x);
            EXPECT_GE(shown.y, treat->Size().y);
        }
    }
}

}  // namespace
}  // namespace zendalo::testing
