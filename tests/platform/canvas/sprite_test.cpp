/*
 * Draws small SVG pictures and compares their bitmaps with each other, so that no expected pixel
 * has to be written down: two ways to write one picture must give equal pixels. A size, viewBox or
 * border that cannot be used must give a ContentError that says which attribute is wrong. Drawn()
 * wraps a body in an svg element, makes a new Sprite of it and rasterises it with a fixed
 * argument, so its results can be compared directly.
 */
#include "platform/canvas/sprite.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/bitmap.h"
#include "platform/canvas/svg_text.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

using SpriteTest = StartedEngineTest;

std::vector<Pixel> Drawn(std::string_view body, std::string_view size = R"(width="16" height="16")") {
    return Asset::Create<Sprite>(fmt::format("<svg {}>{}</svg>", size, body)).Rasterise(64).pixels;
}

TEST_F(SpriteTest, DrawsWhatTheTextMeansAsXmlAndSvgReadIt) {
    const std::string red = R"(<rect width="16" height="8" fill="#F00"/>)";
    // In the third pair the references stand for the digit 1 and the sign #, so the values read 16
    // and #F00. In the fourth, an arc's two flags take one digit each, so 018-8 reads as 0, 1, 8
    // and -8.
    const std::pair<std::string, std::string> alike[] = {
        {"<rect width='16' height = '8' fill='#F00'/>", red},
        {R"(<!-- a > b <rect width="16" height="16" fill="#00F"/> -->)" + red, red},
        {R"(<rect width="&#49;6" height="8" fill="&#x23;F00"/>)", red},
        {R"(<path d="M0 8a8 8 0 018-8V8z"/>)", R"(<path d="M 0 8 a 8 8 0 0 1 8 -8 V 8 z"/>)"},
        // A list of odd length is repeated to an even one.
        {R"(<path d="M0 8H16" stroke="#000" stroke-width="4" stroke-dasharray="3,1,2"/>)",
         R"(<path d="M0 8H16" stroke="#000" stroke-width="4" stroke-dasharray="3 1 2 3 1 2"/>)"},
    };
    for (const auto& [text, plain] : alike) EXPECT_EQ(Drawn(text), Drawn(plain)) << text;
    // Were dashes ignored, the last pair above would be equal too; this shows that the third
    // length counts.
    EXPECT_NE(Drawn(R"(<path d="M0 8H16" stroke="#000" stroke-width="4" stroke-dasharray="3 1 2"/>)"),
              Drawn(R"(<path d="M0 8H16" stroke="#000" stroke-width="4" stroke-dasharray="3 1"/>)"));
}

TEST_F(SpriteTest, DrawsATextThatIsGivenAsWrittenAsItsPlainForm) {
    // If the rasteriser read a comma, a sign or a flag in these differently from PlainSvg, the two
    // bitmaps would differ.
    const std::string bodies[] = {
        R"(<!-- a note --><path d="M0 8a8 8 0 0 1 8-8V8z" fill="#F00"/>)",
        R"(<path d="M1 1L15 2l-3 12.5,-10-1.5z" fill="#0F0" stroke="#000" stroke-dasharray="3,1,2"/>)",
        R"svg(<g transform="translate(1,2) rotate(-20 8 8)" opacity="0.5"><rect width="8" height="4" /></g>)svg",
    };
    for (const std::string& body : bodies) {
        const std::string text = fmt::format(R"(<svg width="16" height="16">{}</svg>)", body);
        EXPECT_EQ(Asset::Create<Sprite>(text).Rasterise(64).pixels,
                  Asset::Create<Sprite>(PlainSvg(text)).Rasterise(64).pixels)
            << body;
    }
}

TEST_F(SpriteTest, RefusesASizeOrBoxThatCannotBeDrawn) {
    // Numbers are checked before the box they form: 1e9 is beyond 1000000 and is refused as a
    // number, while 100000 passes that check and is refused as part of a box.
    const std::pair<std::string, std::string> cases[] = {
        {R"(width="0" height="16")", "whose width is a number from 1 to 2040"},
        {R"(width="16" height="16 16")", "height: expected a number of pixels"},
        {R"(width="16" height="1e999")", "height: expected numbers from -1000000 to 1000000"},
        {R"(width="16" height="16" viewBox="0 0 1e9 1e9")", "viewBox: expected numbers from -1000000 to 1000000"},
        {R"(width="16" height="16" viewBox="0 0 100000 100000")", "viewBox: expected a left, top, width and height"},
        {R"(width="16" height="16" viewBox="0 0 0.01 0.01")", "viewBox: expected a left, top, width and height"},
        {R"(width="16" height="16" viewBox="100000 0 16 16")", "viewBox: expected a left, top, width and height"},
        {R"(width="16" height="16" viewBox="0 0 0 16")", "viewBox: expected a left, top, width and height"},
        {R"(width="16" height="16" viewBox="0 0 16")", "viewBox: expected a left, top, width and height"},
        {R"(width="16" height="16" data-border="-1")", "data-border: expected one number or four"},
    };
    for (const auto& [size, message] : cases) {
        // The body is empty, so the attributes alone can be at fault.
        EXPECT_THAT([&] { Drawn("", size); }, ThrowsMessage<ContentError>(HasSubstr(message))) << size;
    }
    // A box of another size or place scales and moves the shapes.
    const std::string quarter = R"(<rect width="8" height="8" fill="#F00"/>)";
    // 80 of 160 box units is half the picture, 8 of 16, and a rect at -1000 in a box that begins
    // at -1000 lands at 0.
    EXPECT_EQ(Drawn(quarter), Drawn(R"(<rect width="80" height="80" fill="#F00"/>)",
                                    R"(width="16" height="16" viewBox="0 0 160 160")"));
    EXPECT_EQ(Drawn(quarter), Drawn(R"(<rect x="-1000" y="-1000" width="8" height="8" fill="#F00"/>)",
                                    R"(width="16px" height="16" viewBox="-1000 -1000 16 16")"));
}

}  // namespace
}  // namespace Qwyn
