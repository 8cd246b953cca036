#pragma once

#include "runtime/template.h"
#include "weekend/eq_screen_shot_manager.h"
#include "weekend/games/kaleidoscope_effect.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

/// One drawing board watched by a kaleidoscope. The child draws with pens, an eraser and stickers, and watches the
/// pattern turn beside the board or fill the screen. The snapshot saves a picture for the gallery, gives the one point
/// of the session and ends it.
class KaleidoscopeEQManager final : public WeekendQManager {
public:
    enum class stickerType { Arte, Hug, Dinong, Titi, Star };

    static constexpr Color defaultLineColor{0.8862745f, 0.14509805f, 0.5647059f, 1};
    static constexpr float lineWidth = 0.2f, firstLayer = 90, layerStep = 0.001f, stickerScale = 100;
    static constexpr float flashSeconds = 2, pointSeconds = 3, exitSeconds = 2;

    static void Describe(Type<KaleidoscopeEQManager>& type);

    /// Its collider bounds the drawing.
    Ref<Object> paintBoard;
    Ref<LineRenderer> lineRenderer;
    Color lineColor = defaultLineColor;
    /// Its first child shows the pattern.
    Ref<Object> kaleidoBoard;
    bool isKaleidoBoardFullScreen = false;
    Vec2 rectKaleidoPosition, rectKaleidoSize;
    std::vector<Ref<LineRenderer>> lineRenderersList;
    /// The points of the line being drawn, in the world.
    std::vector<Vec3> pointsList;
    /// The world depth of the next point or sticker; each is a step nearer than the one before.
    float lineLayer = firstLayer;
    Ref<Object> allLines, allStickers;
    bool isMousePressed = false, isEraser = false, isStickerSelected = false;
    /// By stickerType.
    std::vector<Asset<Template>> stickerPrefabs;
    Asset<Template> loadedSticker;
    int stickerLayerOrder = 0;
    Ref<Camera> qCamera, miniCamera;
    Ref<EQScreenShotManager> eqScreenShot;
    Ref<Object> eqScreenShotAnim;
    /// Hidden while the picture is taken.
    std::vector<Ref<Object>> LastbuttonObject;

    /// "eraser", or a pen as "red_green_blue" from 0 to 255.
    void SetLineColorOrEraser(std::string colorStr);
    /// A name of stickerType.
    void SelectSticker(std::string stickerName);
    void ToggleFullScreenKaleidoScope();
    void ButtonClickSound();
    void SnapScreenShot();
    /// Shows the final score.
    void Clear();

private:
    Ref<AudioSource> buttonClickSound, screenShotSound;
    /// After the snapshot the board is cleared and takes no more drawing.
    bool isSnapped = false, isCleared = false;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void ResetLine();
    Vec3 BoardPoint() const;
    bool IsOnBoard(Vec2 point) const;
    void PlaceSticker(Vec2 at);
    Routine ScreenShotCoroutine();
};

}  // namespace zendalo
