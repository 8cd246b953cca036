/*
 * Carries one step of a question from explanation to question to completion. Enabling the object
 * starts the step, and each change of phase goes through Enter, which sets the phase, updates the
 * manager and the step, and plays a voice. The phase set here is what the animator states in
 * question_flow.cpp test before they call PlayQuestion or start the praise.
 */
#include "questions/derived_question.h"

#include "frame/debug_logger.h"
#include "questions/question_data_manager.h"
#include "questions/question_handler.h"
#include "questions/question_manager.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"

namespace zendalo {

void DerivedQuestion::Describe(Type<DerivedQuestion>& type) {
    type.Extends<QuestionPart>();
    type.Field("withExampleLeftOnComplete", &DerivedQuestion::withExampleLeftOnComplete);
    type.Field("timer", &DerivedQuestion::timer);
    type.Field("timeDuration", &DerivedQuestion::timeDuration);
}

void DerivedQuestion::OnEnable() {
    // Runs only while qManager is unset, so a step shown again after a wrong answer keeps its
    // error count and touch trace.
    if (!qManager) {
        qManager = Ancestor<QuestionManager>(1);
        QuestionDataManager::Instance->Reset();
    }
    QuestionHandler& handler = *QuestionHandler::Instance;
    const bool hasOwnText = ContentsController::Instance->languageIdentifierIndex < std::ssize(explanations);
    // With two entries and language index 2 the step's own list is too short, so the manager's
    // list is used. An empty list leaves the shared text as it was.
    if (!explanations.empty()) handler.ShowExplanation(hasOwnText ? explanations : qManager->explanations);

    elementGOs = ClassifyChildren();
    qManager->BeginAttempt();
    // The limit drops by one when an explanation ends. At 0 a repeated showing goes straight to
    // the question.
    if ((qManager->hasExplanation || hasExplanation) && handler.explanationCountLimit > 0) {
        SetActiveElements(false);
        Enter(QuestionPhase::Explanation, "There is no explanation audio.");
    } else {
        PlayQuestion();
    }
}

void DerivedQuestion::Enter(QuestionPhase next, std::string_view noVoiceMessage) {
    phase = next;
    const bool leavesExample = next == QuestionPhase::Complete && withExampleLeftOnComplete;
    qManager->ShowPhase(next, leavesExample);
    ShowPhase(next, leavesExample);

    // The step's own voice wins over the manager's. With neither, the phase still runs and only a
    // log line is written.
    const Asset<AudioClip> voice = VoiceFor(next) ? VoiceFor(next) : qManager->VoiceFor(next);
    if (voice) qManager->audioSource->PlayClip(voice);
    else DebugLogger::Log(noVoiceMessage);
}

void DerivedQuestion::PlayQuestion() {
    Enter(QuestionPhase::Question, "ReadingAudio is not set on both derived question and question manager.");
    // After an explanation the pieces are still inactive here, and with a timer this method does
    // not show them itself.
    if (timer) timer->Init(timeDuration, *this);
    else SetActiveElements(true);
    // Timing starts when the question is asked, so listening to the explanation does not lower the
    // points.
    QuestionDataManager::Instance->SetStartTime(Now());
    QuestionDataManager::Instance->CheckDragDataEnvironment();
}

void DerivedQuestion::PlayComplete() {
    if (!withExampleLeftOnComplete) SetActiveElements(false);
    Enter(QuestionPhase::Complete, "There is no complete audio.");
}

void DerivedQuestion::SetActiveElements(bool isActive) {
    // Loops over a copy, so a change to elementGOs while a piece is being switched cannot
    // invalidate the loop.
    for (const Ref<Object>& element : std::vector(elementGOs)) {
        if (element) element->SetActive(isActive);
    }
}

int DerivedQuestion::CountElementsTagged(std::string_view tag) const {
    return static_cast<int>(
        std::ranges::count_if(elementGOs, [&](const Ref<Object>& element) { return element && element->tag == tag; }));
}

}  // namespace zendalo
