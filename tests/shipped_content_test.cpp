/*
 * Loads all shipped assets and scenes on a started engine, where a logged error fails the test as
 * an exception does.
 */
#include "platform/content/asset_loader.h"
#include "platform/content/resources.h"
#include "support/engine_test.h"
#include "support/paths.h"

namespace Qwyn {
namespace {

using ShippedContent = StartedEngineTest;

TEST_F(ShippedContent, EveryAssetTemplateAndLevelLoads) {
    EXPECT_THAT(Resources::Api().LoadAll("", AssetType::Of<Asset>()), testing::Not(testing::IsEmpty()));
}

TEST_F(ShippedContent, EverySceneLoads) {
    // A scene goes by its file name without the extension: TestMeta.json is "TestMeta".
    for (const auto& file : std::filesystem::directory_iterator(ShippedAssets() / "scenes")) {
        EXPECT_NO_THROW(AssetLoader::LoadScene(file.path().stem())) << file;
    }
}

}  // namespace
}  // namespace Qwyn
