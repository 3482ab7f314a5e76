/*
 * Reads SVG text strictly, checks its values, and where needed rewrites the picture in a plain
 * form that the rasteriser reads in the same way. `SvgElements` yields one tag at a time and
 * refuses what is not well-formed; `AppendValue` then picks the reading of each attribute by its
 * name and takes numbers from `SvgNumbers`. `SvgToRasterise` makes a first pass that only checks,
 * and a second that writes only if the first met something that is not plain. Problems with a
 * value are thrown without a line, which `ReadPlainSvg` adds.
 */
#include "platform/canvas/svg_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>
#include <tuple>

#include "platform/runtime/errors.h"
#include "platform/runtime/text.h"

namespace Qwyn {
namespace {

constexpr bool IsXmlSpace(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r';
}
// Setting bit 0x20 turns a capital into its small letter, so one range covers both. Every byte
// from 0x80 counts as part of a name here; whether such bytes spell a character is left to
// `Advance`, which passes over the same text.
constexpr bool IsNameStart(char character) {
    return ((character | 0x20) >= 'a' && (character | 0x20) <= 'z') || character == '_' || character == ':' ||
           static_cast<unsigned char>(character) >= 0x80;
}
// Worked out at compile time, so that a name costs one lookup a byte. The index has to be
// unsigned: where `char` is signed, a byte such as 0xC3 would otherwise count from before the
// table.
constexpr auto kNameCharacters = [] {
    std::array<bool, 256> characters{};
    for (std::size_t byte = 0; byte < characters.size(); ++byte) {
        const auto character = static_cast<char>(byte);
        characters[byte] =
            IsNameStart(character) || (character >= '0' && character <= '9') || character == '-' || character == '.';
    }
    return characters;
}();
constexpr bool IsNameCharacter(char character) { return kNameCharacters[static_cast<unsigned char>(character)]; }
constexpr bool IsXmlCharacter(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

/// The bytes of the character of UTF-8 that begins at `at`, or 0 where they spell none that XML allows.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    // Past the end this gives 0, which lies in no range that is asked for, so a sequence cut off
    // by the end of the text fails without a test of its own.
    const auto byte = [&](std::size_t next) {
        return at + next < text.size() ? static_cast<unsigned char>(text[at + next]) : 0u;
    };
    const auto continues = [&](std::size_t next, unsigned low, unsigned high) {
        return byte(next) >= low && byte(next) <= high;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80) return IsXmlCharacter(lead) ? 1 : 0;
    if (lead >= 0xC2 && lead <= 0xDF) return continues(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms and no surrogates; U+FFFE and U+FFFF are no characters.
        const bool isCharacter = continues(1, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) &&
                                 continues(2, 0x80, 0xBF) && !(lead == 0xEF && byte(1) == 0xBF && byte(2) >= 0xBE);
        return isCharacter ? 3 : 0;
    }
    // After 0xF0 the second byte starts at 0x90, where U+10000 begins, and after 0xF4 it ends at
    // 0x8F, where U+10FFFF is the last. Leads above 0xF4 fall through to 0.
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool isCharacter = continues(1, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) &&
                                 continues(2, 0x80, 0xBF) && continues(3, 0x80, 0xBF);
        return isCharacter ? 4 : 0;
    }
    return 0;
}

// Writes the lead byte first and then six bits a byte, the highest first. U+20AC gives 0xE0 |
// 0x02, 0x80 | 0x02 and 0x80 | 0x2C, so E2 82 AC. The code must be a valid one, which `Reference`
// has checked.
void AppendUtf8(std::string& text, std::uint32_t code) {
    const auto add = [&](std::uint32_t bits) { text += static_cast<char>(bits); };
    if (code < 0x80) {
        add(code);
    } else if (code < 0x800) {
        add(0xC0 | code >> 6);
    } else if (code < 0x10000) {
        add(0xE0 | code >> 12);
    } else {
        add(0xF0 | code >> 18);
        add(0x80 | (code >> 12 & 0x3F));
    }
    if (code >= 0x800) add(0x80 | (code >> 6 & 0x3F));
    if (code >= 0x80) add(0x80 | (code & 0x3F));
}

/// In quotes, and only its start where it is long.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kMostShown = 24;
    return text.size() <= kMostShown ? fmt::format("\"{}\"", text) : fmt::format("\"{}…\"", text.substr(0, kMostShown));
}

/// A value in plain form, and whether the rasteriser reads the text as it is written just as it reads that form.
struct Plain {
    std::string text;
    bool writesNumbers = true;  ///< Else the numbers are only read and checked.
    // Once false it stays so: each reading only adds its own condition, so one attribute that
    // differs is enough for the whole picture to be written anew.
    bool isSame = true;
};

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

/// Whether numbers are written as the rasteriser reads them alike: digits with at most one point between digits, after
/// a minus or not, apart from each other by spaces, commas or a minus, with no letter but one of `letters`.
bool IsPlainNumbers(std::string_view text, std::string_view letters = {}) {
    for (std::size_t at = 0; at < text.size();) {
        const char character = text[at];
        if (character == ' ' || character == ',' || letters.find(character) != std::string_view::npos) {
            ++at;
            continue;
        }
        if (character == '-') ++at;
        const std::size_t digits = at;
        while (at < text.size() && IsDigit(text[at])) ++at;
        // "1-2" passes as two numbers, while ".5", "+3" and "1e3" fail here, each at a character
        // where a digit should begin.
        if (at == digits) return false;
        if (at < text.size() && text[at] == '.') {
            const std::size_t fraction = ++at;
            while (at < text.size() && IsDigit(text[at])) ++at;
            // "5." and "1.5.5" fail, though `SvgNumbers` reads the latter as 1.5 and 0.5.
            if (at == fraction || (at < text.size() && text[at] == '.')) return false;
        }
    }
    return true;
}

/// How an attribute, or a property of a style, is read.
enum class SvgValue : std::int32_t { Text, Coordinate, Size, Number, Numbers, Points, Dashes, Path, Transform, Style };

// A name that is not in the table is copied as text with no check of its value, and so is one in
// another case, such as "viewbox". An attribute whose numbers must be checked therefore needs an
// entry here.
SvgValue ValueOf(std::string_view key) {
    static constexpr std::pair<std::string_view, SvgValue> kValues[] = {
        {"x", SvgValue::Coordinate},
        {"y", SvgValue::Coordinate},
        {"cx", SvgValue::Coordinate},
        {"cy", SvgValue::Coordinate},
        {"x1", SvgValue::Coordinate},
        {"y1", SvgValue::Coordinate},
        {"x2", SvgValue::Coordinate},
        {"y2", SvgValue::Coordinate},
        {"fx", SvgValue::Coordinate},
        {"fy", SvgValue::Coordinate},
        {"stroke-dashoffset", SvgValue::Coordinate},
        {"width", SvgValue::Size},
        {"height", SvgValue::Size},
        {"r", SvgValue::Size},
        {"rx", SvgValue::Size},
        {"ry", SvgValue::Size},
        {"stroke-width", SvgValue::Size},
        {"opacity", SvgValue::Number},
        {"fill-opacity", SvgValue::Number},
        {"stroke-opacity", SvgValue::Number},
        {"stop-opacity", SvgValue::Number},
        {"stroke-miterlimit", SvgValue::Number},
        {"offset", SvgValue::Number},
        {"viewBox", SvgValue::Numbers},
        {"data-border", SvgValue::Numbers},
        {"points", SvgValue::Points},
        {"stroke-dasharray", SvgValue::Dashes},
        {"d", SvgValue::Path},
        {"transform", SvgValue::Transform},
        {"gradientTransform", SvgValue::Transform},
        {"style", SvgValue::Style},
    };
    for (const auto& [name, value] : kValues) {
        // The first letter first, as the table is read for each attribute.
        if (name.size() == key.size() && name[0] == key[0] && name == key) return value;
    }
    return SvgValue::Text;
}

// Does nothing in the pass that only checks. The space is left out at the start and after a
// bracket, which gives "translate(10 20)". `std::to_chars` writes the shortest digits that read
// back as the same double, at most 24 characters, so the array suffices.
void AppendNumber(Plain& plain, double number) {
    if (!plain.writesNumbers) return;
    if (!plain.text.empty() && plain.text.back() != '(') plain.text += ' ';
    std::array<char, 32> digits{};
    plain.text.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
}

/// A length, in pixels or, where `hasPercent`, a percentage.
void AppendLength(Plain& plain, std::string_view text, bool hasPercent, bool isSize) {
    SvgNumbers numbers(text);
    const std::optional<double> length = numbers.Next();
    // A percentage is taken only where it is allowed, and px only where no percentage was, so
    // "4%px" leaves a rest and fails.
    const bool isPercent = length && hasPercent && numbers.Take("%");
    if (length && !isPercent) numbers.Take("px");
    if (!length || !numbers.HasEnded()) {
        throw ContentError(fmt::format("expected a number of pixels{}, such as 4 or 4px, not {}",
                                       hasPercent ? " or a percentage" : "", Quoted(text)));
    }
    if (isSize && *length < 0) throw ContentError(fmt::format("expected a size of 0 or more, not {}", Quoted(text)));
    AppendNumber(plain, *length);
    if (isPercent) plain.text += '%';
    // A px does not count as plain, so 4px is rewritten as 4. Spaces and commas pass
    // `IsPlainNumbers`, which is made for lists, and are ruled out separately here.
    plain.isSame = plain.isSame && IsPlainNumbers(isPercent ? text.substr(0, text.size() - 1) : text) &&
                   text.find_first_of(" ,") == std::string_view::npos;
}

/// Path data, each command with the numbers that it takes, as often as they follow.
void AppendPath(Plain& plain, std::string_view data) {
    constexpr std::string_view kCommands = "MLHVCSQTAZ";
    plain.isSame = plain.isSame && IsPlainNumbers(data, "MLHVCSQTAZmlhvcsqtaz");
    // In the order of `kCommands`, which gives the index: C takes six, A seven and Z none.
    constexpr std::size_t kNumbers[] = {2, 2, 1, 1, 6, 4, 4, 2, 7, 0};
    SvgNumbers numbers(data);
    while (!numbers.HasEnded()) {
        const std::string_view rest = numbers.Rest();
        const std::optional<char> letter = numbers.Letter();
        // Clearing bit 0x20 finds a small letter under its capital. The letter is written as it
        // came, since a small one means relative coordinates.
        const std::size_t command =
            letter ? kCommands.find(static_cast<char>(*letter & ~0x20)) : std::string_view::npos;
        if (command == std::string_view::npos || (plain.text.empty() && command != 0)) {
            throw ContentError(
                fmt::format("expected path data that begins with M, each command a letter of {} and "
                            "the numbers that it takes, not {}",
                            kCommands, Quoted(rest)));
        }
        if (!plain.text.empty()) plain.text += ' ';
        // Written in the checking pass too, since empty text is what marks the first command
        // above. Without it, every later command would have to be M.
        plain.text += *letter;
        // Its numbers, as often as they follow.
        const auto readNumbers = [&](bool isFirst) {
            const std::string_view group = numbers.Rest();
            for (std::size_t index = 0; index < kNumbers[command]; ++index) {
                // An arc's flags may stand right before the next number, as in "a1 1 0 010 1".
                const bool isFlag = kCommands[command] == 'A' && (index == 3 || index == 4);
                std::optional<double> number;
                if (!isFlag) {
                    number = numbers.Next();
                } else if (const std::optional<bool> flag = numbers.Flag()) {
                    number = *flag ? 1 : 0;
                    // The rasteriser reads a flag that the next number follows at once as one number with it.
                    const std::string_view after = numbers.Rest();
                    plain.isSame = plain.isSame && (after.empty() || !(IsDigit(after[0]) || after[0] == '.'));
                }
                // No first number in a later group ends the command: "L 1 2 3 4" reads two pairs
                // and stops. A group once begun must be complete, so "L 1 2 3" throws.
                if (!number && index == 0 && !isFirst) return false;
                if (!number) {
                    throw ContentError(fmt::format("expected {} numbers after {}{}, not {}", kNumbers[command], *letter,
                                                   isFlag ? ", two of them flags of 0 or 1" : "", Quoted(group)));
                }
                AppendNumber(plain, *number);
            }
            return true;
        };
        // Z must not enter the loop: with no numbers to read, `readNumbers` would return true for
        // ever.
        for (bool isFirst = true; kNumbers[command] > 0 && readNumbers(isFirst);) isFirst = false;
    }
}

void AppendTransform(Plain& plain, std::string_view text) {
    // The two counts that each name allows, the same one twice where there is no choice. Rotate
    // takes an angle, or an angle and a centre, and so never two numbers.
    static constexpr std::pair<std::string_view, std::array<std::size_t, 2>> kCounts[] = {
        {"matrix", {6, 6}}, {"translate", {1, 2}}, {"scale", {1, 2}},
        {"rotate", {1, 3}}, {"skewX", {1, 1}},     {"skewY", {1, 1}}};
    const std::string_view whole = text;
    // Every call leaves the function, as it throws; the code after the tests relies on that when
    // it uses `found` and the brackets.
    const auto fail = [&] {
        throw ContentError(
            fmt::format("expected a transform list such as \"translate(10 20) rotate(-4)\", not {}", Quoted(whole)));
    };
    for (;;) {
        text.remove_prefix(std::min(text.find_first_not_of(" \t\n\r,"), text.size()));
        if (text.empty()) return;
        const std::size_t open = text.find('('), close = text.find(')');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) fail();
        const std::string_view name = Trimmed(text.substr(0, open));
        const auto found =
            std::ranges::find(kCounts, name, &std::pair<std::string_view, std::array<std::size_t, 2>>::first);
        if (found == std::end(kCounts)) fail();
        if (!plain.text.empty()) plain.text += ' ';
        plain.text += name;
        plain.text += '(';
        const std::string_view list = text.substr(open + 1, close - open - 1);
        // White space before the bracket makes the name shorter than `open`, and the text is then
        // rewritten.
        plain.isSame = plain.isSame && name.size() == open && IsPlainNumbers(list);
        SvgNumbers numbers(list);
        std::size_t count = 0;
        for (; const std::optional<double> number = numbers.Next(); ++count) AppendNumber(plain, *number);
        if (!numbers.HasEnded() || std::ranges::find(found->second, count) == found->second.end()) fail();
        plain.text += ')';
        text.remove_prefix(close + 1);
    }
}

void AppendValue(Plain& plain, std::string_view key, std::string_view value, bool isGradient);

/// Declarations such as "fill: #FFF; stroke-width: 2", each read as the attribute of its name.
void AppendStyle(Plain& plain, std::string_view style, bool isGradient) {
    // A style is written anew whatever it holds, so the values below need not report whether they
    // were plain.
    plain.isSame = false;
    while (!style.empty()) {
        const std::string_view declaration = Trimmed(style.substr(0, style.find(';')));
        // Without a last semicolon the search gives no position, and size - 1 + 1 removes all that
        // is left. The style is not empty here, so the subtraction cannot wrap.
        style.remove_prefix(std::min(style.find(';'), style.size() - 1) + 1);
        if (declaration.empty()) continue;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) {
            throw ContentError(
                fmt::format("expected declarations such as \"fill: #FFF\", not {}", Quoted(declaration)));
        }
        const std::string_view key = Trimmed(declaration.substr(0, colon));
        plain.text += key;
        plain.text += ':';
        // A fresh value starts with empty text, so its first number gets no space before it and
        // path data can tell its first command.
        Plain value{.writesNumbers = plain.writesNumbers};
        try {
            AppendValue(value, key, Trimmed(declaration.substr(colon + 1)), isGradient);
        } catch (const ContentError& error) {
            throw ContentError(fmt::format("{}: {}", key, error.what()));
        }
        plain.text += value.text;
        plain.text += ';';
    }
}

void AppendValue(Plain& plain, std::string_view key, std::string_view value, bool isGradient) {
    switch (ValueOf(key)) {
        case SvgValue::Text: plain.text += value; break;
        case SvgValue::Coordinate: AppendLength(plain, value, isGradient, false); break;
        case SvgValue::Size: AppendLength(plain, value, isGradient, true); break;
        case SvgValue::Number: {
            SvgNumbers numbers(value);
            const std::optional<double> number = numbers.Next();
            // Of the values read here, only an offset may be a percentage; "50%" stays one, as the
            // sign is written back.
            const bool isPercent = number && key == "offset" && numbers.Take("%");
            if (!number || !numbers.HasEnded())
                throw ContentError(fmt::format("expected a number, not {}", Quoted(value)));
            AppendNumber(plain, *number);
            if (isPercent) plain.text += '%';
            plain.isSame = plain.isSame && IsPlainNumbers(isPercent ? value.substr(0, value.size() - 1) : value) &&
                           value.find_first_of(" ,") == std::string_view::npos;
            break;
        }
        case SvgValue::Numbers:
        case SvgValue::Points: {
            SvgNumbers numbers(value);
            std::size_t count = 0;
            for (; const std::optional<double> number = numbers.Next(); ++count) AppendNumber(plain, *number);
            if (!numbers.HasEnded())
                throw ContentError(fmt::format("expected numbers, not {}", Quoted(numbers.Rest())));
            plain.isSame = plain.isSame && IsPlainNumbers(value);
            // Points share the reading of other lists but need an even count: "0 0 10" holds three
            // numbers and throws.
            if (ValueOf(key) == SvgValue::Points && count % 2 != 0) {
                throw ContentError(fmt::format("expected pairs of numbers, not {} numbers", count));
            }
            break;
        }
        case SvgValue::Dashes: {
            if (Trimmed(value) == "none") {
                plain.text += "none";
                plain.isSame = plain.isSame && value == "none";
                break;
            }
            plain.isSame = plain.isSame && IsPlainNumbers(value);
            SvgNumbers numbers(value);
            std::size_t count = 0;
            bool isLength = true;
            // A negative length is only noted here and refused after the loop, with the other
            // rules. The px is read and dropped; `IsPlainNumbers` has already marked such text as
            // not plain.
            for (; const std::optional<double> dash = numbers.Next(); ++count) {
                numbers.Take("px");
                isLength = isLength && *dash >= 0;
                AppendNumber(plain, *dash);
            }
            if (!numbers.HasEnded() || !isLength || count == 0 || count > kMostSvgDashes) {
                throw ContentError(fmt::format("expected none, or from 1 to {} lengths of 0 or more in pixels, not {}",
                                               kMostSvgDashes, Quoted(value)));
            }
            break;
        }
        case SvgValue::Path: AppendPath(plain, value); break;
        case SvgValue::Transform: AppendTransform(plain, value); break;
        case SvgValue::Style: AppendStyle(plain, value, isGradient); break;
    }
}

}  // namespace

// Skips separators, reads the number that starts there and leaves `_at` behind it. Without a digit
// it returns nothing and stays before the sign or point, so a caller can try a letter or a unit at
// the same place. Numbers may touch: "1.5.5-2" gives 1.5, 0.5 and -2.
std::optional<double> SvgNumbers::Next() {
    SkipSeparators();
    const std::size_t start = _at;
    // Read in locals, which the compiler keeps in registers.
    const std::string_view text = _text;
    std::size_t at = _at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    // The digits are kept as a whole number, as far as a double holds it exactly.
    std::uint64_t whole = 0;
    const std::size_t integer = at;
    // With very many digits the sum wraps round, which does no harm: it is used only for up to 15
    // of them.
    for (; at < text.size() && IsDigit(text[at]); ++at) whole = whole * 10 + static_cast<std::uint64_t>(text[at] - '0');
    std::size_t digits = at - integer, fraction = 0;
    if (at < text.size() && text[at] == '.') {
        const std::size_t point = ++at;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            whole = whole * 10 + static_cast<std::uint64_t>(text[at] - '0');
        }
        fraction = at - point;
        digits += fraction;
    }
    if (digits == 0) return std::nullopt;
    _at = at;
    bool hasExponent = false;
    // An e counts only with a digit after it or after its sign, so "2em" gives 2 and leaves "em".
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
        std::size_t exponent = _at + 1;
        if (exponent < _text.size() && (_text[exponent] == '+' || _text[exponent] == '-')) ++exponent;
        if (exponent < _text.size() && IsDigit(_text[exponent])) {
            _at = exponent;
            SkipDigits();
            hasExponent = true;
        }
    }
    // `std::from_chars` accepts a minus but no plus.
    const std::size_t from = _text[start] == '+' ? start + 1 : start;
    const std::string_view number = _text.substr(start, _at - start);
    // Where both the digits and the power of ten are exact doubles, a division rounds to the nearest, as
    // `std::from_chars` does at much greater cost.
    constexpr std::size_t kMostExactDigits = 15;
    constexpr double kPowersOfTen[kMostExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    double value = 0;
    if (!hasExponent && digits <= kMostExactDigits) {
        // For "-12.5" this is 125 / 10, and the sign comes after.
        value = static_cast<double>(whole) / kPowersOfTen[fraction];
        if (_text[start] == '-') value = -value;
    } else if (std::from_chars(_text.data() + from, _text.data() + _at, value).ec == std::errc::result_out_of_range) {
        // Too small to tell from 0, or too large for a double.
        const std::string_view whole = number.substr(0, number.find_first_of(".eE"));
        // `std::from_chars` leaves `value` alone here, so the direction is read from the text:
        // 1e-400 becomes 0, and so does a 1 after "0." and hundreds of zeros, while 1e400 becomes
        // infinite and is refused below.
        const bool isSmall = number.find("e-") != std::string_view::npos ||
                             number.find("E-") != std::string_view::npos ||
                             whole.find_first_not_of("+-0") == std::string_view::npos;
        value = isSmall ? 0 : std::numeric_limits<double>::infinity();
    }
    if (!(std::abs(value) <= kMostSvgNumber)) {
        throw ContentError(fmt::format("expected numbers from {:.0f} to {:.0f}, not {}", -kMostSvgNumber,
                                       kMostSvgNumber, Quoted(number)));
    }
    return value;
}

// Only text without a leading number gives the fallback; a number beyond `kMostSvgNumber` still
// throws.
double FirstSvgNumber(std::string_view text, double fallback) { return SvgNumbers(text).Next().value_or(fallback); }

/// A transform list such as "translate(10 20) rotate(-4 250 110)"; what cannot be read is left out.
SvgAffine ReadSvgTransform(std::string_view text) {
    SvgAffine transform;
    while (!text.empty()) {
        const std::size_t open = text.find('('), close = text.find(')');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) break;
        std::string_view name = text.substr(0, open);
        name.remove_prefix(std::min(name.find_first_not_of(" \t\r\n,"), name.size()));
        name = name.substr(0, name.find_first_of(" \t\r\n"));
        SvgNumbers numbers(text.substr(open + 1, close - open - 1));
        std::vector<double> values;
        while (const std::optional<double> value = numbers.Next()) values.push_back(*value);
        const std::size_t count = values.size();
        // Missing values count as 0: translate(5) moves by (5, 0), and rotate(30) turns about (0,
        // 0). The count from before this is kept for scale, where one value stands for both
        // directions.
        values.resize(6, 0);
        const double radians = values[0] * std::numbers::pi / 180;
        SvgAffine step;
        if (name == "matrix") {
            step = {values[0], values[1], values[2], values[3], values[4], values[5]};
        } else if (name == "translate") {
            step = {1, 0, 0, 1, values[0], values[1]};
        } else if (name == "scale") {
            step = {values[0], 0, 0, count == 1 ? values[0] : values[1], 0, 0};
        } else if (name == "rotate") {
            const double cos = std::cos(radians), sin = std::sin(radians);
            // Moves the centre to the origin, turns, and moves it back, so the centre itself stays
            // put: for rotate(90 10 0), the point (10, 0) goes to (0, 0) and back to (10, 0).
            step = SvgAffine{1, 0, 0, 1, -values[1], -values[2]}.Then({cos, sin, -sin, cos, values[1], values[2]});
        } else if (name == "skewX") {
            step = {1, 0, std::tan(radians), 1, 0, 0};
        } else if (name == "skewY") {
            step = {1, std::tan(radians), 0, 1, 0, 0};
        }
        // The last transform in a list acts first. With "translate(10 0) scale(2)" the point (1,
        // 0) goes to (2, 0) and then to (12, 0); the other order would give (22, 0).
        transform = step.Then(transform);
        text.remove_prefix(close + 1);
    }
    return transform;
}

// Returns one opening or closing tag a call, and null once the text ends after a complete picture.
// The element is reused, and its attributes may point into `_values`, so they are valid only until
// the next call.
const SvgElement* SvgElements::Next() {
    if (_at == 0 && _text.starts_with(kByteOrderMark)) {
        _at = kByteOrderMark.size();
        _isPlain = false;
    }
    for (;;) {
        const std::size_t open = std::min(_text.find('<', _at), _text.size());
        for (std::size_t at = _at; at < open; ++at) {
            if (IsXmlSpace(_text[at])) continue;
            // Text inside an element is allowed, but the plain form is written from tags alone and
            // has no place for it.
            _isPlain = false;
            if (_open.empty()) {
                Fail(at, _endLine == 0 ? std::string("expected the <svg> element first")
                                       : fmt::format("expected nothing but comments after the picture, which ends "
                                                     "on line {}",
                                                     _endLine));
            }
            // Called for its check alone; it leaves `at` on the semicolon, which the loop then
            // passes.
            if (_text[at] == '&') Reference(at, open);
        }
        Advance(open);
        if (open == _text.size()) {
            if (!_open.empty()) {
                throw LineContentError(_line, fmt::format("the picture is cut short: its <{}> of line {} is not closed",
                                                          _open.back().name, _open.back().line));
            }
            if (_endLine == 0) throw LineContentError(_line, "expected an <svg> element");
            return nullptr;
        }
        if (!SkipMarkup(open)) {
            ReadTag();
            return &_element;
        }
    }
}

void SvgElements::CutShort(std::int32_t line, std::string_view what) {
    throw LineContentError(line, fmt::format("the picture is cut short inside {}", what));
}

// Passes over a comment, a processing instruction, CDATA or a DOCTYPE and returns true; returns
// false with nothing moved where a tag begins. Each kind but a comment makes the text not plain.
bool SvgElements::SkipMarkup(std::size_t open) {
    const std::int32_t line = _line;
    const std::string_view rest = _text.substr(open);
    if (rest.starts_with("<!--")) {
        const std::size_t end = _text.find("--", open + 4);
        if (end == std::string_view::npos || end + 2 >= _text.size()) CutShort(line, "<!--");
        if (_text[end + 2] != '>') Fail(end, "expected no \"--\" inside a comment but at its end");
        // One without markup in it the rasteriser leaves out too.
        _isPlain = _isPlain && _text.substr(open + 4, end - open - 4).find_first_of("<>&'\"") == std::string_view::npos;
        Advance(end + 3);
    } else if (rest.starts_with("<?")) {
        _isPlain = false;
        std::size_t at = open + 2;
        const bool isDeclaration = EqualsIgnoringCase(ReadName(at, "<?"), "xml");
        const std::size_t end = _text.find("?>", at);
        if (end == std::string_view::npos) CutShort(line, "<?");
        if (isDeclaration) {
            // A byte order mark may stand before the declaration, but nothing else, not even a
            // space.
            if (_text.substr(0, open).find_first_not_of(kByteOrderMark) != std::string_view::npos) {
                Fail(open, "expected the XML declaration at the very start");
            }
            const std::string_view declaration = _text.substr(at, end - at);
            if (const std::size_t encoding = declaration.find("encoding"); encoding != std::string_view::npos) {
                std::string_view name = declaration.substr(encoding + 8);
                name = name.substr(std::min(name.find_first_of("\"'") + 1, name.size()));
                name = name.substr(0, name.find_first_of("\"'"));
                if (!EqualsIgnoringCase(name, "UTF-8")) {
                    Fail(open, fmt::format("expected a picture in UTF-8, not {}", Quoted(name)));
                }
            }
        }
        Advance(end + 2);
    } else if (rest.starts_with("<![CDATA[")) {
        _isPlain = false;
        if (_open.empty()) Fail(open, "expected CDATA only inside the <svg> element");
        const std::size_t end = _text.find("]]>", open);
        if (end == std::string_view::npos) CutShort(line, "<![CDATA[");
        Advance(end + 3);
    } else if (rest.starts_with("<!DOCTYPE")) {
        _isPlain = false;
        if (_endLine != 0 || !_open.empty() || _hasDoctype)
            Fail(open, "expected one DOCTYPE, before the <svg> element");
        _hasDoctype = true;
        char quote = 0;
        std::size_t at = open + 9;
        // A closing bracket inside quotes does not end the DOCTYPE, and only the quote that opened
        // a string closes it: an apostrophe between double quotes is passed over.
        for (; at < _text.size() && (quote != 0 || _text[at] != '>'); ++at) {
            if (quote == 0 && _text[at] == '[') {
                Fail(at, "expected a DOCTYPE without declarations of its own: a picture defines no entities");
            }
            if (_text[at] == '"' || _text[at] == '\'') quote = quote == 0 ? _text[at] : quote == _text[at] ? 0 : quote;
        }
        if (at == _text.size()) CutShort(line, "<!DOCTYPE");
        Advance(at + 1);
    } else if (rest.starts_with("<!")) {
        Fail(open, "expected a comment, CDATA or a DOCTYPE after <!");
    } else {
        return false;
    }
    return true;
}

// Reads one tag from `_at`, which stays on its opening bracket until the tag has been read:
// messages can then name the line where it starts, and `Advance` checks the whole tag and counts
// its lines in one go. `Fail` moves on to the place of a problem before it throws.
void SvgElements::ReadTag() {
    SvgElement& element = _element;
    element.attributes.clear();
    _values.clear();
    element.line = _line;
    element.isClosing = element.isSelfClosing = false;
    std::size_t at = _at + 1;
    if (at < _text.size() && _text[at] == '/') return ReadEndTag(at + 1);
    element.name = ReadName(at, "<");
    if (_endLine != 0) {
        Fail(_at, fmt::format("expected nothing but comments after the picture, which ends on line {}", _endLine));
    }
    if (element.name.find(':') != std::string_view::npos) {
        Fail(_at, fmt::format("expected <{}> without a namespace prefix", element.name));
    }
    if (_open.empty() && element.name != "svg") {
        Fail(_at, fmt::format("expected an <svg> element first, not <{}>", element.name));
    }
    const auto cutShort = [&] { CutShort(element.line, fmt::format("<{}>", element.name)); };
    for (;;) {
        const std::size_t space = at;
        for (; at < _text.size() && IsXmlSpace(_text[at]); ++at) _isPlain = _isPlain && _text[at] == ' ';
        if (at >= _text.size()) cutShort();
        if (_text[at] == '>') break;
        if (_text[at] == '/') {
            if (at + 1 >= _text.size()) cutShort();
            if (_text[at + 1] != '>') Fail(at, fmt::format("expected /> at the end of <{}>", element.name));
            element.isSelfClosing = true;
            ++at;
            break;
        }
        // `space` is where white space was looked for, so an equal `at` means that there was none
        // and two attributes touch, as in a="1"b="2".
        if (at == space) Fail(at, fmt::format("expected a space before each attribute of <{}>", element.name));
        const std::size_t keyStart = at;
        const std::string_view key = ReadName(at, "");
        const std::size_t equals = at;
        while (at < _text.size() && IsXmlSpace(_text[at])) ++at;
        if (at >= _text.size()) cutShort();
        if (_text[at] != '=') Fail(at, fmt::format("expected = after {}", key));
        ++at;
        while (at < _text.size() && IsXmlSpace(_text[at])) ++at;
        if (at >= _text.size()) cutShort();
        const char quote = _text[at];
        if (quote != '"' && quote != '\'') Fail(at, fmt::format("expected the value of {} in quotes", key));
        // `equals` is the end of the name, so this holds only when there is no white space on
        // either side of the sign.
        _isPlain = _isPlain && quote == '"' && at == equals + 1;
        const std::size_t end = _text.find(quote, at + 1);
        if (end == std::string_view::npos) cutShort();
        if (const std::size_t bracket = _text.substr(at, end - at).find('<'); bracket != std::string_view::npos) {
            Fail(at + bracket, fmt::format("expected no < in the value of {}", key));
        }
        if (element.Find(key).data() != nullptr) Fail(keyStart, fmt::format("expected {} once, not twice", key));
        if (std::ssize(element.attributes) >= kMostSvgAttributes) {
            Fail(keyStart, fmt::format("expected {} attributes at most on <{}>", kMostSvgAttributes, element.name));
        }
        element.attributes.emplace_back(key, Value(at + 1, end));
        at = end + 1;
    }
    if (!element.isSelfClosing) {
        if (std::ssize(_open) >= kMostSvgDepth) {
            Fail(_at, fmt::format("expected elements nested {} deep at most", kMostSvgDepth));
        }
        _open.push_back({element.name, element.line});
    } else if (_open.empty()) {
        _endLine = element.line;
    }
    Advance(at + 1);
}

void SvgElements::ReadEndTag(std::size_t at) {
    SvgElement& element = _element;
    element.isClosing = true;
    element.name = ReadName(at, "</");
    for (; at < _text.size() && IsXmlSpace(_text[at]); ++at) _isPlain = false;
    if (at >= _text.size()) CutShort(element.line, fmt::format("</{}>", element.name));
    if (_text[at] != '>') Fail(at, fmt::format("expected > at the end of </{}>", element.name));
    if (_open.empty()) Fail(_at, fmt::format("expected no </{}>, where no element is open", element.name));
    // Elements must close in the reverse order of opening, so only the last entry of `_open` can
    // match.
    if (_open.back().name != element.name) {
        Fail(_at, fmt::format("expected </{}> to close the <{}> of line {}, not </{}>", _open.back().name,
                              _open.back().name, _open.back().line, element.name));
    }
    _open.pop_back();
    // The root is closed; a line above 0 tells the other methods that the picture is complete.
    if (_open.empty()) _endLine = element.line;
    Advance(at + 1);
}

// Moves `at` past the name and returns it; it never returns an empty one but throws. `after` is
// only for messages, and is empty where the name of an attribute is due.
std::string_view SvgElements::ReadName(std::size_t& at, std::string_view after) {
    const std::size_t start = at;
    if (at < _text.size() && IsNameStart(_text[at])) {
        while (at < _text.size() && IsNameCharacter(_text[at])) ++at;
    }
    if (at == start) {
        if (at >= _text.size()) CutShort(_line, after);
        Fail(at, after.empty() ? std::string("expected the name of an attribute, or the end of the tag")
                               : fmt::format("expected a name after {}", after));
    }
    return _text.substr(start, at - start);
}

// Reads the reference at the ampersand and leaves `at` on its semicolon, not behind it, since both
// callers step on in their own loops. For the entity amp that is a move of four.
std::uint32_t SvgElements::Reference(std::size_t& at, std::size_t end) {
    // The longest is "#x10FFFF", with some zeros before it.
    constexpr std::size_t kLongest = 16;
    const std::string_view text = _text.substr(at + 1, std::min(end - at - 1, kLongest));
    const std::string_view name = text.substr(0, text.find(';'));
    std::uint32_t code = 0;
    bool isRead = false;
    for (const auto& [entity, character] : kEntities) {
        if (name == entity) std::tie(code, isRead) = std::pair(character, true);
    }
    if (name.starts_with('#')) {
        const bool isHex = name.starts_with("#x");
        const std::string_view digits = name.substr(isHex ? 2 : 1);
        const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, isHex ? 16 : 10);
        // All of the digits have to be read, so "12a" and an empty number fail, and a code beyond
        // 32 bits gives an error rather than wrapping.
        isRead = !digits.empty() && error == std::errc() && stop == digits.data() + digits.size();
    }
    // Equal sizes mean that no semicolon was found before `end` or within the 16 bytes looked at.
    // A code that can be read but is no XML character, such as 0, fails too.
    if (name.size() == text.size() || !isRead || !IsXmlCharacter(code)) {
        Fail(at, fmt::format("expected a reference to a character, such as &amp; or &#38;, not {}",
                             Quoted(_text.substr(at, std::min(end - at, kLongest)))));
    }
    at += name.size() + 1;
    return code;
}

// Gives the value with references replaced and white space made into spaces. A value that needs
// neither is returned as a view of the text, with no copy; others are built in `_values`, where
// adding a string must not move those that views already point to.
std::string_view SvgElements::Value(std::size_t start, std::size_t end) {
    const std::string_view raw = _text.substr(start, end - start);
    const auto isPlain = [](char character) { return character != '&' && !(character < ' ' && IsXmlSpace(character)); };
    if (std::ranges::all_of(raw, isPlain)) return raw;
    _isPlain = false;
    std::string& value = _values.emplace_back();
    for (std::size_t at = start; at < end; ++at) {
        if (_text[at] == '&') {
            // A line break written as a reference stays one, since it does not pass the test for
            // white space below.
            AppendUtf8(value, Reference(at, end));
        } else if (IsXmlSpace(_text[at])) {
            // A line ends in one space, as white space does.
            if (!(_text[at] == '\r' && at + 1 < end && _text[at + 1] == '\n')) value += ' ';
        } else {
            value += _text[at];
        }
    }
    return value;
}

// Moves `_at` forward to `to` while it refuses bytes that XML forbids and counts lines. The other
// methods look ahead freely and call this afterwards, so that the text they skip is checked as
// well; the byte order mark is the one thing passed without it. A `to` that is not ahead changes
// nothing.
void SvgElements::Advance(std::size_t to) {
    while (_at < to) {
        // Eight bytes at a time while none is below a space or above ~.
        constexpr std::uint64_t kOnes = ~std::uint64_t{0} / 0xFF, kHighs = kOnes * 0x80;
        for (std::uint64_t word = 0; _at + sizeof word <= to; _at += sizeof word) {
            std::memcpy(&word, _text.data() + _at, sizeof word);
            // The first half sets the high bit of a byte below 0x20 and the second that of one
            // from 0x7F: a tab gives 0x09 - 0x20 = 0xE9, and 0x7F + 1 = 0x80. A borrow or a carry
            // can mark a neighbour as well, but only after a true hit, and the code below judges
            // each byte by itself.
            if ((((word - kOnes * ' ') & ~word) | ((word + kOnes * (0x7F - '~')) | word)) & kHighs) break;
        }
        if (_at >= to) break;
        const char byte = _text[_at];
        if (byte >= ' ' && byte < 0x7F) {
            ++_at;
            continue;
        }
        if (byte < ' ' && IsXmlSpace(byte)) {
            _line += EndsLine(_text, _at) ? 1 : 0;
            ++_at;
            continue;
        }
        // Reached by bytes from 0x7F and by control characters that are not white space. The
        // latter have length 0 and throw.
        const std::size_t length = CharacterLength(_text, _at);
        if (length == 0) FailAtByte();
        _line += EndsLine(_text, _at) ? 1 : 0;
        _at += length;
    }
}

void SvgElements::Fail(std::size_t at, std::string_view problem) {
    // The position has to be reached first, so that `_line` is that of the problem and not of the
    // last tag. A forbidden byte on the way is reported instead, as `Advance` throws at it.
    Advance(at);
    // Where the fault is a byte that XML forbids, that is told.
    if (_at < _text.size() && CharacterLength(_text, _at) == 0) FailAtByte();
    throw LineContentError(_line, std::string(problem));
}

void SvgElements::FailAtByte() const {
    throw LineContentError(_line, fmt::format("expected text that XML allows, not the byte 0x{:02X}",
                                              static_cast<unsigned char>(_text[_at])));
}

namespace {

/// Reads the picture as `PlainSvg` does, and writes its plain form only where `writes`.
Plain ReadPlainSvg(std::string_view text, bool writes) {
    Plain plain{.writesNumbers = writes};
    // One value serves every attribute: its text is cleared each time, but `isSame` carries on
    // from one to the next.
    Plain value{.writesNumbers = writes};
    if (writes) plain.text.reserve(text.size());
    SvgElements elements(text);
    std::int32_t line = 1;
    while (const SvgElement* element = elements.Next()) {
        // Every line break since the start of the last tag is given back, so each tag keeps its
        // line number. Errors that are found later, in the plain form, thus name the line of the
        // text as it was given.
        if (writes) plain.text.append(static_cast<std::size_t>(element->line - line), '\n');
        line = element->line;
        if (element->name == "style") {
            throw LineContentError(line, "expected paint in attributes or a style attribute, not a <style> sheet");
        }
        if (writes) {
            plain.text += element->isClosing ? "</" : "<";
            plain.text += element->name;
        }
        for (const auto& [key, written] : element->attributes) {
            value.text.clear();
            try {
                AppendValue(value, key, written, IsSvgGradient(element->name));
            } catch (const LineContentError&) {
                // It has its line already, and must be caught before the wider `ContentError`
                // below.
                throw;
            } catch (const ContentError& error) {
                throw LineContentError(line, fmt::format("{}: {}", key, error.what()));
            }
            // The rasteriser ends a tag at the first >, and reads no references.
            if (value.text.find_first_of("<>") != std::string::npos ||
                (value.text.find('"') != std::string::npos && value.text.find('\'') != std::string::npos)) {
                throw LineContentError(line, fmt::format("{}: expected a value without <, > or both quotes", key));
            }
            if (!writes) continue;
            const char quote = value.text.find('"') == std::string::npos ? '"' : '\'';
            fmt::format_to(std::back_inserter(plain.text), " {}={}", key, quote);
            // Read again by our own reader, which replaces references.
            for (std::size_t from = 0; from < value.text.size();) {
                // Each ampersand is written back as a reference: the value a&b goes out in three
                // pieces, a, the reference and b.
                const std::size_t to = std::min(value.text.find('&', from), value.text.size());
                plain.text.append(value.text, from, to - from);
                if (to < value.text.size()) plain.text += "&amp;";
                from = to + 1;
            }
            plain.text += quote;
        }
        if (writes) plain.text += element->isSelfClosing ? "/>" : ">";
    }
    if (writes) plain.text.append(static_cast<std::size_t>(elements.Line() - line), '\n');
    // Both halves are needed: `value` knows how the values were written, and `elements` whether
    // the markup around them was plain.
    plain.isSame = value.isSame && elements.IsPlain();
    return plain;
}

}  // namespace

std::string PlainSvg(std::string_view text) { return ReadPlainSvg(text, true).text; }

// The first pass writes nothing, so a picture that is plain already costs one reading and is
// returned as it came. A width of 4px fails `IsPlainNumbers`, and the second pass then writes it
// as 4.
std::string SvgToRasterise(std::string text) {
    if (ReadPlainSvg(text, false).isSame) return text;
    return PlainSvg(text);
}

}  // namespace Qwyn
