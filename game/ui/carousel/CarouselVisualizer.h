#pragma once

#include "framework/ui/Held.h"
#include "game/ui/carousel/Carousel.h"

namespace Corvane::Framework {
class RootDataVisualizer;
}

namespace Corvane::Project {

struct ICarouselCellVisualizer : virtual ICarouselCell {
    virtual void Populate(const AnyObject& data) = 0;
    virtual void Display() = 0;
};

/// A cell that shows a datum through its root visualiser.
class CarouselCellVisualizer final : public CarouselCell, public ICarouselCellVisualizer {
public:
    static void Reflect(TypeBuilder<CarouselCellVisualizer>& type);

    /// Without a datum the cell keeps its place and shows nothing.
    void Populate(const AnyObject& data) override;
    void Display() override;

private:
    Ref<RootDataVisualizer> rootDataVisualizer;
};

/// The part of `CarouselVisualizer` that doesn't depend on the kind of data.
class CarouselVisualizerBase : public Carousel {
public:
    virtual void Display();
    /// The cells keep what they show until they wrap or something is added.
    virtual void Clear() { datalist.clear(); }

protected:
    void AddDatum(AnyObject datum);
    bool RemoveDatum(const AnyObject& datum);
    void OnMoveToFirst(Ref<ICarouselCell> cell) override { Rotate(cell, -1); }
    void OnMoveToLast(Ref<ICarouselCell> cell) override { Rotate(cell, 1); }

private:
    struct Slot {
        Ref<ICarouselCell> cell;
        Ref<ICarouselCellVisualizer> visualizer;
        int index = 0;
    };

    void Refill();
    /// Moves the cell's slot to the end (1) or the front (-1), with the datum that follows on from there.
    void Rotate(const Ref<ICarouselCell>& cell, int direction);

    /// In strip order.
    std::vector<Slot> slots;
    std::vector<AnyObject> datalist;
};

/// A carousel whose cells show a list in an endless loop.
template <class TData> class CarouselVisualizer : public CarouselVisualizerBase {
public:
    /// Lays out and fills every cell again. A datum that it holds already is ignored.
    virtual void Add(Held<TData> datum) { AddDatum(datum); }
    /// False if it wasn't there. Like `Clear`, it leaves the cells as they are.
    virtual bool Remove(Held<TData> datum) { return RemoveDatum(datum); }
};

}
