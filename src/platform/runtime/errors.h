#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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
        : std::out_of_range(std::is_unsigned_v<Value> ? Message(parameter, static_cast<std::uint64_t>(value))
                                                      : Message(parameter, static_cast<std::int64_t>(value))) {}

private:
    static std::string Message(std::string_view parameter, std::int64_t value);
    static std::string Message(std::string_view parameter, std::uint64_t value);
};

/// A content file is missing or wrong. The message names the file, the place in it and what was expected.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const char* message) : std::runtime_error(message) {}
    /// A NUL byte that content wrote is shown as `\0`: the message is read as far as the first one.
    explicit ContentError(const std::string& message) : std::runtime_error(Shown(message)) {}
    /// For a file that is missing: it is told once, however many files name it.
    ContentError(const std::string& message, std::string missing)
        : std::runtime_error(Shown(message)), _missing(std::move(missing)) {}

    /// Empty unless the fault is a missing file.
    const std::string& Missing() const { return _missing; }

private:
    static std::string Shown(std::string message);

    std::string _missing;
};

/// A content error at a line of a file that is not JSON, such as a sprite; the loader names the file.
class LineContentError : public ContentError {
public:
    LineContentError(std::int32_t line, const std::string& problem) : ContentError(problem), _line(line) {}

    std::int32_t Line() const { return _line; }

private:
    std::int32_t _line;
};

/// A content error that an operation finds when content calls it, such as a call that comes too early: the binding
/// that made the call names its place.
class BoundCallError : public ContentError {
public:
    using ContentError::ContentError;
};

}  // namespace Qwyn
