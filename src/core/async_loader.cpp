/*
 * Loads templates and textures without blocking and passes a fresh copy to the callback. Both
 * public routines share LoadAndCopy, where the overloads of CopyOf pick the way to copy by
 * resource type.
 */
#include "core/async_loader.h"

#include "platform/content/resources.h"
#include "platform/content/template.h"
#include "platform/render/texture.h"

namespace Qwyn {
namespace {

EngineObject& CopyOf(const Template& original) { return original.Instantiate(); }
EngineObject& CopyOf(const Texture& original) { return original.Copy(); }

// Path and callback are taken by value, because the routine outlives the call that started it and
// needs its own copies across frames.
template <class Resource>
Routine LoadAndCopy(std::string path, QwynAsyncLoader::Callback<EngineObject> callback) {
    const auto request = Resources::Api().LoadAsync(path, AssetType::Of<Resource>());
    while (!request->isDone) co_await NextFrame();

    if (const Ref<Resource> original = request->asset.template As<Resource>()) {
        callback(CopyOf(*original));
    } else {
        EngineLog::Warning("Resource not found at path: " + path);
        // The callback runs on failure too, with null, so a waiting caller always gets its answer.
        callback(nullptr);
    }
}

}  // namespace

Routine QwynAsyncLoader::CopyTemplate(std::string path, Callback<EngineObject> callback) {
    return LoadAndCopy<Template>(std::move(path), std::move(callback));
}

Routine QwynAsyncLoader::CopyTexture(std::string path, Callback<EngineObject> callback) {
    return LoadAndCopy<Texture>(std::move(path), std::move(callback));
}

}  // namespace Qwyn
