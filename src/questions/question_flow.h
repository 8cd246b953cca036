#pragma once

#include "runtime/animation.h"

// The behaviours that carry a question from phase to phase. Each sits on a state that ends by itself.

namespace zendalo {

/// Root, after "boardDownTrigger": prepares the manager, then shows the first step.
class QBoardAnimDetection final : public StateBehaviour {
    void OnStateEnter(Animator&) override;
    void OnStateExit(Animator&) override;
};

/// Manager or step, on "hasExplanation": then the question is asked.
class QExplanationAnimDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

/// Manager or step, on "hasComplete": then the praise starts.
class QCompleteAnimDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

/// Root, on "isCorrectSmall": then the next step is shown.
class QCorrectSmallAnimDetection final : public StateBehaviour {
    void OnStateEnter(Animator&) override;
    void OnStateExit(Animator& animator) override;
};

/// Root, on "isCorrectBig": then the story goes on.
class QCorrectBigAnimDetection final : public StateBehaviour {
    void OnStateEnter(Animator&) override;
    void OnStateExit(Animator& animator) override;
};

/// Root, on "isIncorrect": then the same step is shown again.
class QIncorrectAnimDetection final : public StateBehaviour {
    void OnStateEnter(Animator&) override;
    void OnStateExit(Animator& animator) override;
};

}  // namespace zendalo
