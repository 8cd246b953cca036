#pragma once

#include "runtime/animator.h"
#include "runtime/controls.h"

namespace zendalo {

/// The testers' board. Test mode replaces the chapters by any number of playable ones, and keeps a copy of the real
/// record to go back to.
class AdminSettings final : public Component {
public:
    static void Describe(Type<AdminSettings>& type);

    static bool IsAdminTestMode();
    static void SetIsAdminTestMode(bool isOn);

    Ref<InputField> zendaloStoryEduSessionCountField, zendaloGameEduSessionCountField, ruvoStoryEduSessionCountField;
    /// The record was replaced, so home must be refreshed when the board has gone.
    bool isSetToNew = false;

    void OnTestModeSettingButtonClicked();
    void OnOriginModeSettingButtonClicked();
    void OnCancelButtonClicked() { Get<Animator>().SetBool("up", true); }
};

/// On the board's way in.
class AdminBoardDownDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override { animator.SetBool("down", false); }
};

/// On its way out.
class AdminBoardUpDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override;
};

}  // namespace zendalo
