#pragma once

#include "runtime/component.h"

namespace zendalo {

/// The number on the app's icon.
struct NativeBadgeManager {
    static void SetBadge(int badgeNumber);
    /// The chapters that are open or half open.
    static void SetPossibleEduSessionCountToBadge();
};

/// The app schedules no notifications; at its start it cancels any that an older release left pending.
class NewContentLocalNotificationManager final : public Component {
public:
    static void RemovePendingNotifications();

private:
    void OnStart() override;
};

}  // namespace zendalo
