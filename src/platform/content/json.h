#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qwyn {

/// The characters of a UTF-8 text: its bytes but those that continue a character.
std::size_t CharacterCount(std::string_view text);

/// How an error quotes a text that content wrote: whole and in quotes when it is short, else its start and its length,
/// so that the file, the line and the problem stay in sight: "WWWWWWWW…" (5000 characters).
std::string Quoted(std::string_view text);

/// A JSON value that knows where it stood. Reading it as what it is not throws a `ContentError` with that place.
class Json {
public:
    enum class Kind : std::int32_t { Null, Flag, Number, Text, List, Record };

    /// `source` names the text in errors. Comments are allowed; a key given twice is not.
    static Json Parse(std::string_view text, std::string source);
    static Json ParseFile(const std::filesystem::path& file, std::string source);

    bool Is(Kind kind) const { return _kind == kind; }
    /// A number without a fraction that fits 64 bits.
    bool IsInteger() const { return _isInteger; }

    bool AsFlag() const;
    double AsNumber() const;
    std::int64_t AsInteger() const;
    const std::string& AsText() const;
    std::span<const Json> AsList() const;
    /// The members in the order written; each has its `Key`.
    std::span<const Json> AsRecord() const;

    const std::string& Key() const { return _key; }
    /// The member of a record, or null.
    const Json* Find(std::string_view key) const;
    /// The member of a record, which must be there.
    const Json& At(std::string_view key) const;
    /// Fails at the first member of a record whose key is not listed.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    /// Gives a record each member of `defaults` that it lacks; records inside both are merged the same way.
    void FillFrom(const Json& defaults);
    /// Adds `times` times each number of `step` to the number that stands in the same place here.
    void Advance(const Json& step, std::int32_t times);

    /// The value as compact JSON text.
    std::string Dump() const;

    /// Throws a `ContentError` such as "levels/03.json:12: _value: expected a number".
    [[noreturn]] void Fail(std::string_view problem) const;
    /// Fails because the file `missing` that this value names is not there.
    [[noreturn]] void FailForMissing(std::string_view problem, const std::string& missing) const;
    /// A null that stands where this value does: it fails there later without keeping the whole value.
    Json Place() const;
    /// The text of a failure here, as `Fail` words it, for an error of another kind.
    std::string Message(std::string_view problem) const;
    /// "levels/03.json:12", for a message that points from one place to another.
    std::string Where() const;
    /// A null that stands at a line of a text that is not JSON, to fail there.
    static Json PlaceAt(std::string source, std::int32_t line);

private:
    class Parser;

    void Expect(Kind kind, std::string_view expected) const;
    Json* FindMember(std::string_view key);
    void SetNumber(double number);

    Kind _kind = Kind::Null;
    std::int32_t _line = 0;
    bool _flag = false;
    bool _isInteger = false;
    double _number = 0;
    std::int64_t _integer = 0;
    std::string _text;
    std::string _key;  ///< An element of a list bears the key of the list.
    std::vector<Json> _items;
    std::shared_ptr<const std::string> _source;
};

}  // namespace Qwyn
