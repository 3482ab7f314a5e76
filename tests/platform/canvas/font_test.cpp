/*
 * Writes altered copies of the packaged font into the assets folder and checks that
 * Font::Default().Check() refuses them with a ContentError that names the file. Damaged holds the
 * font's bytes and edits them in place: Table() finds a table through the directory, and Get() and
 * Put() read and write numbers inside it. A pipe and an oversized file are tried too. The tests
 * share one path, so each ends by removing its file and checking that the font passes again.
 */
#include "platform/canvas/font.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::StartsWith;
using testing::ThrowsMessage;

/// The packaged font, with its tables found by their tags.
class Damaged {
public:
    Damaged() : bytes(ReadFile(std::filesystem::path(QWYN_PACKAGED_FONTS) / "Comfortaa-Bold.ttf")) {}

    /// The table's offset in the file, and its length.
    std::pair<std::size_t, std::size_t> Table(std::string_view tag) const {
        // The table count is the 2-byte number at 4. The records begin at 12 and take 16 bytes:
        // tag, checksum, offset and length, 4 bytes each.
        for (std::size_t record = 12; record < 12 + 16 * Get(4, 2); record += 16) {
            if (bytes.substr(record, 4) == tag) return {Get(record + 8, 4), Get(record + 12, 4)};
        }
        throw std::runtime_error("no table");
    }
    std::size_t Get(std::size_t at, std::size_t size) const {
        std::size_t value = 0;
        // The bytes are big-endian: 0x03 0xE8 gives 3 * 256 + 232 = 1000. Without the cast, a
        // signed char of 0xE8 would fill the high bits.
        for (std::size_t i = 0; i < size; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
        return value;
    }
    void Put(std::size_t at, std::size_t size, std::size_t value) {
        for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
    }

    std::string bytes;
};

class FontFile : public StartedEngineTest {};

TEST_F(FontFile, RefusesAFontThatCannotDrawWhatTheGameWrites) {
    const auto [head, headLength] = Damaged().Table("head");
    const auto [loca, locaLength] = Damaged().Table("loca");
    // An entry of loca takes 4 bytes if this field of head is 1, otherwise 2, and the damage below
    // must step by the same width.
    const bool isLongLoca = Damaged().Get(head + 50, 2) == 1;
    // The advance is about 578 units, so the em at head + 18 sets the figures: 578 / 1000 = 0.578
    // untouched, 578 / 16384 = 0.0353 and 578 / 16 = 36.1.
    const struct {
        std::string_view fault;
        std::function<void(Damaged&)> damage;
        std::string_view error;
    } cases[] = {
        {"every glyph empty", [&](Damaged& font) { font.bytes.replace(loca, locaLength, locaLength, '\0'); },
         R"(fonts/Comfortaa-Bold.ttf: expected a glyph for "0" of 0.25 to 2 ems, and it is 0 by 0 with an advance of 0.578)"},
        {"glyphs beyond the table",
         [&](Damaged& font) {
             for (std::size_t at = loca; at + 4 <= loca + locaLength; at += isLongLoca ? 4 : 2)
                 font.Put(at, isLongLoca ? 4 : 2, 0xFFFF);
         },
         R"(fonts/Comfortaa-Bold.ttf: expected a glyph for "0" )"},
        {"a vast em", [&](Damaged& font) { font.Put(head + 18, 2, 16'384); },
         R"(fonts/Comfortaa-Bold.ttf: expected a glyph for "0" of 0.25 to 2 ems, and it is 0.0292 by 0.0477 with an advance of 0.0353)"},
        {"a tiny em", [&](Damaged& font) { font.Put(head + 18, 2, 16); },
         R"(fonts/Comfortaa-Bold.ttf: expected a glyph for "0" of 0.25 to 2 ems, and it is 29.9 by 48.9 with an advance of 36.1)"},
    };
    for (const auto& [fault, damage, error] : cases) {
        // A fresh copy for each case keeps one fault from adding to the next.
        Damaged font;
        damage(font);
        WriteFile(Application::Info.assetsFolder / "fonts/Comfortaa-Bold.ttf", font.bytes);
        EXPECT_THAT([] { Font::Default().Check(); }, ThrowsMessage<ContentError>(StartsWith(std::string(error))))
            << fault;
    }
    RemoveAsset("fonts/Comfortaa-Bold.ttf");
    Font::Default().Check();
}

TEST_F(FontFile, IsJudgedByItsKindAndSizeBeforeItIsRead) {
    const std::filesystem::path file = Application::Info.assetsFolder / "fonts/Comfortaa-Bold.ttf";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);  // Opened, it would keep the boot waiting for a writer.
    EXPECT_THAT([] { Font::Default().Check(); },
                ThrowsMessage<ContentError>("fonts/Comfortaa-Bold.ttf: expected a readable regular file"));
    std::filesystem::remove(file);

    WriteFile(file, Damaged().bytes);
    // Growing the file leaves its start a whole font, so its size, one byte over the limit, is
    // what gets it refused.
    std::filesystem::resize_file(file, 16'000'001);
    EXPECT_THAT([] { Font::Default().Check(); },
                ThrowsMessage<ContentError>(
                    "fonts/Comfortaa-Bold.ttf: expected a file of at most 16000000 bytes, and it holds 16000001"));
    RemoveAsset("fonts/Comfortaa-Bold.ttf");
    Font::Default().Check();
}

}  // namespace
}  // namespace Qwyn
