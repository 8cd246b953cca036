/*
 * Keeps alerts in a queue and closes the front one, running its button's action and then its
 * dismissal.
 */
#include "device/dialogs.h"

#include <stdexcept>

namespace zendalo {

void Dialogs::Show(Dialog dialog) {
    if (dialog.buttons.empty() || dialog.buttons.size() > 3)
        throw std::invalid_argument("a dialog has one to three buttons");
    waiting.push_back(std::move(dialog));
}

void Dialogs::Close(std::optional<int> button) {
    if (waiting.empty() || (!button && !waiting.front().isCancelable)) return;
    // Taken off the queue before its callbacks run, so an action may show or close other dialogs
    // without touching this one.
    const Dialog dialog = std::move(waiting.front());
    waiting.pop_front();
    const auto dismiss = [&] {
        if (dialog.onDismiss) dialog.onDismiss();
    };
    try {
        if (button && dialog.buttons.at(*button).action) dialog.buttons[*button].action();
    } catch (...) {
        // An action that throws, or a button number out of range, still dismisses the dialog.
        dismiss();
        throw;
    }
    dismiss();
}

}  // namespace zendalo
