#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "ui/windows.h"

namespace Qwyn {

class Font;
class RectTransform;

/// The resource "QwynUiManagerSettings".
class QwynUiManagerSettings : public Asset {
public:
    static void Describe(Fields<QwynUiManagerSettings>& fields);

    // The rating flow, for buttons that are bound to this asset.
    void OpenReview();
    void ResultReview(std::int32_t result);

    Ref<Template> mainCanvas;
    std::vector<Ref<QwynUiWindowGroup>> windowGroups;
    Ref<Font> fontAsset;  ///< What `QwynUIText` applies.
};

/// The framework's window system. At the end of boot it makes one canvas with a hidden instance of every window, and
/// all of them outlive scene changes.
class QwynUiManager final : public QwynSingleton<QwynUiManager> {
public:
    static constexpr std::string_view SystemName = "QwynUiManager";

    static void SubsystemRegistration();

    /// Does nothing without the settings asset.
    void InitWindows();
    bool AwaitInitAllWindow() const { return isInitAllWindow; }

    /// Opens the first group of that `nameGroup`; that there is none is logged.
    void InitWindowFindByName(std::string_view names) const;
    void CloseAllGroup() const;
    /// Opens the group before the latest, unless the latest is the asset "Lobby". Repeated, it alternates between the
    /// last two groups and never reaches further back.
    void OpenLastWindow();

    /// The `T` of the first element of that name that has one.
    template <class T>
    Ref<T> GetUiElement(std::string_view nameElement) const {
        for (const Ref<QwynUiWindowGroup>& group : Groups()) {
            for (const Ref<QwynUiWindow>& window : group->windows) {
                for (const Ref<QwynUiElement>& element : window->ListQwynUiElements()) {
                    if (const Ref<T> found = element ? element->IsType<T>(nameElement) : nullptr) return found;
                }
            }
        }
        return {};
    }

    Ref<QwynUiManagerSettings> settings;
    Ref<RectTransform> mainCanvas;
    std::vector<Ref<QwynUiWindowGroup>> openWindowGroups;  ///< Every opening so far, oldest first.

private:
    void OnStart() override;

    std::span<const Ref<QwynUiWindowGroup>> Groups() const;

    bool isInitAllWindow = false;
};

}  // namespace Qwyn
