/*
 * Checks graphics quality from three sides: rendered pictures and render counts, the components
 * that follow a chosen level, and the hardware score. The render tests share a small scene,
 * capture a usual frame and compare later frames with it pixel by pixel. The dropdown and effects
 * tests change a level in one place and look for it in another. The hardware tests set a user's
 * configuration against a reference and compare scores and warnings with worked-out numbers.
 */
#include "platform/content/resources.h"
#include "platform/render/graphics.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "support/engine_test.h"
#include "support/pictures.h"
#include "ui/quality/effects.h"
#include "ui/quality/hardware_info.h"
#include "ui/quality/quality_dropdown.h"
#include "ui/quality/render_switches.h"
#include "ui/quality/water_controller.h"

namespace Qwyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Boxes that stand in shallow water.
class RenderSwitches : public StartedEngineTest {
protected:
    RenderSwitches() {
        Screen::Width = 90;
        Screen::Height = 160;
        WriteAsset("models/cube.json", R"({"type": "Mesh", "parts": [{"color": "red"}]})");
        // The scene gives each switch something to act on: fog in the sky, a sun for shadows, and
        // three boxes with the same mesh for batching. The high quality water is translucent with
        // a soft edge and refraction, so that losing the depth or opaque texture shows in the
        // picture.
        Spawn(R"({"name": "Menu", "components": {"QwynFogOnOff": {}, "QwynRenderPipelineSettings": {},
                                                 "QwynFpsRateController": {}, "QwynActiveOnOff": {}}, "children": [
            {"name": "Camera", "position": [0, 4, -6], "rotation": [25, 0, 0],
             "components": {"Camera": {}, "CameraData": {}, "QwynCameraSettings": {}}},
            {"rotation": [50, 60, 0], "components": {"Sun": {}, "Sky": {"fogStart": 5, "fogEnd": 30}}},
            {"components": {"MeshRenderer": {"mesh": {"parts": [{"shape": "Quad", "size": 50}]}}}},
            {"position": [0, 0.5, 0], "count": 3, "step": {"position": [0, 0, 2]},
             "components": {"MeshRenderer": {"mesh": "cube"}}},
            {"name": "Water", "position": [0, 0.3, 0], "components": {
                "MeshRenderer": {"mesh": {"parts": [{"shape": "Quad", "size": 8}]}},
                "QwynWaterController": {"lowQuality": {"color": "blue"}, "highQuality":
                    {"color": "#0080FF80", "translucent": true, "softEdge": 1, "refraction": 0.05}}}}]})");
        Step();
    }

    static RenderStats Stats() {
        // The statistics describe the last frame drawn, so a new one is drawn first; otherwise
        // they would tell of the settings before the latest change.
        Graphics::CaptureFrame();
        return RenderStats::Last();
    }
};

TEST_F(RenderSwitches, EachChangesThePictureAndChangesItBack) {
    auto& camera = Find("Camera").Require<QwynCameraSettings>();
    SceneObject& menu = Find("Menu");
    // Each entry must undo itself when called twice. The two quality entries do so only from level
    // 2: 2 - 2 gives 0 and 2 - 0 gives 2 again, while 3 - 2 gives 1 and 3 - 1 gives 2.
    const std::pair<const char*, std::function<void()>> switches[] = {
        {"fog", [&] { menu.Require<QwynFogOnOff>().OnOff(); }},
        {"object", [&] { menu.Require<QwynActiveOnOff>().OnOff(); }},
        {"shadows", [&] { camera.OnOffRenderShadows(); }},
        {"post-processing", [&] { camera.OnOffRenderPostProcessing(); }},
        {"depth texture", [&] { camera.OnOffRequiresDepthTexture(); }},
        {"opaque texture", [&] { camera.OnOffRequiresColorOption(); }},
        {"water", [] { Find("Water").Require<QwynWaterController>().ChangeQuality(); }},
        {"low quality", [] { QualitySettings::SetLevel(2 - QualitySettings::Level()); }},
        {"medium quality", [] { QualitySettings::SetLevel(3 - QualitySettings::Level()); }},
    };
    const Texture& usual = Graphics::CaptureFrame();
    for (const auto& [name, flip] : switches) {
        flip();
        EXPECT_GT(CountDifferentPixels(usual, Graphics::CaptureFrame()), 100u) << name;
        flip();
        // The second flip has to restore the picture exactly, also because the next switch is
        // compared with the same usual frame; a leftover change would be blamed on the wrong
        // switch.
        EXPECT_EQ(CountDifferentPixels(usual, Graphics::CaptureFrame()), 0u) << name;
    }
    EXPECT_EQ(Application::TargetFrameRate, 60);
}

TEST_F(RenderSwitches, BatchingSavesWorkAndLeavesThePicture) {
    auto& pipeline = Find("Menu").Require<QwynRenderPipelineSettings>();
    const Texture& usual = Graphics::CaptureFrame();
    const RenderStats batched = Stats();
    pipeline.OnOffDynamicBatching();
    // Batched, the three boxes take one draw call in each pass; apart they take three. That is two
    // more in the picture and two more in the shadows, so four in all.
    EXPECT_EQ(Stats().drawCalls, batched.drawCalls + 2 * 2) << "two more boxes, and their shadows";
    EXPECT_EQ(Stats().materialSetups, batched.materialSetups);
    // Dynamic batching stays off, so the boxes are still drawn one by one. Without this second
    // batcher the two further boxes also need a material setup each, which the count above did not
    // show.
    pipeline.OnOffSRPBatcher();
    EXPECT_EQ(Stats().materialSetups, batched.materialSetups + 2);
    EXPECT_EQ(CountDifferentPixels(usual, Graphics::CaptureFrame()), 0u);
}

using Quality = StartedEngineTest;

TEST_F(Quality, DropdownShowsTheLevelAndSetsIt) {
    // The level is set before the control exists, so the value 1 below has to be taken over from
    // the settings.
    QualitySettings::SetLevel(1);
    SceneObject& control = Spawn(R"({"components": {"RectTransform": {}, "Image": {}, "QwynQualityDropdown": {},
        "Dropdown": {"options": ["Low", "Medium", "High"], "list": "ui/dropdown_list", "item": "ui/dropdown_item",
                     "onValueChanged": [{"target": ".", "call": "QwynQualityDropdown.ChangeQuality"}]}}})");
    Step();
    EXPECT_EQ(control.Require<Dropdown>().Value(), 1);
    // The new value reaches the settings through the control's `onValueChanged` entry, which calls
    // `ChangeQuality`. The three options make 0 to 2 the valid range, and 3 the first value past
    // it.
    control.Require<Dropdown>().SetValue(0);
    EXPECT_EQ(QualitySettings::Level(), 0);
    EXPECT_THROW(control.Require<QwynQualityDropdown>().ChangeQuality(3), ArgumentOutOfRange);
}

TEST_F(Quality, EffectsFollowTheirManagerWhileEnabled) {
    WriteAsset("settings/Effects.json", R"({"type": "QwynEffectsManager"})");
    // The quality is the index into this list: 0 gives sparks and 2 gives fireworks. The middle
    // slot is null, so that quality 1 is a valid level without a template.
    constexpr std::string_view kSpawner = R"({"components": {"QwynEffects": {"effectsManager": "Effects",
        "prefabEffects": [{"name": "Sparks"}, null, {"name": "Fireworks"}]}}})";
    SceneObject& first = Spawn(kSpawner);
    SceneObject& second = Spawn(kSpawner);
    auto& manager = Resources::Require<QwynEffectsManager>("Effects");
    const auto shown = [&] {
        // The step comes before the children are read, so that the old effect is gone and the new
        // one is in place.
        Step();
        std::vector<std::string> names;
        for (const SceneObject* spawner : {&first, &second}) {
            for (const auto& child : spawner->Children()) names.push_back(child->Name());
        }
        return names;
    };
    EXPECT_THAT(shown(), ElementsAre("Sparks", "Sparks"));
    manager.SetQuality(2);
    // The two qualities are apart: this sets the engine's level to 1 and leaves the effects at 2,
    // so fireworks still show and the null slot is not touched.
    manager.SetGlobalQuality(1);
    EXPECT_THAT(shown(), ElementsAre("Fireworks", "Fireworks"));
    EXPECT_EQ(QualitySettings::Level(), 1);

    // A spawner that is switched off misses the change and keeps its fireworks; when switched on
    // again it catches up with the manager's present quality.
    second.SetActive(false);
    manager.SetQuality(0);
    EXPECT_THAT(shown(), ElementsAre("Sparks", "Fireworks"));
    second.SetActive(true);
    EXPECT_THAT(shown(), ElementsAre("Sparks", "Sparks"));
    EXPECT_THAT([&] { manager.SetQuality(1); }, testing::ThrowsMessage<std::out_of_range>(HasSubstr("no template")));
}

TEST_F(Quality, AnUnknownEffectQualityIsAnnouncedAndThenRefused) {
    auto& manager = Asset::Create<QwynEffectsManager>();
    std::vector<int> announced;
    manager.handleQualityEffects.Subscribe(
        [&](QualityEffect quality) { announced.push_back(static_cast<int>(quality)); });
    EXPECT_THROW(manager.SetQuality(-1), ArgumentOutOfRange);
    EXPECT_THROW(manager.SetQuality(3), ArgumentOutOfRange);
    // Subscribers hear of the value before it is refused, and the manager keeps it too. Whoever
    // subscribes can therefore be handed a value outside the enum.
    EXPECT_THAT(announced, ElementsAre(-1, 3));
    EXPECT_EQ(static_cast<int>(manager.EffectQuality()), 3);
}

using Hardware = StartedEngineTest;
using Simple = QwynHardwareInfo::SimpleHardwareInfo;

TEST_F(Hardware, ScoresAgainstTheReference) {
    auto& info = Spawn(R"({"components": {"QwynHardwareInfo": {"referenceConfiguration": {
        "deviceType": "Desktop", "gpuDeviceType": "OpenGLES3", "gpuMemory": 1000, "gpuMultiThread": true,
        "gpuShaderLevel": 50, "maxTextureSize": 4096, "systemMemory": 4000, "processorCount": 4,
        "processorFrequency": 2000, "supportsComputeShaders": true, "supportsShadows": true}}}})")
                     .Require<QwynHardwareInfo>();
    // The overall score is the mean of the GPU, CPU and memory shares, each at most 100. Half the
    // cores at half the speed give a CPU share of 25, so (100 + 25 + 100) / 3 = 75. Graphics
    // memory counts times `SLIScalar`: 500 * 2 matches the reference's 1000, which leaves shader
    // level 45 of 50 as the GPU's 90. A handheld against a desktop takes the overall score to 70.
    const struct {
        void (*change)(Simple&);
        float gpu, cpu, overall;
        std::vector<const char*> warnings;
    } cases[] = {
        {[](Simple&) {}, 100, 100, 100, {}},
        {[](Simple& user) { user.deviceType = DeviceType::Handheld; }, 100, 100, 70, {}},
        {[](Simple& user) { user.processorCount = 8, user.systemMemory = 1000; }, 100, 100, 75, {}},
        {[](Simple& user) { user.processorCount = 2, user.processorFrequency = 1000; }, 100, 25, 75, {}},
        {[](Simple& user) { user.gpuShaderLevel = 45, user.gpuMemory = 500, user.SLIScalar = 2; },
         90,
         100,
         96.667f,
         {}},
        {[](Simple& user) {
             // Shader level 40 of 50 would give 80, but the lost features bring the GPU to 40. The
             // mean (40 + 100 + 100) / 3 is 80 as well, and comes out as 4 after the reductions
             // for the whole device.
             user.gpuDeviceType = GraphicsDeviceType::Null;
             user.gpuShaderLevel = 40;
             user.gpuMultiThread = user.supportsShadows = user.supportsComputeShaders = false;
         },
         40,
         100,
         4,
         {"graphics APIs", "Shader Models", "multithreading", "shadows", "Compute Shaders"}},
    };
    for (const auto& [change, gpu, cpu, overall, warnings] : cases) {
        // Each case starts from a copy of the reference, so the changes of one case do not carry
        // over into the next.
        info.userConfiguration = *info.referenceConfiguration;
        change(info.userConfiguration);
        info.CalculateHardwareScore();
        EXPECT_NEAR(info.userGPUScore, gpu, 0.01f);
        EXPECT_NEAR(info.userCPUScore, cpu, 0.01f);
        EXPECT_NEAR(info.userHardwareScore, overall, 0.01f);
        std::string pattern;
        for (const char* warning : warnings) pattern += fmt::format("WARNING: [^\n]*{}[^\n]*\n", warning);
        // The pattern has to match the whole text: one line for each warning, in this order and
        // with nothing between. Without warnings it is empty, so the text must be empty too.
        EXPECT_THAT(QwynHardwareInfo::GetWarnings(), testing::MatchesRegex(pattern));
        EXPECT_EQ(QwynHardwareInfo::CompatibilityCheck(), warnings.empty());
    }
}

TEST_F(Hardware, TheFirstInstanceMeasuresThisDeviceAndStays) {
    auto& info =
        Spawn(R"({"components": {"QwynHardwareInfo": {"useComplexHardwareData": true}}})").Require<QwynHardwareInfo>();
    // Held by a `Ref`, which turns empty when the object is destroyed; that is how the test sees
    // the second instance go after the step.
    const Ref<SceneObject> second = Spawn(R"({"components": {"QwynHardwareInfo": {}}})");
    Step();
    EXPECT_FALSE(second);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("another instance of HardwareInfo")));
    EXPECT_GE(QwynHardwareInfo::GetUserHardwareInfo().maxTextureSize, 2048);
    EXPECT_THAT(QwynHardwareInfo::GetComplexUserHardwareInfo()->gpuDeviceVersion, HasSubstr("OpenGL ES 3"));
    EXPECT_LT(info.userHardwareScore, 0) << "no reference was captured";

    // Scoring needs a reference and throws without one. `SetReference` then takes this device as
    // its own reference, so the score is exactly 100.
    info.ClearReference();
    EXPECT_THROW(info.CalculateHardwareScore(), NullReference);
    info.SetReference();
    info.CalculateHardwareScore();
    EXPECT_EQ(info.userHardwareScore, 100);
}

}  // namespace
}  // namespace Qwyn
