#pragma once

#include "engine/ui/layout/Alignment.h"
#include "engine/ui/layout/RectTransform.h"

namespace Corvane::Engine {

/// Gives each active child a cell, which takes the parent's place as the frame of the child's anchors. So a child keeps
/// its own size, one in percent stretches, and its anchored position is an offset that animations may use.
class LayoutGroup : public Component, public ILayoutElement {
public:
    static void Reflect(TypeBuilder<LayoutGroup>& type);

    /// Where the children go when there is room to spare.
    Alignment alignment = Alignment::Center;
    Padding padding;
    float spacing = 0;

    void Arrange(const Rect& rect);

protected:
    using Items = std::vector<Ref<RectTransform>>;

    /// One cell for each item, inside `area`.
    virtual std::vector<Rect> Cells(const Items& items, const Rect& area) = 0;
    Items GetItems() const;

    /// How much of its cell the item spans; 0 for one with a size of its own.
    static float Stretch(const RectTransform& item, int axis) { return (item.anchorMax - item.anchorMin)[axis]; }
    /// The length of cell that the item asks for. Its height may depend on the width of the cell.
    static float CellLength(const RectTransform& item, int axis, float cellWidth = 0);

    void OnCreate() override;
};

/// A row or a column. Along it, stretched children share the room that is left, in proportion to their percentages.
class LinearLayout : public LayoutGroup {
public:
    static void Reflect(TypeBuilder<LinearLayout>& type);

    float PreferredWidth() override;
    float PreferredHeight(float width) override;

    /// The last child comes first.
    bool reverse = false;

protected:
    explicit LinearLayout(int axis) : axis(axis) {}
    std::vector<Rect> Cells(const Items& items, const Rect& area) override;

private:
    /// The cells' lengths on one axis. Without `room`, what they ask for.
    std::vector<float> Lengths(const Items& items, int onAxis, std::optional<float> room,
                               const std::vector<float>& widths = {}) const;
    float Extent(const std::vector<float>& lengths, int onAxis) const;

    int axis;
};

/// From left to right.
class Row final : public LinearLayout {
public:
    Row() : LinearLayout(0) {}
};

/// From top to bottom.
class Column final : public LinearLayout {
public:
    Column() : LinearLayout(1) {}
};

/// Rows of equal cells, from the top left. A last row that is not full follows the alignment.
class Grid final : public LayoutGroup {
public:
    static void Reflect(TypeBuilder<Grid>& type);

    float PreferredWidth() override;
    float PreferredHeight(float width) override;

    Vector2 cellSize{100, 100};
    /// 0 for as many as fit.
    int columns = 0;

private:
    std::vector<Rect> Cells(const Items& items, const Rect& area) override;
    int ColumnsIn(float width) const;
    float Span(int count, int axis) const;
};

}
