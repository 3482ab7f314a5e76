/*
 * Opens the review window and turns the chosen number of stars into a link. A tap goes through
 * `ShowEnabledStar`, which repaints the row and then hands the count to `ResultRating`.
 * `QwynReview` keeps no state, so each call stands alone.
 */
#include "ui/review.h"

#include <fmt/format.h>

#include "platform/canvas/image.h"
#include "platform/canvas/sprite.h"
#include "platform/content/fields.h"
#include "platform/host/links.h"
#include "platform/runtime/application.h"
#include "ui/ui_manager.h"

namespace Qwyn {

// The name has to match the group's `nameGroup` exactly, or the manager logs an error and opens
// nothing.
void QwynReview::ShowReview() { QwynUiManager::Instance()->InitWindowFindByName("Review"); }

void QwynReview::ResultRating(std::int32_t rating) {
    if (rating >= 1 && rating <= 3) Links::Open(URLWebsite);
    if (rating == 4 || rating == 5) OpenStore();
}

void QwynReview::OpenStore() {
    // On any other platform the call does nothing.
    if (Application::Info.platform == PlatformKind::Android) {
        Links::Open("market://details?id=" + Application::Info.identifier);
    } else if (Application::Info.platform == PlatformKind::Ios) {
        Links::Open(fmt::format("itms-apps://apps.apple.com/app/id{}?action=write-review", AppleID));
    }
}

void QwynUiWindowReview::Describe(Fields<QwynUiWindowReview>& fields) {
    fields.Add("stars", &QwynUiWindowReview::stars);
    fields.Add("starEnabled", &QwynUiWindowReview::starEnabled);
    fields.Add("starDisable", &QwynUiWindowReview::starDisable);
    fields.Operation("ShowEnabledStar", &QwynUiWindowReview::ShowEnabledStar);
}

void QwynUiWindowReview::ShowEnabledStar(std::int32_t count) {
    // With five stars and a count of 3, indexes 0 to 2 are lit and 3 and 4 are not.
    for (std::int32_t i = 0; i < std::ssize(stars); ++i) stars[i]->SetSprite(i < count ? starEnabled : starDisable);
    // Activation passes 0, which is outside both rating ranges, so resetting the row opens no
    // link.
    QwynReview::ResultRating(count);
}

}  // namespace Qwyn
