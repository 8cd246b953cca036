#pragma once

#include "kit/question_kit.h"
#include "weekend/weekend_manager.h"

namespace zendalo::content {

/// The parts of a game's screen, from its centre. The banner lies above them and the host stands to their left.
namespace stage {
inline constexpr Vec2 centre{210, 65}, size{1980, 860};
inline constexpr Vec2 trayCentre{210, -545}, traySize{1980, 300};
inline constexpr Vec2 hostFeet{-1030, -620};
}  // namespace stage

/// One question of a game, for one level, while its recipe builds it. Its object is hidden until its turn, and lies
/// three levels below the manager.
class Round {
public:
    Object& object;
    const Level level;
    const int index;  ///< Within its level, from 0.
    /// It may be the first that a child sees, so it should call GameKit::Instruct.
    const bool mayBeFirst;

    template <class T>
    T ByLevel(T a, T b, T c) const {
        return std::array{a, b, c}.at(static_cast<int>(level));
    }

    /// An empty piece with a box collider, tagged "True" or "False", in the round or in a child of it. A piece that is
    /// no box, and may lie close to others, is touched within its `outline` instead.
    Object& Element(Vec2 at, Vec2 size, bool isAnswer, Object* parent = nullptr,
                    const std::vector<Vec2>& outline = {}) const;
    /// The shelf that pieces start on, below the stage. Its collider is their `defaultArea`, so add it before them.
    Object& Tray() const;
};

/// What a game's recipe builds with: `GameKit kit(root, brief);`, then Manager, then Rounds.
///
/// The kit makes what every game has: the lesson's scenery, the banner with the instruction and the category, the
/// music, the wrong-answer sound, and the curtain that opens and closes the game.
class GameKit {
public:
    static constexpr const char* instructionSound = "instruction";

    struct Setup {
        QuestionCategory category;
        /// Said by the cast before the curtain: what they want.
        Line invitation;
        /// Shown throughout, and said by Instruct.
        Line instruction;
        /// The tunes of the children of `audios`, in the manager's order. An empty name leaves a silent source, and
        /// `instructionSound` one that says the instruction, for a game that plays it itself.
        std::vector<std::string> sounds;
        std::string music = "game";
    };

    GameKit(Object& root, Brief& brief);

    Brief& brief;
    Random& random;
    Object& managerObject;
    /// The manager's `questionGO`. What all rounds share goes in here; what is added before Rounds lies behind
    /// them. A game that uses `questionAnimator` attaches one to it.
    Object& area;

    /// Call it first. The game is graded by its wrong answers unless GradeByTime, GradeByCount or GradeAlwaysBest
    /// follows.
    template <class T>
    T& Manager(const Setup& setup) {
        T& added = managerObject.Add<T>();
        SetUp(added, setup);
        return added;
    }

    /// `count` rounds for each level, played in order; with the option "shuffled", in a random one.
    std::deque<Round>& Rounds(int count = 3);

    /// For the levels A, B and C, what earns three stars and what two. Call these after Rounds.
    using Limits = std::array<std::array<float, 2>, 3>;
    /// Fewer seconds than these. Adds the stopwatch.
    void GradeByTime(const Limits& seconds);
    /// At least that many right answers.
    void GradeByCount(const Limits& rightAnswers);
    /// Every finished question earns three stars, for a game that never counts a wrong answer.
    void GradeAlwaysBest() { manager->pointStandard = WeekendQManager::PointStandard::AlwaysBestCorrect; }
    /// The seconds that a game which times its questions itself allows at the levels A, B and C, whatever it is
    /// graded by. Call it after Rounds.
    void LimitTime(const std::array<float, 3>& seconds);

    /// The lesson's first character, beside the stage.
    Object& AddHost() const;
    /// Says the instruction, `delay` seconds after `parent` is shown. Put a hand from hints.h with it.
    Object& Instruct(Object& parent, float delay) const;
    /// How long the curtain stays closed after the first question has been shown: what is shown with it and should
    /// be seen waits that long.
    float OpeningSeconds() const { return openingSeconds; }

private:
    WeekendQManager* manager = nullptr;
    std::optional<Line> instruction;
    float openingSeconds = 0;
    std::deque<Round> rounds;

    void SetUp(WeekendQManager& added, const Setup& setup);
    void SetLimits(std::vector<float> EQPointStandardCategory::* field, const Limits& limits);
};

/// Shows or hides the child "Guide" of every round that may come first, for an animator on the area. Such a round
/// puts its hints in a hidden "Guide", so that they play when the game is ready for them.
Clip ShownGuides(const std::deque<Round>& rounds, bool areShown);

/// The state "Cheering" of an animator on the area, a game's end: the character at `path` jumps for joy at `x` for
/// three seconds among confetti that burst at `confettiAt`, with the guides hidden. It adds the confetti to the area,
/// hidden; the caller says where the state leads.
AnimatorState& AddCheering(States& states, Object& area, const std::deque<Round>& rounds, const Character& looks,
                           const std::string& path, float x, Vec2 confettiAt);

/// A shelf for pieces, whose collider, a little larger than it, serves as their `defaultArea`.
Object& AddTray(Object& parent, Vec2 at = stage::trayCentre, Vec2 size = stage::traySize);

/// The line's words in the child's language.
Text& AddCaption(Object& parent, const Line& line, Vec2 at, Vec2 size, TextStyle style = {});

}  // namespace zendalo::content
