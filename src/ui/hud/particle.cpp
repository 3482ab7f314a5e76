/*
 * Waits in a routine started on activation, then deactivates its object.
 */
#include "ui/hud/particle.h"

namespace Qwyn {
namespace {

constexpr double kShowTime = 4;

}  // namespace

Routine QwynParticleUi::HideLater() {
    co_await Seconds(kShowTime);
    Object().SetActive(false);
}

}  // namespace Qwyn
