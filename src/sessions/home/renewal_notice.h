#pragma once

#include "base/date_time.h"
#include "runtime/controls.h"

namespace zendalo {

/// The pop-up that invites parents, through the gate, to the store page of the app's successor.
class RenewalUpdateNoticeUIBundleManager final : public Component {
public:
    static void Describe(Type<RenewalUpdateNoticeUIBundleManager>& type);

    /// False while the settings name no store page, and for a week after the parents asked for quiet.
    static bool HasToBeNoticed(DateTime localNow);
    static void Create(Object& parent);

    Ref<Toggle> dontShowForWeek;

    void OnExitButtonClicked();
    void OnApplyButtonClicked();
    /// Closes the notice.
    void Exit() { Owner().Destroy(); }
};

}  // namespace zendalo
