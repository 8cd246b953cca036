#pragma once

#include "frame/constants.h"
#include "questions/derived_question.h"

namespace zendalo {

/// The base of every question type, on child 0 of the question object, with the steps as its children.
///
/// Each showing of a step is one attempt, and an attempt has one outcome. A type judges with Solve or Fail, ignores
/// input unless AcceptsInput, and puts its pieces back in ResetAfterWrongAnswer, which a time-out runs too.
class QuestionManager : public QuestionPart {
public:
    static constexpr Color inactivatedCategoryColor = Color::Grey(0.478f);

    static void Describe(Type<QuestionManager>& type);

    std::vector<QuestionCategory> category;  ///< The main one first.
    std::vector<Ref<DerivedQuestion>> aStep, bStep, cStep;
    /// The explanation plays at every showing of a step, and not just once a question.
    bool explanationAnimRepeat = true;

    /// Both belong to the question scene.
    Ref<AudioSource> audioSource;
    Ref<Animator> rootAnimator;

    /// Runs as the board comes down. An override calls the base first.
    virtual void Init();

    const std::vector<Ref<DerivedQuestion>>& GetCurDerivedQuestions() const;
    DerivedQuestion& GetCurDerivedQuestion() const;
    Ref<Timer> GetCurTimer() const { return GetCurDerivedQuestion().timer; }
    void StopTimer();
    void SetInactiveChildren();
    void SetActiveCurDerivedQuestion(bool active);

    /// The step is showing and this attempt has not been judged.
    bool AcceptsInput() const { return verdict == Verdict::Open; }
    /// Judges the attempt right. The small or big outcome, whichever fits, follows at once or after the delay.
    void Solve(float delaySeconds = 0);
    /// Judges the attempt wrong. OnIncorrectAnswer follows at once or after the delay.
    void Fail(float delaySeconds = 0);
    /// These two only judge, for a type that calls the outcome itself later. They return false, and do nothing, when
    /// the attempt has been judged already.
    bool JudgeSolved() { return Judge(Verdict::Solved); }
    bool JudgeWrong() { return Judge(Verdict::Wrong); }

    // The outcomes. Each is ignored when the attempt has had its outcome, or was judged the other way.
    /// Counts a wrong answer and restarts the step.
    virtual void OnIncorrectAnswer();
    /// Counts a wrong answer, and the attempt goes on.
    virtual void OnSoundIncorrectAnswer();
    void OnCorrectSmallAnswer() { OnCorrectAnswer(false); }
    void OnCorrectBigAnswer() { OnCorrectAnswer(true); }

    /// Called by the step at each showing.
    void BeginAttempt() { verdict = Verdict::Open; }
    /// Starts the praise, which leads to the next step or back to the story.
    void Praise(bool isBig);

protected:
    /// Runs at every wrong answer that restarts the step, time-outs included, before the step is hidden.
    virtual void ResetAfterWrongAnswer() {}

private:
    enum class Verdict { Open, Solved, Wrong, Delivered };

    Verdict verdict = Verdict::Delivered;

    bool Judge(Verdict judged);
    bool TakeOutcome(Verdict outcome);
    void OnCorrectAnswer(bool isBig);
    static void SetQuestionCategory(const std::vector<std::string>& categoryStrs);
};

/// On a piece whose idle animation starts again after a wrong answer.
class RockingButtonAnimInitializer final : public Component {
public:
    void ResetRockingButtonAnim();
};

}  // namespace zendalo
