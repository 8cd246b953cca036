#pragma once

#include "runtime/animator.h"
#include "runtime/controls.h"

namespace zendalo {

/// The pop-up that sets the child's level and name. On the first run it asks for the level only and cannot be
/// cancelled, and the tutorial follows it.
class ProfileManager final : public Component {
public:
    static void Describe(Type<ProfileManager>& type);

    static inline Singleton<ProfileManager> Instance;

    /// Brings the pop-up down, making it first if there is none.
    static void CreateTo(Object& parent);

    Ref<Object> cancelButton;
    /// Each has a child "Outline" that marks the chosen level.
    Ref<Button> aLevelBtn, bLevelBtn, cLevelBtn;
    Ref<Button> confirmBtn;
    Ref<Text> inputFieldTitle;
    Ref<InputField> inputField;

    void OnLevelButtonClicked(std::string level);
    void OnConfirmButtonClicked();
    void OnCancelButtonClicked();
    void SetInteractableToConfirmButton(bool isInteractable) { confirmBtn->interactable = isInteractable; }

private:
    std::string currentSelectedLevel;

    void OnCreate() override;
    void ShowStoredProfile();
    bool IsClosing() const { return !Get<Animator>().GetBool("isForDown"); }
};

/// On the pop-up's way up.
class ProfileUpAnimDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

}  // namespace zendalo
