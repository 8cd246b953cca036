#pragma once

#include "frame/constants.h"
#include "weekend/weekend_handler.h"

namespace zendalo {

/// The grading limits of one level, on its step: for the points 0 and 1.
class EQPointStandardCategory final : public Component {
public:
    static void Describe(Type<EQPointStandardCategory>& type);

    std::vector<float> timeLimitForPoint{0, 0}, correctForPoint{0, 0};
};

/// The base of every game's manager, on the first child of the game's template.
///
/// The session makes a question due with `startReset`; the base then shows it and raises OnReset. `isAnimEnd` tells
/// the game to begin it, and the game clears that. A solved question ends in the base OnCorrectAnswer. The session
/// is over after `questionCount` points. Overrides of OnCreate and OnUpdate run the base first; a game that runs
/// its own sequence may leave out the base OnUpdate.
class WeekendQManager : public Component {
public:
    enum class PointStandard { IncorrectNumber, Time, CorrectNumber, AlwaysBestCorrect };

    static void Describe(Type<WeekendQManager>& type);

    QuestionCategory category = QuestionCategory::Discrimination;
    PointStandard pointStandard = PointStandard::IncorrectNumber;
    /// The level's EQPointStandardCategory, if it has one, replaces these.
    std::vector<float> timeLimitForPoint{0, 0}, correctForPoint{0, 0};
    int questionCount = 0;
    /// In a random order a question is destroyed once solved.
    bool isRandomSort = true;
    Ref<Object> openingAndExitGO, questionGO, audios;
    /// The children of each are that level's questions.
    Ref<Object> stepA, stepB, stepC;
    Ref<Text> categoryText;
    Ref<AudioSource> incorrectAudio;
    // Optional.
    Ref<Image> bgPanel;
    std::vector<Asset<Sprite>> bgSprites;  ///< By question index.
    Ref<Object> stopWatch;

    Event<> OnReset;
    Ref<WeekendQHandler> eqHandler;  ///< From the first frame on.
    Ref<EQPointStandardCategory> eqPointStandard;
    Ref<Animator> openingAndExitAnimator, questionAnimator;
    Ref<AudioSource> bgmAudioSource;
    Ref<Text> stopWatchText;
    std::vector<Ref<Object>> curLevelQuestions;
    Ref<Object> curLevelQuestion;
    /// Seconds that the question took; a game that is graded by time writes it.
    float duration = 0;
    bool isAnimEnd = false, startReset = false;
    /// Set by a piece that got a right answer; the game checks and clears it.
    bool checkAnswer = false;

    virtual Routine OnCorrectAnswer(float correctAnimSeconds);
    void OnIncorrectAnswer();
    void SetQuestion();

protected:
    void OnCreate() override;
    void OnUpdate() override;

    /// The source on that child of `audios`.
    AudioSource& AudioAt(int child) const { return audios->Child(child).Get<AudioSource>(); }

private:
    void OnStart() final;
    std::string GetCategoryText() const;
    void SetCurrentStepQuestion(const std::string& userLevel);
    void SetBackgroundImage();
    void SetStopWatch();
    void PlayOpening() { openingAndExitAnimator->SetBool("isReady", true); }
};

/// Shows a lesson's own words on the Text of its object, in the session's language.
class GameCaption final : public Component {
public:
    static void Describe(Type<GameCaption>& type) { type.Field("texts", &GameCaption::texts); }

    std::vector<std::string> texts;  ///< In the order of Language.

private:
    void OnCreate() override;
};

}  // namespace zendalo
