#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/host/date_time.h"

namespace Qwyn {

/// Named stopwatches, on the monotonic clock.
class QwynTime {
public:
    /// A timer of that name starts again.
    static void StartTimer(std::string_view name);
    /// Seconds since the timer started; 0 when there is none of that name.
    static float GetTime(std::string_view name);
    /// Whole seconds since the epoch. They stop at the largest 32-bit number, in January 2038.
    static std::int32_t CurrentTimeUtc();

private:
    static inline std::map<std::string, TimeSpan, std::less<>> Timers;
};

/// Seconds since 1970-01-01 00:00:00 UTC.
class QwynUnixTime {
public:
    /// In UTC. A timestamp outside the years 1 to 9999 is an `ArgumentOutOfRange`.
    static DateTime ToDateTime(std::int64_t timestamp);
    /// Truncates towards zero. A date-time of no kind is taken as local.
    static std::int64_t ToUnixTime(const DateTime& date);
};

class QwynRfc3339Time {
public:
    /// The form that `ToRfc3339` writes. "K" is "Z" for UTC, the offset for local time, and nothing for neither.
    static constexpr std::string_view Rfc3339Format = "yyyy-MM-dd'T'HH:mm:ssK";
    static constexpr std::string_view MinRfc339Value = "0001-01-01T00:00:00Z";

    static std::string ToRfc3339(const DateTime& dateTime);
    /// Reads that form with up to seven decimals, or "2024-05-05 08:30:15Z". A text without a zone is taken as UTC.
    /// `result` is in local time; after a failure it is the current time.
    static bool TryParseRfc3339(std::string_view rfc3339Time, DateTime& result);
};

}  // namespace Qwyn
