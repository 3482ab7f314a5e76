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
    fields.Add("content", &QwynTestInventory::_content);
    fields.Add("prefab", &QwynTestInventory::_prefab);
    fields.Add("testItems", &QwynTestInventory::_testItems);
    fields.Add("panelTools", &QwynTestInventory::_panelTools);
    fields.Add("toolsContent", &QwynTestInventory::_toolsContent);
    fields.Add("inventoryTabs", &QwynTestInventory::_inventoryTabs);
    fields.Add("inventoryLoadoutTabs", &QwynTestInventory::_inventoryLoadoutTabs);
    fields.Operation("OpenTabTypeInv", &QwynTestInventory::OpenTabTypeInv);
    fields.Operation("OpenLoadoutTabs", &QwynTestInventory::OpenLoadoutTabs);
}

void QwynTestInventory::HideTools(const QwynUiItemWeapons& cell, bool hide) const {
    _spawnPanelTools->Pose().SetLocalPosition(cell.Pose().LocalPosition());
    _spawnPanelTools->SetActive(hide);
}

void QwynTestInventory::OnStart() {
    if (_panelTools) {
        _spawnPanelTools = _panelTools->Instantiate(_toolsContent->Object());
        _spawnPanelTools->SetActive(false);
    }
    _inventoryWeapons.emplace(_content, _prefab, kCapacity, _spawnPanelTools);
    _inventoryTabs.OpenTab(0);
    _inventoryLoadoutTabs.OpenTab(0);
}

void QwynTestInventory::OnUpdate() {
    if (!_inventoryWeapons || !Input::KeyWentDown(Key::S) || _testItems.empty()) return;
    _inventoryWeapons->AddItems(*_testItems[Random::Index(_testItems.size())]);
}

void QwynTestOpeningChest::Describe(Fields<QwynTestOpeningChest>& fields) {
    fields.Add("chests", &QwynTestOpeningChest::_chests);
    fields.Add("content", &QwynTestOpeningChest::_content);
    fields.Add("prefab", &QwynTestOpeningChest::_prefab);
}

void QwynTestOpeningChest::OnStart() { _chestTest.emplace(_content, _prefab); }

void QwynTestOpeningChest::OnUpdate() {
    if (!_chestTest || !Input::KeyWentDown(Key::A) || _chests.empty()) return;
    _chestTest->AddElement(*_chests[Random::Index(_chests.size())]);
}

}  // namespace Qwyn
