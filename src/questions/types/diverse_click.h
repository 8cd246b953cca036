#pragma once

#include "questions/question_manager.h"
#include "runtime/input.h"
#include "runtime/sprite.h"

namespace zendalo {

class DiverseClickQManager;

/// What a tap does: turn the piece a quarter clockwise, show its next picture, or remove it.
enum class DiverseClickMode { Square, ChangeImage, Destroy };

/// A piece with a UI image and a collider. State 0 is the right one; in Destroy mode those tagged "True" must go.
class DiverseClickQObject final : public Component, public PointerListener {
public:
    static void Describe(Type<DiverseClickQObject>& type) { type.Field("sprites", &DiverseClickQObject::sprites); }

    /// The picture cycle, the right picture first. In Square mode too, a piece without any is right after one tap.
    std::vector<Asset<Sprite>> sprites;
    int currentStateIndex = 0;
    bool isCorrectState = false;

private:
    Ref<DiverseClickQManager> diverseClickQManager;
    bool isRemoved = false;

    void OnCreate() override { InitDiverseClickQObject(); }
    void OnEnable() override;
    void OnPress() override;
    void OnRelease() override;
    void InitDiverseClickQObject();
    void ChangeDiverseClickElement();
    void AdvanceState(std::size_t stateCount);
};

/// Tap the pieces until each is in its right state. They keep their states through wrong answers.
class DiverseClickQManager final : public QuestionManager {
public:
    static inline Singleton<DiverseClickQManager> Instance;

    static void Describe(Type<DiverseClickQManager>& type);

    DiverseClickMode diverseClickMode = DiverseClickMode::Square;
    /// The pieces of the running step.
    std::vector<Ref<DiverseClickQObject>> diverseClickQObjects;

    void ConfirmAnswer();

private:
    static constexpr float verdictSeconds = 0.5f;

    void OnCreate() override { Instance = this; }
    bool answerCheck() const;
};

}  // namespace zendalo
