/*
 * Lays a row of pickups along a track in one call of Init. Init stores the track and walks a
 * fraction upwards from its first value; CreateMoney places one randomly chosen template at the
 * current fraction, as a child of the track's object.
 */
#include "game/money_generator.h"

#include "game/spline_placement.h"
#include "platform/content/fields.h"
#include "platform/runtime/random.h"

using namespace Qwyn;

namespace {

constexpr std::int32_t kCount = 500;
constexpr float kFirstFraction = 0.1f;
// A fraction of the track: on one of 1000 units the pickups lie 2 units apart.
constexpr float kSpacing = 0.002f;
constexpr float kScatter = 15;

}  // namespace

void KvGeneratorMoney::Describe(Fields<KvGeneratorMoney>& fields) {
    fields.Add("_prefabsMoney", &KvGeneratorMoney::_prefabsMoney).Required().NotEmpty();
    fields.Add("_yPositions", &KvGeneratorMoney::_yPositions);
    fields.Add("_offsetRot", &KvGeneratorMoney::_offsetRot);
    fields.Add("_offsetPos", &KvGeneratorMoney::_offsetPos);
    fields.Add("_spline", &KvGeneratorMoney::_spline).Optional();  // Init brings the track.
    fields.Add("_value", &KvGeneratorMoney::_value);
    fields.Operation("Init", &KvGeneratorMoney::Init);
}

void KvGeneratorMoney::Init(Ref<Spline> spline) {
    _spline = spline;
    _value = kFirstFraction;
    for (std::int32_t i = 0; i < kCount; ++i) {
        CreateMoney();
        _value += kSpacing;
    }
}

void KvGeneratorMoney::CreateMoney() {
    Transform& pickup = _prefabsMoney[Random::Index(_prefabsMoney.size())]->Instantiate(_spline->Object()).Pose();
    // Lerp turns the fraction into a distance: 0.5 on a track of 200 units is 100.
    PlaceAt(pickup, _spline->SampleAt(Lerp(0.0f, _spline->Length(), _value)), _offsetPos, _offsetRot);
    // The parent's scale multiplies the pickup's own, so it is divided out: with 2 here and 4 on
    // the track, the pickup gets 0.5.
    pickup.SetLocalScale(Pose().LocalScale() / _spline->Pose().LocalScale());
}

Vec3 KvGeneratorMoney::GetRandomVector() const {
    return {Random::Range(-kScatter, kScatter), _yPositions, Random::Range(-kScatter, kScatter)};
}
