/*
 * Draws small scenes and reads back pixels and draw counts to check what the renderer shows. The
 * fixture sets up a portrait screen, a camera and a few assets; Cube places things, SeenAt takes a
 * new picture and reads the pixel where a point of the world appears, and Stats takes one for its
 * counts. Each check thus sees the scene as it stands at that moment. The last tests break the
 * surface shader and look at the errors.
 */
#include <fmt/format.h>

#include "platform/content/resources.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace Qwyn {
namespace {

/// A camera at the origin that looks along z.
class World : public StartedEngineTest {
protected:
    // An empty part gives a cube of side 1. The materials are unlit, so that a pixel shows the
    // very colour a test asked for.
    World() {
        Screen::Width = 90;
        Screen::Height = 160;
        WriteAsset("models/cube.json", R"({"type": "Mesh", "parts": [{}]})");
        WriteAsset("materials/unlit.json", R"({"type": "Material", "lit": false})");
        WriteAsset("materials/glass.json", R"({"type": "Material", "lit": false, "translucent": true})");
        Spawn(R"({"name": "Camera", "components": {"Camera": {"backgroundColor": "#102030"}}})");
    }

    // The material is pasted in as raw JSON: a name with its quotes, an object written in place,
    // or null.
    SceneObject& Cube(Vec3 position, std::string_view color, std::string_view material = R"("unlit")") {
        SceneObject& cube = Spawn(
            fmt::format(R"({{"components": {{"MeshRenderer": {{"mesh": "cube", "color": "{}", "material": {}}}}}}})",
                        color, material));
        cube.Pose().SetPosition(position);
        return cube;
    }

    // The point only picks a pixel: what is seen there is whatever lies nearest along that line of
    // sight, not necessarily at the point.
    static Color SeenAt(Vec3 point) {
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(point);
        return Graphics::CaptureFrame().GetPixel(Saturate(pixel.x), Saturate(pixel.y));
    }

    static RenderStats Stats() {
        Graphics::CaptureFrame();
        return RenderStats::Last();
    }
};

TEST_F(World, LoadsNoDriverUntilAPictureIsTaken) {
    Cube({0, 0, 5}, "red");
    Step(3);
    // Stepping a scene with something to draw is not enough to create the graphics context.
    EXPECT_FALSE(Graphics::HasContext());
    EXPECT_THAT(SeenAt({0, 0, 5}), LooksLike("red"));

    // Without a camera the picture is black and not the camera's background colour. The pixel is
    // the middle of the 90 × 160 screen.
    Destroy(Find("Camera"));
    Step();
    EXPECT_THAT(Graphics::CaptureFrame().GetPixel(45, 80), LooksLike("black"));
}

TEST_F(World, KeepsThePortraitViewInAnyShapeOfScreen) {
    // Lies close to the corner of the 9:16 view: 2.9 / 5.3 is 0.547 against 0.5625. It would be
    // lost if a wide or narrow screen cut the view.
    const Vec3 nearTopRight(2.9f, 5.3f, 10);
    Cube(nearTopRight, "red");
    for (const auto& [width, height] : {std::pair(90, 160), {200, 100}, {50, 200}}) {
        Screen::Width = width;
        Screen::Height = height;
        const Vec3 pixel = Camera::Main()->WorldToScreenPoint(nearTopRight);
        // Equal ratios on screen and in the world mean that both axes are scaled alike, so nothing
        // is stretched.
        EXPECT_NEAR((pixel.x - width / 2.0f) / (pixel.y - height / 2.0f), 2.9f / 5.3f, 1e-4f) << width;
        EXPECT_GT(pixel.y, height / 2.0f);
        EXPECT_THAT(SeenAt(nearTopRight), LooksLike("red")) << width;
        // The mirrored place shows the background, which tells left from right.
        EXPECT_THAT(SeenAt({-2.9f, 5.3f, 10}), LooksLike("#102030")) << width;
    }
}

// The cubes are spawned out of order, so sorting has to do the work. Blue hides all behind it;
// green at one half gives (0, 128, 127), and red at one half over that gives (128, 64, 64), which
// is #804040.
TEST_F(World, HidesWhatIsBehindAndBlendsFromBackToFront) {
    Cube({0, 0, 3}, "#FF000080", R"("glass")");
    Cube({0, 0, 9}, "#FFFFFF80", R"("glass")");
    Cube({0, 0, 5}, "#00FF0080", R"("glass")");
    Cube({0, 0, 7}, "#0000FF");
    Cube({0, 0, 11}, "white");
    EXPECT_THAT(SeenAt({0, 0, 1}), LooksLike("#804040"));
}

TEST_F(World, LightsAMirroredObjectLikeAnyOther) {
    // Stands off the axis, so that a side and the top are seen beside the front, each with its own
    // light.
    SceneObject& cube = Cube({0.7f, -1, 5}, "#FF9F1C", R"({"gloss": 0})");
    const Texture& plain = Graphics::CaptureFrame();
    // A negative scale reverses the winding of the triangles. The cube is symmetric, so apart from
    // a few pixels the picture must not change.
    cube.Pose().SetLocalScale({-1, 1, 1});
    EXPECT_LT(CountDifferentPixels(plain, Graphics::CaptureFrame()), 10u);
}

TEST_F(World, DrawsLikeObjectsInOneCallAndOnlyWhatIsInView) {
    // The colours alternate, yet all twenty share a mesh and a material and must go out in one
    // call.
    for (int i = 0; i < 20; ++i) Cube({0, 0, 5 + i}, i % 2 ? "red" : "blue");
    Cube({0, 0, -5}, "red");
    Cube({50, 0, 5}, "red");
    // Comparisons with NaN are false, so a careless test of the view might let this one through.
    Cube({NAN, 0, 5}, "red");
    Cube({0, 0, 5}, "red").Require<MeshRenderer>().SetEnabled(false);
    // The counts of this picture are dropped; the checks read later ones of the same scene.
    Stats();
    EXPECT_EQ(Stats().drawCalls, 1);
    EXPECT_EQ(Stats().triangles, 20 * 12);

    // The mesh is a row of 1000 cubes from z = -500 to 499, or 12000 triangles. Only 40 to 70 of
    // its cubes may be drawn, which is about the stretch between the camera and the end of the fog
    // at 50.
    Spawn(R"({"components": {"MeshRenderer": {"mesh": {"parts": [
        {"position": [0, -3, -500], "count": 1000, "step": [0, 0, 1]}]}}, "Sky": {"fogStart": 20, "fogEnd": 50}}})");
    Stats();
    EXPECT_THAT(Stats().triangles, testing::AllOf(testing::Gt((20 + 40) * 12), testing::Lt((20 + 70) * 12)));
    EXPECT_EQ(Stats().drawCalls, 3) << "the cubes, the long mesh and the sky";
}

TEST_F(World, ShadowsFallAwayFromTheSunEvenFromOutsideTheView) {
    // The light falls at 45 degrees towards positive x, so the caster at {-8, 5, 10} throws its
    // shadow 8 across and 8 down, onto {0, -3, 10}.
    Spawn(R"({"rotation": [45, 90, 0], "components": {"Sun": {}}})");
    Cube({0, -3.5f, 10}, "white", "null").Pose().SetLocalScale({20, 1, 20});
    // The top of the ground is at -3.5 + 0.5 = -3. This colour, taken before there is a caster, is
    // the measure for the rest.
    const Color lit = SeenAt({0, -3, 10});
    SceneObject& caster = Cube({-8, 5, 10}, "red");
    EXPECT_LT(SeenAt({0, -3, 10}).r, lit.r - 0.15f);
    // The shadow of a cube of side 1 reaches 1 to either side at this angle, so a point 2 away
    // keeps its exact colour.
    EXPECT_EQ(SeenAt({2, -3, 10}), lit);

    caster.Require<MeshRenderer>().castsShadows = false;
    EXPECT_EQ(SeenAt({0, -3, 10}), lit);
}

TEST_F(World, FadesIntoTheSkyThatWasActivatedLast) {
    Spawn(R"({"components": {"Sky": {"zenith": "red", "horizon": "red"}}})");
    SceneObject& sky = Spawn(R"({"components": {"Sky": {"zenith": "blue", "horizon": "white", "gradientHeight": 20,
                                                        "fogStart": 10, "fogEnd": 20}}})");
    Cube({0, 0, 8}, "black");
    Cube({3, 9, 20.4f}, "black");
    Cube({0, -6, 30}, "black").Pose().SetLocalScale({100, 1, 100});
    EXPECT_THAT(SeenAt({0, 0, 8}), LooksLike("black"));
    // The face is 19.9 deep but √(3² + 9² + 19.9²) = 22 away, past the end of the fog at 20. It
    // vanishes into the sky only if the fog goes by distance and not by depth.
    EXPECT_THAT(SeenAt({3, 9, 19.9f}), LooksLike("blue"));
    EXPECT_THAT(SeenAt({0, -5.5f, 10}), LooksLike("black"));
    EXPECT_THAT(SeenAt({0, -5.5f, 21}), LooksLike("white"));

    // The sky that was there before takes over again.
    sky.SetActive(false);
    EXPECT_THAT(SeenAt({-1, 5, 10}), LooksLike("red"));
}

TEST_F(World, ShowsAnSvgTextureUprightAndScrollsIt) {
    WriteAsset("sprites/halves.svg", R"(<svg width="32" height="32"><rect width="32" height="16" fill="red"/>
                                        <rect y="16" width="32" height="16" fill="blue"/></svg>)");
    // The front face is at 2.5 and y = 0.25 is the middle of its upper half. After one second the
    // pattern has moved by half its height, and the blue half is there.
    Cube({0, 0, 3}, "white", R"({"lit": false, "texture": "halves", "scroll": [0, 0.5]})");
    EXPECT_THAT(SeenAt({0, 0.25f, 2.5f}), LooksLike("red"));
    StepSeconds(1);
    EXPECT_THAT(SeenAt({0, 0.25f, 2.5f}), LooksLike("blue"));
}

TEST_F(World, SavesAPictureThatLoadsBackTheSame) {
    Cube({1, 2, 8}, "#35C759");
    const Texture& picture = Graphics::CaptureFrame();
    picture.SavePng(Application::Info.assetsFolder / "picture.png");
    EXPECT_EQ(CountDifferentPixels(picture, Resources::Require<Texture>("picture")), 0u);
    // The folder does not exist, and saving must say so instead of losing the picture silently.
    EXPECT_ANY_THROW(picture.SavePng(Application::Info.assetsFolder / "missing" / "picture.png"));
}

TEST_F(World, NamesTheShaderThatDoesNotCompile) {
    WriteAsset("shaders/surface.glsl", "void main() { nonsense }");
    Cube({0, 0, 5}, "red");
    // The broken shader does not stop the picture with an exception; it is reported once among the
    // errors.
    Graphics::CaptureFrame();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("shaders/surface.glsl")));
}

TEST_F(World, NamesTheShaderThatLeavesUnusedAUniformWhichTheEngineSets) {
    Graphics::CaptureFrame();  // Every variant of the shipped shaders, which use all that the engine sets.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    const std::string shipped = ReadFile(Application::Info.assetsFolder / "shaders/surface.glsl");
    // Each change takes away the use of a uniform but leaves its declaration, whose line the
    // message names along with the variants concerned. The macro does so by replacing each later
    // tint with a constant. Once the block is renamed there is no "Scene" to point at, so that
    // message has no line.
    const struct {
        std::string_view from, to, error;
    } cases[] = {
        {"color *= texture(pattern, inPattern);", "",
         R"(:72: expected the uniform "mapping" in use where TEXTURED is defined)"},
        {"float light = Light(0.0, 0.0);", "float light = 1.0;",
         R"(:122: expected the uniform "shadowMap" in use where SHADOWED is defined)"},
        {"uniform vec4 tint;", "uniform vec4 tint;\n#define tint vec4(1.0)",
         R"(:70: expected the uniform "tint" in use where SKY is not defined)"},
        {"texture(opaqueTexture, onScreen + ripple).rgb", "vec3(0.5)",
         R"(:124: expected the uniform "opaqueTexture" in use where REFRACTION is defined)"},
        {"uniform Scene {", "uniform World {", R"(: expected the uniform "Scene" in use)"},
    };
    for (const auto& [from, to, error] : cases) {
        std::string changed = shipped;
        changed.replace(changed.find(from), from.size(), to);
        WriteAsset("shaders/surface.glsl", changed);
        // Dropped after the file is written, so that the compiling reads the changed text.
        Resources::Api().UnloadAsset(Resources::Require<Shader>("surface"));
        EXPECT_THAT([] { Gl::CompileEveryShader(); }, testing::ThrowsMessage<ContentError>(testing::StrEq(fmt::format(
                                                          "shaders/surface.glsl{}: the engine sets it", error))));
    }
}

}  // namespace
}  // namespace Qwyn
