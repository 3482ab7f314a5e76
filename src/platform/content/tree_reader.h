#pragma once

#include <memory>

#include "platform/content/json.h"
#include "platform/content/template.h"

namespace Qwyn {

/// Builds the dormant tree of one object entry and gives it its edit-mode frame.
std::unique_ptr<SceneObject> ReadTemplateTree(const Json& entry, const std::string& defaultName);

/// The same for a list of entries, which become the children of the root of a scene that is not open yet.
void ReadSceneTree(const Json& entries, SceneObject& root);

/// The short names that a template's root entry gives to fields of `root`, and those of the template that it extends.
Template::ExposedFields ReadExposedFields(const Json& entry, SceneObject& root);

}  // namespace Qwyn
