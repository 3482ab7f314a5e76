#include "platform/content/asset_loader.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include "platform/content/tree_reader.h"
#include "platform/content/types.h"
#include "platform/runtime/application.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/scoped_count.h"

namespace Qwyn {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJsonExtension = ".json";
constexpr std::string_view kScenesFolder = "scenes/";
constexpr std::string_view kScenePathPrefix = "Assets/";
constexpr std::int32_t kLongestChain = 32;  ///< Of templates that each copy the next; every link takes stack.
constexpr std::int32_t kMostObjectsInBatch = 200'000;

/// How a kind of file that is not JSON becomes an asset.
struct Importer {
    Resources::Importer import;
    std::uintmax_t largest;  ///< In bytes.
};

std::map<std::string, Importer> importers;  ///< By extension.
using AssetsByFile = std::map<std::string, Ref<Asset>>;
AssetsByFile assetsByFile;
/// Spares a row of pickups a look at the disk for each. An entry of `assetsByFile` stays where it is for good.
std::unordered_map<std::string, AssetsByFile::value_type*> filesByRequest;
std::int32_t batchDepth = 0;
std::int32_t chainLength = 0;
std::int32_t objectsInBatch = 0;
std::vector<std::function<void()>> checksOfBatch;

fs::path OnDisk(std::string_view file) { return Application::Info.assetsFolder / file; }

/// What stands under a file's name where no file can be read.
const char* NoFileKind(const fs::file_status& status, std::error_code error) {
    switch (status.type()) {
        case fs::file_type::regular: return "an unreadable file";
        case fs::file_type::directory: return "a folder";
        case fs::file_type::fifo: return "a named pipe";
        case fs::file_type::block:
        case fs::file_type::character: return "a device";
        case fs::file_type::not_found: return "a link that leads nowhere";
        default:
            return error == std::errc::too_many_symbolic_link_levels ? "a link that leads round in a circle"
                                                                     : "no regular file";
    }
}

/// A name never leads out of the assets folder. Something under the name that no file can be read from (and a pipe
/// would keep the read waiting) is the fault of that name, not a file that is not there.
bool Exists(const fs::path& file) {
    // No file has a name with a NUL byte in it, and the system would read the name only up to there.
    if (!file.is_relative() || std::ranges::find(file, "..") != file.end() ||
        file.native().find('\0') != fs::path::string_type::npos) {
        return false;
    }
    const fs::path path = OnDisk(file.native());
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_regular_file(status) && access(path.c_str(), R_OK) == 0) return true;
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(path, ignored))) return false;
    throw ContentError(fmt::format("{}: expected a readable regular file, and {} stands there",
                                   file.lexically_normal().generic_string(), NoFileKind(status, error)));
}

/// A file is judged by its size before a reader, and so a decoder or a driver, sees a byte of it.
void CheckSize(const std::string& file, std::uintmax_t largest) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(OnDisk(file), error);
    // A file that cannot be measured cannot be read either, which its reader tells.
    if (error || size <= largest) return;
    Json::PlaceAt(file, 1).Fail(fmt::format("expected a file of at most {} bytes, and it holds {}", largest, size));
}

/// The entry of `assetsByFile` for the file that the name stands for, or null.
AssetsByFile::value_type* FindFile(std::string_view name, std::string_view folder) {
    // Written into the same text each time: loads come one at a time, and most are found at once.
    static std::string request;
    request.assign(folder).append("/").append(name);
    if (const auto known = filesByRequest.find(request); known != filesByRequest.end() && known->second->second) {
        return known->second;
    }
    std::vector<std::string_view> extensions{kJsonExtension};
    for (const auto& [extension, importer] : importers) extensions.push_back(extension);

    for (const std::string_view stem : {std::string_view(request), name}) {
        for (auto extension = extensions.begin(); extension != extensions.end(); ++extension) {
            const fs::path file = fmt::format("{}{}", stem, *extension);
            if (!Exists(file)) continue;
            // Two files of one name: whichever were taken, the other would be left out without a word. Asked of the
            // system plainly, since a path of the library costs more to build than the question.
            std::string onDisk = fmt::format("{}/{}", Application::Info.assetsFolder.native(), stem);
            const std::size_t stemEnd = onDisk.size();
            for (const std::string_view other : std::span(extension + 1, extensions.end())) {
                onDisk.resize(stemEnd);
                onDisk += other;
                struct stat status {};
                if (stat(onDisk.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
                const fs::path twin = fmt::format("{}{}", stem, other);
                Json::PlaceAt(twin.lexically_normal().generic_string(), 1)
                    .Fail(fmt::format("expected the only file of the name {}, but {} is one too", Quoted(stem),
                                      file.lexically_normal().generic_string()));
            }
            AssetsByFile::value_type& entry = *assetsByFile.try_emplace(file.lexically_normal().generic_string()).first;
            return filesByRequest[request] = &entry;
        }
    }
    return nullptr;
}

/// A plain name is one of the scenes folder; a path may start with "Assets/".
std::string SceneFile(std::string_view name) {
    std::string file = fmt::format("{}{}{}", name.find('/') == name.npos ? kScenesFolder : "", name, Scene::kExtension);
    if (file.starts_with(kScenePathPrefix)) file.erase(0, kScenePathPrefix.size());
    return file;
}

std::string MissingScene(std::string_view name, std::string_view file) {
    return fmt::format("there is no scene {}: {} is missing", Quoted(name), file);
}

/// A record without a "type" is of the expected class.
Asset& CreateFor(const Json& record, const std::type_info& expected) {
    const Json* name = record.Find("type");
    if (!name && expected == typeid(Template)) return Asset::Create<Template>();
    const ContentType* type = name ? Types::Find(name->AsText()) : Types::Find(expected);
    if (!type || !type->createAsset) (name ? *name : record).Fail("expected the \"type\" of an asset");
    return type->createAsset();
}

}  // namespace

struct AssetLoader::Pending {
    enum class State : std::int32_t { Waiting, Filling, Filled };

    Ref<Asset> asset;
    Json json;  ///< Null for an imported file.
    State state = State::Waiting;
};

std::vector<std::unique_ptr<AssetLoader::Pending>> AssetLoader::_batch;

template <class Action>
void AssetLoader::InBatch(Action action) {
    if (batchDepth > 0) return action();

    objectsInBatch = 0;
    std::vector<std::unique_ptr<Pending>> done;
    try {
        {
            const ScopedCount nesting(batchDepth);
            action();
            for (std::size_t i = 0; i < _batch.size(); ++i) Fill(*_batch[i]);
        }
        // An asset's own faults are told in its own file before what the files that use it expect of it.
        const std::vector<std::function<void()>> checks = std::exchange(checksOfBatch, {});
        // The last named come first, so that an asset finds ready those that it refers to.
        done.swap(_batch);
        for (auto pending = done.rbegin(); pending != done.rend(); ++pending) {
            try {
                (*pending)->asset->OnLoaded();
            } catch (const std::exception& error) {
                // What names its place in the file already is told as it stands.
                const std::string where = (*pending)->json.Where();
                const auto* content = dynamic_cast<const ContentError*>(&error);
                if (content && std::string_view(error.what()).starts_with(where.substr(0, where.rfind(':') + 1))) throw;
                (*pending)->json.Fail(error.what());
            }
        }
        for (const auto& check : checks) check();
    } catch (...) {
        checksOfBatch.clear();
        if (done.empty()) done.swap(_batch);
        for (auto pending = done.rbegin(); pending != done.rend(); ++pending) {
            if ((*pending)->asset) Destroy(*(*pending)->asset);
        }
        throw;
    }
}

Ref<Asset> AssetLoader::Load(std::string_view name, std::string_view folder) {
    AssetsByFile::value_type* entry = FindFile(name, folder);
    if (!entry) return {};
    Ref<Asset>& asset = entry->second;
    if (!asset) InBatch([&] { asset = Open(entry->first); });
    return asset;
}

Asset& AssetLoader::LoadInline(const Json& record, const std::type_info& expected) {
    Ref<Asset> asset;
    InBatch([&] {
        asset = Enqueue(CreateFor(record, expected), record);
        asset->SetName(record.Key());
    });
    return *asset;
}

Template& AssetLoader::LoadTemplateNow(const Json& name) {
    const Ref<Template> found = Load(name.AsText(), Template::kFolder).As<Template>();
    if (!found) {
        const std::string file = fmt::format("{}/{}.json", Template::kFolder, name.AsText());
        name.FailForMissing(fmt::format("there is no template {}: {} is missing", Quoted(name.AsText()), file), file);
    }
    if (found->_root) return *found;

    Pending& pending = **std::ranges::find(_batch, Ref<Asset>(found), &Pending::asset);
    if (pending.state == Pending::State::Filling) name.Fail(fmt::format("{} contains itself", Quoted(name.AsText())));
    if (chainLength >= kLongestChain) name.Fail(fmt::format("templates nest {} deep at most", kLongestChain));
    const ScopedCount link(chainLength);
    Fill(pending);
    return *found;
}

void AssetLoader::CountObject(const Json& entry) {
    if (++objectsInBatch <= kMostObjectsInBatch) return;
    entry.Fail(fmt::format("a file and all that it refers to hold {} objects at most", kMostObjectsInBatch));
}

void AssetLoader::CheckWhenRead(std::function<void()> check) {
    if (batchDepth == 0) return check();
    checksOfBatch.push_back(std::move(check));
}

std::unique_ptr<Scene> AssetLoader::LoadScene(const std::string& name) {
    const std::string file = SceneFile(name);
    if (!Exists(file)) throw ContentError(MissingScene(name, file));

    CheckSize(file, kLargestFile);
    const Json json = Json::ParseFile(OnDisk(file), file);
    json.AllowOnly({"objects"});
    auto tree = std::make_unique<SceneObject>("");
    SceneObject& root = *tree;
    auto scene =
        std::make_unique<Scene>(fs::path(file).stem(), fmt::format("{}{}", kScenePathPrefix, file), std::move(tree));
    InBatch([&] { ReadSceneTree(json.At("objects"), root); });
    return scene;
}

void AssetLoader::CheckScene(const Json& name) {
    const std::string file = SceneFile(name.AsText());
    if (!Exists(file)) name.Fail(MissingScene(name.AsText(), file));
}

std::vector<std::string> AssetLoader::NamesBelow(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const fs::path& path : fs::recursive_directory_iterator(OnDisk(folder), missing)) {
        const std::string name = path.lexically_relative(OnDisk("")).replace_extension().generic_string();
        const bool isAsset = path.extension() == kJsonExtension || importers.contains(path.extension());
        if (isAsset && !name.starts_with(kScenesFolder)) names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}

std::optional<Json> AssetLoader::TypePlace(const Asset& asset) {
    const auto held = std::ranges::find(assetsByFile, &asset, [](const auto& entry) { return entry.second.Get(); });
    if (held == assetsByFile.end() || !held->first.ends_with(kJsonExtension)) return std::nullopt;
    const Json json = Json::ParseFile(OnDisk(held->first), held->first);
    const Json* type = json.Is(Json::Kind::Record) ? json.Find("type") : nullptr;
    return type ? type->Place() : json.Place();
}

std::vector<Ref<Asset>> AssetLoader::Loaded() {
    std::vector<Ref<Asset>> assets;
    for (const auto& [file, asset] : assetsByFile) {
        if (asset) assets.push_back(asset);
    }
    return assets;
}

void AssetLoader::AddImporter(std::string extension, Resources::Importer importer, std::uintmax_t largest) {
    importers[std::move(extension)] = {std::move(importer), largest};
}

Asset& AssetLoader::Open(const std::string& file) {
    const fs::path path = OnDisk(file);
    Ref<Asset> asset;
    if (path.extension() == kJsonExtension) {
        CheckSize(file, kLargestFile);
        Json json = Json::ParseFile(path, file);
        Asset& created = CreateFor(json, typeid(Template));
        if (auto* objects = dynamic_cast<Template*>(&created)) objects->_filePlace = json.Place();
        asset = Enqueue(created, std::move(json));
    } else {
        const Importer& importer = importers.at(path.extension());
        CheckSize(file, importer.largest);
        const Json place = Json::Parse("null", file);
        try {
            asset = Enqueue(importer.import(path), place);
        } catch (const LineContentError& error) {
            Json::PlaceAt(file, error.Line()).Fail(error.what());
        } catch (const std::exception& error) {
            place.Fail(error.what());
        }
    }
    asset->SetName(path.stem());
    return *asset;
}

Asset& AssetLoader::Enqueue(Asset& asset, Json json) {
    _batch.push_back(std::make_unique<Pending>(Pending{asset, std::move(json)}));
    return asset;
}

void AssetLoader::Fill(Pending& pending) {
    if (pending.state != Pending::State::Waiting || pending.json.Is(Json::Kind::Null)) return;
    pending.state = Pending::State::Filling;
    Asset& asset = *pending.asset;
    if (auto* objects = dynamic_cast<Template*>(&asset)) {
        objects->_root = ReadTemplateTree(pending.json, asset.Name(), objects->_exposed);
    } else {
        const Description& description = Types::Of(asset).describe();
        for (const Json& member : pending.json.AsRecord()) {
            if (member.Key() != "type") description.ReadField(dynamic_cast<void*>(&asset), member.Key(), member, {});
        }
        description.CheckRecord(dynamic_cast<void*>(&asset), pending.json);
    }
    pending.state = Pending::State::Filled;
}

}  // namespace Qwyn
