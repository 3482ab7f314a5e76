/*
 * Builds a stack of rings around the runner and passes caught money through it. Init makes the
 * rings, and a trigger hit hands a pickup to AddMoney, which enters it in two lists, its ring's
 * and the tornado's own. RemoveMoney takes it out of both and notes it as knocked off, while Clear
 * throws off what is still held. The enabled flag gates the intake, so nothing is caught before
 * Init or after Clear or Empty.
 */
#include "game/tornado.h"

#include <algorithm>
#include <utility>

#include "game/pickup.h"
#include "game/player.h"
#include "platform/content/fields.h"
#include "platform/physics/collider.h"
#include "platform/runtime/random.h"
#include "platform/services/haptics.h"

using namespace Qwyn;

namespace {

// What each ring has more than the one below it.
constexpr float kRingHeight = 0.2f;
constexpr float kRingRadius = 0.1f;
constexpr std::int32_t kRingSlots = 5;

constexpr float kThrowOffLift = 3;

}  // namespace

void CircleTornado::AddChild(SceneObject& child) {
    child.SetParent(*_parent);
    _childs.emplace_back(child);
}

namespace {

bool HasTrigger(const SceneObject& object) {
    return std::ranges::any_of(object.Components(), [](const auto& component) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        return collider && collider->IsTrigger();
    });
}

}  // namespace

void KvTornado::Describe(Fields<KvTornado>& fields) {
    fields.Add("_prefabCenter", &KvTornado::_prefabCenter).Required();
    fields.Add("_countMoneyCircle", &KvTornado::_countMoneyCircle).Range(0, 1000);
    fields.Add("_countCircle", &KvTornado::_countCircle).Required().Range(1, 100);
    fields.NeedsOnObject(
        {Holding<PjPlayerController>(), {"holds a trigger collider, which catches the money", HasTrigger}});
}

void KvTornado::Init() {
    Empty();
    _isEnabled = true;
    // With _countMoneyCircle at 2, the first ring has 2 slots, height 0.2 and radius 0.1; the
    // third has 12, 0.6 and 0.3.
    for (std::int32_t i = 0; i < _countCircle; ++i) {
        const auto storey = static_cast<float>(i + 1);
        SceneObject& center = GetParent();
        center.Pose().SetLocalPosition({0, storey * kRingHeight, 0});
        _circleTornadoes.push_back(
            std::make_shared<CircleTornado>(kRingSlots * i + _countMoneyCircle, center, storey * kRingRadius));
    }
}

void KvTornado::Empty() {
    _isEnabled = false;
    // The exchange empties the member before the loop, so the tornado no longer lists what it is
    // letting go.
    for (const Ref<KvMove>& move : std::exchange(_kvMoves, {})) {
        if (move) move->Release();
    }
    for (const Ref<KvMove>& move : std::exchange(_knockedOff, {})) {
        if (!move) continue;
        move->Object().SetActive(false);
        Destroy(move->Object());
    }
    // Hidden at once, so that what they hold is not drawn once more wherever the runner goes next.
    for (const auto& ring : std::exchange(_circleTornadoes, {})) {
        if (!ring->GetParent()) continue;
        ring->GetParent()->SetActive(false);
        Destroy(*ring->GetParent());
    }
}

void KvTornado::AddMoney(KvMove& move) {
    if (!_isEnabled || move.WasCaught()) return;
    Haptics::Play(HapticKind::LightImpact);
    _controller->AddDollar(move.GetCountDollar());

    const std::shared_ptr<CircleTornado> ring = GetFreeParent();
    ring->AddChild(move.Object());
    move.SetIsRandomRotation(true);
    move.Init(*this, ring);
    move.SetYPositions(Random::Range(0, kRingHeight));
    // Both positions are world ones, so the distance holds although the pickup is by now a child
    // of the centre.
    move.SetRadius(ring->GetRadius(), glm::distance(ring->GetParent()->Pose().Position(), move.Pose().Position()));
    _kvMoves.emplace_back(move);
}

void KvTornado::RemoveMoney(KvMove& move, CircleTornado& ring) {
    Haptics::Play(HapticKind::Failure);
    _controller->AddDollar(-move.GetCountDollar());
    ring.RemoveChild(move.Object());
    std::erase(_kvMoves, Ref(move));
    // Entries whose objects are gone are dropped here, so that they do not pile up during a run.
    // The rest let Empty destroy pickups that are still falling.
    std::erase_if(_knockedOff, [](const Ref<KvMove>& gone) { return !gone; });
    _knockedOff.emplace_back(move);
}

// The rings stay until Empty or the next Init removes them, and each pickup's object lasts for
// kLooseTime after the throw.
void KvTornado::Clear() {
    for (const Ref<KvMove>& move : std::exchange(_kvMoves, {})) {
        if (!move) continue;
        move->Release();
        move->AddForce({Random::Range(-1, 1), kThrowOffLift, Random::Range(-1, 1)});
        Destroy(move->Object(), KvMove::kLooseTime);
    }
    _isEnabled = false;
}

std::shared_ptr<CircleTornado> KvTornado::GetFreeParent() const {
    const auto free = std::ranges::find_if(_circleTornadoes, &CircleTornado::IsFreeSlot);
    // When all rings are full, a random one goes over its count: a ring of 2 slots that holds 3
    // must lose 2 before it is free again. At least one ring must exist, which Init provides.
    return free != _circleTornadoes.end() ? *free : _circleTornadoes.at(Random::Index(_circleTornadoes.size()));
}

SceneObject& KvTornado::GetParent() const { return _prefabCenter->Instantiate(Object()); }

void KvTornado::OnCreate() { _controller = Object().Get<PjPlayerController>(); }

void KvTornado::OnTriggerEnter(SceneObject& other) {
    if (other.Tag() == KvMove::kTag) AddMoney(other.Require<KvMove>());
}
