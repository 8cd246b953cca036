/*
 * Converts between a count of milliseconds and calendar fields by way of std::chrono. Parse checks
 * its fields and then builds the value through Of, while Format, Date and Weekday split it at
 * midnight with DayOf. No step applies a time zone.
 */
#include "base/date_time.h"

#include <fmt/core.h>

#include <array>
#include <chrono>
#include <cmath>

#include "base/text.h"

namespace zendalo {
namespace {

namespace chrono = std::chrono;
using Instant = chrono::sys_time<chrono::milliseconds>;

Instant ToInstant(DateTime time) { return Instant(chrono::milliseconds(time.milliseconds)); }
DateTime FromInstant(Instant instant) { return {instant.time_since_epoch().count()}; }
// Rounds down rather than towards zero, so one millisecond before 1970 falls on 1969-12-31.
chrono::sys_days DayOf(DateTime time) { return chrono::floor<chrono::days>(ToInstant(time)); }

chrono::year_month_day CalendarDate(int year, int month, int day) { return chrono::year(year) / month / day; }

}  // namespace

std::string_view NameOf(DayOfWeek day) {
    constexpr std::array names{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return names.at(static_cast<int>(day));
}

DateTime DateTime::Of(int year, int month, int day, int hour, int minute, int second) {
    // The time of day is simply added, so hour 24 gives the next midnight. Parse does its range
    // checks before it calls this.
    return FromInstant(chrono::sys_days(CalendarDate(year, month, day)) + chrono::hours(hour) +
                       chrono::minutes(minute) + chrono::seconds(second));
}

DateTime DateTime::SystemUtcNow() {
    return FromInstant(chrono::floor<chrono::milliseconds>(chrono::system_clock::now()));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    constexpr std::size_t dateLength = 10;
    constexpr std::size_t fullLength = 19;
    const auto number = [&](std::size_t at, std::size_t digits) {
        // A field that is no number becomes -1, which the range checks below refuse.
        return ParseInt(text.substr(at, digits)).value_or(-1);
    };

    if (text.size() < dateLength || text[4] != '-' || text[7] != '-') return std::nullopt;
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 1 || !CalendarDate(year, month, day).ok()) return std::nullopt;
    if (text.size() == dateLength) return Of(year, month, day);

    // The length is tested first, which keeps the indexes in range. "2024-03-01 10:30" has 16
    // characters and is refused.
    if (text.size() < fullLength || (text[10] != ' ' && text[10] != 'T') || text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    return Of(year, month, day, hour, minute, second);
}

std::string DateTime::Format(std::string_view pattern) const {
    const chrono::year_month_day date(DayOf(*this));
    const chrono::hh_mm_ss time(ToInstant(*this) - DayOf(*this));
    // 120 ms gives "120" and then "12"; 5 ms stays "005". For "000" the search finds nothing, and
    // npos + 1 wraps to 0, so the whole string is erased.
    std::string fraction = fmt::format("{:03}", time.subseconds().count());
    fraction.erase(fraction.find_last_not_of('0') + 1);

    std::string text(pattern);
    const auto put = [&](std::string_view field, auto value) {
        // The field's length sets the width: March under "MM" becomes "03". Only digits are put
        // in, so later fields cannot match them.
        text = ReplaceAll(std::move(text), field, fmt::format("{:0{}}", value, field.size()));
    };
    put("yyyy", static_cast<int>(date.year()));
    put("MM", static_cast<unsigned>(date.month()));
    put("dd", static_cast<unsigned>(date.day()));
    put("HH", time.hours().count());
    put("mm", time.minutes().count());
    put("ss", time.seconds().count());
    if (fraction.empty()) text = ReplaceAll(std::move(text), ".FFF", "");
    return ReplaceAll(std::move(text), "FFF", fraction);
}

DateTime DateTime::Date() const { return FromInstant(DayOf(*this)); }
// c_encoding counts from Sunday as 0, which the order of DayOfWeek has to match.
DayOfWeek DateTime::Weekday() const { return static_cast<DayOfWeek>(chrono::weekday(DayOf(*this)).c_encoding()); }
DateTime DateTime::PlusSeconds(double seconds) const { return {milliseconds + std::llround(seconds * 1000)}; }

}  // namespace zendalo
