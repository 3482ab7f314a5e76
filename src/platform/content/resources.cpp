/*
 * Finds, loads and unloads assets on top of `AssetLoader`. `Resources::Api` picks the overriding
 * `ResourceApi` if one is set, else `ownApi`, and `LoadChecked` goes through that choice. A class
 * that does not match the type is filtered out by the calls that return several assets, leaves an
 * asynchronous request without its asset, and makes `LoadChecked` throw.
 */
#include "platform/content/resources.h"

#include <fmt/format.h>

#include <utility>

#include "platform/content/asset_loader.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/task.h"
#include "platform/runtime/type_name.h"

namespace Qwyn {
namespace {

ResourceApi ownApi;
std::unique_ptr<ResourceApi> overridingApi;

std::vector<Ref<Asset>> OnlyOfType(std::vector<Ref<Asset>> assets, const AssetType& type) {
    std::erase_if(assets, [&type](const Ref<Asset>& asset) { return !type.matches(asset.Get()); });
    return assets;
}

// Takes the path and type by value, since the coroutine goes on after the caller's arguments are
// gone.
Task LoadInNextFrame(std::shared_ptr<ResourceRequest> request, std::string path, AssetType type) {
    co_await NextFrame();
    request->isDone = true;  // Also when the file is wrong: that failure is logged, and nobody waits for ever.
    const Ref<Asset> asset = AssetLoader::Load(path, type.folder);
    // On a mismatch the request is done but its `asset` stays unset.
    if (type.matches(asset.Get())) request->asset = asset;
}

}  // namespace

std::vector<Ref<Asset>> ResourceApi::FindObjectsOfTypeAll(const AssetType& type) {
    return OnlyOfType(AssetLoader::Loaded(), type);
}

Ref<Asset> ResourceApi::FindShaderByName(std::string_view name) { return AssetLoader::Load(name, "shaders"); }

std::vector<Ref<Asset>> ResourceApi::LoadAll(std::string_view path, const AssetType& type) {
    std::vector<Ref<Asset>> assets;
    // Everything below the path is loaded first, and the type is compared only afterwards.
    for (const std::string& name : AssetLoader::NamesBelow(path)) assets.push_back(AssetLoader::Load(name, "."));
    return OnlyOfType(std::move(assets), type);
}

Ref<Asset> ResourceApi::Load(std::string_view path, const AssetType& type) {
    return AssetLoader::Load(path, type.folder);
}

// The file is read after the next frame begins, so a caller watches `isDone` on the shared
// request.
std::shared_ptr<const ResourceRequest> ResourceApi::LoadAsync(std::string_view path, const AssetType& type) {
    auto request = std::make_shared<ResourceRequest>();
    LoadInNextFrame(request, std::string(path), type);
    return request;
}

void ResourceApi::UnloadAsset(Asset& asset) { Destroy(asset); }

ResourceApi& Resources::Api() { return overridingApi ? *overridingApi : ownApi; }

// Null brings `ownApi` back. The former override is destroyed here, so a reference from an earlier
// `Api()` must not be used afterwards.
void Resources::SetApi(std::unique_ptr<ResourceApi> api) { overridingApi = std::move(api); }

void Resources::AddImporter(std::string extension, Importer importer, std::uintmax_t largest) {
    AssetLoader::AddImporter(std::move(extension), std::move(importer), largest);
}

// Returns null only for an absent asset that is not required. The error for a required one also
// carries the missing file's path on its own, as folder, slash and name.
Asset* Resources::LoadChecked(std::string_view name, const AssetType& type, bool isRequired) {
    Asset* asset = Api().Load(name, type).Get();
    if (!asset && isRequired) {
        const std::string file = fmt::format("{}/{}", type.folder, name);
        throw ContentError(
            fmt::format("there is no {} {}: {} is missing", ShortTypeName(type.type), Quoted(name), file), file);
    }
    if (asset && !type.matches(asset)) {
        // The class is told in the asset's own file.
        const std::string problem =
            fmt::format("{} is a {}, not a {}", Quoted(name), FullTypeName(typeid(*asset)), FullTypeName(type.type));
        const std::optional<Json> place = AssetLoader::TypePlace(*asset);
        throw InvalidCast(place ? place->Message(problem) : problem);
    }
    return asset;
}

}  // namespace Qwyn
