#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/math.h"

namespace Qwyn {

/// As `std::isspace` in the classic locale, without the call.
constexpr bool IsSvgSpace(char character) { return character == ' ' || (character >= '\t' && character <= '\r'); }

/// An affine map: x' = a x + c y + e, y' = b x + d y + f.
struct SvgAffine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    SvgAffine Then(const SvgAffine& next) const {
        return {next.a * a + next.c * b, next.b * a + next.d * b,          next.a * c + next.c * d,
                next.b * c + next.d * d, next.a * e + next.c * f + next.e, next.b * e + next.d * f + next.f};
    }
    glm::dvec2 Apply(glm::dvec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    /// How much a length grows, in the mean of the two axes.
    double Scale() const { return (std::hypot(a, b) + std::hypot(c, d)) / 2; }
};

/// Reads the numbers of path data, point lists, transforms and the like, as the SVG grammar writes them: "1.5.5-2e1"
/// is the three numbers 1.5, 0.5 and −20.
class SvgNumbers {
public:
    explicit SvgNumbers(std::string_view text) : _text(text) {}

    /// None where the text holds no number, which is then left unread.
    std::optional<double> Next();

    /// An arc's flag, a single 0 or 1 that may stand right before the next number.
    std::optional<bool> Flag() {
        SkipSeparators();
        if (_at >= _text.size() || (_text[_at] != '0' && _text[_at] != '1')) return std::nullopt;
        return _text[_at++] == '1';
    }

    /// The next command letter, or none where a number follows.
    std::optional<char> Letter() {
        SkipSeparators();
        if (_at >= _text.size() || !IsLetter(_text[_at])) return std::nullopt;
        return _text[_at++];
    }

    bool HasEnded() {
        SkipSeparators();
        return _at >= _text.size();
    }

private:
    static bool IsDigit(char character) { return character >= '0' && character <= '9'; }
    static bool IsLetter(char character) { return (character | 0x20) >= 'a' && (character | 0x20) <= 'z'; }
    void SkipDigits() {
        while (_at < _text.size() && IsDigit(_text[_at])) ++_at;
    }
    void SkipSeparators() {
        while (_at < _text.size() && (IsSvgSpace(_text[_at]) || _text[_at] == ',')) ++_at;
    }

    std::string_view _text;
    std::size_t _at = 0;
};

/// An element's tag and attributes, read from the text.
struct SvgElement {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    bool isClosing = false;      ///< `</name>`
    bool isSelfClosing = false;  ///< `<name/>`
    std::int32_t line = 1;

    std::string_view Find(std::string_view key) const {
        for (const auto& [name, value] : attributes) {
            if (name == key) return value;
        }
        return {};
    }
};

/// The first number of a value, such as 4 of "4px", or `fallback`.
double FirstSvgNumber(std::string_view text, double fallback);

/// A transform list such as "translate(10 20) rotate(-4 250 110)"; what cannot be read is left out.
SvgAffine ReadSvgTransform(std::string_view text);

/// Reads the elements of a picture one by one, and throws where the text is cut short.
class SvgElements {
public:
    explicit SvgElements(std::string_view text) : _text(text) {}

    /// None at the end of the text; the element is kept until the next call.
    const SvgElement* Next();

    std::int32_t Line() const { return _line; }

    /// Throws a `LineContentError`: the text ends inside `what`, which began at `line`.
    [[noreturn]] static void CutShort(std::int32_t line, std::string_view what);

private:
    static constexpr std::pair<std::string_view, std::string_view> kSkipped[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};

    void ReadTag(std::int32_t line);
    void Advance(std::size_t to);

    std::string_view _text;
    std::size_t _at = 0;
    std::int32_t _line = 1;
    SvgElement _element;  ///< Kept, so that its attributes' memory is reused.
};

}  // namespace Qwyn
