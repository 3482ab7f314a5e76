/*
 * Compares textures by their pixels: the icon cache, the resize filters, rotation, and screenshots
 * of the screen or of a single camera. WithReds and RedsOf turn a list of red values into a
 * texture and back, so a test can state a whole picture as numbers. Screenshots arrive through
 * callbacks during a later Step, and the fixture keeps a reference to each in the order of
 * delivery.
 */
#include "core/icon_manager.h"
#include "core/screen_util.h"
#include "core/sprites_util.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Icons = StartedEngineTest;
using Reds = std::vector<int>;

// Fills the texture row by row and derives the height from the list, so the list's length must be
// a multiple of the width. The alpha of 100 makes the pictures translucent.
Texture& WithReds(std::int32_t width, const Reds& reds) {
    std::vector<Pixel> pixels;
    for (const int red : reds) pixels.push_back({static_cast<std::uint8_t>(red), 0, 0, 100});
    Texture& texture = Asset::Create<Texture>(width, std::ssize(reds) / width);
    texture.SetPixels(pixels);
    return texture;
}

Reds RedsOf(const Texture& texture) {
    Reds reds;
    for (const Pixel pixel : texture.Pixels()) reds.push_back(pixel.r);
    return reds;
}

TEST_F(Icons, AreCachedByExactColourAndSize) {
    Texture& green = QwynIconManager::GetIcon({0, 1, 0, 1});
    // 0.1 * 255 = 25.5, which becomes 26, or 1A.
    EXPECT_THAT(QwynIconManager::GetIcon({0.1f, 0, 0, 1}).GetPixel(0, 0), LooksLike("#1A0000"));
    EXPECT_EQ(QwynIconManager::GetIcon(kWhite, 1, 12).Width(), 1);
    EXPECT_EQ(QwynIconManager::GetIcon(kWhite, 2, 2).Width(), 2);
    EXPECT_EQ(&QwynIconManager::GetIconFromHtmlColorString("#00FF00"), &green);
    // Text that is no colour falls back to the second argument, here the same green and so the
    // same cached texture; without one it means black.
    EXPECT_EQ(&QwynIconManager::GetIconFromHtmlColorString("no colour", {0, 1, 0, 1}), &green);
    EXPECT_EQ(QwynIconManager::GetColorFromHtml("no colour"), kBlack);

    Destroy(green);
    EXPECT_THAT(QwynIconManager::GetIcon({0, 1, 0, 1}).GetPixel(0, 0), LooksLike("#00FF00"));
    EXPECT_THROW(QwynIconManager::GetIcon(kWhite, 0, 1), ArgumentOutOfRange);
}

TEST_F(Icons, APathWithoutATextureKeepsItsPlaceholder) {
    WriteAsset("other.json", R"({"type": "Material"})");
    EXPECT_EQ(QwynIconManager::GetIconAtPath("other")->Width(), 1);
    // Asked for before its file exists, late keeps the placeholder of width 1 even once the file
    // is there, whereas present is first asked for afterwards.
    EXPECT_EQ(QwynIconManager::GetIconAtPath("late")->Width(), 1);
    for (const char* file : {"late.png", "present.png"})
        WithReds(2, {1, 2}).SavePng(Application::Info.assetsFolder / file);
    EXPECT_EQ(QwynIconManager::GetIconAtPath("late")->Width(), 1);
    EXPECT_EQ(RedsOf(*QwynIconManager::GetIconAtPath("present")), (Reds{1, 2}));
}

TEST_F(Icons, ResizeByEachFilter) {
    using enum ImageFilterMode;
    const Texture& small = WithReds(2, {0, 40, 80, 120});
    const Texture& large = WithReds(4, {4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, 64});
    // Bilinear samples of the doubled picture lie at 0, 0.5, 1 and, held at the edge, 1 again: the
    // first row 0, 40 becomes 0, 20, 40, 40. A mode outside the enumeration yields blank pixels.
    const std::tuple<const Texture&, ImageFilterMode, float, Reds> cases[] = {
        {large, Nearest, 1, RedsOf(large)},
        {large, Nearest, 0.625f, {4, 12, 36, 44}},  // 2.5 pixels round to the even 2.
        {small, Nearest, 2, {0, 0, 40, 40, 0, 0, 40, 40, 80, 80, 120, 120, 80, 80, 120, 120}},
        {small, Biliner, 2, {0, 20, 40, 40, 40, 60, 80, 80, 80, 100, 120, 120, 80, 100, 120, 120}},
        {large, Average, 0.5f, {14, 22, 46, 54}},  // Each the mean of its own 2 x 2 block.
        {small, Average, 2, {0, 0, 40, 40, 0, 0, 40, 40, 80, 80, 120, 120, 80, 80, 120, 120}},
        {small, static_cast<ImageFilterMode>(7), 1, {0, 0, 0, 0}},
    };
    for (const auto& [source, mode, scale, expected] : cases) {
        EXPECT_EQ(RedsOf(QwynIconManager::ResizeTexture(source, mode, scale)), expected);
    }
    // A tenth of two pixels rounds to none; the other scales are negative, far too large or no
    // number.
    for (const float scale : {0.1f, -1.0f, 1e9f, NAN}) {
        EXPECT_THROW(QwynIconManager::ResizeTexture(small, Nearest, scale), ArgumentOutOfRange) << scale;
    }
}

TEST_F(Icons, RotateAboutTheCentre) {
    const Texture& square = WithReds(2, {1, 2, 3, 4});
    EXPECT_EQ(RedsOf(QwynIconManager::Rotate(square, 0)), (Reds{1, 2, 3, 4}));
    EXPECT_EQ(RedsOf(QwynIconManager::Rotate(square, 90)), (Reds{2, 4, 1, 3}));
    // The size stays 3 x 1, so after the quarter turn only the centre pixel is still inside; the
    // others come out empty.
    EXPECT_EQ(RedsOf(QwynIconManager::Rotate(WithReds(3, {1, 2, 3}), 90)), (Reds{0, 2, 0}));
    for (const float x : {2.0f, -0.5f, NAN}) EXPECT_EQ(QwynIconManager::getPixel(square, x, 0), Color()) << x;
}

TEST_F(Icons, ResizeOnTheDeviceKeepsTranslucentColoursExact) {
    Texture& source = WithReds(2, {10, 20, 30, 255});
    const Texture& resized = QwynIconManager::Resize(source, 4, 2);
    // Blending or premultiplying with the alpha of 100 would turn the 255 into 100.
    EXPECT_EQ(RedsOf(resized), (Reds{10, 10, 20, 20, 30, 30, 255, 255}));
    EXPECT_EQ(resized.Pixels()[0].a, 100);
    EXPECT_EQ(source.Filter(), FilterMode::Point);
}

/// Two cameras, of which the one that is not on the screen sees a red wall in the upper half of its view.
class Screenshots : public StartedEngineTest {
protected:
    Screenshots() {
        Screen::Width = 108;
        Screen::Height = 192;
        // The wall spans heights 0 to 10. The camera at height 0 has it above the horizon, the one
        // at 10 below, so an upside-down picture would swap the colours that the tests look for
        // near the top and bottom.
        Spawn(R"({"children": [
            {"name": "Other", "components": {"Camera": {"backgroundColor": "blue"}}},
            {"position": [0, 10, 0], "components": {"Camera": {"backgroundColor": "white"}}},
            {"position": [0, 5, 5], "components": {"MeshRenderer":
                {"mesh": {"parts": [{"size": [10, 10, 0.1], "color": "red"}]}, "material": {"lit": false}}}}]})");
    }

    QwynScreenUtil::Callback Keep() {
        return [this](Texture& picture) { _pictures.emplace_back(picture); };
    }

    std::vector<Ref<Texture>> _pictures;
};

TEST_F(Screenshots, OfTheScreenAreUprightAndShrinkToTheLongestEdge) {
    for (const int maxSize : {0, 192, 64}) QwynScreenUtil::TakeScreenshot(maxSize, Keep());
    EXPECT_TRUE(_pictures.empty());
    Step();

    std::vector<std::tuple<int, int, TextureFormat>> shapes;
    for (const Ref<Texture>& picture : _pictures) {
        shapes.emplace_back(picture->Width(), picture->Height(), picture->Format());
        EXPECT_THAT(picture->GetPixel(5, 5), LooksLike("red"));
        EXPECT_THAT(picture->GetPixel(5, picture->Height() - 5), LooksLike("white"));
    }
    using enum TextureFormat;
    // 0 sets no limit and 192 is the longest edge already, so neither is scaled. For 64 the width
    // is 108 * 64 / 192 = 36.
    EXPECT_THAT(shapes,
                ElementsAre(std::tuple(108, 192, Rgb24), std::tuple(108, 192, Rgb24), std::tuple(36, 64, Rgba32)));
}

TEST_F(Screenshots, OfACameraShowItsOwnViewAndLeaveNoObject) {
    for (int i = 0; i < 2; ++i) QwynScreenUtil::TakeScreenshot(Find("Other").Require<Camera>(), Keep());
    EXPECT_TRUE(Scenes::FindObject("VbScreenshot"));
    // The size of the pictures was settled by the request, so this change must not reach them.
    Screen::Width = 50;
    Step(2);

    ASSERT_EQ(_pictures.size(), 2u);
    EXPECT_NE(_pictures[0], _pictures[1]);
    EXPECT_EQ(_pictures[1]->Width(), 108);
    EXPECT_THAT(_pictures[1]->GetPixel(5, 5), LooksLike("blue"));
    EXPECT_THAT(_pictures[1]->GetPixel(5, 187), LooksLike("red"));
    EXPECT_FALSE(Scenes::FindObject("VbScreenshot"));
}

TEST_F(Screenshots, WithoutACallbackFailOnce) {
    QwynScreenUtil::TakeScreenshot({});
    QwynScreenUtil::TakeScreenshot(*Camera::Main(), {});
    Step(3);
    // Three frames pass, yet each request reports once.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("callback"), HasSubstr("callback")));
}

}  // namespace
}  // namespace Qwyn
