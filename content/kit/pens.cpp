/*
 * Builds the tools of a drawing board and the sticker templates that it stamps. The buttons do no
 * drawing themselves: a tap calls a method of the given manager by its name, most with a text that
 * says which tool was picked. Templates are registered as a resource recipe, under names that come
 * from StickerTemplateName.
 */
#include "kit/pens.h"

#include <set>

#include "kit/game_kit.h"
#include "kit/motion.h"
#include "kit/recipes.h"

namespace zendalo::content {
namespace {

void StickerTemplates(Assets& assets) {
    std::set<std::string> made;
    for (const auto& list : {std::span<const char* const>(paperStickers), std::span<const char* const>(seaStickers)}) {
        for (const std::string sticker : list) {
            // A sticker in both lists, such as tropical-fish, gets a single template.
            if (!made.insert(sticker).second) continue;
            assets.push_back(MakeTemplate(StickerTemplateName(sticker), [&](Object& root) {
                constexpr float side = 2.2f;  // In world units, as a board scales it up a hundredfold.
                BuildSticker(root, Noto(sticker, 256), side);
            }));
        }
    }
}

const ResourceRecipe stickerTemplates("stickers", StickerTemplates);

}  // namespace

std::string StickerTemplateName(const std::string& sticker) { return "sticker_" + sticker; }

void BuildSticker(Object& root, const Asset<Sprite>& picture, float side, int order) {
    root.tag = "QSticker";
    // Slightly inside the picture's edge: a side of 2.2 gives a radius of 1.05.
    root.Add<CircleCollider>().radius = side / 2 - 0.05f;
    // The picture is a child so that popping in scales it alone, and leaves the root's own scale
    // and its collider as they are.
    Object& shown = root.AddChild("Picture");
    auto& renderer = shown.Add<SpriteRenderer>();
    renderer.sprite = picture;
    const Vec2 natural = picture->Size();
    // The longer side becomes `side` and the proportions stay: 100 by 50 with a side of 2.2 gives
    // 2.2 by 1.1.
    renderer.size = natural * (side / std::max(natural.x, natural.y));
    renderer.sortingOrder = order;
    Play(shown, PopIn());
}

void AddPens(Object& parent, Component& manager, std::span<const Vec2> places) {
    if (places.size() != pens.size() + 1) throw std::logic_error("the pens and the eraser need a place each");
    // A touch's worth across, and narrower than the places are apart, so that no two pens touch.
    constexpr float penSide = leastTouchSize;
    const auto addPen = [&](std::string name, const char* icon, Color color, Vec2 at) -> Object& {
        const Asset<Sprite> sprite = RoundButtonSprite(color, icon);
        // The width is fixed and the height follows the sprite's proportions, so a button is not
        // squashed.
        return AddImage(parent, std::move(name), sprite, at, sprite->Size() * (penSide / sprite->Size().x));
    };
    for (std::size_t i = 0; i < pens.size(); ++i) {
        Object& button = addPen(fmt::format("Pen {}", pens[i].name), "pen", pens[i].color, places[i]);
        OnTap(button, manager, "SetLineColorOrEraser", pens::ColorText(pens[i].color));
    }
    // The eraser takes the last place and shares the pens' method, with the word "eraser" where
    // they send a colour.
    Object& eraser = addPen("Eraser", "eraser", Color::Hex(0xc9b8a6), places.back());
    OnTap(eraser, manager, "SetLineColorOrEraser", std::string("eraser"));
}

Object& AddToolShelf(Object& parent, Component& manager, float firstX, float pitch) {
    Object& tools = AddNode(parent, "Tools");
    AddCard(tools, "Shelf", stage::trayCentre, stage::traySize, paper, 72);
    std::vector<Vec2> places;
    // Runs to `<=` for the eraser's place after the pens: seven pens make eight places, as AddPens
    // demands.
    for (std::size_t i = 0; i <= pens.size(); ++i)
        places.emplace_back(firstX + pitch * static_cast<float>(i), stage::trayCentre.y);
    AddPens(tools, manager, places);
    return tools;
}

Object& AddStickerButton(Object& parent, Component& manager, const Asset<Sprite>& picture, const std::string& argument,
                         Vec2 at, float side) {
    Object& button = AddCard(parent, "Sticker " + argument, at, Vec2(side), white, 36);
    AddImage(button, "Picture", picture, {0, 6}, Vec2(side - 26)).Get<Image>().fit = Image::Fit::Contain;
    OnTap(button, manager, "SelectSticker", argument);
    return button;
}

SnapshotButton AddSnapshotButton(Object& parent, Component& manager, std::string_view method, Vec2 at) {
    constexpr float side = 280, scale = 1.5f, hop = 50, hopSeconds = 0.7f;
    // The outer node hops while the face inside it carries the scale and the tap.
    Object& snapshot = AddNode(parent, "Snapshot", at, Vec2(side));
    Object& face = AddRoundButton(snapshot, "Snapshot Button", "camera", sun, {});
    face.localScale = {scale, scale, 1};
    Button& button = OnTap(face, manager, method);
    States jump;
    jump.Add("Still").When("jump", "Jump");
    // The swing sets Y itself rather than an offset, so it has to start from the node's own
    // `at.y`.
    jump.Add("Jump", Swing("", Property::Y, at.y, at.y + hop, hopSeconds));
    return {snapshot, button, jump.AttachTo(snapshot)};
}

}  // namespace zendalo::content
