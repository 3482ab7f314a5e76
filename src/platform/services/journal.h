#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/enum_names.h"
#include "platform/services/sdk_value.h"

namespace Qwyn {

/// What a local analytics back end would have sent: one JSON object a line, in "analytics/NAME.jsonl" in the data
/// folder. A full journal becomes "NAME.1.jsonl", in place of the one before it. Copies of the game on one data folder
/// may write one journal together: they take turns through a lock on it.
class Journal {
public:
    /// One argument of a call. Absent fields are written as null.
    using Argument = std::pair<std::string_view, std::variant<SdkValue, std::optional<SdkFields>>>;
    using Arguments = std::vector<Argument>;

    static constexpr std::uintmax_t kMaxBytes = 1 << 20;
    /// A copy of the game holds a journal for a line, longer only when the system keeps it waiting. A program that is
    /// not the game may hold it for good, and stalls the frame no longer than this, once, until it lets go.
    static constexpr std::chrono::milliseconds kLockWait{250};

    explicit Journal(std::string name) : _name(std::move(name)) {}

    /// Until then, calls are dropped.
    void Start() { _isStarted = true; }
    bool IsStarted() const { return _isStarted; }

    /// False when the line was not written. The journals share their folder and their disk, so a failure is logged
    /// once for them all, until the journal that failed has worked again; every later call tries again.
    bool Record(std::string_view call, const Arguments& arguments = {}) const;

private:
    void Append(const std::string& line) const;
    std::filesystem::path File(std::string_view extension) const;

    std::string _name;
    bool _isStarted = false;
    mutable bool _isLockedOut = false;  ///< Another process held the journal for all of the last wait.
};

/// An optional value as an argument of a call.
template <class Value>
SdkValue OrNull(const std::optional<Value>& value) {
    return value ? SdkValue(*value) : SdkValue();
}

/// A member of an enumeration as an argument of a call.
template <class Enum>
SdkValue NameOf(Enum member) {
    return std::string(EnumName(member));
}

}  // namespace Qwyn
