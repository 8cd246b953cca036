#pragma once

#include "questions/question_manager.h"
#include "questions/types/pinned_place.h"
#include "runtime/animator.h"
#include "runtime/visuals.h"

namespace zendalo {

/// A piece that shows its pictures in turn, and is tagged "True" while it shows the first.
class PolymorphQObject final : public Component {
public:
    static void Describe(Type<PolymorphQObject>& type);

    std::vector<Asset<Sprite>> sprites;
    float periodDuration = 1;
    float moveSpeed = 0;  ///< In local units a second.
    /// Pins that coordinate of the drift's goals. With both set, each goal keeps one of them.
    float fixedX = unpinned, fixedY = unpinned;

    bool isSelected = false;

    /// Catches the piece in the picture that it shows.
    void SelectQObject();
    void ChangeState();
    /// Lets a caught piece go on.
    void ResetObject();

private:
    Ref<Animator> animator;
    Ref<Image> image;
    std::vector<int> shuffledSpriteIndices;
    int stateIndex = 0;
    Rect driftBounds;
    std::optional<Vec2> newPosition;
    double nextUpdateTime = 0;
    bool isInitialized = false;

    void OnEnable() override;
    void OnUpdate() override;
    void Init();
    void ShowCaught(bool isCaught);
};

/// Catch every piece while it shows its right picture.
class PolymorphQManager final : public QuestionManager {
public:
    enum class ElementCountType { SingleChoice, MultipleChoice };
    enum class ElementMoveType {
        Default,
        RandomMoving,  ///< The pieces drift about within the manager's rectangle.
    };

    static void Describe(Type<PolymorphQManager>& type);

    static inline Singleton<PolymorphQManager> instance;

    ElementMoveType elementMoveType = ElementMoveType::Default;
    /// A wrong answer releases every piece, and not just the one that was caught wrongly.
    bool isThisResetGame = false;

    ElementCountType elementCountType = ElementCountType::MultipleChoice;
    int answerCount = 0;  ///< The catches still needed.
    /// False asks for a fresh look at the current step in the next frame.
    bool isResetCurrentDerivedQuestion = true;

    void ConfirmAnswer(PolymorphQObject& qObject);

private:
    std::vector<Ref<PolymorphQObject>> currentPolymorphQObjects;
    Ref<PolymorphQObject> wronglyCaught;

    void OnCreate() override { instance = this; }
    void OnUpdate() override;
    void ResetAfterWrongAnswer() override;
    void ResetCurrentDerivedQuestion();
    void ResetAnswerCount();
    Routine ShowWrongCatch(float seconds);
};

}  // namespace zendalo
