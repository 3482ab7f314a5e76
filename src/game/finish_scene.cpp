/*
 * Gives each actor one random model out of its list and switches the dance flag on its animator;
 * the final scene passes one dance state on to all of its actors.
 */
#include "game/finish_scene.h"

#include "platform/content/fields.h"
#include "platform/motion/animator.h"
#include "platform/runtime/random.h"

using namespace Qwyn;

namespace {

constexpr std::string_view kDance = "Dance";

}  // namespace

void DxActor::Describe(Fields<DxActor>& fields) {
    fields.Add("_models", &DxActor::_models);
    fields.NeedsOnObject({Holding<Animator>()});
    fields.SetsOnAnimator({.flags = {kDance}});
}

void DxActor::SetRandomModel() {
    const std::size_t chosen = Random::Index(_models.size());
    // Sets every model, not just the chosen one, so a second call also hides the look picked
    // before.
    for (std::size_t i = 0; i < _models.size(); ++i) _models[i]->SetActive(i == chosen);
}

void DxActor::SetStateDance(bool dances) { _animator->SetFlag(kDance, dances); }

void DxActor::OnCreate() { _animator = Object().Get<Animator>(); }

void DxFinalScene::Describe(Fields<DxFinalScene>& fields) { fields.Add("_actors", &DxFinalScene::_actors); }

void DxFinalScene::SetState(bool dances) {
    for (const Ref<DxActor>& actor : _actors) actor->SetStateDance(dances);
}
