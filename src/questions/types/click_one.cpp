/*
 * Judges a tapped piece by its tag: "True" is right, "False" fails, and other tags are ignored. In
 * the default mode one right tap solves the step. In count mode the pieces first add their counts
 * to the manager's total, and each right tap lowers both until the total reaches 0.
 */
#include "questions/types/click_one.h"

#include "frame/widgets.h"
#include "runtime/controls.h"

namespace zendalo {

void ClickOneQObject::Describe(Type<ClickOneQObject>& type) {
    type.Field("clickOneQObjectAnswerCount", &ClickOneQObject::clickOneQObjectAnswerCount);
    type.Method("SubtractAnswerCount", &ClickOneQObject::SubtractAnswerCount);
    type.Method("DisableButtonComponent", &ClickOneQObject::DisableButtonComponent);
}

// The manager must have set Instance before this runs. A wrong piece adds 0, so right pieces with
// counts 2 and 1 make a total of 3.
void ClickOneQObject::OnCreate() {
    ClickOneQManager& manager = *ClickOneQManager::Instance;
    if (manager.clickOneQManagerMode != ClickOneQManagerMode::Count) return;
    if (Owner().tag != "True") clickOneQObjectAnswerCount = 0;
    manager.AddClickOneQObject(*this);
    manager.AddAnswerCount(clickOneQObjectAnswerCount);
}

void ClickOneQObject::SubtractAnswerCount() {
    // From here on, a further tap on this piece fails in OnQButonClicked.
    if (--clickOneQObjectAnswerCount == 0) Owner().tag = "False";
}

void ClickOneQObject::DisableButtonComponent() { Get<Button>().SetEnabled(false); }

void ClickOneQManager::Describe(Type<ClickOneQManager>& type) {
    type.Extends<QuestionManager>();
    type.Field("clickOneQManagerMode", &ClickOneQManager::clickOneQManagerMode);
    type.Method("OnQButonClicked", &ClickOneQManager::OnQButonClicked);
    type.Method("AddAnswerCount", &ClickOneQManager::AddAnswerCount);
    type.Method("AddClickOneQObject", &ClickOneQManager::AddClickOneQObject);
    type.Method("DisableAllElementButton", &ClickOneQManager::DisableAllElementButton);
}

void ClickOneQManager::OnQButonClicked(Object& qObject) {
    if (!AcceptsInput()) return;
    if (qObject.tag == "False") return Fail();
    if (qObject.tag != "True") return;
    if (clickOneQManagerMode == ClickOneQManagerMode::Count) {
        qObject.Get<ClickOneQObject>().SubtractAnswerCount();
        if (--answerCount != 0) return;
        // The total is already 0, so only the list needs emptying before the next step's pieces
        // register.
        clickOneQObjects.clear();
    }
    Solve();
}

void ClickOneQManager::DisableAllElementButton() {
    for (const Ref<ClickOneQObject>& piece : clickOneQObjects) piece->DisableButtonComponent();
}

void ClickOneQColliderObject::OnPress() { ButtonClickSoundPlayer::GetInstance().Play(); }

// Sliding off the shape before letting go cancels the tap.
void ClickOneQColliderObject::OnRelease() {
    if (Get<Collider>().Contains(PointerInWorld())) coQManager->OnQButonClicked(Owner());
}

}  // namespace zendalo
