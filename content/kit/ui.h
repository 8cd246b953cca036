#pragma once

#include "kit/palette.h"
#include "media/art.h"
#include "media/sound.h"
#include "runtime/camera.h"
#include "runtime/controls.h"
#include "runtime/physics.h"

// The widgets of every screen. Each Add... appends a child and returns it; places are from the parent's centre.

namespace zendalo::content {

/// Anything that a child must hit is at least this wide and high.
inline constexpr float leastTouchSize = 160;

/// How far the darker lip of a card (CardSprite) reaches up from its foot.
inline constexpr float cardLip = 14;
/// What a card shows above its lip.
inline Rect CardFace(Vec2 centre, Vec2 size) {
    const Rect card = Rect::Around(centre, size);
    return {card.min + Vec2(0, cardLip), card.max};
}

/// The sorting orders of canvases, sprites and lines.
namespace layer {
inline constexpr int home = 0, scenery = 5, session = 10, pieces = 20, hint = 90, menu = 100, intro = 200, splash = 300,
                     dialogs = 1000;
}

/// Anchors, for Pin.
namespace edge {
inline constexpr Vec2 topLeft{0, 1}, top{0.5f, 1}, topRight{1, 1}, left{0, 0.5f}, right{1, 0.5f};
inline constexpr Vec2 bottomLeft{0, 0}, bottom{0.5f, 0}, bottomRight{1, 0};
}  // namespace edge

Object& AddNode(Object& parent, std::string name, Vec2 at = {}, Vec2 size = {});
/// Makes the object's place count from that edge of its parent, so it follows when the window grows.
Object& Pin(Object& object, Vec2 anchor);
/// Makes the object as large as its parent, plus `margin` all round.
Object& Spread(Object& object, float margin = 0);
Object& Hidden(Object& object);
Canvas& MakeCanvas(Object& object, int sortingOrder);
/// The camera tagged "QuestionCamera" of a session's screen, whose root is a canvas. It stands where the main camera
/// does, so the two agree, and the pictures that a child makes are taken through it.
Camera& AddQuestionCamera(Object& root);

/// A UI image. A zero size means the sprite's own.
Object& AddImage(Object& parent, std::string name, const Asset<Sprite>& sprite, Vec2 at = {}, Vec2 size = {},
                 Color color = white);
/// A sprite that sorts by itself, as SpriteButton and many pieces need.
Object& AddSprite(Object& parent, std::string name, const Asset<Sprite>& sprite, Vec2 at = {}, Vec2 size = {},
                  int order = layer::pieces);
/// A smooth line with points in its object's own frame, drawn under what sorts above `order`. `width` is in world
/// units.
LineRenderer& AddLine(Object& parent, std::string name, float width, Color color, int order = layer::pieces);
/// Plain colour over the whole parent.
Object& AddBackdrop(Object& parent, std::string name, Color color);
/// Keeps presses from every control and collider behind the object.
Object& Block(Object& object);

/// A box collider as large as the object, or as `size`.
BoxCollider& AddBox(Object& object, Vec2 size = {});
AudioSource& AddSound(Object& object, Asset<AudioClip> clip);

/// Stretchable shapes: a rounded card with a darker lip, a flat one, and a rim.
Asset<Sprite> CardSprite(Color color, float radius = 48);
/// The card with a dark frame inside its edge: what is chosen, told by more than its colour.
Asset<Sprite> FramedCardSprite(Color color, float radius = 48);
Asset<Sprite> PlateSprite(Color color, float radius = 48);
Asset<Sprite> RimSprite(Color color, float radius = 48, float thickness = 14);
Asset<Sprite> DiscSprite(Color color);
/// A soft round light.
Asset<Sprite> GlowSprite(Color color);
/// A round button with a lip. `icon` is a white drawing in resources/art/icons/, or empty.
Asset<Sprite> RoundButtonSprite(Color color, const std::string& icon);

Object& AddCard(Object& parent, std::string name, Vec2 at, Vec2 size, Color color = white, float radius = 48);

struct TextStyle {
    float size = 60;
    Color color = ink;
    bool isBold = true;
    TextAlign align = TextAlign::Centre;
};

/// For digits, letters, and texts that code fills in.
Text& AddText(Object& parent, std::string text, Vec2 at, Vec2 size, TextStyle style = {});
/// A text that follows the language. Throws on a key that the English file lacks.
Text& AddLabel(Object& parent, const std::string& key, Vec2 at, Vec2 size, TextStyle style = {});
/// The text of a localization key, at build time.
std::string TextOf(const std::string& key, Language language);

/// Makes the object a button that clicks, if it is none yet, and binds a method to it.
Button& OnTap(Object& object, Component& target, std::string_view method, Argument argument = {});
/// The same without the click sound, for a method that plays it itself.
Button& OnQuietTap(Object& object, Component& target, std::string_view method, Argument argument = {});

Object& AddRoundButton(Object& parent, std::string name, const std::string& icon, Color color, Vec2 at);
/// A pill with a label as its first child. An empty key leaves the label for code to fill.
Object& AddTextButton(Object& parent, std::string name, const std::string& key, Color color, Vec2 at,
                      Vec2 size = {520, 160});
InputField& AddInputField(Object& parent, std::string name, Vec2 at, Vec2 size);
/// A masked view of `size` on an empty content that hangs from its top.
ScrollView& AddVerticalScroll(Object& parent, std::string name, Vec2 at, Vec2 size, float contentHeight);

/// Makes `root` a pop-up: it fills its parent, dims and blocks what is behind ("Shade"), and returns its "Board".
Object& MakePopup(Object& root, Vec2 boardSize);

/// The centres of `count` cells in rows of `columns`, centred on `centre`. A short last row is centred too.
std::vector<Vec2> Grid(int count, int columns, Vec2 pitch, Vec2 centre = {});
inline std::vector<Vec2> Row(int count, float pitch, Vec2 centre = {}) {
    return Grid(count, count, Vec2(pitch), centre);
}

}  // namespace zendalo::content
