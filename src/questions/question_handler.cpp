/*
 * Loads a question into the scene, starts its board animation and clears it away again. Focus
 * shows the canvas and menu and builds the question from the session's bundle; Unfocus hides them
 * and destroys it. Both pass through Reset, so no earlier question or running state survives a
 * change. The remaining methods serve the steps and animator states with the last-step flag, the
 * menu lock, the explanation text and the voices of the current language.
 */
#include "questions/question_handler.h"

#include <fmt/core.h>

#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "frame/localized_components.h"
#include "questions/question_manager.h"
#include "runtime/bundle.h"
#include "runtime/physics.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"

namespace zendalo {

void QuestionHandler::Describe(Type<QuestionHandler>& type) {
    type.Field("canvas", &QuestionHandler::canvas);
    type.Field("incorrectSoundAudio", &QuestionHandler::incorrectSoundAudio);
    type.Field("incorrectKoreanAudio", &QuestionHandler::incorrectKoreanAudio);
    type.Field("incorrectEnglishAudio", &QuestionHandler::incorrectEnglishAudio);
    type.Field("incorrectKhmerAudio", &QuestionHandler::incorrectKhmerAudio);
    type.Field("smallCorrectKoreanAudios", &QuestionHandler::smallCorrectKoreanAudios);
    type.Field("smallCorrectEnglishAudios", &QuestionHandler::smallCorrectEnglishAudios);
    type.Field("smallCorrectKhmerAudios", &QuestionHandler::smallCorrectKhmerAudios);
    type.Field("bigCorrectKoreanAudios", &QuestionHandler::bigCorrectKoreanAudios);
    type.Field("bigCorrectEnglishAudios", &QuestionHandler::bigCorrectEnglishAudios);
    type.Field("bigCorrectKhmerAudios", &QuestionHandler::bigCorrectKhmerAudios);
    type.Field("questionCategoryPanels", &QuestionHandler::questionCategoryPanels);
    type.Field("questionCategoryKoreanTexts", &QuestionHandler::questionCategoryKoreanTexts);
    type.Field("questionCategoryEnlgishGOs", &QuestionHandler::questionCategoryEnlgishGOs);
    type.Field("questionCategoryKhmerGOs", &QuestionHandler::questionCategoryKhmerGOs);
    type.Field("explanationText", &QuestionHandler::explanationText);
    type.Field("menuButtonParent", &QuestionHandler::menuButtonParent);
    type.Field("contentsMenuButtons", &QuestionHandler::contentsMenuButtons);
    type.Field("contentsBoard", &QuestionHandler::contentsBoard);
    type.Field("gasImageGOs", &QuestionHandler::gasImageGOs);
}

void QuestionHandler::OnCreate() {
    Instance = this;
    for (const Ref<Object>& image : gasImageGOs) image->SetActive(false);
    // The scene starts hidden. No question exists yet, which is why Reset tests questionObject
    // before destroying it.
    Unfocus();
}

void QuestionHandler::Focus() {
    canvas->SetEnabled(true);
    // The menu comes first: should the question fail to load, the child can still leave or skip it.
    menuButtonParent->SetActive(true);
    isFocused = true;
    // Loading also resets, so calling Focus again replaces the current question with a fresh copy.
    Init();
}

void QuestionHandler::Unfocus() {
    canvas->SetEnabled(false);
    // The question goes before isFocused turns false, and the reset also frees the menu buttons
    // for the next Focus.
    Reset();
    menuButtonParent->SetActive(false);
    isFocused = false;
}

void QuestionHandler::Init() {
    Reset();
    const ContentsController& session = *ContentsController::Instance;
    const int contentIndex = session.eduSessionInfo.contentIndex;
    // The template is found by content and question index: content 3 with question 1 asks the
    // bundle for "ch3_1".
    const auto source =
        session.QuestionBundle().Get<Template>(fmt::format("ch{0}_{1}", contentIndex, session.questionIndex));
    questionObject = Instantiate(*source, contentsBoard.Get());
    // The template's first child must hold the QuestionManager, as the animator states and steps
    // work through this reference.
    questionManager = questionObject->Child(0).Get<QuestionManager>();
    // The count is set anew for each loaded question: one explanation by default, or 1000 when the
    // manager repeats them.
    explanationCountLimit = questionManager->explanationAnimRepeat ? infiniteExplanationRepeatCount : 1;
    // Needs questionManager from above, because the flag compares its step list with the session's
    // derivedIndex.
    CheckIfLastQuestion();
    // Fired only once questionManager is set, since the board state calls Init on it when entered.
    Get<Animator>().SetTrigger("boardDownTrigger");

    constexpr int lastLoggedContent = 2;
    // Content indexes up to 2 are logged, so 2 still sends an event and 3 does not.
    if (contentIndex <= lastLoggedContent) AnalyticsManager::GetInstance().LogQuestionStart(contentIndex);
}

void QuestionHandler::Reset() {
    Get<AudioSource>().PlayClip(nullptr);
    // A feedback state may be playing, and its exit must not reach for a question that is gone.
    Get<Animator>().Rebind();
    // A feedback state locks these buttons on entry and frees them on exit. A reset may cut that
    // state short, so they are freed here as well.
    SetActiveContentsMenuButtonColliders(true);
    if (questionObject) questionObject->Destroy();
}

void QuestionHandler::CheckIfLastQuestion() {
    // With three steps the flag is true at index 2, since 2 + 1 equals the list size. It is a
    // stored value, so it must be computed again whenever derivedIndex changes.
    isLastQuestion =
        std::ssize(questionManager->GetCurDerivedQuestions()) == ContentsController::Instance->derivedIndex + 1;
}

void QuestionHandler::SetActiveContentsMenuButtonColliders(bool active) {
    // Only the colliders are switched, not the objects, so the buttons stay active in the scene
    // while they are locked.
    for (const Ref<Object>& button : contentsMenuButtons) button->Get<Collider>().SetEnabled(active);
}

void QuestionHandler::ShowExplanation(const std::vector<std::string>& explanations) {
    const int language = ContentsController::Instance->languageIdentifierIndex;
    explanationText->text = language < std::ssize(explanations) ? explanations[language] : "";
    // Applied after each change of text, since the label is shared by the steps and the language
    // is read afresh on every call.
    UseKhmerFontIfNeeded(*explanationText);
}

const Asset<AudioClip>& QuestionHandler::IncorrectAudio() const {
    // The arguments go in the order Korean, English, Khmer, here and in the two getters below; a
    // swapped pair would play the wrong language without any error.
    return ApplicationController::ByLanguage(incorrectKoreanAudio, incorrectEnglishAudio, incorrectKhmerAudio);
}

const QuestionHandler::Clips& QuestionHandler::SmallCorrectAudios() const {
    return ApplicationController::ByLanguage(smallCorrectKoreanAudios, smallCorrectEnglishAudios,
                                             smallCorrectKhmerAudios);
}

const QuestionHandler::Clips& QuestionHandler::BigCorrectAudios() const {
    return ApplicationController::ByLanguage(bigCorrectKoreanAudios, bigCorrectEnglishAudios, bigCorrectKhmerAudios);
}

}  // namespace zendalo
