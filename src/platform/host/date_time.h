#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Qwyn {

/// A signed length of time, in ticks of 100 ns.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

enum class DateTimeKind : std::int32_t { Unspecified, Utc, Local };

/// What a calendar and a clock show, in the years 1 to 9999. Leaving that range is an `ArgumentOutOfRange`.
///
/// A local value keeps its offset from UTC, so differences and comparisons are right across a clock change.
class DateTime {
public:
    /// The minimum: 1 January of year 1, 00:00:00, of no kind.
    DateTime() = default;
    /// `sinceEpoch` counts from 1970-01-01 00:00:00 UTC. The result is UTC.
    static DateTime FromEpoch(TimeSpan sinceEpoch);
    static DateTime FromCalendar(std::chrono::year_month_day date, TimeSpan timeOfDay, DateTimeKind kind);
    /// Reads the whole text by a `strptime` pattern such as "%m/%d/%Y %H:%M:%S", whatever the culture. "%S" takes up
    /// to seven decimals. The result is UTC; an offset ("%z", "%Ez") is taken into account.
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);

    DateTimeKind Kind() const { return _kind; }
    bool IsMinimum() const { return _reading == kMinimum; }
    /// The calendar day shown. Days can be compared and subtracted.
    std::chrono::local_days Date() const;
    /// The time since 1970-01-01 00:00:00 UTC. A value of no kind counts as UTC here.
    TimeSpan SinceEpoch() const { return _reading - _offset; }

    /// A value of no kind is taken as local.
    DateTime ToUtc() const;
    /// In the device's time zone. A value of no kind is taken as UTC.
    DateTime ToLocal() const;

    /// Writes by a `strftime` pattern, whatever the culture, in whole seconds. "%Ez" is the offset, such as +02:00.
    std::string Format(std::string_view pattern) const;

    friend DateTime operator+(const DateTime& time, TimeSpan span) { return time.Later(span); }
    friend TimeSpan operator-(const DateTime& x, const DateTime& y) { return x.SinceEpoch() - y.SinceEpoch(); }
    friend bool operator==(const DateTime& x, const DateTime& y) { return x.SinceEpoch() == y.SinceEpoch(); }
    friend auto operator<=>(const DateTime& x, const DateTime& y) { return x.SinceEpoch() <=> y.SinceEpoch(); }

private:
    static constexpr TimeSpan kMinimum = std::chrono::sys_days(std::chrono::year(1) / 1 / 1).time_since_epoch();
    static constexpr TimeSpan kEnd = std::chrono::sys_days(std::chrono::year(10'000) / 1 / 1).time_since_epoch();

    DateTime(TimeSpan reading, std::chrono::seconds offset, DateTimeKind kind);
    DateTime Later(TimeSpan span) const;

    TimeSpan _reading = kMinimum;  ///< Since the clock showed 1970-01-01 00:00:00.
    std::chrono::seconds _offset{0};
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

/// The pattern that reads the same on every device: 03/07/2024 14:05:09 is 7 March.
inline constexpr std::string_view kInvariantDateTimePattern = "%m/%d/%Y %H:%M:%S";

}  // namespace Qwyn
