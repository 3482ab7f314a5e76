/*
 * Compares the engine's renderer with a minimal OpenGL version of the same picture: 500 boxes
 * under one sun with shadows. BuildScene() sets up the engine's side and `BareBoxes` the other,
 * and both take their positions from PlaceOf() and share the camera and sun constants. The
 * benchmark draws them in turn, frame by frame, and reports the two medians and their ratio. A GL
 * context must exist before `BareBoxes` is built, and the shared setup has to stay equal on both
 * sides for the ratio to mean anything.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "allocations.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/frame_buffer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_settings.h"
#include "platform/render/view.h"
#include "platform/runtime/application.h"
#include "platform/runtime/frame_loop.h"

namespace Qwyn {
namespace {

constexpr std::int32_t kColumns = 10;
constexpr std::int32_t kBoxes = 500;
constexpr float kSide = 2.5f;  ///< Large enough to receive shadows.
constexpr float kSpacing = 4;
// The farthest box centres are about 227 units from the camera, so the whole field lies within
// this distance.
constexpr float kShadowDistance = 300;
const Placement kCamera{{0, 70, -20}, Euler({50, 0, 0})};
const Quat kSunRotation = Euler({25, -60, 0});

// Lays the boxes out in 50 rows of ten, with three heights in turn. Both divisions are integer
// divisions: box 28 has column 8 - 5 = 3, height step 28 % 3 = 1 and row 2, so it stands at (12,
// 2, 8).
Vec3 PlaceOf(std::int32_t box) {
    return Vec3(box % kColumns - kColumns / 2, box % 3 * 0.5f, box / kColumns) * kSpacing;
}

// Serves both passes. `lit.xyz` is the position in the shadow map, moved from -1..1 to 0..1; its
// depth gets 0.498 instead of 0.5, a small shift towards the sun that keeps lit faces from
// shadowing themselves. `lit.w` is the light by the slope of the face: 0.5 for one that looks up,
// 0.2 for an upright one.
constexpr const char* kBareVertexStage = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 4) in vec3 place;
uniform mat4 toClip, toSun;
out vec4 lit;
void main() {
    gl_Position = toClip * vec4(position + place, 1.0);
    lit = vec4((toSun * vec4(position + place, 1.0)).xyz * 0.5 + vec3(0.5, 0.5, 0.498), 0.3 * normal.y + 0.2);
})";
constexpr const char* kBareFragmentStage = R"(#version 300 es
precision highp float;
uniform highp sampler2DShadow shadows;
in vec4 lit;
out vec4 pixel;
void main() { pixel = vec4(vec3(0.5 + lit.w * texture(shadows, lit.xyz)), 1.0); })";
// The depth pass has no colour to compute, and depth is written without any help from the fragment
// stage.
constexpr const char* kBareDepthStage = "#version 300 es\nvoid main() {}";

// Builds a program from the common vertex stage and the given fragment stage. The caller owns the
// result and has to delete it.
GLuint Link(const char* fragmentStage) {
    const GLuint program = glCreateProgram();
    for (const auto& [stage, text] :
         {std::pair(GL_VERTEX_SHADER, kBareVertexStage), {GL_FRAGMENT_SHADER, fragmentStage}}) {
        const GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is merely marked here; GL frees it once the program that holds it is
        // deleted.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

/// The least that draws the boxes lit, shadowed and multisampled: one instanced call for the sun and one for the eye.
class BareBoxes {
public:
    explicit BareBoxes(const Camera& camera) {
        // Uses the placement that BuildScene() gives to the engine's camera, so both sides show
        // the same view.
        const View view{kCamera.position, kCamera.rotation, camera.HalfExtent(9.0f / 16), {}, camera.nearClip};
        // The conjugate of a unit quaternion is its inverse, so this turns world space into the
        // sun's space and then fits a volume of 400 by 400 by 600 units into the clip cube.
        const Mat4 toSun = glm::orthoLH_NO(-200.0f, 200.0f, -200.0f, 200.0f, -300.0f, 300.0f) *
                           glm::mat4_cast(glm::conjugate(kSunRotation));
        // The depth program gets the sun's matrix as its `toClip` and thus draws from the sun,
        // while the lit one draws from the camera. The lit program needs the very same `toSun` to
        // find its place in the shadow map. Where a program does not use a uniform, its location
        // is -1 and GL ignores the call.
        for (const auto& [program, toClip] : {std::pair(_depth, toSun), {_lit, view.WorldToClip(camera.farClip)}}) {
            glUseProgram(program);
            glUniformMatrix4fv(glGetUniformLocation(program, "toClip"), 1, GL_FALSE, &toClip[0][0]);
            glUniformMatrix4fv(glGetUniformLocation(program, "toSun"), 1, GL_FALSE, &toSun[0][0]);
        }

        std::vector<Vec3> places;
        for (std::int32_t box = 0; box < kBoxes; ++box) places.push_back(PlaceOf(box));
        // Draw() binds the box again but sets no attributes, so the attribute for the places has
        // to be set while the box is bound.
        _box.Bind();
        glBindBuffer(GL_ARRAY_BUFFER, _places);
        glBufferData(GL_ARRAY_BUFFER, kBoxes * sizeof(Vec3), places.data(), GL_STATIC_DRAW);
        // Location 4 is `place` in the vertex stage: one offset for a whole box, not one for each
        // vertex.
        Gl::SetAttribute(4, 3, GL_FLOAT, sizeof(Vec3), 0, 1);

        _shadows.BindDepth(0);
        Gl::SetSampling(GL_LINEAR, GL_LINEAR);
        // A `sampler2DShadow` needs this mode, in which a lookup returns the result of a depth
        // comparison. The setting belongs to the texture, so once is enough.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    }

    ~BareBoxes() {
        glDeleteProgram(_depth);
        glDeleteProgram(_lit);
    }

    void Draw() const {
        // The engine draws between two calls and leaves its own state behind, so everything this
        // draw relies on is set anew.
        Gl::ResetState();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        _box.Bind();
        // The `shadows` sampler is not set anywhere and so keeps its default, texture unit 0.
        _shadows.BindDepth(0);
        // The order matters: the second pass reads the shadow map that the first one fills.
        for (const auto& [program, buffer] : {std::pair(_depth, &_shadows), {_lit, &_samples}}) {
            buffer->Bind();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glUseProgram(program);
            // 36 indices are the 12 triangles of a box, two for each of its six sides.
            glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr, kBoxes);
        }
        // Resolves the samples into a plain picture, so that this cost is part of the bare figure
        // too.
        _samples.CopyTo(_picture, GL_COLOR_BUFFER_BIT);
    }

private:
    GLuint _depth = Link(kBareDepthStage);
    GLuint _lit = Link(kBareFragmentStage);
    Mesh _box{Primitives::Box(Vec3(kSide))};
    Gl::Buffer _places;
    // One texel covers 400 / 1024, or about 0.39 units, of the sun's volume.
    FrameBuffer _shadows{{1024, 1024, GL_NONE, GL_DEPTH_COMPONENT16}};
    FrameBuffer _samples{{Screen::Width, Screen::Height, GL_RGB8, GL_DEPTH_COMPONENT24, 4}};
    FrameBuffer _picture{{Screen::Width, Screen::Height, GL_RGB8}};
};

// Everything hangs below the returned object, so destroying it clears the scene. The mesh still
// belongs to the caller and must outlive the renderers.
SceneObject& BuildScene(Mesh& box) {
    SceneObject& scene = SceneObject::Create("Boxes");
    SceneObject::Create("Camera", scene).Add<Camera>().Pose().SetLocal(kCamera);
    Sun& sun = SceneObject::Create("Sun", scene).Add<Sun>();
    sun.shadowDistance = kShadowDistance;
    sun.Pose().SetRotation(kSunRotation);
    for (std::int32_t i = 0; i < kBoxes; ++i) {
        MeshRenderer& renderer = SceneObject::Create("Box", scene).Add<MeshRenderer>();
        renderer.mesh = box;
        renderer.Pose().SetPosition(PlaceOf(i));
    }
    return scene;
}

// Presenting is timed along with the draw, for both sides alike.
template <class Draw>
double MillisecondsToDraw(Draw draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    Graphics::Present();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so the caller's samples keep their order. Needs at least one value; for an even
// number it returns the upper of the middle two, for 200 samples the one at index 100.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The renderer and the bare draw take turns, so that both meet the same load. The target for `ratio` is 1.5.
void FiveHundredShadowedBoxes(benchmark::State& state) {
    // The programs and buffers of `BareBoxes` are created in its member initializers, so the
    // context has to come first.
    Graphics::RequireContext();
    Mesh& box = Asset::Create<Mesh>(Primitives::Box(Vec3(kSide)));
    SceneObject& scene = BuildScene(box);
    const BareBoxes bareBoxes(*Camera::Main());
    // A first frame outside the loop keeps one-time work of the renderer out of the samples.
    FrameLoop::Draw();

    std::vector<double> ours, bare;
    std::size_t allocations = 0;
    for (auto _ : state) {
        bare.push_back(MillisecondsToDraw([&] { bareBoxes.Draw(); }));
        const std::size_t before = AllocationCount();
        const double milliseconds = MillisecondsToDraw(FrameLoop::Draw);
        // Overwritten on each turn, so the counter shows the last frame alone. It is read before
        // `ours` grows, which may allocate as well.
        allocations = AllocationCount() - before;
        ours.push_back(milliseconds);
        // The benchmark's own time covers just the engine's draw, and it is expected in seconds.
        state.SetIterationTime(milliseconds / 1000);
    }
    state.counters["median_ms"] = Median(ours);
    state.counters["bare_ms"] = Median(bare);
    state.counters["ratio"] = Median(ours) / Median(bare);
    state.counters["draw_calls"] = RenderStats::Last().drawCalls;
    state.counters["allocations"] = static_cast<double>(allocations);

    Destroy(scene);
    // Lets the destroyed renderers go before the mesh they refer to, without advancing the time.
    FrameLoop::Step(0);
    Destroy(box);
}
BENCHMARK(FiveHundredShadowedBoxes)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Qwyn
