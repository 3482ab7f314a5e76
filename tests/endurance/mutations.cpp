/*
 * Damages the text of a content file at random and tells what it did. Two of the ways parse the
 * JSON, change values in the tree and write it out again, so their results stay valid JSON: one
 * picks any place in the tree, the other finds objects that belong to a registered class and aims
 * at the limits of its fields. The third works on raw bytes and may leave text that no longer
 * parses. The dice decide every choice, so the same input and the same state of the dice give the
 * same mutant.
 */
#include "endurance/mutations.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/content/types.h"

namespace Qwyn {
namespace {

using Value = nlohmann::ordered_json;
using Place = Value::json_pointer;

// Kept as text because they serve twice: Changed parses them, and ChangeBytes pastes them in as
// they are. An entry that stands twice is drawn twice as often.
constexpr const char* kNumbers[] = {"0",      "0",       "-1",      "1",          "2",           "1e-9",
                                    "1e-40",  "-0.5",    "255",     "1000",       "19000",       "999999",
                                    "1e9",    "1e9",     "-1e9",    "2147483647", "-2147483648", "1e300",
                                    "100000", "-100001", "1000001", "3.4e38",     "-0",          "1e-320"};
/// Values of another type, texts among them that stand for numbers.
constexpr const char* kOtherValues[] = {
    "null",        "null",         "true",     "false",     "[]",       "[]",        "{}",      "{}",
    "[null]",      "[[]]",         "[{}]",     R"("")",     R"(".")",   R"("/")",    R"("..")", R"("{0:n}")",
    R"("\u0000")", R"("../../x")", R"("NaN")", R"("-inf")", R"("1e9")", R"("0x10")", R"("1")",  R"("a\u0000b")"};

/// Texts of each size about the bounds of names, texts and labels, and of far more: in characters of one byte and of
/// two, so that a bound that counts bytes is found too.
Value LongText(Dice& dice) {
    constexpr std::size_t kLengths[] = {255, 256, 512, 513, 1000, 1001, 5000, 100'000};
    const std::size_t length = dice.Among(kLengths);
    if (dice.OneIn(3)) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += "я";
        return text;
    }
    return std::string(length, dice.OneIn(4) ? '\0' : 'W');
}

// Lists the value itself before its children, so the result is never empty and may hold just the
// root, whose pointer is empty.
void ListPlaces(const Value& value, const Place& place, std::vector<Place>& places) {
    places.push_back(place);
    if (!value.is_structured()) return;
    for (const auto& item : value.items()) ListPlaces(item.value(), place / item.key(), places);
}

/// Mostly a value that stays of its type, for those get past the reader.
Value Changed(Value value, const Value& another, const std::string& ownName, Dice& dice) {
    const Value number = Value::parse(dice.Among(kNumbers));
    // One value in 24 becomes a number here whatever it was, and one in 8 is drawn from the other
    // values. The remaining five in six go on to the changes that suit their type.
    if (dice.OneIn(6)) return dice.OneIn(4) ? number : Value::parse(dice.Among(kOtherValues));
    if (value.is_number()) return number;
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_string()) {
        if (dice.OneIn(3)) return LongText(dice);
        const Value texts[] = {ownName, another, another, nullptr, ".", "", "NaN", std::string(1, '\0')};
        return dice.Among(texts);
    }
    if (value.is_object()) {
        const std::pair<const char*, Value> members[] = {{"count", number}, {"scale", number},  {"position", number},
                                                         {"active", false}, {"enabled", false}, {"template", ownName}};
        const auto& [key, member] = dice.Among(members);
        // Overwrites the member or adds it, so {"a": 1} may become {"a": 1, "count": 255}. A
        // "template" set to the file's own name makes the file refer to itself.
        value[key] = member;
    } else if (!value.empty()) {
        const Value item = dice.Among(value);
        // [1, 2, 3] becomes three copies of one odd number half the time, and otherwise 0 to 200
        // copies of one of its items. The parentheses matter: braces would build an array of two
        // elements, the count and the item. Null and an empty array skip this branch and stay as
        // they are.
        if (item.is_number() && dice.OneIn(2)) return Value(value.size(), number);
        constexpr std::size_t kSizes[] = {0, 1, 2, 5, 200};
        return Value(dice.Among(kSizes), item);
    }
    return value;
}

/// The class of the component or the asset at that place, if it is one.
const ContentType* ClassAt(const Value& root, const Place& place) {
    if (!root[place].is_object()) return nullptr;
    // An object's own "type" wins over its key, and must be a string or the conversion throws.
    // Without one the key is the name: in {"components": {"Canvas": {}}} the inner object is
    // looked up as Canvas. The root has no key, so it needs a "type".
    if (root[place].contains("type")) return Types::Find(root[place]["type"].get<std::string>());
    return place.empty() ? nullptr : Types::Find(place.back());
}

Value ExtremeOf(const Field& field, Dice& dice) {
    constexpr double kExtremes[] = {0, 0, -1, 1e-40, 1e-9, 1e9, -1e9};
    const auto number = [&] {
        // The ends of the field's range, and what lies just past them.
        const double extreme = dice.Among(kExtremes);
        const auto [low, high] = field.range;
        const double ends[] = {low, high, low - 1, high + 1};
        // For a range of 0 to 1, a third of the draws give 0, 1, -1 or 2. The others are clamped
        // into the range, so 1e9 becomes 1 and -1e9 becomes 0, while 1e-9 stays.
        return dice.OneIn(3) ? dice.Among(ends) : std::clamp(extreme, low, high);
    };
    const std::type_info& type = field.valueType->type;
    if (type != typeid(std::string) && dice.OneIn(8)) return Value::parse(dice.Among(kOtherValues));
    if (type == typeid(bool)) return dice.OneIn(2);
    // Whole, but still a double, so it is written with a floating-point form such as 1.0.
    if (type == typeid(std::int32_t)) return std::trunc(number());
    if (type == typeid(float)) return number();
    if (type == typeid(std::string)) {
        const Value texts[] = {"",
                               "NaN",
                               std::string(1, '\0'),
                               std::string(field.longest, 'W'),
                               std::string(field.longest + 1, 'W'),
                               LongText(dice)};
        return dice.Among(texts);
    }
    // The braces make a JSON array, and each component is a draw of its own.
    if (type == typeid(Vec2)) return {number(), number()};
    if (type == typeid(Vec3)) return {number(), number(), number()};
    if (type == typeid(Vec4) || type == typeid(Color)) return {number(), number(), number(), number()};
    // In the mangled names of GCC a std::vector begins this way whatever it holds, so one test
    // covers all element types. A type that nothing here matches gets null.
    const std::string name = type.name();
    return name.starts_with("St6vector") || name.find("BindableEvent") != name.npos ? Value::array() : Value();
}

std::string ChangeBytes(std::string& text, Dice& dice) {
    // May be the very end of the text, where the replacement is appended; text[at] is then the
    // terminating zero, which std::string allows to be read. This also lets an empty text through.
    const std::size_t at = dice.Below(text.size() + 1);
    const std::size_t length = 1 + dice.Below(dice.OneIn(8) ? text.size() + 1 : 12);
    const std::size_t number = text.find_first_of("0123456789", at);
    if (number != text.npos && dice.OneIn(2)) {
        const std::string absurd = dice.Among(kNumbers);
        // Takes the whole run of digits and points but no sign or exponent: "-12.5e3" with 255
        // becomes "-255e3". When the number ends the text, npos makes the length reach past the
        // end, and replace cuts it there.
        text.replace(number, text.find_first_not_of("0123456789.", number) - number, absurd);
        return fmt::format("the number at byte {} is {}; ", number, absurd);
    }
    const std::string replacements[] = {"", text.substr(at, length) + text.substr(at, length),
                                        std::string(1, static_cast<char>(dice.Below(256))),
                                        std::string(50'000, text[at])};
    const std::string& replacement = dice.Among(replacements);
    text.replace(at, length, replacement);
    return fmt::format("{} bytes at {} are {:.60?}; ", length, at, replacement);
}

}  // namespace

Mutant MutateValues(const std::string& json, const std::string& ownName, Dice& dice) {
    // Comments in the file are accepted and are gone from the result; text that does not parse
    // throws.
    Value root = Value::parse(json, nullptr, true, true);
    std::string change;
    for (std::size_t left = 1 + dice.Below(3); left > 0; --left) {
        std::vector<Place> places;
        // Listed anew for each change, because the one before may have removed or replaced the
        // places below it.
        ListPlaces(root, Place(), places);
        const Place& place = dice.Among(places);
        if (!place.empty() && root[place.parent_pointer()].is_object() && dice.OneIn(5)) {
            root[place.parent_pointer()].erase(place.back());
            change += fmt::format("{} is missing; ", place.to_string());
        } else {
            // This refers into the tree and may even contain `place`. Changed returns a value of
            // its own before the assignment alters anything.
            const Value& another = root[dice.Among(places)];
            root[place] = Changed(root[place], another, ownName, dice);
            change += fmt::format("{} is {:.200}; ", place.to_string(), root[place].dump());
        }
    }
    return {root.dump(1), change};
}

Mutant MutateFields(const std::string& json, Dice& dice) {
    Value root = Value::parse(json, nullptr, true, true);
    std::vector<Place> places;
    ListPlaces(root, Place(), places);
    std::erase_if(places, [&root](const Place& place) {
        const ContentType* type = ClassAt(root, place);
        return !type || type->describe().fields.empty();
    });
    // Both strings are then empty, which tells the caller that there is nothing to try.
    if (places.empty()) return {};

    const Place& place = dice.Among(places);
    const std::vector<Field>& fields = ClassAt(root, place)->describe().fields;
    // Fields are drawn with repetition, so fewer may change than were drawn, and the last draw of
    // a field stands.
    for (std::size_t left = 1 + dice.Below(fields.size()); left > 0; --left) {
        const Field& field = dice.Among(fields);
        root[place][std::string(field.name)] = ExtremeOf(field, dice);
    }
    return {root.dump(1), fmt::format("{} is {:.600}; ", place.to_string(), root[place].dump())};
}

Mutant MutateBytes(std::string text, Dice& dice) {
    std::string change;
    // Each change works on the result of the one before, so the offsets in the report apply in
    // turn and not to the original text.
    for (std::size_t left = 1 + dice.Below(3); left > 0; --left) change += ChangeBytes(text, dice);
    return {std::move(text), change};
}

}  // namespace Qwyn
