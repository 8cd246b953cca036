#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zendalo {

/// A native alert with one to three buttons, the positive one first.
struct Dialog {
    struct Button {
        std::string label;
        std::function<void()> action;
    };

    std::string title, message;
    std::vector<Button> buttons;
    /// Runs whenever the dialog closes, after the button's action.
    std::function<void()> onDismiss;
    /// The back key closes it.
    bool isCancelable = true;
};

/// The dialogs that wait for an answer, shown one at a time. Asking never blocks.
class Dialogs {
public:
    void Show(Dialog dialog);

    /// The one to show, or null.
    const Dialog* Front() const { return waiting.empty() ? nullptr : &waiting.front(); }
    /// Closes the front dialog by one of its buttons, or by the back key.
    void Close(std::optional<int> button);
    void Clear() { waiting.clear(); }

private:
    std::deque<Dialog> waiting;
};

}  // namespace zendalo
