/*
 * Lists and looks up the names of enumerators placed at the edges of the range that is searched,
 * for underlying types of several widths and signs. Values without a name that can be found give
 * an empty name or no value, and RequireMember turns them into an exception.
 */
#include "platform/runtime/enum_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/errors.h"
#include "support/enum_members.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::StrEq;
using testing::ThrowsMessage;

enum class Byte : std::uint8_t { Zero, Middle = 128, Top = 255 };
enum class SignedByte : std::int8_t { Least = -128, Minus = -1, Most = 127 };
// 1023, 1024 and -1024 are found and so are both extremes of the type, but 1025 is not: it lies
// past the low values and is no single bit.
enum class Short : std::int16_t { Least = -32768, LastLow = 1023, Bit = 1024, Past = 1025, Most = 32767, Low = -1024 };
enum class Long : std::uint64_t {
    Zero,
    Bit = std::uint64_t{1} << 40,
    Signed = INT64_MAX,
    Past = 5000,
    Top = UINT64_MAX
};
// Two names share the value 1, and the first one declared is reported. 3 << 20 has two bits set
// and is not found.
enum class Word : std::int32_t {
    Seen = 1,
    Again = 1,
    Past = 1025,
    Below = -1025,
    Bits = 3 << 20,
    Least = INT32_MIN,
    Low = -1024
};
enum class Answer : std::int32_t { Нет, Да };

TEST(EnumNames, APlainEnumerationOfAnyWidthIsSeenAtTheValuesLookedAtInTheirUnsignedOrder) {
    EXPECT_THAT(Members<Byte>(), ElementsAre(Pair("Zero", 0), Pair("Middle", 128), Pair("Top", 255)));
    // Taken as unsigned bytes, 127, -128 and -1 are 127, 128 and 255, hence this order.
    EXPECT_THAT(Members<SignedByte>(), ElementsAre(Pair("Most", 127), Pair("Least", -128), Pair("Minus", -1)));
    EXPECT_THAT(Members<Short>(), ElementsAre(Pair("LastLow", 1023), Pair("Bit", 1024), Pair("Most", 32767),
                                              Pair("Least", -32768), Pair("Low", -1024)));
    // The listed values are signed 64-bit numbers, so UINT64_MAX reads as -1 although it still
    // sorts last.
    EXPECT_THAT(Members<Long>(), ElementsAre(Pair("Zero", 0), Pair("Bit", std::int64_t{1} << 40),
                                             Pair("Signed", INT64_MAX), Pair("Top", -1)));
    EXPECT_THAT(Members<Word>(), ElementsAre(Pair("Seen", 1), Pair("Least", INT32_MIN), Pair("Low", -1024)));
    EXPECT_THAT(Members<Answer>(), ElementsAre(Pair("Нет", 0), Pair("Да", 1)));

    EXPECT_EQ(EnumName(Long::Top), "Top");
    EXPECT_EQ(EnumFromName<Long>("Top"), Long::Top);
    EXPECT_EQ(EnumName(Short::Past), "");
    EXPECT_EQ(EnumFromName<Word>("Past"), std::nullopt);
    static_assert(EnumName(SignedByte::Least) == "Least");
}

TEST(EnumNames, RequireMemberWritesAValueOutsideTheEnumerationAsItsTypeHoldsIt) {
    EXPECT_NO_THROW(RequireMember("kind", Long::Top));
    // Printed as a signed number, this value would come out as -2.
    EXPECT_THAT([] { RequireMember("kind", Long(UINT64_MAX - 1)); },
                ThrowsMessage<ArgumentOutOfRange>(StrEq("kind is out of range: 18446744073709551614")));
    EXPECT_THAT([] { RequireMember("kind", Short(-5)); },
                ThrowsMessage<ArgumentOutOfRange>(StrEq("kind is out of range: -5")));
}

}  // namespace
}  // namespace Qwyn
