#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/content/template.h"
#include "platform/runtime/component.h"

class KvMove;
class PjPlayerController;

/// One ring of the tornado, with the pickups that orbit its centre.
class CircleTornado {
public:
    CircleTornado(std::int32_t countSlot, Qwyn::SceneObject& parent, float radius)
        : _countNullSlot(countSlot), _parent(parent), _radius(radius) {}

    float GetRadius() const { return _radius; }
    Qwyn::Ref<Qwyn::SceneObject> GetParent() const { return _parent; }
    bool IsFreeSlot() const { return std::ssize(_childs) < _countNullSlot; }

    /// Puts the pickup under the centre, keeping its world pose.
    void AddChild(Qwyn::SceneObject& child);
    /// Frees the pickup's slot and leaves its object where it is.
    void RemoveChild(Qwyn::SceneObject& child) { std::erase(_childs, Qwyn::Ref(child)); }

private:
    std::int32_t _countNullSlot;
    Qwyn::Ref<Qwyn::SceneObject> _parent;
    std::vector<Qwyn::Ref<Qwyn::SceneObject>> _childs;
    float _radius;
};

/// The stack of rings around the runner. It takes in the money that enters the trigger of its object.
class KvTornado : public Qwyn::Component {
public:
    static void Describe(Qwyn::Fields<KvTornado>& fields);

    /// Builds new rings and opens the intake. The rings of an earlier run go, with all that they still hold.
    void Init();
    /// Takes the rings away at once, with all that they still hold and all that traps have knocked off them, and closes
    /// the intake. No dollars are taken back.
    void Empty();
    /// Credits the pickup and sets it orbiting. One that has been caught before is ignored.
    void AddMoney(KvMove& move);
    /// Takes the pickup's value back and frees its slot.
    void RemoveMoney(KvMove& move, CircleTornado& ring);
    /// Throws every held pickup off, without taking any dollars back, and closes the intake.
    void Clear();

    /// The lowest ring with a free slot, or else a random one.
    std::shared_ptr<CircleTornado> GetFreeParent() const;
    /// Makes one ring centre.
    Qwyn::SceneObject& GetParent() const;

private:
    void OnCreate() override;
    void OnTriggerEnter(Qwyn::SceneObject& other) override;

    Qwyn::Ref<Qwyn::Template> _prefabCenter;
    std::int32_t _countMoneyCircle = 2;  ///< The slots of the lowest ring.
    std::vector<Qwyn::Ref<KvMove>> _kvMoves;
    std::vector<Qwyn::Ref<KvMove>> _knockedOff;  ///< Falling where the run left them, until they go by themselves.
    std::int32_t _countCircle = 0;
    std::vector<std::shared_ptr<CircleTornado>> _circleTornadoes;  ///< Lowest first.
    Qwyn::Ref<PjPlayerController> _controller;
    bool _isEnabled = false;
};
