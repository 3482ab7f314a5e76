/*
 * Makes `AssetLoader::LoadScene` the source of `Scenes` when the module's subsystem registration
 * runs.
 */
#include "platform/content/module.h"

#include "platform/content/asset_loader.h"
#include "platform/runtime/scene.h"

namespace Qwyn {

Module ContentModule() {
    return {.subsystemRegistration = [] { Scenes::SetSource(AssetLoader::LoadScene); }};
}

}  // namespace Qwyn
