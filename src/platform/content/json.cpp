/*
 * Gives checked, typed access to a parsed JSON value, and merges or steps values in place. The
 * accessors test what the value is before handing it out, and a mismatch leaves through `Fail` and
 * `FailForMissing`, where `Message` puts source, line and key before the problem. Lists and
 * records share `_items`, and a member bears its own key, so a lookup is a linear search in the
 * order written.
 */
#include "platform/content/json.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

/// Of a text in an error: a key or a value longer than that is cut short.
constexpr std::size_t kShownCharacters = 40;

}  // namespace

std::size_t CharacterCount(std::string_view text) {
    // The mask keeps the two top bits, which are 10 in a continuation byte: "é" is C3 A9, and only
    // C3 counts.
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

std::string Quoted(std::string_view text) {
    const std::size_t characters = CharacterCount(text);
    if (characters <= kShownCharacters) return fmt::format("\"{}\"", text);
    std::size_t end = 0;
    // Stops once the lead byte of the 41st character is passed, so `end - 1` is where that
    // character starts and no character is split. For 50 ASCII letters `end` is 41 and 40 letters
    // are shown.
    for (std::size_t shown = 0; shown <= kShownCharacters; ++end) shown += (text[end] & 0xC0) != 0x80;
    return fmt::format("\"{}…\" ({} characters)", text.substr(0, end - 1), characters);
}

bool Json::AsFlag() const {
    Expect(Kind::Flag, "true or false");
    return _flag;
}

double Json::AsNumber() const {
    Expect(Kind::Number, "a number");
    return _number;
}

std::int64_t Json::AsInteger() const {
    // The flag is set on numbers alone, so this refuses the other kinds too. 2.0 passes, since
    // `SetNumber` marks it whole.
    if (!_isInteger) Fail("expected a whole number");
    return _integer;
}

const std::string& Json::AsText() const {
    Expect(Kind::Text, "a text");
    return _text;
}

std::span<const Json> Json::AsList() const {
    Expect(Kind::List, "a list, [ ... ]");
    return _items;
}

std::span<const Json> Json::AsRecord() const {
    Expect(Kind::Record, "a record, { ... }");
    return _items;
}

const Json* Json::Find(std::string_view key) const {
    const std::span<const Json> members = AsRecord();
    const auto member = std::ranges::find(members, key, &Json::_key);
    return member == members.end() ? nullptr : &*member;
}

const Json& Json::At(std::string_view key) const {
    const Json* member = Find(key);
    if (!member) Fail(fmt::format("expected the key {}", Quoted(key)));
    return *member;
}

void Json::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const Json& member : AsRecord()) {
        if (std::ranges::find(keys, member._key) != keys.end()) continue;
        member.Fail(fmt::format("unknown key; expected one of {}", fmt::join(keys, ", ")));
    }
}

// What stands here wins, even a null or a list: {"a": {"x": 1}} filled from {"a": {"x": 5, "y":
// 2}, "b": 3} becomes {"a": {"x": 1, "y": 2}, "b": 3}.
void Json::FillFrom(const Json& defaults) {
    for (const Json& fallback : defaults.AsRecord()) {
        Json* own = FindMember(fallback._key);
        if (!own) {
            // The copy keeps the line and source of the defaults, so a later error in it points
            // there.
            _items.push_back(fallback);
        } else if (own->Is(Kind::Record) && fallback.Is(Kind::Record)) {
            own->FillFrom(fallback);
        }
    }
}

// Stepping 10 by 2.5 three times gives 17.5. In a record only the members that `step` names
// change, while a list needs a step for each item. Mismatches in shape are reported at the step's
// place.
void Json::Advance(const Json& step, std::int32_t times) {
    // A step of another kind is told as what the value asks for: "NaN" beside a number is no number.
    if (Is(Kind::Number)) return SetNumber(_number + step.AsNumber() * times);
    if (Is(Kind::Record)) {
        for (const Json& part : step.AsRecord()) {
            Json* own = FindMember(part._key);
            if (!own) part.Fail("the entry has no such value to step from");
            own->Advance(part, times);
        }
    } else if (Is(Kind::List)) {
        if (step.AsList().size() != _items.size()) step.Fail(fmt::format("expected {} steps", _items.size()));
        for (std::size_t i = 0; i < _items.size(); ++i) _items[i].Advance(step._items[i], times);
    } else {
        step.Fail("the entry has no number here to step from");
    }
}

void Json::Fail(std::string_view problem) const { FailForMissing(problem, {}); }

void Json::FailForMissing(std::string_view problem, const std::string& missing) const {
    throw ContentError(Message(problem), missing);
}

std::string Json::Message(std::string_view problem) const {
    const std::string_view separator = _key.empty() ? "" : ": ";
    const std::string key = CharacterCount(_key) > kShownCharacters ? Quoted(_key) : _key;
    return fmt::format("{}: {}{}{}", Where(), key, separator, problem);
}

std::string Json::Where() const { return fmt::format("{}:{}", _source ? *_source : "", _line); }

Json Json::PlaceAt(std::string source, std::int32_t line) {
    Json place;
    place._line = line;
    place._source = std::make_shared<const std::string>(std::move(source));
    return place;
}

// Shares the source text and leaves out `_items`, so keeping a place stays cheap however large the
// value is.
Json Json::Place() const {
    Json place;
    place._line = _line;
    place._key = _key;
    place._source = _source;
    return place;
}

void Json::Expect(Kind kind, std::string_view expected) const {
    if (_kind != kind) Fail(fmt::format("expected {}", expected));
}

Json* Json::FindMember(std::string_view key) { return const_cast<Json*>(Find(key)); }

void Json::SetNumber(double number) {
    constexpr double kIntegerLimit = 0x1p63;
    _number = number;
    // The bound comes before the cast, which is undefined for a double beyond 64 bits. NaN fails
    // the first test, since it equals nothing, and infinity fails the second.
    _isInteger = std::trunc(number) == number && std::abs(number) < kIntegerLimit;
    _integer = _isInteger ? static_cast<std::int64_t>(number) : 0;
}

}  // namespace Qwyn
