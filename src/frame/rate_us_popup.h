#pragma once

#include "base/date_time.h"

namespace zendalo {

/// Asks the parent, at most once a day, to rate the app, until they have either rated it or declined.
struct RateUsPopup {
    enum class Result { Rate, Decline, Later };

    /// Does nothing unless it is due.
    static void ShowRateUsPopup();
    static void OnRatePopUpClose(Result result);

    static bool isRateUsPopUpChecked();
    /// The local day of the last "later"; yesterday when there was none.
    static DateTime lastRemindedDateTime();
};

}  // namespace zendalo
