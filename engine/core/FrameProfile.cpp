/*
 * Measures nested scopes of a frame in one account that all sections share. A section finds or
 * adds its entry by name as it starts, and adds its elapsed wall time as it ends. `BeginFrame`
 * empties the entries and takes the processor clocks' readings, from which `ProcessorTimeOfFrame`
 * later subtracts. The span from `Current` views the live vector, so a new section name or the
 * next frame can invalidate it.
 */
#include "engine/core/FrameProfile.h"

#include "engine/core/AppStatic.h"

#include <ctime>
#include <vector>

namespace Corvane::Engine {
namespace {

double ProcessorMilliseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1000 + double(time.tv_nsec) / 1e6;
}

FrameProfile::ProcessorTime ProcessorTimeNow() {
    return {ProcessorMilliseconds(CLOCK_THREAD_CPUTIME_ID), ProcessorMilliseconds(CLOCK_PROCESS_CPUTIME_ID)};
}

struct Account {
    bool enabled = false;
    int depth = 0;
    std::vector<FrameProfile::Entry> entries;
    FrameProfile::ProcessorTime atBegin;
};

AppStatic<Account> account;

}

void FrameProfile::SetEnabled(bool enabled) {
    account->enabled = enabled;
    account->entries.clear();
    account->atBegin = ProcessorTimeNow();
}

bool FrameProfile::Enabled() {
    return account->enabled;
}

std::span<const FrameProfile::Entry> FrameProfile::Current() {
    return account->entries;
}

void FrameProfile::BeginFrame() {
    account->entries.clear();
    account->depth = 0;
    if (account->enabled) account->atBegin = ProcessorTimeNow();
}

FrameProfile::ProcessorTime FrameProfile::ProcessorTimeOfFrame() {
    const ProcessorTime now = ProcessorTimeNow();
    return {now.mainThread - account->atBegin.mainThread, now.allThreads - account->atBegin.allThreads};
}

FrameSection::FrameSection(std::string_view name) {
    Account& frame = *account;
    if (!frame.enabled) [[likely]]
        return;
    // Sections are few, so a search by name costs less than the clock.
    auto found = std::ranges::find(frame.entries, name, &FrameProfile::Entry::name);
    // A name that runs again in the frame shares its first entry and keeps that depth: runs of 2
    // ms and 3 ms leave one entry with 5 ms and a count of 2.
    if (found == frame.entries.end()) {
        frame.entries.push_back({.name = name, .depth = frame.depth});
        found = frame.entries.end() - 1;
    }
    // An index rather than a pointer, since a section nested in this one may grow the vector and
    // move its entries.
    entry = int(found - frame.entries.begin());
    ++frame.depth;
    // Read last, so that the search above is not counted in this section's own time.
    start = std::chrono::steady_clock::now();
}

FrameSection::~FrameSection() {
    Account* frame = account.IfMade();
    // The index is still -1 if the profile was off when the section began; such a section never
    // raised the depth, so it must not lower it.
    if (entry < 0 || !frame) return;
    --frame->depth;
    // The account may have been cleared by a frame run inside this section.
    if (size_t(entry) >= frame->entries.size()) return;
    FrameProfile::Entry& timed = frame->entries[size_t(entry)];
    timed.milliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++timed.count;
}

}
