/*
 * Mirrors the front entry of the device's dialog queue in one reusable panel. Each late update
 * looks for a dialog while the panel is hidden, fills in the texts and buttons, and shows it. A
 * button or the back action hides the panel and hands the result to the queue, so the next dialog
 * is picked up by a later update.
 */
#include "frame/dialog_view.h"

#include "device/device.h"
#include "runtime/world.h"

namespace zendalo {

void DialogView::Describe(Type<DialogView>& type) {
    type.Field("panel", &DialogView::panel);
    type.Field("title", &DialogView::title);
    type.Field("message", &DialogView::message);
    type.Field("buttons", &DialogView::buttons);
    type.Method("OnButtonClicked", &DialogView::OnButtonClicked);
}

void DialogView::OnCreate() {
    Input& input = World::Current().Inputs();
    input.modal = panel;
    input.OnModalBack.Add(this, &DialogView::Cancel);
}

void DialogView::OnButtonClicked(int index) { Close(index); }

// An empty value means that the dialog was dismissed without a button.
void DialogView::Close(std::optional<int> button) {
    panel->SetActive(false);  // So that a dialog that was waiting makes its own entrance.
    ThisDevice().dialogs.Close(button);
}

void DialogView::OnLateUpdate() {
    const Dialog* dialog = ThisDevice().dialogs.Front();
    // The active panel doubles as the mark that the front dialog is already laid out.
    if (!dialog || panel->IsActiveSelf()) return;

    // A dialog with only a title shows it where the message would be.
    title->text = dialog->message.empty() ? "" : dialog->title;
    message->text = dialog->message.empty() ? dialog->title : dialog->message;
    const int count = static_cast<int>(dialog->buttons.size());
    for (int i = 0; i < std::ssize(buttons); ++i) {
        constexpr float spacing = 1.08f;
        Object& button = *buttons[i];
        button.SetActive(i < count);
        if (i >= count) continue;
        button.Child(0).Get<Text>().text = dialog->buttons[i].label;
        // Centres the row and runs it from right to left: with two buttons, index 0 sits at +0.54
        // widths and index 1 at -0.54.
        button.anchoredPosition.x =
            (static_cast<float>(count - 1) / 2 - static_cast<float>(i)) * button.Size().x * spacing;
    }
    panel->SetActive(true);
}

}  // namespace zendalo
