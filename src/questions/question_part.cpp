/*
 * Picks the voice and the visible child for each phase, for a manager and its steps alike.
 * ClassifyChildren fills the child references that ShowPhase switches; a reference that was not
 * found is skipped.
 */
#include "questions/question_part.h"

#include "base/text.h"
#include "sessions/contents_controller.h"

namespace zendalo {

void QuestionPart::Describe(Type<QuestionPart>& type) {
    type.Field("explanationAudios", &QuestionPart::explanationAudios);
    type.Field("readingAudios", &QuestionPart::readingAudios);
    type.Field("completeAudios", &QuestionPart::completeAudios);
    type.Field("explanations", &QuestionPart::explanations);
    type.Field("hasExplanation", &QuestionPart::hasExplanation);
    type.Field("hasComplete", &QuestionPart::hasComplete);
}

// Any phase other than Explanation and Question takes its clip from completeAudios. With two
// clips, language index 2 fails the size check and gives null.
Asset<AudioClip> QuestionPart::VoiceFor(QuestionPhase phase) const {
    const auto& clips = phase == QuestionPhase::Explanation ? explanationAudios
                        : phase == QuestionPhase::Question  ? readingAudios
                                                            : completeAudios;
    const int language = ContentsController::Instance->languageIdentifierIndex;
    return language < std::ssize(clips) ? clips[language] : nullptr;
}

void QuestionPart::ShowPhase(QuestionPhase phase, bool leavesExample) {
    if (explanationGO) explanationGO->SetActive(phase == QuestionPhase::Explanation);
    // With leavesExample set, the example keeps its present state, neither shown nor hidden.
    if (exampleGO && !leavesExample) exampleGO->SetActive(phase == QuestionPhase::Question);
    if (completeGO) completeGO->SetActive(phase == QuestionPhase::Complete);

    Animator* own = Find<Animator>();
    if (own && hasExplanation && phase == QuestionPhase::Explanation) own->SetBool("hasExplanation", true);
    if (own && hasComplete && phase == QuestionPhase::Complete) own->SetBool("hasComplete", true);
}

// The first matching word wins, so "ExplanationElement" becomes the explanation and is not
// returned as an element. Of two children that match the same word, the later one replaces the
// earlier.
std::vector<Ref<Object>> QuestionPart::ClassifyChildren() {
    std::vector<Ref<Object>> elements;
    for (Object* child : Owner().Children()) {
        if (Contains(child->name, "Explanation")) explanationGO = child;
        else if (Contains(child->name, "Example")) exampleGO = child;
        else if (Contains(child->name, "Complete")) completeGO = child;
        else if (Contains(child->name, "Element")) elements.emplace_back(child);
    }
    return elements;
}

}  // namespace zendalo
