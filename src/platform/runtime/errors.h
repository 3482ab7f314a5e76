#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace Qwyn {

/// An empty `Ref` was used, or one whose target has been destroyed.
class NullReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// An object turned out to be of another class than the caller asked for.
class InvalidCast : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A number or an enumeration value lies outside what the callee accepts.
class ArgumentOutOfRange : public std::out_of_range {
public:
    template <class Value>
    ArgumentOutOfRange(std::string_view parameter, Value value)
        : std::out_of_range(Message(parameter, static_cast<std::int64_t>(value))) {}

private:
    static std::string Message(std::string_view parameter, std::int64_t value);
};

/// A content file is missing or wrong. The message names the file, the place in it and what was expected.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Qwyn
