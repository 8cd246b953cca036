/*
 * Runs the question cycle that the games share. On creation it collects the questions of the
 * child's level, and on start it plays the opening. Whenever startReset is set, the next update
 * shows a question, clears the handler's counts and raises OnReset. The game reports back through
 * OnCorrectAnswer, which leads to grading by the handler, or OnIncorrectAnswer, which only counts
 * the mistake.
 */
#include "weekend/weekend_manager.h"

#include "data/contents_data_manager.h"
#include "frame/application_controller.h"
#include "frame/localization_manager.h"
#include "frame/localized_components.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"

namespace zendalo {

void EQPointStandardCategory::Describe(Type<EQPointStandardCategory>& type) {
    type.Field("timeLimitForPoint", &EQPointStandardCategory::timeLimitForPoint);
    type.Field("correctForPoint", &EQPointStandardCategory::correctForPoint);
}

void WeekendQManager::Describe(Type<WeekendQManager>& type) {
    type.Field("category", &WeekendQManager::category);
    type.Field("pointStandard", &WeekendQManager::pointStandard);
    type.Field("timeLimitForPoint", &WeekendQManager::timeLimitForPoint);
    type.Field("correctForPoint", &WeekendQManager::correctForPoint);
    type.Field("questionCount", &WeekendQManager::questionCount);
    type.Field("isRandomSort", &WeekendQManager::isRandomSort);
    type.Field("openingAndExitGO", &WeekendQManager::openingAndExitGO);
    type.Field("questionGO", &WeekendQManager::questionGO);
    type.Field("audios", &WeekendQManager::audios);
    type.Field("stepA", &WeekendQManager::stepA);
    type.Field("stepB", &WeekendQManager::stepB);
    type.Field("stepC", &WeekendQManager::stepC);
    type.Field("categoryText", &WeekendQManager::categoryText);
    type.Field("incorrectAudio", &WeekendQManager::incorrectAudio);
    type.Field("bgPanel", &WeekendQManager::bgPanel);
    type.Field("bgSprites", &WeekendQManager::bgSprites);
    type.Field("stopWatch", &WeekendQManager::stopWatch);
}

void WeekendQManager::OnCreate() {
    bgmAudioSource = Get<AudioSource>();
    categoryText->text = GetCategoryText();
    UseKhmerFontIfNeeded(*categoryText);
    ContentsController::Instance->questionCategory = {NameOf(category)};
    openingAndExitAnimator = openingAndExitGO->Get<Animator>();
    questionAnimator = questionGO->Find<Animator>();
    SetBackgroundImage();
    SetCurrentStepQuestion(ContentsDataManager::Record().level);
}

void WeekendQManager::OnStart() {
    eqHandler = *WeekendQHandler::Instance;
    SetStopWatch();
    // Comes last: the opening's state sets startReset, and the update that answers it uses
    // eqHandler.
    PlayOpening();
}

void WeekendQManager::OnUpdate() {
    // Testing the flag also clears it, so each request sets up one question. The question is
    // chosen and the counts are zeroed before OnReset, so its listeners find curLevelQuestion
    // already active.
    if (!std::exchange(startReset, false)) return;
    SetQuestion();
    eqHandler->ResetLastQuestionData();
    OnReset.Raise();
    SetBackgroundImage();
}

std::string WeekendQManager::GetCategoryText() const {
    // The badge of a game names its category as the badges of the stories and the reports do.
    const auto index = static_cast<std::size_t>(category);
    if (index >= Constants::questionCategories.size()) return "";
    return Localized(Constants::questionCategoryLanguageParams.at(Constants::questionCategories[index]));
}

void WeekendQManager::SetCurrentStepQuestion(const std::string& userLevel) {
    for (const Ref<Object>& step : {stepA, stepB, stepC}) step->SetActive(false);
    // A child who has no level yet gets the easiest.
    Object& step = *(userLevel == "C" ? stepC : userLevel == "B" ? stepB : stepA);
    step.SetActive(true);
    for (Object* question : step.Children()) curLevelQuestions.emplace_back(question);
    eqPointStandard = step.Find<EQPointStandardCategory>();
    // A level without its own limits keeps those set on the manager.
    if (!eqPointStandard) return;
    timeLimitForPoint = eqPointStandard->timeLimitForPoint;
    correctForPoint = eqPointStandard->correctForPoint;
}

void WeekendQManager::SetBackgroundImage() {
    // A game with a panel needs a sprite for every question index it reaches, as at() throws
    // beyond the list.
    if (bgPanel) bgPanel->sprite = bgSprites.at(ContentsController::Instance->questionIndex);
}

void WeekendQManager::SetStopWatch() {
    if (!stopWatch) return;
    stopWatch->SetActive(pointStandard == PointStandard::Time);
    // For games not graded by time the watch is hidden and stopWatchText stays null.
    if (stopWatch->IsActiveSelf()) stopWatchText = stopWatch->Child(0).Get<Text>();
}

// In random order the drawn question leaves the list, so none comes twice and the level needs at
// least questionCount questions: with five and a count of 3, two are never shown. In fixed order
// the list stays whole and questionIndex picks directly.
void WeekendQManager::SetQuestion() {
    const int index = isRandomSort ? Dice().IndexIn(curLevelQuestions) : ContentsController::Instance->questionIndex;
    curLevelQuestion = curLevelQuestions.at(index);
    // Runs before the erase below, since a question already removed from the list would not be
    // switched on here.
    for (const Ref<Object>& question : curLevelQuestions) question->SetActive(question == curLevelQuestion);
    if (isRandomSort) curLevelQuestions.erase(curLevelQuestions.begin() + index);
}

// The solved question is destroyed before the wait, so the game's closing animation cannot rely on
// objects inside it when the order is random. SetQuestion has already dropped it from the list, so
// later questions do not touch it.
Routine WeekendQManager::OnCorrectAnswer(float correctAnimSeconds) {
    if (isRandomSort && curLevelQuestion) curLevelQuestion->Destroy();
    co_await Seconds(correctAnimSeconds);
    eqHandler->PlayPointAnim();
}

void WeekendQManager::OnIncorrectAnswer() {
    incorrectAudio->Play();
    // The count affects the point only under PointStandard::IncorrectNumber.
    ++eqHandler->incorrectAnswerCount;
}

void GameCaption::OnCreate() {
    // Throws when the lesson has no text for the session's language.
    Get<Text>().text = texts.at(ContentsController::Instance->languageIdentifierIndex);
    UseKhmerFontIfNeeded(Get<Text>());
}

}  // namespace zendalo
