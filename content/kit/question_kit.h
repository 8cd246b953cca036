#pragma once

#include <array>
#include <functional>
#include <set>
#include <span>

#include "kit/hints.h"
#include "kit/lines.h"
#include "kit/recipes.h"
#include "kit/ui.h"
#include "questions/question_manager.h"

namespace zendalo::content {

/// The paper board of the question scene. A recipe's places count from its centre.
namespace board {
inline constexpr Vec2 centre{170, -125};  ///< From the screen's centre.
inline constexpr Vec2 size{2040, 1080};
/// What a recipe may fill; the badge lies above it and the time bar below.
inline constexpr Rect playArea{{-960, -450}, {960, 470}};
}  // namespace board

enum class Level { A, B, C };

/// The colour of a step's sample.
inline constexpr Color sampleColour = Color::Hex(0xffe9ad);
/// What a sample is, in the order of preference, when it shows a picture that must stand out on it.
inline constexpr std::array sampleBackings{sampleColour, Tint(sky, 0.35f), Tint(leaf, 0.4f)};

/// One step of a question, for one level, while its recipe builds it.
class Step {
public:
    Step(Object& object, Level level, int index);

    Object& object;
    DerivedQuestion& question;
    const Level level;
    const int index;  ///< Within its level, from 0.

    template <class T>
    T ByLevel(T a, T b, T c) const {
        return level == Level::A ? a : level == Level::B ? b : c;
    }
    /// 0 for the first step of level A, rising by one for each step and by two for each level.
    int Difficulty() const { return 2 * static_cast<int>(level) + index; }

    /// What is shown along with the question, behind the pieces. Made on first use.
    Object& Example();
    /// What is shown first, for `seconds` after the line has been said. The scene shows the instruction's
    /// text all the while, so that should make sense of both phases.
    Object& Explain(const Line& line, float seconds);
    /// What is shown for that long after the right answer, over the example and the pieces.
    Object& Complete(float seconds);

    /// An empty answer piece, tagged "True" or "False".
    Object& Element(Vec2 at, Vec2 size, bool isAnswer);
    /// A piece that is a card; with a sprite, that is on it. What is drawn goes under its child "Face", which pops
    /// in when the step is shown. The faces are white, unless a picture on one of them is mostly white itself and
    /// vanishes there, as a pale cloud does: then all the step's cards take one of the pictureBackings, so that no card
    /// stands out by its colour.
    Object& Card(Vec2 at, Vec2 size, bool isAnswer, const Asset<Sprite>& sprite = nullptr);
    /// A frame in the example for the thing that is asked about, of `sampleColour`.
    Object& Sample(Vec2 at, Vec2 size);

    void AddTimer(float seconds);

    /// On a level's first step only, a hand shows the gesture. In a step with a timer, which shows the pieces only
    /// once the instruction has been said, the hand waits for them, and the timer allows for it.
    void HintTaps(const std::vector<Vec2>& places);
    void HintDrag(const std::vector<Vec2>& path);
    /// For pieces that are dragged to their places: see AddPieceDragHint.
    void HintPieceDrag(const std::vector<Vec2>& places);
    /// Taps the pieces at `taps`, and then shows the drag of the pieces at `places`.
    void HintTapsThenPieceDrag(const std::vector<Vec2>& taps, const std::vector<Vec2>& places);
    /// For pieces of which some are right and some wrong: see AddChoiceHint.
    void HintChoice(const std::vector<Vec2>& places);

private:
    friend class QuestionKit;

    float explanationSeconds = 0, completeSeconds = 0;
    int elementCount = 0;
    std::vector<Object*> cardFaces;

    Object& ChildNamed(const std::string& name);
    /// The first answer piece made, if any.
    Object* FirstPiece() const;
    Vec2 FirstPieceSize() const;
    void WaitWithHintsForPieces();
    void BackCards();
    void Finish();
};

/// What a question's recipe builds with. The kit makes the scenery, the manager's object and the steps.
class QuestionKit {
public:
    /// Runs the recipe that the brief names, on the root of a question's template.
    static void Build(Object& root, Brief& brief);

    Brief& brief;
    Random& random;

    /// Call it first. The option "category" replaces `category`, and "line" the instruction.
    template <class T>
    T& Manager(QuestionCategory category, const Line& instruction) {
        T& added = managerObject.Add<T>();
        SetUp(added, category, instruction);
        return added;
    }

    /// The steps of all three levels.
    std::deque<Step>& Steps(int a = 2, int b = 3, int c = 3);

    /// Which of a theme's things a puzzle can use.
    using Suits = std::function<bool(const std::string& thing)>;
    /// `count` different things of the theme, which take turns so that steps do not repeat each other: no two calls
    /// of a question hand out the same things, where the theme has others that suit. Throws when the theme has too few
    /// that suit.
    std::vector<std::string> Things(int count, Suits suits = nullptr);
    /// Which of `count` places holds the answer: never the same one twice running.
    int AnswerPlace(int count);
    /// `count` flags, of which `trueCount` are set, in a random order.
    std::vector<bool> AnswerPlaces(int count, int trueCount);

private:
    Object& managerObject;
    QuestionManager* manager = nullptr;
    std::deque<Step> steps;
    std::vector<std::string> upcomingThings;
    std::vector<std::set<std::string>> handedOut;
    std::vector<std::string> heads;  ///< The first thing of each call, in turn.
    static constexpr std::ptrdiff_t recent = 2;
    int lastAnswerPlace = -1;

    QuestionKit(Object& managerObject, Brief& brief)
        : brief(brief), random(brief.random), managerObject(managerObject) {}

    void SetUp(QuestionManager& added, QuestionCategory category, const Line& instruction);
};

/// The thing's picture leaves no quarter of its square nearly empty, so each quarter of it, cut out, can be told
/// from the same quarter of another thing.
bool FillsEveryQuarter(const std::string& thing);

/// The picture shows one thing, and so counts as one: not a pair (socks, gloves, maracas), a set (a racket with its
/// ball, a bowling ball with its pins, a nut with its bolt) or a heap (a stack of books, a bunch of grapes). Puzzles
/// that ask for a number count only these.
bool IsOneThing(const std::string& thing);
/// Things to count on a backing of that colour: each is one thing, and is not lost on it, as a pale cloud or a white
/// rabbit is on white.
QuestionKit::Suits CountableOn(Color backing);

/// Where a card's pictures go.
inline Object& FaceOf(Object& card) { return *card.FindChild("Face"); }

/// A hidden green rim with a tick, over a card: the mark of a right answer. It can be shown by binding its
/// Visibility.
Object& AddTick(Object& card);
/// A hidden blue rim with a dot, over a card: the mark of a card that the child has picked and that has not been
/// judged yet. It never looks like the tick, which a wrong card would otherwise wear until the verdict.
Object& AddChosenMark(Object& card);
/// `count` copies of a sprite (up to 12), laid out in tidy rows that fill `area`, each drawing as wide as its cell
/// allows. Few are drawn no larger than `most`, the most that any face beside this one holds, would be; without it,
/// no larger than one of seven.
void AddMany(Object& parent, const Asset<Sprite>& sprite, int count, Vec2 at, Vec2 area, int most = 0);
/// Of the backings offered, in the order of preference, the first on which the picture stands out: one that is not
/// the colour of much of it. A pale cloud vanishes on white, and a pink pig on pink.
Color BackingFor(const Asset<Sprite>& picture, std::span<const Color> backings);
/// The same for several pictures at once: the first backing on which every one of them stands out, or else the one
/// on which the worst lost of them is lost least.
Color BackingFor(std::span<const Asset<Sprite>> pictures, std::span<const Color> backings);
/// The first of the backings, unless one of the pictures is lost on it, as a pale t-shirt is on a bubble's pale fill:
/// then the one of the others that BackingFor takes. What stands out where it is stays as it was.
Color BackingUnlessLost(std::span<const Asset<Sprite>> pictures, std::span<const Color> backings);
/// The picture fills its corners, as a cut-out tile does: it brings its own ground and needs no backing.
bool HasOwnGround(const Asset<Sprite>& picture);
/// What a picture that a child picks out stands on, in the order of preference: white, a pale sky, a pale leaf.
inline constexpr std::array pictureBackings{white, Tint(sky, 0.35f), Tint(leaf, 0.4f)};
/// The share of the picture that runs into `backing`, from 0 to 1.
float LostShare(const Asset<Sprite>& picture, Color backing);
/// Whether most of the picture, drawn with `tint`, runs into `backing`, as a white rabbit does on white.
bool IsLostOn(const Asset<Sprite>& picture, Color backing, Color tint = white);
/// A soap bubble, with SVG markup for a square of `bubbleSide` drawn in it.
inline constexpr float bubbleSide = 310;
/// The inside of a bubble: all but white.
inline constexpr Color bubbleFill = Color::Hex(0xf1f9ff);
/// What a bubble that shows one picture is filled with, in the order of preference: its own pale fill, a sky or a sun.
inline constexpr std::array bubbleFills{bubbleFill, Tint(sky, 0.35f), Tint(sun, 0.5f)};
Asset<Sprite> BubbleSprite(const std::string& markup = "", Color fill = bubbleFill);
/// A bubble that shows one thing, large, on `fill`.
Asset<Sprite> PictureBubble(const std::string& thing, Color fill = bubbleFill);
/// Things to count in a bubble. They are drawn small there, so one of which half runs into its pale fill, as a glass
/// salt shaker, a baby's bottle or a white bathtub does, is too faint to count, though it is not lost on a card.
bool CountableInABubble(const std::string& thing);
/// The shelf where dragged pieces wait. Its collider, which is the pieces' `defaultArea`, reaches `reach` around it,
/// so that a piece let go near it has only been put back.
Object& AddShelf(Object& parent, Vec2 at, Vec2 size, Vec2 reach);
/// A soft shadow under a card that is picked up, as the card's first child.
Object& AddShadow(Object& card);
/// A large question mark in a dashed frame.
Object& AddGap(Object& parent, Vec2 at, Vec2 size);

}  // namespace zendalo::content
