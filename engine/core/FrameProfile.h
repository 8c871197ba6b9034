#pragma once

#include <chrono>
#include <span>
#include <string_view>

namespace Corvane::Engine {

/// Where the time of a frame goes, for finding what makes a slow frame slow. It is off, and then a section costs one
/// test of a flag; the benchmark turns it on and reads each frame's account after the frame.
///
///     const FrameSection section("shadow map");
namespace FrameProfile {

struct Entry {
    /// A literal: the section's name is kept, not copied.
    std::string_view name;
    /// How many sections enclosed it when it first ran this frame.
    int depth = 0;
    double milliseconds = 0;
    int count = 0;
};

void SetEnabled(bool enabled);
bool Enabled();

/// This frame's sections so far, in the order they first ran; the time of one includes that of those inside it.
std::span<const Entry> Current();
/// `Application::RunFrame` calls it as a frame begins.
void BeginFrame();

/// The processor time since the frame began, of the main thread and of every thread of the process. Unlike the wall
/// clock they hardly change with the load of the machine.
struct ProcessorTime {
    double mainThread = 0, allThreads = 0;
};
ProcessorTime ProcessorTimeOfFrame();

}

/// Adds the time until its end to the frame's account under `name`, which must be a literal.
class FrameSection {
public:
    explicit FrameSection(std::string_view name);
    ~FrameSection();
    FrameSection(const FrameSection&) = delete;
    FrameSection& operator=(const FrameSection&) = delete;

private:
    int entry = -1;
    std::chrono::steady_clock::time_point start;
};

}
