/*
 * Carries each attempt from its first judgement to a single delivered outcome. BeginAttempt opens
 * the verdict, Judge closes it as solved or wrong and stops the timer, and TakeOutcome lets the
 * matching outcome through once. That outcome, called at once or after a delay, plays the feedback
 * and updates the counts or the stored answer. The learner's level and the session's derivedIndex
 * select the step these methods work on.
 */
#include "questions/question_manager.h"

#include "data/contents_data_manager.h"
#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "questions/question_data_manager.h"
#include "questions/question_handler.h"
#include "runtime/world.h"
#include "sessions/contents_controller.h"

namespace zendalo {

void QuestionManager::Describe(Type<QuestionManager>& type) {
    type.Extends<QuestionPart>();
    type.Field("category", &QuestionManager::category);
    type.Field("aStep", &QuestionManager::aStep);
    type.Field("bStep", &QuestionManager::bStep);
    type.Field("cStep", &QuestionManager::cStep);
    type.Field("explanationAnimRepeat", &QuestionManager::explanationAnimRepeat);
    // Solve and Fail refer to three of these outcomes by the same strings, so a rename has to be
    // made in both places.
    type.Method("OnIncorrectAnswer", &QuestionManager::OnIncorrectAnswer);
    type.Method("OnSoundIncorrectAnswer", &QuestionManager::OnSoundIncorrectAnswer);
    type.Method("OnCorrectSmallAnswer", &QuestionManager::OnCorrectSmallAnswer);
    type.Method("OnCorrectBigAnswer", &QuestionManager::OnCorrectBigAnswer);
}

// QuestionHandler and ContentsController must already have their instances. Only the three phase
// children found by ClassifyChildren are kept here; the returned elements are not used.
void QuestionManager::Init() {
    std::vector<std::string> names;
    for (const QuestionCategory each : category) names.push_back(NameOf(each));
    SetQuestionCategory(names);
    QuestionHandler& handler = *QuestionHandler::Instance;
    handler.ShowExplanation(explanations);
    audioSource = handler.Get<AudioSource>();
    rootAnimator = handler.Get<Animator>();
    ClassifyChildren();
    // The names are moved away last, because SetQuestionCategory still reads them above.
    ContentsController::Instance->questionCategory = std::move(names);
}

// In Korean all category texts stay and only their colour tells which apply. In the other
// languages the badges themselves are shown or hidden. A text is matched by its object's name, a
// badge by its key.
void QuestionManager::SetQuestionCategory(const std::vector<std::string>& categoryStrs) {
    const QuestionHandler& handler = *QuestionHandler::Instance;
    const std::string language = ApplicationController::Language();
    const auto has = [&](const std::string& name) { return std::ranges::count(categoryStrs, name) > 0; };

    for (const auto& [panelLanguage, panel] : handler.questionCategoryPanels)
        panel->SetActive(panelLanguage == language);
    if (language == NameOf(Language::Korean)) {
        for (const Ref<Text>& text : handler.questionCategoryKoreanTexts)
            text->color = has(text->Owner().name) ? white : inactivatedCategoryColor;
        return;
    }
    const bool isKhmer = language == NameOf(Language::Khmer);
    // Every language except Korean and Khmer uses the English badges.
    for (const auto& [name, badge] : isKhmer ? handler.questionCategoryKhmerGOs : handler.questionCategoryEnlgishGOs)
        badge->SetActive(has(name));
}

// The level has to be exactly "A", "B" or "C"; an empty or other value throws instead of falling
// back to a list.
const std::vector<Ref<DerivedQuestion>>& QuestionManager::GetCurDerivedQuestions() const {
    const std::string& level = ContentsDataManager::Record().level;
    if (level == "A") return aStep;
    if (level == "B") return bStep;
    if (level == "C") return cStep;
    throw std::invalid_argument("The user level is not set properly.");
}

// An index past the end of the level's list throws from at().
DerivedQuestion& QuestionManager::GetCurDerivedQuestion() const {
    return *GetCurDerivedQuestions().at(ContentsController::Instance->derivedIndex);
}

void QuestionManager::StopTimer() {
    if (const Ref<Timer> timer = GetCurTimer()) timer->Stop();
}

void QuestionManager::SetInactiveChildren() {
    for (Object* child : Owner().Children()) child->SetActive(false);
}

void QuestionManager::SetActiveCurDerivedQuestion(bool active) { GetCurDerivedQuestion().Owner().SetActive(active); }

// The first judgement wins. A time-out or second answer that arrives while a delayed outcome is
// pending finds the verdict closed and changes nothing.
bool QuestionManager::Judge(Verdict judged) {
    if (verdict != Verdict::Open) return false;
    verdict = judged;
    StopTimer();
    return true;
}

// The result of Judge is ignored on purpose, since Solve or Fail may have judged already. After
// Fail(0.5) the verdict is Wrong, so the later OnIncorrectAnswer matches and turns it into
// Delivered; a second call no longer matches. A direct time-out goes from Open through Wrong to
// Delivered in one call.
bool QuestionManager::TakeOutcome(Verdict outcome) {
    Judge(outcome);
    if (verdict != outcome) return false;
    verdict = Verdict::Delivered;
    return true;
}

void QuestionManager::Solve(float delaySeconds) {
    if (!JudgeSolved()) return;
    // Small or big is settled when the attempt is judged, not when the delay ends.
    const char* outcome = QuestionHandler::Instance->isLastQuestion ? "OnCorrectBigAnswer" : "OnCorrectSmallAnswer";
    if (delaySeconds > 0) Invoke(outcome, delaySeconds);
    else Call(outcome);
}

void QuestionManager::Fail(float delaySeconds) {
    if (!JudgeWrong()) return;
    if (delaySeconds > 0) Invoke("OnIncorrectAnswer", delaySeconds);
    else OnIncorrectAnswer();
}

void QuestionManager::OnIncorrectAnswer() {
    if (!TakeOutcome(Verdict::Wrong)) return;
    for (const Ref<Object>& element : GetCurDerivedQuestion().elementGOs) {
        auto* rocking = element ? element->Find<RockingButtonAnimInitializer>() : nullptr;
        if (!rocking) break;
        rocking->ResetRockingButtonAnim();
    }
    ++QuestionDataManager::Instance->incorrectAnswerCount;
    audioSource->PlayClip(QuestionHandler::Instance->IncorrectAudio());
    rootAnimator->SetBool("isIncorrect", true);
    AnalyticsManager::GetInstance().LogQuestionIncorrect();
    // The verdict is already Delivered here, so AcceptsInput is false while an override puts its
    // pieces back.
    ResetAfterWrongAnswer();
}

// The verdict stays open and the timer keeps running, so one attempt can count several of these.
void QuestionManager::OnSoundIncorrectAnswer() {
    if (!AcceptsInput()) return;
    ++QuestionDataManager::Instance->incorrectAnswerCount;
    audioSource->PlayClip(QuestionHandler::Instance->incorrectSoundAudio);
}

void QuestionManager::OnCorrectAnswer(bool isBig) {
    if (!TakeOutcome(Verdict::Solved)) return;
    // The feedback starts first, so that a result that cannot be stored does not strand the child on a solved step.
    DerivedQuestion& step = GetCurDerivedQuestion();
    // A completion on either the step or the manager takes the place of the praise here.
    if (step.hasComplete || hasComplete) step.PlayComplete();
    else Praise(isBig);
    QuestionDataManager::Instance->SetAnswerTime(Now());
    QuestionDataManager::Instance->UpdateQuestionData();
}

void QuestionManager::Praise(bool isBig) {
    const QuestionHandler& handler = *QuestionHandler::Instance;
    audioSource->PlayClip(Dice().Pick(isBig ? handler.BigCorrectAudios() : handler.SmallCorrectAudios()));
    rootAnimator->SetBool(isBig ? "isCorrectBig" : "isCorrectSmall", true);
}

void RockingButtonAnimInitializer::ResetRockingButtonAnim() {
    if (auto* animator = Find<Animator>()) animator->Rebind();
}

}  // namespace zendalo
