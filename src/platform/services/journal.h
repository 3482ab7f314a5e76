#pragma once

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
/// folder. A full journal becomes "NAME.1.jsonl", in place of the one before it.
class Journal {
public:
    /// One argument of a call. Absent fields are written as null.
    using Argument = std::pair<std::string_view, std::variant<SdkValue, std::optional<SdkFields>>>;
    using Arguments = std::vector<Argument>;

    static constexpr std::uintmax_t kMaxBytes = 1 << 20;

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
