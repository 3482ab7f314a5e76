#pragma once

#include <memory>

#include "platform/content/json.h"
#include "platform/content/template.h"

namespace Qwyn {

/// Builds the dormant tree of one object entry, with the short names that it gives to fields of its objects, and gives
/// it its edit-mode frame. A reference that such a name sets may stay empty: the users of the template set it.
std::unique_ptr<SceneObject> ReadTemplateTree(const Json& entry, const std::string& defaultName,
                                              Template::ExposedFields& exposed);

/// The same for a list of entries, which become the children of the root of a scene that is not open yet.
void ReadSceneTree(const Json& entries, SceneObject& root);

}  // namespace Qwyn
