#include "questions/types/drawing.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

/// The stickers that the app carries, by their names in the Noto set. A drawing offers some of them.
constexpr std::array stickers{"glowing-star", "red-heart", "sunflower",     "butterfly",     "rainbow",    "balloon",
                              "rocket",       "crown",     "tulip",         "sun-with-face", "teddy-bear", "house",
                              "party-popper", "cat",       "tropical-fish", "red-apple"};
constexpr int stickersShown = 6;

struct Pen {
    const char* name;
    Color color;
};
constexpr std::array pens{
    Pen{"Red", DrawingQManager::defaultLineColor},
    Pen{"Yellow", sun},
    Pen{"Green", leaf},
    Pen{"Blue", sky},
    Pen{"Purple", lilac},
    Pen{"Pink", Color::Hex(0xff7eb6)},
    Pen{"Black", ink},
};

constexpr Vec2 boardAt{-150, 60}, boardSize{1560, 800};
constexpr float toolsY = -440, penPitch = 176, stickerSide = 164;
constexpr Vec2 snapshotAt{800, -300};

std::string TemplateName(const std::string& sticker) { return "sticker_" + sticker; }

/// "255_93_36", as the pen buttons pass it.
std::string ColorText(Color color) {
    const auto channel = [](float value) { return static_cast<int>(std::lround(value * 255)); };
    return fmt::format("{}_{}_{}", channel(color.r), channel(color.g), channel(color.b));
}

/// A sticker as the drawing stamps it: scaled up a hundredfold, and popping in when it lands.
void Sticker(Object& root, const std::string& sticker) {
    root.tag = "QSticker";
    root.Add<CircleCollider>().radius = 1.05f;
    Object& picture = root.AddChild("Picture");
    auto& renderer = picture.Add<SpriteRenderer>();
    renderer.sprite = Noto(sticker, 256);
    renderer.size = Vec2(2.2f);
    renderer.sortingOrder = layer::pieces;
    Play(picture, PopIn());
}

void Stickers(Assets& assets) {
    for (const std::string sticker : stickers)
        assets.push_back(MakeTemplate(TemplateName(sticker), [&](Object& root) { Sticker(root, sticker); }));
}

Object& AddPaintBoard(Object& parent, DrawingQManager& manager) {
    AddCard(parent, "Easel", boardAt + Vec2(0, -8), boardSize + Vec2(44), Shade(sand), 56);
    Object& board = AddImage(parent, "Paint Board", PlateSprite(white, 40), boardAt, boardSize);
    AddBox(board, boardSize);
    auto& line = Hidden(AddNode(board, "Line Template")).Add<LineRenderer>();
    line.sortingOrder = layer::pieces;
    line.width = DrawingQManager::lineWidth;
    line.color = DrawingQManager::defaultLineColor;
    manager.paintBoard = board;
    manager.line = line;
    return board;
}

void AddTools(Object& parent, DrawingQManager& manager, Random& random) {
    Object& tools = AddNode(parent, "Tools");
    for (int i = 0; const Pen& pen : pens) {
        Object& button =
            AddRoundButton(tools, fmt::format("Pen {}", pen.name), "pen", pen.color,
                           {boardAt.x - boardSize.x / 2 + 90 + penPitch * static_cast<float>(i++), toolsY});
        OnTap(button, manager, "SetLineColorOrEraser", ColorText(pen.color));
    }
    Object& eraser =
        AddRoundButton(tools, "Eraser", "eraser", Color::Hex(0xc9b8a6), {boardAt.x + boardSize.x / 2 - 90, toolsY});
    OnTap(eraser, manager, "SetLineColorOrEraser", std::string("eraser"));

    const std::vector<std::string> shown =
        random.Sample(std::vector<std::string>(stickers.begin(), stickers.end()), stickersShown);
    const std::vector<Vec2> places = Grid(stickersShown, 2, Vec2(stickerSide + 12), {800, 210});
    for (int i = 0; i < stickersShown; ++i) {
        Object& button = AddImage(tools, "Sticker " + shown[i], PlateSprite(paper, 36), places[i], Vec2(stickerSide));
        AddImage(button, "Picture", Noto(shown[i]), {}, Vec2(stickerSide - 36));
        OnTap(button, manager, "SelectSticker", TemplateName(shown[i]));
    }

    Object& snapshot = AddNode(tools, "Snapshot", snapshotAt, Vec2(280));
    Object& button = AddRoundButton(snapshot, "Snapshot Button", "camera", sun, {});
    button.localScale = {1.5f, 1.5f, 1};
    manager.screenShotButton = OnTap(button, manager, "SnapScreenShot");
    States jump;
    jump.Add("Still").When("jump", "Jump");
    jump.Add("Jump", Swing("", Property::Y, snapshotAt.y, snapshotAt.y + 50, 0.7f));
    manager.cameraJumpAnim = jump.AttachTo(snapshot);
}

/// Free drawing, the same at every level: a snapshot ends the whole question, so it has one step.
void DrawAPicture(QuestionKit& kit) {
    auto& manager = kit.Manager<DrawingQManager>(QuestionCategory::Creative, "draw_a_picture");
    Step& step = kit.Steps(1, 0, 0).front();
    manager.bStep = manager.cStep = manager.aStep;
    AddPaintBoard(step.object, manager);
    AddTools(step.object, manager, kit.random);
    const Vec2 at = boardAt;
    step.HintDrag(
        {at + Vec2(-420, -60), at + Vec2(-210, 140), at + Vec2(0, -80), at + Vec2(210, 140), at + Vec2(420, -60)});
}

const QuestionRecipe recipe("draw_a_picture", DrawAPicture);
const ResourceRecipe stickerTemplates("stickers", Stickers);

}  // namespace
}  // namespace zendalo::content
