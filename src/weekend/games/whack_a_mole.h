#pragma once

#include "weekend/weekend_manager.h"

namespace zendalo {

class WhackAMoleEQObject;
class WhackAMoleEQIndicator;

/// Moles pop up one by one from free holes; the child hits the wanted one, the first "Element", three times before
/// the time limit. Hits count as right answers; taps on the others only earn the wrong sound.
///
/// A question's child 0 is its indicator, children 1 to n/2 are the holes of the upper row, and the children named
/// "Element" are the moles. The lower row of holes are the children of the level's `backgroundDn`.
class WhackAMoleEQManager final : public WeekendQManager {
public:
    static constexpr float opSoundSeconds = 0.9f, opShowSeconds = 2.1f;
    static constexpr float beginShowSeconds = 1.5f, beginIndicatorSeconds = 1.5f;
    static constexpr float popSeconds = 2.5f, minPopSpeed = 1, maxPopSpeed = 1.6f;
    static constexpr float readySeconds = 1.5f, decoyReadySecondsAtA = 4.6f;
    static constexpr float hitSeconds = 1.5f, hitRestSeconds = 1.5f;
    static constexpr int hitsToWin = 3;

    static void Describe(Type<WhackAMoleEQManager>& type);

    std::vector<Ref<WhackAMoleEQObject>> eqObjects;  ///< Entry 0 is the wanted mole.
    bool isBeginAnimEnd = false, isOpeningAnimEnd = false, isCorrectAnswer = false, isTimeOut = false;
    std::vector<bool> isQuestionReady;
    /// Of the holes of the child's level: the upper row, then the lower one, each from the left.
    std::vector<Vec2> holePosition;
    int userLevel = 0;
    std::vector<Ref<Animator>> holeAnimator;
    std::vector<bool> isCharge;  ///< The hole is taken by a popping mole.
    Ref<WhackAMoleEQIndicator> indicator;
    /// By level.
    std::vector<Ref<Object>> backgroundUp{3}, backgroundDn{3};
    Ref<AudioSource> opAudio, indicatorAudio, appearanceAudio;

    Routine StartOpAnim(int level);
    Routine PlayBeginAnimation();
    Routine RandomMoving(Ref<WhackAMoleEQObject> objectA, int i);
    Routine CorrectAnswer();
    void TimeLimiter();
    int HoleCount() const { return static_cast<int>(holePosition.size()); }

private:
    RoutineHandle opening;

    void OnCreate() override;
    void OnUpdate() override;
    void LocateHole(const std::string& level);
    void ResetQuestion();
};

/// A mole, four levels below its manager. Its animator pops it with "begin" and shows a hit with "complete".
class WhackAMoleEQObject final : public Component {
public:
    static constexpr float failSeconds = 1, failSpeed = 2, hitSpeed = 1.5f;

    static void Describe(Type<WhackAMoleEQObject>& type);

    Ref<WhackAMoleEQManager> eqManager;
    Ref<Animator> animator;
    Ref<AudioSource> correctAudio;
    bool isCorrectAnimEnd = true, isFailAnimEnd = true;

    /// Its tap.
    void OnClick();
    Routine IncorrectAnswer();

private:
    void OnCreate() override;
};

/// Three lights, one for each hit; its animator hears the count as "indicator".
class WhackAMoleEQIndicator final : public Component {
public:
    static void Describe(Type<WhackAMoleEQIndicator>& type);

    Ref<WhackAMoleEQManager> eqManager;
    std::vector<Ref<Object>> Lights{3};
    std::vector<Ref<Image>> Images{3};
    Ref<Animator> animator;

    void SetState(int correctNumber);

private:
    void OnCreate() override;
};

}  // namespace zendalo
