/*
 * Checks how DateTime prints fractions of a second and which strings it accepts as dates.
 */
#include "base/date_time.h"

#include <gtest/gtest.h>

namespace zendalo {
namespace {

TEST(DateTime, FractionsLoseTheirTrailingZeros) {
    const DateTime second = DateTime::Of(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(second.PlusSeconds(0.12).Format("yyyyMMddHHmmssFFF"), "2024030507080912");
    EXPECT_EQ(second.PlusSeconds(0.005).Format("HH:mm:ss.FFF"), "07:08:09.005");
    // With no fraction left, the dot before FFF goes too.
    EXPECT_EQ(second.Format("HH:mm:ss.FFF"), "07:08:09");
}

TEST(DateTime, ParsesOnlyRealDates) {
    EXPECT_EQ(DateTime::Parse("2024-02-29T23:59:58Z"), DateTime::Of(2024, 2, 29, 23, 59, 58));
    EXPECT_EQ(DateTime::Parse("2024-05-02")->Weekday(), DayOfWeek::Thursday);
    // 2023 is no leap year, hours end at 23, and "yesterday!" has the ten characters of a plain
    // date.
    for (const char* bad : {"", "2023-02-29", "2024-13-01", "2024-01-01 24:00:00", "2024-01-01 1:2:3", "yesterday!"}) {
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    }
}

}  // namespace
}  // namespace zendalo
