#pragma once

#include <span>

#include "kit/motion.h"
#include "kit/ui.h"
#include "sessions/pens.h"

// The tools of every drawing board: the pens, the eraser and the stickers that a child stamps.

namespace zendalo::content {

struct Pen {
    const char* name;
    Color color;
};
/// Red first: every board starts with it.
inline constexpr std::array pens{
    Pen{"Red", Color{1, 0.3647059f, 0.14117648f, 1}},
    Pen{"Yellow", sun},
    Pen{"Green", leaf},
    Pen{"Blue", sky},
    Pen{"Purple", lilac},
    Pen{"Pink", Color::Hex(0xff7eb6)},
    Pen{"Black", ink},
};

/// Stickers among the app's resources, by their names in the Noto set.
inline constexpr std::array paperStickers{"glowing-star", "red-heart",     "sunflower",     "butterfly",
                                          "rainbow",      "balloon",       "rocket",        "crown",
                                          "tulip",        "sun-with-face", "teddy-bear",    "house",
                                          "party-popper", "cat",           "tropical-fish", "red-apple"};
inline constexpr std::array seaStickers{"tropical-fish", "crab", "octopus", "spiral-shell", "dolphin"};

/// The resource name of a sticker's template.
std::string StickerTemplateName(const std::string& sticker);
/// A sticker's template: a picture that is `side` units of its own frame across, with a round collider, tagged
/// "QSticker". It pops in where it lands.
void BuildSticker(Object& root, const Asset<Sprite>& picture, float side, int order = layer::pieces);

/// The pens, and then the eraser, at those places (one more than there are pens), each passing its text to the
/// manager's "SetLineColorOrEraser".
void AddPens(Object& parent, Component& manager, std::span<const Vec2> places);
/// A game's "Tools" in the tray: the pens and the eraser in a row from `firstX`, then room for more at the right.
Object& AddToolShelf(Object& parent, Component& manager, float firstX, float pitch);
/// A sticker button that passes `argument` to the manager's "SelectSticker".
Object& AddStickerButton(Object& parent, Component& manager, const Asset<Sprite>& picture, const std::string& argument,
                         Vec2 at, float side);

struct SnapshotButton {
    Object& object;
    Button& button;
    /// Its bool "jump" makes it hop, to be noticed.
    Animator& jumpAnim;
};
/// The big camera button that ends a drawing.
SnapshotButton AddSnapshotButton(Object& parent, Component& manager, std::string_view method, Vec2 at);

}  // namespace zendalo::content
