#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/runtime/enum_names.h"

/// Declares `enum class Name : Type { members }` whose every member is named for content, logs and parsing, whatever
/// its value. `Type` is an integer of 8 to 64 bits; a member is `Member` or `Member = value`, and a value may use the
/// members before it, as in `Both = Left | Right`. Written at namespace scope, an anonymous one too: inside a class it
/// does not compile. A value that holds a comma outside round brackets, such as a template's arguments, is written in
/// round brackets.
#define QWYN_ENUM(Name, Type, ...)                                                                          \
    enum class Name : Type { __VA_ARGS__ };                                                                 \
    [[maybe_unused]] constexpr auto QwynDeclaredEnumMembers(Name) {                                         \
        using QwynDeclaredEnum = Name;                                                                      \
        /* Lets a value name the members before it, as it does inside the enumeration. */                   \
        enum QwynDeclaredValues : Type { __VA_ARGS__ };                                                     \
        constexpr ::Qwyn::Detail::DeclaredValue kQwynValues[] = {                                           \
            QWYN_DETAIL_FOR_EACH(QWYN_DETAIL_DECLARED_VALUE, __VA_ARGS__)::Qwyn::Detail::DeclaredValue()};  \
        return ::Qwyn::Detail::DeclaredMembers<QwynDeclaredEnum, std::size(kQwynValues) - 1>(kQwynValues,   \
                                                                                             #__VA_ARGS__); \
    }                                                                                                       \
    static_assert(::Qwyn::Detail::kIsDeclaredEnum<Name>,                                                    \
                  "QWYN_ENUM is written at namespace scope, where its members can be found: declare the "   \
                  "enumeration beside the class and alias it inside")

// "Member = value" becomes the member's value, the text after the name being taken and dropped by an assignment.
#define QWYN_DETAIL_DECLARED_VALUE(member) (::Qwyn::Detail::DeclaredValue) QwynDeclaredEnum::member,

// Applies `macro` to each argument, for up to 342 of them; an empty last one, after a closing comma, is left out.
#define QWYN_DETAIL_FOR_EACH(macro, ...) __VA_OPT__(QWYN_DETAIL_EXPAND(QWYN_DETAIL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define QWYN_DETAIL_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(QWYN_DETAIL_FOR_EACH_AGAIN QWYN_DETAIL_BRACKETS(macro, __VA_ARGS__))
#define QWYN_DETAIL_FOR_EACH_AGAIN() QWYN_DETAIL_FOR_EACH_STEP
#define QWYN_DETAIL_BRACKETS ()
#define QWYN_DETAIL_EXPAND(...) \
    QWYN_DETAIL_EXPAND4(QWYN_DETAIL_EXPAND4(QWYN_DETAIL_EXPAND4(QWYN_DETAIL_EXPAND4(__VA_ARGS__))))
#define QWYN_DETAIL_EXPAND4(...) \
    QWYN_DETAIL_EXPAND3(QWYN_DETAIL_EXPAND3(QWYN_DETAIL_EXPAND3(QWYN_DETAIL_EXPAND3(__VA_ARGS__))))
#define QWYN_DETAIL_EXPAND3(...) \
    QWYN_DETAIL_EXPAND2(QWYN_DETAIL_EXPAND2(QWYN_DETAIL_EXPAND2(QWYN_DETAIL_EXPAND2(__VA_ARGS__))))
#define QWYN_DETAIL_EXPAND2(...) \
    QWYN_DETAIL_EXPAND1(QWYN_DETAIL_EXPAND1(QWYN_DETAIL_EXPAND1(QWYN_DETAIL_EXPAND1(__VA_ARGS__))))
#define QWYN_DETAIL_EXPAND1(...) __VA_ARGS__

namespace Qwyn {

/// Reads an enumeration from a number, from a member's name in any case of any script ("да" for `Да`, "CAFÉ" for
/// `café`), or from several names between commas, whose values are combined as flags. A number must fit the
/// enumeration's underlying type.
class QwynEnumUtil {
public:
    template <class T>
    static bool CanBeParsedToEnum(std::string_view value) {
        return Parse(value, kEnumMembers<T>, NumbersOf<T>()).has_value();
    }

    /// After a failure `result` is the value 0.
    template <class T>
    static bool TryParseEnum(std::string_view value, T& result) {
        const std::optional<std::int64_t> number = Parse(value, kEnumMembers<T>, NumbersOf<T>());
        result = static_cast<T>(number.value_or(0));
        return number.has_value();
    }

    /// A failure is a warning in the log that says what is wrong with the text, and gives the value 0.
    template <class T>
    static T ParseEnum(std::string_view value) {
        T result{};
        if (!TryParseEnum(value, result)) WarnOfFailure(value, kEnumMembers<T>, NumbersOf<T>(), typeid(T));
        return result;
    }

private:
    /// The numbers that an enumeration holds: those of its underlying type.
    struct Numbers {
        bool isSigned;
        std::size_t bits;
    };

    template <class T>
    static constexpr Numbers NumbersOf() {
        using Underlying = std::underlying_type_t<T>;
        return {std::is_signed_v<Underlying>, sizeof(Underlying) * 8};
    }

    static std::optional<std::int64_t> Parse(std::string_view value, std::span<const EnumMember> members,
                                             Numbers numbers);
    static void WarnOfFailure(std::string_view value, std::span<const EnumMember> members, Numbers numbers,
                              const std::type_info& type);
};

}  // namespace Qwyn
