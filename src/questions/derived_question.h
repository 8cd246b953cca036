#pragma once

#include "questions/question_part.h"
#include "questions/timer.h"

namespace zendalo {

class QuestionManager;

/// One step of a question, on a child of the manager. Each showing starts it afresh: an optional explanation, the
/// question itself, and after a right answer an optional completion.
class DerivedQuestion final : public QuestionPart {
public:
    static void Describe(Type<DerivedQuestion>& type);

    /// The example and the pieces stay in sight during the completion.
    bool withExampleLeftOnComplete = false;
    Ref<Timer> timer;
    float timeDuration = 0;

    Ref<QuestionManager> qManager;
    /// The answer pieces, in child order at the last showing.
    std::vector<Ref<Object>> elementGOs;
    QuestionPhase phase = QuestionPhase::Over;

    void PlayQuestion();
    void PlayComplete();
    void SetActiveElements(bool isActive);
    int CountElementsTagged(std::string_view tag) const;

private:
    void OnEnable() override;
    void OnDisable() override { phase = QuestionPhase::Over; }
    void Enter(QuestionPhase next, std::string_view noVoiceMessage);
};

}  // namespace zendalo
