/*
 * Checks loading resources with callbacks, the timing wrapper around resource requests, and a
 * gizmo drawn for the selected object. Assets are written first, then requested, and frames are
 * stepped until a result arrives. The later tests swap the global resource interface or set the
 * global selection and observe the effect in the log or in a captured frame.
 */
#include "core/async_loader.h"
#include "core/resources_performance_logger.h"
#include "core/test_aids.h"
#include "platform/content/template.h"
#include "platform/render/gizmos.h"
#include "platform/render/graphics.h"
#include "platform/render/texture.h"
#include "support/engine_test.h"

namespace Qwyn {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;

class AsyncLoader : public StartedEngineTest {
protected:
    /// What the callback got, which must not be called before a frame has passed.
    template <class T>
    static Ref<T> Delivered(void (*load)(std::string, QwynAsyncLoader::Callback<T>), const std::string& path) {
        // The optional tells a callback that has not come yet from one that delivered an empty
        // Ref. If it does not come before the stepping ends, value() throws and the test fails.
        std::optional<Ref<T>> result;
        load(path, [&result](Ref<T> copy) { result = copy; });
        EXPECT_FALSE(result);
        StepUntil([&result] { return result.has_value(); });
        return result.value();
    }
};

TEST_F(AsyncLoader, DeliversACopyOfATemplateAsTheClassAskedFor) {
    WriteAsset("templates/crate.json", R"({ "name": "Crate" })");
    // Asking for a texture gives an empty Ref, since the template makes an object. The copy was
    // created all the same, and the lookup below finds it.
    EXPECT_FALSE(Delivered(QwynAsyncLoader::LoadResourceAsync<Texture>, "crate"));
    const SceneObject& unclaimed = Find("Crate");

    const Ref<SceneObject> crate = Delivered(QwynAsyncLoader::LoadResourceAsync<SceneObject>, "crate");
    EXPECT_TRUE(crate->ActiveInHierarchy());
    // The second request makes a copy of its own instead of handing out the first.
    EXPECT_NE(crate.Get(), &unclaimed);
}

TEST_F(AsyncLoader, DeliversATextureThatCanBeChangedAndWarnsOfAMissingOne) {
    WriteAsset("sprites/red.svg", R"(<svg width="4" height="4"><rect width="4" height="4" fill="#FF0000"/></svg>)");
    const Color red{1, 0, 0, 1};
    const Ref<Texture> copy = Delivered(QwynAsyncLoader::LoadTexture<Texture>, "red");
    EXPECT_EQ(copy->GetPixel(1, 1), red);
    copy->SetPixel(1, 1, kBlack);
    // The shared texture keeps its red pixel, so the change above reached the copy alone.
    EXPECT_EQ(Resources::Require<Texture>("red").GetPixel(1, 1), red);

    EXPECT_FALSE(Delivered(QwynAsyncLoader::LoadTexture<Texture>, "nothing"));
    EXPECT_THAT(LogLines(), ElementsAre("Resource not found at path: nothing"));
}

using Aids = StartedEngineTest;

TEST_F(Aids, ThePerformanceLoggerTimesRequestsAndPassesThemOn) {
    Resources::SetApi(std::make_unique<QwynResourcesPerformanceLogger>());
    ResourceApi& api = Resources::Api();
    const AssetType type = AssetType::Of<Template>();
    WriteAsset("crates/crate.json", "{}");
    // The Require inside this call goes through the replaced interface too and produces the first
    // Load line. After the unloading no template is left to be found.
    api.UnloadAsset(Resources::Require<Template>("crates/crate"));
    EXPECT_TRUE(api.FindObjectsOfTypeAll(type).empty());
    EXPECT_EQ(api.LoadAll("crates", type).size(), 1u);
    EXPECT_TRUE(api.FindShaderByName("surface"));
    // The request is not finished in the frame that makes it; the wrapper must pass it on without
    // waiting.
    EXPECT_FALSE(api.LoadAsync("crates/crate", type)->isDone);
    for (const std::string call :
         {"Load(crates/crate, Qwyn.Template)", "UnloadAsset(crate)", "FindObjectsOfTypeAll(Qwyn.Template)",
          "LoadAll(crates, Qwyn.Template)", "FindShaderByName(surface)", "LoadAsync(crates/crate, Qwyn.Template)"}) {
        // Only the start of the line is compared because the measured time varies.
        EXPECT_THAT(LogLines(), Contains(StartsWith(call + " Time: ")));
    }
}

TEST_F(Aids, TheGizmoShowsOnlyWhileItsObjectIsSelected) {
    Spawn(R"({ "components": { "Camera": {} } })");
    SceneObject& marked = Spawn(R"({ "position": [0, 0, 1], "components": { "VBDrawGizmo": {} } })");
    // Selects the object, steps so that the selection can take effect, and returns the pixel in
    // the middle of the frame, where the marked object lies in front of the camera.
    const auto middleAfterSelecting = [](Ref<SceneObject> selection) {
        Gizmos::Selection = selection;
        Step(2);
        const Texture& frame = Graphics::CaptureFrame();
        return frame.GetPixel(frame.Width() / 2, frame.Height() / 2);
    };
    EXPECT_EQ(middleAfterSelecting(marked), (Color{1, 1, 0, 1}));
    EXPECT_EQ(middleAfterSelecting(nullptr), kBlack);
}

}  // namespace
}  // namespace Qwyn
