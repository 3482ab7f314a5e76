/*
 * Builds the main canvas with the windows of the configured groups, and opens and closes those
 * groups. The queued function creates the singleton, `OnStart` loads the settings asset, and
 * `InitWindows` can build something only after that. The other methods reach the groups through
 * `Groups()`, which is empty without settings, so they then find nothing to act on.
 * `openWindowGroups` is the history that `OpenLastWindow` steps back through.
 */
#include "ui/ui_manager.h"

#include <fmt/format.h>

#include "boot/loader.h"
#include "platform/canvas/font.h"
#include "platform/canvas/rect_transform.h"
#include "platform/content/fields.h"
#include "platform/content/resources.h"
#include "ui/review.h"

namespace Qwyn {

void QwynUiManagerSettings::Describe(Fields<QwynUiManagerSettings>& fields) {
    fields.Add("mainCanvas", &QwynUiManagerSettings::mainCanvas).Required().NeedsOnRoot({Holding<RectTransform>()});
    fields.Add("windowGroups", &QwynUiManagerSettings::windowGroups);
    fields.Add("fontAsset", &QwynUiManagerSettings::fontAsset).Optional();
    fields.Operation("OpenReview", &QwynUiManagerSettings::OpenReview);
    fields.Operation("ResultReview", &QwynUiManagerSettings::ResultReview);
}

void QwynUiManagerSettings::OpenReview() { QwynReview::ShowReview(); }

void QwynUiManagerSettings::ResultReview(std::int32_t result) { QwynReview::ResultRating(result); }

void QwynUiManager::SubsystemRegistration() {
    QwynLoader::SystemsInitializeFuncListFirstPriority.Add([] {
        InstantiateSingleton(true);
        QwynLog::Log(SystemName, "init");
    });
}

void QwynUiManager::InitWindows() {
    // The flag stays false during the build and also when the settings are absent, so true means
    // that the canvas and its windows exist.
    isInitAllWindow = false;
    if (!settings) return;

    SceneObject& canvas = settings->mainCanvas->Instantiate();
    mainCanvas = canvas.Require<RectTransform>();
    for (const Ref<QwynUiWindowGroup>& group : Groups()) group->InitWindows(canvas);
    canvas.SetParent(Object());
    isInitAllWindow = true;
}

void QwynUiManager::InitWindowFindByName(std::string_view names) const {
    for (const Ref<QwynUiWindowGroup>& group : Groups()) {
        // The first group with the name wins, so a later one with the same name is not reached
        // this way.
        if (group->nameGroup == names) return group->OpenWindow();
    }
    QwynLog::LogError(SystemName, fmt::format("Окно {} не существует!", names));
}

void QwynUiManager::CloseAllGroup() const {
    for (const Ref<QwynUiWindowGroup>& group : Groups()) group->CloseWindow();
}

void QwynUiManager::OpenLastWindow() {
    // Going back needs a current and an earlier entry, and a group whose object is called "Lobby"
    // is never left this way.
    if (openWindowGroups.size() < 2 || openWindowGroups.back()->Name() == "Lobby") return;
    // With A, B and C in the history this picks B. The handle is a copy, so it stays valid even if
    // the list changes while the group opens.
    const Ref<QwynUiWindowGroup> previous = openWindowGroups[openWindowGroups.size() - 2];
    previous->OpenWindow();
    // The entry is searched for again instead of reusing its index, and the first match is
    // removed. It must still be in the list at this point, as `erase` needs a real element.
    openWindowGroups.erase(std::ranges::find(openWindowGroups, previous));
}

void QwynUiManager::OnStart() {
    QwynSingleton::OnStart();
    settings = Resources::Load<QwynUiManagerSettings>("QwynUiManagerSettings");
    // Without it no window opens.
    if (!settings) {
        QwynLog::LogMissing(Resources::FileOf<QwynUiManagerSettings>("QwynUiManagerSettings"), SystemName,
                            "QwynUiSettings Not Loaded == null");
    }
}

std::span<const Ref<QwynUiWindowGroup>> QwynUiManager::Groups() const {
    if (!settings) return {};
    // The span looks into the asset's own list, so `windowGroups` must not be resized while a loop
    // runs over it.
    return settings->windowGroups;
}

}  // namespace Qwyn
