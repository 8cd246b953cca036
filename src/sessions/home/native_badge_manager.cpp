/*
 * Puts a number on the app's icon, either one handed in or the count of chapters in the user's
 * record that are open or half open. At its start the component cancels pending notifications.
 */
#include "sessions/home/native_badge_manager.h"

#include "data/contents_data_manager.h"
#include "device/device.h"
#include "runtime/guard.h"

namespace zendalo {

void NativeBadgeManager::SetBadge(int badgeNumber) {
    // A desktop that cannot show a badge must not keep the map from being drawn.
    Guard(nullptr, [&] { ThisDevice().system.SetBadge(badgeNumber); });
}

void NativeBadgeManager::SetPossibleEduSessionCountToBadge() {
    SetBadge(static_cast<int>(
        std::ranges::count_if(ContentsDataManager::Record().userContentsData, [](const UserContentsData& chapter) {
            return chapter.state == Constants::openState || chapter.state == Constants::halfOpenState;
        })));
}

void NewContentLocalNotificationManager::RemovePendingNotifications() {
    ThisDevice().system.CancelPendingNotifications();
}

void NewContentLocalNotificationManager::OnStart() {
    RemovePendingNotifications();
    // Without user data there are no chapters to count, so a number still on the icon is cleared.
    if (ContentsDataManager::HasNoUserData()) NativeBadgeManager::SetBadge(0);
}

}  // namespace zendalo
