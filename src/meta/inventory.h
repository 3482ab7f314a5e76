#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/runtime/asset.h"
#include "platform/runtime/color.h"
#include "platform/runtime/component.h"

namespace Qwyn {

class Image;
class QwynInventory;
class Sprite;
class Template;

enum class Rare : std::int32_t { Common, Rare, Epic, Legendary };

/// Base of one cell of an inventory.
class QwynItemUI : public Component {
public:
    static void Describe(Fields<QwynItemUI>& fields);

    static Color GetColorRare(Rare rare);

    virtual void Init(QwynInventory& inventory);
    /// Bind the cell's button to it.
    virtual void Click() = 0;
    void SetIcons(Ref<Sprite> icon);

    Ref<Image> icons;
    Ref<QwynInventory> CurrentInventory;
};

/// Base of the asset of one kind of item. An inventory holds copies of it.
class QwynItem : public Asset {
public:
    static constexpr std::string_view kFolder = "items";

    static void Describe(Fields<QwynItem>& fields);

    virtual void Init(QwynInventory& inventory, QwynItemUI& ui);
    /// Moves the item's cell among the others.
    virtual void SetSiblingIndex(std::int32_t index);

    Ref<Sprite> icons;
    Rare rare = Rare::Common;
    Ref<QwynInventory> CurrentInventory;
    Ref<QwynItemUI> CurrentUi;

protected:
    QwynItem() = default;
};

/// A bounded list of items with one cell each, rarest first and otherwise in the order added.
///
/// It is no component: whoever makes one owns it. Its items end with it, and their cells stay in the scene.
class QwynInventory final : public EngineObject {
public:
    /// `cell` carries a `QwynItemUI`. The parent of the optional tools panel must cover `content`.
    QwynInventory(Ref<Transform> content, Ref<Template> cell, std::int32_t capacity, Ref<SceneObject> tools = {});
    ~QwynInventory() override;

    std::int32_t GetSizeInventory() const { return static_cast<std::int32_t>(myItems.size()); }
    /// In the order shown.
    std::span<const Ref<QwynItem>> MyItems() const { return myItems; }

    /// Adds a copy of the item; false when there is no room.
    bool AddItems(const QwynItem& item);
    /// Adds all of them or, when they do not fit, none.
    bool AddItems(const std::vector<Ref<QwynItem>>& items);

    QwynItemUI& CreateCell();
    void SortList();
    /// Puts the tools panel over the cell. `hide` becomes its active state, so true shows it.
    void HideTools(const QwynItemUI& itemUI, bool hide) const;

private:
    std::int32_t countGrid;
    Ref<Transform> contentInventory;
    Ref<Template> prefabGrid;
    std::vector<Ref<QwynItem>> myItems;
    Ref<SceneObject> objectTools;
};

}  // namespace Qwyn
