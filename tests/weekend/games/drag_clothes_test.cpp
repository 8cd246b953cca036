#include "weekend/games/drag_clothes.h"

#include <fmt/core.h>

#include <filesystem>

#include "base/files.h"
#include "parents/gallery.h"
#include "parents/parents_controller.h"
#include "sessions/pictures.h"
#include "support/parent.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

using Slots = DragClothesEQCharacter;

/// Where a piece is picked up: the middle of its collider, which for shoes lies below the drawing.
Vec2 Grip(const Object& piece) { return piece.Get<Collider>().WorldBounds().Centre(); }

DragClothesEQCharacter& OnScreen(DragClothesEQManager& game) { return *game._characterList.at(game._saveNum); }

Object& DressingArea(const DragClothesEQCharacter& character) {
    return *character.parts.at(0)->Get<DragClothesEQObject>().answerAreas.at(0);
}

/// Opens the boxes of the friend on screen.
void OpenBoxes(Harness& app, DragClothesEQManager& game) {
    for (DragClothesEQMoveBox* box : game._characterObject.at(game._saveNum)->FindAllBelow<DragClothesEQMoveBox>()) {
        app.Tap(box->Owner());
        app.Wait(0.4);
    }
}

DragClothesEQObject* FindItem(DragClothesEQManager& game, int slot, int look = 0) {
    for (DragClothesEQObject* piece : game._characterObject.at(game._saveNum)->FindAllBelow<DragClothesEQObject>()) {
        if (!piece->isClothesBool && piece->partsNum == slot && piece->spriteNum == look) return piece;
    }
    return nullptr;
}

/// The box item of that slot and look, of the friend on screen.
DragClothesEQObject& Item(DragClothesEQManager& game, int slot, int look = 0) {
    if (DragClothesEQObject* item = FindItem(game, slot, look)) return *item;
    throw std::runtime_error(fmt::format("no item {} of slot {} is in an open box", look, slot));
}

/// A box item lies in its box, where it can be picked up again.
bool IsInItsBox(const DragClothesEQObject& item) {
    return item.Get<SpriteRenderer>().IsEnabled() && item.Get<Collider>().IsEnabled();
}

bool IsLineUpShown(const DragClothesEQManager& game) {
    return Vec2(game.finalObject->LocalPosition()) == Vec2(DragClothesEQManager::lineUpShown);
}

void PutOn(Harness& app, const DragClothesEQObject& item) {
    app.Drag(Grip(item.Owner()), Harness::CentreOf(DressingArea(*item.character)));
    app.Wait(0.2);
}

/// Pulls the worn item of the slot off the figure and lets it go over the item boxes.
void PullOff(Harness& app, const DragClothesEQCharacter& character, int slot) {
    const Object& holder = character.parts.at(slot)->Owner();
    app.Drag(Grip(holder), Grip(holder) + Vec2(6, 0));
    app.Wait(0.2);
}

void ShowFriend(Harness& app, DragClothesEQManager& game, int index) {
    app.Tap(game._charachterButton.at(index)->Owner());
    app.Wait(1.2);
}

/// Waits until a friend or the line-up is shown and the curtain is still.
DragClothesEQManager& WaitForDresser(Harness& app) {
    auto& game = dynamic_cast<DragClothesEQManager&>(WaitForRound(app));
    app.WaitUntil("the first friend is shown", [&] {
        return (game._characterObject.at(game._saveNum)->IsActive() && game._charachterButton.at(0)->interactable) ||
               IsLineUpShown(game);
    });
    app.Wait(0.7);
    return game;
}

/// Puts the item on, if it lies in its box: the child may have dressed the friend already.
void PutOnIfFree(Harness& app, DragClothesEQManager& game, int slot, int look) {
    if (DragClothesEQObject* item = FindItem(game, slot, look); item && IsInItsBox(*item)) PutOn(app, *item);
}

/// Dresses every friend, the second in a costume, shows the line-up and takes the picture. Mistakes put items down
/// beside the figure and pull worn ones off again, which costs nothing. What the child has put on stays on, and a
/// line-up the child has opened is photographed as it is.
void Play(Harness& app, DragClothesEQManager& game, bool errs, const Moment& onMoment) {
    WaitForDresser(app);
    onMoment("start");
    for (int i = 0; i < std::ssize(game._characterList) && !IsLineUpShown(game); ++i) {
        if (i != game._saveNum) ShowFriend(app, game, i);
        OpenBoxes(app, game);
        DragClothesEQCharacter& character = OnScreen(game);
        const bool wearsCostume = i % 2 == 1 && !character.thirdSprite.empty();
        for (const int slot : {0, 3}) PutOnIfFree(app, game, slot, i % 2);
        if (errs && FindItem(game, 1) && IsInItsBox(Item(game, 1))) {
            app.Drag(Grip(Item(game, 1).Owner()), Harness::CentreOf(DressingArea(character)) + Vec2(0, -4.5f));
            PutOn(app, Item(game, 1));
            PullOff(app, character, 1);
        }
        if (wearsCostume) {
            PutOnIfFree(app, game, Slots::setSlot, 0);
        } else {
            for (const int slot : {1, 2}) PutOnIfFree(app, game, slot, i % 2);
        }
        if (i == 0) onMoment("middle");
    }
    if (!IsLineUpShown(game)) {
        app.Tap(game._charachterButton.at(game._characterList.size())->Owner());
        app.Wait(2.5);
    }
    app.Tap(*game.LastbuttonObject.at(0));
    app.Wait(0.3);
    onMoment("end");
}

const GamePlayerOf<DragClothesEQManager> player(Play);

const Asset<Sprite>& Worn(const DragClothesEQCharacter& character, int slot) {
    return character.parts.at(slot)->sprite;
}
const Asset<Sprite>& InLineUp(const DragClothesEQCharacter& character, int slot) {
    return character.finalParts.at(slot)->sprite;
}
float DepthOf(const DragClothesEQCharacter& character, int slot) { return character.parts.at(slot)->Owner().localZ; }

/// Away from the figure, from its neutral zone and from the item boxes.
constexpr Vec2 nowhere{-7, -4.2f};

TEST(DragClothes, WhatIsWornFollowsTheSlotsAndTheLineUpShowsIt) {
    PlayingGame app("{recipe: dress_up}", "B", "[titi]");
    DragClothesEQManager& game = WaitForDresser(app);
    OpenBoxes(app, game);
    DragClothesEQCharacter& titi = OnScreen(game);
    DragClothesEQObject &shirt = Item(game, 1), &trousers = Item(game, 2), &dress = Item(game, 4, 0),
                        &overalls = Item(game, 4, 1), &hat = Item(game, 0);

    // A set over separates sends them back to their box and stands in front.
    PutOn(app, shirt);
    PutOn(app, trousers);
    EXPECT_EQ(InLineUp(titi, 1), titi.bodySprite[0]);
    PutOn(app, dress);
    EXPECT_TRUE(titi.setItemBool);
    EXPECT_TRUE(IsInItsBox(shirt) && IsInItsBox(trousers));
    EXPECT_FALSE(Worn(titi, 1) || Worn(titi, 2) || InLineUp(titi, 1) || InLineUp(titi, 2));
    EXPECT_EQ(InLineUp(titi, 4), titi.thirdSprite[0]);
    EXPECT_EQ(DepthOf(titi, 4), -20);
    EXPECT_EQ(DepthOf(titi, 1), -10);

    // A hat over the set keeps it, in the line-up too.
    PutOn(app, hat);
    EXPECT_TRUE(titi.setItemBool);
    EXPECT_EQ(InLineUp(titi, 4), titi.thirdSprite[0]);
    EXPECT_EQ(InLineUp(titi, 0), titi.topSprite[0]);

    // A second set takes the place of the first; a set dropped nowhere leaves the worn one as it is.
    PutOn(app, overalls);
    EXPECT_TRUE(IsInItsBox(dress));
    EXPECT_EQ(Worn(titi, 4), titi.thirdSprite[1]);
    app.Drag(Grip(dress.Owner()), nowhere);
    EXPECT_TRUE(titi.setItemBool);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);

    // So a shirt still takes the worn set off, and the trousers stay off.
    PutOn(app, shirt);
    EXPECT_FALSE(titi.setItemBool);
    EXPECT_TRUE(IsInItsBox(overalls));
    EXPECT_FALSE(Worn(titi, 4) || InLineUp(titi, 4) || Worn(titi, 2));
    EXPECT_EQ(DepthOf(titi, 1), -20);

    // A worn item let go back on the figure stays on; pulled away, it is gone from both figures.
    const Object& shirtHolder = titi.parts[1]->Owner();
    app.Drag(Grip(shirtHolder), Grip(shirtHolder) + Vec2(0.3f, 0.2f));
    EXPECT_EQ(Worn(titi, 1), titi.bodySprite[0]);
    EXPECT_FALSE(IsInItsBox(shirt));
    PullOff(app, titi, 1);
    PullOff(app, titi, 0);
    EXPECT_TRUE(IsInItsBox(shirt) && IsInItsBox(hat));
    EXPECT_FALSE(Worn(titi, 1) || InLineUp(titi, 1) || Worn(titi, 0) || InLineUp(titi, 0));
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
}

TEST(DragClothes, EachFriendKeepsItsClothesAndItsSparklesBehindTheCurtain) {
    PlayingGame app("{recipe: dress_up}", "A", "[titi, robot]");
    DragClothesEQManager& game = WaitForDresser(app);
    DragClothesEQCharacter &titi = *game._characterList[0], &robot = *game._characterList[1];
    OpenBoxes(app, game);
    EXPECT_EQ(game._characterObject[0]->FindAllBelow<DragClothesEQMoveBox>().size(), 0) << "a box opens once";
    PutOn(app, Item(game, 0));
    app.Tap(*titi.effectBox->Parent()->FindChild("Wand"));

    ShowFriend(app, game, 0);
    EXPECT_TRUE(game.curtainAnim->IsIn("Open"));
    EXPECT_TRUE(game._characterObject[0]->IsActive());
    EXPECT_TRUE(titi.effectBox->IsActive());

    // The robot's figure has one layering, whatever it wears.
    ShowFriend(app, game, 1);
    EXPECT_FALSE(game._characterObject[0]->IsActive());
    OpenBoxes(app, game);
    PutOn(app, Item(game, 1));
    EXPECT_EQ(DepthOf(robot, 1), -20);
    EXPECT_EQ(DepthOf(robot, 4), -10);

    app.Tap(game._charachterButton[2]->Owner());
    app.Wait(1.2);
    EXPECT_TRUE(game.finalObject->IsActive());
    EXPECT_EQ(Vec2(game.finalObject->LocalPosition()), Vec2(DragClothesEQManager::lineUpShown));
    EXPECT_TRUE(game.finalEffectBox[0]->IsActive());
    EXPECT_FALSE(game.finalEffectBox[1]->IsActive());
    EXPECT_EQ(InLineUp(titi, 0), titi.topSprite[0]);
    EXPECT_EQ(InLineUp(robot, 1), robot.bodySprite[0]);

    app.Tap(*game.LastbuttonObject.at(1));
    app.Wait(1.2);
    EXPECT_TRUE(game._characterObject[1]->IsActive());
    EXPECT_FALSE(game.finalEffectBox[0]->IsActive());
    ShowFriend(app, game, 0);
    EXPECT_TRUE(titi.effectBox->IsActive());
}

TEST(DragClothes, ThePictureGoesToTheGalleryAndEarnsTheBestPoint) {
    for (const bool errs : {false, true}) {
        PlayingGame app("{recipe: dress_up}", "C", "[titi, dinong, robot]");
        ParentsController::Instance->isGalleryReady = true;
        FinishGame(app, errs);
        EXPECT_EQ(StoredPoints(app), std::vector{0});
        EXPECT_EQ(StarsOnMap(), 3);
        const std::vector<std::string> pictures = files::List(pictures::Folder(), ".png");
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_TRUE(std::filesystem::path(pictures[0]).filename().string().starts_with(pictures::PrefixOf(1)));
        EXPECT_FALSE(ParentsController::Instance->isGalleryReady);

        EnterParentsArea(app);
        app.Tap("Gallery Tab");
        const auto thumbnails = ParentsController::Instance->galleryContentBoard->FindAllBelow<ScreenShotImage>();
        ASSERT_EQ(thumbnails.size(), 1);
    }
}

}  // namespace
}  // namespace zendalo::testing
