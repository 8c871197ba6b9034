#pragma once

#include "engine/core/math/Color.h"
#include "engine/scene/Component.h"

#include <array>
#include <climits>
#include <map>

namespace Corvane::Engine {
class Text;
class UiImage;
}

namespace Corvane::Project {

/// A whole frame rate from a frame's unscaled length; none for a length that is not above 0.
std::optional<int> FramerateOf(float frameSeconds);

/// The last frames' rates in a ring: the current, highest, average and lowest of them. Slots not written yet count as
/// 0.
class FramerateSamples {
public:
    /// Starts again from zeros when the range changes; a range below 1 is 1.
    void Add(int sample, int frameRange);

    int Current() const { return current; }
    int Average() const { return average; }
    int Highest() const { return highest; }
    int Lowest() const { return lowest; }

private:
    std::vector<int> buffer;
    size_t index = 0;
    int current = 0, average = 0, highest = INT_MIN, lowest = INT_MAX;
};

/// Counts the frame rate in debug builds.
class FramerateCounter final : public Component {
public:
    static void Reflect(TypeBuilder<FramerateCounter>& type);

    int CurrentFramerate() const { return samples.Current(); }
    int AverageFramerate() const { return samples.Average(); }
    int HighestFramerate() const { return samples.Highest(); }
    int LowestFramerate() const { return samples.Lowest(); }
    /// Counts one frame of that unscaled length.
    void Count(float frameSeconds);

    int frameRange = 30;

private:
    void OnCreate() override;
    void OnUpdate() override;

    FramerateSamples samples;
};

struct FramerateColor {
    static void Reflect(TypeBuilder<FramerateColor>& type);

    Color color = Color::White;
    int minimumFramerate = 0;
};

/// Shows a counter's four figures, each coloured by the first threshold that it reaches.
class FramerateDisplay final : public Component {
public:
    static void Reflect(TypeBuilder<FramerateDisplay>& type);

    /// "00" to "99", the figure clamped into that range.
    static const std::string& TwoDigits(int framerate);
    /// White when no threshold is reached.
    Color ColorOf(int framerate) const;
    /// Shows the counter's figures now.
    void Show();

    std::vector<FramerateColor> coloring;

private:
    void OnCreate() override;
    void OnUpdate() override { Show(); }

    Ref<Text> currentFramerateLabel, highestFramerateLabel, averageFramerateLabel, lowestFramerateLabel;
    Ref<FramerateCounter> framerateCounter;
};

/// Bars of the last frames' rates that scroll to the left, one bar a frame.
class FramerateGraph final : public Component {
public:
    static void Reflect(TypeBuilder<FramerateGraph>& type);

    /// Of `maxHeight`: 0 to 1, and 1 for any rate when `maxFrameRate` is not above 0.
    static float BarFraction(int framerate, int maxFrameRate);
    void Push(int framerate);
    const std::vector<Ref<UiImage>>& Bars() const { return bars; }

    int maxFrameRate = 30;

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    Ref<FramerateDisplay> framerateDisplay;
    Ref<UiImage> bar;
    std::vector<Ref<UiImage>> bars;
    float maxHeight = 0;
};

/// Slows every frame down, to try the game on a slow device.
class FramerateLimiter final : public Component {
public:
    static void Reflect(TypeBuilder<FramerateLimiter>& type);

private:
    void OnCreate() override;
    void OnUpdate() override;

    int delayInMilliseconds = 100;
    bool onlyInEditor = true;
};

/// The frame rate and its average over the last seconds, as text that the panel switches on and off.
class FPSCounter final : public Component {
public:
    static void Reflect(TypeBuilder<FPSCounter>& type);

    void ToggleFPS();
    /// 0 without samples.
    float GetAverageFPS();
    void PruneFPSCounter();
    /// Takes one frame of that unscaled length, at that unscaled time.
    void Sample(float frameSeconds, float now);

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<Text> displayText;
    float timeToAverage = 5;
    std::map<float, float> fpsToAverage;
    std::vector<float> keysToRemove;
    float now = 0;
};

}
