/*
 * Creates the session's game on the board and carries it from the opening to the final score
 * through animator states that hand over to one another. Leaving the opening state lets the first
 * question begin. PlayPointAnim grades a solved question, and the end of its animation either
 * makes the next question due or starts the exit. The end of the exit shows the score, and the end
 * of the score sends the child home. The states steer the game through the manager's flags
 * startReset and isAnimEnd.
 */
#include "weekend/weekend_handler.h"

#include <fmt/core.h>

#include "base/text.h"
#include "data/contents_data_manager.h"
#include "frame/analytics_manager.h"
#include "frame/localization_manager.h"
#include "frame/localized_components.h"
#include "questions/question_data_manager.h"
#include "runtime/bundle.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

void WeekendQHandler::Describe(Type<WeekendQHandler>& type) {
    type.Field("contentsBoard", &WeekendQHandler::contentsBoard);
    type.Field("scoreTitleText", &WeekendQHandler::scoreTitleText);
    type.Field("scoreTitleAnimText", &WeekendQHandler::scoreTitleAnimText);
    type.Field("point", &WeekendQHandler::point);
    type.Field("pointImage", &WeekendQHandler::pointImage);
    type.Field("pointSprites", &WeekendQHandler::pointSprites);
    type.Field("scorePointSprite", &WeekendQHandler::scorePointSprite);
    type.Field("pointAudioClip", &WeekendQHandler::pointAudioClip);
    type.Field("effectAudio", &WeekendQHandler::effectAudio);
    type.Field("effectAudioClip", &WeekendQHandler::effectAudioClip);
    type.Method("EffectAudioSound", &WeekendQHandler::EffectAudioSound);
}

void WeekendQHandler::OnCreate() {
    // Set before the game is instantiated, because its manager fetches the handler from here in
    // OnStart.
    Instance = this;
    ContentsController& session = *ContentsController::Instance;
    session.eduSessionSceneType = EduSessionSceneType::Question;
    const auto game =
        session.QuestionBundle().Get<Template>(fmt::format("che{0}", session.eduSessionInfo.contentIndex));
    questionPrefab = Instantiate(*game, contentsBoard.Get());
    animator = Get<Animator>();
    audioSource = Get<AudioSource>();
    eqManager = questionPrefab->Child(0).Get<WeekendQManager>();
    defaultScoreTitleText = categoryString = scoreTitleText->text;
    startTime = Now();
}

void WeekendQHandler::OnUpdate() {
    // Once the title is filled in it no longer equals the default, so later frames skip the work.
    if (eqManager && eqManager->categoryText && scoreTitleText->text == defaultScoreTitleText) {
        scoreTitleText->text = FillIn(Localized("game_score_title"), {eqManager->categoryText->text});
        UseKhmerFontIfNeeded(*scoreTitleText);
    }
}

void WeekendQHandler::PlayPointAnim() {
    // The animation carries the session on, so it starts even if the point cannot be stored.
    animator->SetBool("point", true);
    audioSource->PlayClip(pointAudioClip);
    SetPoint();
}

// Lower is better. Time limits are exclusive: with 30 and 60, a duration of 29.9 gives 0, 30 gives
// 1 and 60 gives 2. Correct counts are inclusive: with 3 and 2, three right answers give 0, two
// give 1 and one gives 2. Mistakes are returned uncapped.
int WeekendQHandler::RawPoint() const {
    using enum WeekendQManager::PointStandard;
    const WeekendQManager& game = *eqManager;
    const auto correct = static_cast<float>(correctAnswerCount);
    switch (game.pointStandard) {
        case IncorrectNumber: return incorrectAnswerCount;
        case Time:
            return game.duration < game.timeLimitForPoint.at(0)   ? 0
                   : game.duration < game.timeLimitForPoint.at(1) ? 1
                                                                  : 2;
        case CorrectNumber:
            return correct >= game.correctForPoint.at(0) ? 0 : correct >= game.correctForPoint.at(1) ? 1 : 2;
        case AlwaysBestCorrect: break;
    }
    return 0;
}

// Caps the raw point, so five mistakes still give 2. The point is appended before the list is read
// at questionIndex, so each question needs exactly one call, made before the index moves on; with
// too few entries at() throws.
void WeekendQHandler::SetPoint() {
    const int given = std::min(RawPoint(), worstPoint);
    point->sprite = pointSprites.at(given);
    pointList.push_back(given);
    QuestionDataManager::Instance->weekendPoint = pointList.at(ContentsController::Instance->questionIndex);
    QuestionDataManager::Instance->UpdateQuestionData();
}

void WeekendQHandler::ScoreAnimSetting() {
    if (std::exchange(isScoreShown, true)) return;
    categoryString = eqManager->categoryText->text;
    for (const Ref<Text>& title : scoreTitleAnimText) {
        title->text = categoryString;
        UseKhmerFontIfNeeded(*title);
    }
    // The lowest point wins: 2, 0 and 1 give 0. With nothing graded, maxScore keeps its initial 0.
    if (!pointList.empty()) maxScore = std::ranges::min(pointList);
    ScorePointSpriteSetting(maxScore);
    animator->SetBool("score", true);
}

void WeekendQHandler::ResetLastQuestionData() {
    correctAnswerCount = incorrectAnswerCount = 0;
    startTime = Now();
}

void EQOpeningAnimDetection::OnStateEnter(Animator& animator) {
    eqManager = animator.Ancestor<WeekendQManager>(1);
    eqManager->startReset = true;
}

void EQOpeningAnimDetection::OnStateExit(Animator& animator) {
    animator.SetBool("isReady", false);
    eqManager->isAnimEnd = true;
    animator.Owner().SetActive(false);
    eqManager->bgmAudioSource->Play();
}

void EQClosingAnimDetection::OnStateExit(Animator& animator) {
    animator.SetBool("isEnd", false);
    animator.Ancestor<WeekendQManager>(1).eqHandler->SetScore();
}

void EQPointAnimDetection::OnStateExit(Animator& animator) {
    animator.SetBool("point", false);
    WeekendQManager& game = *animator.Get<WeekendQHandler>().eqManager;
    ContentsController& session = *ContentsController::Instance;
    // The index counts from 0: with questionCount 3, indices 0 and 1 lead to another question and
    // 2 ends the game. The manager acts on startReset in its own update, after the index has
    // advanced here.
    if (game.questionCount != session.questionIndex + 1) {
        game.startReset = game.isAnimEnd = true;
        ++session.questionIndex;
        return;
    }
    // The opening switched this object off as it ended, so it has to be active again for its
    // animator to play the exit.
    game.openingAndExitGO->SetActive(true);
    game.openingAndExitAnimator->SetBool("isEnd", true);
    ContentsDataManager::MarkEduSessionAsCleared(session.eduSessionInfo.chapterIndex);
    AnalyticsManager::GetInstance().LogContentsFinish(session.eduSessionInfo.chapterIndex);
}

void EQScoreTextAnimDetection::OnStateExit(Animator& animator) {
    animator.SetBool("score", false);
    // This logs the play time first, while the session can still be described.
    ContentsController::Instance->MoveEduSessionScene(EduSessionSceneMoveType::MoveToHome);
}

}  // namespace zendalo
