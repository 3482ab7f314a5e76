#pragma once

#include <cstdint>
#include <span>

#include "platform/canvas/rect_transform.h"

namespace Qwyn {

/// Base of what places the rectangles of an object's active children, each frame and in their order.
class Layout : public Component {
public:
    static void Describe(Fields<Layout>& fields);

    /// `rect` is the object's own.
    void Arrange(const Rect& rect) const;

protected:
    /// `area` is `rect` without the padding.
    virtual void Arrange(std::span<RectTransform* const> items, const Rect& area, const Rect& rect) const = 0;

    Vec2 _spacing;
    Alignment _alignment = Alignment::Center;

private:
    Vec4 _padding;  ///< Left, bottom, right and top.
};

/// One row from left to right, or one column from top to bottom.
class StackLayout final : public Layout {
public:
    enum class Direction : std::int32_t { Row, Column };

    static void Describe(Fields<StackLayout>& fields);

private:
    void Arrange(std::span<RectTransform* const> items, const Rect& area, const Rect& rect) const override;

    Direction _direction = Direction::Row;
    bool _expand = false;  ///< The items share the whole area equally, whatever their own sizes.
};

/// Rows of equal cells, from the top-left one on.
class GridLayout final : public Layout {
public:
    static void Describe(Fields<GridLayout>& fields);

    GridLayout() { _alignment = Alignment::Top; }

private:
    void Arrange(std::span<RectTransform* const> items, const Rect& area, const Rect& rect) const override;

    Vec2 _cellSize{100};
    std::int32_t _columns = 0;  ///< 0 for as many as fit.
};

}  // namespace Qwyn
