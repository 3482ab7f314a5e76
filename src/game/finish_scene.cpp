#include "game/finish_scene.h"

#include "platform/content/fields.h"
#include "platform/motion/animator.h"
#include "platform/runtime/random.h"

using namespace Qwyn;

void DxActor::Describe(Fields<DxActor>& fields) {
    fields.Add("_models", &DxActor::_models);
    fields.NeedsOnObject({Holding<Animator>()});
}

void DxActor::SetRandomModel() {
    const std::size_t chosen = Random::Index(_models.size());
    for (std::size_t i = 0; i < _models.size(); ++i) _models[i]->SetActive(i == chosen);
}

void DxActor::SetStateDance(bool dances) { _animator->SetFlag("Dance", dances); }

void DxActor::OnCreate() { _animator = Object().Get<Animator>(); }

void DxFinalScene::Describe(Fields<DxFinalScene>& fields) { fields.Add("_actors", &DxFinalScene::_actors); }

void DxFinalScene::SetState(bool dances) {
    for (const Ref<DxActor>& actor : _actors) actor->SetStateDance(dances);
}
