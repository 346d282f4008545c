#pragma once
// A local date and time to the second, from 0001-01-01 00:00:00 (MinValue, also
// the default) to 9999-12-31 23:59:59, on the proleptic Gregorian calendar. It
// carries no time zone: it is whatever the device's wall clock showed. Spans are
// exact whole seconds.
//
//   DateTime last = DateTime::Parse(store.GetString("DateTime"));   // "2024-02-29 23:59:30"
//   std::int64_t waited = DateTime::TotalSeconds(last, clock.Now());
//   store.SetString("DateTime", clock.Now().ToString());            // reads back unchanged
//
// Arithmetic clamps at the ends of the range (a clock near the end of year 9999
// plus a day is 9999-12-31 23:59:59), so that no date a device or a save gives can
// stop the game. Out-of-range fields (a year 10000, a month 13) throw
// std::out_of_range; a malformed text throws std::invalid_argument from Parse, or
// gives nothing and the reason from TryParse.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();

    // Exactly "YYYY-MM-DD HH:MM:SS", the form ToString writes.
    static DateTime                Parse(std::string_view text);
    static std::optional<DateTime> TryParse(std::string_view text, std::string* error = nullptr);

    static bool IsLeapYear(int year);
    static int  DaysInMonth(int year, int month);

    // Seconds from `from` to `to`: positive when `to` is later.
    static std::int64_t TotalSeconds(DateTime from, DateTime to) { return to.seconds - from.seconds; }

    DateTime AddSeconds(std::int64_t count) const;  // clamped to MinValue ... MaxValue
    DateTime AddDays(std::int64_t count) const;     // clamped to MinValue ... MaxValue
    DateTime Date() const;                          // the same day at 00:00:00

    int Year() const;
    int Month() const;  // 1 to 12
    int Day() const;    // 1 to 31
    int Hour() const { return static_cast<int>(seconds % 86400 / 3600); }
    int Minute() const { return static_cast<int>(seconds % 3600 / 60); }
    int Second() const { return static_cast<int>(seconds % 60); }
    int DayOfWeek() const;  // 0 = Sunday ... 6 = Saturday

    std::string ToString() const;  // "YYYY-MM-DD HH:MM:SS"

    std::int64_t    SecondsSinceMin() const { return seconds; }
    static DateTime FromSecondsSinceMin(std::int64_t seconds);

    auto operator<=>(const DateTime&) const = default;

private:
    struct Civil {
        int year, month, day;
    };
    Civil CivilDate() const;

    std::int64_t seconds = 0;  // since 0001-01-01 00:00:00; never negative
};

}  // namespace engine
