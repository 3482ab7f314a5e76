#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "meta/chests.h"
#include "meta/weapons.h"
#include "ui/tab_bar.h"

namespace Qwyn {

/// Builds an inventory of 30 cells, and adds a random test item on each press of the key S.
class QwynTestInventory final : public Component {
public:
    static void Describe(Fields<QwynTestInventory>& fields);

    void OpenTabTypeInv(std::int32_t id) { inventoryTabs.OpenTab(id); }
    void OpenLoadoutTabs(std::int32_t id) { inventoryLoadoutTabs.OpenTab(id); }
    /// Moves the tools panel to the cell. `hide` becomes its active state, so true shows it.
    void HideTools(const QwynUiItemWeapons& cell, bool hide) const;

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<Transform> content;
    Ref<Template> prefab;
    std::vector<Ref<QwynItem>> testItems;
    Ref<Template> panelTools;
    Ref<Transform> toolsContent;
    QwynTabBar inventoryTabs;
    QwynTabBar inventoryLoadoutTabs;

    Ref<SceneObject> spawnPanelTools;
    std::optional<QwynInventory> inventoryWeapons;
};

/// Builds an opening list, and adds a random test chest on each press of the key A.
class QwynTestOpeningChest final : public Component {
public:
    static void Describe(Fields<QwynTestOpeningChest>& fields);

private:
    void OnStart() override;
    void OnUpdate() override;

    std::vector<Ref<QwynChest>> chests;
    Ref<Transform> content;
    Ref<Template> prefab;

    std::optional<QwynOpeningChests> chestTest;
};

}  // namespace Qwyn
