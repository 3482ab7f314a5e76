/*
 * Checks enumerations declared with a macro that records their member names, and the functions
 * that read such values from text. The declarations come first and hold the awkward cases:
 * brackets, quotes and commas in initializers, extreme values, aliases and names outside ASCII.
 * The tests then compare the recorded lists and feed texts to the parser through two helpers, one
 * for accepted and one for refused input. Refusals are also checked by the last line in the log,
 * so those tests need a started engine.
 */
#include "core/enum_util.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/errors.h"
#include "support/engine_test.h"
#include "support/enum_members.h"

// The declaration is tried at each kind of namespace scope.
QWYN_ENUM(HttpCode, std::int32_t, Ok = 200, NotFound = 404, Teapot = (418), Later, Most = INT32_MAX);

namespace Shop {
// Later members may build on earlier ones: Both is 0x100 | 0x200 = 0x300, and Next follows with
// 0x301. The comma at the end of the list must not add an empty member.
QWYN_ENUM(Side, std::uint16_t, Left = 0x100, Right = 0x200, Both = Left | Right, Next, Comma = ',', Bracket = ')', );
}  // namespace Shop

namespace {
// A quote, a bracket or a comma inside a character or a text is no part of the list; one inside a number parts digits.
QWYN_ENUM(Quoted, std::int32_t, Open = '(', Close = ')', Quote = '\'', Backslash = '\\', Comma = u8',',
          Text = sizeof("\",(\\"), Thousand = 1'000, Hex = 0x1'0'0, Last);
QWYN_ENUM(Answer, std::int32_t, Нет, Да = 1, Ещё = 1 << 20);
QWYN_ENUM(Word, std::int32_t, Да2, café, Ωmega, Straße);
// Declared without the macro, so that reading names in any case is also tried on an ordinary
// enumeration.
enum class PlainWord : std::int32_t { Да, Ωmega };
QWYN_ENUM(Tiny, std::int8_t, Least = -128, Minus = -1, Most = 127);
QWYN_ENUM(Wide, std::int64_t, Least = INT64_MIN, Thousand = -1000, Most = INT64_MAX);
// Alias has the same value as Zero, and High and Top lie above the range of a signed 64-bit
// integer.
QWYN_ENUM(Huge, std::uint64_t, Zero, High = (std::uint64_t{1} << 63), Top = UINT64_MAX, Alias = Zero);
}  // namespace

namespace Qwyn {
namespace {

using Shop::Side;
using testing::ElementsAre;
using testing::Pair;

using EnumReading = StartedEngineTest;

TEST(DeclaredEnum, NamesEveryMemberInTheOrderDeclaredWhateverItsValue) {
    EXPECT_THAT(Members<HttpCode>(), ElementsAre(Pair("Ok", 200), Pair("NotFound", 404), Pair("Teapot", 418),
                                                 Pair("Later", 419), Pair("Most", INT32_MAX)));
    EXPECT_THAT(Members<Side>(), ElementsAre(Pair("Left", 0x100), Pair("Right", 0x200), Pair("Both", 0x300),
                                             Pair("Next", 0x301), Pair("Comma", ','), Pair("Bracket", ')')));
    EXPECT_THAT(Members<Tiny>(), ElementsAre(Pair("Least", -128), Pair("Minus", -1), Pair("Most", 127)));
    EXPECT_THAT(Members<Wide>(),
                ElementsAre(Pair("Least", INT64_MIN), Pair("Thousand", -1000), Pair("Most", INT64_MAX)));
    // The helper reports values as signed 64-bit numbers, so 2^63 appears as INT64_MIN and
    // UINT64_MAX as -1.
    EXPECT_THAT(Members<Huge>(),
                ElementsAre(Pair("Zero", 0), Pair("High", INT64_MIN), Pair("Top", -1), Pair("Alias", 0)));
    // Text is 5 because the literal holds four characters, a quote, a comma, a bracket and a
    // backslash, plus the terminating null.
    EXPECT_THAT(Members<Quoted>(), ElementsAre(Pair("Open", '('), Pair("Close", ')'), Pair("Quote", '\''),
                                               Pair("Backslash", '\\'), Pair("Comma", ','), Pair("Text", 5),
                                               Pair("Thousand", 1000), Pair("Hex", 0x100), Pair("Last", 0x101)));
    EXPECT_THAT(Members<Answer>(), ElementsAre(Pair("Нет", 0), Pair("Да", 1), Pair("Ещё", 1 << 20)));

    // The static_assert requires the lookup to work at compile time.
    static_assert(EnumName(HttpCode::NotFound) == "NotFound");
    EXPECT_EQ(EnumName(Side::Both), "Both");
    // Two members share the value 0, and the one declared first gives the name.
    EXPECT_EQ(EnumName(Huge::Alias), "Zero");
    EXPECT_EQ(EnumName(Huge::Top), "Top");
    EXPECT_EQ(EnumName(static_cast<HttpCode>(201)), "");
    EXPECT_EQ(EnumFromName<Wide>("Least"), Wide::Least);
    EXPECT_EQ(EnumFromName<Huge>("High"), Huge::High);
    // This lookup is exact about case, unlike the parsing functions tested below.
    EXPECT_EQ(EnumFromName<HttpCode>("notfound"), std::nullopt);
    EXPECT_NO_THROW(RequireMember("code", Wide::Most));
    EXPECT_THROW(RequireMember("code", static_cast<HttpCode>(201)), ArgumentOutOfRange);
}

// Each text goes through both the parser and the mere check, which must agree that it can be read.
template <class Enum>
void ExpectRead(std::initializer_list<std::pair<const char*, Enum>> cases) {
    for (auto [text, member] : cases) {
        Enum result{};
        EXPECT_TRUE(QwynEnumUtil::TryParseEnum(text, result)) << text;
        EXPECT_EQ(result, member) << text;
        EXPECT_TRUE(QwynEnumUtil::CanBeParsedToEnum<Enum>(text)) << text;
    }
}

TEST(DeclaredEnum, IsReadFromNamesInAnyCaseFlagsAndNumbersThatItsTypeHolds) {
    // A number needs only to fit the underlying type, not to name a member: 201 and INT32_MIN are
    // accepted as they are.
    ExpectRead<HttpCode>({{"notfound", HttpCode::NotFound},
                          {" TEAPOT ", HttpCode::Teapot},
                          {"404", HttpCode::NotFound},
                          {"+201", HttpCode(201)},
                          {"2147483647", HttpCode::Most},
                          {"-2147483648", HttpCode(INT32_MIN)}});
    // Names in a list are combined bit by bit: "both,next" is 0x300 | 0x301 = 0x301, which is
    // Next.
    ExpectRead<Side>({{"left, RIGHT", Side::Both}, {"both,next", Side::Next}, {"65535", Side(65535)}});
    // In two's complement -1 has all bits set, so combining it with -128 gives -1 again.
    ExpectRead<Tiny>({{"-128", Tiny::Least}, {"most", Tiny::Most}, {"minus,least", Tiny::Minus}});
    ExpectRead<Wide>({{"-9223372036854775808", Wide::Least}, {" Most", Wide::Most}});
    ExpectRead<Huge>({{"18446744073709551615", Huge::Top}, {"high, alias", Huge::High}, {"alias", Huge::Zero}});
    ExpectRead<Answer>({{"Да", Answer::Да}, {"Ещё", Answer::Ещё}});
}

// The log must be a reference to the live one, since its last line is read anew after each call.
template <class Enum>
void ExpectRefused(const std::vector<std::string>& log,
                   std::initializer_list<std::pair<const char*, const char*>> cases) {
    for (auto [text, failure] : cases) {
        // Starting from 1 makes it visible that a refused text resets the result to zero instead
        // of leaving it.
        Enum result = Enum(1);
        EXPECT_FALSE(QwynEnumUtil::TryParseEnum(text, result)) << text;
        EXPECT_EQ(result, Enum{}) << text;
        EXPECT_EQ(QwynEnumUtil::ParseEnum<Enum>(text), Enum{}) << text;
        EXPECT_EQ(log.back(), std::string("Enum Parsing failed: ") + failure) << text;
    }
}

TEST_F(EnumReading, TextOfNoMemberOrANumberOutsideTheTypeIsAWarningThatSaysSo) {
    // A list may hold names only, so "404,200" fails at its first entry, and "Ok," fails at the
    // empty one behind the comma. Hexadecimal is not read as a number. 2147483648 is one more than
    // the type holds.
    ExpectRefused<HttpCode>(LogLines(), {{"Nope", "\"Nope\" names no member of HttpCode"},
                                         {"ok, nope", "\"nope\" names no member of HttpCode"},
                                         {"Ok,", "\"\" names no member of HttpCode"},
                                         {"404,200", "\"404\" names no member of HttpCode"},
                                         {"0x194", "\"0x194\" names no member of HttpCode"},
                                         {"2147483648", "2147483648 is outside the range of HttpCode"}});
    ExpectRefused<Side>(LogLines(),
                        {{"-1", "-1 is outside the range of Side"}, {"65536", "65536 is outside the range of Side"}});
    ExpectRefused<Tiny>(LogLines(),
                        {{"128", "128 is outside the range of Tiny"}, {"-129", "-129 is outside the range of Tiny"}});
    ExpectRefused<Wide>(LogLines(), {{"9223372036854775808", "9223372036854775808 is outside the range of Wide"}});
    // An unsigned type takes no minus sign, not even in front of zero.
    ExpectRefused<Huge>(LogLines(), {{"18446744073709551616", "18446744073709551616 is outside the range of Huge"},
                                     {"-0", "-0 is outside the range of Huge"}});
}

TEST_F(EnumReading, NamesAreReadInAnyCaseOfAnyScriptAndInEitherComposition) {
    // Case is folded rather than changed letter by letter, so "STRASSE" matches the name with ß.
    // An e followed by the combining accent U+0301 equals the single letter é.
    ExpectRead<Word>({{"да2", Word::Да2},
                      {"ДА2", Word::Да2},
                      {"CAFÉ", Word::café},
                      {"CAFE\u0301", Word::café},
                      {"ωmega", Word::Ωmega},
                      {"ΩMEGA", Word::Ωmega},
                      {"STRASSE", Word::Straße},
                      {" straße ,café", Word::Straße}});
    ExpectRead<PlainWord>({{"да", PlainWord::Да}, {"ДА", PlainWord::Да}, {"ωMEGA", PlainWord::Ωmega}});
    // Accents still count, so "cafe" is refused. The byte D0 alone is an incomplete UTF-8
    // sequence, which must be refused and quoted without failing.
    ExpectRefused<Word>(LogLines(), {{"cafe", "\"cafe\" names no member of Word"},
                                     {"да3", "\"да3\" names no member of Word"},
                                     {"\xD0", "\"\xD0\" names no member of Word"}});
}

}  // namespace
}  // namespace Qwyn
