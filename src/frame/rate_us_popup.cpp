/*
 * Decides whether the rating dialog is due, shows it and records the answer in the preferences.
 * Two stored values steer it: a flag that ends the asking for good, and the day of the last
 * postponement.
 */
#include "frame/rate_us_popup.h"

#include "device/device.h"
#include "frame/admin_settings.h"
#include "frame/application_controller.h"
#include "frame/localization_manager.h"

namespace zendalo {
namespace {

constexpr auto checkedKey = "is_rate_us_popup_checked";
constexpr auto remindedKey = "last_reminded_date_time";

}  // namespace

bool RateUsPopup::isRateUsPopUpChecked() { return Prefs().GetFlag(checkedKey); }

DateTime RateUsPopup::lastRemindedDateTime() {
    // Yesterday also stands in for a stored text that does not parse. It is earlier than today, so
    // the dialog counts as due.
    return DateTime::Parse(Prefs().GetString(remindedKey)).value_or(LocalNow().Date().PlusDays(-1));
}

void RateUsPopup::ShowRateUsPopup() {
    // After a "later" on 5 May the stored day equals today and nothing is shown; on 6 May it is
    // smaller and the dialog returns.
    if (AdminSettings::IsAdminTestMode() || isRateUsPopUpChecked() || lastRemindedDateTime() >= LocalNow().Date())
        return;
    const auto button = [](const char* key, Result result) {
        return Dialog::Button{Localized(key), [result] { OnRatePopUpClose(result); }};
    };
    ThisDevice().dialogs.Show(
        {Localized("rate_us_popup_cheer_zendalo"),
         Localized("rate_us_popup_please_review"),
         {button("rate_us_popup_warm_encourage", Result::Rate), button("rate_us_popup_sad_decline", Result::Decline),
          button("rate_us_popup_later", Result::Later)}});
}

void RateUsPopup::OnRatePopUpClose(Result result) {
    if (result == Result::Later)
        return Prefs().SetString(remindedKey, LocalNow().Format(Constants::shortDateStringFormat));
    if (result == Result::Rate) ThisDevice().system.OpenUrl(ApplicationController::googlePlayStoreUrl());
    // Reached by both Rate and Decline; Later has returned above without setting the flag.
    Prefs().SetFlag(checkedKey, true);
}

}  // namespace zendalo
