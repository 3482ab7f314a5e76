#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/errors.h"

namespace Qwyn {

/// One named value of an enumeration. `value` holds the bits of the underlying value, so a member of a 64-bit unsigned
/// enumeration above the largest signed value reads as negative here; converting it back gives the member again.
struct EnumMember {
    std::int64_t value;
    std::string_view name;
};

namespace Detail {

template <class Enum>
using Underlying = std::underlying_type_t<Enum>;

template <class Enum>
constexpr bool kIsNameable = std::is_integral_v<Underlying<Enum>> && !std::is_same_v<Underlying<Enum>, bool>;

// The values that a plain enumeration is looked at for, as bit patterns of its width read as unsigned: 0 to
// kLowValues - 1, every single bit above them, the largest signed value, and the last kHighValues (-kHighValues to -1
// when signed). An enumeration of 8 bits is looked at for all its values.
constexpr std::size_t kLowBits = 10;
constexpr std::uint64_t kLowValues = std::uint64_t{1} << kLowBits;
constexpr std::uint64_t kHighValues = 1024;

template <class Enum>
constexpr std::size_t kBits = sizeof(Enum) * 8;

template <class Enum>
constexpr bool kIsScannedWhole = kBits<Enum> < 64 && (std::uint64_t{1} << kBits<Enum>) <= kLowValues + kHighValues;

template <class Enum>
constexpr std::size_t kScanned =
    kIsScannedWhole<Enum> ? std::size_t{1} << kBits<Enum> : kLowValues + (kBits<Enum> - 1 - kLowBits) + 2 + kHighValues;

template <class Enum>
constexpr Enum ScannedValue(std::size_t index) {
    constexpr std::uint64_t kSignBit = std::uint64_t{1} << (kBits<Enum> - 1);
    constexpr std::size_t kSingleBits = kBits<Enum> - 1 - kLowBits;
    std::uint64_t pattern = index;
    if (!kIsScannedWhole<Enum> && index >= kLowValues) {
        const std::size_t above = index - kLowValues;
        if (above < kSingleBits) {
            pattern = std::uint64_t{1} << (kLowBits + above);
        } else if (above <= kSingleBits + 1) {
            pattern = kSignBit - (above == kSingleBits ? 1 : 0);
        } else {
            pattern = 0 - (kHighValues - (above - kSingleBits - 2));
        }
    }
    return static_cast<Enum>(static_cast<Underlying<Enum>>(pattern));
}

/// How many characters the compiler writes for the number of a value that is no member.
template <class Enum>
constexpr std::size_t WrittenLength(Enum value) {
    const auto number = static_cast<Underlying<Enum>>(value);
    std::size_t length = number < 0 ? 2 : 1;
    for (auto rest = number; rest / 10 != 0; rest /= 10) ++length;
    return length;
}

/// One instantiation spells every value. The compiler lists them as "kValues = {Scope::Name, (Scope)7, ...}", or
/// between angle brackets; a scope may hold brackets of its own, as in "{anonymous}" or "(anonymous namespace)".
/// Most values are no member: once one has shown how the type is spelled, theirs are stepped over by their length
/// where that is what it turns out to be.
template <class Enum, Enum... kValues>
constexpr auto SpellValues() {
    constexpr std::string_view kText(__PRETTY_FUNCTION__, sizeof(__PRETTY_FUNCTION__) - 1);
    constexpr std::string_view kList = "kValues = ";
    std::size_t at = kText.find(kList) + kList.size() + 1;
    const char* const text = __PRETTY_FUNCTION__;
    const auto ends = [](char letter) { return letter == ',' || letter == '}' || letter == '>'; };

    std::array<EnumMember, sizeof...(kValues)> members{};
    std::size_t count = 0;
    std::size_t typeLength = 0;
    for (const Enum value : {kValues...}) {
        const std::size_t next = at + typeLength + 2 + WrittenLength(value);
        if (typeLength > 0 && text[at] == '(' && next < kText.size() && ends(text[next])) {
            at = next + 2;
            continue;
        }
        const std::size_t start = at;
        std::size_t name = at;
        std::size_t typeEnd = 0;
        bool isNamed = true;
        for (std::int32_t depth = 0; depth > 0 || !ends(text[at]); ++at) {
            const char letter = text[at];
            if (letter == '{' || letter == '<' || letter == '(') ++depth;
            if (letter == '}' || letter == '>' || letter == ')') --depth;
            if (letter == ':') name = at + 1;
            if (letter == ':' || letter == ')') isNamed = letter == ':';
            if (letter == ')' && depth == 0 && typeEnd == 0) typeEnd = at;
        }
        if (isNamed) {
            members[count++] = {static_cast<std::int64_t>(value), kText.substr(name, at - name)};
        } else if (text[start] == '(' && typeEnd > start) {
            typeLength = typeEnd - start - 1;
        }
        at += 2;
    }
    return std::pair(members, count);
}

template <class Enum, std::size_t... kIndices>
constexpr auto SpellScanned(std::index_sequence<kIndices...>) {
    return SpellValues<Enum, ScannedValue<Enum>(kIndices)...>();
}

/// Points into the compiler's text, which is read only while compiling: what runs holds `kScannedNames` alone.
template <class Enum>
inline constexpr auto kSpelling = SpellScanned<Enum>(std::make_index_sequence<kScanned<Enum>>());

template <class Enum>
constexpr std::size_t ScannedNamesLength() {
    std::size_t length = 0;
    for (std::size_t index = 0; index < kSpelling<Enum>.second; ++index) {
        length += kSpelling<Enum>.first[index].name.size();
    }
    return length;
}

/// The names of the members found, one after another.
template <class Enum>
inline constexpr auto kScannedNames = [] {
    std::array<char, ScannedNamesLength<Enum>()> letters{};
    std::size_t at = 0;
    for (std::size_t index = 0; index < kSpelling<Enum>.second; ++index) {
        for (const char letter : kSpelling<Enum>.first[index].name) letters[at++] = letter;
    }
    return letters;
}();

template <class Enum>
constexpr auto ScannedMembers() {
    std::array<EnumMember, kSpelling<Enum>.second> members{};
    std::size_t at = 0;
    for (std::size_t index = 0; index < members.size(); ++index) {
        const EnumMember& spelled = kSpelling<Enum>.first[index];
        members[index] = {spelled.value, std::string_view(kScannedNames<Enum>.data() + at, spelled.name.size())};
        at += spelled.name.size();
    }
    return members;
}

/// What `QWYN_ENUM` reads a member's value into; the text after the member's name is checked by the compiler and
/// otherwise ignored here, since the enumeration itself has already given the member its value.
struct DeclaredValue {
    std::int64_t value = 0;

    constexpr DeclaredValue() = default;
    template <class Enum>
        requires std::is_enum_v<Enum>
    explicit constexpr DeclaredValue(Enum member) : value(static_cast<std::int64_t>(member)) {}
    template <class Ignored>
    constexpr DeclaredValue operator=(const Ignored&) const {
        return *this;
    }
};

constexpr bool IsDigit(char letter) { return letter >= '0' && letter <= '9'; }

/// A byte of UTF-8 above ASCII belongs to a name, as in `Да`.
constexpr bool IsNameCharacter(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || IsDigit(letter) || letter == '_' ||
           static_cast<unsigned char>(letter) >= 0x80;
}

/// Where the quoted text that starts at `quote` ends, just after its closing quote.
constexpr std::size_t AfterQuote(std::string_view text, std::size_t quote) {
    std::size_t at = quote + 1;
    for (; text.at(at) != text[quote]; ++at) at += text[at] == '\\';
    return at + 1;
}

/// The members of a `QWYN_ENUM`, from the values of `members` and the names in `declaration`, the text of its
/// member list: entries between commas outside brackets and quotes, each starting with its name. A quote inside a
/// number, as in `1'000`, separates its digits.
template <class Enum, std::size_t kCount>
constexpr std::array<EnumMember, kCount> DeclaredMembers(const DeclaredValue (&members)[kCount + 1],
                                                         std::string_view declaration) {
    static_assert(kIsNameable<Enum>, "the underlying type of an enumeration is an integer of 8 to 64 bits");
    std::array<EnumMember, kCount> declared{};
    std::size_t count = 0;
    for (std::size_t at = 0; at < declaration.size(); ++at) {
        while (at < declaration.size() && !IsNameCharacter(declaration[at])) ++at;
        if (at == declaration.size()) break;
        std::size_t end = at;
        while (end < declaration.size() && IsNameCharacter(declaration[end])) ++end;
        if (count == kCount) throw "more names than members";
        declared[count] = {members[count].value, declaration.substr(at, end - at)};
        ++count;
        std::size_t word = end;  // Where the run of name characters before `end` starts.
        for (std::int32_t depth = 0; end < declaration.size() && (depth > 0 || declaration[end] != ',');) {
            const char letter = declaration[end];
            if (letter == '(' || letter == '[' || letter == '{') ++depth;
            if (letter == ')' || letter == ']' || letter == '}') --depth;
            const bool isSeparator = letter == '\'' && word < end && IsDigit(declaration[word]);
            if ((letter == '\'' && !isSeparator) || letter == '"') {
                end = AfterQuote(declaration, end);
            } else {
                ++end;
            }
            if (!IsNameCharacter(letter) && !isSeparator && letter != '.') word = end;
        }
        at = end;
    }
    if (count != kCount) throw "fewer names than members";
    return declared;
}

/// Whether `QWYN_ENUM` has declared the enumeration where its members can be found: at namespace scope. Inside a
/// class its list of members would be a member function, which only the class could call.
template <class Enum>
constexpr bool kIsDeclaredEnum = requires { QwynDeclaredEnumMembers(Enum{}); };

template <class Enum>
constexpr auto NamedMembers() {
    if constexpr (kIsDeclaredEnum<Enum>) {
        return QwynDeclaredEnumMembers(Enum{});
    } else {
        static_assert(kIsNameable<Enum>, "the underlying type of an enumeration is an integer of 8 to 64 bits");
        return ScannedMembers<Enum>();
    }
}

}  // namespace Detail

/// The members of an enumeration, for content, logs and parsing alike. Those of a `QWYN_ENUM` are all its members in
/// the order declared. Those of a plain enumeration are read from its declaration: only members of the values 0 to
/// 1023, of a single bit, of the largest signed value or of -1024 to -1 are seen (of 8 bits, any value), read as
/// unsigned in that order, and of several members of one value only the first declared.
template <class Enum>
inline constexpr auto kEnumMembers = Detail::NamedMembers<Enum>();

/// The name of the first member of this value, or empty text for a value outside the enumeration.
template <class Enum>
constexpr std::string_view EnumName(Enum value) {
    for (const EnumMember& member : kEnumMembers<Enum>) {
        if (member.value == static_cast<std::int64_t>(value)) return member.name;
    }
    return {};
}

/// Throws an `ArgumentOutOfRange` that names `parameter` for a value outside the enumeration.
template <class Enum>
void RequireMember(std::string_view parameter, Enum value) {
    if (EnumName(value).empty()) throw ArgumentOutOfRange(parameter, static_cast<Detail::Underlying<Enum>>(value));
}

/// The member with exactly this name.
template <class Enum>
constexpr std::optional<Enum> EnumFromName(std::string_view name) {
    for (const EnumMember& member : kEnumMembers<Enum>) {
        if (member.name == name) return static_cast<Enum>(member.value);
    }
    return std::nullopt;
}

}  // namespace Qwyn
