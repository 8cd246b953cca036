// A drawing board in the playroom and a kaleidoscope beside it that turns whatever the child draws into a pattern.

#include "weekend/games/kaleidoscope.h"

#include "kit/cast.h"
#include "kit/game_kit.h"
#include "kit/hints.h"
#include "kit/pens.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = KaleidoscopeEQManager;

constexpr Vec2 boardAt{-360, 60}, boardSize{880, 720};
constexpr Vec2 panelAt{520, 60}, panelSize{700, 700};
constexpr float panelInset = 18;
constexpr float stickersX = 1062, stickerSide = 166, stickerPitch = 172;
constexpr int lineOrder = layer::pieces + 1, stickerOrder = 45, panelLayer = 30;
/// The camera that watches the board stands well before it, so that it sees the lines and stickers as they come
/// nearer. The panel has a canvas of its own, which that camera does not see.
constexpr float miniCameraZ = 50;
constexpr float cameraReach = 0.7f;  ///< Of the board's half height, so that a turning view stays on the board.

/// The characters and a star, in the order of the manager's sticker types.
Asset<Sprite> StickerPicture(int type) {
    constexpr std::array cast{"arte", "hug", "dinong", "titi"};
    if (type < static_cast<int>(cast.size())) return Character(cast.at(type)).Portrait(Face::Happy);
    return Noto("glowing-star", 256);
}

const std::array<const char*, 5> stickerNames{"Arte", "Hug", "Dinong", "Titi", "Star"};

Object& AddBoard(GameKit& kit, Manager& manager) {
    AddCard(kit.area, "Easel", boardAt + Vec2(0, -10), boardSize + Vec2(48), Color::Hex(0xc98d5a), 56);
    Object& board = AddImage(kit.area, "Paint Board", PlateSprite(white, 40), boardAt, boardSize);
    AddBox(board, boardSize);
    manager.paintBoard = board;
    manager.allLines = AddNode(kit.area, "All Lines");
    manager.allStickers = AddNode(kit.area, "All Stickers");
    return board;
}

/// The mini camera over the board, and the panel that shows its pattern with the buttons that change it.
void AddKaleidoscope(GameKit& kit, Manager& manager) {
    Object& cameraObject = AddNode(kit.area, "Mini Camera", boardAt);
    cameraObject.localZ = (miniCameraZ - Canvas::worldZ) * Canvas::unitsPerWorldUnit;
    Camera& camera = cameraObject.Add<Camera>();
    camera.halfHeight = boardSize.y / 2 / Canvas::unitsPerWorldUnit * cameraReach;
    camera.farDistance = Canvas::worldZ + 9 - miniCameraZ;
    camera.background = white;
    auto& effect = cameraObject.Add<KaleidoscopeEQEffect>();
    effect.number = 8;
    effect.radius = 0.38f;
    effect.scale = 0.8f;
    manager.miniCamera = camera;

    Object& layer = Spread(AddNode(kit.managerObject, "Kaleidoscope Layer"));
    MakeCanvas(layer, panelLayer);
    Object& panel = AddCard(layer, "Kaleido Board", panelAt, panelSize, ink, 56);
    Object& pattern = Spread(AddNode(panel, "Pattern"), -panelInset);
    effect.targetImage = pattern.Add<Image>();
    manager.kaleidoBoard = panel;

    Object& controls = AddNode(panel, "Controls");
    Spread(controls);
    const std::array<std::pair<const char*, const char*>, 3> modes{
        {{"fan", "SetTriangleMode"}, {"hexagon", "SetHexagonMode"}, {"square", "SetRectangleMode"}}};
    for (int i = 0; const auto& [icon, method] : modes) {
        Object& button = Pin(AddRoundButton(controls, fmt::format("Mode {}", icon), icon,
                                            std::array{coral, sky, leaf}[i], {(static_cast<float>(i) - 1) * 200, 110}),
                             edge::bottom);
        OnQuietTap(button, manager, "ButtonClickSound");
        OnQuietTap(button, effect, method);
        ++i;
    }
    Object& grow = Pin(AddRoundButton(controls, "Full Screen", "grow", lilac, {-100, -100}), edge::topRight);
    OnQuietTap(grow, manager, "ButtonClickSound");
    OnQuietTap(grow, manager, "ToggleFullScreenKaleidoScope");
    manager.LastbuttonObject.push_back(controls);

    // The flash of the snapshot starts unseen, so that the picture, taken at once, does not show it.
    Object& flash = Hidden(Spread(AddNode(layer, "Snapshot Flash")));
    flash.opacity = 0;
    AddImage(flash, "Light", PlateSprite(white, 0), {}, {4000, 2000});
    AddImage(flash, "Shutter", RoundButtonSprite(sun, "camera"), panelAt);
    AddBurst(flash, "Stars", panelAt, 700, 20);
    Play(flash,
         Clip().Animate("", Opacity, {{0, 0}, {0.08f, 1}, {1.6f, 1}, {2, 0}}) + Fade("Light", 0.9f, 0, 0.5f, 0.1f) +
             Clip().Animate("Shutter", Scale, {{0, 0.3f}, {0.3f, 1.6f, Ease::Overshoot}, {1.4f, 1.4f}, {1.9f, 0}}));
    manager.eqScreenShotAnim = flash;
}

void AddTools(GameKit& kit, Manager& manager) {
    constexpr float pitch = 186, first = -690;
    Object& tools = AddToolShelf(kit.area, manager, first, pitch);
    for (int i = 0; i < std::ssize(stickerNames); ++i) {
        manager.stickerPrefabs.push_back(
            MakeTemplate(fmt::format("Kaleidoscope Sticker {}", stickerNames[i]), [&](Object& root) {
                constexpr float side = 2.2f;
                BuildSticker(root, StickerPicture(i), side, stickerOrder);
            }));
        AddStickerButton(tools, manager, StickerPicture(i), stickerNames[i],
                         {stickersX, boardAt.y + stickerPitch * (2 - static_cast<float>(i))}, stickerSide);
    }
    manager.LastbuttonObject.push_back(tools);
    const SnapshotButton snapshot = AddSnapshotButton(kit.area, manager, "SnapScreenShot", {1020, stage::trayCentre.y});
    manager.LastbuttonObject.push_back(snapshot.object);
}

/// After the curtain: the voice, and a hand that draws a wave on the board.
void AddGuide(GameKit& kit, const Round& round, float curtainSeconds) {
    Object& guide = Hidden(AddNode(round.object, "Guide"));
    kit.Instruct(guide, 0.3f);
    const Vec2 at = boardAt;
    AddDragHint(guide, {at + Vec2(-300, -40), at + Vec2(-150, 140), at + Vec2(0, -60), at + Vec2(150, 140),
                        at + Vec2(300, -40)});
    Play(round.object, Clip().Animate("Guide", Active, {{0, 0}, {curtainSeconds, 1, Ease::Jump}}));
}

void KaleidoscopePainter(Object& root, Brief& brief) {
    GameKit kit(root, brief);
    const Line invitation("kaleidoscope_invitation");
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::Creative,
                                          .invitation = invitation,
                                          .instruction = "kaleidoscope",
                                          .sounds = {"click", "shutter"}});
    kit.GradeAlwaysBest();  // Nothing is judged.
    AddBoard(kit, manager);
    AddKaleidoscope(kit, manager);
    AddTools(kit, manager);
    kit.AddHost();
    manager.eqScreenShot = AddNode(kit.managerObject, "Picture Writer").Add<EQScreenShotManager>();
    for (const Round& round : kit.Rounds(1)) {
        constexpr float curtainSlack = 2;
        if (round.mayBeFirst) AddGuide(kit, round, invitation.LongestSeconds() + curtainSlack);
    }
    // Every new line is a copy of this one, the manager's first child.
    Object& line = Hidden(
        AddLine(kit.managerObject, "Line Template", Manager::lineWidth, Manager::defaultLineColor, lineOrder).Owner());
    line.Get<LineRenderer>().isInWorldSpace = true;
    line.SetAsFirstSibling();
}

const GameRecipe recipe("kaleidoscope", KaleidoscopePainter);

}  // namespace
}  // namespace zendalo::content
