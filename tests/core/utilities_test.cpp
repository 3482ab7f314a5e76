/*
 * Checks small helpers that do not depend on one another: colour text, paths and files, clocks and
 * time formats, HMAC, enumerations, child removal and collections. Several tests walk a table of
 * inputs and expected results, many of them at the edge of what is accepted. Those that need the
 * data folder, the clock, the log or a scene use the engine fixture; the rest are plain tests.
 */
#include "core/collect_helper.h"
#include "core/color_helper.h"
#include "core/dictionaries.h"
#include "core/enum_util.h"
#include "core/files_util.h"
#include "core/hmac.h"
#include "core/time_util.h"
#include "core/transform_ex.h"
#include "platform/content/types.h"
#include "platform/host/clock.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using Utilities = StartedEngineTest;
using Files = QwynFilesUtil;
using Paths = QwynPathUtil;
using FileError = std::filesystem::filesystem_error;

TEST(ColorHelper, ReadsHexadecimalBytesAndWritesTags) {
    // Digits are read in pairs, one per channel. Whatever follows the eighth is ignored, a lone
    // last digit too, so ABC gives only AB. A blank beside a digit is tolerated: " AB " splits
    // into A and B. 0#x12$34 reads as 1234, with the #, the 0x and the $ dropped.
    const std::pair<const char*, Color> cases[] = {{"#FF0000", {1, 0, 0, 1}},
                                                   {"ff000080zz", {1, 0, 0, 128 / 255.0f}},
                                                   {"", kWhite},
                                                   {"#", kBlack},
                                                   {"ABC", {0xAB / 255.0f, 0, 0, 1}},
                                                   {" AB ", {0xA / 255.0f, 0xB / 255.0f, 0, 1}},
                                                   {"0#x12$34", {0x12 / 255.0f, 0x34 / 255.0f, 0, 1}}};
    for (auto [text, color] : cases) EXPECT_EQ(ColorHelper::HexStrToColor(text, kWhite), color) << text;
    // The 0x prefix counts in lower case only, and a pair of blanks holds no digit.
    for (const char* text : {"GG", "0X12", "-1", "  "}) {
        EXPECT_THROW(ColorHelper::HexStrToColor(text), std::invalid_argument) << text;
    }
    // Channels are limited to the range 0 to 1 first, so 2 becomes FF and -1 becomes 00; the alpha
    // is not written.
    EXPECT_EQ(ColorHelper::ColorText("ok", {2, 0.5f, -1, 0}), "<color=#FF8000>ok</color>");
}

TEST_F(Utilities, PathsResolveAgainstTheBaseFolder) {
    EXPECT_EQ(Paths::FixRelativePath("//saves//"), "/saves/");
    EXPECT_EQ(Paths::ConvertRelativeToAbsolutePath("/saves/"), Application::Info.dataFolder / "saves");
    EXPECT_THAT(Paths::GetDirectoriesOutOfPath("a/b/c.txt"), ElementsAre("a", "a/b"));
    EXPECT_EQ(Paths::GetPathDirectoryName("/a/b/"), "b");
    EXPECT_EQ(Paths::GetPathDirectoryName("a"), "a");
    EXPECT_EQ(Paths::GetDirectoryPath("a/b/c.txt"), "a/b");
    EXPECT_EQ(Paths::GetExtension("a/c.tar.gz"), ".gz");
    EXPECT_EQ(Paths::GetExtension("a.b/c"), "");
    EXPECT_EQ(Paths::GetFileNameWithoutExtension("a/c.tar.gz"), "c.tar");

    // On this platform relative paths start from a base folder that holds assets/scenes.
    Application::Info.platform = PlatformKind::Editor;
    EXPECT_TRUE(Paths::IsDirectoryExists("assets/scenes"));
}

TEST_F(Utilities, FilesAreWrittenReadAndDeleted) {
    EXPECT_EQ(Files::Read("missing"), "");
    EXPECT_THAT(Files::ReadAllLines("missing"), IsEmpty());
    Files::DeleteFile("missing");
    Files::CopyFile("missing", "copy");
    EXPECT_THROW(Files::DeleteDirectory("missing"), FileError);
    EXPECT_THROW(Files::GetDirectories("missing"), FileError);
    EXPECT_THROW(Files::CopyDirectory("missing", "copies"), FileError);

    Files::WriteAllLines("/x/y/z.txt", {"one", "", "два"});
    // Source and target are one file under two spellings; opening the target for writing first
    // would empty it.
    Files::CopyFile("x/y/z.txt", "/x/y/../y/z.txt");
    EXPECT_EQ(Files::Read("x/y/z.txt"), "one\n\nдва\n");
    // The byte order mark is dropped, and \r\n and a lone \r each end a line, which leaves an
    // empty one between.
    Files::Write("x/y/z.txt", "\xEF\xBB\xBFone\r\n\rtwo");
    EXPECT_THAT(Files::ReadAllLines("x/y/z.txt"), ElementsAre("one", "", "two"));
    Files::CreateFile("x/y/z.txt");
    EXPECT_EQ(Files::Read("x/y/z.txt"), "");

    // DeleteFile leaves a folder alone, so x/y is still listed.
    Files::DeleteFile("x/y");
    EXPECT_THAT(Files::GetDirectories("x"), ElementsAre(Paths::ConvertRelativeToAbsolutePath("x/y")));
    Files::DeleteDirectory("x");
    EXPECT_FALSE(Files::IsDirectoryExists("x"));
}

TEST_F(Utilities, AFolderIsCopiedWholeWhateverItsNamesAre) {
    // A path inside the folder that repeats the folder's own absolute path. Deriving the target by
    // replacing that text wherever it occurs would damage it.
    const std::string echo = Paths::ConvertRelativeToAbsolutePath("from") + "/file";
    Files::Write("from/no-point", "new");
    Files::Write("from" + echo, "echo");
    Files::CreateDirectory("from/empty");
    Files::Write("to/no-point", "old");

    // An existing folder with an older file, the source itself, and a folder within the source,
    // where a walk that kept meeting its own copies would not end.
    for (const std::string to : {"to", "/from/", "from/inside"}) {
        Files::CopyDirectory("from", to);
        EXPECT_EQ(Files::Read(to + "/no-point"), "new") << to;
        EXPECT_EQ(Files::Read(to + echo), "echo") << to;
        EXPECT_TRUE(Files::IsDirectoryExists(to + "/empty")) << to;
    }
}

TEST_F(Utilities, StopwatchesIgnoreTheWallClockAndEpochSecondsSaturate) {
    QwynTime::StartTimer("lap");
    Clock::Set(QwynUnixTime::ToDateTime(1'000));
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(QwynTime::GetTime("lap"), 1.5f);
    EXPECT_EQ(QwynTime::GetTime("other"), 0);
    EXPECT_EQ(QwynTime::CurrentTimeUtc(), 1'001);

    Clock::Set(QwynUnixTime::ToDateTime(5'000'000'000));
    EXPECT_EQ(QwynTime::CurrentTimeUtc(), INT32_MAX);
    // The fraction is cut towards zero: -1.5 seconds gives -1, not -2.
    EXPECT_EQ(QwynUnixTime::ToUnixTime(DateTime::FromEpoch(-1500ms)), -1);
    EXPECT_THROW(QwynUnixTime::ToDateTime(INT64_MAX), ArgumentOutOfRange);
}

TEST_F(Utilities, Rfc3339IsReadAndWrittenInAnyTimeZone) {
    // Local time is five hours behind UTC here, which shows in the written texts and in the time
    // without a kind below.
    setenv("TZ", "EST5", 1);
    // Fractions go down to 100 nanoseconds, so .1234567 is 1,234,567 ticks. Without an offset the
    // time counts as UTC, and 22:30:15 at +14:00 is 08:30:15 UTC.
    const std::pair<const char*, TimeSpan> cases[] = {{"1985-04-12T23:20:50.52Z", 482'196'050'520ms},
                                                      {"1996-12-19T16:39:57-08:00", 851'042'397s},
                                                      {"1937-01-01T12:00:27.87+00:20", -1'041'337'172'130ms},
                                                      {"1970-01-01T00:00:00.1234567Z", TimeSpan(1'234'567)},
                                                      {"2024-05-05 08:30:15Z", 1'714'897'815s},
                                                      {"2024-05-05T08:30:15", 1'714'897'815s},
                                                      {"2024-05-05T22:30:15+14:00", 1'714'897'815s}};
    DateTime time;
    for (auto [text, sinceEpoch] : cases) {
        EXPECT_TRUE(QwynRfc3339Time::TryParseRfc3339(text, time)) << text;
        EXPECT_EQ(time.SinceEpoch(), sinceEpoch) << text;
    }
    // Uses the instant left by the last case. The 999 ms are cut off, and 08:30:15 UTC is written
    // as 03:30:15 local time.
    EXPECT_EQ(QwynRfc3339Time::ToRfc3339(time + 999ms), "2024-05-05T03:30:15-05:00");
    EXPECT_EQ(QwynRfc3339Time::ToRfc3339(time.ToUtc()), "2024-05-05T08:30:15Z");
    EXPECT_EQ(QwynRfc3339Time::ToRfc3339({}), "0001-01-01T00:00:00Z");
    EXPECT_TRUE(QwynRfc3339Time::TryParseRfc3339("0001-01-01T00:00:00Z", time));

    const DateTime ofNoKind = DateTime::FromCalendar(1970y / 1 / 1, 0h, DateTimeKind::Unspecified);
    EXPECT_EQ(QwynRfc3339Time::ToRfc3339(ofNoKind), "1970-01-01T00:00:00");
    // A time of no kind is taken as local: midnight at five hours behind UTC is 5 * 3600 seconds
    // after the epoch.
    EXPECT_EQ(QwynUnixTime::ToUnixTime(ofNoKind), 5 * 3600);

    // Eight fractional digits are one too many, and an offset may not pass 14 hours. With a blank
    // in place of the T, the Z may not be left out.
    for (const char* text : {"", "05/05/2024", "2024-5-5T08:30:15Z", "2024-02-30T08:30:15Z", "1990-12-31T23:59:60Z",
                             "2024-05-05T08:30:15.Z", "2024-05-05T08:30:15.12345678Z", "2024-05-05 08:30:15",
                             "2024-05-05T08:30:15+99:99", "2024-05-05T08:30:15+02:60", "2024-05-05T08:30:15-14:01"}) {
        EXPECT_FALSE(QwynRfc3339Time::TryParseRfc3339(text, time)) << text;
        // A failed parse does not leave the old value; it sets the current local time.
        EXPECT_EQ(time, Clock::LocalNow()) << text;
    }
}

TEST(Hmac, AgreesWithThePublishedVectors) {
    EXPECT_EQ(QwynHmac::Hash(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(QwynHmac::Hash("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(QwynHmac::Hash({}, {}), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

enum class Topping : std::int32_t { Burnt = -1, Plain = 0, Cheese = 1, Olives = 4, Anchovies = 100, Basil = 1 << 30 };

TEST_F(Utilities, EnumerationsAreReadFromNamesListsAndNumbers) {
    // Names in a list are joined bit by bit, Cheese 1 and Olives 4 giving 5. A number needs no
    // matching member, so 70 is accepted.
    const std::pair<const char*, int> cases[] = {
        {"olives", 4},      {" CHEESE , Olives ", 5},        {"+70", 70}, {"-1", -1}, {"burnt", -1},
        {"Anchovies", 100}, {"basil, olives", (1 << 30) | 4}};
    for (auto [text, value] : cases) EXPECT_EQ(QwynEnumUtil::ParseEnum<Topping>(text), Topping(value)) << text;
    for (const char* text : {"", "ham", "Cheese,", "1,4", "+-1", "99999999999"}) {
        EXPECT_FALSE(QwynEnumUtil::CanBeParsedToEnum<Topping>(text)) << text;
    }
    // ParseEnum answers an unknown name with the member of value 0 and one log line. The checks
    // above with CanBeParsedToEnum log nothing.
    EXPECT_EQ(QwynEnumUtil::ParseEnum<Topping>("none"), Topping::Plain);
    EXPECT_THAT(LogLines(), ElementsAre("Enum Parsing failed: \"none\" names no member of Topping"));
    EXPECT_EQ(EnumName(Topping::Burnt), "Burnt");
}

TEST_F(Utilities, ClearDestroysTheChildrenAtTheEndOfTheFrame) {
    SceneObject& parent = Spawn(R"({"name": "Parent", "children": [{"name": "A"}, {"name": "B"}]})");
    EXPECT_EQ(QwynTransformEx::Clear(parent.Pose()).Object().ChildCount(), 2U);
    Step();
    EXPECT_EQ(parent.ChildCount(), 0U);
}

TEST(Collections, MergeByTheirRuleAndStopEarly) {
    using Map = std::map<char, int>;
    const Map added = {{'a', 1}, {'b', 1}, {'c', 1}};
    Map overridden = {{'b', 0}}, kept = overridden, refused = overridden;
    VbCollectHelper::AddRangeOverride(overridden, added);
    VbCollectHelper::AddRangeNewOnly(kept, added);
    // It throws at b, after a was added: nothing is rolled back, and c is never reached.
    EXPECT_THROW(VbCollectHelper::AddRange(refused, added), std::invalid_argument);
    EXPECT_EQ(overridden, added);
    EXPECT_EQ(kept, (Map{{'a', 1}, {'b', 0}, {'c', 1}}));
    EXPECT_EQ(refused, (Map{{'a', 1}, {'b', 0}}));
    EXPECT_TRUE(VbCollectHelper::ContainsKeys(added, std::string("xby")));

    std::string seen;
    VbCollectHelper::ForEach(std::string("ab"), [&seen](char c) { seen += c; });
    VbCollectHelper::ForEachOrBreak(std::string("123"), [&seen](char c) { return (seen += c).ends_with('2'); });
    EXPECT_EQ(seen, "ab12");

    VbMultiKeyDictionary<char, char, int> grid;
    grid['x']['y'] = 1;
    EXPECT_TRUE(grid.ContainsKey('x', 'y'));
    // Asking for a missing key adds no entry, as the size of 1 confirms.
    EXPECT_FALSE(grid.ContainsKey('y', 'x'));
    EXPECT_EQ(grid.size(), 1U);
}

struct PriceList final : Component {
    struct Prices : VbSerializedDictionary<std::string, std::int32_t> {};

    static void Describe(Fields<PriceList>& fields) { fields.Add("prices", &PriceList::prices); }

    Prices prices;
};

TEST_F(Utilities, ASerializedDictionaryLoadsFromContentAndIsCopiedAsItIsNow) {
    Types::Register<PriceList>();
    SceneObject& shop = Spawn(R"({"name": "Shop", "components": {"PriceList": {
        "prices": {"keyData": ["a", "b", "a", "c"], "valueData": [1, 2, 3]}}}})");
    auto& prices = shop.Require<PriceList>().prices;
    // The second a wins over the first, and c, which has no value, is dropped.
    EXPECT_THAT(prices, ElementsAre(Pair("a", 3), Pair("b", 2)));

    prices.erase("a");
    prices["z"] = 9;
    PriceList copy;
    DescriptionOf<PriceList>().Copy(&shop.Require<PriceList>(), &copy, {});
    // The copy must follow the changed dictionary, not the key and value lists it was loaded from.
    EXPECT_THAT(copy.prices, ElementsAre(Pair("b", 2), Pair("z", 9)));
}

}  // namespace
}  // namespace Qwyn
