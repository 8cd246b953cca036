// A dressing room: each friend waits behind a curtain with boxes of hats, clothes, shoes and costumes. When all are
// dressed they line up on a little stage for a picture.

#include "weekend/games/drag_clothes.h"

#include "kit/game_kit.h"
#include "kit/hints.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = DragClothesEQManager;
using Slots = DragClothesEQCharacter;

// Clothes are placed in the figure's own units, so one set of places serves both the dressing
// screen and the smaller line-up.
constexpr float dressedScale = 1.4f, lineUpScale = 1.05f;
constexpr Vec2 dressedFeet{-350, -315};
constexpr float maxItemPitch = 230;
/// Three rows of boxes between the pelmet and the floor, clear of both.
constexpr Vec2 boxSize{900, 236};
// The rows are 266 apart and the boxes 236 high, which leaves 30 between them. The position in
// this list is the box number that boxSlots and boxIcons go by.
constexpr std::array<float, 3> boxRows{312, 46, -220};
constexpr float wardrobeX = 650;
constexpr Vec2 lineUpCentre{210, 5};
constexpr float lineUpFeet = -370;

/// Where clothes go on each figure of the cast, in the figure's own units from between its feet.
struct Fit {
    // The waist, shoulders and headTop are heights above the feet; halfWidth and headHalf are
    // measured from the middle line to one side. The drawings below take their size from these
    // alone, apart from the shoes.
    float waist, shoulders, halfWidth, headTop, headHalf;
};

const std::map<std::string, Fit> fits{
    {"arte", {28, 222, 138, 410, 112}}, {"titi", {22, 192, 110, 388, 118}},  {"dinong", {22, 212, 118, 404, 132}},
    {"hug", {24, 214, 136, 416, 130}},  {"robot", {50, 212, 112, 418, 136}}, {"atto", {28, 214, 146, 382, 122}},
    {"ruvo", {22, 190, 106, 406, 138}},
};

// Called while the game is being built, so a friend missing from the table stops it there with a
// clear message and not later with clothes in the wrong place. The reference points into the table
// and stays good.
const Fit& FitOf(const Character& character) {
    const auto found = fits.find(character.name);
    if (found == fits.end()) throw std::runtime_error(character.name + " has no clothes that fit");
    return found->second;
}

/// One look of one slot: its drawing and where its middle sits on the figure.
struct Look {
    Asset<Sprite> sprite;
    // It follows from the fit and never from the paint or the style, so all looks of a slot share
    // one middle. AddSlot relies on this when it takes the place of the first.
    Vec2 at;
};

// Gives attributes, not a whole element, so it has to be put inside an open tag.
std::string Outlined(Color paint) {
    return fmt::format(R"(fill="{}" stroke="{}" stroke-width="7" stroke-linejoin="round")", paint, Shade(paint));
}

// Kind 0 draws stripes and any other kind dots. Both loops stop short of the hem, so a taller
// shirt gets more rows: a height of 138 has stripes at about 41 and 85, and the next, at 129,
// would pass the limit of 122.
std::string Pattern(int kind, float width, float height, Color paint) {
    const Color light = Tint(paint, 0.55f);
    std::string markup;
    if (kind == 0) {
        for (int row = 0; height * 0.3f + 44.f * static_cast<float>(row) < height - 16; ++row) {
            markup += fmt::format(R"(<rect x="14" y="{}" width="{}" height="16" rx="8" fill="{}"/>)",
                                  height * 0.3f + 44.f * static_cast<float>(row), width - 28, light);
        }
    } else {
        for (int row = 0; height * 0.32f + 52.f * static_cast<float>(row) < height - 20; ++row) {
            const float y = height * 0.32f + 52.f * static_cast<float>(row);
            const float first = 34.f + static_cast<float>(static_cast<int>(y) % 2) * 20;
            for (int dot = 0; first + 56.f * static_cast<float>(dot) < width - 24; ++dot)
                markup += fmt::format(R"(<circle cx="{}" cy="{}" r="11" fill="{}"/>)",
                                      first + 56.f * static_cast<float>(dot), y, light);
        }
    }
    return markup;
}

// The hat's middle sits 0.3 of its size above the head, so its lower fifth comes down over it. For
// a headHalf of 112 the hat is 196 wide and reaches about 39 below headTop.
Look Hat(const Fit& fit, const std::string& noto) {
    const float size = fit.headHalf * 1.75f;
    return {Svg(Vec2(size), NotoMarkup(noto, Vec2(size / 2), size)), {0, fit.headTop + size * 0.3f}};
}

/// A shirt with short sleeves over the top of the body.
Look Shirt(const Fit& fit, Color paint, int pattern) {
    // The hem ends 36% of the way up the body, while Bottom starts at 48%. The overlap keeps the
    // body from showing between the two; for "arte" it is about 23 units.
    const float sleeve = 46, top = fit.shoulders, bottom = fit.waist + (fit.shoulders - fit.waist) * 0.36f;
    // On either side there are 8 units beyond the body and then the sleeve. The extra 14 in height
    // leaves room for the outline.
    const float width = 2 * (fit.halfWidth + 8 + sleeve), height = top - bottom + 14;
    const std::string body = fmt::format(R"(<rect x="{}" y="6" width="{}" height="{}" rx="34" {}/>)", sleeve,
                                         width - 2 * sleeve, height - 12, Outlined(paint));
    const std::string sleeves = fmt::format(
        R"(<rect x="6" y="6" width="{0}" height="{1}" rx="22" {3}/><rect x="{2}" y="6" width="{0}" height="{1}" rx="22" {3}/>)",
        sleeve + 30, height * 0.5f, width - sleeve - 36, Outlined(paint));
    const std::string collar = fmt::format(R"(<path d="M{} 8q{} {} {} 0" fill="{}" stroke="{}" stroke-width="6"/>)",
                                           width / 2 - 40, 40, 46, 80, Tint(paint, 0.7f), Shade(paint));
    // The order matters: the body hides the inner ends of the sleeves, the pattern goes over both,
    // and the collar covers whatever pattern reaches the neck.
    return {Svg({width, height}, sleeves + body + Pattern(pattern, width, height, paint) + collar),
            {0, (top + bottom) / 2}};
}

/// Trousers or a skirt over the bottom of the body.
Look Bottom(const Fit& fit, Color paint, bool isSkirt) {
    const float top = fit.waist + (fit.shoulders - fit.waist) * 0.48f, bottom = fit.waist + 6;
    const float width = 2 * fit.halfWidth + (isSkirt ? 46 : 10), height = top - bottom;
    // The skirt flares from 68% of the width at the waist to nearly all of it at the hem. The
    // trousers are one outline with a gap of 24 between the legs, starting 42% of the way down.
    const std::string shape =
        isSkirt ? fmt::format(R"(<path d="M{} 6H{}L{} {}Q{} {} 6 {}Z" {}/>)", width * 0.16f, width * 0.84f, width - 6,
                              height - 8, width / 2, height + 6, height - 8, Outlined(paint))
                : fmt::format(R"(<path d="M6 6H{0}V{1}H{2}V{3}H{4}V{1}H6Z" {5}/>)", width - 6, height - 6,
                              width / 2 + 12, height * 0.42f, width / 2 - 12, Outlined(paint));
    // The band repeats the waist of the shape under it, so the 0.16 and 0.68 must follow the
    // skirt's 0.16 and 0.84.
    const std::string band =
        fmt::format(R"(<rect x="{}" y="6" width="{}" height="22" rx="10" fill="{}"/>)", isSkirt ? width * 0.16f : 6,
                    isSkirt ? width * 0.68f : width - 12, Shade(paint));
    return {Svg({width, height}, shape + band), {0, (top + bottom) / 2}};
}

/// A costume that stands for both: a dress, or overalls with a badge.
Look Costume(const Fit& fit, Color paint, bool isDress) {
    // Reaches from the shoulders to just above the waist line, which is the stretch that a shirt
    // and a bottom cover between them.
    const float sleeve = 40, top = fit.shoulders, bottom = fit.waist + 4;
    const float width = 2 * (fit.halfWidth + 18 + sleeve), height = top - bottom + 8;
    const float waist = height * 0.45f;
    // The round sleeves are drawn first and tucked under the body. A radius of 44 around x 50
    // leaves 6 units at the edge for the outline.
    std::string markup =
        fmt::format(R"(<circle cx="{0}" cy="{2}" r="{2}" {3}/><circle cx="{1}" cy="{2}" r="{2}" {3}/>)", sleeve + 10,
                    width - sleeve - 10, sleeve + 4, Outlined(paint));
    if (isDress) {
        markup +=
            fmt::format(R"(<path d="M{0} 6H{1}V{2}L{3} {4}Q{5} {6} 6 {4}L{0} {2}Z" {7}/>)", sleeve + 14,
                        width - sleeve - 14, waist, width - 6, height - 8, width / 2, height + 8, Outlined(paint));
        markup += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="22" rx="10" fill="{}"/>)", sleeve + 14,
                              waist - 12, width - 2 * sleeve - 28, Tint(paint, 0.6f));
        // Four buttons, at 0.28, 0.45, 0.62 and 0.79 of the width; the next would be at 0.96. Each
        // place is worked out from the count, so rounding does not build up.
        for (int button = 0; 0.28f + 0.17f * static_cast<float>(button) < 0.8f; ++button) {
            markup +=
                fmt::format(R"(<circle cx="{}" cy="{}" r="13" fill="{}"/>)",
                            width * (0.28f + 0.17f * static_cast<float>(button)), height * 0.75f, Tint(paint, 0.6f));
        }
    } else {
        markup += fmt::format(R"(<path d="M{0} 6H{1}V{2}H{3}V{4}H{5}V{2}H{0}Z" {6}/>)", sleeve + 8, width - sleeve - 8,
                              height - 6, width / 2 + 12, height * 0.68f, width / 2 - 12, Outlined(paint));
        markup += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="20" fill="{}"/>)", sleeve + 10, waist,
                              width - 2 * sleeve - 20, Shade(paint));
        markup += fmt::format(R"(<path d="M{0} {1}l14 28h30l-24 18 9 30-29-18-29 18 9-30-24-18h30z" fill="{2}"/>)",
                              width / 2, height * 0.12f, sun);
    }
    return {Svg({width, height}, markup), {0, (top + bottom) / 2}};
}

// One size for the whole cast, so no fit is needed. With its middle at 24 the drawing reaches from
// 14 below the feet to 62 above them.
Look Shoes(Color paint) {
    constexpr float width = 254, height = 76;
    const std::string shoe = R"(<path d="M{0} 8q58 0 60 40v20h-120v-20q2-40 60-40z" {1}/>)"
                             R"(<path d="M{2} 30h28" stroke="{3}" stroke-width="6" stroke-linecap="round"/>)";
    std::string markup;
    for (const float x : {65.f, width - 65})
        markup += fmt::format(fmt::runtime(shoe), x, Outlined(paint), x - 14, white);
    return {Svg({width, height}, markup), {0, 24}};
}

/// A friend's clothes, by slot, and which item box holds each slot.
struct Wardrobe {
    // The first index is the slot and the second the look. The same pair travels with each item as
    // partsNum and spriteNum, so the order in which looks are added must hold from here on.
    std::array<std::vector<Look>, Slots::slotCount> looks;
    // When false, the costume slot stays empty but still exists, and AddDresser leaves out the
    // third box.
    bool hasSets;
};

Wardrobe WardrobeOf(const Character& character, int index) {
    constexpr std::array paints{coral, sky, leaf, sun, lilac, Color::Hex(0xf48fb1)};
    // Each friend starts two paints further on: coral, then leaf, then lilac. The fourth comes
    // round to coral again.
    const auto paint = [&](int i) { return paints[(index * 2 + i) % paints.size()]; };
    const std::array<const char*, 6> hats{"crown",      "top-hat",        "billed-cap",
                                          "womans-hat", "graduation-cap", "rescue-workers-helmet"};
    const Fit& fit = FitOf(character);
    Wardrobe wardrobe{.hasSets = character.name != "robot"};  // Its square body has no costume.
    // Steps of two through six hats: the first friend gets hats 0, 2 and 4 and the second 1, 3 and
    // 5, so neighbours share none.
    for (int i = 0; i < 3; ++i) wardrobe.looks[Slots::topSlot].push_back(Hat(fit, hats[(index + i * 2) % hats.size()]));
    for (int i = 0; i < 2; ++i) {
        wardrobe.looks[Slots::bodySlot].push_back(Shirt(fit, paint(i), i));
        // Everyone gets one skirt and one pair of trousers; which of them comes first changes from
        // friend to friend.
        wardrobe.looks[Slots::legSlot].push_back(Bottom(fit, paint(i + 3), i == index % 2));
        wardrobe.looks[3].push_back(Shoes(paint(i + 2)));
        if (wardrobe.hasSets) wardrobe.looks[Slots::setSlot].push_back(Costume(fit, paint(i + 4), i == 0));
    }
    return wardrobe;
}

/// Hats and shoes; tops and bottoms; costumes. Each entry is a slot of the box's items.
const std::array<std::vector<int>, 3> boxSlots{{{0, 3}, {1, 2}, {4}}};
const std::array<std::pair<const char*, const char*>, 3> boxIcons{
    {{"top-hat", "running-shoe"}, {"t-shirt", "jeans"}, {"dress", "kimono"}}};

/// Hats and shoes are worn in front; the set and the separates swap places as they are put on.
float SlotDepth(int slot) { return slot == Slots::topSlot || slot == 3 ? -30 : slot == Slots::setSlot ? -10 : -20; }

Asset<Sprite> ClosedBoxSprite(int box) {
    const auto [left, right] = boxIcons.at(box);
    const Color wood = Color::Hex(0xe3a869);
    const float width = boxSize.x - 16;
    const float iconY = boxSize.y * 0.6f;
    return Svg(boxSize, fmt::format(R"(<rect x="8" y="30" width="{5}" height="{7}" rx="36" {0}/>)"
                                    R"(<rect x="8" y="8" width="{5}" height="70" rx="30" {1}/>)"
                                    R"(<rect x="{6}" y="60" width="100" height="46" rx="14" fill="{2}"/>{3}{4})",
                                    Outlined(wood), Outlined(Tint(wood, 0.25f)), Shade(wood),
                                    NotoMarkup(left, {boxSize.x / 2 - 170, iconY}, 130),
                                    NotoMarkup(right, {boxSize.x / 2 + 170, iconY}, 130), width, boxSize.x / 2 - 50,
                                    boxSize.y - 38));
}

/// The friend's sprite renderer of a slot, at its place on a figure.
SpriteRenderer& AddSlot(Object& figure, int slot, const Wardrobe& wardrobe, Vec2 holderSize) {
    // An empty slot still gets a part, at a stand-by place, so that the number of a part is the
    // number of its slot for every friend.
    const Vec2 at = wardrobe.looks[slot].empty() ? Vec2(0, 200) : wardrobe.looks[slot][0].at;
    // The size comes from the caller because the renderer has no sprite yet, so there is no
    // drawing to measure for the touch box.
    Object& part = AddNode(figure, fmt::format("Slot {}", slot), at, holderSize);
    part.localZ = SlotDepth(slot);
    auto& renderer = part.Add<SpriteRenderer>();
    renderer.sortingOrder = layer::pieces;
    return renderer;
}

// Holds references to nodes that live in the scene, so a Dresser can be moved about in a vector
// while they stay put. The references cannot be set anew, so it cannot be assigned to.
struct Dresser {
    Object& screen;
    DragClothesEQCharacter& character;
    // Where the drag hint starts and ends. The first item made for this friend sets it, and later
    // ones leave it alone.
    std::vector<Vec2> firstDrag;
};

void AddItems(Dresser& dresser, const Wardrobe& wardrobe, Object& dressingArea, Object& drawer, Object& open, int box) {
    std::vector<std::pair<int, int>> items;
    for (const int slot : boxSlots.at(box)) {
        for (int look = 0; look < std::ssize(wardrobe.looks[slot]); ++look) items.emplace_back(slot, look);
    }
    // Five hats and shoes share the width at 180 each and four separates at 225. Two costumes
    // would get 450 each, so the cap holds them at 230.
    const float pitch = std::min(maxItemPitch, boxSize.x / static_cast<float>(items.size())), cell = pitch - 12;
    const std::vector<Vec2> places = Row(static_cast<int>(items.size()), pitch, {wardrobeX, boxRows.at(box) - 8});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto [slot, look] = items[i];
        const Asset<Sprite>& sprite = wardrobe.looks[slot][look].sprite;
        const Vec2 natural = sprite->Size();
        // Scaled by the longer side, so nothing is squashed. In a cell of 168 the shoes, 254 by
        // 76, shrink to 158 by about 47.
        const float fitScale = (cell - 10) / std::max(natural.x, natural.y);
        Object& item = AddSprite(open, fmt::format("Item {}", i), sprite, places[i], natural * fitScale);
        item.localZ = -40;
        // The touch box is the whole cell and not the drawing, so flat things such as shoes are as
        // easy to grab as a hat.
        AddBox(item, Vec2(cell));
        auto& piece = item.Add<DragClothesEQObject>();
        piece.character = dresser.character;
        // Slot and look together find the sprite among the character's lists, which AddDresser
        // fills in this same order.
        piece.partsNum = slot;
        piece.spriteNum = look;
        piece.isSetClothes = slot == Slots::setSlot;
        piece.answerAreas = {dressingArea};
        // An item belongs to its drawer, whereas clothes already worn have the rim around the
        // friend as their default area.
        piece.defaultArea = drawer;
        if (dresser.firstDrag.empty()) dresser.firstDrag = {places[i], dressedFeet + Vec2(0, 260)};
    }
}

// The node sits at the feet and everything in it is placed from there, so the scale that fits the
// figure fits its sparkles as well.
Object& AddSparkles(Object& parent, Vec2 feet, float scale) {
    Object& effect = Hidden(AddNode(parent, "Effect", feet));
    effect.localScale = {scale, scale, 1};
    AddImage(effect, "Glow", GlowSprite(Tint(sun, 0.3f)), {0, 260}, {620, 700});
    for (const auto [x, y, size] : std::array<std::array<float, 3>, 5>{
             {{-220, 430, 110}, {230, 380, 90}, {-250, 130, 80}, {250, 120, 100}, {0, 560, 80}}}) {
        // The pulse depends on the size, from 0.9 for the smallest to 1.05 for the largest, so
        // that the sparkles do not all beat as one.
        Play(AddImage(effect, "Sparkle", Noto("sparkles"), {x, y}, Vec2(size)),
             Pulse("", 1.3f, 0.5f + size / 200) + Rock("", 12, 1.3f));
    }
    return effect;
}

Dresser AddDresser(GameKit& kit, Manager& manager, const Character& friendToDress, int index, int& boxCount) {
    Object& screen = Hidden(AddNode(kit.area, fmt::format("Dresser {}", index)));
    const Fit& fit = FitOf(friendToDress);
    const Wardrobe wardrobe = WardrobeOf(friendToDress, index);

    AddImage(screen, "Spot", GlowSprite(white), dressedFeet + Vec2(0, 300), {780, 900}, white.WithAlpha(0.8f));
    Object& figure = friendToDress.AddTo(screen, dressedFeet, dressedScale, Face::Happy);
    auto& character = figure.Add<DragClothesEQCharacter>();
    // Set for a friend without costumes, whatever the name suggests.
    character.dinongHug = !wardrobe.hasSets;
    character.effectBox = AddSparkles(screen, dressedFeet, dressedScale);
    // The figure was added before the effect. Moving the effect to place 1 puts it over the spot
    // of light and behind the friend.
    character.effectBox->SetSiblingIndex(1);

    // Leaves 60 on either side of the body and reaches from 20 below the feet to 120 above the
    // head, so an item need not be dropped exactly. For "arte" that makes 396 by 550.
    const float figureWidth = 2 * fit.halfWidth + 120, figureHeight = fit.headTop + 140;
    Object& dressingArea = AddNode(figure, "Dressing Area", {0, figureHeight / 2 - 20}, {figureWidth, figureHeight});
    AddBox(dressingArea);
    // The same middle as the dressing area but 85 wider on every side, so clothes that are pulled
    // a little way are still within it.
    Object& rim = AddNode(figure, "Rim", dressingArea.anchoredPosition);
    AddBox(rim, dressingArea.Size() + Vec2(170));

    // In the order of the slots. They set the touch boxes of the worn clothes, which are needed
    // before any sprite is on.
    const std::array<Vec2, Slots::slotCount> holderSizes{
        Vec2(fit.headHalf * 1.75f),
        {2 * fit.halfWidth + 60, 140},
        {2 * fit.halfWidth + 20, 120},
        {260, 160},
        {2 * fit.halfWidth + 120, fit.shoulders - fit.waist},
    };
    for (int slot = 0; slot < Slots::slotCount; ++slot) {
        const auto& looks = wardrobe.looks[slot];
        // The slot picks one of the character's five sprite lists, so the order written here must
        // stay that of the slots.
        std::vector<Asset<Sprite>>& sprites =
            *std::array{&character.topSprite, &character.bodySprite, &character.firstSprite, &character.secondSprite,
                        &character.thirdSprite}[slot];
        for (const Look& look : looks) sprites.push_back(look.sprite);
        SpriteRenderer& renderer = AddSlot(figure, slot, wardrobe, holderSizes[slot]);
        // The shoes are pulled off from below, so that the bottom above them can still be reached.
        if (slot == 3) AddBox(renderer.Owner()).offset = {0, -74};
        else AddBox(renderer.Owner());
        // The same type as the items in the boxes; the two flags mark this one as worn clothing
        // that can be dragged off again.
        auto& holder = renderer.Owner().Add<DragClothesEQObject>();
        holder.character = character;
        holder.isClothesBool = holder.isDragBool = true;
        holder.isSetClothes = slot == Slots::setSlot;
        holder.answerAreas = {dressingArea};
        holder.defaultArea = rim;
        // Pushed in the order of the slots, so a partsNum is also an index into this list.
        // AddLineUpFigure later copies the list in the same order.
        character.parts.emplace_back(renderer);
    }

    Dresser dresser{screen, character, {}};
    for (int box = 0; box < std::ssize(boxSlots); ++box) {
        if (box == 2 && !wardrobe.hasSets) continue;
        const Vec2 at{wardrobeX, boxRows.at(box)};
        Object& open = Hidden(AddNode(screen, fmt::format("Open Box {}", box)));
        Object& drawer = AddCard(open, "Drawer", at, boxSize, Tint(Color::Hex(0xe3a869), 0.55f), 40);
        // Reaches 20 beyond the card on every side, to forgive an item that is let go just past
        // the edge.
        AddBox(drawer, boxSize + Vec2(40));
        Play(drawer, PopIn("", 0, 0.3f));
        AddItems(dresser, wardrobe, dressingArea, drawer, open, box);
        // One entry for each box that is built, in step with boxCount below. So boxNum is also the
        // place of the open box in this list: if the second friend has two boxes they are 3 and 4,
        // and the third friend starts at 5.
        manager.moveEffectBox.push_back(open);

        Object& closed = AddSprite(screen, fmt::format("Box {}", box), ClosedBoxSprite(box), at);
        AddBox(closed);
        AddSound(closed, Tune("pop"));
        auto& lid = closed.Add<DragClothesEQMoveBox>();
        lid.eqManager = manager;
        lid.boxNum = boxCount++;
        Play(closed, Rock("", 1.2f, 1.4f + 0.3f * static_cast<float>(box)));
        // Has to come after AddItems, which fills in firstDrag. As a child of the open box the
        // hint shows only once that box is open.
        if (index == 0 && box == 0) AddDragHint(open, dresser.firstDrag, 0.6f);
    }

    Object& wand = AddRoundButton(screen, "Wand", "", lilac, {-20, -300});
    AddImage(wand, "Icon", Noto("magic-wand"), {0, 8}, Vec2(120));
    // The method is found by its name in text, so renaming it in the character's class means
    // changing it here too.
    OnTap(wand, character, "EffectBoxOnOff");
    return dresser;
}

// Needs the character's parts, so AddDresser must have run for this friend. The copies start
// without sprites and go into finalParts slot by slot, which lets a look be carried over by index.
void AddLineUpFigure(Object& lineUp, const Character& friendToDress, DragClothesEQCharacter& character, Vec2 feet,
                     Manager& manager) {
    Object& figure = friendToDress.AddMoving(lineUp, feet, lineUpScale, Move::Idle, Face::Happy);
    for (const Ref<SpriteRenderer>& part : character.parts) {
        const Object& dressed = part->Owner();
        Object& copy = AddNode(figure, dressed.name, dressed.anchoredPosition);
        // Hats and shoes stay in front, and the other three slots start at 0. The depth is read
        // while it is still the one that AddSlot gave.
        copy.localZ = dressed.localZ == SlotDepth(0) ? SlotDepth(0) : 0;
        auto& renderer = copy.Add<SpriteRenderer>();
        renderer.sortingOrder = layer::pieces;
        character.finalParts.emplace_back(renderer);
    }
    Object& effect = AddSparkles(lineUp, feet, lineUpScale);
    // Takes the figure's own place among the children, which moves the figure one up and leaves
    // the sparkles behind it.
    effect.SetSiblingIndex(figure.SiblingIndex());
    manager.finalEffectBox.push_back(effect);
}

Object& AddLineUp(GameKit& kit, Manager& manager, const std::vector<Dresser>& dressers) {
    // Built away from the stage. All that is added to it later, the camera and the back button
    // included, is placed from this node and comes along when it moves.
    Object& lineUp = AddNode(kit.area, "Line-Up", Vec2(Manager::lineUpAway));
    Object& backdrop = Hidden(AddCard(lineUp, "Photo Backdrop", lineUpCentre, stage::size, Tint(sky, 0.75f), 72));
    for (int i = 0; i < 9; ++i) {
        // Nine flags from -880 to 880, even about the middle, with the four colours repeating.
        const float x = -880 + 220 * static_cast<float>(i);
        AddImage(backdrop, "Flag",
                 Svg({90, 100}, fmt::format(R"(<path d="M0 0H90L45 100Z" fill="{}"/>)",
                                            std::array{coral, sun, leaf, lilac}[i % 4])),
                 {x, 360});
    }
    manager.screenShotBackground = backdrop;
    AddCard(lineUp, "Stage", lineUpCentre + Vec2(0, -380), {stage::size.x - 120, 110}, Color::Hex(0xe3a869), 40);
    // Four friends at 470 span 1410 units and three at 560 span 1120.
    const std::vector<Vec2> places =
        Row(static_cast<int>(dressers.size()), dressers.size() > 3 ? 470.f : 560.f, lineUpCentre + Vec2(0, lineUpFeet));
    for (std::size_t i = 0; i < dressers.size(); ++i) {
        AddImage(lineUp, "Light", GlowSprite(white), places[i] + Vec2(0, 280), {520, 760}, white.WithAlpha(0.6f));
        // The cast and the dressers run in the same order, so one index gives both the figure to
        // draw and the clothes it wears.
        AddLineUpFigure(lineUp, kit.brief.cast[i], dressers[i].character, places[i], manager);
    }

    return lineUp;
}

Object& AddFriendButtons(GameKit& kit, Manager& manager, Object& prompt) {
    Object& column = AddNode(kit.area, "Friend Buttons");
    const int count = static_cast<int>(kit.brief.cast.size());
    // Four buttons at 175 end at y -335 with the line-up button at -550; three at 205 end at -220
    // with it at -465.
    const float pitch = count > 3 ? 175 : 205;
    for (int i = 0; i < count; ++i) {
        Object& button = AddCard(column, fmt::format("Friend {}", i), {stage::hostFeet.x, 190 - pitch * i},
                                 Vec2(pitch - 20), white, 60);
        kit.brief.cast[i].AddTo(button, {0, -74}, 0.3f, Face::Happy);
        // The friend's number is sent as a float to "CharacterButton". The line-up and back
        // buttons call the same method with values of their own, which must not be numbers that a
        // friend can have.
        manager._charachterButton.emplace_back(OnQuietTap(button, manager, "CharacterButton", static_cast<float>(i)));
    }
    Object& lineUp = AddRoundButton(column, "Line-Up Button", "", sun, {stage::hostFeet.x, 190 - pitch * count - 40});
    AddImage(lineUp, "Icon", Noto("camera-with-flash"), {0, 8}, Vec2(120));
    Play(lineUp, Pulse("", 1.1f, 1.1f));
    Button& lineUpButton = OnQuietTap(lineUp, manager, "CharacterButton", float{Manager::lineUpButton});
    // A second listener on the same tap, which turns on the picture prompt; the back button turns
    // it off again. The prompt must already have its Visibility when this runs.
    lineUpButton.onClick.emplace_back(prompt.Get<Visibility>(), "SetActive", true);
    manager._charachterButton.emplace_back(lineUpButton);
    return column;
}

/// Two drapes over the stage that close and open again at each change of friend.
Animator& AddCurtain(GameKit& kit) {
    Object& curtain = AddNode(kit.area, "Curtain", stage::centre, stage::size);
    // The clothes are sprite renderers sorted at layer::pieces, so the curtain needs a canvas
    // above that layer or they would show through it.
    MakeCanvas(curtain, layer::pieces + 5);
    const Color cloth = Color::Hex(0xb07ad9);
    std::string folds;
    // The folds are 165 apart but 166 wide, so that no thin gap shows between two of them.
    for (int i = 0; i < 6; ++i)
        folds += fmt::format(R"(<path d="M{} 0h166v840a83 20 0 0 1 -166 0z" fill="{}"/>)", i * 165,
                             i % 2 == 0 ? cloth : Tint(cloth, 0.2f));
    const auto drape = Svg({990, 860}, folds);
    // Each drape fills its half of the stage and turns on its outer edge, so shrinking it in X
    // draws it aside and not towards its own middle.
    for (const auto& [name, side] : {std::pair("Left", 0.f), std::pair("Right", 1.f)}) {
        Object& half = AddImage(curtain, name, drape);
        half.anchorMin = {side / 2, 0};
        half.anchorMax = {side / 2 + 0.5f, 1};
        half.sizeDelta = {};
        half.pivot = {side, 0.5f};
    }
    AddImage(curtain, "Pelmet", PlateSprite(Shade(cloth), 30), {0, stage::size.y / 2 - 30}, {stage::size.x, 70});
    const auto drawing = [](std::vector<Key> keys) {
        return Clip().Animate("Left", ScaleX, keys).Animate("Right", ScaleX, keys);
    };
    // Drawn back, a drape keeps 6% of its width, so a strip of cloth still hangs at either side.
    constexpr float open = 0.06f;
    // The first "CurtainAni" only opens: the drapes stay shut for half a second and are back by
    // 1.1. Each later one, from "Open", closes and opens again, with the stage fully covered
    // between 0.45 and 0.55 seconds, when a change of friend goes unseen.
    States states;
    states.Add("Closed", drawing({{0, 1}})).When("CurtainAni", "Opening");
    states.Add("Opening", drawing({{0, 1}, {0.5f, 1}, {1.1f, open}})).Then("Open");
    states.Add("Open", drawing({{0, open}})).When("CurtainAni", "Swishing");
    states.Add("Swishing", drawing({{0, open}, {0.45f, 1, Ease::In}, {0.55f, 1}, {1.1f, open, Ease::Out}}))
        .Then("Open");
    return states.AttachTo(curtain);
}

Object& AddDressingRoom(const Round& round) {
    Object& room = AddCard(round.object, "Dressing Room", stage::centre, stage::size, Tint(lilac, 0.8f), 72);
    std::string stripes;
    // Twelve stripes at 165 fill the drawing's 1980 exactly, with the last gap at the right edge.
    for (int i = 0; i < 12; ++i)
        stripes += fmt::format(R"(<rect x="{}" width="60" height="700" fill="{}"/>)", i * 165, Tint(lilac, 0.6f));
    AddImage(room, "Wallpaper", Svg({1980, 700}, stripes), {0, 70}, {stage::size.x - 60, 690});
    AddImage(room, "Floor", PlateSprite(Color::Hex(0xe8c39a), 40), {0, -360}, {stage::size.x - 60, 120});
    // The room is centred on the stage while dressedFeet counts from the area, so the stage's
    // middle is taken off to bring the rug under the friend.
    AddImage(room, "Rug", DiscSprite(Tint(coral, 0.4f)), {dressedFeet.x - stage::centre.x, -370}, {560, 90});
    return room;
}

void DressUp(Object& root, Brief& brief) {
    // The code below takes dressers[0] for granted, and the spacing of the buttons and the line-up
    // is worked out for four at most.
    if (brief.cast.empty() || brief.cast.size() > 4) throw std::runtime_error("dress_up dresses one to four friends");
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::Creative,
                                          .invitation = "dress_up_invitation",
                                          .instruction = "dress_up",
                                          .sounds = {"click", "", "curtain", "shutter"}});
    manager.pointStandard = WeekendQManager::PointStandard::AlwaysBestCorrect;
    for (const Round& round : kit.Rounds(1)) AddDressingRoom(round);

    std::vector<Dresser> dressers;
    // Runs on over all friends and does not start again for each, because the manager keeps their
    // open boxes in one list.
    int boxCount = 0;
    // The screens, the characters, the buttons and the line-up all follow the order of the cast,
    // so one index means the same friend everywhere.
    for (int i = 0; i < std::ssize(brief.cast); ++i) {
        dressers.push_back(AddDresser(kit, manager, brief.cast[i], i, boxCount));
        manager._characterObject.emplace_back(dressers.back().screen);
        manager._characterList.emplace_back(dressers.back().character);
    }
    // Said and shown with the first friend, once: coming back to that friend later needs no telling.
    Object& guide = AddNode(dressers[0].screen, "Guide");
    kit.Instruct(guide, 0.8f);
    AddTapHint(guide, {{wardrobeX, boxRows[0]}}, 1.4f);
    // The guide switches itself off after this time, with a jump because being active is either on
    // or off.
    constexpr float guideSeconds = 6;
    Play(guide, Clip().Animate("", Active, {{0, 1}, {guideSeconds, 0, Ease::Jump}}));

    // The line-up's places count from where it is shown.
    Object& lineUp = AddLineUp(kit, manager, dressers);
    Object& camera = AddRoundButton(lineUp, "Camera", "", sun, {stage::hostFeet.x, 60});
    Object& prompt = Hidden(AddNode(lineUp, "Prompt"));
    // Must be here before AddFriendButtons, which fetches it to hook it to the line-up button.
    prompt.Add<Visibility>();
    AddVoice(prompt, "dress_up_picture", 0.9f);
    AddTapHint(prompt, {camera.anchoredPosition}, 1.2f);
    AddImage(camera, "Icon", Noto("camera-with-flash"), {0, 8}, Vec2(120));
    Play(camera, Pulse("", 1.12f, 0.9f));
    OnQuietTap(camera, manager, "SnapScreenShot");
    Object& buttons = AddFriendButtons(kit, manager, prompt);
    manager._characterButtonObject = buttons;
    Object& back = AddRoundButton(lineUp, "Back", "back", sky, {stage::hostFeet.x, -300});
    Button& backButton = OnQuietTap(back, manager, "CharacterButton", float{Manager::backButton});
    backButton.onClick.emplace_back(prompt.Get<Visibility>(), "SetActive", false);
    // The last entry, after the friends in cast order and the line-up button.
    manager._charachterButton.emplace_back(backButton);
    manager.LastbuttonObject = {camera, back, prompt};
    manager.finalObject = lineUp;
    manager.curtainAnim = AddCurtain(kit);

    Object& flash = Hidden(AddBackdrop(kit.area, "Flash", white));
    // One layer over the curtain, so the flash whitens that as well.
    MakeCanvas(flash, layer::pieces + 6);
    // Clear in the frame in which the picture is taken, so that only the child sees the flash.
    flash.opacity = 0;
    // Full white within 0.05 seconds, then a slow fade until 0.8.
    Play(flash, Clip().Animate("", Opacity, {{0, 0}, {0.05f, 1}, {0.8f, 0}}));
    manager.eqScreenShotAnim = flash;
    manager.eqScreenShot = kit.managerObject.Add<EQScreenShotManager>();
    // Reads curtainAnim, so the curtain must be made first. The friends' screens follow below; the
    // line-up is not in this list but is kept as finalObject.
    manager.allObject = {buttons, manager.curtainAnim->Owner()};
    for (const Dresser& dresser : dressers) manager.allObject.emplace_back(dresser.screen);
}

const GameRecipe recipe("dress_up", DressUp);

}  // namespace
}  // namespace zendalo::content
