#pragma once

namespace Qwyn {

class Collider;

/// Finds the visitors that have entered a trigger, and tells both objects. It looks only at pairs of which one side has
/// moved, so its cost is linear in the visitors.
class Triggers {
public:
    static void Add(Collider& collider);
    static void Remove(Collider& collider);

    /// The frame loop's entry. Contacts are reported in the order in which their visitors, then their triggers, were
    /// activated.
    static void Step();

private:
    struct Contact;
    struct Search;

    static void Observe(Collider& collider);
};

}  // namespace Qwyn
