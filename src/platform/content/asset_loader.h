#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/content/json.h"
#include "platform/content/resources.h"
#include "platform/content/template.h"

namespace Qwyn {

class Scene;

/// Reads asset files for `Resources` and for references in content.
///
/// All that one request pulls in is loaded as a batch: an asset exists as soon as it is named, and its fields are read
/// later in the batch, so files may refer to each other in circles. A failure takes the whole batch back.
class AssetLoader {
public:
    /// Empty when there is no such file.
    static Ref<Asset> Load(std::string_view name, std::string_view folder);
    static Asset& LoadInline(const Json& record, const std::type_info& expected);
    /// For a template that an entry copies, and that must therefore be whole before the batch ends.
    static Template& LoadTemplateNow(const Json& name);
    /// Fails at the entry when the batch has made too many objects: templates in the fields of a row multiply.
    static void CountObject(const Json& entry);
    /// Runs `check` once every file of the batch is read, or at once outside a batch. A failure takes the batch back.
    static void CheckWhenRead(std::function<void()> check);
    static std::unique_ptr<Scene> LoadScene(const std::string& name);
    /// Fails at `name` when there is no scene of that name.
    static void CheckScene(const Json& name);

    /// The names of all asset files below a folder of the assets folder, in alphabetical order.
    static std::vector<std::string> NamesBelow(std::string_view folder);
    /// Where the file of a JSON asset tells its class: its "type", or the start of a file without one. None for an
    /// asset of another kind of file or of none.
    static std::optional<Json> TypePlace(const Asset& asset);
    /// Every asset that was read from a file and still lives.
    static std::vector<Ref<Asset>> Loaded();
    static void AddImporter(std::string extension, Resources::Importer importer, std::uintmax_t largest);

private:
    struct Pending;

    template <class Action>
    static void InBatch(Action action);
    static Asset& Open(const std::string& file);
    static Asset& Enqueue(Asset& asset, Json json);
    static void Fill(Pending& pending);

    static std::vector<std::unique_ptr<Pending>> _batch;
};

}  // namespace Qwyn
