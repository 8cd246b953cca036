#include "weekend/games/drag_clothes.h"

#include <fmt/core.h>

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

/// The box item of that slot and look, of the friend on screen.
DragClothesEQObject& Item(DragClothesEQManager& game, int slot, int look = 0) {
    for (DragClothesEQObject* piece : game._characterObject.at(game._saveNum)->FindAllBelow<DragClothesEQObject>()) {
        if (!piece->isClothesBool && piece->partsNum == slot && piece->spriteNum == look) return *piece;
    }
    throw std::runtime_error(fmt::format("no item {} of slot {} is in an open box", look, slot));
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

DragClothesEQManager& WaitForDresser(Harness& app) {
    auto& game = dynamic_cast<DragClothesEQManager&>(WaitForRound(app));
    app.WaitUntil("the first friend is shown", [&] { return game._characterObject.at(0)->IsActive(); });
    app.Wait(0.7);
    return game;
}

/// Dresses every friend, the second in a costume, shows the line-up and takes the picture. Mistakes put items down
/// beside the figure and pull worn ones off again, which costs nothing.
void Play(Harness& app, DragClothesEQManager& game, bool errs, const Moment& onMoment) {
    WaitForDresser(app);
    onMoment("start");
    for (int i = 0; i < std::ssize(game._characterList); ++i) {
        if (i != game._saveNum) ShowFriend(app, game, i);
        OpenBoxes(app, game);
        DragClothesEQCharacter& character = OnScreen(game);
        const bool wearsCostume = i % 2 == 1 && !character.thirdSprite.empty();
        for (const int slot : {0, 3}) PutOn(app, Item(game, slot, i % 2));
        if (errs) {
            app.Drag(Grip(Item(game, 1).Owner()), Harness::CentreOf(DressingArea(character)) + Vec2(0, -4.5f));
            PutOn(app, Item(game, 1));
            PullOff(app, character, 1);
        }
        if (wearsCostume) {
            PutOn(app, Item(game, Slots::setSlot, 0));
        } else {
            for (const int slot : {1, 2}) PutOn(app, Item(game, slot, i % 2));
        }
        if (i == 0) onMoment("middle");
    }
    app.Tap(game._charachterButton.at(game._characterList.size())->Owner());
    app.Wait(2.5);
    app.Tap(*game.LastbuttonObject.at(0));
    app.Wait(0.3);
    onMoment("end");
}

const GamePlayerOf<DragClothesEQManager> player(Play);

}  // namespace
}  // namespace zendalo::testing
