#pragma once

#include "frame/draggable_object.h"
#include "questions/question_manager.h"
#include "runtime/sprite.h"
#include "runtime/visuals.h"

namespace zendalo {

/// What a drop asks of a piece: the same quarter turn as the area, its first picture (which a drop gives it, or which
/// it must show already), or nothing, with a tap that flips it over.
enum class DiverseDragAndDropMode { Square, ChangeImage, ChangeImageToSame, CardFlip };

/// Place every piece that has areas. A tap changes a piece's state, and an area takes only a piece whose state fits.
class DiverseDragAndDropQManager final : public QuestionManager {
public:
    static inline Singleton<DiverseDragAndDropQManager> Instance;

    static void Describe(Type<DiverseDragAndDropQManager>& type);

    DiverseDragAndDropMode diverseDragAndDropMode = DiverseDragAndDropMode::Square;
    /// Pieces with areas that are not placed yet.
    int answerCount = 0;

    /// Judges, once every piece has its place.
    void ConfirmAnswer();

private:
    static constexpr float outcomeDelay = 0.5f;

    void OnCreate() override { Instance = this; }
    void ResetAfterWrongAnswer() override;
};

/// A piece that is tapped to change its state and dragged to one of its areas. One without areas is a distractor.
class DiverseDragAndDropQObject final : public DraggableObject {
public:
    static void Describe(Type<DiverseDragAndDropQObject>& type);

    /// By default the piece's own.
    Ref<Image> diverseDragAndDropQObjectImage;
    /// The picture cycle of the image modes; the first is the one that fits.
    std::vector<Asset<Sprite>> sprites;
    int currentStateIndex = 0;
    /// In Square mode the angle of each state, otherwise one entry for each picture.
    std::vector<int> stateIndices;
    /// Optional: a child drawn behind the piece, which keeps falling to the lower right as it turns.
    Ref<Object> shadow;
    /// The press has turned into a drag.
    bool isMoveMode = false;
    /// It has been placed.
    bool isCorrectCheck = false;
    /// The turn at the start of the last flip.
    Vec2 startingRotation;
    bool isInitialized = false;

    void InitDiverseDragAndDropQObject();
    void SquareInit();
    void ImageModeInit();
    /// The shadow follows the current state; the argument is not used.
    void ChanageShadow(int state);
    /// Places the piece on the area, if its state fits.
    bool ConfirmAnswer(Collider& areaCollider, Object& area);
    /// What a tap does.
    void ChangeDiverseDragAndDropElement();
    void CorrectAnswer();
    void SetElementTransform();
    void SetSpriteState();
    void CardFlip();

    /// Back home, and no longer held.
    void PutBack();

private:
    static constexpr int flipSteps = 20;
    static constexpr float flipStepDegrees = 9, flipStepSeconds = 0.01f;

    /// Pressed while the step took answers.
    bool isHeld = false;

    void OnCreate() override { Init(); }
    void OnEnable() override;
    void OnPress() override;
    void OnDrag() override;
    void OnRelease() override;
    Routine CardFlipRoutine();
};

}  // namespace zendalo
