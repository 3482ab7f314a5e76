#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/component.h"

namespace Qwyn {

class Animator;
class Image;
class Sprite;

enum class StateStar : std::int32_t { Disable, Enable };

/// One star of a `QwynStarPanel`. Its animator's flag "Hide" is set while the star is lit.
class QwynStar : public Component {
public:
    static void Describe(Fields<QwynStar>& fields);

    void SetStateStar(StateStar stateStar);

private:
    Ref<Image> image;
    Ref<Sprite> iconDisabledStar;
    Ref<Sprite> iconEnabledStar;
    Ref<Animator> _animator;
    StateStar _stateStar = StateStar::Disable;
};

/// Lights the stars on the children of an object, one after another.
class QwynStarPanel {
public:
    explicit QwynStarPanel(const SceneObject& content);

    /// The caller starts this on a component of its own, and keeps the panel for as long as it runs.
    Routine ShowStars(std::int32_t count);
    /// Has no effect.
    void SetCountEnableStar(std::int32_t /*countStar*/, float /*delay*/) const {}
    /// Whether the last `ShowStars` has finished.
    bool WaitPanelCompleted() const { return isPanelCompleted; }

private:
    std::vector<Ref<QwynStar>> _spawnStar;
    bool isPanelCompleted = false;
};

}  // namespace Qwyn
