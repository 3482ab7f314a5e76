/*
 * Turns JSON text into `Json` values that know their source and line, and turns values back into
 * text. The library pulls characters through `CountingIterator`, which counts lines in the
 * parser's `_place`, and reports what it reads as events on `Parser`. `Begin` makes the value for
 * an event and stamps it with the current line, while `Open` and `Close` keep the stack of
 * containers being filled. Bad syntax, a repeated key and too deep nesting end the parse with a
 * `ContentError`.
 */
#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>

#include "platform/content/json.h"
#include "platform/runtime/errors.h"

namespace Qwyn {
namespace {

// The 65th open list or record is refused. This also bounds the recursion of code that walks a
// parsed value, such as `ToLibraryForm`.
constexpr std::size_t kDeepestNesting = 64;

// Kept outside the iterators, which are copied freely and share it by pointer. In "5" followed by
// a line feed, the number ends only once the line feed is read: `line` is then 2, but `tokenLine`
// is still 1, where the number stood.
struct ReadingPlace {
    std::int32_t line = 1;
    std::int32_t tokenLine = 1;  ///< Of the last character that was no line break: a number is read one too far.
    bool isAfterReturn = false;  ///< A line feed that follows a carriage return ends no further line.
};

/// Walks a text for the parser, which does not tell where a value stood, and counts the lines that it passes: each
/// carriage return, line feed, or the two together ends one.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    reference operator*() const { return *position; }
    bool operator==(const CountingIterator& other) const { return position == other.position; }
    CountingIterator& operator++() {
        const char passed = *position++;
        if (passed == '\r' || passed == '\n') {
            // A carriage return counts at once and the line feed right after it does not, so the
            // pair ends one line and two line feeds end two.
            if (passed == '\r' || !place->isAfterReturn) ++place->line;
        } else {
            place->tokenLine = place->line;
        }
        place->isAfterReturn = passed == '\r';
        return *this;
    }

    const char* position;
    ReadingPlace* place;
};

// Integers are tried before other numbers, so they keep all 64 bits and are written without a
// fraction: a value read as 2.0 is dumped as 2. A null falls through to the empty `result`.
nlohmann::ordered_json ToLibraryForm(const Json& json) {
    if (json.Is(Json::Kind::Flag)) return json.AsFlag();
    if (json.IsInteger()) return json.AsInteger();
    if (json.Is(Json::Kind::Number)) return json.AsNumber();
    if (json.Is(Json::Kind::Text)) return json.AsText();
    nlohmann::ordered_json result;
    if (json.Is(Json::Kind::List)) {
        result = nlohmann::ordered_json::array();
        for (const Json& item : json.AsList()) result.push_back(ToLibraryForm(item));
    } else if (json.Is(Json::Kind::Record)) {
        result = nlohmann::ordered_json::object();
        // The keys differ already, and the library's own insertion looks for each among all before it.
        auto& members = result.get_ref<nlohmann::ordered_json::object_t&>();
        for (const Json& member : json.AsRecord()) members.Container::emplace_back(member.Key(), ToLibraryForm(member));
    }
    return result;
}

}  // namespace

/// Builds the values from the library's events, whose names it must bear.
class Json::Parser {
public:
    explicit Parser(std::string source) : _source(std::make_shared<const std::string>(std::move(source))) {}

    Json Parse(std::string_view text) {
        const CountingIterator first{text.data(), &_place};
        const CountingIterator last{text.data() + text.size(), &_place};
        // The last two arguments make the library refuse anything left after the value and skip
        // comments.
        nlohmann::json::sax_parse(first, last, this, nlohmann::json::input_format_t::json, true, true);
        return std::move(_result);
    }

    bool null() {
        Begin(Kind::Null);
        return true;
    }
    bool boolean(bool flag) {
        Begin(Kind::Flag)._flag = flag;
        return true;
    }
    bool number_integer(std::int64_t integer) {
        Json& value = Begin(Kind::Number);
        value._number = static_cast<double>(integer);
        value._integer = integer;
        value._isInteger = true;
        return true;
    }
    bool number_unsigned(std::uint64_t integer) {
        // A number above the signed range is kept as a double and is no integer:
        // 9223372036854775808 is 2^63, just at the limit in `SetNumber`.
        if (std::in_range<std::int64_t>(integer)) return number_integer(static_cast<std::int64_t>(integer));
        return number_float(static_cast<double>(integer), {});
    }
    bool number_float(double number, const std::string&) {
        Begin(Kind::Number).SetNumber(number);
        return true;
    }
    bool string(std::string& text) {
        Begin(Kind::Text)._text = std::move(text);
        return true;
    }
    bool binary(nlohmann::json::binary_t&) { return false; }
    // The key arrives before its value, so it waits in `_key` until `Begin` takes it.
    bool key(std::string& key) {
        _key = std::move(key);
        return true;
    }
    bool start_object(std::size_t) { return Open(Kind::Record); }
    bool start_array(std::size_t) { return Open(Kind::List); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) {
        std::string_view message = error.what();
        // Drops the library's own prefix with its error id and position, since the place is told
        // here in the form that `Json::Where` uses.
        if (const auto start = message.find(": "); start != message.npos) message.remove_prefix(start + 2);
        throw ContentError(fmt::format("{}:{}: {}", *_source, _place.tokenLine, message));
    }

private:
    Json& Begin(Kind kind) {
        Json* parent = _open.empty() ? nullptr : _open.back();
        const bool isMember = parent && parent->Is(Kind::Record);
        const bool isRepeated = isMember && !_keys.back().insert(_key).second;
        // Growing `_items` may move the siblings, but those are closed by now. The pointers in
        // `_open` stay valid because a container gets no further sibling while it is open.
        Json& value = parent ? parent->_items.emplace_back() : _result;
        value._kind = kind;
        value._source = _source;
        value._line = _place.tokenLine;
        if (parent) value._key = isMember ? _key : parent->_key;
        // Fails only now, when the value has its source, line and key for the message.
        if (isRepeated) value.Fail("this key is given twice");
        return value;
    }

    bool Open(Kind kind) {
        _open.push_back(&Begin(kind));
        // A list gets a set as well, though it stays unused, so that `_open` and `_keys` grow and
        // shrink together.
        _keys.emplace_back();
        if (_open.size() > kDeepestNesting) _open.back()->Fail("nested too deeply");
        return true;
    }

    bool Close() {
        _open.pop_back();
        _keys.pop_back();
        return true;
    }

    std::shared_ptr<const std::string> _source;
    ReadingPlace _place;
    Json _result;
    std::vector<Json*> _open;
    /// The keys of each open value, so that a repeated one is found at once.
    std::vector<std::unordered_set<std::string>> _keys;
    std::string _key;
};

Json Json::Parse(std::string_view text, std::string source) { return Parser(std::move(source)).Parse(text); }

Json Json::ParseFile(const std::filesystem::path& file, std::string source) {
    // Binary mode keeps carriage returns as they stand in the file.
    const std::ifstream stream(file, std::ios::binary);
    if (!stream) throw ContentError(fmt::format("{}: the file cannot be read", source));
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.view(), std::move(source));
}

std::string Json::Dump() const { return ToLibraryForm(*this).dump(); }

}  // namespace Qwyn
