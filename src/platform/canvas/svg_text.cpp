#include "platform/canvas/svg_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <numbers>
#include <string>

#include "platform/runtime/errors.h"
#include "platform/runtime/text.h"

namespace Qwyn {

std::optional<double> SvgNumbers::Next() {
    SkipSeparators();
    const std::size_t start = _at;
    if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-')) ++_at;
    const std::size_t digits = _at;
    SkipDigits();
    if (_at < _text.size() && _text[_at] == '.') {
        ++_at;
        SkipDigits();
    }
    if (_at == digits || (_at == digits + 1 && _text[digits] == '.')) {
        _at = start;
        return std::nullopt;
    }
    if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
        std::size_t exponent = _at + 1;
        if (exponent < _text.size() && (_text[exponent] == '+' || _text[exponent] == '-')) ++exponent;
        if (exponent < _text.size() && IsDigit(_text[exponent])) {
            _at = exponent;
            SkipDigits();
        }
    }
    const std::size_t from = _text[start] == '+' ? start + 1 : start;
    double value = 0;
    std::from_chars(_text.data() + from, _text.data() + _at, value);
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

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
            step = SvgAffine{1, 0, 0, 1, -values[1], -values[2]}.Then({cos, sin, -sin, cos, values[1], values[2]});
        } else if (name == "skewX") {
            step = {1, 0, std::tan(radians), 1, 0, 0};
        } else if (name == "skewY") {
            step = {1, std::tan(radians), 0, 1, 0, 0};
        }
        transform = step.Then(transform);
        text.remove_prefix(close + 1);
    }
    return transform;
}

const SvgElement* SvgElements::Next() {
    for (;;) {
        const std::size_t open = _text.find('<', _at);
        if (open == std::string_view::npos) {
            Advance(_text.size());
            return nullptr;
        }
        Advance(open);
        const std::int32_t line = _line;
        const std::string_view rest = _text.substr(open);
        for (const auto& [opening, closing] : kSkipped) {
            if (!rest.starts_with(opening)) continue;
            const std::size_t end = _text.find(closing, open + opening.size());
            if (end == std::string_view::npos) CutShort(line, opening);
            Advance(end + closing.size());
            break;
        }
        if (_at != open) continue;
        ReadTag(line);
        return &_element;
    }
}

void SvgElements::CutShort(std::int32_t line, std::string_view what) {
    throw LineContentError(line, fmt::format("the picture is cut short inside {}", what));
}

void SvgElements::ReadTag(std::int32_t line) {
    SvgElement& element = _element;
    element.attributes.clear();
    element.line = line;
    element.isClosing = element.isSelfClosing = false;
    std::size_t at = _at + 1;
    if (at < _text.size() && _text[at] == '/') {
        element.isClosing = true;
        ++at;
    }
    const auto isNameCharacter = [](char character) {
        return ((character | 0x20) >= 'a' && (character | 0x20) <= 'z') || (character >= '0' && character <= '9') ||
               character == '-' || character == '_' || character == ':' || character == '.';
    };
    const auto skipSpace = [&] {
        while (at < _text.size() && IsSvgSpace(_text[at])) ++at;
    };
    const std::size_t nameStart = at;
    while (at < _text.size() && isNameCharacter(_text[at])) ++at;
    element.name = _text.substr(nameStart, at - nameStart);
    const auto cutShort = [&] { CutShort(line, fmt::format("<{}{}>", element.isClosing ? "/" : "", element.name)); };
    for (;;) {
        skipSpace();
        if (at >= _text.size()) cutShort();
        if (_text[at] == '>') break;
        if (_text[at] == '/') {
            element.isSelfClosing = true;
            ++at;
            continue;
        }
        const std::size_t keyStart = at;
        while (at < _text.size() && isNameCharacter(_text[at])) ++at;
        if (at == keyStart) {
            ++at;  // Not well formed; the rasteriser makes what it can of it, and so do we.
            continue;
        }
        const std::string_view key = _text.substr(keyStart, at - keyStart);
        skipSpace();
        if (at >= _text.size()) cutShort();
        if (_text[at] != '=') continue;
        ++at;
        skipSpace();
        if (at >= _text.size()) cutShort();
        const char quote = _text[at];
        if (quote != '"' && quote != '\'') continue;
        const std::size_t end = _text.find(quote, at + 1);
        if (end == std::string_view::npos) cutShort();
        element.attributes.emplace_back(key, _text.substr(at + 1, end - at - 1));
        at = end + 1;
    }
    Advance(at + 1);
}

void SvgElements::Advance(std::size_t to) {
    for (std::size_t at = _at; at < to; ++at) _line += EndsLine(_text, at) ? 1 : 0;
    _at = to;
}

}  // namespace Qwyn
