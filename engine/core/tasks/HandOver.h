#pragma once

#include <utility>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define CREMIO_THREAD_SANITIZER 1
#include <new>
#include <sanitizer/tsan_interface.h>
#include <tbb/global_control.h>
#endif
#endif

namespace Corvane::Engine {

/// Work handed to the task library's workers and waited for. The library is not built for the thread sanitizer, so the
/// order that its queues keep (what the giver did before handing the work over comes before the work, and the work
/// comes before what the giver does once it has waited for it) is hidden from it, and every access on either side
/// would read as a race. Marking the four points tells it of that order, and of no other: two parts of the work stay
/// unordered between themselves, so that a race inside the work is still found. Outside that build each is nothing.
class HandOver {
public:
    HandOver() = default;
    HandOver(const HandOver&) = delete;

    /// On the giver, right before the work is handed over.
    void Give() const {
        KeepWorkers();
        Release(&given);
    }
    /// On a worker, as its part of the work begins.
    void Begin() const { Acquire(&given); }
    /// On a worker, as its part of the work ends.
    void End() const { Release(&done); }
    /// On the giver, once it has waited for all of the work.
    void Collect() const { Acquire(&done); }

    /// A worker's part of the work, from its beginning to its end, however it ends.
    class Part {
    public:
        explicit Part(const HandOver& handOver) : handOver(handOver) { handOver.Begin(); }
        Part(const Part&) = delete;
        ~Part() { handOver.End(); }

    private:
        const HandOver& handOver;
    };

private:
    /// In that build, the library's workers end before the program's own statics go, and in sight: left to the
    /// library, they wind down as it unloads, in its compiled part, freeing on one worker what another read.
    static void KeepWorkers() {
#ifdef CREMIO_THREAD_SANITIZER
        static struct Workers {
            tbb::task_scheduler_handle handle{tbb::attach{}};
            ~Workers() { tbb::finalize(handle, std::nothrow); }
        } workers;
#endif
    }
    static void Release([[maybe_unused]] const void* point) {
#ifdef CREMIO_THREAD_SANITIZER
        __tsan_release(const_cast<void*>(point));
#endif
    }
    static void Acquire([[maybe_unused]] const void* point) {
#ifdef CREMIO_THREAD_SANITIZER
        __tsan_acquire(const_cast<void*>(point));
#endif
    }

    char given = 0, done = 0;
};

/// A function for a parallel loop that the task library holds by reference, as its loops over indices do, with its
/// hand-over beside it: a worker finds the hand-over at the function's own address, before it reads anything that the
/// giver wrote.
template <class Function> class HandedOver {
public:
    explicit HandedOver(Function function) : function(std::move(function)) {}

    template <class... Arguments> void operator()(Arguments&&... arguments) const {
        const HandOver::Part part(handOver);
        function(std::forward<Arguments>(arguments)...);
    }

    void Give() const { handOver.Give(); }
    void Collect() const { handOver.Collect(); }

private:
    HandOver handOver;
    Function function;
};

}
