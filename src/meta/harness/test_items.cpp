/*
 * Drives the inventory and the chest opening list by hand from a scene. Each component builds its
 * list in `OnStart` from references set in the content, and `OnUpdate` then feeds it a randomly
 * picked asset whenever its key goes down. A click on a weapon cell goes to the inventory, which
 * moves the tools panel that was spawned here.
 */
#include "meta/harness/test_items.h"

#include "platform/content/fields.h"
#include "platform/content/template.h"
#include "platform/input/input.h"
#include "platform/runtime/random.h"

namespace Qwyn {
namespace {

constexpr std::int32_t kCapacity = 30;

}  // namespace

void QwynTestInventory::Describe(Fields<QwynTestInventory>& fields) {
    fields.Add("content", &QwynTestInventory::content);
    fields.Add("prefab", &QwynTestInventory::prefab).NeedsOnRoot({Holding<QwynItemUI>()});
    fields.Add("testItems", &QwynTestInventory::testItems);
    fields.Add("panelTools", &QwynTestInventory::panelTools).Optional();
    fields.Add("toolsContent", &QwynTestInventory::toolsContent).Optional();  // Used with panelTools.
    fields.Add("inventoryTabs", &QwynTestInventory::inventoryTabs);
    fields.Add("inventoryLoadoutTabs", &QwynTestInventory::inventoryLoadoutTabs);
    fields.Operation("OpenTabTypeInv", &QwynTestInventory::OpenTabTypeInv);
    fields.Operation("OpenLoadoutTabs", &QwynTestInventory::OpenLoadoutTabs);
}

void QwynTestInventory::HideTools(const QwynUiItemWeapons& cell, bool hide) const {
    spawnPanelTools->Pose().SetLocalPosition(cell.Pose().LocalPosition());
    spawnPanelTools->SetActive(hide);
}

void QwynTestInventory::OnStart() {
    // The panel must exist before the inventory, which receives it in its constructor. Without a
    // template the reference stays empty and the inventory skips its panel handling.
    if (panelTools) {
        spawnPanelTools = panelTools->Instantiate(toolsContent->Object());
        spawnPanelTools->SetActive(false);
    }
    // Built in place, because cells and items keep references to this very object.
    inventoryWeapons.emplace(content, prefab, kCapacity, spawnPanelTools);
    inventoryTabs.OpenTab(0);
    inventoryLoadoutTabs.OpenTab(0);
}

void QwynTestInventory::OnUpdate() {
    // The test for an empty list comes before the draw, which needs at least one entry to pick
    // from.
    if (!inventoryWeapons || !Input::KeyWentDown(Key::S) || testItems.empty()) return;
    // One asset may be drawn repeatedly, as each call adds a copy. With 30 items held, a press
    // adds nothing.
    inventoryWeapons->AddItems(*testItems[Random::Index(testItems.size())]);
}

void QwynTestOpeningChest::Describe(Fields<QwynTestOpeningChest>& fields) {
    fields.Add("chests", &QwynTestOpeningChest::chests);
    fields.Add("content", &QwynTestOpeningChest::content);
    fields.Add("prefab", &QwynTestOpeningChest::prefab).NeedsOnRoot({Holding<QwynChestUI>()});
}

void QwynTestOpeningChest::OnStart() { chestTest.emplace(content, prefab); }

void QwynTestOpeningChest::OnUpdate() {
    if (!chestTest || !Input::KeyWentDown(Key::A) || chests.empty()) return;
    chestTest->AddElement(*chests[Random::Index(chests.size())]);
}

}  // namespace Qwyn
