/*
 * Counts requests for memory per thread, and measures a piece of work by the difference that it
 * makes to the count.
 */
#include "tests/framework/core/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int allocations = 0;
}

#if __has_feature(address_sanitizer)
// The sanitizer owns the allocator, and calls this for each block.
extern "C" void __sanitizer_malloc_hook(const volatile void*, size_t) {
    ++allocations;
}
#else
void* operator new(size_t size) {
    ++allocations;
    // malloc(0) may return null, which would be mistaken for exhausted memory, so an empty block
    // asks for one byte.
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
#endif

int Corvane::Framework::Fixtures::CountAllocations(Engine::FunctionRef<void()> work) {
    const int before = allocations;
    work();
    return allocations - before;
}
