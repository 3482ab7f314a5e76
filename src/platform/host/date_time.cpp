/*
 * Converts between what a clock shows and the moment it stands for, and reads and writes both as
 * text. A value keeps its reading and its offset from UTC, and the reading less the offset is the
 * moment. Arithmetic goes through `Later`, which checks the range, while the private constructor
 * clamps to it.
 */
#include "platform/host/date_time.h"

// Optimised, the library seems to use a number that it has failed to read. It drops the result in that case.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <date/date.h>

#include <algorithm>
#include <ctime>
#include <sstream>

#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

using std::chrono::floor;
using std::chrono::seconds;

/// How far the device's clocks are ahead of UTC at that moment.
seconds ZoneOffsetAt(TimeSpan sinceEpoch) {
    // Rounds towards the past, also before 1970: half a second before the epoch is second -1, not
    // 0.
    const std::time_t moment = floor<seconds>(sinceEpoch).count();
    std::tm local{};
    // `localtime_r` need not look at the time zone setting by itself.
    tzset();
    return seconds(localtime_r(&moment, &local) ? local.tm_gmtoff : 0);
}

/// The same for the moment at which they show `reading`.
seconds ZoneOffsetShowing(TimeSpan reading) { return ZoneOffsetAt(reading - ZoneOffsetAt(reading)); }

}  // namespace

// `kEnd` is the first moment outside the range, so the last valid reading is one tick before it.
// Clamping matters where an offset pushes a value over the edge, as `ToLocal` can in the last
// hours of 9999.
DateTime::DateTime(TimeSpan reading, seconds offset, DateTimeKind kind)
    : _reading(std::clamp(reading, kMinimum, kEnd - TimeSpan(1))), _offset(offset), _kind(kind) {}

DateTime DateTime::FromEpoch(TimeSpan sinceEpoch) { return DateTime({}, {}, DateTimeKind::Utc) + sinceEpoch; }

DateTime DateTime::FromCalendar(std::chrono::year_month_day date, TimeSpan timeOfDay, DateTimeKind kind) {
    if (!date.ok()) throw ArgumentOutOfRange("date", static_cast<unsigned>(date.day()));
    const TimeSpan midnight = std::chrono::sys_days(date).time_since_epoch();
    // Adding through `FromEpoch` brings in the range check, so a time of day that leads out of the
    // years 1 to 9999 throws.
    const TimeSpan reading = (FromEpoch(midnight) + timeOfDay)._reading;
    return {reading, kind == DateTimeKind::Local ? ZoneOffsetShowing(reading) : seconds(0), kind};
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
    std::istringstream stream{std::string(text)};
    stream.imbue(std::locale::classic());
    date::sys_time<TimeSpan> moment;
    try {
        date::from_stream(stream, std::string(pattern).c_str(), moment);
    } catch (const std::logic_error&) {
        return std::nullopt;  // The library throws on some malformed numbers.
    }
    // Text left over after the pattern makes the whole reading fail.
    if (stream.fail() || stream.peek() != std::istringstream::traits_type::eof()) return std::nullopt;

    const TimeSpan sinceEpoch = moment.time_since_epoch();
    if (sinceEpoch < kMinimum || sinceEpoch >= kEnd) return std::nullopt;
    return FromEpoch(sinceEpoch);
}

std::chrono::local_days DateTime::Date() const { return std::chrono::local_days(floor<std::chrono::days>(_reading)); }

DateTime DateTime::ToUtc() const {
    const seconds offset = _kind == DateTimeKind::Unspecified ? ZoneOffsetShowing(_reading) : _offset;
    return {_reading - offset, {}, DateTimeKind::Utc};
}

DateTime DateTime::ToLocal() const {
    const seconds offset = ZoneOffsetAt(SinceEpoch());
    return {SinceEpoch() + offset, offset, DateTimeKind::Local};
}

std::string DateTime::Format(std::string_view pattern) const {
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    const date::local_seconds reading(floor<seconds>(_reading));
    // A local reading carries no offset of its own, so "%Ez" needs it passed in.
    date::to_stream(stream, std::string(pattern).c_str(), reading, nullptr, &_offset);
    return stream.str();
}

DateTime DateTime::Later(TimeSpan span) const {
    // The limits are moved to the side of `span`, because `_reading + span` could overflow before
    // it was compared.
    if (span < kMinimum - _reading || span >= kEnd - _reading) throw ArgumentOutOfRange("span", span.count());
    const DateTime later(_reading + span, _offset, _kind);
    // The sum still has the old offset, which names the right moment but perhaps the wrong
    // reading. Where clocks jump from 02:00 to 03:00, 01:30 +01:00 plus an hour is first 02:30
    // +01:00, and `ToLocal` turns that into 03:30 +02:00.
    return _kind == DateTimeKind::Local ? later.ToLocal() : later;
}

}  // namespace Qwyn
