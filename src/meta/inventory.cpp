/*
 * Keeps a bounded, sorted list of item copies and one scene cell for each. Adding an item copies
 * the asset, instantiates a cell, links the two to each other and to the inventory, and then sorts
 * the list and moves the cells to match. Cells reach back through their inventory reference to
 * place the shared tools panel.
 */
#include "meta/inventory.h"

#include <algorithm>

#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/content/asset_copy.h"
#include "platform/content/fields.h"
#include "platform/content/template.h"
#include "platform/runtime/errors.h"

namespace Qwyn {

void QwynItemUI::Describe(Fields<QwynItemUI>& fields) {
    fields.Add("icons", &QwynItemUI::icons);
    fields.Operation("Click", &QwynItemUI::Click);
}

Color QwynItemUI::GetColorRare(Rare rare) {
    switch (rare) {
        case Rare::Common: return {0.49f, 0.54f, 0.57f, 1};
        case Rare::Rare: return {0.10f, 0.24f, 0.53f, 1};
        case Rare::Epic: return {0.35f, 0.07f, 0.55f, 1};
        case Rare::Legendary: return {0.57f, 0.19f, 0.51f, 1};
    }
    // Reached only by a number outside the enumeration, such as 4.
    throw ArgumentOutOfRange("rare", rare);
}

void QwynItemUI::Init(QwynInventory& inventory) { CurrentInventory = inventory; }

void QwynItemUI::SetIcons(Ref<Sprite> icon) { icons->SetSprite(icon); }

void QwynItem::Describe(Fields<QwynItem>& fields) {
    fields.Add("icons", &QwynItem::icons);
    fields.Add("rare", &QwynItem::rare);
}

void QwynItem::Init(QwynInventory& inventory, QwynItemUI& ui) {
    CurrentInventory = inventory;
    CurrentUi = ui;
}

void QwynItem::SetSiblingIndex(std::int32_t index) {
    // An item without a living cell is passed over.
    if (CurrentUi) CurrentUi->Object().SetSiblingIndex(static_cast<std::size_t>(index));
}

QwynInventory::QwynInventory(Ref<Transform> content, Ref<Template> cell, std::int32_t capacity, Ref<SceneObject> tools)
    : countGrid(capacity), contentInventory(content), prefabGrid(cell), objectTools(tools) {}

QwynInventory::~QwynInventory() {
    // The entries are copies made by `AddItems`, so destroying them leaves the source assets
    // alone.
    for (const Ref<QwynItem>& item : myItems) {
        if (item) Destroy(*item);
    }
}

bool QwynInventory::AddItems(const QwynItem& item) {
    // Tested before anything is created, so a refused item leaves neither a copy nor a cell
    // behind.
    if (GetSizeInventory() >= countGrid) return false;
    QwynItem& copy = CopyAsset(item);
    copy.Init(*this, CreateCell());
    myItems.push_back(copy);
    SortList();
    return true;
}

bool QwynInventory::AddItems(const std::vector<Ref<QwynItem>>& items) {
    // With 28 of 30 cells taken, two items fit, while three are refused as a whole.
    if (GetSizeInventory() + std::ssize(items) > countGrid) return false;
    for (const Ref<QwynItem>& item : items) AddItems(*item);
    return true;
}

QwynItemUI& QwynInventory::CreateCell() {
    QwynItemUI& cell = prefabGrid->Instantiate(contentInventory->Object()).Require<QwynItemUI>();
    cell.Init(*this);
    return cell;
}

void QwynInventory::SortList() {
    // Stability keeps equal rarities in the order added: common A, epic B, common C becomes B, A,
    // C.
    std::ranges::stable_sort(myItems, std::greater(), [](const Ref<QwynItem>& item) { return item->rare; });
    for (std::int32_t index = 0; index < GetSizeInventory(); ++index) myItems[index]->SetSiblingIndex(index);
}

void QwynInventory::HideTools(const QwynItemUI& itemUI, bool hide) const {
    if (!objectTools) return;
    // Only x and y of the cell's position are used.
    objectTools->Require<RectTransform>().SetAnchoredPosition(Vec2(itemUI.Pose().LocalPosition()));
    objectTools->SetActive(hide);
}

}  // namespace Qwyn
