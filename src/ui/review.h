#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/component.h"

namespace Qwyn {

class Image;
class Sprite;

/// Asks the player for a rating, in the window group "Review".
class QwynReview {
public:
    // A release fills these in. An empty link opens nothing.
    static constexpr std::string_view URLMerch = "";
    static constexpr std::string_view URLWebsite = "";
    static constexpr std::string_view AppleID = "";

    static void ShowReview();
    /// 1 to 3 open the website, 4 and 5 the phone's store. Any other rating does nothing.
    static void ResultRating(std::int32_t rating);

private:
    static void OpenStore();
};

/// The row of stars in the review window. It comes up unlit.
class QwynUiWindowReview : public Component {
public:
    static void Describe(Fields<QwynUiWindowReview>& fields);

    /// Lights that many stars and submits the rating at once.
    void ShowEnabledStar(std::int32_t count);

private:
    void OnActivate() override { ShowEnabledStar(0); }

    std::vector<Ref<Image>> stars;
    Ref<Sprite> starEnabled;
    Ref<Sprite> starDisable;
};

}  // namespace Qwyn
