/*
 * Decides whether the notice is due, builds it and answers its buttons. The wish for quiet is
 * stored in the preferences as a date, which HasToBeNoticed compares with the time it is given.
 */
#include "sessions/home/renewal_notice.h"

#include "device/device.h"
#include "frame/constants.h"
#include "parents/parents_auth_board.h"
#include "runtime/world.h"

namespace zendalo {
namespace {

constexpr auto expiryKey = "renewal_update_dont_show_expire_datetime";

}  // namespace

void RenewalUpdateNoticeUIBundleManager::Describe(Type<RenewalUpdateNoticeUIBundleManager>& type) {
    type.Field("dontShowForWeek", &RenewalUpdateNoticeUIBundleManager::dontShowForWeek);
    type.Method("OnExitButtonClicked", &RenewalUpdateNoticeUIBundleManager::OnExitButtonClicked);
    type.Method("OnApplyButtonClicked", &RenewalUpdateNoticeUIBundleManager::OnApplyButtonClicked);
    type.Method("Exit", &RenewalUpdateNoticeUIBundleManager::Exit);
}

bool RenewalUpdateNoticeUIBundleManager::HasToBeNoticed(DateTime localNow) {
    if (ThisDevice().settings.renewalStoreUrl.empty()) return false;
    // A text that does not parse falls back to localNow, which is not earlier than itself, so the
    // notice shows.
    return localNow >= DateTime::Parse(Prefs().GetString(expiryKey)).value_or(localNow);
}

void RenewalUpdateNoticeUIBundleManager::Create(Object& parent) {
    Instantiate("RenewalUpdateNoticeUIBundleManager", &parent);
}

void RenewalUpdateNoticeUIBundleManager::OnExitButtonClicked() {
    Exit();  // First, so that it closes even when the choice cannot be stored.
    // Ticked on 3 March, this stores 10 March.
    if (dontShowForWeek->isOn)
        Prefs().SetString(expiryKey, LocalNow().PlusDays(7).Format(Constants::shortDateStringFormat));
}

void RenewalUpdateNoticeUIBundleManager::OnApplyButtonClicked() {
    // This starts the parents' gate and leaves the notice open behind it.
    ParentsAuthBoard::InitFor(ParentsAuthBoard::renewalStage);
}

}  // namespace zendalo
