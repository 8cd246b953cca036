#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zendalo {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// The English name.
std::string_view NameOf(DayOfWeek day);

/// A reading of a wall clock, to the millisecond. It does not know its zone: Clock converts between UTC and local.
struct DateTime {
    static constexpr double secondsPerDay = 24 * 60 * 60;

    std::int64_t milliseconds = 0;  ///< Since 1970-01-01 00:00.

    static DateTime Of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime SystemUtcNow();
    /// Reads "yyyy-MM-dd", optionally followed by " HH:mm:ss" or "THH:mm:ss". What follows the seconds is ignored.
    static std::optional<DateTime> Parse(std::string_view text);

    /// Understands yyyy, MM, dd, HH, mm, ss and FFF. FFF drops trailing zeros, and the dot before it when empty.
    std::string Format(std::string_view pattern) const;

    DateTime Date() const;  ///< The midnight that began this day.
    DayOfWeek Weekday() const;
    DateTime PlusSeconds(double seconds) const;
    DateTime PlusDays(int days) const { return PlusSeconds(days * secondsPerDay); }
    double SecondsSince(DateTime earlier) const {
        return static_cast<double>(milliseconds - earlier.milliseconds) / 1000;
    }

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace zendalo
