#pragma once

#include "runtime/animator.h"
#include "runtime/audio.h"
#include "runtime/text.h"

namespace zendalo {

class WeekendQManager;

/// The root of the scene "GameEduSession". It puts the session's game on its board, grades each finished question
/// from 0 (best) to 2, stores that point, shows the final score and sends the child home.
class WeekendQHandler final : public Component {
public:
    static constexpr int worstPoint = 2;

    static void Describe(Type<WeekendQHandler>& type);

    static inline Singleton<WeekendQHandler> Instance;

    Ref<Object> contentsBoard;
    Ref<Text> scoreTitleText;
    std::vector<Ref<Text>> scoreTitleAnimText;
    /// The mark of the last question and that of the session, with their sprites by point.
    Ref<Image> point, pointImage;
    std::vector<Asset<Sprite>> pointSprites, scorePointSprite;
    Asset<AudioClip> pointAudioClip;
    Ref<AudioSource> effectAudio;
    std::vector<Asset<AudioClip>> effectAudioClip;

    Ref<WeekendQManager> eqManager;
    // Of the current question.
    int incorrectAnswerCount = 0, correctAnswerCount = 0;
    double startTime = 0;
    /// The point of each graded question, in the order given.
    std::vector<int> pointList;
    /// The final score: the session's best point.
    int maxScore = 0;

    /// Grades the finished question. A game must let the animation end before it calls this again.
    void PlayPointAnim();
    /// Shows the final score, which ends the session. Asking again changes nothing.
    void SetScore() { ScoreAnimSetting(); }
    void ScoreAnimSetting();
    void ResetLastQuestionData();
    void EffectAudioSound(int clipNum) { effectAudio->PlayClip(effectAudioClip.at(clipNum)); }

private:
    Ref<Animator> animator;
    Ref<AudioSource> audioSource;
    Ref<Object> questionPrefab;
    std::string defaultScoreTitleText, categoryString;
    bool isScoreShown = false;

    void OnCreate() override;
    void OnUpdate() override;
    int RawPoint() const;
    void SetPoint();
    void ScorePointSpriteSetting(int score) { pointImage->sprite = scorePointSprite.at(score); }
};

// These two sit on a game's opening and exit animator, whose object is a child of the manager's.

/// The first question is set up behind the opening, and begins when that is over.
class EQOpeningAnimDetection final : public StateBehaviour {
    Ref<WeekendQManager> eqManager;

    void OnStateEnter(Animator& animator) override;
    void OnStateExit(Animator& animator) override;
};

class EQClosingAnimDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

// These three sit on the handler's animator.

/// Makes the next question due, or starts the game's exit after the last.
class EQPointAnimDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

class EQScorePointAnimDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override { animator.SetBool("end", true); }
};

/// Sends the child home.
class EQScoreTextAnimDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

}  // namespace zendalo
