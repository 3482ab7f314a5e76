/*
 * Wraps one Bullet world that holds obstacles and dynamic bodies. The world is made on first use
 * and shared by everything here. Before a step or a query, RefreshAll rebuilds the obstacles whose
 * transform has changed, so both see current positions. Bodies and query probes are filtered to
 * meet obstacles alone, and the broadphase searches for pairs from the obstacles' side to match.
 */
#include "platform/physics/simulation.h"

#include <utility>

#include "platform/physics/bullet.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace Qwyn {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kFriction = 0.8f;
// Two sides of 0.55 give a contact about 0.3.
constexpr float kBounce = 0.55f;  ///< Of each side; a contact has the product.
constexpr float kSpinDrag = 0.3f;

// The layers serve as bit masks, so each needs a bit of its own.
constexpr int kObstacleLayer = 1;
constexpr int kBodyLayer = 2;

/// The library's pools would otherwise take several megabytes; it falls back on the heap when they run out.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return pools;
}

/// Looks for pairs from the side of the obstacles alone. Left to itself the library would find every two bodies that
/// touch before it asked their layers, which takes quadratic time in a cloud of them.
struct ObstacleBroadphase : btDbvtBroadphase {
    struct PairMaker : btBroadphaseAabbCallback {
        PairMaker(btOverlappingPairCache& pairs, btBroadphaseProxy& obstacle) : pairs(pairs), obstacle(obstacle) {}

        bool process(const btBroadphaseProxy* other) override {
            pairs.addOverlappingPair(&obstacle, const_cast<btBroadphaseProxy*>(other));
            return true;
        }

        btOverlappingPairCache& pairs;
        btBroadphaseProxy& obstacle;
    };

    // While this is set, the library does not search for pairs as objects are added or moved.
    ObstacleBroadphase() { m_deferedcollide = true; }

    void calculateOverlappingPairs(btDispatcher* dispatcher) override {
        // With no search put off until now, the base only drops the pairs that have parted.
        m_deferedcollide = false;
        btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
        // Set again so that changes made before the next step start no search either.
        m_deferedcollide = true;
        for (btBroadphaseProxy* obstacle : obstacles) {
            PairMaker maker(*m_paircache, *obstacle);
            aabbTest(obstacle->m_aabbMin, obstacle->m_aabbMax, maker);
        }
    }

    // Not owned. Obstacle::Solid adds its proxy here and takes it out again.
    std::vector<btBroadphaseProxy*> obstacles;
};

struct Machinery {
    // Bounds are updated in a step only for objects that are active, not for all.
    Machinery() { world.setForceUpdateAllAabbs(false); }

    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    ObstacleBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared last, since it points to the members above: it is built after them and destroyed
    // before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

std::unique_ptr<Machinery> machinery;
std::vector<Obstacle*> obstacles;

btDiscreteDynamicsWorld& World() {
    if (!machinery) machinery = std::make_unique<Machinery>();
    return machinery->world;
}

struct DeepestContact : btCollisionWorld::ContactResultCallback {
    explicit DeepestContact(const btCollisionObject& probe) : probe(probe) {
        // The probe poses as a body, so it meets exactly what a solid body would.
        m_collisionFilterGroup = kBodyLayer;
        m_collisionFilterMask = kObstacleLayer;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Distances are negative in an overlap. Contacts that are apart or no deeper than the
        // deepest so far are dropped: with a way out 0.1 long, a distance of -0.2 replaces it and
        // -0.05 does not.
        if (-point.getDistance() <= glm::length(wayOut)) return 0;
        // The normal points towards the first object, so it is turned round when the probe is the
        // second. The way out then leads the probe away from the obstacle.
        const float side = first->getCollisionObject() == &probe ? 1 : -1;
        wayOut = FromBullet(point.m_normalWorldOnB) * (-point.getDistance() * side);
        return 0;
    }

    const btCollisionObject& probe;
    Vec3 wayOut;
};

}  // namespace

void Simulation::Step() {
    Obstacle::RefreshAll();
    // With 0 substeps the library takes a single step of exactly this length instead of dividing
    // up time itself.
    World().stepSimulation(Time::kFixedStep, 0);
}

Vec3 Simulation::WayOut(const Volume& volume) {
    // Queries can come between steps, after an obstacle has moved, so they refresh for themselves.
    Obstacle::RefreshAll();
    const auto shape = MakeShape(volume);
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(ToBullet(volume.center, volume.rotation));
    DeepestContact contact(probe);
    World().contactTest(&probe, contact);
    // Stays zero when nothing overlaps, which callers can take as the sign to stop.
    return contact.wayOut;
}

void Simulation::Shutdown() { machinery.reset(); }

struct Obstacle::Solid {
    explicit Solid(const std::vector<Volume>& volumes) {
        for (const Volume& volume : volumes) {
            // The volumes are in world space, so the children carry the placement and the object
            // itself stays at the origin. The compound does not own its children; `shapes` keeps
            // them alive.
            whole.addChildShape(ToBullet(volume.center, volume.rotation), shapes.emplace_back(MakeShape(volume)).get());
        }
        object.setCollisionShape(&whole);
        object.setFriction(kFriction);
        object.setRestitution(kBounce);
        World().addCollisionObject(&object, kObstacleLayer, kBodyLayer);
        // The proxy exists only once the object has been added to the world.
        machinery->broadphase.obstacles.push_back(object.getBroadphaseHandle());
    }
    ~Solid() {
        // Must come before the removal, which destroys the proxy.
        std::erase(machinery->broadphase.obstacles, object.getBroadphaseHandle());
        World().removeCollisionObject(&object);
    }

    std::vector<std::unique_ptr<btConvexShape>> shapes;
    btCompoundShape whole;
    btCollisionObject object;
};

Obstacle::Obstacle(const Transform& pose, Source source) : _pose(pose), _source(std::move(source)) {
    // The list holds this address, so an obstacle must stay where it was built until its
    // destructor takes it out.
    obstacles.push_back(this);
}

Obstacle::~Obstacle() { std::erase(obstacles, this); }

void Obstacle::RefreshAll() {
    for (Obstacle* obstacle : obstacles) {
        const std::uint32_t version = obstacle->_pose.Version();
        // The version is stored before the build, so a build that throws is not tried again until
        // the transform changes.
        if (std::exchange(obstacle->_builtVersion, version) == version) continue;
        // The new solid is complete before the old one goes, so a source that throws leaves the
        // old one in place.
        Guarded([obstacle] { obstacle->_solid = std::make_unique<Solid>(obstacle->_source()); });
    }
}

struct DynamicBody::Parts {
    // Bodies meet nothing but obstacles, so their mass makes no difference here.
    explicit Parts(const Volume& volume) : shape(MakeShape(volume)), body(1, nullptr, shape.get(), Inertia(*shape)) {}

    static btVector3 Inertia(const btConvexShape& shape) {
        btVector3 inertia;
        shape.calculateLocalInertia(1, inertia);
        return inertia;
    }

    // Must stay above `body`, whose construction uses the shape.
    std::unique_ptr<btConvexShape> shape;
    btRigidBody body;
};

DynamicBody::DynamicBody(const Volume& volume, bool isSolid, Vec3 spin)
    : _parts(std::make_unique<Parts>(volume)), _isSolid(isSolid) {
    btRigidBody& body = _parts->body;
    body.setCenterOfMassTransform(ToBullet(volume.center, volume.rotation));
    body.setAngularVelocity(ToBullet(spin));
    body.setFriction(kFriction);
    body.setRestitution(kBounce);
    // Keeps a resting body from falling asleep, so it still reacts when driven or when its
    // obstacle goes away.
    body.setActivationState(DISABLE_DEACTIVATION);
    // A mask of 0 meets nothing, so a body that is not solid falls through obstacles.
    World().addRigidBody(&body, kBodyLayer, isSolid ? kObstacleLayer : 0);
}

// The world holds a bare pointer to the body, so it must let go before the parts are destroyed.
DynamicBody::~DynamicBody() { World().removeRigidBody(&_parts->body); }

Placement DynamicBody::Where() const {
    return {FromBullet(_parts->body.getCenterOfMassPosition()), FromBullet(_parts->body.getOrientation())};
}

Vec3 DynamicBody::Velocity() const { return FromBullet(_parts->body.getLinearVelocity()); }

Vec3 DynamicBody::Spin() const { return FromBullet(_parts->body.getAngularVelocity()); }

void DynamicBody::Drive(Vec3 velocity, bool useGravity, float drag) {
    _parts->body.setLinearVelocity(ToBullet(velocity));
    // Adding a body to the world gives it the world's own gravity, so it is set here before each
    // step.
    _parts->body.setGravity({0, useGravity ? -kGravity : 0, 0});
    // Damping is the share lost in a second: a drag of 0.2 leaves about 80% of the speed, and the
    // spin keeps about 70%.
    _parts->body.setDamping(drag, kSpinDrag);
}

}  // namespace Qwyn
