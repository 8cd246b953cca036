// The two scenes of a story session.

#include "kit/question_kit.h"
#include "kit/session_menu.h"
#include "questions/question_flow.h"
#include "questions/question_handler.h"
#include "runtime/camera.h"
#include "sessions/story_manager.h"

namespace zendalo::content {
namespace {

using enum Property;

// Puts the video and the menu on one canvas and leaves the menu's coming and going to the states
// below, which move it by its name, "Menu".
void Story(Object& root) {
    auto& story = root.Add<StoryManager>();
    story.canvas = MakeCanvas(root, layer::session);
    story.videoManager = Spread(AddNode(root, "Video")).Add<VideoPlayer>();
    story.menuBtnsTrans = AddSessionMenu(root);

    // The menu's offset when it is out of sight, 280 units up; zero is its place on screen. All
    // three states use it, so the slides start and end where the held pose is.
    constexpr Vec2 away{0, 280};
    States states;
    // "up" may come while the menu is up, and must not be left waiting to undo the next "down".
    states.Add("Away", Clip().Hold("Menu", Y, away.y)).When("up", "Away").When("down", "StoryButtonDownAnim");
    // The menu stays down after its 0.3 s slide until "up" comes; "Going Up" then takes 0.2 s and
    // passes to "Away" without a trigger.
    states.Add("StoryButtonDownAnim", Slide("Menu", away, {}, 0.3f, Ease::Out)).When("up", "Going Up");
    states.Add("Going Up", Slide("Menu", {}, away, 0.2f, Ease::In)).Then("Away");
    states.AttachTo(root);
}

// Gives the handler one panel for each language. The Korean one is a strip with every category
// side by side; the English and Khmer ones hold a separate badge for each category.
void AddBadges(QuestionHandler& handler, Object& card) {
    // Measured from the card's centre: 70 units in from its left edge and 4 above its top.
    const Vec2 corner(-board::size.x / 2 + 70, board::size.y / 2 + 4);
    const auto addPanel = [&](Language language) -> Object& {
        Object& panel = AddNode(card, "Badges " + NameOf(language), corner);
        handler.questionCategoryPanels.push_back({NameOf(language), panel});
        return panel;
    };
    // Placed by its centre, so 950 is half of 1900 and the strip's left edge falls on the corner.
    // The badges below do the same with 290 and 580.
    Object& strip = AddImage(addPanel(Language::Korean), "Strip", PlateSprite(ink, 36), {950, 0}, {1900, 76});
    Object &english = addPanel(Language::English), &khmer = addPanel(Language::Khmer);

    const int count = static_cast<int>(Constants::questionCategories.size());
    // The enum value i and the entry questionCategories[i] are taken to be the same category, so
    // the two must keep the same order.
    for (int i = 0; const Vec2 place : Row(count, 230)) {
        const std::string name = NameOf(static_cast<QuestionCategory>(i));
        // Raises i for the next round, so the name above has to be read first.
        const std::string& key = Constants::questionCategoryLanguageParams.at(Constants::questionCategories[i++]);
        Text& korean = AddText(strip, TextOf(key, Language::Korean), place, {220, 70}, {.size = 38, .color = white});
        // The text's object takes the category's name, the same name that the badges get in the
        // other two panels.
        korean.Owner().name = name;
        handler.questionCategoryKoreanTexts.emplace_back(korean);

        // All badges of one panel share a single place, so they cover each other when more than
        // one is shown.
        const auto badgeOf = [&](Object& panel, Language language) {
            Object& badge = AddCard(panel, name, {290, 0}, {580, 104}, lilac, 42);
            AddText(badge, TextOf(key, language), {0, 7}, {530, 84}, {.size = 48, .color = white});
            return QuestionCategoryBadge{name, badge};
        };
        handler.questionCategoryEnlgishGOs.push_back(badgeOf(english, Language::English));
        handler.questionCategoryKhmerGOs.push_back(badgeOf(khmer, Language::Khmer));
    }
}

/// What takes the step's place on the board for a moment, with its sound.
Object& AddFeedback(Object& root, std::string name, const std::string& tune) {
    // Starts hidden; the states in AddFlow show it and hide it again.
    Object& feedback = Hidden(AddNode(root, std::move(name), board::centre));
    AudioSource& sound = AddSound(feedback, Tune(tune));
    // The sound starts whenever the object is shown, so AddFlow only has to switch the object on.
    sound.playsOnEnable = true;
    sound.volume = 0.6f;
    return feedback;
}

// Builds the three answers to a reply. Their names are what the clips in AddFlow look for, so a
// name changed here must change there too.
void AddFeedbacks(Object& root) {
    Object& small = AddFeedback(root, "Praise", "correct");
    AddBurst(small, "Burst", {}, 520, 14);
    // The empty name in the added track means the star itself: while it pops in, it swings from
    // -40 degrees to upright in 0.6 s.
    Play(AddImage(small, "Star", Noto("glowing-star", 512), {}, Vec2(560)),
         PopIn().Animate("", Angle, {{0, -40}, {0.6f, 0, Ease::Overshoot}}));

    Object& big = AddFeedback(root, "Big Praise", "fanfare");
    AddBurst(big, "Burst", {0, 60}, 900, 30);
    Play(AddImage(big, "Trophy", Noto("trophy", 512), {0, 40}, Vec2(600)), PopIn());
    Character("titi").AddMoving(big, {-620, -380}, 1.1f, Move::Jump, Face::Happy);
    Character("dinong").AddMoving(big, {620, -380}, 1.1f, Move::Jump, Face::Happy);

    Object& again = AddFeedback(root, "Try Again", "try_again");
    Play(again, Fade("", 0, 1, 0.25f));
    Character("hug").AddMoving(again, {-260, -300}, 1.25f, Move::Wave);
    Object& arrow = AddImage(again, "Disc", DiscSprite(sky), {300, 20}, Vec2(380));
    // One full turn between 0.2 s and 1.3 s; 360 and 0 degrees look the same, so the arrow starts
    // and ends upright.
    Play(AddImage(arrow, "Arrow", Art("icons/again"), {}, Vec2(250)),
         Clip().Animate("", Angle, {{0.2f, 360}, {1.3f, 0}}));
}

// Each praise goes into the three language lists in the same round, so one index means the same
// phrase in all of them.
void AddVoices(QuestionHandler& handler) {
    handler.incorrectSoundAudio = Tune("miss");
    const Line again("try_again");
    handler.incorrectKoreanAudio = again.Voice(Language::Korean);
    handler.incorrectEnglishAudio = again.Voice(Language::English);
    handler.incorrectKhmerAudio = again.Voice(Language::Khmer);
    for (const Line praise : {"praise_good", "praise_right", "praise_nice"}) {
        handler.smallCorrectKoreanAudios.push_back(praise.Voice(Language::Korean));
        handler.smallCorrectEnglishAudios.push_back(praise.Voice(Language::English));
        handler.smallCorrectKhmerAudios.push_back(praise.Voice(Language::Khmer));
    }
    for (const Line praise : {"praise_did_it", "praise_wonderful"}) {
        handler.bigCorrectKoreanAudios.push_back(praise.Voice(Language::Korean));
        handler.bigCorrectEnglishAudios.push_back(praise.Voice(Language::English));
        handler.bigCorrectKhmerAudios.push_back(praise.Voice(Language::Khmer));
    }
}

// "Idle" is the hub: the four triggers lead out of it and each state leads back by itself. Only
// "Idle" listens for them, and its clip hides all three feedbacks, which is how the last one is
// cleared away.
void AddFlow(Object& root) {
    // The board's starting point, 1400 units over its resting place.
    const Vec2 above = board::centre + Vec2(0, 1400);
    States states;
    states.Add("Idle", Shown("Praise", false) + Shown("Big Praise", false) + Shown("Try Again", false))
        .When("boardDownTrigger", "Board Down")
        .When("isCorrectBig", "Big Correct")
        .When("isCorrectSmall", "Small Correct")
        .When("isIncorrect", "Incorrect");
    // The banner pops in 0.25 s after the board has begun to slide.
    states.Add("Board Down", Slide("Board", above, board::centre, 0.6f, Ease::Overshoot) + PopIn("Banner", 0.25f))
        .With<QBoardAnimDetection>()
        .Then("Idle");
    // Lasting keeps the praise up for 1.5 s before the return to "Idle" hides it. The big praise
    // gets 2.4 s and the miss 1.8 s.
    states.Add("Small Correct", Shown("Praise", true).Lasting(1.5f)).With<QCorrectSmallAnimDetection>().Then("Idle");
    states.Add("Big Correct", Shown("Big Praise", true).Lasting(2.4f)).With<QCorrectBigAnimDetection>().Then("Idle");
    states.Add("Incorrect", Shown("Try Again", true).Lasting(1.8f)).With<QIncorrectAnimDetection>().Then("Idle");
    states.AttachTo(root);
}

// Puts the scene together and hands its parts to the handler. AddFlow comes last, when the objects
// that its clips name, such as "Board", "Banner" and the feedbacks, have been made.
void Questions(Object& root) {
    auto& handler = root.Add<QuestionHandler>();
    handler.canvas = MakeCanvas(root, layer::session);
    root.Add<AudioSource>();

    AddQuestionCamera(root);

    AddBadges(handler, AddCard(root, "Board", board::centre, board::size, paper, 72));
    Object& banner = Pin(AddCard(root, "Banner", {110, -130}, {1740, 180}, white, 80), edge::top);
    handler.explanationText = AddText(banner, "", {0, 7}, {1620, 150}, {.size = 76});
    handler.contentsBoard = Spread(AddNode(root, "Contents Board", board::centre));
    AddFeedbacks(root);
    handler.menuButtonParent = AddSessionMenu(root);
    // Takes whatever AddSessionMenu has put under the menu, in that order, so it has to follow the
    // line above.
    for (Object* button : handler.menuButtonParent->Children()) handler.contentsMenuButtons.emplace_back(button);
    AddVoices(handler);
    AddFlow(root);
}

const ScreenRecipe screens[]{{"Story", Story}, {"StoryEduSession", Questions}};

}  // namespace
}  // namespace zendalo::content
