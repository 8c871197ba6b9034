#pragma once

#include "engine/ui/events/PointerEvents.h"
#include "engine/ui/layout/RectTransform.h"

namespace Corvane::Project {

struct ICarouselCell {
    virtual ~ICarouselCell() = default;
    virtual Ref<RectTransform> GetRectTransform() = 0;
};

class CarouselCell : public Component, public virtual ICarouselCell {
public:
    Ref<RectTransform> GetRectTransform() override { return RectTransform::Of(Owner()); }
};

/// An endless strip of cells that drifts by itself and can be flung. A cell that leaves at one end comes back at the
/// other. The first cell is the top or the right one.
class Carousel : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    static void Reflect(TypeBuilder<Carousel>& type);

    /// How much of the way to its own speed the strip goes in each frame.
    static constexpr float TRANSLATION_LERP = 0.2f;

    /// Takes the cells at and below the content again.
    void PopulateCells();
    /// Lays the cells out again.
    void SetVertical(bool value);
    /// In canvas units; positive is up or to the right.
    void SetTranslationPerSecond(float value) { translationPerSecond = value; }
    /// This frame's movement, of which only the part along the strip is kept.
    void SetDelta(float x, float y) { delta = Vector2(x, y) * Along(); }
    void MoveCells(float x, float y);

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { isDragging = false; }
    /// The cell is about to take that place.
    virtual void OnMoveToFirst(Ref<ICarouselCell> cell) {}
    virtual void OnMoveToLast(Ref<ICarouselCell> cell) {}

    bool vertical = false;
    std::vector<Ref<ICarouselCell>> cells;

private:
    Vector2 Along() const { return vertical ? Vector2(0, 1) : Vector2(1, 0); }
    void Wrap();

    /// The visible area.
    Ref<RectTransform> contentRectTransform;
    /// The gap after each cell.
    float padding = 0;
    bool draggable = false;
    float translationPerSecond = 0;

    bool isDragging = false;
    float lastDragTime = 0;
    Vector2 delta;
    float totalCellsSize = 0;
};

/// Sets the speed of the carousel on its object.
class CarouselScroller final : public Component {
public:
    static void Reflect(TypeBuilder<CarouselScroller>& type);

private:
    void OnCreate() override { GetComponent<Carousel>()->SetTranslationPerSecond(translationPerSecond); }

    float translationPerSecond = 0;
};

}
