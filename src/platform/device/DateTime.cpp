/*
 * Converts between calendar fields and one count of seconds since 0001-01-01 00:00:00, the sole
 * state of a DateTime. Fields enter through the constructor, which TryParse also calls after its
 * own checks, and come back out through CivilDate. FromSecondsSinceMin guards the range for a raw
 * count, and the arithmetic clamps before it gets there. Since the count is never negative, plain
 * division and remainder split it into days and time of day.
 */
#include "platform/device/DateTime.h"

#include <algorithm>

#include <cstdio>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 to the given date (Howard Hinnant's days_from_civil), valid
// for every proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is taken to begin in March, so January and February belong to the year before and
    // the leap day falls at the end.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned     yoe = static_cast<unsigned>(y - era * 400);
    // Day of that March-based year: 1 March gives 0, 1 January gives 1532 / 5 = 306 and 29
    // February gives 337 + 28 = 365.
    const unsigned     doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned     doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// This is -719162; subtracting it moves day 0 from 1970-01-01 to 0001-01-01.
constexpr std::int64_t kDaysBeforeYearOne = DaysFromCivil(1, 1, 1);
// The last second of 9999-12-31: the + 1 counts that whole day, the - 1 steps back from the
// midnight after it.
constexpr std::int64_t kMaxSeconds        = (DaysFromCivil(9999, 12, 31) - kDaysBeforeYearOne + 1) * kSecondsPerDay - 1;

// Pads to two digits, so 7 becomes "07". The constructor also passes values it is about to reject;
// snprintf cuts a long one to fit the buffer.
std::string Two(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

// 2024 and 2000 are leap years, 1900 is not.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Throws for a month outside 1 to 12, so callers that want their own message must check the month
// first. The year is not checked.
int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("month " + std::to_string(month) + " is not 1 to 12");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // Built before the checks because each message quotes the whole date as it was given.
    const std::string given = std::to_string(year) + "-" + Two(month) + "-" + Two(day) + " " + Two(hour) + ":" +
                              Two(minute) + ":" + Two(second);
    if (year < 1 || year > 9999)
        throw std::out_of_range(given + ": year " + std::to_string(year) + " is not 1 to 9999");
    if (month < 1 || month > 12)
        throw std::out_of_range(given + ": month " + std::to_string(month) + " is not 1 to 12");
    // Must follow the month check, or DaysInMonth would throw its shorter message instead.
    if (day < 1 || day > DaysInMonth(year, month))
        throw std::out_of_range(given + ": day " + std::to_string(day) + " is not 1 to " +
                                std::to_string(DaysInMonth(year, month)) + " in " + std::to_string(year) + "-" +
                                Two(month));
    if (hour < 0 || hour > 23) throw std::out_of_range(given + ": hour " + std::to_string(hour) + " is not 0 to 23");
    if (minute < 0 || minute > 59)
        throw std::out_of_range(given + ": minute " + std::to_string(minute) + " is not 0 to 59");
    if (second < 0 || second > 59)
        throw std::out_of_range(given + ": second " + std::to_string(second) + " is not 0 to 59");
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kDaysBeforeYearOne;
    // The day count is 64-bit, which keeps the product from overflowing an int. 0001-01-02
    // 00:00:01 gives 1 * 86400 + 1 = 86401.
    seconds = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::MaxValue() { return FromSecondsSinceMin(kMaxSeconds); }

// Throws rather than clamps, which keeps the stored count within 0 to kMaxSeconds; the calendar
// code relies on that.
DateTime DateTime::FromSecondsSinceMin(std::int64_t count) {
    if (count < 0 || count > kMaxSeconds)
        throw std::out_of_range(std::to_string(count) +
                                " seconds is outside 0001-01-01 00:00:00 to 9999-12-31 23:59:59");
    DateTime result;
    result.seconds = count;
    return result;
}

DateTime DateTime::AddSeconds(std::int64_t count) const {
    // Compared before adding, so that no overflow can wrap back into range.
    if (count > kMaxSeconds - seconds) return MaxValue();
    // A count of exactly -seconds passes and lands on MinValue by the sum below.
    if (count < -seconds) return MinValue();
    return FromSecondsSinceMin(seconds + count);
}

DateTime DateTime::AddDays(std::int64_t count) const {
    constexpr std::int64_t kDaysInRange = kMaxSeconds / kSecondsPerDay + 1;
    // Clamped before multiplying, so a huge count cannot overflow. The limit of 3652059 days is
    // the length of the whole range, so a clamped count still reaches the end it was heading for.
    return AddSeconds(std::clamp(count, -kDaysInRange, kDaysInRange) * kSecondsPerDay);
}

DateTime DateTime::Date() const { return FromSecondsSinceMin(seconds - seconds % kSecondsPerDay); }

DateTime::Civil DateTime::CivilDate() const {
    // Hinnant's civil_from_days.
    const std::int64_t z   = seconds / kSecondsPerDay + kDaysBeforeYearOne + 719468;
    // An era is 400 years, or 146097 days. For 0001-01-01, z is 306, which leaves era 0 and doe
    // 306.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned     doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. Day 1460 is the leap day closing the fourth
    // year: (1460 - 1) / 365 = 3 keeps it there, where 1460 / 365 would give 4.
    const unsigned     yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned     doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned     mp  = (5 * doy + 2) / 153;
    const unsigned     d   = doy - (153 * mp + 2) / 5 + 1;
    // Turns the March-based month back: for day 306, mp is 10, so this is month 1 and the line
    // below adds the year borrowed for January and February.
    const unsigned     m   = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y   = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

int DateTime::Year() const { return CivilDate().year; }
int DateTime::Month() const { return CivilDate().month; }
int DateTime::Day() const { return CivilDate().day; }

// 0001-01-01 was a Monday on the proleptic Gregorian calendar.
int DateTime::DayOfWeek() const { return static_cast<int>((seconds / kSecondsPerDay + 1) % 7); }

std::string DateTime::ToString() const {
    const Civil date = CivilDate();
    char        text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, Hour(), Minute(),
                  Second());
    return text;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, std::string* error) {
    // Lets each check leave with a single return; the reason is written only when the caller
    // passed a string, which stays untouched on success.
    auto fail = [&](const std::string& why) -> std::optional<DateTime> {
        if (error) *error = "invalid date and time \"" + std::string(text) + "\": " + why;
        return std::nullopt;
    };
    constexpr std::string_view shape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != shape.size()) return fail("expected the form YYYY-MM-DD HH:MM:SS");
    for (size_t i = 0; i < shape.size(); ++i) {
        // A 'd' stands for one digit and other characters for themselves, so number() below can
        // rely on finding digits.
        const bool ok = shape[i] == 'd' ? text[i] >= '0' && text[i] <= '9' : text[i] == shape[i];
        if (!ok) return fail("expected the form YYYY-MM-DD HH:MM:SS");
    }
    auto number = [&](size_t at, size_t digits) {
        int value = 0;
        for (size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (year < 1) return fail("year 0000 does not exist (the first year is 0001)");
    if (month < 1 || month > 12) return fail("month " + Two(month) + " is not 01 to 12");
    // DaysInMonth throws on a bad month, so the month has to be checked before this. For
    // "2023-02-29 ..." the reason ends in "01 to 28 in 2023-02".
    if (day < 1 || day > DaysInMonth(year, month))
        return fail("day " + Two(day) + " is not 01 to " + Two(DaysInMonth(year, month)) + " in " +
                    std::string(text.substr(0, 7)));
    // Only upper limits are needed, as two digits cannot make a negative number.
    if (hour > 23) return fail("hour " + Two(hour) + " is not 00 to 23");
    if (minute > 59) return fail("minute " + Two(minute) + " is not 00 to 59");
    if (second > 59) return fail("second " + Two(second) + " is not 00 to 59");
    return DateTime(year, month, day, hour, minute, second);
}

DateTime DateTime::Parse(std::string_view text) {
    std::string             error;
    std::optional<DateTime> parsed = TryParse(text, &error);
    if (!parsed) throw std::invalid_argument(error);
    return *parsed;
}

}  // namespace engine
