#pragma once

#include "frame/draggable_object.h"
#include "frame/widgets.h"
#include "runtime/controls.h"
#include "weekend/eq_screen_shot_manager.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class DragClothesEQObject;

/// One figure to dress, with its five slots: 0 top, 1 body, 2 leg, 3 feet and 4 a set that stands for body and leg.
/// Each slot has a renderer on the dressed figure, whose object also carries its slot holder, and one on the same
/// character's figure in the line-up.
class DragClothesEQCharacter final : public Component {
public:
    static constexpr int slotCount = 5, topSlot = 0, bodySlot = 1, legSlot = 2, setSlot = 4;

    static void Describe(Type<DragClothesEQCharacter>& type);

    std::vector<Ref<SpriteRenderer>> parts, finalParts;
    /// The looks of the slots 0 to 4, by an item's `spriteNum`.
    std::vector<Asset<Sprite>> topSprite, bodySprite, firstSprite, secondSprite, thirdSprite;
    /// Its figure keeps one layering: the two layering steps leave it alone.
    bool dinongHug = false;
    /// Shown while its effect is switched on.
    Ref<Object> effectBox;

    /// The box item worn in each slot, or none.
    std::vector<Ref<Object>> objectPart = std::vector<Ref<Object>>(slotCount);
    bool setItemBool = false;
    bool effectBoxBool = false;

    /// Both figures show that look in the slot. Another slot number changes nothing.
    void PartsImageSetting(int partsNum, int spriteNum);
    void EffectBoxOnOff();
    /// The holder on the slot's renderer.
    DragClothesEQObject& Holder(int slot) const;

private:
    const std::vector<Asset<Sprite>>& SpritesOf(int slot) const;
};

/// A piece of clothing lying in an item box, or, with `isClothesBool`, the holder of a slot on the figure, by which
/// the child pulls a worn item off. A box item's first answer area is its character's dressing area.
class DragClothesEQObject final : public DraggableObject {
public:
    static void Describe(Type<DragClothesEQObject>& type);

    Ref<DragClothesEQCharacter> character;
    /// The slot and the look. A holder takes them from the item it wears, and 0 when it is emptied.
    int partsNum = 0, spriteNum = 0;
    bool isClothesBool = false;
    /// It cannot be dragged: set on a holder while its slot is empty.
    bool isDragBool = false;
    bool isSetClothes = false;

    // The steps of the two answer handlers.
    void ItemDataSetting();
    void SettingItem();
    /// Takes the holder's slot off.
    void ResetItem();
    void ResetSetItem();
    void ResetBodyLeg();
    /// The set in front of the separates, and the other way round.
    void SetAnswerAreaSetting();
    void AnswerAreaSetting();

private:
    void OnCreate() override;
    void OnPress() override;
    void OnDrag() override;
    void OnRelease() override;

    void CorrectAnswer();
    void IncorrectAnswer();
    void PutBack();
    void TakeOff(int slot);
    void SetDepth(int slot, float depth) const;
    Collider& DressingArea() const { return answerAreas.at(0)->Get<Collider>(); }
};

/// A closed item box. A press opens it, once.
class DragClothesEQMoveBox final : public SpriteButton {
public:
    static void Describe(Type<DragClothesEQMoveBox>& type);

    Ref<class DragClothesEQManager> eqManager;
    int boxNum = 0;

    void MoveSound() { thisAudio->Play(); }

private:
    Ref<AudioSource> thisAudio;

    void OnStart() override { thisAudio = Get<AudioSource>(); }
    void OnPress() override;
};

/// Dress-up: the child dresses each character behind a curtain, may show them all in a line-up, and ends the game
/// with a picture of them, which goes to the parents' gallery. Nothing is wrong, and the picture earns the one point.
class DragClothesEQManager final : public WeekendQManager {
public:
    static constexpr int lineUpButton = 4, backButton = 5;
    static constexpr float firstCurtainSeconds = 3.8f, curtainSeconds = 0.5f;
    static constexpr Vec3 lineUpShown{0, 60, 0}, lineUpAway{0, 2300, 0};

    static void Describe(Type<DragClothesEQManager>& type);

    Ref<Animator> curtainAnim;
    /// The dressing screen of each character, and the character on it.
    std::vector<Ref<Object>> _characterObject;
    std::vector<Ref<DragClothesEQCharacter>> _characterList;
    Ref<Object> _characterButtonObject;
    std::vector<Ref<Button>> _charachterButton;
    /// The line-up, with every character's second figure.
    Ref<Object> finalObject;
    /// The open content of each item box, by `boxNum`.
    std::vector<Ref<Object>> moveEffectBox;
    /// Each character's effect in the line-up.
    std::vector<Ref<Object>> finalEffectBox;
    /// What the end hides.
    std::vector<Ref<Object>> allObject;
    /// Writes the picture for the gallery.
    Ref<EQScreenShotManager> eqScreenShot;
    Ref<Object> eqScreenShotAnim, screenShotBackground;
    /// The buttons of the line-up, the picture's among them.
    std::vector<Ref<Object>> LastbuttonObject;

    /// The character on screen.
    int _saveNum = 0;

    /// 0 to 3 shows that character, 4 the line-up, 5 returns from it.
    void CharacterButton(int num) { StartRoutine(Curtain(num), "CurtainCoroutine"); }
    /// Takes the picture and ends the game.
    void SnapScreenShot();
    void MoveObjectSetting(int objectNum) { moveEffectBox.at(objectNum)->SetActive(true); }
    void ButtonClickSound() { buttonClickSound->Play(); }
    void CurtainSound() { curtainSound->Play(); }
    void ScreenShotSound() { screenShotSound->Play(); }
    void Clear() { eqHandler->SetScore(); }

private:
    static constexpr float flashSeconds = 2, pointSeconds = 3, exitSeconds = 2;

    Ref<AudioSource> curtainSound, screenShotSound, buttonClickSound;

    void OnCreate() override;
    void OnEnable() override { StartRoutine(FirstStartCoroutine(), "FirstStartCoroutine"); }
    Routine FirstStartCoroutine();
    Routine Curtain(int num);
    Routine ScreenShotCoroutine();
    void SetButtonsInteractable(bool isInteractable);
    Object& EffectBoxOf(int character) const;
};

}  // namespace zendalo
