#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/runtime/asset.h"

namespace Qwyn {

/// The largest content file of a kind whose reader gives no bound of its own, in bytes: two hundred times the largest
/// level, and more than a font or a picture that the game draws needs. A larger file is refused before it is read.
inline constexpr std::uintmax_t kLargestFile = 1'000'000;

/// The class that a caller asks for, and the folder in which its files are looked for first.
struct AssetType {
    template <class T>
    static AssetType Of() {
        return {typeid(T), T::kFolder, [](const Asset* asset) { return dynamic_cast<const T*>(asset) != nullptr; }};
    }

    const std::type_info& type;
    std::string_view folder;
    bool (*matches)(const Asset* asset);
};

/// A load that finishes in a later frame.
struct ResourceRequest {
    bool isDone = false;
    Ref<Asset> asset;  ///< Empty when there is none of that name and class.
};

/// The engine's way of loading resources. An override that is given to `Resources::SetApi` sees every request.
class ResourceApi {
public:
    virtual ~ResourceApi() = default;

    /// Among the assets that are loaded now.
    virtual std::vector<Ref<Asset>> FindObjectsOfTypeAll(const AssetType& type);
    virtual Ref<Asset> FindShaderByName(std::string_view name);
    /// Loads every file below a folder of the assets folder and returns those of the class.
    virtual std::vector<Ref<Asset>> LoadAll(std::string_view path, const AssetType& type);
    /// The asset of that name, whatever its class; empty when there is no such file.
    virtual Ref<Asset> Load(std::string_view path, const AssetType& type);
    virtual std::shared_ptr<const ResourceRequest> LoadAsync(std::string_view path, const AssetType& type);
    /// The next load reads the file again.
    virtual void UnloadAsset(Asset& asset);
};

/// Assets by name. A name is a file's path without its extension, below the folder of the asset's class or else below
/// the assets folder itself: "traps/saw" is templates/traps/saw.json, and "levels/01" is levels/01.json.
///
/// A JSON file with a "type" is an asset of that class; one without is a template. Each file is read once. A wrong
/// file throws `ContentError`, and nothing that was loaded along with it stays.
class Resources {
public:
    /// Empty when there is no such file. An asset of another class is an `InvalidCast`.
    template <class T>
    static Ref<T> Load(std::string_view name) {
        return static_cast<T*>(LoadChecked(name, AssetType::Of<T>(), false));
    }

    /// As `Load`, but a missing file is a `ContentError`.
    template <class T>
    static T& Require(std::string_view name) {
        return *static_cast<T*>(LoadChecked(name, AssetType::Of<T>(), true));
    }

    /// The file of a JSON asset of that name, for an error that tells that it is missing.
    template <class T>
    static std::string FileOf(std::string_view name) {
        return std::string(T::kFolder).append("/").append(name).append(".json");
    }

    static ResourceApi& Api();
    /// Null brings back the engine's own.
    static void SetApi(std::unique_ptr<ResourceApi> api);

    /// Makes the asset for a file that is not JSON, with `Asset::Create`. A failure is reported with the file's name.
    using Importer = std::function<Asset&(const std::filesystem::path& file)>;
    /// `extension` has its point: ".svg". A file of more than `largest` bytes is refused before `importer` sees it.
    static void AddImporter(std::string extension, Importer importer, std::uintmax_t largest = kLargestFile);

private:
    static Asset* LoadChecked(std::string_view name, const AssetType& type, bool isRequired);
};

}  // namespace Qwyn
