#include "core/time_util.h"

#include <algorithm>

#include "platform/host/clock.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/math.h"

namespace Qwyn {
namespace {

using std::chrono::seconds;

constexpr std::size_t kMostDecimals = 7;

/// A pattern also takes shorter numbers and other white space, so the text must have the exact shape as well.
struct Rfc3339Form {
    std::string_view shape;  ///< With "0" for each digit, "+" for either sign of an offset, and without decimals.
    std::string_view pattern;
};

constexpr Rfc3339Form kRfc3339Formats[] = {
    {"0000-00-00T00:00:00Z", "%FT%TZ"},
    {"0000-00-00T00:00:00+00:00", "%FT%T%Ez"},
    {"0000-00-00T00:00:00", "%FT%T"},
    {"0000-00-00 00:00:00Z", "%F %TZ"},
};

constexpr std::chrono::minutes kFarthestOffset = std::chrono::hours(14);

/// `text` ends in an offset of the shape "+00:00". No zone lies further from UTC than 14 hours.
bool HasPossibleOffset(std::string_view text) {
    const auto twoDigits = [text](std::size_t fromEnd) {
        const std::size_t at = text.size() - fromEnd;
        return (text[at] - '0') * 10 + (text[at + 1] - '0');
    };
    const std::chrono::minutes minutes(twoDigits(2));
    return minutes < std::chrono::hours(1) && std::chrono::hours(twoDigits(5)) + minutes <= kFarthestOffset;
}

std::string ShapeOf(std::string_view text) {
    constexpr std::string_view kUpToDecimals = "0000-00-00T00:00:00.";
    constexpr std::size_t kPoint = kUpToDecimals.size() - 1;

    std::string shape(text);
    std::ranges::replace_if(
        shape, [](char c) { return c >= '0' && c <= '9'; }, '0');
    if (shape.starts_with(kUpToDecimals)) {
        const std::size_t decimals = std::min(shape.find_first_not_of('0', kPoint + 1), shape.size()) - (kPoint + 1);
        if (decimals >= 1 && decimals <= kMostDecimals) shape.erase(kPoint, 1 + decimals);
    }
    if (shape.size() > kPoint && shape[kPoint] == '-') shape[kPoint] = '+';
    return shape;
}

}  // namespace

void QwynTime::StartTimer(std::string_view name) { Timers[std::string(name)] = Clock::Monotonic(); }

float QwynTime::GetTime(std::string_view name) {
    const auto timer = Timers.find(name);
    return timer == Timers.end() ? 0 : std::chrono::duration<float>(Clock::Monotonic() - timer->second).count();
}

std::int32_t QwynTime::CurrentTimeUtc() {
    return Saturate(static_cast<double>(QwynUnixTime::ToUnixTime(Clock::UtcNow())));
}

DateTime QwynUnixTime::ToDateTime(std::int64_t timestamp) {
    constexpr std::int64_t kLongestSpan = std::chrono::floor<seconds>(TimeSpan::max()).count();
    if (timestamp < -kLongestSpan || timestamp > kLongestSpan) throw ArgumentOutOfRange("timestamp", timestamp);
    return DateTime::FromEpoch(seconds(timestamp));
}

std::int64_t QwynUnixTime::ToUnixTime(const DateTime& date) {
    return std::chrono::duration_cast<seconds>(date.ToUtc().SinceEpoch()).count();
}

std::string QwynRfc3339Time::ToRfc3339(const DateTime& dateTime) {
    if (dateTime.IsMinimum()) return std::string(MinRfc339Value);
    if (dateTime.Kind() == DateTimeKind::Unspecified) return dateTime.Format("%FT%T");
    return dateTime.Format(dateTime.Kind() == DateTimeKind::Utc ? "%FT%TZ" : "%FT%T%Ez");
}

bool QwynRfc3339Time::TryParseRfc3339(std::string_view rfc3339Time, DateTime& result) {
    const auto* form = std::ranges::find(kRfc3339Formats, ShapeOf(rfc3339Time), &Rfc3339Form::shape);
    const bool isPossible =
        form != std::end(kRfc3339Formats) && (!form->pattern.ends_with("%Ez") || HasPossibleOffset(rfc3339Time));
    const auto parsed = isPossible ? DateTime::Parse(rfc3339Time, form->pattern) : std::nullopt;
    result = parsed ? parsed->ToLocal() : Clock::LocalNow();
    return parsed.has_value();
}

}  // namespace Qwyn
