#pragma once

#include "runtime/animator.h"
#include "runtime/audio.h"

namespace zendalo {

/// The phases of a step, in their order.
enum class QuestionPhase { Explanation, Question, Complete, Over };

/// What a question's manager and each of its steps both have: for every phase a voice and a child to show, and
/// perhaps an animator state for the explanation and the completion. The lists are indexed by language.
class QuestionPart : public Component {
public:
    static void Describe(Type<QuestionPart>& type);

    std::vector<Asset<AudioClip>> explanationAudios, readingAudios, completeAudios;
    std::vector<std::string> explanations;
    /// This object's own animator has that state.
    bool hasExplanation = false, hasComplete = false;

    /// The children whose names contain "Explanation", "Example" and "Complete".
    Ref<Object> explanationGO, exampleGO, completeGO;

    /// Null when the list is too short or has no clip for the session's language.
    Asset<AudioClip> VoiceFor(QuestionPhase phase) const;
    /// Shows that phase's child, hides the others, and starts its animator state if there is one.
    void ShowPhase(QuestionPhase phase, bool leavesExample);

protected:
    /// Finds the three children, and returns the others whose names contain "Element".
    std::vector<Ref<Object>> ClassifyChildren();
};

}  // namespace zendalo
