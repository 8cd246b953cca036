#pragma once

#include "runtime/input.h"
#include "runtime/physics.h"
#include "runtime/visuals.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class ConstellationEQObject;

/// Constellations: the child draws lines from star to star, in strokes, until every link that the stars allow is
/// drawn. Each step opens with its finished picture as a hint. One routine plays the steps in order; nothing is
/// ever counted as wrong.
///
/// A question's stars are its children from child 1 on.
class ConstellationEQManager final : public WeekendQManager {
public:
    /// How far from the camera a drawn line lies: just before the canvas.
    static constexpr float lineDepth = 89.5f, pointerDepth = 99.5f;

    static void Describe(Type<ConstellationEQManager>& type);

    static inline Singleton<ConstellationEQManager> Instance;

    float introAnimationPlayTime = 3, outtroAnimationPlayTime = 3, correctOneAnimationPlayTime = 3,
          lineClearTime = 0.5f, correctTwoAnimationPlayTime = 3, dinongRobotPlayTime = 2.5f, hintPanelDelay = 0.5f;
    /// What every drawn line is copied from.
    Ref<LineRenderer> lineRenderer;
    Ref<Object> hintPanelObject, hintButton;
    Ref<Image> hintPanel;
    /// The finished constellation, first as drawn and then as what it shows.
    std::vector<Ref<Image>> completeImages;
    /// By step, those of all levels in order (A, B, C). The first also serves as the hint.
    std::vector<Asset<Sprite>> completeOneSprites, completeTwoSprites;

    std::vector<Ref<ConstellationEQObject>> constellationEQObjectList;
    /// Those of the current step, finished or following the pointer.
    std::vector<Ref<LineRenderer>> lineList;
    /// The star that the stroke comes from, and the one that it is at.
    Ref<ConstellationEQObject> lastSelectedConstellationEQObject, currentSelectedConstellationEQObject;
    Ref<AudioSource> correctAudio, questionCorrectAudio;
    bool questionStart = false, isCorrectStep = false;

    void HintButton(bool hint);
    void ResetAllList();
    void AllConnectLineCheck();
    void CompleteImageSetting(int i);
    void HintImageSetting(int stepNum);
    void ElementPointOnSetting(Object& question);
    static bool ConnectLineChecker(const ConstellationEQObject& from, const ConstellationEQObject& to);
    /// Only for the stars that still have links to draw.
    void ElementAllColliderControll(bool isColliderOn);

private:
    void OnCreate() override;
    void OnUpdate() override;
    /// Where the level's steps begin among the pictures.
    int firstPicture = 0;

    void LineClear();
    Routine PlayBeginAnimation();
};

/// A star. While it leads a stroke, its line follows the pointer, and it hands the stroke on to the next star.
class ConstellationEQObject final : public Component, public PointerListener {
public:
    static void Describe(Type<ConstellationEQObject>& type);

    Ref<ConstellationEQManager> constellationEQManager;
    /// The line from this star in the current stroke.
    Ref<LineRenderer> lineRenderer;
    Ref<Object> linePos;
    Ref<Image> elementImage;
    /// Each optional: its look, and that of a finished star.
    Asset<Sprite> defaultSprite, changeSprite;
    /// The stars that it may be linked to. An entry is emptied once its link is drawn.
    std::vector<Ref<ConstellationEQObject>> ConnectableConstellationEQObjects;
    bool isEndPoint = false;
    int connectableConstellationEQObjectsCount = 0;
    Ref<Collider> thisCollider;
    Vec3 dragPos;
    bool isSelected = false;
    Vec3 lineZposSetting;

    void GenerationLineRenderer();
    void ResetCurrentSelectedObject();
    void ResetAllSelectedObject();
    static void RemoveConnectArray(ConstellationEQObject& from, ConstellationEQObject& to);
    static bool EndPointCheck(const ConstellationEQObject& star) {
        return star.connectableConstellationEQObjectsCount <= 0;
    }
    void UnSelectObjectImageReset();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPress() override;
    void Link(ConstellationEQObject& next);
    void Finish(ConstellationEQObject& star, const Vec3& lineEnd);
};

}  // namespace zendalo
