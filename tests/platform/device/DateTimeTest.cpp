/*
 * Checks calendar arithmetic on whole seconds counted from 0001-01-01, the text form YYYY-MM-DD
 * HH:MM:SS, and a clock that moves only when told. Tables of cases are run through several
 * operations at once, so that parsing, field access, spans and addition have to agree with each
 * other. Arithmetic that leaves the range is clamped to its ends, while fields or texts that name
 * no date are errors. The clock test then builds on the same date type.
 */
#include "platform/device/DateTime.h"

#include "platform/device/FixedClock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

// Each text is parsed, printed, rebuilt from its fields and rebuilt from its second count, and
// every route must lead to the same value. Days of the week run from 0 for Sunday, so 1970-01-01,
// a Thursday, gives 4.
TEST(DateTimeTest, TextRoundTripsAndNamesItsParts) {
    const struct {
        const char* text;
        int         year, month, day, hour, minute, second, dayOfWeek;
    } cases[] = {
        {"0001-01-01 00:00:00", 1, 1, 1, 0, 0, 0, 1},
        {"9999-12-31 23:59:59", 9999, 12, 31, 23, 59, 59, 5},
        {"1970-01-01 00:00:00", 1970, 1, 1, 0, 0, 0, 4},
        {"2024-02-29 12:34:56", 2024, 2, 29, 12, 34, 56, 4},  // leap day
        {"2000-02-29 23:59:59", 2000, 2, 29, 23, 59, 59, 2},  // divisible by 400: leap
        {"1900-03-01 00:00:01", 1900, 3, 1, 0, 0, 1, 4},      // divisible by 100 only: not
        {"0004-02-29 06:07:08", 4, 2, 29, 6, 7, 8, 0},
        {"2023-12-31 09:05:03", 2023, 12, 31, 9, 5, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DateTime parsed = DateTime::Parse(c.text);
        EXPECT_EQ(parsed.ToString(), c.text);
        EXPECT_EQ(parsed, DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second));
        EXPECT_EQ(parsed.Year(), c.year);
        EXPECT_EQ(parsed.Month(), c.month);
        EXPECT_EQ(parsed.Day(), c.day);
        EXPECT_EQ(parsed.Hour(), c.hour);
        EXPECT_EQ(parsed.Minute(), c.minute);
        EXPECT_EQ(parsed.Second(), c.second);
        EXPECT_EQ(parsed.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(DateTime::FromSecondsSinceMin(parsed.SecondsSinceMin()), parsed);
    }
    EXPECT_EQ(DateTime::Parse("0001-01-01 00:00:00"), DateTime::MinValue());
    // A default-constructed value is the first second of the range, not an unset state.
    EXPECT_EQ(DateTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::Parse("9999-12-31 23:59:59"), DateTime::MaxValue());
    // 1970 lies 719162 days after 0001-01-01 (the Unix epoch in .NET ticks / 10^7).
    EXPECT_EQ(DateTime::Parse("1970-01-01 00:00:00").SecondsSinceMin(), 62135596800);
}

// One signed difference per row drives four checks: the span forwards, the span backwards with its
// sign flipped, the addition that leads from one end to the other, and the order of the two. The
// last row spans the entire range, 3652059 days less one second.
TEST(DateTimeTest, SpansAreExactAcrossMonthsYearsAndLeapDays) {
    const struct {
        const char*  from;
        const char*  to;
        std::int64_t seconds;
    } cases[] = {
        {"2024-01-31 23:59:59", "2024-02-01 00:00:00", 1},
        {"2024-02-28 00:00:00", "2024-03-01 00:00:00", 2 * 86400},  // through 29 February
        {"2023-02-28 00:00:00", "2023-03-01 00:00:00", 86400},
        {"1900-02-28 12:00:00", "1900-03-01 12:00:00", 86400},
        {"2023-12-31 23:00:00", "2024-01-01 01:00:00", 7200},
        {"2023-01-01 00:00:00", "2024-01-01 00:00:00", 365 * 86400},
        {"2024-01-01 00:00:00", "2025-01-01 00:00:00", 366 * 86400},
        {"2024-05-10 08:00:00", "2024-05-10 07:57:30", -150},
        {"0001-01-01 00:00:00", "9999-12-31 23:59:59", 315537897599},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const DateTime from = DateTime::Parse(c.from), to = DateTime::Parse(c.to);
        EXPECT_EQ(DateTime::TotalSeconds(from, to), c.seconds);
        EXPECT_EQ(DateTime::TotalSeconds(to, from), -c.seconds);
        EXPECT_EQ(from.AddSeconds(c.seconds), to);
        // A negative span means the second time is the earlier one, as in the row from 08:00:00
        // back to 07:57:30, which is -150 s.
        EXPECT_EQ(c.seconds > 0, from < to);
    }
    // 2024 is a leap year, so 29 days after 31 January is 29 February; the next line reaches the
    // same day backwards from 1 March.
    EXPECT_EQ(DateTime::Parse("2024-01-31 10:00:00").AddDays(29).ToString(), "2024-02-29 10:00:00");
    EXPECT_EQ(DateTime::Parse("2024-03-01 10:00:00").AddDays(-1).ToString(), "2024-02-29 10:00:00");
    EXPECT_EQ(DateTime::Parse("2024-02-29 23:59:59").Date().ToString(), "2024-02-29 00:00:00");
}

// A clock near the end of year 9999 or a far jump forward stays at the last second;
// only fields that name no date throw.
TEST(DateTimeTest, ArithmeticClampsAtTheEndsAndBadFieldsThrow) {
    const DateTime lateDevice = DateTime::Parse("9999-12-31 12:00:00");
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
    EXPECT_EQ(lateDevice.AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(lateDevice.AddSeconds(300000000000), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(INT64_MAX), DateTime::MaxValue());
    // The extreme 64-bit arguments must end at the limits like small steps do, without the sum
    // wrapping round.
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    // This many days times 86400 does not fit into 64 bits, so the result can't rest on a plain
    // product of the two.
    EXPECT_EQ(DateTime::MinValue().AddDays(INT64_MAX), DateTime::MaxValue());
    // 43200 s is 12 hours, which leads from noon back to midnight of the same day.
    EXPECT_EQ(lateDevice.AddSeconds(-43200).ToString(), "9999-12-31 00:00:00") << "inside the range, exact";
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    // A count before the first second is an error here, although AddSeconds(-1) on the minimum is
    // clamped.
    EXPECT_THROW(DateTime::FromSecondsSinceMin(-1), std::out_of_range);
}

// The rows fall into two groups: texts of the wrong shape, which get one common reason, and
// well-shaped texts with a field out of range, which get a reason naming that field. The upper
// limit for the day depends on month and year, so 29 February is refused for 1900 and 2023.
TEST(DateTimeTest, MalformedTextsAreRejectedWithTheTextNamed) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "expected the form YYYY-MM-DD HH:MM:SS"},
        {"2024-2-29 10:00:00", "expected the form YYYY-MM-DD HH:MM:SS"},
        {"2024-02-29T10:00:00", "expected the form YYYY-MM-DD HH:MM:SS"},
        {"2024-02-29 10:00", "expected the form YYYY-MM-DD HH:MM:SS"},
        {"2024-02-29 10:00:00 ", "expected the form YYYY-MM-DD HH:MM:SS"},
        {"2024/02/29 10:00:00", "expected the form YYYY-MM-DD HH:MM:SS"},
        {"2024-02-29 1a:00:00", "expected the form YYYY-MM-DD HH:MM:SS"},
        {"2023-02-29 10:00:00", "day 29 is not 01 to 28 in 2023-02"},
        {"1900-02-29 10:00:00", "day 29 is not 01 to 28 in 1900-02"},
        {"2024-04-31 10:00:00", "day 31 is not 01 to 30 in 2024-04"},
        {"2024-01-00 10:00:00", "day 00 is not 01 to 31 in 2024-01"},
        {"0000-01-01 00:00:00", "year 0000 does not exist (the first year is 0001)"},
        {"2024-13-01 00:00:00", "month 13 is not 01 to 12"},
        {"2024-01-01 24:00:00", "hour 24 is not 00 to 23"},
        {"2024-01-01 00:60:00", "minute 60 is not 00 to 59"},
        {"2024-01-01 00:00:60", "second 60 is not 00 to 59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // TryParse and Parse must give this same message, one through the error string and the
        // other through the exception.
        const std::string expected = "invalid date and time \"" + std::string(c.text) + "\": " + c.reason;
        std::string       error;
        EXPECT_FALSE(DateTime::TryParse(c.text, &error).has_value());
        EXPECT_EQ(error, expected);
        try {
            DateTime::Parse(c.text);
            // Reached only if Parse accepts the text. It records a failure, since otherwise the
            // missing exception would go unnoticed.
            ADD_FAILURE() << "no error thrown";
        } catch (const std::invalid_argument& thrown) {
            EXPECT_EQ(thrown.what(), expected);
        }
    }
}

TEST(FixedClockTest, ShowsWhatItWasSetToAndMovesWhenTold) {
    FixedClock clock(DateTime::Parse("2024-02-28 23:59:00"));
    EXPECT_EQ(clock.Now().ToString(), "2024-02-28 23:59:00");
    // 120 s from 23:59:00 crosses midnight into the leap day. The step back of 86400 s then keeps
    // the time of day and changes only the date.
    clock.Advance(120);
    EXPECT_EQ(clock.Now().ToString(), "2024-02-29 00:01:00");
    clock.Advance(-86400);
    EXPECT_EQ(clock.Now().ToString(), "2024-02-28 00:01:00");
    clock.Set(DateTime::MinValue());
    EXPECT_EQ(clock.Now(), DateTime::MinValue());
}

}  // namespace
}  // namespace engine
