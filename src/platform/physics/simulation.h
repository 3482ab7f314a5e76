#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/volume.h"
#include "platform/runtime/transform.h"

namespace Qwyn {

/// The world in which dynamic bodies meet obstacles. It is made when it is first needed, and obstacles enter it only
/// then, so a level in which nothing flies pays nothing for it.
class Simulation {
public:
    /// Moves every `DynamicBody` on by one fixed step.
    static void Step();
    /// The shortest way out of the obstacle in which the volume lies deepest; zero when it is free.
    static Vec3 WayOut(const Volume& volume);
    static void Shutdown();
};

/// Solid volumes that stay with a transform. Whoever makes one drops it before the transform goes.
class Obstacle {
public:
    /// Gives the volumes in world space. It is asked again after the transform has moved.
    using Source = std::function<std::vector<Volume>()>;

    Obstacle(const Transform& pose, Source source);
    Obstacle(const Obstacle&) = delete;
    ~Obstacle();

    /// Brings the world up to date with every obstacle.
    static void RefreshAll();

private:
    struct Solid;

    const Transform& _pose;
    Source _source;
    std::optional<std::uint32_t> _builtVersion;
    std::unique_ptr<Solid> _solid;
};

/// A volume in flight.
class DynamicBody {
public:
    /// `spin` is in radians a second about the world axes. A body that is not solid passes through obstacles.
    DynamicBody(const Volume& volume, bool isSolid, Vec3 spin);
    DynamicBody(const DynamicBody&) = delete;
    ~DynamicBody();

    bool IsSolid() const { return _isSolid; }
    /// Its centre and rotation.
    Placement Where() const;
    Vec3 Velocity() const;
    Vec3 Spin() const;
    /// Sets what the next step starts from.
    void Drive(Vec3 velocity, bool useGravity, float drag);

private:
    struct Parts;

    std::unique_ptr<Parts> _parts;
    bool _isSolid;
};

}  // namespace Qwyn
