#pragma once

#include "runtime/controls.h"

namespace zendalo {

/// Shows the device's front dialog above everything, and keeps all input from what lies beneath.
class DialogView final : public Component {
public:
    static void Describe(Type<DialogView>& type);

    Ref<Object> panel;
    Ref<Text> title, message;
    /// Three buttons, the positive one first, each with its label as its first child.
    std::vector<Ref<Object>> buttons;

    void OnButtonClicked(int index);

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void Cancel() { Close(std::nullopt); }
    void Close(std::optional<int> button);
};

}  // namespace zendalo
