/*
 * Converts between UTC and the device's local time by the C library's zone rules, shifting the
 * instant by the offset in force at that moment.
 */
#include "device/clock.h"

#include <ctime>

namespace zendalo {

DateTime SystemClock::ToLocal(DateTime utc) const {
    const std::time_t seconds = utc.milliseconds / 1000;
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return utc.PlusSeconds(static_cast<double>(fields.tm_gmtoff));
}

DateTime SystemClock::ToUtc(DateTime local) const {
    const std::time_t seconds = local.milliseconds / 1000;
    // Reads the local time as if it were UTC, to split it into fields. At UTC+9, 12:00 becomes
    // 03:00 through mktime, a shift of -32400 seconds.
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    fields.tm_isdst = -1;  // The zone's rules decide.
    return local.PlusSeconds(static_cast<double>(std::mktime(&fields) - seconds));
}

}  // namespace zendalo
