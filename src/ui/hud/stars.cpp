/*
 * Draws single stars as lit or unlit and lights a row of them in sequence. The panel collects the
 * stars once, in its constructor, and ShowStars then drives them through SetStateStar. Completion
 * is polled through a flag that ShowStars clears at its start and sets at its end.
 */
#include "ui/hud/stars.h"

#include "platform/canvas/image.h"
#include "platform/canvas/sprite.h"
#include "platform/content/fields.h"
#include "platform/motion/animator.h"

namespace Qwyn {
namespace {

constexpr double kTimeBetweenStars = 0.2;
constexpr std::string_view kHide = "Hide";  ///< Set while the star is lit.

}  // namespace

void QwynStar::Describe(Fields<QwynStar>& fields) {
    fields.Add("image", &QwynStar::image);
    fields.Add("iconDisabledStar", &QwynStar::iconDisabledStar);
    fields.Add("iconEnabledStar", &QwynStar::iconEnabledStar);
    fields.Add("_animator", &QwynStar::_animator);
    fields.Operation("SetStateStar", &QwynStar::SetStateStar);
    fields.SetsOnAnimator("_animator", &QwynStar::_animator, {.flags = {kHide}});
}

void QwynStar::SetStateStar(StateStar stateStar) {
    _stateStar = stateStar;
    RequireMember("stateStar", _stateStar);
    const bool isLit = _stateStar == StateStar::Enable;
    image->SetSprite(isLit ? iconEnabledStar : iconDisabledStar);
    _animator->SetFlag(kHide, isLit);
}

QwynStarPanel::QwynStarPanel(const SceneObject& content) {
    // Every child must carry a QwynStar, as ShowStars calls each entry unchecked. Child order is
    // lighting order.
    for (const auto& child : content.Children()) _spawnStar.push_back(child->Get<QwynStar>());
}

Routine QwynStarPanel::ShowStars(std::int32_t count) {
    // Puts the whole row out at once; otherwise stars lit by an earlier showing would stay lit
    // until the loop reached them.
    for (const Ref<QwynStar>& star : _spawnStar) star->SetStateStar(StateStar::Disable);
    isPanelCompleted = false;
    for (std::int32_t i = 0; i < std::ssize(_spawnStar); ++i) {
        // Only stars to be lit cost a wait. With three stars and a count of 2, they light at 0.2
        // and 0.4 seconds and the routine then ends without a third wait.
        if (i < count) co_await Seconds(kTimeBetweenStars);
        _spawnStar[i]->SetStateStar(i < count ? StateStar::Enable : StateStar::Disable);
    }
    isPanelCompleted = true;
}

}  // namespace Qwyn
