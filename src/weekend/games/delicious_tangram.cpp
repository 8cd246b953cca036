/*
 * Plays the tangram pictures of one level in turn. Pieces count themselves into AnswerCount when
 * they are enabled, and a correct drop takes one off; the drop that reaches zero starts ClearAnim.
 * That routine shows the treat, reports the correct answer, and then either cues the next
 * picture's pieces or ends the game. PlayBeginAnimation gives the opening cues, and ClearAnim
 * itself repeats the outline cue between pictures.
 */
#include "weekend/games/delicious_tangram.h"

#include "data/contents_data_manager.h"

namespace zendalo {

void DeliciousTangramEQManager::Describe(Type<DeliciousTangramEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("questionAnim", &DeliciousTangramEQManager::questionAnim);
    type.Field("arteAnim", &DeliciousTangramEQManager::arteAnim);
    type.Field("clearASprite", &DeliciousTangramEQManager::clearASprite);
    type.Field("clearBSprite", &DeliciousTangramEQManager::clearBSprite);
    type.Field("clearCSprite", &DeliciousTangramEQManager::clearCSprite);
    type.Field("clearObject", &DeliciousTangramEQManager::clearObject);
    type.Field("clearImage", &DeliciousTangramEQManager::clearImage);
    type.Method("Clear", &DeliciousTangramEQManager::Clear);
}

void DeliciousTangramEQManager::OnCreate() {
    WeekendQManager::OnCreate();
    correctSound = AudioAt(1);
    bigCorrectSound = AudioAt(2);
    arteSound = AudioAt(3);
    userLevel = ContentsDataManager::Record().level;
    // Counted down by ClearAnim: with three questions it runs 3, 2, 1, 0, and the game ends at 0.
    instepCount = static_cast<int>(curLevelQuestions.size());
    ClearImageSetting();
    OnReset.Add(this, &DeliciousTangramEQManager::ResetQuestion);
}

// Needs userLevel to be set already. A level other than "A", "B" or "C" leaves the list empty.
void DeliciousTangramEQManager::ClearImageSetting() {
    if (userLevel == "A") clearSelectSprite = clearASprite;
    if (userLevel == "B") clearSelectSprite = clearBSprite;
    if (userLevel == "C") clearSelectSprite = clearCSprite;
}

void DeliciousTangramEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    // The routine clears isAnimEnd before its first wait, so later frames do not start it again.
    if (isAnimEnd) StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
}

Routine DeliciousTangramEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    questionAnim->SetBool("Start", true);
    co_await Seconds(boardSeconds);
    questionAnim->SetBool("QusetionStart", true);
    co_await Seconds(outlineSeconds);
    StartElement();
}

void DeliciousTangramEQManager::StartElement() const {
    // Only the first animator found gets the cue; a picture without one is left as it is.
    const std::vector<Animator*> animators = curLevelQuestion->FindAllBelow<Animator>();
    if (!animators.empty()) animators.front()->SetBool("StartElement", true);
}

Routine DeliciousTangramEQManager::ClearAnim() {
    --instepCount;
    co_await Seconds(1.5f);
    curLevelQuestion->SetActive(false);
    clearObject->SetActive(true);
    bigCorrectSound->Play();
    // spriteNum is still the index of the picture just finished, and moves on only after this. The
    // list needs an entry for each picture, as at() throws past its end.
    clearImage->sprite = clearSelectSprite.at(spriteNum);
    co_await Seconds(2);
    ++spriteNum;
    questionAnimator->SetBool("True", true);
    co_await Seconds(0.1f);
    questionAnimator->SetBool("True", false);
    questionAnim->SetBool("QusetionStart", false);
    co_await Seconds(2);
    questionAnimator->SetBool("True", false);
    arteAnim->SetActive(true);
    co_await Seconds(0.7f);
    arteSound->Play();
    co_await Seconds(1);
    // Started without waiting for it, so the three seconds below run alongside. StartElement()
    // reads curLevelQuestion after the waits and cues whichever picture is current by then.
    StartRoutine(OnCorrectAnswer(0.1f));
    co_await Seconds(3);
    clearObject->SetActive(false);
    if (instepCount > 0) {
        questionAnim->SetBool("QusetionStart", true);
        arteAnim->SetActive(false);
        co_await Seconds(3);
        StartElement();
    } else {
        openingAndExitGO->SetActive(true);
        openingAndExitAnimator->SetBool("isEnd", true);
        co_await Seconds(1.5f);
        eqHandler->SetScore();
    }
}

void DeliciousTangramEQObject::OnCreate() {
    // Set first, because OnEnable and both handlers go through it.
    dtManager = Ancestor<DeliciousTangramEQManager>(5);
    Init();
    OnCorrectAnswer.Add(this, &DeliciousTangramEQObject::CorrectAnswer);
    OnIncorrectAnswer.Add(this, &DeliciousTangramEQObject::IncorrectAnswer);
}

void DeliciousTangramEQObject::CorrectAnswer() {
    --dtManager->AnswerCount;
    dtManager->correctSound->Play();
    if (dtManager->AnswerCount == 0) dtManager->Clear();
}

void DeliciousTangramEQObject::ResetPosition() {
    const Object& home = *defaultArea;
    // Only x and y come from the home; the depth is fixed. A home at (3, 1, 0) puts the piece at
    // (3, 1, -10).
    Owner().SetLocalPosition(Vec3(Vec2(home.LocalPosition()), restingDepth));
    Owner().SetLocalAngle(home.LocalAngle());
}

}  // namespace zendalo
