/*
 * Keeps the active suns and skies in rosters, so that `Current` gives the renderer's settings from
 * the newest of each, and declares their fields with the ranges they may take. Activation and
 * deactivation are what put them in and take them out.
 */
#include "platform/render/environment.h"

#include "platform/content/fields.h"
#include "platform/runtime/roster.h"

namespace Qwyn {
namespace {

Roster<Sun> suns;
Roster<Sky> skies;

}  // namespace

void Sun::Describe(Fields<Sun>& fields) {
    fields.Add("color", &Sun::color);
    fields.Add("intensity", &Sun::intensity).Range(0, 10);
    fields.Add("shadowStrength", &Sun::shadowStrength).Range(0, 1);
    fields.Add("shadowDistance", &Sun::shadowDistance).Range(1, 1000);
}

Ref<Sun> Sun::Current() { return suns.Newest(); }

void Sun::OnActivate() { suns.Add(*this); }

void Sun::OnDeactivate() { suns.Remove(*this); }

void Sky::Describe(Fields<Sky>& fields) {
    fields.Add("zenith", &Sky::zenith);
    fields.Add("horizon", &Sky::horizon);
    fields.Add("horizonAngle", &Sky::horizonAngle).Range(-60, 30);
    // Starting at 1 keeps the gradient from having no height.
    fields.Add("gradientHeight", &Sky::gradientHeight).Range(1, 60);
    fields.Add("ambientAbove", &Sky::ambientAbove);
    fields.Add("ambientBelow", &Sky::ambientBelow);
    fields.Add("sea", &Sky::sea);
    fields.Add("seaLevel", &Sky::seaLevel);
    fields.Add("fogStart", &Sky::fogStart).Range(0, 100'000);
    fields.Add("fogEnd", &Sky::fogEnd).Range(1, 100'000);
    // The ranges alone would admit a fog that starts at 200 and ends at 100, so the pair is tied
    // together as well.
    fields.InOrder("fogStart", "fogEnd");
}

Ref<Sky> Sky::Current() { return skies.Newest(); }

void Sky::OnActivate() { skies.Add(*this); }

void Sky::OnDeactivate() { skies.Remove(*this); }

}  // namespace Qwyn
