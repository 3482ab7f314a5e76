/*
 * Places the active children that have a RectTransform within the padded area of their parent. The
 * public Arrange gathers them and hands them to the subclass, which works out a place for each and
 * passes it to Cover together with the parent's unpadded rectangle.
 */
#include "platform/canvas/layout.h"

#include <vector>

#include "platform/content/fields.h"

namespace Qwyn {

void Layout::Describe(Fields<Layout>& fields) {
    fields.Add("spacing", &Layout::_spacing);
    fields.Add("padding", &Layout::_padding);
    fields.Add("alignment", &Layout::_alignment);
}

void Layout::Arrange(const Rect& rect) const {
    // One list for all layouts, kept for its memory. The subclass gets a view of it, so no layout
    // may be arranged from within another's Arrange.
    static std::vector<RectTransform*> items;
    items.clear();
    for (const auto& child : Object().Children()) {
        const Ref<RectTransform> item = child->ActiveSelf() ? child->Get<RectTransform>() : nullptr;
        if (item) items.push_back(item.Get());
    }
    // StackLayout divides by the count and subtracts one from it, so an empty list must not get
    // there.
    if (!items.empty()) Arrange(items, rect.Inset(_padding), rect);
}

void StackLayout::Describe(Fields<StackLayout>& fields) {
    fields.Inherit<Layout>();
    fields.Add("direction", &StackLayout::_direction);
    fields.Add("expand", &StackLayout::_expand);
}

void StackLayout::Arrange(std::span<RectTransform* const> items, const Rect& area, const Rect& rect) const {
    const bool isRow = _direction == Direction::Row;
    const int along = isRow ? 0 : 1;
    const float gaps = _spacing[along] * static_cast<float>(items.size() - 1);
    Vec2 share = area.Size();
    // Three items with a spacing of 10 in a length of 320 get 100 each.
    share[along] = (share[along] - gaps) / static_cast<float>(items.size());
    const auto sizeOf = [&](const RectTransform& item) { return _expand ? share : item.Within(rect).Size(); };

    Vec2 whole = area.Size();
    whole[along] = gaps;
    for (const RectTransform* item : items) whole[along] += sizeOf(*item)[along];

    Rect rest = area.Align(whole, Fraction(_alignment));
    Vec2 start = Fraction(_alignment);
    // A row begins at the left, a column at the top, as y points up. `rest` then loses each placed
    // item and the gap after it.
    start[along] = isRow ? 0 : 1;
    for (RectTransform* item : items) {
        const Rect place = rest.Align(sizeOf(*item), start);
        item->Cover(place, rect);
        if (isRow) {
            rest.min.x = place.max.x + _spacing.x;
        } else {
            rest.max.y = place.min.y - _spacing.y;
        }
    }
}

void GridLayout::Describe(Fields<GridLayout>& fields) {
    fields.Inherit<Layout>();
    fields.Add("cellSize", &GridLayout::_cellSize).Range(1, 10'000);
    fields.Add("columns", &GridLayout::_columns).Range(0, 1'000);
}

void GridLayout::Arrange(std::span<RectTransform* const> items, const Rect& area, const Rect& rect) const {
    constexpr float kRoundingSlack = 0.01f;
    const Vec2 pitch = _cellSize + _spacing;
    // The last column needs no spacing after it, so one is added: a width of 320 with cells of 100
    // and spacing 10 gives 330 / 110, or 3. The slack keeps rounding from losing a column that
    // fits exactly.
    const std::int32_t fitting = Saturate((area.Size().x + _spacing.x + kRoundingSlack) / pitch.x);
    const auto columns = static_cast<std::size_t>(_columns > 0 ? _columns : std::max(fitting, 1));
    // Rounded up: 7 items in 3 columns take 3 rows.
    const std::size_t rows = (items.size() + columns - 1) / columns;

    const Vec2 topLeft = area.Align(pitch * Vec2(columns, rows) - _spacing, Fraction(_alignment)).At({0, 1});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Vec2 corner = topLeft + Vec2(i % columns, i / columns) * Vec2(pitch.x, -pitch.y);
        items[i]->Cover(Rect{corner, corner}.Align(_cellSize, {0, 1}), rect);
    }
}

}  // namespace Qwyn
