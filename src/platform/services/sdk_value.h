#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Qwyn {

/// A text that may be null, which the analytics services tell from an empty one.
using OptionalText = std::optional<std::string>;

/// A plain value as an analytics SDK takes it; the first alternative is null.
using SdkValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

/// Named values, in their order.
using SdkFields = std::vector<std::pair<std::string, SdkValue>>;

}  // namespace Qwyn
