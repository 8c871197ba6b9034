/*
 * Moves a ring of cells along one axis. In each frame OnUpdate eases the movement towards the
 * strip's own speed and applies it; during a drag, OnDrag applies the finger's movement instead.
 * Wrap then takes at most one cell a frame from the end it left by to the other. It looks at one
 * end only, so `cells` has to stay in strip order.
 */
#include "game/ui/carousel/Carousel.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/canvas/Canvas.h"

namespace Corvane::Project {

/// A finger that rested for longer than this before it lifted flings nothing.
constexpr float FlingSeconds = 0.1f;

void Carousel::Reflect(TypeBuilder<Carousel>& type) {
    type.Base<Component>().Field("contentRectTransform", &Carousel::contentRectTransform).Required();
    type.Field("padding", &Carousel::padding).Field("draggable", &Carousel::draggable);
    type.Field("vertical", &Carousel::vertical).Field("translationPerSecond", &Carousel::translationPerSecond);
}

void Carousel::OnCreate() {
    PopulateCells();
    SetVertical(vertical);
}

void Carousel::PopulateCells() {
    cells = contentRectTransform->GetComponentsInChildren<ICarouselCell>();
}

void Carousel::SetVertical(bool value) {
    vertical = value;
    totalCellsSize = 0;
    // With anchor and pivot on the left or bottom edge, an anchored position is the distance from
    // the content's edge to the cell's, which is what Wrap compares.
    const Vector2 anchor = vertical ? Vector2(0.5f, 0) : Vector2(0, 0.5f);
    for (const Ref<ICarouselCell>& cell : cells) {
        const Ref<RectTransform> rect = cell->GetRectTransform();
        totalCellsSize += Dot(rect->Size(), Along()) + padding;
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(anchor);
        // The full length isn't known yet, so cells are placed at minus the running total and
        // shifted together afterwards. Two cells of 100 with a padding of 10 go to -110 and -220,
        // then to 110 and 0.
        rect->SetAnchoredPosition(Along() * -totalCellsSize);
    }
    MoveCells(Along().x * totalCellsSize, Along().y * totalCellsSize);
}

void Carousel::MoveCells(float x, float y) {
    for (const Ref<ICarouselCell>& cell : cells) {
        const Ref<RectTransform> rect = cell->GetRectTransform();
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2(x, y));
    }
}

void Carousel::OnUpdate() {
    if (cells.empty()) return;
    if (!isDragging) {
        // Covers a fifth of what is left in each frame: from 0 towards 10 it goes 2, 3.6, 4.88.
        // After a drag it starts from the last drag's movement, which makes the fling.
        delta += (Along() * (translationPerSecond * Time::Delta()) - delta) * TRANSLATION_LERP;
        MoveCells(delta.x, delta.y);
    }
    // Needed during a drag too, because OnDrag moves the cells without wrapping them.
    if (delta != Vector2()) Wrap();
}

void Carousel::Wrap() {
    const bool forwards = Dot(delta, Along()) > 0;
    const Ref<ICarouselCell> leading = forwards ? cells.front() : cells.back();
    const Ref<RectTransform> rect = leading->GetRectTransform();
    const Vector2 position = rect->AnchoredPosition();

    if (forwards && Dot(position, Along()) > Dot(contentRectTransform->Size(), Along())) {
        // A jump of the whole length keeps the spacing. With cells at 110 and 0, a length of 220
        // and a content of 100, the first goes to -110, right behind the one at 0.
        rect->SetAnchoredPosition(position - Along() * totalCellsSize);
        OnMoveToLast(leading);
        std::ranges::rotate(cells, cells.begin() + 1);
    } else if (!forwards && Dot(position + rect->Size(), Along()) < 0) {
        rect->SetAnchoredPosition(position + Along() * totalCellsSize);
        OnMoveToFirst(leading);
        std::ranges::rotate(cells, cells.end() - 1);
    }
}

void Carousel::OnBeginDrag(const PointerEventData&) {
    if (draggable) isDragging = true;
}

void Carousel::OnDrag(const PointerEventData& event) {
    if (!draggable) return;
    // From screen to canvas units: 30 pixels at a scale factor of 2 are 15 units.
    const Vector2 movement = event.delta / contentRectTransform->GetCanvas()->ScaleFactor();
    SetDelta(movement.x, movement.y);
    MoveCells(delta.x, delta.y);
    lastDragTime = Time::UnscaledNow();
}

void Carousel::OnEndDrag(const PointerEventData&) {
    if (!draggable) return;
    isDragging = false;
    // A resting finger may send no more drags, so `delta` would still hold the last movement and
    // fling the strip.
    if (Time::UnscaledNow() - lastDragTime > FlingSeconds) delta = {};
}

void CarouselScroller::Reflect(TypeBuilder<CarouselScroller>& type) {
    type.Base<Component>().Field("translationPerSecond", &CarouselScroller::translationPerSecond).Shorthand();
}

}
