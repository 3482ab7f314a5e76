/*
 * Lays out text without drawing it, then draws small scenes and reads pixels back to check
 * sprites, clipping, text, immediate labels and video, and last the refusal of bad assets. In
 * GraphicTest, Show() spawns children over a black canvas, and Capture() steps the engine and
 * keeps the frame that At() and Count() read, so a change to an object shows there only after
 * another Capture(). Pixels count from the bottom left, and the expected positions assume a screen
 * of 540 by 960 where a test sets no other.
 */
#include <fmt/ranges.h>

#include <cmath>
#include <numbers>

#include "platform/canvas/gui.h"
#include "platform/canvas/sprite.h"
#include "platform/canvas/text.h"
#include "platform/canvas/video_player.h"
#include "platform/content/resources.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

using TextBlockTest = StartedEngineTest;

/// The characters that show, with a bar where a new line begins.
std::u32string Lines(const TextBlock& block) {
    std::u32string lines;
    std::optional<float> baseline;
    for (const TextBlock::Glyph& glyph : block.Glyphs()) {
        if (glyph.IsGap()) continue;
        // y grows upwards, so a lower pen means a new line. Gaps are skipped above, so spaces
        // vanish from the result and an empty line adds no bar of its own.
        if (baseline && glyph.pen.y < *baseline) lines += '|';
        baseline = glyph.pen.y;
        lines += glyph.character;
    }
    return lines;
}

TEST_F(TextBlockTest, DecodesAndBreaksAnyText) {
    // In the second case 0xFF can begin no UTF-8 character and 0xD0 lacks its second byte, so each
    // becomes one U+FFFD. A tag that names no colour, or closes none, stays as text, while one
    // left open is still taken as a tag.
    const std::pair<std::string, std::u32string> cases[] = {{"Загрузка", U"Загрузка"},
                                                            {"a\xFF\xD0", U"a\uFFFD\uFFFD"},
                                                            {"a\r\nb", U"a|b"},
                                                            {"<color=#F00>a</color>b<color=red>c", U"abc"},
                                                            {"<color=no>", U"<color=no>"},
                                                            {"a</color>", U"a</color>"},
                                                            {"money money go money", U"money|moneygo|money"},
                                                            {"WWWWWWWWWW", U"WWWWWW|WWWW"}};
    TextBlock block;
    for (const auto& [text, lines] : cases) {
        block.Set(text, {.fontSize = 20, .wrap = true}, {{0, 0}, {120, 100}});
        EXPECT_EQ(Lines(block), lines) << text;
    }
    block.Set("ab", {.wrap = true}, {});
    EXPECT_EQ(Lines(block), U"a|b") << "a line takes one character however narrow it is";
}

TEST_F(TextBlockTest, ColourTagsNest) {
    TextBlock block;
    block.Set("<color=#FF0000FF>a<color=#00F>b</color>c</color>d", {}, {});
    std::vector<std::optional<Color>> colors;
    for (const TextBlock::Glyph& glyph : block.Glyphs()) colors.push_back(glyph.color);
    // The inner closing tag gives c back the outer red, and d, outside the tags, has no colour of
    // its own.
    EXPECT_THAT(colors, testing::ElementsAre(Color{1, 0, 0, 1}, Color{0, 0, 1, 1}, Color{1, 0, 0, 1}, std::nullopt));
}

TEST_F(TextBlockTest, ShrinksOnlyAsFarAsItMust) {
    const TextStyle style{.fontSize = 40, .alignment = Alignment::Right, .shrinkToFit = true};
    TextBlock block;
    block.Set("Go", style, {{0, 0}, {100, 50}});
    EXPECT_EQ(block.FontSize(), 40);
    block.Set("Next level", style, {{0, 0}, {100, 50}});
    // The text is set to the right, so the space left over lies before the first glyph: less than
    // 6 of 100 means that it fits and was shrunk little further than needed.
    EXPECT_THAT(block.Glyphs().front().pen.x, AllOf(testing::Ge(0), testing::Lt(6)));
}

class GraphicTest : public StartedEngineTest {
protected:
    /// Draws the objects over black.
    void Show(std::string_view children) {
        // fmt turns each doubled brace into one. Nothing spawned earlier is removed, so a canvas
        // made before Show() stays in the picture.
        Spawn(fmt::format(
            R"({{ "components": {{ "Canvas": {{}}, "Image": {{ "color": "#000" }} }}, "children": [{}] }})", children));
        Capture();
    }

    void Capture() {
        // The step comes first so that changes to the scene reach the frame. The old texture is
        // destroyed before its Ref is overwritten; the first call has none.
        Step();
        if (_frame) Destroy(*_frame);
        _frame = Graphics::CaptureFrame();
    }

    /// The colour of a pixel, with one hexadecimal digit to a channel.
    std::string At(std::int32_t x, std::int32_t y) const {
        const Pixel pixel = Pixel::From(_frame->GetPixel(x, y));
        // (v + 8) / 17 rounds 0 to 255 to the nearest of 16 levels: 102 gives 110 / 17 = 6, and
        // 255 gives 263 / 17 = 15.
        return fmt::format("{:X}{:X}{:X}", (pixel.r + 8) / 17, (pixel.g + 8) / 17, (pixel.b + 8) / 17);
    }

    // The match is exact, so an edge pixel blended from two colours is counted for neither.
    std::ptrdiff_t Count(Color color) const { return std::ranges::count(_frame->Pixels(), Pixel::From(color)); }

    /// Red above blue, and a white stripe on the left.
    static void WriteFlag(std::string_view name, std::string_view attributes = {}) {
        WriteAsset(fmt::format("sprites/{}.svg", name), fmt::format(R"(<svg width="40" height="40" {}>
            <rect width="40" height="20" fill="#F00"/><rect y="20" width="40" height="20" fill="#00F"/>
            <rect width="10" height="40" fill="#FFF"/></svg>)",
                                                                    attributes));
    }

private:
    Ref<Texture> _frame;
};

TEST_F(GraphicTest, SpritesAreUprightAndSharpAtAnyDensity) {
    WriteFlag("flag");
    WriteFlag("frame", R"(data-border="12")");
    Show(R"({ "template": "ui/image", "sprite": "flag", "anchor": "BottomLeft", "size": [200, 120] },
            { "template": "ui/image", "sprite": "frame", "anchor": "BottomLeft", "at": [0, 200], "size": [400, 100] })");
    // The flag keeps its square shape in 200 by 120, so it is centred from x = 40 to 160, and its
    // stripe of 10 / 40 ends at 40 + 30 = 70. The frame spans y = 200 to 300, and its border of 12
    // is not stretched, so there the stripe still ends at 10.
    for (const std::int32_t density : {1, 2}) {
        Screen::Width = 540 * density;
        Screen::Height = 960 * density;
        Capture();
        const auto across = [&](std::int32_t x, std::int32_t y) {
            // These are the pixels just left and right of x: at density 2, x = 40 reads columns 79
            // and 80. A blurred edge would spoil one of the two colours.
            return At(x * density - 1, y * density) + At(x * density, y * density);
        };
        EXPECT_EQ(across(40, 100), "000FFF") << "the proportions are kept";
        EXPECT_EQ(across(70, 100), "FFFF00");
        EXPECT_EQ(across(70, 20), "FFF00F");
        EXPECT_EQ(across(10, 290), "FFFF00") << "a border keeps its width";
        EXPECT_EQ(across(400, 210), "00F000");
    }
}

TEST_F(GraphicTest, FillsClipsGroupsAndOrderShowInThePicture) {
    Spawn(R"({ "components": { "Canvas": { "sortOrder": 1 } },
               "children": [ { "template": "ui/image", "color": "#0F0", "anchor": "BottomLeft", "size": 10 } ] })");
    Show(R"({ "name": "Bar", "template": "ui/image", "color": "#F00", "anchor": "BottomLeft", "size": [200, 20],
              "components": { "Image": { "fillAmount": 0.25 } } },
            { "template": "ui/image", "color": "#0000", "size": 100, "components": { "RectClip": {}, "CanvasGroup": { "alpha": 0.8 } },
              "children": [ { "template": "ui/image", "size": 300, "components": { "CanvasGroup": { "alpha": 0.5 } } } ] })");
    // The green square was spawned first but lies on top, because its canvas has the higher
    // sortOrder. The bar is filled to 0.25 * 200 = 50. The clip is 100 wide about the centre at
    // 270, so it ends at 320, and the alphas multiply: 0.8 * 0.5 = 0.4 of white is 102, the digit
    // 6.
    EXPECT_EQ(At(5, 5), "0F0");
    EXPECT_EQ(At(49, 5) + At(50, 5), "F00000");
    EXPECT_EQ(At(319, 480) + At(320, 480), "666000");

    // An amount above 1 counts as 1: the bar ends at its full width of 200.
    Find("Bar").Require<Image>().SetFillAmount(7);
    Capture();
    EXPECT_EQ(At(199, 5) + At(200, 5), "F00000");
}

TEST_F(GraphicTest, TextIsDrawnInItsColoursWithinItsOutline) {
    Show(
        R"({ "name": "Label", "components": { "Text": { "text": "Я<color=#F00>Я", "fontSize": 80, "outline": 4, "outlineColor": "#00F" } } })");
    EXPECT_GT(Count(kWhite), 500);
    // The same letter is drawn twice, so both colours must cover equally many pixels.
    EXPECT_EQ(Count({1, 0, 0, 1}), Count(kWhite));
    EXPECT_GT(Count({0, 0, 1, 1}), 1'000);

    Find("Label").Require<Text>().SetText("\xFF\u4E2D");
    Capture();
    EXPECT_GT(Count(kWhite), 100) << "what the font lacks shows as placeholders";
}

TEST_F(GraphicTest, PicturesSurviveTheAtlasFillingAndBeingThinned) {
    WriteFlag("flag");
    Show(R"({ "template": "ui/image", "sprite": "flag", "anchor": "BottomLeft", "size": 40 },
            { "name": "Label", "template": "ui/label", "text": "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "anchor": "Stretch", "wrap": true })");
    auto& label = Find("Label").Require<Text>();
    const std::ptrdiff_t whiteAtFirst = Count(kWhite);
    const float sizeAtFirst = label.fontSize;
    // Fifteen sizes, 150 to 164, each ask for the 26 letters anew, which is what fills the atlas.
    // Afterwards the letters at their first size and the flag must look as they did.
    for (label.fontSize = 150; label.fontSize < 165; ++label.fontSize) Capture();
    label.fontSize = sizeAtFirst;
    Capture();
    EXPECT_EQ(Count(kWhite), whiteAtFirst);
    EXPECT_EQ(At(30, 30) + At(30, 10), "F0000F");
}

TEST_F(GraphicTest, AnImmediateLabelLastsOneFrame) {
    struct Overlay : Component {
        void OnGui() override { Gui::Label({5, 40, 100, 25}, "AVG:60", {.fontSize = 20}); }
    };
    // The overlay must exist before Show(), whose Capture() takes the step that draws the label.
    auto& overlay = SceneObject::Create("Overlay").Add<Overlay>();
    Show("");
    std::string row;
    // The label's y counts from the top and At() counts from the bottom, so this row lies 48 below
    // the top, inside the label's 40 to 65.
    for (std::int32_t x = 5; x < 100; ++x) row += At(x, 960 - 48);
    EXPECT_THAT(row, HasSubstr("FFF"));

    overlay.SetEnabled(false);
    Capture();
    EXPECT_EQ(Count(kBlack), 540 * 960);
}

TEST_F(GraphicTest, AVideoShowsItsFramesAndRaisesItsEventsInOrder) {
    WriteAsset("sprites/red.svg", R"(<svg width="4" height="4"><rect width="4" height="4" fill="#F00"/></svg>)");
    WriteFlag("flag");
    Show(R"({ "name": "Video", "components": { "RawImage": {},
              "VideoPlayer": { "target": ".", "clip": { "frames": ["red", "flag"], "frameRate": 2 } } } })");
    auto& player = Find("Video").Require<VideoPlayer>();
    std::string heard;
    player.prepareCompleted.Subscribe([&] { heard += "prepared "; });
    player.started.Subscribe([&] { heard += "started "; });
    player.loopPointReached.Subscribe([&] { heard += "ended "; });

    player.Play();
    // Two frames at 2 a second last 1 s. After 0.25 s the first one shows, and 2 s of pause must
    // not move it on.
    StepSeconds(0.25);
    player.Pause();
    StepSeconds(2);
    Capture();
    EXPECT_EQ(heard, "prepared started ");
    EXPECT_EQ(At(400, 100), "F00");

    // Playing on after a pause raises started again but not prepareCompleted. The 3 s run past the
    // end, which is heard once, and the pixel read lies in the flag's blue lower half.
    player.Play();
    StepSeconds(3);
    Capture();
    EXPECT_EQ(heard, "prepared started started ended ");
    EXPECT_EQ(At(400, 100), "00F") << "the last frame stays";
}

TEST_F(GraphicTest, BadAssetsAreErrorsThatNameThem) {
    WriteAsset("sprites/empty.svg", "");
    WriteAsset("sprites/huge.svg", R"(<svg width="99999" height="4"/>)");
    WriteAsset("sprites/inches.svg", R"(<svg width="4" height="2000in"/>)");
    WriteFlag("thick", R"(data-border="30")");
    // The message must hold the name whatever the fault: no file, no svg element, a width above
    // 2040, a unit other than px, or borders of 30 + 30 on a side of 40.
    for (const std::string name : {"absent", "empty", "huge", "inches", "thick"}) {
        EXPECT_THAT([&] { Spawn(fmt::format(R"({{ "template": "ui/image", "sprite": "{}" }})", name)); },
                    ThrowsMessage<ContentError>(HasSubstr(name)));
    }
    // A zigzag of 10,000 segments took 23 s to draw, and numbers run together read as one.
    std::string zigzag = "M.1.1L";
    // Each turn adds four points, .2 .9, .3 .1, .4 .9 and .5 .1, so there are 10,000 segments.
    // With the closing one and the 4 sides of the rect they make the 10005 edges of the message.
    for (int i = 0; i < 2'500; ++i) zigzag += ".2.9.3.1.4.9.5.1";
    WriteAsset("sprites/dense.svg", fmt::format(R"svg(<svg width="40" height="40">
        <rect width="40" height="40" fill="#FFF"/>
        <path transform="scale(40)" d="{}"/></svg>)svg",
                                                zigzag));
    EXPECT_THAT([] { Resources::Load<Sprite>("dense"); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("sprites/dense.svg:3: "), HasSubstr("10005 edges"))));
    // Cut short where a shape has begun, or before the end of a group; either is one error at its place.
    WriteAsset("sprites/cut.svg", "<svg width=\"40\" height=\"40\">\n  <rect width=\"40\" he");
    WriteAsset("sprites/open.svg", "<svg width=\"40\" height=\"40\">\n  <g>\n    <rect width=\"40\" height=\"9\"/>\n");
    EXPECT_THAT([] { Resources::Load<Sprite>("cut"); },
                ThrowsMessage<ContentError>(HasSubstr("sprites/cut.svg:2: the picture is cut short inside <rect>")));
    EXPECT_THAT(
        [] { Resources::Load<Sprite>("open"); },
        ThrowsMessage<ContentError>(HasSubstr("sprites/open.svg:4: the picture is cut short: its <g> of line 2")));
    // Refused for what they cost at the largest bitmap, though cheap at their own size; the star only once its edges'
    // crossings are counted, the strokes only with both ends of each piece.
    std::string star, ends;
    for (int i = 0; i < 4'001; ++i) {
        // 2,000 of 4,001 steps is just under half a turn, so each side passes close to the centre
        // and crosses nearly all the others. The two numbers share no factor, so each corner is
        // visited once.
        const double angle = 2 * std::numbers::pi * i * 2'000 / 4'001;
        star += fmt::format("{:.4f},{:.4f} ", 10 + 9.5 * std::cos(angle), 10 + 9.5 * std::sin(angle));
    }
    // Five rows of 50 strokes, with x from 5 to 93.2 and y from 5 to 77. Each is 0.5 long but 49
    // wide, so nearly all that is drawn of it is its round ends.
    for (int i = 0; i < 250; ++i) ends += fmt::format("M{} {}h0.5", 5 + i % 50 * 1.8, 5 + i / 50 * 18);
    const std::pair<std::string, std::string> costly[] = {
        {"layers", fmt::format("<svg width=\"20\" height=\"20\">\n{}\n</svg>",
                               fmt::join(std::vector<std::string>(30, R"(<rect width="20" height="20"/>)"), ""))},
        {"star", fmt::format("<svg width=\"20\" height=\"20\">\n<polygon points=\"{}\"/>\n</svg>", star)},
        {"ends", fmt::format("<svg width=\"100\" height=\"100\">\n<path d=\"{}\" fill=\"none\" stroke=\"#000\" "
                             "stroke-width=\"49\" stroke-linecap=\"round\"/>\n</svg>",
                             ends)},
    };
    for (const auto& [name, svg] : costly) {
        WriteAsset(fmt::format("sprites/{}.svg", name), svg);
        EXPECT_THAT([&] { Resources::Load<Sprite>(name); },
                    ThrowsMessage<ContentError>(HasSubstr(
                        fmt::format("sprites/{}.svg:2: expected a picture that draws in 0.4 s at 2040", name))))
            << name;
    }
    // The font names its own JSON as the font file, so there is a file to read but no font in it.
    WriteAsset("fonts/odd.json", R"({ "type": "Font", "file": "odd.json" })");
    EXPECT_THAT(
        [] { Resources::Load<Font>("odd"); },
        ThrowsMessage<ContentError>(testing::StrEq("fonts/odd.json: expected a scalable font that can be read")));
    WriteAsset("videos/blank.json", R"({ "type": "VideoClip", "frames": [null] })");
    EXPECT_THAT([] { Resources::Load<VideoClip>("blank"); }, ThrowsMessage<ContentError>(HasSubstr("blank.json")));
    WriteAsset("sprites/wall.svg", R"(<svg width="2000" height="2000"/>)");
    // fmt writes a vector of strings as a quoted list in brackets, which is also a JSON array. One
    // wall is within the size limit of a sprite, but 240 frames of 4,000,000 pixels come to
    // 960,000,000.
    WriteAsset("videos/vast.json",
               fmt::format(R"({{ "type": "VideoClip", "frames": {} }})", std::vector<std::string>(240, "wall")));
    EXPECT_THAT([] { Resources::Load<VideoClip>("vast"); }, ThrowsMessage<ContentError>(HasSubstr("pixels in all")));
}

}  // namespace
}  // namespace Qwyn
