/*
 * Gives each question a visitor who asks for the bones and cheers when they are back.
 * ResetQuestion hides the pieces and picks the visitor, PlayBeginAnimation lets it speak and then
 * brings the pieces out, and OnCorrectAnswer hides them again before the base routine runs.
 */
#include "weekend/games/drag_bones.h"

namespace zendalo {

void DragBonesEQManager::Describe(Type<DragBonesEQManager>& type) {
    type.Extends<DragToTargetEQManager>();
    type.Field("charAudios", &DragBonesEQManager::charAudios);
    type.Field("charAnims", &DragBonesEQManager::charAnims);
}

void DragBonesEQManager::OnCreate() {
    DragToTargetEQManager::OnCreate();
    correctAudio = AudioAt(0);
    rewardSound = AudioAt(2);
    dinongSound = AudioAt(3);
}

void DragBonesEQManager::ResetQuestion() {
    DragToTargetEQManager::ResetQuestion();
    ShowQuestionChildren(false);
    // Still the previous question's visitor, so this must come before the new choice. It is null
    // before the first one.
    if (curCharAnim) curCharAnim->SetBool("end", false);
    const std::string& name = curLevelQuestion->name;
    // The letter's position is the visitor's index: a name ending in "h" gives 1, the second
    // entry. The empty name is tested first because back() needs a character.
    const auto visitor = name.empty() ? std::string_view::npos : visitorLetters.find(name.back());
    if (visitor == std::string_view::npos) return;
    curCharAudio = charAudios.at(visitor);
    curCharAnim = charAnims.at(visitor);
}

Routine DragBonesEQManager::PlayBeginAnimation() {
    for (const Ref<Animator>& visitor : charAnims) visitor->Owner().SetActive(visitor == curCharAnim);
    questionAnimator->SetBool("end", false);
    co_await NextFrame();
    curCharAudio->Play();
    co_await Seconds(speakSeconds);
    questionAnimator->SetBool("begin", true);
    dinongSound->Play();
    co_await Seconds(scatterSeconds);
    // Enabling the pieces runs their Init(), so this also fixes their homes.
    ShowQuestionChildren(true);
    questionAnimator->SetBool("begin", false);
}

Routine DragBonesEQManager::OnCorrectAnswer(float correctAnimSeconds) {
    co_await Seconds(cheerDelay);
    questionAnimator->SetBool("end", true);
    curCharAnim->SetBool("end", true);
    co_await Seconds(rewardDelay);
    rewardSound->Play();
    co_await Seconds(clearDelay);
    ShowQuestionChildren(false);
    co_await WeekendQManager::OnCorrectAnswer(correctAnimSeconds);
}

void DragBonesEQObject::Describe(Type<DragBonesEQObject>& type) {
    type.Extends<DragToTargetEQObject>();
    type.Field("shadow", &DragBonesEQObject::shadow);
}

void DragBonesEQObject::CorrectAnswer() {
    if (shadow) shadow->SetActive(false);
    DragToTargetEQObject::CorrectAnswer();
}

}  // namespace zendalo
