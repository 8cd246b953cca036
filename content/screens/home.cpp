/*
 * Builds the home screen, the tutorial laid over it, the gift popup and the named pictures of the
 * map. Home creates the HomeController first, and its helpers then add the map, corner buttons and
 * load board and store in the controller what it has to reach later. Chapter positions come from
 * HomeDynamicLoadManager, so the cast on the backgrounds and the tutorial's spot follow the same
 * road. Motion runs through state machines, whose parameters start a change and whose detection
 * components sit on the states that end by themselves.
 */
#include "data/contents_recovery.h"
#include "frame/tutorial_manager.h"
#include "kit/hints.h"
#include "kit/lines.h"
#include "kit/recipes.h"
#include "kit/ui.h"
#include "runtime/display.h"
#include "screens/map_art.h"
#include "sessions/content_load_manager.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/chapter_map.h"
#include "sessions/home/gift_popup_manager.h"
#include "sessions/home/home_controller.h"

namespace zendalo::content {
namespace {

using enum Property;
using Map = HomeDynamicLoadManager;

// Shared by the resting place, the hop and the leap of the gift and by the tutorial's copy of the
// button, so that the gift does not jump between them.
constexpr float giftHeight = 105;
constexpr Vec2 giftSize{220, 220};
constexpr TextStyle chapterNumberStyle{.size = 74, .color = white};
constexpr Vec2 chapterNumberPlace{0, -42}, chapterNumberSize{200, 100};
constexpr Color openGlow = Color::Hex(0xfffbc8);

// Adds the three stars of a game chapter in an arch. Lights and stars are stored in the same
// order, left to right, so one index finds both parts of a star.
void AddStars(ChapterButton& button, Object& parent) {
    const auto starOf = [](Color color) {
        return Svg(
            Vec2(100),
            fmt::format(
                R"(<path d="M50 9L62 36L91 39L69 59L76 88L50 73L24 88L31 59L9 39L38 36Z" fill="{}" stroke="{}" stroke-width="8"/>)",
                color, Shade(color)));
    };
    for (const Vec2 place : {Vec2(-98, -122), Vec2(0, -146), Vec2(98, -122)}) {
        // Added before its star, so that the glow lies behind it.
        button.starLights.emplace_back(AddImage(parent, "Star Light", GlowSprite(openGlow), place, Vec2(150)));
        auto& star = AddImage(parent, "Star", starOf(white), place).Add<ChangedImageHolder>();
        // The same white picture that the star starts with, so going back to the default restores
        // the first look.
        star.defaultImage = starOf(white);
        star.imageForChange = starOf(sun);
        button.starPoints.emplace_back(star);
    }
}

// Builds the look and the animations of one chapter button. It is run on templates, so what
// differs between chapters, such as number, gift and state, is left empty or at a first value
// here.
void ChapterButtonOf(Object& root, bool isWeekend) {
    Pin(root, edge::left).sizeDelta = {330, 360};
    // The pivot lies below the middle, so a position on the road refers to the pad and the gift
    // rises above it.
    root.pivot = {0.5f, 0.36f};
    auto& button = root.Add<ChapterButton>();
    button.miBtn = OnTap(root, button, "OnChapterButtonClickedWrapper");
    button.stateSprites = {ChapterPad(pebble), ChapterPad(sun), ChapterPad(leaf)};

    Object& look = Pin(AddNode(root, "Look"), root.pivot);
    button.bodyLight = AddImage(look, "Light", GlowSprite(openGlow), {0, 30}, Vec2(620)).Get<Image>();
    Object& pad = AddImage(look, "Pad", button.stateSprites[0]);
    // Both members point to one image, so a sprite set through either shows on the pad.
    button.body = button.imageHolder = pad.Get<Image>();
    button.chapterNumber = AddText(look, "", chapterNumberPlace, chapterNumberSize, chapterNumberStyle);
    button.gift = AddImage(look, "Gift", nullptr, {0, giftHeight}, giftSize).Get<Image>();
    button.timeText = AddLabel(look, "home_chapter_btn_soon", {0, 250}, {360, 90}, {.size = 48});
    if (isWeekend) AddStars(button, look);
    Hidden(AddBurst(look, "Burst", {0, 120}, 420, 16));

    // Puts the gift back to its height, size and angle and hides the burst. Without this a hop or
    // leap that is broken off would leave the gift where it was.
    const Clip rest = Shown("Look/Burst", false)
                          .Hold("Look/Gift", Y, giftHeight)
                          .Hold("Look/Gift", Scale, 1)
                          .Hold("Look/Gift", Angle, 0);
    // The gift is up and down again within 0.6 seconds and then rests until 1.4, the figure also
    // given to the pulse of the light, so the two stay in time.
    const Clip hop = Clip().Animate(
        "Look/Gift", Y,
        {{0, giftHeight}, {0.3f, giftHeight + 60, Ease::Out}, {0.6f, giftHeight, Ease::In}, {1.4f, giftHeight}});
    // The gift starts at 0.6 of its size, is largest at the top of the leap after 0.45 seconds,
    // and lands at its normal size after one second.
    const Clip leap =
        Clip()
            .Animate("Look/Gift", Y, {{0, giftHeight}, {0.45f, giftHeight + 190, Ease::Out}, {1, giftHeight, Ease::In}})
            .Animate("Look/Gift", Scale, {{0, 0.6f}, {0.45f, 1.7f, Ease::Out}, {1, 1}});
    States states;
    states.Add("Rest", rest).When("isCleared", "Clear").When("isStarted", "Start").When("isOpened", "Open");
    // Adding `rest` keeps the burst hidden and the size and angle fixed while the hop moves the
    // gift.
    states.Add("Open", Pulse("Look/Light", 1.15f, 1.4f) + rest + hop)
        .When("isStarted", "Start")
        .When("isOpened", "Rest", 0)
        .When("isCleared", "Clear");
    // Ends in Rest and not in Open. While isOpened is still set, Rest leads on to the hopping by
    // itself.
    states.Add("Start", leap).With<ChapterButtonStartDetection>().Then("Rest");
    // Lasts 0.8 seconds longer than the leap, which gives the burst time to play out.
    states.Add("Clear", (leap + Shown("Look/Burst", true)).Lasting(1.8f))
        .With<ChapterButtonClearDetection>()
        .Then("Rest");
    states.AttachTo(root);
}

// Adds one stretch of the map with up to two characters standing on it, and two clips, calm and
// cheering, that move them together.
Object& AddBackground(Object& pool, int index) {
    // The pool reads the number from the ninth character of the name.
    Object& background = Hidden(AddImage(pool, fmt::format("Home BG {}", index), MapBackground(index)));
    background.pivot = edge::left;

    // The cast stands below the road, where that runs high.
    const std::array<Character, 6> cast{"arte", "titi", "dinong", "hug", "atto", "robot"};
    // The first and last chapter slot on this stretch, both included.
    const auto [first, last] = Map::chapterButtonCountsByHomeBackground.at(index);
    Clip idle = Clip().Looping(), cheer = idle;
    for (int slot = first, count = 0; slot <= last && count < 2; ++slot) {
        // Positions are measured along the whole map. Taking off the widths of the stretches
        // before this one, two of them for index 2, makes the place local.
        const Vec2 place = Map::PositionOfChapter(slot) - Vec2(Map::backgroundWidth * static_cast<float>(index), 0);
        // Passes over slots where the road runs too low to stand beneath or that lie within 200 of
        // a side. The count does not go up, so a later slot can still take the character.
        if (place.y < -160 || place.x < 200 || place.x > Map::backgroundWidth - 200) continue;
        // Two characters for each stretch, in turn: index 0 gets arte and titi, 1 dinong and hug,
        // 2 atto and robot, and 3 begins again with arte.
        const Character& who = cast.at((2 * index + count) % cast.size());
        // `place` counts from the left edge and characters from the centre, hence the half width
        // taken off. Slot 1 is moved 380 to the left, the others 30 to the right.
        who.AddTo(background, {place.x - designSize.x / 2 - (slot == 1 ? 380 : -30), -650}, 0.72f);
        // The first character waves and the second just idles. The count goes up here, after it
        // has been used to choose who stands there.
        idle = idle + who.Doing(count++ == 0 ? Move::Wave : Move::Idle, Face::Calm, who.name);
        cheer = cheer + who.Doing(Move::Jump, Face::Happy, who.name);
    }
    States states;
    states.Add("Idle", idle).When("start", "Cheer");
    states.Add("Cheer", cheer).When("start", "Idle", 0);
    states.AttachTo(background);
    return background;
}

void AddMap(HomeController& home, Object& root) {
    Object& view = Spread(AddNode(root, "Map"));
    home.scrollView = view.Add<ScrollView>();
    home.scrollView->horizontal = true;
    // Anchor and pivot are both at the left edge, so the content grows to the right and a
    // chapter's x is its distance from the start of the map.
    Object& content = Pin(AddNode(view, "Content"), edge::left);
    content.pivot = edge::left;
    home.scrollView->content = content;

    auto& map = view.Add<HomeDynamicLoadManager>();
    map.hbPool = Pin(AddNode(content, "Backgrounds"), edge::left).Add<HomeBackgroundPool>();
    // Filled in order, so that a background's place in the list is also the number in its name.
    for (int i = 0; i < Map::backgroundCount; ++i)
        map.hbPool->homeBGs.emplace_back(AddBackground(map.hbPool->Owner(), i));
    // Added after the backgrounds, so that the buttons lie on top of them.
    home.chBtnsContainer = Pin(AddNode(content, "Chapter Buttons"), edge::left);
    map.cbPool = home.chBtnsContainer->Add<ChapterButtonPool>();
    // The two templates differ in the stars alone, which just the game chapters have.
    map.cbPool->weekdayPrefab = MakeTemplate("Story Chapter", [](Object& button) { ChapterButtonOf(button, false); });
    map.cbPool->weekendPrefab = MakeTemplate("Game Chapter", [](Object& button) { ChapterButtonOf(button, true); });
}

void AddCornerButtons(HomeController& home, Object& root) {
    OnTap(Pin(AddTextButton(root, "Parents Button", "home_parents_btn", white, {250, -140}, {400, 180}), edge::topLeft),
          home, "OnParentsButtonClicked");
    // Starts hidden. The controller keeps a reference, through which it can be shown.
    home.directMessageButton =
        Hidden(Pin(AddRoundButton(root, "Feedback Button", "mail", coral, {580, -145}), edge::topLeft));
    OnTap(*home.directMessageButton, home, "OnDirectMessageButtonClicked");

    Object& level = Pin(AddRoundButton(root, "Level Button", "", lilac, {-140, -145}), edge::topRight);
    home.userLevelText = AddText(level, "", {0, 7}, Vec2(160), {.size = 110, .color = white});
    OnTap(level, home, "OnLevelButtonClicked");

    Object& coming =
        Hidden(Pin(AddImage(root, "Getting Contents", GlowSprite(openGlow), {-380, -140}, Vec2(280)), edge::topRight));
    Play(AddImage(coming, "Gift", Noto("spiral-calendar"), {}, Vec2(140)), Rock("", 6));
    home.gettingContentsLight = coming;
}

/// Invisible, in the two bottom corners.
void AddAdminTargets(Object& root) {
    constexpr Vec2 size(200);
    for (const auto& [name, corner] :
         {std::pair("SecretRoomButton", edge::bottomLeft), {"QuickClearButton", edge::bottomRight}}) {
        // The centre is moved half a side inward from the corner, to (100, 100) at the left and
        // (-100, 100) at the right, so the square fills the corner exactly.
        Object& target = Pin(AddNode(root, name, size * (0.5f - corner), size), corner);
        // With no picture and no tap handler here, the tag and the box are what these objects can
        // be found by.
        target.tag = "Admin";
        target.localZ = 100;  // Behind whatever a session puts there.
        AddBox(target);
    }
}

void AddLoadBoard(Object& root) {
    Object& holder = AddNode(root, "Load Board");
    Object& card = MakePopup(holder, {1700, 1060});
    // Has a canvas of its own one layer above the home screen. It starts switched off, so it has
    // to be enabled before the board can be seen.
    MakeCanvas(holder, layer::home + 1).SetEnabled(false);
    auto& manager = holder.Add<ContentLoadManager>();
    // The shade comes from MakePopup, so this has to stay after that call: the result of the
    // search is used without a check.
    manager.blackOutPanel = Hidden(*holder.FindChild("Shade"));

    const auto ringOf = [](Color color) {
        // The outer edge of the ring is at 222 + 32 = 254, just inside the 260 from centre to
        // border.
        return Svg(
            Vec2(520),
            fmt::format(R"(<circle cx="260" cy="260" r="222" fill="none" stroke="{}" stroke-width="64"/>)", color));
    };
    Object& track = AddImage(card, "Track", ringOf(sand), {0, 170});
    // Lies exactly over the track, so that filling it clockwise colours the ring as the loading
    // goes on.
    manager.progressCircleBar = AddImage(track, "Fill", ringOf(leaf)).Get<Image>();
    manager.progressCircleBar->fill = Image::Fill::Clockwise;
    manager.progressRateText = AddText(track, "", {}, {340, 180}, {.size = 120});
    manager.notificationText = AddText(card, "", {0, -320}, {1460, 280}, {.size = 56, .isBold = false});

    // Gives an object two states, still and looping, that follow one parameter: it loops while the
    // parameter is set and stops when it returns to 0.
    const auto loopOn = [](Object& object, const char* parameter, Clip clip) -> Animator& {
        States states;
        states.Add("Still").When(parameter, "Loop");
        states.Add("Loop", std::move(clip)).When(parameter, "Still", 0);
        return states.AttachTo(object);
    };
    manager.gearRotationAnimator = loopOn(AddImage(card, "Gear", Noto("gear"), {560, 170}), "rotate", Spin("", 4));
    const Character walker("arte");
    // The same character makes both the figure and its clip, so that the clip finds the parts it
    // moves.
    manager.strollAnimator =
        loopOn(walker.AddTo(card, {-560, -50}, 0.95f), "stroll", walker.Doing(Move::Walk, Face::Calm));

    States states;
    states.Add("Away", PopupAway()).When("down", "Down");
    states.Add("Down", PopupIn()).With<ContentLoadAnimDownDetection>().Then("Waiting");
    // Holds the board in place for as long as the loading takes. "up" is heeded from here on, not
    // while the board is still coming in.
    states.Add("Waiting").When("up", "Up");
    states.Add("Up", PopupOut()).With<ContentLoadAnimUpDetection>().Then("Away");
    states.AttachTo(holder);
}

// The order of the calls is also the order of the layers: the map lies lowest, the block panel
// covers it and the corner buttons, and the fade covers what this canvas holds.
void Home(Object& root) {
    auto& home = root.Add<HomeController>();
    root.Add<ContentsRecoveryManager>();
    home.canvas = MakeCanvas(root, layer::home);
    // The music and the chapter sound have objects of their own, so that the short sound does not
    // break off the loop.
    home.backgroundMusicAudio = AddSound(root.AddChild("Music"), Tune("home"));
    home.backgroundMusicAudio->loops = true;
    home.sessionClearEffectAudio = AddSound(root.AddChild("Clear Sound"), Tune("chapter_clear"));
    AddMap(home, root);
    AddCornerButtons(home, root);
    home.blockPanel = Hidden(Block(Spread(AddNode(root, "Block Panel"))));
    AddAdminTargets(root);
    AddLoadBoard(root);
    AddBackdrop(root, "Fade", black);

    States states;
    // Keeps the black backdrop clear. Without this it would cover the screen from the start.
    states.Add("Shown", Clip().Hold("Fade", Opacity, 0)).When("fadeOut", "Fading");
    states.Add("Fading", Fade("Fade", 0, 1, 0.4f, 0.55f)).When("fadeOut", "Shown", 0);
    states.AttachTo(root);
}

// Lays a shade over the map and a copy of the first chapter button on top, with a hand and a
// bubble. The shade blocks taps, so the copy is what the child can press.
void Tutorial(Object& root) {
    auto& tutorial = Spread(root).Add<TutorialManager>();
    AddSound(root, Tune("pop")).volume = 0.5f;
    Block(AddBackdrop(root, "Shade", Color::Hex(0x2b2340, 0.45f)));
    AddVoice(root, "tutorial", 0.5f);

    // Uses the position and left anchor of the real first chapter, so the copy lies over it while
    // the map is scrolled to its start.
    Object& spot = Pin(AddNode(root, "Spot", Map::PositionOfChapter(1)), edge::left);
    Play(AddImage(spot, "Light", GlowSprite(openGlow), {0, 30}, Vec2(700)), Pulse());
    Object& button = AddNode(spot, "Tutorial Button", {}, Vec2(440));
    AddImage(button, "Pad", ChapterPad(sun));
    AddText(button, "1", chapterNumberPlace, chapterNumberSize, chapterNumberStyle);
    Play(AddImage(button, "Gift", WrappedGift(1), {0, giftHeight}, giftSize), Rock("", 7, 1));
    OnTap(button, tutorial, "OnTutorialChapterButtonClicked");
    AddHand(spot, {110, -30});

    Object& bubble = AddCard(spot, "Bubble", {380, 480}, {1200, 220}, white, 72);
    AddLabel(bubble, "tutorial_tap_the_gift", {0, 7}, {1080, 170}, {.size = 76});
    Play(bubble, PopIn("", 0.2f));
    Character("arte").AddMoving(spot, {760, -330}, 1.15f, Move::Wave, Face::Happy);
    // The path has to match the names of the spot and its hand. The sound is called at 0.7,
    // halfway through the 1.4 seconds of the swing.
    Play(root, Swing("Spot/Hand", Scale, 1.15f, 0.9f, 1.4f).Call(0.7f, "", "PlayArrowEffectAudio"));
}

void GiftPopup(Object& root) {
    Object& card = MakePopup(root, {1400, 1060});
    root.Add<GiftPopupManager>();
    // Plays whenever the popup is enabled, without a call from the manager.
    AddSound(root, Tune("chapter_clear")).playsOnEnable = true;
    AddVoice(root, "new_gift", 0.5f);
    Play(AddImage(card, "Light", GlowSprite(Tint(sun)), {0, 120}, Vec2(760)), Pulse());
    Play(AddImage(card, "Gift", WrappedGift(1), {0, 120}, Vec2(440)), Rock("", 7, 1));
    Character("titi").AddMoving(card, {-470, -130}, 0.8f, Move::Jump, Face::Happy);
    Character("dinong").AddMoving(card, {470, -130}, 0.8f, Move::Wave, Face::Happy);
    AddLabel(card, "gift_popup_new_chapter", {0, -330}, {1240, 260}, {.size = 84});

    States states;
    // The words run the other way round from the load board: here "up" brings the card in and
    // "down" sends it away.
    states.Add("Away", PopupAway()).When("up", "Up");
    states.Add("Up", PopupIn()).When("down", "Down");
    states.Add("Down", PopupOut()).With<GiftPopupBoardDownDetection>().Then("Away");
    states.AttachTo(root);
}

// Gives the map's pictures fixed names. They are looked up by these strings, so a changed name
// also has to be changed where it is asked for.
void MapSprites(Assets& assets) {
    const auto add = [&](const std::string& name, const Asset<Sprite>& sprite) {
        assets.push_back(Named(name, sprite));
    };
    add("home_gift_unsupported", Noto("hourglass-not-done"));
    add("zendalo_home_gift_game_lock", Noto("video-game"));
    // The grades follow the points of a game session, 0 for the trophy and 2 for the rosette, in
    // the same order as the prizes on its score card.
    for (int grade = 0; const char* prize : {"trophy", "sports-medal", "rosette"})
        add(fmt::format("ap_game_point_{}", grade++), Noto(prize));
    // Both prefixes get the same two pictures, so that a lookup by either one succeeds.
    for (const std::string head : {Constants::filePrefixForZendalo, Constants::filePrefixForRuvo}) {
        add(head + "_home_gift_default_lock", WrappedGift(0));
        add(head + "_home_gift_default_cleared", Noto("glowing-star"));
    }
}

const ScreenRecipe screens[]{{"Home", Home}, {"Tutorial Manager", Tutorial}, {"Gift Popup Board", GiftPopup}};
const ResourceRecipe mapSprites("map sprites", MapSprites);

}  // namespace
}  // namespace zendalo::content
