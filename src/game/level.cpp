/*
 * Binds a level's references to its content fields and derives the spawn pose from the track. Both
 * getters sample the same distance, so place and direction belong together.
 */
#include "game/level.h"

#include "game/finish_scene.h"
#include "platform/content/fields.h"
#include "platform/motion/spline.h"

using namespace Qwyn;

void Level::Describe(Fields<Level>& fields) {
    fields.Add("endPoint", &Level::endPoint);
    fields.Add("pointCatScene", &Level::pointCatScene);
    fields.Add("_finalScene", &Level::_finalScene);
    fields.Add("spline", &Level::spline);
}

// On a track of 100 units this is 5 units along.
Vec3 Level::GetPointSpawnPlayer() const { return spline->SampleAt(kStart * spline->Length()).location; }

Quat Level::GetRotationSpawnPlayer() const { return spline->SampleAt(kStart * spline->Length()).rotation; }
