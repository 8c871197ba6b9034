/*
 * Computes the cells in which a group's children are anchored, in a line or in a grid. A pass
 * first asks for preferred sizes, then Arrange collects the items, has Cells divide the padded
 * rectangle and stores one cell on each item. It moves nothing itself: the children are placed in
 * their cells afterwards, by their own UpdateLayout. Measuring and dividing share the same
 * helpers, so that a fitted group comes out as large as its cells need.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/Reflection.h"

#include <numeric>

namespace Corvane::Engine {

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& type) {
    type.Base<Component>().Field("spacing", &LayoutGroup::spacing).Shorthand();
    type.Field("padding", &LayoutGroup::padding).Field("alignment", &LayoutGroup::alignment);
}

void LayoutGroup::OnCreate() {
    RectTransform::Of(Owner());
}

LayoutGroup::Items LayoutGroup::GetItems() const {
    Items items;
    // Inactive children get no cell and take no room. The order of the children is kept, and
    // Arrange pairs items with cells by index.
    for (const auto& child : Owner()->OwnedChildren()) {
        const Ref<RectTransform> rect = child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
        if (rect && !rect->ignoreLayout) items.push_back(rect);
    }
    return items;
}

void LayoutGroup::Arrange(const Rect& rect) {
    for (const auto& child : Owner()->OwnedChildren()) {
        const Ref<RectTransform> item = child->GetComponent<RectTransform>();
        // A leftover cell would go on serving as the child's frame, so it is dropped for children
        // that opt out, and for all when the group is disabled.
        if (item && (item->ignoreLayout || !Enabled())) item->cell.reset();
    }
    if (!Enabled()) return;

    const Items items = GetItems();
    const std::vector<Rect> cells = Cells(items, padding.Shrink(rect));
    for (size_t index = 0; index < items.size(); ++index) {
        // A child that has just joined takes its cell, wherever it came from.
        if (!items[index]->cell) items[index]->placedAt.reset();
        items[index]->cell = cells[index];
    }
}

float LayoutGroup::CellLength(const RectTransform& item, int axis, float cellWidth) {
    const bool stretched = Stretch(item, axis) > 0;
    if (!stretched && !(axis == 0 ? item.fitWidth : item.fitHeight)) return item.sizeDelta[axis];
    // The width that the item will have in a cell this wide, because a height, as of wrapped text,
    // may depend on it.
    const float width = item.fitWidth ? cellWidth : cellWidth * Stretch(item, 0) + item.sizeDelta.x;
    const float preferred = axis == 0 ? item.PreferredWidth() : item.PreferredHeight(width);
    // The inverse of how a rectangle gets its size: an item of 100%-80 that prefers 40 asks for a
    // cell of 120, since 120 - 80 is 40.
    return stretched ? preferred - item.sizeDelta[axis] : preferred;
}

void LinearLayout::Reflect(TypeBuilder<LinearLayout>& type) {
    type.Base<LayoutGroup>().Field("reverse", &LinearLayout::reverse);
}

std::vector<float> LinearLayout::Lengths(const Items& items, int onAxis, std::optional<float> room,
                                         const std::vector<float>& widths) const {
    std::vector<float> lengths(items.size());
    float shares = 0;
    for (size_t index = 0; index < items.size(); ++index) {
        const RectTransform& item = *items[index];
        const float stretch = room ? Stretch(item, onAxis) : 0;
        // In a row, Cells widens a stretched item's frame to its share divided by its stretch. The
        // height must be measured at that width: a share of 200 at 50% means a frame of 400.
        const float share = axis == 0 && Stretch(item, 0) > 0 ? Stretch(item, 0) : 1;
        if (stretch == 0) lengths[index] = CellLength(item, onAxis, onAxis == 0 ? 0 : widths[index] / share);
        shares += stretch;
    }
    // Without room no shares are counted, so the code below may read the room.
    if (shares == 0) return lengths;

    // Stretched items still count as 0 here, but their gaps are included. With room for 420, a
    // fixed 100, a spacing of 10 and two items at 100% and 50%, 300 is spare and they get 200 and
    // 100. When the fixed items overflow, the shares are 0.
    const float spare = std::max(*room - Extent(lengths, onAxis), 0.0f);
    for (size_t index = 0; index < items.size(); ++index) {
        const float stretch = Stretch(*items[index], onAxis);
        if (stretch > 0) lengths[index] = onAxis == axis ? spare * stretch / shares : *room;
    }
    return lengths;
}

float LinearLayout::Extent(const std::vector<float>& lengths, int onAxis) const {
    // For an empty list the maximum is undefined and size() - 1 would wrap around.
    if (lengths.empty()) return 0;
    if (onAxis != axis) return std::ranges::max(lengths);
    return std::accumulate(lengths.begin(), lengths.end(), spacing * float(lengths.size() - 1));
}

float LinearLayout::PreferredWidth() {
    return Extent(Lengths(GetItems(), 0, std::nullopt), 0) + padding.Total().x;
}

float LinearLayout::PreferredHeight(float width) {
    const Items items = GetItems();
    // The same choice as in Cells: a row that fits its width measures its items at the widths they
    // ask for, others at the given width less the padding.
    const bool fitsWidth = axis == 0 && RectTransform::Of(Owner())->fitWidth;
    const std::vector<float> widths =
        Lengths(items, 0, fitsWidth ? std::nullopt : std::optional(width - padding.Total().x));
    return Extent(Lengths(items, 1, std::nullopt, widths), 1) + padding.Total().y;
}

std::vector<Rect> LinearLayout::Cells(const Items& items, const Rect& area) {
    // A group that is as long as its children has no room to share out.
    const Ref<RectTransform> own = RectTransform::Of(Owner());
    const auto room = [&](int onAxis, bool fits) {
        return fits && onAxis == axis ? std::nullopt : std::optional(area.Size()[onAxis]);
    };
    const std::vector<float> widths = Lengths(items, 0, room(0, own->fitWidth));
    // Heights come second, as they may depend on the widths.
    const std::vector<float> heights = Lengths(items, 1, room(1, own->fitHeight), widths);

    const Vector2 fractions = ToFractions(alignment);
    // Starts at the low edge, left or bottom, with the unused length divided by the alignment. It
    // is negative when the items overflow, which then stick out by the same fractions.
    float along = area.Min()[axis] + (area.Size()[axis] - Extent(axis == 0 ? widths : heights, axis)) * fractions[axis];
    // Positions grow upwards, so a column read from top to bottom is laid out from its last child,
    // as is a reversed row.
    const bool lastIsLowest = (axis == 1) != reverse;
    std::vector<Rect> cells(items.size());
    for (size_t step = 0; step < items.size(); ++step) {
        const size_t index = lastIsLowest ? items.size() - 1 - step : step;
        Vector2 size(widths[index], heights[index]);
        Vector2 corner = area.Min() + (area.Size() - size) * fractions;
        corner[axis] = along;
        // Advances by the share itself, before the frame grows below.
        along += size[axis] + spacing;
        // The percentage has been spent on the share, so the frame grows until the anchors span just that.
        if (const float stretch = Stretch(*items[index], axis); stretch > 0) {
            size[axis] /= stretch;
            // A share of 200 at x = 100 with anchors 0.25 and 0.75 gives a frame of 400 from x =
            // 0, whose anchors lie at 100 and 300.
            corner[axis] -= size[axis] * items[index]->AnchorMin()[axis];
        }
        cells[index] = {corner.x, corner.y, size.x, size.y};
    }
    return cells;
}

void Grid::Reflect(TypeBuilder<Grid>& type) {
    type.Base<LayoutGroup>().Field("cellSize", &Grid::cellSize).Field("columns", &Grid::columns);
}

int Grid::ColumnsIn(float width) const {
    // The last column needs no gap after it, hence the added spacing: three cells of 100 with gaps
    // of 10 fit in 320, as 330 / 110 is 3. The small extra keeps rounding from losing a column
    // that just fits.
    return columns > 0 ? columns : std::max(FloorToInt((width + spacing + 0.01f) / (cellSize.x + spacing)), 1);
}

float Grid::Span(int count, int axis) const {
    return count == 0 ? 0 : float(count) * (cellSize[axis] + spacing) - spacing;
}

float Grid::PreferredWidth() {
    const int count = int(GetItems().size());
    // Without a fixed number of columns, it asks for all items in one row.
    return Span(columns > 0 ? std::min(columns, count) : count, 0) + padding.Total().x;
}

float Grid::PreferredHeight(float width) {
    const float rows = float(GetItems().size()) / float(ColumnsIn(width - padding.Total().x));
    return Span(CeilToInt(rows), 1) + padding.Total().y;
}

std::vector<Rect> Grid::Cells(const Items& items, const Rect& area) {
    const int count = int(items.size());
    // At least 1 even without items, because the row count divides by it.
    const int perRow = std::min(ColumnsIn(area.width), std::max(count, 1));
    const Vector2 fractions = ToFractions(alignment);
    const float height = Span((count + perRow - 1) / perRow, 1);
    const float top = area.y + (area.height - height) * fractions.y + height;

    std::vector<Rect> cells;
    for (int index = 0; index < count; ++index) {
        const int row = index / perRow;
        // A row is aligned by the cells it really has: the seventh item at three per row is alone,
        // and centred it starts at 110 in a width of 320.
        const float left = area.x + (area.width - Span(std::min(perRow, count - row * perRow), 0)) * fractions.x;
        // The low edge of a row lies below the top by the span of all rows down to it: 210 for the
        // second row of cells 100 high with gaps of 10.
        cells.push_back(
            {left + float(index % perRow) * (cellSize.x + spacing), top - Span(row + 1, 1), cellSize.x, cellSize.y});
    }
    return cells;
}

}
