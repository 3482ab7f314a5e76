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

    void OpenTabTypeInv(std::int32_t id) { _inventoryTabs.OpenTab(id); }
    void OpenLoadoutTabs(std::int32_t id) { _inventoryLoadoutTabs.OpenTab(id); }
    /// Moves the tools panel to the cell. `hide` becomes its active state, so true shows it.
    void HideTools(const QwynUiItemWeapons& cell, bool hide) const;

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<Transform> _content;
    Ref<Template> _prefab;
    std::vector<Ref<QwynItem>> _testItems;
    Ref<Template> _panelTools;
    Ref<Transform> _toolsContent;
    QwynTabBar _inventoryTabs;
    QwynTabBar _inventoryLoadoutTabs;

    Ref<SceneObject> _spawnPanelTools;
    std::optional<QwynInventory> _inventoryWeapons;
};

/// Builds an opening list, and adds a random test chest on each press of the key A.
class QwynTestOpeningChest final : public Component {
public:
    static void Describe(Fields<QwynTestOpeningChest>& fields);

private:
    void OnStart() override;
    void OnUpdate() override;

    std::vector<Ref<QwynChest>> _chests;
    Ref<Transform> _content;
    Ref<Template> _prefab;

    std::optional<QwynOpeningChests> _chestTest;
};

}  // namespace Qwyn
