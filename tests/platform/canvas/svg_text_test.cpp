#include "platform/canvas/svg_text.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/runtime/errors.h"
#include "support/cpu_clock.h"

namespace Qwyn {
namespace {

using testing::HasSubstr;
using namespace std::string_literals;

std::string Picture(std::string_view body) { return fmt::format(R"(<svg width="8" height="8">{}</svg>)", body); }

TEST(SvgText, GivesTheRasteriserWhatXmlAndSvgMeanInOnePlainForm) {
    // Newlines stay even where the declaration or comment beside them goes: the second case keeps
    // three before the picture and two after it, so line numbers still hold. In the arc, 010 is
    // the flags 0 and 1 and then x = 0. 1e-400 is too small for a double and becomes 0. A value
    // that holds a double quote is put in single quotes, and percentages stay as they are.
    const std::pair<std::string, std::string> cases[] = {
        // Both quotes, and white space round =.
        {"<svg width='8' height = \"8\" >\n</svg>", "<svg width=\"8\" height=\"8\">\n</svg>"},
        // Declaration, DOCTYPE, comments and instructions are left out, even with markup inside them.
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE svg PUBLIC \"-//a//b\" \"c>d\">\n"
         "<!-- <svg width=\"1\" height=\"1\"> a > b -->\n" +
             Picture("<?note <rect/>?><![CDATA[<rect/>]]>text") + "\n<!-- end -->\n",
         "\n\n\n<svg width=\"8\" height=\"8\"></svg>\n\n"},
        // References, in values and text.
        {Picture(R"(<rect fill="&#x23;F00" id="a&amp;b&#960;" class="&quot;"/>&gt; &#38;)"),
         Picture(R"(<rect fill="#F00" id="a&amp;bπ" class='"'/>)")},
        // Numbers as SVG writes them, each written apart; px is the unit of a plain number.
        {Picture(R"(<path d="M1-2.5.5.5a1 1 0 010 1l1e1,2E-1+3 .4z" stroke-width="2px" opacity=".5"/>)"),
         Picture(R"(<path d="M 1 -2.5 0.5 0.5 a 1 1 0 0 1 0 1 l 10 0.2 3 0.4 z" stroke-width="2" opacity="0.5"/>)")},
        {Picture(
             R"svg(<g transform=" translate(1,2)scale( 2 ) rotate(-4 1 1)" style="stroke-width: 4px;fill:#FFF;"/>)svg"),
         Picture(R"svg(<g transform="translate(1 2) scale(2) rotate(-4 1 1)" style="stroke-width:4;fill:#FFF;"/>)svg")},
        {Picture(R"(<polygon points="0,0 1e-400,8 8 8" stroke-dasharray="5,3px 2"/>)"),
         Picture(R"(<polygon points="0 0 0 8 8 8" stroke-dasharray="5 3 2"/>)")},
        {Picture(R"(<linearGradient x2="100%"><stop offset="50%" stop-opacity="1"/></linearGradient>)"),
         Picture(R"(<linearGradient x2="100%"><stop offset="50%" stop-opacity="1"/></linearGradient>)")},
    };
    // The whole text is compared, so a change to the spacing, quotes or number format of the plain
    // form must be made in these cases too.
    for (const auto& [text, plain] : cases) EXPECT_EQ(PlainSvg(text), plain) << text;
}

TEST(SvgText, GivesTheRasteriserTheTextAsWrittenWhereItReadsAsThePlainForm) {
    // A comma or a minus sign is enough to part two numbers, as in 22-19.5,4, as long as the flags
    // of an arc stand apart from each other. A comment with no tag in it and a space before the
    // closing slash are left alone too.
    const std::string kept[] = {
        Picture("\n  <path d=\"M10 31L32 12l22-19.5,4 4h1v-1.25A1 1 0 0 1-2 2 1 1 0 1 0 1 1z\" fill=\"#F00\"/>\n"),
        Picture(
            R"svg(<!-- a note --><g transform="translate(1,2) rotate(-4 1 1)" opacity="0.5"><circle r="2" /></g>)svg"),
        Picture(R"(<linearGradient x2="100%"><stop offset="50%"/></linearGradient><polygon points="0,0 8,8 0 8"/>)"),
    };
    for (const std::string& text : kept) EXPECT_EQ(SvgToRasterise(text), text) << text;
    // Each text has a trait that keeps it from being passed on as written, from a byte order mark
    // to a style attribute. In 1.5.5 the second point begins a new number, and in 0 0 1.5 1 the
    // flag 1 runs into x = .5, so both have to be written apart.
    const std::string changed[] = {
        "\xEF\xBB\xBF" + Picture(""),
        "<?xml version=\"1.0\"?>" + Picture(""),
        "<!DOCTYPE svg>" + Picture(""),
        Picture("<!-- <rect/> -->"),
        Picture("<![CDATA[<rect/>]]>"),
        Picture("<g>text</g>"),
        Picture("<rect id='a'/>"),
        Picture(R"(<rect id = "a"/>)"),
        Picture("<rect\nid=\"a\"/>"),
        Picture("<rect id=\"a\tb\"/>"),
        Picture(R"(<rect id="a&amp;b"/>)"),
        Picture("<g></g >"),
        Picture(R"(<rect width="8px"/>)"),
        Picture(R"(<rect width=" 8"/>)"),
        Picture(R"(<rect width="+8"/>)"),
        Picture(R"(<rect width=".5"/>)"),
        Picture(R"(<rect width="1e1"/>)"),
        Picture(R"(<path d="M1.5.5 2 2"/>)"),
        Picture(R"(<path d="M0 0a1 1 0 010 1"/>)"),
        Picture(R"(<path d="M0 0a1 1 0 0 1.5 1"/>)"),
        Picture(R"svg(<g transform="scale (2)"/>)svg"),
        Picture(R"(<g stroke-dasharray="1px 2"/>)"),
        Picture(R"(<g style="fill:#F00"/>)"),
    };
    // Comparing with PlainSvg leaves the exact form to the first test, so that it is pinned down
    // in one place.
    for (const std::string& text : changed) EXPECT_EQ(SvgToRasterise(text), PlainSvg(text)) << text;
    // A number beyond 1000000 is an error on this way too; the text is not handed on.
    EXPECT_THROW(SvgToRasterise(Picture(R"(<path d="M0 0L1e7 0"/>)")), LineContentError);
}

TEST(SvgText, RefusesWhatIsNotWellFormedOrCannotBeDrawnAtItsLine) {
    const std::string deep = std::string("\n") + [] {
        std::string groups;
        for (int i = 0; i < kMostSvgDepth; ++i) groups += "<g>";
        return groups;
    }();
    const std::tuple<std::string, std::int32_t, std::string> cases[] = {
        {"", 1, "expected an <svg> element"},
        {"<!-- only a note -->\n", 2, "expected an <svg> element"},
        {"<rect/>\n" + Picture(""), 1, "expected an <svg> element first, not <rect>"},
        {"a\n" + Picture(""), 1, "expected the <svg> element first"},
        {"<svg:svg width=\"8\" height=\"8\"/>", 1, "without a namespace prefix"},
        {Picture("\n<rect width=\"8\"\0 height=\"8\"/>"s), 2, "not the byte 0x00"},
        {std::string("<svg width=\"8\" height=\"8\">\n\n<!-- \x01 -->") + "</svg>", 3, "not the byte 0x01"},
        {Picture("\n<rect id=\"\xC3\x28\"/>"), 2, "not the byte 0xC3"},
        {Picture("\n<rect id=\"&#0;\"/>"), 2, "expected a reference to a character"},
        {Picture("\n<rect id=\"&#xD800;\"/>"), 2, "expected a reference to a character"},
        {Picture("\n<rect id=\"&nbsp;\"/>"), 2, "not \"&nbsp;\""},
        {Picture("\n<rect id=\"a & b\"/>"), 2, "not \"& b\""},
        {Picture("\n&bomb;"), 2, "not \"&bomb;"},
        {"<!DOCTYPE svg [\n<!ENTITY a \"aaaa\">\n]>\n" + Picture("&a;"), 1, "without declarations of its own"},
        {Picture("<!-- a -- b -->"), 1, "expected no \"--\" inside a comment"},
        {"\n<?xml version=\"1.0\"?>" + Picture(""), 2, "XML declaration at the very start"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + Picture(""), 1, "in UTF-8, not \"ISO-8859-1\""},
        {Picture("\n<rect width=\"8\" width=\"9\"/>"), 2, "expected width once, not twice"},
        {Picture("\n<rect width=\"8\"height=\"9\"/>"), 2, "expected a space before each attribute"},
        {Picture("\n<rect width=8/>"), 2, "expected the value of width in quotes"},
        {Picture("\n<rect width/>"), 2, "expected = after width"},
        {Picture("\n<rect id=\"<\"/>"), 2, "expected no < in the value of id"},
        {Picture("\n<rect id=\"&gt;\"/>"), 2, "id: expected a value without <, >"},
        {Picture("<g>\n</svg>"), 2, "expected </g> to close the <g> of line 1, not </svg>"},
        {Picture("\n</g>"), 2, "expected </svg> to close the <svg> of line 1, not </g>"},
        {Picture("") + "\n" + Picture(""), 2, "expected nothing but comments after the picture, which ends on line 1"},
        {Picture("") + "\ntext", 2, "expected nothing but comments after the picture"},
        {Picture(deep), 2, "expected elements nested 32 deep at most"},
        {Picture("\n<style>.a { fill: #F00 }</style>"), 2, "not a <style> sheet"},
        // Numbers that are none, or too large for a picture.
        {Picture("\n<rect width=\"nan\"/>"), 2, "width: expected a number of pixels, such as 4 or 4px, not \"nan\""},
        {Picture("\n<circle r=\"inf\"/>"), 2, "r: expected a number of pixels"},
        {Picture("\n<circle cx=\"1e999\"/>"), 2, "cx: expected numbers from -1000000 to 1000000, not \"1e999\""},
        {Picture("\n<path d=\"M0 0L1e7 0\"/>"), 2, "d: expected numbers from -1000000 to 1000000, not \"1e7\""},
        {Picture("\n<rect height=\"2in\"/>"), 2, "height: expected a number of pixels"},
        {Picture("\n<rect height=\"50%\"/>"), 2, "height: expected a number of pixels"},
        {Picture("\n<circle r=\"-1\"/>"), 2, "r: expected a size of 0 or more"},
        {Picture("\n<rect opacity=\"0.5px\"/>"), 2, "opacity: expected a number"},
        {Picture("\n<polygon points=\"0 0 1\"/>"), 2, "points: expected pairs of numbers"},
        {Picture("\n<polygon points=\"0 0 nan 1\"/>"), 2, "points: expected numbers, not \"nan 1\""},
        {Picture("\n<path d=\"L0 0\"/>"), 2, "d: expected path data that begins with M"},
        {Picture("\n<path d=\"M0 0Lnan 1\"/>"), 2, "d: expected 2 numbers after L, not \"nan 1\""},
        {Picture("\n<path d=\"M0 0L1\"/>"), 2, "d: expected 2 numbers after L, not \"1\""},
        {Picture("\n<path d=\"M0 0A1 1 0 2 0 1 1\"/>"), 2, "two of them flags of 0 or 1"},
        {Picture("\n<path d=\"M0 0 junk\"/>"), 2, "not \"junk\""},
        {Picture("\n<g transform=\"turn(1)\"/>"), 2, "transform: expected a transform list"},
        {Picture("\n<g transform=\"rotate(1 2)\"/>"), 2, "transform: expected a transform list"},
        {Picture("\n<g style=\"stroke-width:inf\"/>"), 2, "style: stroke-width: expected a number of pixels"},
        {Picture("\n<g stroke-dasharray=\"1 -2\"/>"), 2, "stroke-dasharray: expected none, or from 1 to 8 lengths"},
        {Picture("\n<g stroke-dasharray=\"1 2 3 4 5 6 7 8 9\"/>"), 2, "from 1 to 8 lengths"},
        // Cut short.
        {"<svg width=\"8\" height=\"8\">\n<rect/>\n", 3, "cut short: its <svg> of line 1 is not closed"},
        {"<svg width=\"8\" height=\"8\">\n<rect width=\"8", 2, "cut short inside <rect>"},
        {"<svg width=\"8\" height=\"8\">\n<![CDATA[", 2, "cut short inside <![CDATA["},
        {"<!DOCTYPE svg", 1, "cut short inside <!DOCTYPE"},
        {"<svg width=\"8\" height=\"8\">\n</", 2, "cut short inside </"},
    };
    for (const auto& [text, line, message] : cases) {
        // The error is caught by hand because both its line and its message are checked.
        // ADD_FAILURE is reached only if PlainSvg returns, and an exception of another type gets
        // past the catch and fails the test.
        try {
            PlainSvg(text);
            ADD_FAILURE() << "taken: " << text;
        } catch (const LineContentError& error) {
            EXPECT_EQ(error.Line(), line) << text;
            EXPECT_THAT(error.what(), HasSubstr(message)) << text;
        }
    }
}

TEST(SvgText, ReadsALargePictureQuickly) {
    std::string body;
    // The groups stand side by side, so the depth stays at three however many there are. The
    // newline is a separate literal because a raw string would hold a backslash and an n instead.
    for (int i = 0; i < 20'000; ++i)
        body += R"svg(<g transform="translate(1 1)"><path d="M0 0L8 8h-1z"/></g>)svg"
                "\n";
    // The clock starts once the text is built, so building it is not counted. The newlines, one
    // for each group, show that the picture came through to its end, and the limit of 500 ms is
    // scaled by kBuildSlowness.
    const auto start = CpuClock::now();
    EXPECT_EQ(std::ranges::count(PlainSvg(Picture(body)), '\n'), 20'000);
    EXPECT_LT(CpuClock::now() - start, kBuildSlowness * std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace Qwyn
