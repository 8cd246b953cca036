// A toast shop. The shopkeeper opens up, four customers come in one after another, and each orders toast of one
// bread with one jam. The toasters pop up toast after toast, and the child taps those that are what was ordered.

#include "weekend/games/bake_toast.h"

#include "kit/game_kit.h"

namespace zendalo::content {
namespace {

using enum Property;
using Manager = BakeToastEQManager;

constexpr Vec2 toastSize{240};
constexpr float counterY = -430, toasterY = -330, toastY = -170;
// Offsets from stage::centre.x, 380 apart. The toasters, toast places and effect places are built
// from the same three, which keeps them in line. The customers' x values below are used as they
// are.
constexpr std::array toasterX{-470.f, -90.f, 290.f};
constexpr Vec2 customerFeet{900, -640}, bubbleCentre{840, 250};
// Customers both come from and leave to this x, on the right of where they stand.
constexpr float customerAway = 1900;

/// A jam: its colour, and the mark that its jar's label and its spread show, so that no two jams differ by colour
/// alone. The mark is a path on 100 by 100; a jam that is never offered has none.
struct Jam {
    Color color;
    std::string_view mark;
};

/// The jams that toast is spread with, by number; only the ones in `jams` are offered, being easy to tell apart.
const std::map<int, Jam> jams{
    {0, {Color::Hex(0xe53935), "M6 50A20 20 0 1 0 46 50A20 20 0 1 0 6 50ZM54 50A20 20 0 1 0 94 50A20 20 0 1 0 54 50Z"}},
    {2, {Color::Hex(0x8e44ad), "M50 6L61 38L95 38L67 58L78 92L50 71L22 92L33 58L5 38L39 38Z"}},
    {7, {Color::Hex(0xfb8c00), "M10 12L50 42L90 12V88L50 58L10 88Z"}},
    {9, {Color::Hex(0x7cb342), "M38 10H62V38H90V62H62V90H38V62H10V38H38Z"}},
    {12, {Color::Hex(0x283593), "M50 10A40 40 0 1 1 49.9 10Z"}},
    {17, {Color::Hex(0xf48fb1), "M50 88L16 54Q2 38 14 24Q28 12 50 30Q72 12 86 24Q98 38 84 54Z"}},
    {21, {Color::Hex(0xfdd835), "M60 4L18 56H46L38 96L82 40H54Z"}},
    {26, {Color::Hex(0x6d4c41), "M50 6A44 44 0 1 1 49.9 6ZM50 30A20 20 0 1 0 50.1 30Z"}},
    {27, {Color::Hex(0x00897b), "M50 10L92 88H8Z"}},
    {30, {Color::Hex(0x64b5f6), "M64 8A42 42 0 1 0 92 70A34 34 0 1 1 64 8Z"}},
};
// Jam numbers run from 0 to 30. This must stay above the highest key in `jams`, or that jam gets
// no sprite in ToastShop.
constexpr int jamCount = 31;
/// The jar of each bottle number holds this jam.
constexpr std::array bottleJams{2, 12, 27, 17, 30};

/// Breads by number: an outline on 240 by 240, and its crust and crumb.
struct Bread {
    std::string outline;
    Color crust, crumb;
};

// The index is the bread's number in the orders and in manager.breadSprites, so the order matters.
// The first two share an outline and differ only in colour. The third is a circle drawn as one arc
// ending 0.1 short of its start, since an SVG arc between identical points draws nothing.
const std::array<Bread, 7> breads{{
    {"M40 100Q20 30 80 28Q120 10 160 28Q220 30 200 100V212H40Z", Color::Hex(0xd98e3a), Color::Hex(0xfbe3b2)},
    {"M40 100Q20 30 80 28Q120 10 160 28Q220 30 200 100V212H40Z", Color::Hex(0x5a3a22), Color::Hex(0xa77b54)},
    {"M120 22A98 98 0 1 1 119.9 22Z", Color::Hex(0xe0a040), Color::Hex(0xffeec8)},
    {"M24 120Q24 52 120 48Q216 52 216 120Q216 188 120 192Q24 188 24 120Z", Color::Hex(0xc77a2a), Color::Hex(0xf6dca6)},
    {"M120 210L36 122Q8 88 34 56Q70 22 120 70Q170 22 206 56Q232 88 204 122Z", Color::Hex(0xe59a46),
     Color::Hex(0xffe6bd)},
    {"M22 206L120 30L218 206Z", Color::Hex(0xd98e3a), Color::Hex(0xfbe3b2)},
    {"M120 18L146 86L218 90L162 136L182 208L120 168L58 208L78 136L22 90L94 86Z", Color::Hex(0xe0a040),
     Color::Hex(0xfff0cc)},
}};

Asset<Sprite> BreadSprite(const Bread& bread) {
    // The crumb is the crust's outline at 0.8, moved to sit inside it: the middle, 120, goes to
    // 120 * 0.8 + 24 = 120 across and 120 * 0.8 + 26 = 122 down.
    return Svg(toastSize,
               fmt::format(R"(<path d="{}" fill="{}" stroke="{}" stroke-width="14" stroke-linejoin="round"/>)"
                           R"x(<path d="{}" fill="{}" transform="translate(24 26) scale(0.8)"/>)x",
                           bread.outline, bread.crust, Shade(bread.crust), bread.outline, bread.crumb));
}

/// The mark of a jam on 100 by 100, placed and scaled by `transform`.
std::string MarkMarkup(const Jam& jam, std::string_view transform, Color fill) {
    // Jams that are not offered have no mark; an empty string leaves their markup valid.
    if (jam.mark.empty()) return "";
    // Even-odd filling cuts the inner circle out of jam 26's mark, so that it shows as a ring.
    return fmt::format(R"(<path d="{}" fill="{}" fill-rule="evenodd" transform="{}"/>)", jam.mark, fill, transform);
}

Asset<Sprite> JamSprite(const Jam& jam) {
    // The transforms apply from right to left: the spread is centred on the origin, enlarged 1.45
    // times, then put at 120, 140. The raw string needs its `x` delimiter because the markup
    // itself contains a bracket followed by a quote.
    return Svg(toastSize, fmt::format(R"x(<g transform="translate(120 140) scale(1.45) translate(-120 -125)">)x"
                                      R"(<path d="M120 92Q150 84 160 104Q176 116 166 136Q164 160 140 158Q120 172 100 )"
                                      R"(158Q76 162 74 138Q62 118 82 104Q92 84 120 92Z" fill="{}" stroke="{}" )"
                                      R"(stroke-width="5"/><ellipse cx="104" cy="112" rx="14" ry="8" fill="#fff" )"
                                      R"(opacity="0.55"/>{}</g>)",
                                      jam.color, Shade(jam.color),
                                      MarkMarkup(jam, "translate(90 98) scale(0.6)", white)));
}

Asset<Sprite> JarSprite(const Jam& jam) {
    // The mark sits in the middle of the label: the label's centre is 54 + 46 = 100 across and 110
    // + 35 = 145 down, and the mark's is 72 + 28 and 117 + 28. It has the jam's colour here, as
    // the label is pale, and is white on the spread.
    return Svg({200, 240},
               fmt::format(R"(<rect x="40" y="20" width="120" height="42" rx="12" fill="#d84b3a" )"
                           R"(stroke="#a83628" stroke-width="6"/><path d="M30 70H170V200Q170 226 144 226H56)"
                           R"(Q30 226 30 200Z" fill="{}" stroke="{}" stroke-width="8"/>)"
                           R"(<rect x="54" y="110" width="92" height="70" rx="16" fill="#fffaf0"/>)"
                           R"({}<rect x="44" y="80" width="16" height="100" rx="8" fill="#fff" opacity="0.4"/>)",
                           jam.color, Shade(jam.color), MarkMarkup(jam, "translate(72 117) scale(0.56)", jam.color)));
}

Asset<Sprite> ToasterSprite() {
    return Svg({300, 200}, R"(<rect x="20" y="30" width="260" height="160" rx="50" fill="#c9d3de" stroke="#8f9cab" )"
                           R"(stroke-width="8"/><rect x="70" y="22" width="160" height="26" rx="13" fill="#5b6675"/>)"
                           R"(<rect x="40" y="70" width="200" height="20" rx="10" fill="#fff" opacity="0.5"/>)"
                           R"(<rect x="262" y="90" width="30" height="24" rx="8" fill="#e65f48"/>)"
                           R"(<circle cx="150" cy="140" r="16" fill="#8f9cab"/>)");
}

Asset<Sprite> BubbleSprite(Vec2 size) {
    // `size` is the bubble's body alone; the sprite is 60 taller to hold the tail. Whoever places
    // it adds 60 to the height and moves it down 30, which keeps the body centred: a body of 360
    // by 300 is shown at 360 by 360 and y -30. The last rectangle paints over the outlines where
    // the tail joins the body.
    return Svg(size + Vec2(0, 60),
               fmt::format(R"(<rect x="6" y="6" width="{}" height="{}" rx="60" fill="#fff" stroke="#d8cbb0" )"
                           R"(stroke-width="8"/><path d="M{} {}l30 54l40 -54Z" fill="#fff" stroke="#d8cbb0" )"
                           R"(stroke-width="8" stroke-linejoin="round"/><rect x="{}" y="{}" width="80" height="14" )"
                           R"(fill="#fff"/>)",
                           size.x - 12, size.y - 12, size.x * 0.5f + 20, size.y - 8, size.x * 0.5f + 16, size.y - 16));
}

/// A piece of toast: a bread and a jam on it.
Object& AddToastLook(Object& parent, std::string name, Vec2 at, Vec2 size, const Asset<Sprite>& bread,
                     const Asset<Sprite>& jam, Color color = white) {
    Object& toast = AddNode(parent, std::move(name), at, size);
    // The bread must stay child 0 and the jam child 1, since AddTapEffect and AddOrder fetch the
    // images by those indexes.
    AddImage(toast, "Bread", bread, {}, size, color);
    AddImage(toast, "Jam", jam, {}, size, color);
    return toast;
}

/// The toasts offered to each customer: one more of the order than is wanted, and a few others. At A the others
/// differ in both bread and jam, at B in one or both, and at C in only one of them.
std::string OrderData(Random& random) {
    std::vector<int> jamNumbers;
    // The others are drawn from these numbers alone, so each jam on them has a mark.
    for (const auto& entry : jams) jamNumbers.push_back(entry.first);
    Json::Members members;
    for (int level = 0; level < 3; ++level) {
        for (int customer = 0; customer < Manager::customerCount; ++customer) {
            const std::string key = fmt::format("{}{}", Constants::levels.at(level), customer);
            // Of must know an order for every level and customer, as its result is used without a
            // check.
            const BakeToastOrder& order = *BakeToastOrder::Of(key);
            // The spare one lets the child miss a right toast and still fill the order: an order
            // for 3 gets 4 that match.
            std::vector<Element> toasts(order.wanted + 1, Element(order.markerBread, order.markerJam, true));
            for (int i = 0; i < std::array{2, 3, 4}.at(level); ++i) {
                // Two bits, tested separately below. At B the three others get 1, 2 and 3, so one
                // differs in bread, one in jam and one in both; at C the four get 1, 2, 1, 2.
                const int differs = level == 0 ? 3 : level == 1 ? 1 + i % 3 : 1 + i % 2;  // 1 bread, 2 jam, 3 both.
                // Both start as ordered and are drawn again until they differ, but only where
                // their bit is set; an unset bit leaves that part matching. The loops end because
                // there are several breads and jams to draw from. Two of the others may come out
                // alike.
                int bread = order.markerBread, jam = order.markerJam;
                while ((differs & 1) && bread == order.markerBread) bread = random.Int(0, std::ssize(breads) - 1);
                while ((differs & 2) && jam == order.markerJam) jam = random.Pick(jamNumbers);
                toasts.emplace_back(bread, jam, false);
            }
            // Until here the right toasts stand first.
            random.Shuffle(toasts);
            members.emplace_back(key, ToJson(toasts));
        }
    }
    return Json(std::move(members)).Dump();
}

/// The shop's wall and counter. At "Start" the lights come on and the bell rings; at "Clear" confetti flies.
Animator& AddShop(GameKit& kit) {
    Object& shop = AddNode(kit.area, "Shop");
    Object& wall = AddCard(shop, "Wall", stage::centre, stage::size, Color::Hex(0xfff1dc), 72);
    AddImage(wall, "Shelf", PlateSprite(Color::Hex(0xc98b55), 16), {-300, 250}, {900, 30});
    // Row gives five places, one for each entry of bottleJams. More places than entries would make
    // at() throw.
    for (int i = 0; const Vec2 place : Row(5, 170, {-300, 345}))
        AddImage(wall, "Jar", JarSprite(jams.at(bottleJams.at(i++))), place, {120, 144});
    Play(AddImage(wall, "Bell", Noto("bell", 160), {-820, 300}, Vec2(130)), Rock("", 6, 2));
    AddImage(shop, "Counter", PlateSprite(Color::Hex(0xc98b55), 28), {stage::centre.x, counterY - 60},
             {stage::size.x - 60, 150});
    AddImage(shop, "Counter Top", PlateSprite(Color::Hex(0xe3a86d), 20), {stage::centre.x, counterY + 10},
             {stage::size.x - 30, 40});
    // Its alpha of 0.35 is also what "Closed" holds and what "Opening" fades from, so the light
    // doesn't jump when the shop opens. Change the three together.
    AddImage(shop, "Dim", PlateSprite(black, 72), stage::centre, stage::size, black.WithAlpha(0.35f));
    Object& thanks = Hidden(AddNode(shop, "Thanks", stage::centre + Vec2(0, 60)));
    Play(AddImage(thanks, "Heart", Noto("red-heart", 300), {}, Vec2(300)), Pulse("", 1.15f, 0.8f));
    for (const float side : {-1.f, 1.f})
        Play(AddImage(thanks, "Sparkles", Noto("sparkles"), {side * 330, 60}), Pulse("", 1.25f, 0.6f));
    AddBurst(thanks, "Confetti", {}, 950, 30);
    States states;
    states.Add("Closed", Clip().Hold("Dim", Alpha, 0.35f)).When("Start", "Opening");
    states.Add("Opening", Clip().Animate("Dim", Alpha, {{0, 0.35f}, {0.8f, 0}}) + Rock("Wall/Bell", 25, 0.4f))
        .Then("Open");
    states.Add("Open", Clip().Hold("Dim", Alpha, 0)).When("Clear", "Closing");
    // Has no way out: the thanks stay up until the game ends.
    states.Add("Closing", Shown("Thanks", true) + Clip().Hold("Dim", Alpha, 0));
    return states.AttachTo(shop);
}

/// Jumps and dings at "Bake", as the toast pops out.
Animator& AddToaster(Object& parent, int index) {
    Object& toaster = AddImage(parent, fmt::format("Toaster {}", index), ToasterSprite(),
                               {stage::centre.x + toasterX.at(index), toasterY}, {300, 200});
    AddSound(toaster, Tune("toast_pop"));
    States states;
    // Only "Idle" answers "Bake", so "Popping" has to return here before the next toast.
    states.Add("Idle").When("Bake", "Popping");
    // The toaster squashes to 0.86 of its height at 0.12 s and springs to 1.06 at 0.3 s; the sound
    // starts between the two, at 0.15 s, as it lets go.
    states
        .Add("Popping", Clip()
                            .Animate("", ScaleY, {{0, 1}, {0.12f, 0.86f}, {0.3f, 1.06f}, {0.45f, 1}})
                            .Animate("", Angle, {{0.1f, 0}, {0.2f, 3}, {0.3f, -3}, {0.4f, 0}})
                            .Call(0.15f, "", "Play"))
        .Then("Idle");
    return states.AttachTo(toaster);
}

/// Rises from its toaster at "Move", sinks back if it is left, and flies off at "Move" when it is tapped.
void AddToast(GameKit& kit, Manager& manager) {
    // The holder carries the place and the toast inside it the motion. The clips move the toast
    // around its own zero, so they look the same wherever the holder stands.
    Object& holder = AddNode(kit.area, "Toast Holder", {stage::centre.x + toasterX[0], toastY});
    manager.elementPos = holder;
    Object& toast = AddNode(holder, "Toast", {}, toastSize);
    auto& piece = toast.Add<BakeToastEQObject>();
    piece.btManager = manager;
    // Bread 0 and jam 0 only fill the images at first; the piece keeps both so that they can be
    // changed for each toast.
    piece.breadImage = AddImage(toast, "Bread", BreadSprite(breads[0]), {}, toastSize).Get<Image>();
    piece.jamImage = AddImage(toast, "Jam", JamSprite(jams.at(0)), {}, toastSize).Get<Image>();
    // Starts out untappable, since the toast begins down in the toaster.
    OnQuietTap(toast, piece, "ButtonClick").interactable = false;
    manager.elementObject = piece;
    // The last key of the wobble, and so the length of "Up": how long an untapped toast stays
    // before it sinks. The rise itself is over after 0.5 s.
    constexpr float upSeconds = 4.3f;
    States states;
    // Matches the end of "Sinking", with no size and 90 below, so nothing jumps between the two.
    // "Move" has two meanings: here it brings a toast up, and in "Up" it takes it away.
    states.Add("Down", Clip().Hold("", Scale, 0).Hold("", Y, -90)).When("Move", "Up");
    states
        .Add("Up", Clip()
                       .Animate("", Y, {{0, -90}, {0.35f, 30, Ease::Out}, {0.5f, 0}})
                       .Animate("", Scale, {{0, 0.6f}, {0.2f, 1}})
                       .Animate("", Angle, {{0.5f, 0}, {1.5f, 3}, {2.5f, -3}, {3.5f, 2}, {upSeconds, 0}}))
        .When("Move", "Taken")
        .Then("Sinking");
    // Doesn't answer "Move": once a toast sinks, it goes down to the end.
    states
        .Add("Sinking",
             Clip().Animate("", Y, {{0, 0}, {0.4f, -90, Ease::In}}).Animate("", Scale, {{0.2f, 1}, {0.4f, 0}}))
        .Then("Down");
    // Swells to 1.15 at once, then shrinks to nothing while it rises 220. It ends in "Down", so
    // the same object serves as the next toast.
    states
        .Add("Taken",
             Clip().Animate("", Y, {{0, 0}, {0.5f, 220, Ease::Out}}).Animate("", Scale, {{0, 1.15f}, {0.5f, 0}}))
        .Then("Down");
    states.AttachTo(toast);
}

/// Where a tapped toast was: a tick and a burst for one that was ordered, a cross and a shake for one that was not.
void AddTapEffect(GameKit& kit, Manager& manager) {
    // Stands 40 above the toast's place, like the "Effect Place" nodes in ToastShop.
    Object& effect = Hidden(AddNode(kit.area, "Tap Effect", {stage::centre.x + toasterX[0], toastY + 40}));
    manager.elementEffectObject = effect;
    Object& look = AddToastLook(effect, "Look", {}, Vec2(200), BreadSprite(breads[0]), JamSprite(jams.at(0)));
    // Bread first, then jam, the order used for the speech bubbles too.
    manager.elementEffectImage = {look.Child(0).Get<Image>(), look.Child(1).Get<Image>()};
    AddImage(effect, "Right", Noto("check-mark-button", 140), {80, 80}, Vec2(120));
    AddImage(effect, "Wrong", Noto("cross-mark", 140), {80, 80}, Vec2(120));
    AddBurst(effect, "Burst", {}, 260, 12);
    const Clip none = Shown("Look", false) + Shown("Right", false) + Shown("Wrong", false) + Shown("Burst", false);
    States states;
    // "Correct" is a number here: 1 for a right toast, 2 for a wrong one, 0 to clear. "Right" and
    // "Wrong" lead to each other directly, but neither answers its own number, so two right taps
    // in a row need a 0 between them to show twice.
    states.Add("Idle", none).When("Correct", "Right", 1).When("Correct", "Wrong", 2);
    states
        .Add("Right", Shown("Right", true) + Shown("Burst", true) +
                          Clip()
                              .Hold("Wrong", Active, 0)
                              .Animate("Look", Y, {{0, 0}, {0.9f, 160}})
                              .Animate("Look", Opacity, {{0.4f, 1}, {0.9f, 0}}))
        .When("Correct", "Wrong", 2)
        .When("Correct", "Idle", 0);
    // "Right" can lead straight here with the toast faded to 0, so the opacity is held at 1 while
    // it shakes.
    states
        .Add("Wrong", Shown("Wrong", true) + Shown("Right", false) + Shown("Burst", false) +
                          Clip()
                              .Animate("Look", X, {{0, 0}, {0.1f, -25}, {0.25f, 25}, {0.4f, -15}, {0.5f, 0}})
                              .Hold("Look", Opacity, 1))
        .When("Correct", "Right", 1)
        .When("Correct", "Idle", 0);
    states.AttachTo(effect);
}

/// The single bubble shows the toast itself, the double one the bread and a jar of the jam. Below them, a faint toast
/// for each one wanted fills in as it is served.
void AddOrder(GameKit& kit, Manager& manager) {
    // Both bubbles have the same place and start hidden, as only one is meant to show at a time.
    Object& single = Hidden(AddNode(kit.area, "Single Bubble", bubbleCentre));
    AddImage(single, "Bubble", BubbleSprite({360, 300}), {0, -30}, {360, 360});
    Object& toast = AddToastLook(single, "Toast", {0, 0}, Vec2(230), BreadSprite(breads[0]), JamSprite(jams.at(0)));
    manager.speechOneBubble = {toast.Child(0).Get<Image>(), toast.Child(1).Get<Image>()};
    Play(single, PopIn());

    Object& twin = Hidden(AddNode(kit.area, "Double Bubble", bubbleCentre));
    AddImage(twin, "Bubble", BubbleSprite({560, 300}), {0, -30}, {560, 360});
    // The second image is a jar, not a spread, so its pictures are those in manager.bottleSprites,
    // which go by bottle number and not by jam number.
    manager.speechDoubleBubble = {AddImage(twin, "Bread", BreadSprite(breads[0]), {-130, 0}, Vec2(220)).Get<Image>(),
                                  AddImage(twin, "Jar", JarSprite(jams.at(2)), {140, 0}, {180, 216}).Get<Image>()};
    AddImage(twin, "Plus", Noto("plus", 96), {5, 0}, Vec2(80));
    Play(twin, PopIn());
    // The single bubble is index 0 and the double one index 1.
    manager.speechBubbleObject = {single, twin};

    Object& markers = AddNode(kit.area, "Markers", bubbleCentre + Vec2(0, -230));
    // Six places, so there is room for orders of up to six toasts. The markers start with an alpha
    // of 0 and stay unseen until they are given a colour.
    for (int i = 0; const Vec2 place : Row(6, 100)) {
        Object& marker = AddToastLook(markers, fmt::format("Marker {}", i++), place, Vec2(96), BreadSprite(breads[0]),
                                      JamSprite(jams.at(0)), Color(1, 1, 1, 0));
        // The two lists grow in step: the same index in both is the bread and the jam of one
        // marker.
        manager.correctBreadUIImage.push_back(marker.Child(0).Get<Image>());
        manager.correctJamUIImage.push_back(marker.Child(1).Get<Image>());
    }
}

/// The shopkeeper waves the shop open. The customers wait by the counter, hop at each toast they get, fret from
/// their fifth toast on, and leave cheering or sad.
void AddPeople(GameKit& kit, Manager& manager) {
    // The first of the cast keeps the shop and the rest are customers, so the cast can't be empty.
    const Character& host = kit.brief.cast.at(0);
    Object& keeper = host.AddTo(kit.area, stage::hostFeet, 1.05f, Face::Calm, "Shopkeeper");
    States keeping;
    keeping.Add("Waiting", host.Doing(Move::Idle, Face::Calm)).When("Start", "Greeting");
    keeping.Add("Greeting", host.Doing(Move::Wave, Face::Happy).Lasting(4)).Then("Serving");
    keeping.Add("Serving", host.Doing(Move::Idle, Face::Happy));
    // The shopkeeper must go in first: index 0 of charachterAnim is the keeper, and the customers
    // follow from 1 in the order they come.
    manager.charachterAnim.push_back(keeping.AttachTo(keeper));

    std::vector<Character> customers(kit.brief.cast.begin() + 1, kit.brief.cast.end());
    // Fills up a cast that is too small, without anyone appearing twice. With "titi" as shopkeeper
    // and "atto" as the one customer, the four that come are atto, dinong, hug and ruvo; the
    // others are left over.
    for (const char* spare : {"titi", "dinong", "atto", "hug", "ruvo", "arte", "robot"}) {
        const bool taken = spare == host.name || std::ranges::any_of(customers, [&](const Character& customer) {
                               return customer.name == spare;
                           });
        if (!taken) customers.emplace_back(spare);
    }
    // Moves at an even pace from one x to another, setting off after `delay` seconds.
    const auto moving = [](float from, float to, float seconds, float delay = 0) {
        return Clip().Animate("", X, {{delay, from}, {delay + seconds, to, Ease::Linear}});
    };
    for (int i = 0; i < Manager::customerCount; ++i) {
        const Character& customer = customers.at(i);
        Object& figure = customer.AddTo(kit.area, {customerAway, customerFeet.y}, 0.85f, Face::Calm,
                                        fmt::format("Customer {}", i + 1));
        const float there = customerFeet.x;
        States states;
        states.Add("Away", Clip().Hold("", X, customerAway)).When("Move", "Coming");
        // Covers the 1000 from 1900 to 900 in 2.6 s. Lasting has the same number, so the walk
        // stops as the customer arrives.
        states
            .Add("Coming", (moving(customerAway, there, 2.6f) + customer.Doing(Move::Walk, Face::Happy)).Lasting(2.6f))
            .Then("Waiting");
        // StateNum is the customer's mood: 1 frets, 2 leaves cheering, 3 leaves sad. "Correct"
        // makes a hop and comes back here.
        states.Add("Waiting", Clip().Hold("", X, there) + customer.Doing(Move::Idle, Face::Calm))
            .When("StateNum", "Cheering", 2)
            .When("StateNum", "Sulking", 3)
            .When("Correct", "Pleased")
            .When("StateNum", "Fretting", 1);
        // A right toast still gets its hop. That leads back to "Waiting", from where a StateNum
        // still at 1 leads here again.
        states.Add("Fretting", customer.Doing(Move::Idle, Face::Surprised))
            .When("StateNum", "Cheering", 2)
            .When("StateNum", "Sulking", 3)
            .When("Correct", "Pleased");
        // Cheering can cut the hop short, as the toast that fills the order also causes a hop. A
        // StateNum of 3 is answered after the hop, from "Waiting".
        states.Add("Pleased", customer.Doing(Move::Jump, Face::Happy).Lasting(0.8f))
            .When("StateNum", "Cheering", 2)
            .Then("Waiting");
        // Jumps on the spot for 0.8 s and then leaves in 1.2 s, which makes up the 2 s of the
        // state. The sad one sets off at once and takes 1.8 s.
        states
            .Add("Cheering",
                 (moving(there, customerAway, 1.2f, 0.8f) + customer.Doing(Move::Jump, Face::Happy)).Lasting(2))
            .Then("Gone");
        states.Add("Sulking", (moving(there, customerAway, 1.8f) + customer.Doing(Move::Walk, Face::Sad)).Lasting(2))
            .Then("Gone");
        // Nothing leads out of here: each figure is one customer, and the next customer is another
        // figure.
        states.Add("Gone", Clip().Hold("", X, customerAway));
        manager.charachterAnim.push_back(states.AttachTo(figure));
    }
}

/// Before the first customer: how to serve; before the first jar: that the jar stands for its jam. Each plays once,
/// for as long as the game waits on it, and fades.
void AddTutorials(GameKit& kit, Manager& manager) {
    const auto add = [&](const std::string& name, const Line& line) -> Object& {
        Object& tutorial = Hidden(AddNode(kit.area, name, stage::centre + Vec2(0, 60)));
        Object& card = AddCard(tutorial, "Card", {}, {1000, 480}, paper, 72);
        AddVoice(tutorial, line, 0.5f);
        // The fade is over at 8.8 s, so Manager::tutorialSeconds must not be less or the card is
        // cut off while it shows.
        Play(tutorial,
             Clip().Animate("", Opacity, {{0, 0}, {0.3f, 1}, {8.2f, 1}, {8.8f, 0}}).Lasting(Manager::tutorialSeconds));
        // The order of the calls below sets the indexes: 0 is how to serve, 1 is the jar.
        manager.tutorial.push_back(tutorial);
        return card;
    };
    Object& serve = add("Tutorial Serve", "toast_shop");
    AddImage(serve, "Bubble", BubbleSprite({300, 260}), {-260, 20}, {300, 320});
    // The same bread and jam as the toast at the right of the card, because the card teaches to
    // match them. It sits 30 above the bubble image's centre, as the tail takes up the lowest 60.
    AddToastLook(serve, "Order", {-260, 50}, Vec2(200), BreadSprite(breads[2]), JamSprite(jams.at(2)));
    AddImage(serve, "Arrow", Noto("right-arrow", 120), {0, 0}, Vec2(110));
    AddToastLook(serve, "Toast", {270, 40}, Vec2(210), BreadSprite(breads[2]), JamSprite(jams.at(2)));
    AddImage(serve, "Toaster", ToasterSprite(), {270, -130}, {240, 160});
    // Points at the middle of the toast, so the two positions must change together.
    AddTapHint(serve, {{270, 40}}, 1.5f);
    Object& jar = add("Tutorial Jar", "toast_shop_bottle");
    // Jar and toast must have the same jam, which is what this card is there to show.
    AddImage(jar, "Jar", JarSprite(jams.at(17)), {-300, 0}, {220, 264});
    AddImage(jar, "Arrow", Noto("right-arrow", 120), {0, 0}, Vec2(120));
    AddToastLook(jar, "Toast", {300, 0}, Vec2(280), BreadSprite(breads[3]), JamSprite(jams.at(17)));
}

void ToastShop(Object& root, Brief& brief) {
    const char* const invitation = "toast_shop_invitation";
    GameKit kit(root, brief);
    auto& manager = kit.Manager<Manager>({.category = QuestionCategory::Discrimination,
                                          .invitation = invitation,
                                          .instruction = "toast_shop",
                                          .sounds = {"miss", "correct", "fanfare"}});
    manager.backgroundAnim = AddShop(kit);
    AddPeople(kit, manager);
    AddToast(kit, manager);
    // Fills three lists in step, so that one index means the same toaster in toastObjects,
    // toastPos and elementEffectPos.
    for (int i = 0; i < std::ssize(toasterX); ++i) {
        manager.toastObjects.push_back(AddToaster(kit.area, i));
        manager.toastPos.push_back(
            AddNode(kit.area, fmt::format("Toast Place {}", i), {stage::centre.x + toasterX.at(i), toastY}));
        manager.elementEffectPos.push_back(
            AddNode(kit.area, fmt::format("Effect Place {}", i), {stage::centre.x + toasterX.at(i), toastY + 40}));
    }
    AddTapEffect(kit, manager);
    AddOrder(kit, manager);
    // Pushed in the order of `breads`, so that a bread number in the orders is an index here.
    for (const Bread& bread : breads) manager.breadSprites.push_back(BreadSprite(bread));
    // Makes a sprite for every number, offered or not, so that a jam's number is its index. The
    // gaps get a plain orange spread without a mark, paler as the number rises: number 5 is mixed
    // with 0.1 of white.
    for (int jam = 0; jam < jamCount; ++jam) {
        const auto known = jams.find(jam);
        manager.jamColorSprite.push_back(
            JamSprite(known != jams.end() ? known->second : Jam{Color::Hex(0xff7043).MixedWith(white, 0.02f * jam)}));
    }
    // Indexed by bottle number: bottle 0 holds jam 2, bottle 1 jam 12.
    for (const int jam : bottleJams) manager.bottleSprites.push_back(JarSprite(jams.at(jam)));
    manager.textAsset = OrderData(kit.random);
    AddTutorials(kit, manager);
    // Level C has no first tutorial, so the instruction is said once the shop is open.
    const float opened = Line(invitation).LongestSeconds() + 1.5f + Manager::beginSeconds;
    for (const Round& round : kit.Rounds(1)) {
        // An invitation of 4 s, for example, puts the instruction at 5.5 s plus
        // Manager::beginSeconds, after the invitation has been said.
        if (round.level == Level::C) kit.Instruct(round.object, opened);
    }
}

// Nothing here calls ToastShop by name; constructing this object when the program starts is what
// ties it to "toast_shop".
const GameRecipe recipe("toast_shop", ToastShop);

}  // namespace
}  // namespace zendalo::content
