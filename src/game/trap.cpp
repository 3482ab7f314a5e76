/*
 * Acts on pickups that enter the trigger, by the kind of exposure set on the trap, and hides the
 * mesh of an abyss.
 */
#include "game/trap.h"

#include "game/pickup.h"
#include "platform/content/fields.h"
#include "platform/render/mesh_renderer.h"

using namespace Qwyn;

void DxTraps::Describe(Fields<DxTraps>& fields) {
    fields.Add("_typeOfExposure", &DxTraps::_typeOfExposure);
    fields.Add("_impactVector", &DxTraps::_impactVector).Optional();
}

void DxTraps::OnStart() {
    if (IsAbyss()) ShowMesh(false);
}

// Set both ways on each edit frame, so the mesh returns when the kind is changed from Abyss.
void DxTraps::OnEditFrame() { ShowMesh(!IsAbyss()); }

// Disable, and PushAway without an impact vector, match no branch and leave the pickup alone.
void DxTraps::OnTriggerEnter(SceneObject& other) {
    if (other.Tag() != KvMove::kTag) return;
    KvMove& pickup = other.Require<KvMove>();
    if (IsAbyss()) {
        pickup.RemoveAbyss();
    } else if (_typeOfExposure == TypeOfExposure::WithoutImpacts) {
        pickup.Remove();
    } else if (_typeOfExposure == TypeOfExposure::PushAway && _impactVector) {
        pickup.Remove(Pose().Forward());
    }
}

bool DxTraps::IsAbyss() const {
    RequireMember("_typeOfExposure", _typeOfExposure);
    return _typeOfExposure == TypeOfExposure::Abyss;
}

void DxTraps::ShowMesh(bool shown) {
    if (const Ref<MeshRenderer> renderer = Object().Get<MeshRenderer>()) renderer->SetEnabled(shown);
}
