/*
 * Each step finds which visitors overlap which triggers, and tells both objects of the pairs that
 * were not there the step before. Activation puts colliders into one of two rosters and numbers
 * them. `Observe` measures those that have moved, `Run` builds a sorted list of contacts, and
 * `Step` compares it with the previous list. The serials identify a contact, order the reports and
 * show whether a collider has been switched off since.
 */
#include "platform/physics/triggers.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/runtime/roster.h"

namespace Qwyn {
namespace {

Roster<Collider> triggers;
Roster<Collider> visitors;
// Counted up before use, so 0 is left to mark a collider that is switched off.
std::uint64_t lastSerial = 0;

}  // namespace

struct Triggers::Contact {
    /// Neither collider has been switched off since.
    bool IsCurrent() const { return visitor && trigger && serials == std::pair(visitor->_serial, trigger->_serial); }

    // Taken when the contact was found. A collider switched off and on again has a new serial, so
    // its old contacts lapse and it enters anew.
    std::pair<std::uint64_t, std::uint64_t> serials;
    Ref<Collider> visitor;
    Ref<Collider> trigger;
};

/// Its lists live on from step to step, so that a steady frame allocates nothing.
struct Triggers::Search {
    /// The sphere about a trigger, laid out for a quick walk.
    struct Bound {
        Vec3 center;
        float reach = 0;
        Collider* trigger = nullptr;
    };

    void Run() {
        all.clear();
        moved.clear();
        triggers.ForEach([this](Collider& trigger) {
            Observe(trigger);
            all.push_back({trigger._volume.center, trigger._reach, &trigger});
            if (trigger._hasMoved) moved.push_back(all.back());
        });

        before.swap(touching);
        touching.clear();
        visitors.ForEach([this](Collider& visitor) {
            Observe(visitor);
            // With 100 triggers of which 2 have moved, a still visitor is tested against 2 and a
            // moved one against 100.
            Test(visitor, visitor._hasMoved ? all : moved);
        });
        // Pairs in which neither side moved were not tested above. Dropped here, they would count
        // as new entries later.
        for (const Contact& contact : before) {
            if (contact.IsCurrent() && !contact.visitor->_hasMoved && !contact.trigger->_hasMoved) {
                touching.push_back(contact);
            }
        }
        // The carried contacts were appended last, and the walk in `Step` needs both lists in
        // order.
        std::ranges::sort(touching, {}, &Contact::serials);
    }

    void Test(Collider& visitor, std::span<const Bound> bounds) {
        const Vec3 center = visitor._volume.center;
        const float reach = visitor._reach;
        for (const Bound& bound : bounds) {
            const Vec3 gap = bound.center - center;
            if (glm::dot(gap, gap) > (bound.reach + reach) * (bound.reach + reach)) continue;
            Collider& trigger = *bound.trigger;
            if (&trigger.Object() == &visitor.Object() || !trigger._volume.Overlaps(visitor._volume)) continue;
            touching.push_back({{visitor._serial, trigger._serial}, visitor, trigger});
        }
    }

    std::vector<Bound> all;
    std::vector<Bound> moved;
    std::vector<Contact> before;
    std::vector<Contact> touching;
};

void Triggers::Add(Collider& collider) {
    collider._serial = ++lastSerial;
    // With no version seen, the first `Observe` counts as a move and measures the volume.
    collider._seenVersion.reset();
    (collider.IsTrigger() ? triggers : visitors).Add(collider);
}

void Triggers::Remove(Collider& collider) {
    // `IsTrigger` picks the roster again here, so its answer must not change while the collider is
    // in.
    collider._serial = 0;
    (collider.IsTrigger() ? triggers : visitors).Remove(collider);
}

void Triggers::Step() {
    static Search search;
    search.Run();
    auto known = search.before.begin();
    for (const Contact& contact : search.touching) {
        while (known != search.before.end() && known->serials < contact.serials) ++known;
        // A notification earlier in this loop may have switched off either collider, hence the
        // second check.
        if ((known != search.before.end() && known->serials == contact.serials) || !contact.IsCurrent()) continue;
        SceneObject& trigger = contact.trigger->Object();
        SceneObject& visitor = contact.visitor->Object();
        trigger.NotifyTriggerEnter(visitor);
        visitor.NotifyTriggerEnter(trigger);
    }
}

void Triggers::Observe(Collider& collider) {
    const std::uint32_t version = collider.Pose().Version();
    collider._hasMoved = std::exchange(collider._seenVersion, version) != version;
    if (!collider._hasMoved) return;
    collider._volume = collider.WorldVolume();
    collider._reach = collider._volume.Reach();
}

}  // namespace Qwyn
