#pragma once

#include <map>

#include "runtime/input.h"
#include "runtime/template.h"
#include "runtime/visuals.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class DrawingFishEQObject;

/// Colouring a picture of sea creatures with pens, an eraser and stickers. The picture, the question's first child,
/// is made of regions; a line is drawn inside the region that was pressed and belongs to it. Nothing is judged: the
/// camera button ends the question, and the grading mode gives its point.
class DrawingFishEQManager final : public WeekendQManager {
public:
    static constexpr Color defaultLineColor{1, 0.3647059f, 0.14117648f, 1};
    static constexpr float defaultLineWidth = 0.15f;
    static constexpr float beginSeconds = 2.5f, jumpSeconds = 10, celebrationSeconds = 6, afterPointSeconds = 2;

    static void Describe(Type<DrawingFishEQManager>& type);

    Ref<Object> snapPanel;
    /// Bool "jump": the camera button hops.
    Ref<Animator> cameraJumpAnim;
    /// Bool "isOnCompleteAnim": the sea rolls once the picture has begun.
    Ref<Animator> waveAnim;

    Ref<LineRenderer> line;
    Color lineColor = defaultLineColor;
    /// Every line of the session, by its region's name and then its running number.
    std::map<std::string, Ref<LineRenderer>> lineRenderers;
    /// The points of `line`, in its region's frame.
    std::vector<Vec3> pointsList;
    float lineWidth = defaultLineWidth;
    int dictUniqIndex = 0;
    /// The region pressed last, within the current question.
    Ref<DrawingFishEQObject> curEQObject;
    bool isEraser = false, isStickerSelected = false;
    Asset<Template> loadedSticker;
    /// The picture of the current question.
    Ref<Object> curElementTrans;
    /// The begin animation is over.
    bool isReady = false;

    /// "eraser", or a pen as "red_green_blue" from 0 to 255.
    void SetLineColorOrEraser(std::string colorStr);
    /// The name of a sticker template among the app's resources.
    void SelectSticker(std::string stickerName);
    /// Takes the picture once a question, after its begin animation.
    void OnCameraButtonClicked();
    Routine OnCorrectAnswer(float correctAnimSeconds) override;
    /// Starts a new, empty line in the current region, or in the picture when none was pressed yet.
    void ResetLine();
    void PlayCameraJumpAnim();

private:
    Ref<AudioSource> snapAudio, attoAstonishingAudio, attoLaughAudio, attoShoutingAudio, waterSplash;
    bool isCameraPressed = false;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void ResetQuestion();
    void PlayBeginAnimationWrapper();
    Routine PlayBeginAnimation();
};

/// A region of the picture that takes the lines drawn inside it. It lies five levels below its manager, and its name
/// ends in no digit.
class DrawingFishEQObject final : public Component, public PointerListener {
public:
    static constexpr float layerStep = 0.001f;

    static void Describe(Type<DrawingFishEQObject>& type);

    Ref<DrawingFishEQManager> eqManager;
    Ref<Collider> col;
    /// The depth of the next point or sticker placed on it; each is a step nearer than the one before.
    float lineLayer = 0;

    void OnPress() override;
    void OnDrag() override;
    void OnPointerExit() override;

private:
    void OnCreate() override;
    Vec2 PointerHere() const { return Owner().ToLocal(PointerInWorld()); }
};

}  // namespace zendalo
