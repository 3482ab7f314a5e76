#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/json.h"
#include "platform/runtime/asset.h"
#include "platform/runtime/scene_object.h"

namespace Qwyn {

/// A tree of objects that is read once and copied as often as it is needed.
class Template final : public Asset {
public:
    static constexpr std::string_view kFolder = "templates";

    /// A field that an entry naming this template can set under a short name.
    struct ExposedField {
        std::string object;  ///< Path from the template's root.
        std::string component;
        std::string field;
    };
    using ExposedFields = std::map<std::string, ExposedField, std::less<>>;

    const ExposedFields& Exposed() const { return _exposed; }
    /// The root entry of the template's own file; null for one that is written out where it is used.
    const Json* FilePlace() const { return _filePlace ? &*_filePlace : nullptr; }
    /// The dormant original; null until its file is read.
    const SceneObject* Original() const { return _root.get(); }

    /// A dormant copy whose inner references point into the copy.
    std::unique_ptr<SceneObject> Copy() const;

    /// Puts a copy under `parent`, or at the top level of the active scene. The template's placement becomes the
    /// copy's local one, and the create and activate hooks of an active copy run inside this call.
    SceneObject& Instantiate(Ref<SceneObject> parent = {}) const;

private:
    friend class AssetLoader;

    std::unique_ptr<SceneObject> _root;  ///< The dormant original.
    ExposedFields _exposed;
    std::optional<Json> _filePlace;
};

}  // namespace Qwyn
