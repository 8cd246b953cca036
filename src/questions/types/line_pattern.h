#pragma once

#include "questions/question_manager.h"
#include "runtime/input.h"
#include "runtime/visuals.h"

namespace zendalo {

class LinePatternQManager;

/// A dot of a figure. Its order is its place along the figure's path, and its count the lines still to end at it:
/// 1 at the ends of a path, 2 inside. It is an element of a step, so its manager sits two levels up.
class LinePatternQDot final : public Component, public PointerListener {
public:
    static constexpr int noFigure = -1;

    static void Describe(Type<LinePatternQDot>& type);

    /// The touch-trace stroke of the last press on any dot.
    static inline Static<int> dragDataIndex;

    Ref<LinePatternQManager> lpQManager;
    Ref<LineRenderer> lineRenderer;  ///< The line it started most recently.
    Ref<Object> linePos;             ///< Where its lines start and end.
    int objectTypeNum = noFigure;    ///< The figure.
    int objectOrderNum = 0;
    int objectCountNum = 0;
    int objectTypeNumSave = 0, objectOrderNumSave = 0, objectCountNumSave = 0;
    Ref<Image> elementImage;
    Asset<Sprite> defaultSprite, changeSprite;     ///< When idle and when reached; either may be absent.
    Color baseColor = white, SelectColor = white;  ///< Of the first, only the alpha is used.
    Ref<Image> dotOutLineImage;

    Vec3 dragPos;  ///< The moving end of its line, in the world.
    bool isFirstEnable = false, isSelected = false;
    bool isConnect = false;  ///< It is the lower end of a link already drawn.

    /// Starts a new line of its own at its anchor.
    void GenerationLineRenderer();
    /// A link has been made between the manager's last and current dots.
    void CountMinus();
    /// The link from this dot to the manager's current one belongs to the figure.
    bool Check() const;
    void ObjectAllReset();
    void SelectObjectImageChaged();
    void UnSelectObjectImageReset();
    /// Where its lines start and end, in the world.
    Vec2 Anchor() const { return linePos->Position(); }
    /// The dot has links, or is being drawn from.
    bool IsUsed() const { return isSelected || objectCountNum < objectCountNumSave; }

private:
    friend class LinePatternQManager;

    void OnEnable() override;
    void OnDisable() override;
    void OnPress() override;
    void OnUpdate() override;

    void FollowPointer();
    void SetLineEnd(Vec2 worldPoint);
    /// Ends the stroke at this dot: its dangling line goes and its figure gets back what the press took.
    void ResetCurrentSelectedObject();
    void ResetAllSelectedObject();
    void EndReset();
};

/// Join the dots of every figure, each to its neighbours in order. A link to any other dot is wrong. In the in-order
/// mode each figure is drawn from its first dot onwards, and a mistake wipes the whole drawing.
class LinePatternQManager final : public QuestionManager {
public:
    static void Describe(Type<LinePatternQManager>& type);

    Ref<LineRenderer> lineRenderer;  ///< Copied for every new line.
    bool isInOrder = false;
    std::vector<Ref<LinePatternQDot>> allElementObjectList;
    std::vector<Ref<LineRenderer>> lineList;  ///< The lines of the running step.
    /// The dot that the latest link started from, and the dot that the stroke is at. A stroke that ends at a dot
    /// with no links left leaves the first named, so that a press and release without a link next counts as right.
    Ref<LinePatternQDot> lastSelectedObject, currentSelectedObject;
    int maxPackageNumber = 0;           ///< The number of figures.
    std::vector<int> answerNumberSave;  ///< For each figure, its number of dots.
    /// For each figure, a counter that comes down to 0 when the figure is complete.
    std::vector<int> answerNumber;
    std::vector<int> inOrderNum;      ///< In the in-order mode: for each figure, the order reached so far.
    bool isAnswerCheckDelay = false;  ///< True gives the outcome at once, false 0.3 s later.

    void OnIncorrect();
    void AllElementReset();
    /// Judges the step solved once every figure is complete.
    void QuestionCorrectCheck();
    bool ClearCheck() const;
    /// A finger is drawing from the current dot. A stroke that ends at a dot whose links are all made leaves both
    /// dots named, but neither selected.
    bool IsStrokeGoingOn() const { return currentSelectedObject && currentSelectedObject->isSelected; }

private:
    void OnCreate() override;
    void ResetAfterWrongAnswer() override;

    void AllOffCollider();
    void AnswerNumReset();
    void AnswerNumZero();
};

}  // namespace zendalo
