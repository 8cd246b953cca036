/*
 * Dresses characters by dragging: an item dropped on the dressing area is shown by its slot's
 * renderers on the figure and on the line-up double, while the box item itself is hidden. One
 * class serves as box item and as slot holder. The character's objectPart and setItemBool and the
 * holders' partsNum and spriteNum describe one state and have to change together, through the
 * steps that the two answer handlers call. The manager swaps screens behind the curtain, restores
 * effects from the flag each character keeps, and ends the game with the picture.
 */
#include "weekend/games/drag_clothes.h"

#include "parents/parents_controller.h"

namespace zendalo {

void DragClothesEQCharacter::Describe(Type<DragClothesEQCharacter>& type) {
    type.Field("parts", &DragClothesEQCharacter::parts);
    type.Field("finalParts", &DragClothesEQCharacter::finalParts);
    type.Field("topSprite", &DragClothesEQCharacter::topSprite);
    type.Field("bodySprite", &DragClothesEQCharacter::bodySprite);
    type.Field("firstSprite", &DragClothesEQCharacter::firstSprite);
    type.Field("secondSprite", &DragClothesEQCharacter::secondSprite);
    type.Field("thirdSprite", &DragClothesEQCharacter::thirdSprite);
    type.Field("dinongHug", &DragClothesEQCharacter::dinongHug);
    type.Field("effectBox", &DragClothesEQCharacter::effectBox);
    type.Method("EffectBoxOnOff", &DragClothesEQCharacter::EffectBoxOnOff);
}

// The array's order is the slot numbering: slot 2 reads firstSprite, 3 secondSprite and 4
// thirdSprite. It holds addresses, so the returned reference is to the member list itself and
// outlives the call. A slot outside 0 to 4 throws.
const std::vector<Asset<Sprite>>& DragClothesEQCharacter::SpritesOf(int slot) const {
    const std::array looks{&topSprite, &bodySprite, &firstSprite, &secondSprite, &thirdSprite};
    return *looks.at(slot);
}

void DragClothesEQCharacter::PartsImageSetting(int partsNum, int spriteNum) {
    if (partsNum < 0 || partsNum >= slotCount) return;
    // A spriteNum past the end of the slot's list throws here, before either figure changes. Slot
    // 2 with look 3 puts firstSprite[3] on both figures.
    const Asset<Sprite>& look = SpritesOf(partsNum).at(spriteNum);
    parts.at(partsNum)->sprite = look;
    finalParts.at(partsNum)->sprite = look;
}

void DragClothesEQCharacter::EffectBoxOnOff() {
    // The flag is the lasting choice, apart from what is visible: Curtain hides the box without
    // touching the flag, and shows it again from the flag.
    effectBoxBool = !effectBox->IsActiveSelf();
    effectBox->SetActive(effectBoxBool);
}

DragClothesEQObject& DragClothesEQCharacter::Holder(int slot) const {
    return parts.at(slot)->Get<DragClothesEQObject>();
}

void DragClothesEQObject::Describe(Type<DragClothesEQObject>& type) {
    type.Extends<DraggableObject>();
    type.Field("character", &DragClothesEQObject::character);
    type.Field("partsNum", &DragClothesEQObject::partsNum);
    type.Field("spriteNum", &DragClothesEQObject::spriteNum);
    type.Field("isClothesBool", &DragClothesEQObject::isClothesBool);
    type.Field("isDragBool", &DragClothesEQObject::isDragBool);
    type.Field("isSetClothes", &DragClothesEQObject::isSetClothes);
}

void DragClothesEQObject::OnCreate() {
    Init();
    OnCorrectAnswer.Add(this, &DragClothesEQObject::CorrectAnswer);
    OnIncorrectAnswer.Add(this, &DragClothesEQObject::IncorrectAnswer);
}

// The holder of an empty slot swallows all three steps of the gesture, so the base class never
// begins a drag with it. TakeOff raises isDragBool and SettingItem lowers it.
void DragClothesEQObject::OnPress() {
    if (!isDragBool) DraggableObject::OnPress();
}

void DragClothesEQObject::OnDrag() {
    if (!isDragBool) DraggableObject::OnDrag();
}

void DragClothesEQObject::OnRelease() {
    if (!isDragBool) DraggableObject::OnRelease();
}

// A holder let go here still wears its item, so it is only put back. A set excludes body and leg:
// a leg item (slot 2) dropped over a worn set lowers setItemBool, empties slot 4, fills slot 2 and
// brings the separates forward, while a top (slot 0) leaves the set on.
void DragClothesEQObject::CorrectAnswer() {
    DragClothesEQCharacter& wearer = *character;
    const bool isBodyOrLeg =
        partsNum == DragClothesEQCharacter::bodySlot || partsNum == DragClothesEQCharacter::legSlot;
    if (wearer.setItemBool) {
        const Ref<Object>& worn = wearer.objectPart.at(DragClothesEQCharacter::setSlot);
        // Sets are told apart by their look: look 1 worn and look 2 dropped counts as another set.
        const bool isAnotherSet = isSetClothes && (!worn || worn->Get<DragClothesEQObject>().spriteNum != spriteNum);
        if (isClothesBool) {
            PutBack();
            SetAnswerAreaSetting();
        } else if (isBodyOrLeg && !isAnotherSet) {
            wearer.setItemBool = false;
            ResetSetItem();
            ItemDataSetting();
            SettingItem();
            AnswerAreaSetting();
        } else {
            // Another set, whose worn one goes back to its box; or a top or shoes over a set, which stays worn and
            // in front.
            ItemDataSetting();
            SettingItem();
            SetAnswerAreaSetting();
        }
    } else if (isSetClothes && !isClothesBool) {
        SetAnswerAreaSetting();
        ResetBodyLeg();
        // ResetBodyLeg lowers this flag when it empties a slot, so raising it any earlier would
        // lose it.
        wearer.setItemBool = true;
        ItemDataSetting();
        SettingItem();
    } else if (isClothesBool) {
        PutBack();
        AnswerAreaSetting();
    } else {
        ItemDataSetting();
        SettingItem();
        AnswerAreaSetting();
    }
}

void DragClothesEQObject::IncorrectAnswer() {
    // Only a worn item pulled away is taken off; a box item let go anywhere has only gone back to its box.
    if (!isClothesBool || isDragBool) return;
    // TakeOff zeroes the holder's partsNum, so the slot is tested before ResetItem: afterwards a
    // set's 4 would read as 0.
    if (partsNum == DragClothesEQCharacter::setSlot) character->setItemBool = false;
    ResetItem();
}

// Sends the item worn so far back to its place, visible and with its collider on, and records this
// one instead. It has to run before SettingItem, which hides this item: in the other order, an
// item already recorded as worn would be shown again.
void DragClothesEQObject::ItemDataSetting() {
    Ref<Object>& worn = character->objectPart.at(partsNum);
    if (worn) {
        auto& previous = worn->Get<DragClothesEQObject>();
        previous.ResetPosition();
        previous.Get<SpriteRenderer>().SetEnabled(true);
        previous.Get<Collider>().SetEnabled(true);
    }
    worn = Owner();
}

// Copies slot and look into the holder, which from then on stands for the item and can be dragged
// off. The box item loses its picture, or it would be seen twice. The dressing area is switched on
// so that it can take the next item.
void DragClothesEQObject::SettingItem() {
    DragClothesEQObject& holder = character->Holder(partsNum);
    holder.partsNum = partsNum;
    holder.spriteNum = spriteNum;
    holder.isDragBool = false;
    character->PartsImageSetting(partsNum, spriteNum);
    Get<SpriteRenderer>().SetEnabled(false);
    DressingArea().SetEnabled(true);
}

// `worn` refers into objectPart, so setting it to null empties the slot itself. `slot` is a copy,
// which matters when ResetItem passes the holder's own partsNum: the last step zeroes that field.
// With nothing worn, just the holder and the two pictures are cleared.
void DragClothesEQObject::TakeOff(int slot) {
    DragClothesEQCharacter& wearer = *character;
    DragClothesEQObject& holder = wearer.Holder(slot);
    holder.isDragBool = true;
    if (Ref<Object>& worn = wearer.objectPart.at(slot)) {
        auto& item = worn->Get<DragClothesEQObject>();
        item.Get<SpriteRenderer>().SetEnabled(true);
        item.Get<Collider>().SetEnabled(true);
        item.ResetPosition();
        worn = nullptr;
    }
    // The line-up shows what the figure wears, so it loses the item too.
    wearer.parts.at(slot)->sprite = nullptr;
    wearer.finalParts.at(slot)->sprite = nullptr;
    holder.partsNum = holder.spriteNum = 0;
}

void DragClothesEQObject::ResetItem() { TakeOff(partsNum); }

void DragClothesEQObject::ResetSetItem() {
    if (!character->objectPart.at(DragClothesEQCharacter::setSlot)) return;
    TakeOff(DragClothesEQCharacter::setSlot);
    character->setItemBool = false;
}

void DragClothesEQObject::ResetBodyLeg() {
    for (const int slot : {DragClothesEQCharacter::bodySlot, DragClothesEQCharacter::legSlot}) {
        if (!character->objectPart.at(slot)) continue;
        TakeOff(slot);
        character->setItemBool = false;
    }
}

// The item was not taken off, so the slot's record and pictures stay; the holder goes back, and
// its collider and the dressing area are on for the next drag.
void DragClothesEQObject::PutBack() {
    ResetPosition();
    DressingArea().SetEnabled(true);
    col->SetEnabled(true);
}

// Only the local z changes. The smaller z is in front, so -20 covers -10.
void DragClothesEQObject::SetDepth(int slot, float depth) const {
    Object& part = character->parts.at(slot)->Owner();
    const Vec3 place = part.LocalPosition();
    part.SetLocalPosition(Vec3(place.x, place.y, depth));
}

void DragClothesEQObject::SetAnswerAreaSetting() {
    if (character->dinongHug) return;
    SetDepth(DragClothesEQCharacter::setSlot, -20);
    SetDepth(DragClothesEQCharacter::bodySlot, -10);
    SetDepth(DragClothesEQCharacter::legSlot, -10);
    // The line-up figure gets no new depths, so the covered separates are blanked there instead.
    // Their objectPart entries are left alone.
    character->finalParts.at(DragClothesEQCharacter::bodySlot)->sprite = nullptr;
    character->finalParts.at(DragClothesEQCharacter::legSlot)->sprite = nullptr;
}

void DragClothesEQObject::AnswerAreaSetting() {
    if (character->dinongHug) return;
    SetDepth(DragClothesEQCharacter::bodySlot, -20);
    SetDepth(DragClothesEQCharacter::legSlot, -20);
    SetDepth(DragClothesEQCharacter::setSlot, -10);
    character->finalParts.at(DragClothesEQCharacter::setSlot)->sprite = nullptr;
}

void DragClothesEQMoveBox::Describe(Type<DragClothesEQMoveBox>& type) {
    type.Extends<SpriteButton>();
    type.Field("eqManager", &DragClothesEQMoveBox::eqManager);
    type.Field("boxNum", &DragClothesEQMoveBox::boxNum);
    type.Method("MoveSound", &DragClothesEQMoveBox::MoveSound);
}

// The click is played by the manager and not by the box, which switches itself off as the last
// step.
void DragClothesEQMoveBox::OnPress() {
    SpriteButton::OnPress();
    eqManager->MoveObjectSetting(boxNum);
    eqManager->ButtonClickSound();
    Owner().SetActive(false);
}

void DragClothesEQManager::Describe(Type<DragClothesEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("curtainAnim", &DragClothesEQManager::curtainAnim);
    type.Field("_characterObject", &DragClothesEQManager::_characterObject);
    type.Field("_characterList", &DragClothesEQManager::_characterList);
    type.Field("_characterButtonObject", &DragClothesEQManager::_characterButtonObject);
    type.Field("_charachterButton", &DragClothesEQManager::_charachterButton);
    type.Field("finalObject", &DragClothesEQManager::finalObject);
    type.Field("moveEffectBox", &DragClothesEQManager::moveEffectBox);
    type.Field("finalEffectBox", &DragClothesEQManager::finalEffectBox);
    type.Field("allObject", &DragClothesEQManager::allObject);
    type.Field("eqScreenShot", &DragClothesEQManager::eqScreenShot);
    type.Field("eqScreenShotAnim", &DragClothesEQManager::eqScreenShotAnim);
    type.Field("screenShotBackground", &DragClothesEQManager::screenShotBackground);
    type.Field("LastbuttonObject", &DragClothesEQManager::LastbuttonObject);
    type.Method("CharacterButton", &DragClothesEQManager::CharacterButton);
    type.Method("SnapScreenShot", &DragClothesEQManager::SnapScreenShot);
    type.Method("ButtonClickSound", &DragClothesEQManager::ButtonClickSound);
    type.Method("CurtainSound", &DragClothesEQManager::CurtainSound);
    type.Method("ScreenShotSound", &DragClothesEQManager::ScreenShotSound);
}

void DragClothesEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    buttonClickSound = AudioAt(0);
    curtainSound = AudioAt(2);
    screenShotSound = AudioAt(3);
}

Object& DragClothesEQManager::EffectBoxOf(int character) const { return *_characterList.at(character)->effectBox; }

// The first character appears after 3.8 + 0.5 = 4.3 seconds. _saveNum has to name the screen that
// is shown, because Curtain switches that one off.
Routine DragClothesEQManager::FirstStartCoroutine() {
    co_await Seconds(firstCurtainSeconds);
    curtainAnim->SetTrigger("CurtainAni");
    co_await Seconds(curtainSeconds);
    _characterObject.at(0)->SetActive(true);
    _saveNum = 0;
}

void DragClothesEQManager::SetButtonsInteractable(bool isInteractable) {
    for (const Ref<Button>& button : _charachterButton) button->interactable = isInteractable;
}

// The character buttons are off until the end, so they cannot start a second change while _saveNum
// and the screens are being switched. With _saveNum 1, button 2 hides screen 1 and shows screen 2;
// button 1 plays the curtain and changes no screen. The line-up leaves _saveNum alone, so the back
// button finds the character that was on before.
Routine DragClothesEQManager::Curtain(int num) {
    SetButtonsInteractable(false);
    curtainSound->Play();
    curtainAnim->SetTrigger("CurtainAni");
    co_await Seconds(curtainSeconds);
    if (num == lineUpButton) {
        for (int i = 0; i < std::ssize(_characterList); ++i) {
            EffectBoxOf(i).SetActive(false);
            finalEffectBox.at(i)->SetActive(_characterList[i]->effectBoxBool);
        }
        finalObject->SetLocalPosition(lineUpShown);
        _characterButtonObject->SetActive(false);
        _characterObject.at(_saveNum)->SetActive(false);
    } else if (num == backButton) {
        for (int i = 0; i < std::ssize(_characterObject); ++i) finalEffectBox.at(i)->SetActive(false);
        _characterButtonObject->SetActive(true);
        _characterObject.at(_saveNum)->SetActive(true);
        EffectBoxOf(_saveNum).SetActive(_characterList.at(_saveNum)->effectBoxBool);
        // The line-up is moved out of view and stays active, rather than being switched off.
        finalObject->SetLocalPosition(lineUpAway);
    } else if (num != _saveNum) {
        EffectBoxOf(_saveNum).SetActive(false);
        _characterObject.at(_saveNum)->SetActive(false);
        _saveNum = num;
        _characterObject.at(num)->SetActive(true);
        EffectBoxOf(num).SetActive(_characterList.at(num)->effectBoxBool);
    }
    SetButtonsInteractable(true);
}

void DragClothesEQManager::SnapScreenShot() {
    screenShotSound->Play();
    StartRoutine(ScreenShotCoroutine(), "ScreenShotCoroutine");
}

// After the picture come 2 + 3 + 2 = 7 seconds of flash, point and exit animation, and only then
// does Clear set the score.
Routine DragClothesEQManager::ScreenShotCoroutine() {
    // All in one frame: the backdrop is there for the picture alone, and the buttons are not in it.
    screenShotBackground->SetActive(true);
    eqScreenShotAnim->SetActive(true);
    for (const Ref<Object>& button : LastbuttonObject) button->SetActive(false);
    eqScreenShot->TakeScreenShot();
    if (ParentsController::Instance) ParentsController::Instance->isGalleryReady = false;
    screenShotBackground->SetActive(false);
    co_await Seconds(flashSeconds);
    WeekendQHandler::Instance->PlayPointAnim();
    co_await Seconds(pointSeconds);
    openingAndExitGO->SetActive(true);
    openingAndExitAnimator->SetBool("isEnd", true);
    finalObject->SetActive(false);
    for (const Ref<Object>& object : allObject) object->SetActive(false);
    for (const Ref<Object>& effect : finalEffectBox) effect->SetActive(false);
    co_await Seconds(exitSeconds);
    Clear();
}

}  // namespace zendalo
