/*
 * Shows a list of any length in a fixed set of cells. Refill hands out consecutive data in strip
 * order; when a cell wraps, the carousel's hooks call Rotate, which gives it the datum next to its
 * new neighbour's. `slots` has to follow the order of the strip, since its two ends tell which
 * index comes next.
 */
#include "game/ui/carousel/CarouselVisualizer.h"

#include "engine/core/Reflection.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/ui/visualizers/RootDataVisualizer.h"

namespace Corvane::Project {

void CarouselCellVisualizer::Reflect(TypeBuilder<CarouselCellVisualizer>& type) {
    type.Base<CarouselCell>().Field("rootDataVisualizer", &CarouselCellVisualizer::rootDataVisualizer).Required();
    type.Shorthand();
}

void CarouselCellVisualizer::Populate(const AnyObject& data) {
    Ref<CanvasGroup> group = GetComponent<CanvasGroup>();
    // The group is added only once there is something to hide, so a cell that has always had a
    // datum may go without one.
    if (!group && !data) group = Owner()->AddComponent<CanvasGroup>();
    if (group) group->SetAlpha(data ? 1 : 0);
    data ? rootDataVisualizer->Populate(data) : rootDataVisualizer->Clear();
}

void CarouselCellVisualizer::Display() {
    rootDataVisualizer->Display();
}

void CarouselVisualizerBase::Display() {
    for (const Slot& slot : slots) slot.visualizer->Display();
}

void CarouselVisualizerBase::AddDatum(AnyObject datum) {
    // Two data are the same if they hold the same object; equal contents don't count.
    if (std::ranges::count(datalist, datum.GetObject(), &AnyObject::GetObject) > 0) return;
    datalist.push_back(std::move(datum));
    Refill();
}

bool CarouselVisualizerBase::RemoveDatum(const AnyObject& datum) {
    return std::erase_if(datalist, [&](const AnyObject& held) { return held.GetObject() == datum.GetObject(); }) > 0;
}

void CarouselVisualizerBase::Refill() {
    slots.clear();
    PopulateCells();
    SetVertical(vertical);
    int index = 0;
    for (const Ref<ICarouselCell>& cell : cells) {
        const auto visualizer = cell->GetRectTransform()->GetComponent<ICarouselCellVisualizer>();
        if (!visualizer) {
            Log::Warning("CarouselVisualizer: Expecting ICarouselItemVisualizer on cell!");
            continue;
        }
        // Goes up before it is used: with three data the cells show 1, 2, 0, 1 and so on. AddDatum
        // has just added a datum, so the size isn't zero.
        index = (index + 1) % int(datalist.size());
        slots.push_back({cell, visualizer, index});
        visualizer->Populate(datalist[index]);
    }
}

void CarouselVisualizerBase::Rotate(const Ref<ICarouselCell>& cell, int direction) {
    const auto found = std::ranges::find(slots, cell, &Slot::cell);
    // A cell that Refill found no visualizer on has no slot.
    if (found == slots.end()) return;

    // The list may have shrunk since the neighbour was filled.
    const int count = int(datalist.size());
    Slot slot = *found;
    // The neighbour is read before the erase, while both ends are still in place. With three data,
    // 2 + 1 wraps to 0 and 0 - 1 wraps to 2.
    slot.index = (direction > 0 ? slots.back() : slots.front()).index + direction;
    if (slot.index < 0 || slot.index >= count) slot.index = direction > 0 ? 0 : count - 1;

    slots.erase(found);
    slots.insert(direction > 0 ? slots.end() : slots.begin(), slot);
    // Once the list is empty no index is valid, so the cell gets null and goes blank.
    slot.visualizer->Populate(count > 0 ? datalist[slot.index] : nullptr);
}

}
