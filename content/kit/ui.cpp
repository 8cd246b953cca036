/*
 * Builds screens out of objects and components: AddNode places a child, and the larger helpers
 * stack images, texts and controls on it and hand back a reference for further calls. Shapes are
 * drawn as SVG markup from a colour and a radius, and the stretchable ones go through one helper
 * that settles their border. Buttons collect bound methods in a click list, so the order of the
 * calls that bind them counts. Labels take their first words from localization files that are read
 * once and kept.
 */
#include "kit/ui.h"

#include "base/files.h"
#include "frame/localized_components.h"
#include "frame/widgets.h"
#include "media/workshop.h"

namespace zendalo::content {
namespace {

constexpr float lip = cardLip;
/// A clear rim around stretched shapes, which gives their edges something to blend with.
constexpr float bleed = 2;
constexpr float roundButtonSize = 184;

// Whatever must not stretch has to fit in the border: the rounded corner, the lip and the clear
// rim. For a radius of 48 the border is 48 + 14 + 2 = 64 and the image 2 * 64 + 16 = 144 wide, of
// which 16 in the middle stretch. `draw` is told 140, as the origin of -2 keeps 2 clear on every
// side.
Asset<Sprite> Stretchable(float radius, const std::function<std::string(float side)>& draw) {
    const float border = radius + lip + bleed, side = 2 * border + 16;
    return Svg(Vec2(side), draw(side - 2 * bleed), {.border = border, .origin = Vec2(-bleed)});
}

}  // namespace

Object& AddNode(Object& parent, std::string name, Vec2 at, Vec2 size) {
    Object& object = parent.AddChild(std::move(name));
    object.anchoredPosition = at;
    object.sizeDelta = size;
    return object;
}

Object& Pin(Object& object, Vec2 anchor) {
    object.anchorMin = object.anchorMax = anchor;
    return object;
}

// With the anchors in opposite corners, sizeDelta is what is added to the parent's size, so a
// margin of 10 makes the object 20 wider and higher. The position stays as it was, so an object
// placed off centre remains shifted.
Object& Spread(Object& object, float margin) {
    object.anchorMin = Vec2(0);
    object.anchorMax = Vec2(1);
    object.sizeDelta = Vec2(2 * margin);
    return object;
}

Object& Hidden(Object& object) {
    object.SetActive(false);
    return object;
}

Canvas& MakeCanvas(Object& object, int sortingOrder) {
    auto& canvas = object.Add<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

Camera& AddQuestionCamera(Object& root) {
    Object& camera = root.AddChild("Question Camera");
    camera.tag = "QuestionCamera";
    // Local places count in canvas units from the root, so the distance between the two depths is
    // converted from world units.
    camera.localZ = (Camera::standardZ - Canvas::worldZ) * Canvas::unitsPerWorldUnit;
    return camera.Add<Camera>();
}

Object& AddImage(Object& parent, std::string name, const Asset<Sprite>& sprite, Vec2 at, Vec2 size, Color color) {
    // A null sprite is allowed here and leaves a zero size at zero, which AddBackdrop relies on
    // before Spread sizes the image.
    Object& object = AddNode(parent, std::move(name), at, size == Vec2(0) && sprite ? sprite->Size() : size);
    auto& image = object.Add<Image>();
    image.sprite = sprite;
    image.color = color;
    return object;
}

// With a zero size the sprite is asked for its own, so it must not be null then. The renderer
// still gets the size as passed, zero included; just the node takes the sprite's.
Object& AddSprite(Object& parent, std::string name, const Asset<Sprite>& sprite, Vec2 at, Vec2 size, int order) {
    Object& object = AddNode(parent, std::move(name), at, size == Vec2(0) ? sprite->Size() : size);
    auto& renderer = object.Add<SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    renderer.sortingOrder = order;
    return object;
}

LineRenderer& AddLine(Object& parent, std::string name, float width, Color color, int order) {
    auto& line = AddNode(parent, std::move(name)).Add<LineRenderer>();
    line.isInWorldSpace = false;
    line.width = width;
    line.color = color;
    line.sortingOrder = order;
    return line;
}

Object& AddBackdrop(Object& parent, std::string name, Color color) {
    return Spread(AddImage(parent, std::move(name), nullptr, {}, {}, color));
}

Object& Block(Object& object) {
    object.Add<Blocker>();
    return object;
}

BoxCollider& AddBox(Object& object, Vec2 size) {
    auto& box = object.Add<BoxCollider>();
    // The object's size is read now, so give the object its final size before this call.
    box.size = size == Vec2(0) ? object.Size() : size;
    return box;
}

AudioSource& AddSound(Object& object, Asset<AudioClip> clip) {
    auto& source = object.Add<AudioSource>();
    source.clip = std::move(clip);
    return source;
}

// Both rectangles are `lip` shorter than the drawing and the darker one starts `lip` lower, since
// y runs downwards in SVG. At a side of 140 both are 126 high, and the lowest 14 of the dark one
// stay in sight.
Asset<Sprite> CardSprite(Color color, float radius) {
    return Stretchable(radius, [&](float side) {
        return fmt::format(
            R"(<rect y="{0}" width="{1}" height="{2}" rx="{3}" fill="{4}"/><rect width="{1}" height="{2}" rx="{3}" fill="{5}"/>)",
            lip, side, side - lip, radius, Shade(color), color);
    });
}

// A stroke straddles its path, so the face is inset by half the frame to keep its outer edge where
// a plain card has it. With a frame of 10 and a radius of 48 it starts at 5, is 10 smaller each
// way and has corners of 43.
Asset<Sprite> FramedCardSprite(Color color, float radius) {
    constexpr float frame = 10;
    return Stretchable(radius, [&](float side) {
        return fmt::format(
            R"(<rect y="{0}" width="{1}" height="{2}" rx="{3}" fill="{4}"/>)"
            R"(<rect x="{5}" y="{5}" width="{6}" height="{7}" rx="{8}" fill="{9}" stroke="{10}" stroke-width="{11}"/>)",
            lip, side, side - lip, radius, Shade(color), frame / 2, side - frame, side - lip - frame,
            radius - frame / 2, color, ink, frame);
    });
}

Asset<Sprite> PlateSprite(Color color, float radius) {
    return Stretchable(radius, [&](float side) {
        return fmt::format(R"(<rect width="{0}" height="{0}" rx="{1}" fill="{2}"/>)", side, radius, color);
    });
}

// Inset by half the thickness for the same reason, so `radius` must be at least that half. A
// radius of 36 and a thickness of 6 give an inset of 3 and corners of 33.
Asset<Sprite> RimSprite(Color color, float radius, float thickness) {
    return Stretchable(radius, [&](float side) {
        return fmt::format(
            R"(<rect x="{0}" y="{0}" width="{1}" height="{1}" rx="{2}" fill="none" stroke="{3}" stroke-width="{4}"/>)",
            thickness / 2, side - thickness, radius - thickness / 2, color, thickness);
    });
}

Asset<Sprite> DiscSprite(Color color) {
    return Svg(Vec2(256), fmt::format(R"(<circle cx="128" cy="128" r="125" fill="{}"/>)", color));
}

// Full colour out to 35 % of the radius, then fading to nothing at the circle's edge. The raw
// strings need the x delimiter because the markup itself holds a bracket followed by a quote.
Asset<Sprite> GlowSprite(Color color) {
    return Svg(
        Vec2(256),
        fmt::format(
            R"x(<radialGradient id="g"><stop offset=".35" stop-color="{0}"/><stop offset="1" stop-color="{0}" stop-opacity="0"/>)x"
            R"x(</radialGradient><circle cx="128" cy="128" r="128" fill="url(#g)"/>)x",
            color));
}

Asset<Sprite> RoundButtonSprite(Color color, const std::string& icon) {
    // The circles are written out in numbers that depend on the constants: 92 is half of 184, and
    // 106 is 92 plus the lip of 14. Change them together. Shifting the icon by 42 leaves it a
    // centred square of 100.
    return Svg(
        {roundButtonSize, roundButtonSize + lip},
        fmt::format(
            R"x(<circle cx="92" cy="106" r="90" fill="{}"/><circle cx="92" cy="92" r="90" fill="{}"/><g transform="translate(42 42)">{}</g>)x",
            Shade(color), color, icon.empty() ? "" : ArtMarkup("icons/" + icon)));
}

Object& AddCard(Object& parent, std::string name, Vec2 at, Vec2 size, Color color, float radius) {
    return AddImage(parent, std::move(name), CardSprite(color, radius), at, size);
}

Text& AddText(Object& parent, std::string words, Vec2 at, Vec2 size, TextStyle style) {
    auto& text = AddNode(parent, "Text", at, size).Add<Text>();
    text.text = std::move(words);
    text.fontSize = style.size;
    text.color = style.color;
    text.isBold = style.isBold;
    text.align = style.align;
    return text;
}

std::string TextOf(const std::string& key, Language language) {
    // Filled on the first call and shared by all later ones, so edits to the files while the
    // program runs go unnoticed.
    static const std::vector<Json> texts = [] {
        std::vector<Json> files;
        for (const Language each : allLanguages) {
            files.push_back(Json::Parse(
                files::Read(SourcePath("resources/LocalizationData/localized_data_" + NameOf(each) + ".json"))));
        }
        return files;
    }();
    // The enum's value is the index, so allLanguages must list the languages in the order of their
    // values.
    const Json& text = texts.at(static_cast<int>(language))[key];
    if (!text.IsText()) throw std::runtime_error(fmt::format("the {} texts have no \"{}\"", NameOf(language), key));
    return text.AsText();
}

// The English words are looked up at once, so a wrong key fails while the screen is being built;
// LocalizedText keeps the key for the other languages.
Text& AddLabel(Object& parent, const std::string& key, Vec2 at, Vec2 size, TextStyle style) {
    Text& text = AddText(parent, TextOf(key, Language::English), at, size, style);
    text.Owner().Add<LocalizedText>().key = key;
    return text;
}

// An existing button is reused and its list extended, so binding twice keeps both methods.
Button& OnQuietTap(Object& object, Component& target, std::string_view method, Argument argument) {
    Button& button = object.Find<Button>() ? object.Get<Button>() : object.Add<Button>();
    button.onClick.emplace_back(target, method, std::move(argument));
    return button;
}

Button& OnTap(Object& object, Component& target, std::string_view method, Argument argument) {
    // The player component doubles as the mark that the click is already bound, so several OnTap
    // calls on one object add one sound, listed ahead of the first method that OnTap binds.
    if (!object.Find<ButtonClickSoundPlayer>())
        OnQuietTap(object, object.Add<ButtonClickSoundPlayer>(), "PlayButtonClickSound");
    return OnQuietTap(object, target, method, std::move(argument));
}

Object& AddRoundButton(Object& parent, std::string name, const std::string& icon, Color color, Vec2 at) {
    return AddImage(parent, std::move(name), RoundButtonSprite(color, icon), at);
}

Object& AddTextButton(Object& parent, std::string name, const std::string& key, Color color, Vec2 at, Vec2 size) {
    Object& button = AddCard(parent, std::move(name), at, size, color, 64);
    const TextStyle style{.size = 64, .color = color == white || color == sand || color == sun ? ink : white};
    // Raised by half the lip, 7, to sit in the middle of the face rather than of the whole card.
    const Vec2 labelAt(0, lip / 2), labelSize = size - Vec2(70, 30);
    key.empty() ? AddText(button, "", labelAt, labelSize, style) : AddLabel(button, key, labelAt, labelSize, style);
    return button;
}

InputField& AddInputField(Object& parent, std::string name, Vec2 at, Vec2 size) {
    Object& box = AddImage(parent, std::move(name), PlateSprite(white, 36), at, size);
    Spread(AddImage(box, "Rim", RimSprite(sand, 36, 6)));
    auto& field = box.Add<InputField>();
    // The placeholder and the typed text share this box, so they start at the same spot, 40 in
    // from the left edge.
    const Vec2 inner = size - Vec2(80, 16);
    field.placeholder =
        AddText(box, "", {}, inner, {.color = ink.WithAlpha(0.4f), .isBold = false, .align = TextAlign::Left});
    field.label = AddText(box, "", {}, inner, {.align = TextAlign::Left});
    field.caret = Hidden(AddImage(field.label->Owner(), "Caret", nullptr, {}, {6, 76}, sky));
    return field;
}

ScrollView& AddVerticalScroll(Object& parent, std::string name, Vec2 at, Vec2 size, float contentHeight) {
    Object& view = AddNode(parent, std::move(name), at, size);
    view.Add<Mask>();
    auto& scroll = view.Add<ScrollView>();
    scroll.vertical = true;
    scroll.content = Pin(AddNode(view, "Content", {}, {size.x, contentHeight}), edge::top);
    // Anchor and pivot both lie at the top, so a change of the content's height moves its lower
    // end and leaves the first rows in place.
    scroll.content->pivot = edge::top;
    return scroll;
}

Object& MakePopup(Object& root, Vec2 boardSize) {
    Spread(root);
    // The shade is added before the board, so that it lies behind the board and blocks what is
    // under the pop-up, not the board's own controls.
    Block(AddBackdrop(root, "Shade", Color::Hex(0x2b2340, 0.55f)));
    return AddCard(root, "Board", {}, boardSize, paper, 72);
}

std::vector<Vec2> Grid(int count, int columns, Vec2 pitch, Vec2 centre) {
    const int rows = (count + columns - 1) / columns;
    std::vector<Vec2> places;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, inRow = std::min(columns, count - row * columns);
        // Counted in half pitches and halved last, as a float, so that even counts keep their half
        // steps. Five cells in 3 columns at a pitch of 100 lie at x -100, 0 and 100 with y 50,
        // then at x -50 and 50 with y -50.
        places.push_back(centre + pitch * Vec2(2 * (i % columns) - (inRow - 1), (rows - 1) - 2 * row) / 2.f);
    }
    return places;
}

}  // namespace zendalo::content
