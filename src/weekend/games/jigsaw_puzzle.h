#pragma once

#include "frame/draggable_object.h"
#include "runtime/controls.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class JigsawPuzzleEQObject;

/// Picture puzzles: the pieces of each question wait, shuffled, in a scrolling list beside the outline, and the child
/// drags each onto its own place. One routine plays the questions in order; a wrong drop is never counted.
///
/// A question's child 1 is its hint (the finished picture) and child 3 its board, whose children are its pieces.
class JigsawPuzzleEQManager final : public WeekendQManager {
public:
    // The layout of the list, in its content's units.
    static constexpr float listX = 229.6f;
    static constexpr int verticalRoom = 418, otherRoom = 330;
    static constexpr int firstVerticalDrop = 230, firstOtherDrop = 220, verticalDrop = 370, otherDrop = 330;

    static void Describe(Type<JigsawPuzzleEQManager>& type);

    static inline Singleton<JigsawPuzzleEQManager> Instance;

    float introAnimationPlayTime = 3, dinongRobotPlayTime = 3;
    /// The pieces of the current question that are not placed yet, in their order in the list.
    std::vector<Ref<JigsawPuzzleEQObject>> jigsawPuzzleEQObjects;
    Ref<ScrollView> scrollView;
    int scrollViewContentHigth = 0, jigsawPuzzleEQObjectYPos = 0;
    Ref<Object> hintPanelObject, hintButton;
    /// The current question's board: a held piece moves under it.
    Ref<Object> currentElementObject;
    bool isQuestionStart = false, isShuffle = false, isCorrectStep = false, isFirstObject = false;
    Ref<AudioSource> correctAudio, questionCorrectAudio, touchAudio;

    void HintOnButton();
    void HintOffButton();
    /// Lays the remaining pieces out from the top of the list, shuffling them first once a question.
    void JigsawPuzzleEQSetting();
    void JigsawPuzzleEQObjectRemover(JigsawPuzzleEQObject& placed);

private:
    void OnCreate() override;
    void OnUpdate() override;
    bool ElementSetting(const Object& question) const;
    void JigsawPuzzleEQObjectShuffle(std::vector<Ref<JigsawPuzzleEQObject>>& pieces);
    void JigsawPuzzleEQObjectsOnSetting(Object& question);
    Routine PlayBeginAnimation();
};

/// A piece of the picture. Its first child is its sparkle, shown once it is in place.
class JigsawPuzzleEQObject final : public DraggableObject {
public:
    static void Describe(Type<JigsawPuzzleEQObject>& type);

    Ref<Object> answerArea;
    Vec2 defaultLocalPosition;  ///< Its place in the list.
    bool isVerticalPiecs = false;

    void OnParticle() { Owner().Child(0).SetActive(true); }

private:
    Ref<JigsawPuzzleEQManager> manager;

    void OnCreate() override;
    void OnPress() override;
    void OnRelease() override;
    void ReturnToList();
};

}  // namespace zendalo
