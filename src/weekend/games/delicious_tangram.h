#pragma once

#include "frame/draggable_object.h"
#include "runtime/visuals.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

/// Tangram pictures of the child's level, one after another. Each finished picture is shown as a treat, its eater
/// comes to enjoy it, and it earns a point; the game ends itself after the last. A wrong drop costs nothing.
class DeliciousTangramEQManager final : public WeekendQManager {
public:
    static constexpr float boardSeconds = 2, outlineSeconds = 2;

    static void Describe(Type<DeliciousTangramEQManager>& type);

    /// The picture board: "Start" brings it in, "QusetionStart" shows the outline on it.
    Ref<Animator> questionAnim;
    /// Shown after each picture.
    Ref<Object> arteAnim;
    /// By level, one for each picture.
    std::vector<Asset<Sprite>> clearASprite, clearBSprite, clearCSprite;
    Ref<Object> clearObject;
    Ref<Image> clearImage;

    std::vector<Asset<Sprite>> clearSelectSprite;
    /// Pictures finished.
    int spriteNum = 0;
    /// Pieces of the shown picture still to place.
    int AnswerCount = 0;
    std::string userLevel;
    /// Pictures still to play.
    int instepCount = 0;
    Ref<AudioSource> correctSound, arteSound, bigCorrectSound;

    void Clear() { StartRoutine(ClearAnim(), "ClearAnim"); }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void ResetQuestion() {}
    void ClearImageSetting();
    Routine PlayBeginAnimation();
    Routine ClearAnim();
    /// Brings the shown picture's pieces out.
    void StartElement() const;
};

/// A piece of a tangram picture, five levels below its manager. It counts itself when its picture is shown.
class DeliciousTangramEQObject final : public DraggableObject {
public:
    static void Describe(Type<DeliciousTangramEQObject>& type) { type.Extends<DraggableObject>(); }

    Ref<DeliciousTangramEQManager> dtManager;

private:
    static constexpr float restingDepth = -10;

    void OnCreate() override;
    void OnEnable() override { ++dtManager->AnswerCount; }
    void CorrectAnswer();
    void IncorrectAnswer() { dtManager->incorrectAudio->Play(); }
    /// Back to its place on the tray, turned as it lay there.
    void ResetPosition() override;
};

}  // namespace zendalo
