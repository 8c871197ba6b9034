/*
 * Measures the frame rate from unscaled frame lengths, so slowing or speeding game time does not
 * alter the figures. FramerateCounter fills a ring of samples, and FramerateDisplay finds that
 * counter above itself and prints its four figures. FramerateGraph takes its own sample in late
 * update and borrows only the display's colours. FPSCounter stands apart from these and averages
 * over seconds instead of a number of frames. FramerateLimiter measures nothing and only makes
 * frames longer.
 */
#include "devtools/diagnostics/Framerate.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/graphics/UiImage.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/core/app/BuildEnvironment.h"
#include "framework/core/app/TweakPanelService.h"

#include <cmath>
#include <numeric>
#include <thread>

namespace Corvane::Project {

// The comparison is written as a negation so that NaN is refused too. Rates are rounded down:
// 0.016 s gives 62.5 and so 62.
std::optional<int> FramerateOf(float frameSeconds) {
    // A frame of no length has no rate; dividing by it would give infinity, which no integer holds.
    if (!(frameSeconds > 0)) return std::nullopt;
    // The cap is applied while the value is still a double, because casting one beyond int's range
    // is undefined.
    return int(std::min(std::floor(1.0 / frameSeconds), double(INT_MAX)));
}

// The unwritten zeros take part in the lowest and the average until the ring has filled. With a
// range of 30 and a first sample of 60, the current and highest are 60, the lowest is 0 and the
// average is 60 / 30 = 2.
void FramerateSamples::Add(int sample, int frameRange) {
    frameRange = std::max(frameRange, 1);
    if (buffer.size() != size_t(frameRange)) {
        // The index goes back to 0 with the new size; an old index could lie beyond a shorter
        // buffer.
        buffer.assign(size_t(frameRange), 0);
        index = 0;
    }
    current = sample;
    buffer[index] = sample;
    index = (index + 1) % buffer.size();
    highest = *std::ranges::max_element(buffer);
    highest = std::max(highest, 0);
    lowest = *std::ranges::min_element(buffer);
    // Summed as a double, since many large int samples could overflow an int.
    const double sum = std::accumulate(buffer.begin(), buffer.end(), 0.0);
    average = int(sum / double(buffer.size()));
}

// The counter

void FramerateCounter::Reflect(TypeBuilder<FramerateCounter>& type) {
    type.Base<Component>().Field("frameRange", &FramerateCounter::frameRange);
}

void FramerateCounter::OnCreate() {
    // Only a build made for debugging counts: a switch in the content is not enough.
    if (!BuildEnvironment::IsDebugBuild()) Destroy(Owner());
}

void FramerateCounter::OnUpdate() {
    Count(Time::UnscaledDelta());
}

void FramerateCounter::Count(float frameSeconds) {
    if (const std::optional<int> sample = FramerateOf(frameSeconds)) samples.Add(*sample, frameRange);
}

// The display

void FramerateColor::Reflect(TypeBuilder<FramerateColor>& type) {
    type.Field("color", &FramerateColor::color).Field("minimumFramerate", &FramerateColor::minimumFramerate);
}

void FramerateDisplay::Reflect(TypeBuilder<FramerateDisplay>& type) {
    type.Base<Component>()
        .Field("currentFramerateLabel", &FramerateDisplay::currentFramerateLabel)
        .Required()
        .Field("highestFramerateLabel", &FramerateDisplay::highestFramerateLabel)
        .Required()
        .Field("averageFramerateLabel", &FramerateDisplay::averageFramerateLabel)
        .Required()
        .Field("lowestFramerateLabel", &FramerateDisplay::lowestFramerateLabel)
        .Required()
        .Field("coloring", &FramerateDisplay::coloring);
}

// The texts are made once, on the first call, so showing four figures every frame formats nothing.
// 7 gives "07" and 120 gives "99".
const std::string& FramerateDisplay::TwoDigits(int framerate) {
    static const std::array<std::string, 100> texts = [] {
        std::array<std::string, 100> made;
        for (size_t i = 0; i < made.size(); ++i) made[i] = fmt::format("{:02}", i);
        return made;
    }();
    return texts[size_t(std::clamp(framerate, 0, 99))];
}

// The first match wins, so `coloring` has to run from the highest threshold to the lowest. With
// 50, 25 and 0, a rate of 30 takes the second colour; were 0 listed first, it would take every
// rate from 0 up.
Color FramerateDisplay::ColorOf(int framerate) const {
    for (const FramerateColor& entry : coloring) {
        if (entry.minimumFramerate <= framerate) return entry.color;
    }
    return Color::White;
}

// Inactive objects are searched as well, so a counter that is switched off is still found. Without
// a counter, Show leaves the labels as they are.
void FramerateDisplay::OnCreate() {
    framerateCounter = GetComponentInParent<FramerateCounter>(Inactive::Include);
    if (!framerateCounter) Log::Error("{} has no frame rate counter above it", Owner()->Path());
}

void FramerateDisplay::Show() {
    if (!framerateCounter) return;
    const std::pair<const Ref<Text>&, int> figures[] = {
        {currentFramerateLabel, framerateCounter->CurrentFramerate()},
        {highestFramerateLabel, framerateCounter->HighestFramerate()},
        {averageFramerateLabel, framerateCounter->AverageFramerate()},
        {lowestFramerateLabel, framerateCounter->LowestFramerate()},
    };
    for (const auto& [label, figure] : figures) {
        label->SetText(TwoDigits(figure));
        label->SetColor(ColorOf(figure));
    }
}

// The graph

void FramerateGraph::Reflect(TypeBuilder<FramerateGraph>& type) {
    type.Base<Component>()
        .Field("framerateDisplay", &FramerateGraph::framerateDisplay)
        .Required()
        .Field("bar", &FramerateGraph::bar)
        .Required()
        .Field("maxFrameRate", &FramerateGraph::maxFrameRate);
}

// With a maximum of 30, a rate of 15 gives 0.5 and a rate of 60 is held at 1, so a bar never
// outgrows the template's height.
float FramerateGraph::BarFraction(int framerate, int maxFrameRate) {
    if (maxFrameRate <= 0) return framerate > 0 ? 1.0f : 0.0f;
    return std::clamp(float(framerate) / float(maxFrameRate), 0.0f, 1.0f);
}

// Fills the width with copies of the template bar, one unit wide each: a width of 120.7 makes 120
// bars. The template's height is read first, because the template is destroyed at the end. With no
// width there are no bars, and Push then does nothing.
void FramerateGraph::OnCreate() {
    const Ref<RectTransform> rect = RectTransform::Of(Owner());
    const int width = rect ? int(rect->Size().x) : 0;
    if (width <= 0) return;
    const Ref<RectTransform> template_ = RectTransform::Of(bar->Owner());
    maxHeight = template_->Size().y;
    for (int i = 0; i < width; ++i) {
        const Ref<UiImage> copy = Instantiate(bar, Owner());
        const Ref<RectTransform> placed = RectTransform::Of(copy->Owner());
        placed->ignoreLayout = true;
        placed->SetAnchors({0, 0}, {0, 0});
        placed->SetPivot({0, 0});
        // Bars start with no height, so the graph is empty until Push fills it from the right.
        placed->SetSizeDelta({1, 0});
        placed->SetAnchoredPosition({float(i), 0});
        bars.push_back(copy);
    }
    Destroy(bar->Owner());
}

void FramerateGraph::OnLateUpdate() {
    if (const std::optional<int> sample = FramerateOf(Time::UnscaledDelta())) Push(*sample);
}

void FramerateGraph::Push(int framerate) {
    if (bars.empty()) return;
    // This has to run from left to right: each bar copies its right neighbour before that
    // neighbour is overwritten. The other way round, the last bar's value would spread over the
    // whole graph.
    for (size_t i = 0; i + 1 < bars.size(); ++i) {
        const Ref<RectTransform> left = RectTransform::Of(bars[i]->Owner());
        left->SetSizeDelta(RectTransform::Of(bars[i + 1]->Owner())->SizeDelta());
        bars[i]->SetColor(bars[i + 1]->GetColor());
    }
    RectTransform::Of(bars.back()->Owner())->SetSizeDelta({1, maxHeight * BarFraction(framerate, maxFrameRate)});
    bars.back()->SetColor(framerateDisplay ? framerateDisplay->ColorOf(framerate) : Color::White);
}

// The limiter

void FramerateLimiter::Reflect(TypeBuilder<FramerateLimiter>& type) {
    type.Base<Component>()
        .Field("delayInMilliseconds", &FramerateLimiter::delayInMilliseconds)
        .Field("onlyInEditor", &FramerateLimiter::onlyInEditor);
}

void FramerateLimiter::OnCreate() {
    Log::Warning("The performance will be limited for testing purposes.");
}

// The sleep blocks the calling thread and comes on top of the frame's own work. A delay of 100 ms
// holds the game to 10 frames a second at best.
void FramerateLimiter::OnUpdate() {
    // The game has no authoring mode of its own, so it is slowed only when asked to be everywhere.
    if (!onlyInEditor) std::this_thread::sleep_for(std::chrono::milliseconds(delayInMilliseconds));
}

// The read-out

void FPSCounter::Reflect(TypeBuilder<FPSCounter>& type) {
    type.Base<Component>().Mark(TweakableClassAttribute{});
    type.Field("displayText", &FPSCounter::displayText).Field("timeToAverage", &FPSCounter::timeToAverage);
    type.Method("ToggleFPS", &FPSCounter::ToggleFPS).Mark(TweakActionAttribute{});
}

// `displayText` is not marked as required in Reflect, so it is checked here, and the whole owning
// object goes when it is missing.
void FPSCounter::OnStart() {
    if (displayText) return;
    Log::Error("No display text set for FPSCounter");
    Destroy(Owner());
}

void FPSCounter::ToggleFPS() {
    if (displayText) displayText->Owner()->SetActive(!displayText->Owner()->ActiveSelf());
}

// No samples are taken while the text is hidden or time stands still. After a long pause the old
// samples fall out by their age at the next one.
void FPSCounter::OnUpdate() {
    if (!displayText || !displayText->Owner()->ActiveInHierarchy() || Time::Scale() == 0) return;
    Sample(Time::UnscaledDelta(), Time::UnscaledNow());
}

// `now` is set before the average is asked for, because pruning measures age against it. Samples
// are keyed by time, and a second one at the same time is dropped in favour of the first.
void FPSCounter::Sample(float frameSeconds, float time) {
    now = time;
    if (!(frameSeconds > 0)) return;
    const float fps = 1 / frameSeconds;
    fpsToAverage.try_emplace(now, fps);
    const float average = GetAverageFPS();
    if (displayText)
        displayText->SetText(fmt::format("FPS: {}\nAverage: {}", std::nearbyint(fps), std::nearbyint(average)));
}

// Keys are gathered first, since erasing inside the loop would invalidate its iterator. With 5
// seconds to average and a `now` of 12, a sample from 7 stays and one from 6.5 goes.
void FPSCounter::PruneFPSCounter() {
    keysToRemove.clear();
    for (const auto& [time, fps] : fpsToAverage) {
        if (time + timeToAverage < now) keysToRemove.push_back(time);
    }
    for (const float key : keysToRemove) fpsToAverage.erase(key);
}

// Each frame weighs the same however long it lasted: one at 100 and one at 10 average 55. The
// check for an empty map keeps the division from being 0 / 0.
float FPSCounter::GetAverageFPS() {
    PruneFPSCounter();
    if (fpsToAverage.empty()) return 0;
    float sum = 0;
    for (const auto& [time, fps] : fpsToAverage) sum += fps;
    return sum / float(fpsToAverage.size());
}

}
