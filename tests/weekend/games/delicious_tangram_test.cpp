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

// The treat is the picture that the child made: each sweet of it lies where the child laid it, turned as it lay,
// with its shine where the sweet on the plate had it. A treat drawn elsewhere, or with every shine upright, shows two
// like sweets of another turn as if they had swapped places.
TEST(DeliciousTangram, TheTreatShowsEachSweetWhereAndAsItLay) {
    for (const char* level : {"B", "C"}) {
        SCOPED_TRACE(level);
        PlayingGame app("{recipe: tasty_tangram}", level);
        for (int round = 0; round < 3; ++round) {
            auto& game = app.Round<DeliciousTangramEQManager>();
            // Where each sweet lies once the picture is whole: the ones that were there, and the places of the others.
            struct Laid {
                Vec2 middle;
                float angle;
            };
            std::vector<Laid> laid;
            for (const Object* child : game.curLevelQuestion->Children()) {
                if (child->name.starts_with("Placed ") || child->name.starts_with("Place "))
                    laid.push_back({Vec2(child->Position()), child->Angle()});
            }
            ASSERT_EQ(laid.size(), 7u);
            FinishRound(app, false);
            app.Wait(1);
            ASSERT_TRUE(game.clearObject->IsActive());
            const Rect shown = game.clearImage->Owner().WorldRect();
            const Picture picture = game.clearImage->sprite->Pixels(0);
            const auto brightness = [&](Vec2 point) {
                const Vec2 at = (point - shown.min) / shown.Size();
                const int x = static_cast<int>(at.x * static_cast<float>(picture.width));
                const int y = static_cast<int>((1 - at.y) * static_cast<float>(picture.height));
                const int index = y * picture.width + x;
                const std::uint32_t pixel = picture.pixels.at(static_cast<std::size_t>(index));
                EXPECT_GE(pixel >> 24, 250u) << "nothing is drawn there";
                return (pixel >> 16 & 0xff) + (pixel >> 8 & 0xff) + (pixel & 0xff);
            };
            for (const auto& [middle, angle] : laid) {
                // The larger shine of an upright sweet lies 14 units left of its middle and 8 above.
                const float turn = glm::radians(angle);
                const Vec2 offset{-14, 8};
                const Vec2 shine = middle + Vec2(offset.x * std::cos(turn) - offset.y * std::sin(turn),
                                                 offset.x * std::sin(turn) + offset.y * std::cos(turn)) /
                                                Canvas::unitsPerWorldUnit;
                EXPECT_GT(brightness(shine), brightness(middle) + 60) << "a sweet turned by " << angle;
            }
        }
    }
}

}  // namespace
}  // namespace zendalo::testing
