#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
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

/// The most that a number of a picture may be, either way: far beyond any sprite, and within float precision.
inline constexpr double kMostSvgNumber = 1e6;
/// Elements within elements: far more than a picture needs, and few enough that what is kept for those open is small.
inline constexpr std::int32_t kMostSvgDepth = 32;
/// The rasteriser reads as many lengths of a dash pattern, and leaves out the rest.
inline constexpr std::size_t kMostSvgDashes = 8;
/// Attributes of an element; the rasteriser leaves out those past about 125.
inline constexpr std::int32_t kMostSvgAttributes = 64;

constexpr bool IsSvgGradient(std::string_view name) { return name == "linearGradient" || name == "radialGradient"; }

/// Reads the numbers of path data, point lists, transforms and the like, as the SVG grammar writes them: "1.5.5-2e1"
/// is the three numbers 1.5, 0.5 and −20.
class SvgNumbers {
public:
    explicit SvgNumbers(std::string_view text) : _text(text) {}

    /// None where the text holds no number, which is then left unread. Throws a `ContentError` for a number beyond
    /// `kMostSvgNumber`; one too small to tell from 0 is 0.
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

    /// Reads `word` where it stands next, such as a unit right after a number.
    bool Take(std::string_view word) {
        if (!_text.substr(_at).starts_with(word)) return false;
        _at += word.size();
        return true;
    }

    /// What is left to read.
    std::string_view Rest() const { return _text.substr(_at); }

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

/// An element's tag and attributes, read from the text with references replaced.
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

/// Reads the elements of a picture one by one as XML writes them, an `<svg>` element with all the rest inside it, and
/// throws a `LineContentError` at the first thing that is not well formed: a byte that XML forbids, a reference to no
/// character, an attribute given twice, an end tag that closes another element, a DOCTYPE with declarations of its
/// own, anything but comments after the picture, or the text's end inside markup or an element. Comments, processing
/// instructions, a plain DOCTYPE and the text between elements are read and left out.
class SvgElements {
public:
    explicit SvgElements(std::string_view text) : _text(text) {}

    /// None at the end of the text; the element is kept until the next call.
    const SvgElement* Next();

    std::int32_t Line() const { return _line; }
    /// Whether what was read so far reads to the rasteriser as its plain form does: elements alone, each attribute
    /// after one or more spaces, with no white space round = and its value in double quotes without references or
    /// other white space than spaces.
    bool IsPlain() const { return _isPlain; }

    /// Throws a `LineContentError`: the text ends inside `what`, which began at `line`.
    [[noreturn]] static void CutShort(std::int32_t line, std::string_view what);

private:
    struct Open {
        std::string_view name;
        std::int32_t line;
    };

    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    static constexpr std::pair<std::string_view, std::uint32_t> kEntities[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};

    /// Reads markup that is not an element, and returns whether there was some.
    bool SkipMarkup(std::size_t open);
    void ReadTag();
    void ReadEndTag(std::size_t at);
    /// Reads the name that begins at `at`, after the markup `after` or, where that is empty, as an attribute's; throws
    /// where there is none.
    std::string_view ReadName(std::size_t& at, std::string_view after);
    /// The character of the reference at `at`, which ends before `end`; `at` moves to its last byte.
    std::uint32_t Reference(std::size_t& at, std::size_t end);
    /// The value from `start` to `end` with its references replaced and white space as spaces, kept until the next
    /// element.
    std::string_view Value(std::size_t start, std::size_t end);
    /// Checks the text up to `to` and counts its lines.
    void Advance(std::size_t to);
    [[noreturn]] void Fail(std::size_t at, std::string_view problem);
    [[noreturn]] void FailAtByte() const;

    std::string_view _text;
    std::size_t _at = 0;
    std::int32_t _line = 1;
    std::vector<Open> _open;
    std::int32_t _endLine = 0;  ///< Where the picture ends; 0 before that.
    bool _hasDoctype = false;
    bool _isPlain = true;
    SvgElement _element;              ///< Kept, so that its attributes' memory is reused.
    std::deque<std::string> _values;  ///< Those of the element that held references.
};

/// The picture in the plain form that the rasteriser is given, on the lines where the text has each element: its
/// elements with their attributes alone, each value with its references replaced but for &amp;, and each number of an
/// attribute that holds any written apart from the next one. Throws a `LineContentError` for text that
/// `SvgElements` refuses, and for a value that cannot be drawn as it is written: a number beyond `kMostSvgNumber` or
/// not a number, a unit other than px, a negative size, path data or a transform list that is not well formed, or a
/// `<style>` sheet, which the cost of the picture would not count.
std::string PlainSvg(std::string_view text);

/// The text itself where the rasteriser reads it as it reads its plain form, numbers as they are written; else that
/// form. Throws as `PlainSvg` does.
std::string SvgToRasterise(std::string text);

}  // namespace Qwyn
