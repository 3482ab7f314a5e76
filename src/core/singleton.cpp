#include "core/singleton.h"

namespace Qwyn {

void QwynRootForSingletons::Initialize() {
    if (_instance) return;
    SceneObject& root = SceneObject::Create("[Qwyn] Singletons");
    _instance = root.Pose();
    Scenes::KeepAcrossScenes(root);
    _hasInstance = true;
}

}  // namespace Qwyn
