#pragma once

#include "runtime/input.h"
#include "runtime/physics.h"
#include "runtime/visuals.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class TubeDartEQMapObjects;
class TubeDartEQSets;
class TubeDartEQObjects;

/// Dart boards: each question opens on a map screen, where the child picks one of four worlds (or the game picks
/// one after a while). Its boards come in, and on each the child hits the one wanted target among decoys, against
/// the clock. A question has one or two small steps of boards; a small step that runs out of time fails and starts
/// again, and each small step that needed that counts one wrong answer.
///
/// A level step holds one question per map, in the order of the map buttons. A question's children 0 and 1 are its
/// small steps, whose children are boards; a small step of exactly two boards ends the question.
class TubeDartEQManager final : public WeekendQManager {
public:
    static constexpr float autoSelectSeconds = 20, mapPickSeconds = 1.5f, mapInSeconds = 1.2f;
    static constexpr float failSeconds = 2, pointSeconds = 1.5f, mapBackSeconds = 1;
    /// How much of the time bar a second fills.
    static constexpr float timerScalePerSecond = 0.034f;

    static void Describe(Type<TubeDartEQManager>& type);

    std::vector<Ref<TubeDartEQSets>> eqSets;
    std::vector<Ref<TubeDartEQMapObjects>> eqMapObjects;
    bool isQuestionReady = false, isTimeOut = false, isFail = false, isSelectingMapEnd = false, isSetFinish = false;
    bool isCorrectAnimEnd = true;
    int clearCount = 0, smallStep = 0;
    Ref<Object> timerBar, selectBoard;
    int tempCount = 0;
    Ref<AudioSource> BgAudio;
    Ref<Animator> boardAnim;
    /// Set from the end of a question's last small step until the next question has been set up: the map screen
    /// takes no choice meanwhile, since the next question is not ready for it.
    bool isWaitingForReset = false;

    Routine SelectTheMap(TubeDartEQMapObjects& objectA);
    Routine BackToTheSelectMap();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void ResetQuestion();
    void TimeLimiter();
    Routine TimeOut();
    Object& TimerFill() const { return timerBar->Child(1).Child(0); }
};

/// A map button on the map screen. Its object's name is its map's.
class TubeDartEQMapObjects final : public Component {
public:
    static void Describe(Type<TubeDartEQMapObjects>& type);

    Ref<TubeDartEQManager> eqManager;
    Ref<Animator> animator;
    Ref<AudioSource> clickAudio;
    bool isPlayEnd = true;
    std::string MapName;

    void OnButtonClicked();

private:
    void OnCreate() override;
};

/// A board with its character: child 0 is the board, whose "Element" children are its targets, and child 1 the
/// character.
class TubeDartEQSets final : public Component {
public:
    static constexpr float beginDelaySeconds = 1, beginSeconds = 2, correctSeconds = 2.5f, incorrectSeconds = 1.5f;

    static void Describe(Type<TubeDartEQSets>& type);

    std::vector<Ref<TubeDartEQObjects>> eqObjects;
    Ref<TubeDartEQManager> eqManager;
    bool isBeginAnimEnd = false, isCorrectAnswer = false, isAnswerAnimEnd = true;
    Ref<Animator> BoardAnim, CharacterAnim;
    Ref<AudioSource> correctAudio, incorrectAudio;

    Routine PlayBeginAnimation();
    Routine FailAnswer();
    Routine CorrectAnswer(TubeDartEQObjects& eqObject);
    Routine IncorrectAnswer(TubeDartEQObjects& eqObject);
    /// Clears the board's and the character's reactions.
    void ResetQuestion();

private:
    void OnCreate() override;
};

/// A target on a board, tagged "True" for the wanted one. Its child 0 is its picture: one named "extra", or a set
/// of variants of which one is shown.
class TubeDartEQObjects final : public Component, public PointerListener {
public:
    static void Describe(Type<TubeDartEQObjects>& type);

    Ref<TubeDartEQSets> eqSets;
    Ref<PolygonCollider> col;

    void RandomImage();
    void OnButtonClicked();

private:
    void OnCreate() override;
    void OnRelease() override;
};

}  // namespace zendalo
