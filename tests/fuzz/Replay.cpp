// Reads every case in the folders given, once each, with one fuzz target linked in: its kept cases as a test. A case
// keeps to the fuzzing's budget here too: a few seconds, and no allocation of more than 256 MiB.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr unsigned SecondsPerCase = 20;

}

#if defined(__has_feature) && __has_feature(address_sanitizer)
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=256:allocator_may_return_null=0:detect_leaks=0";
}
#else
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* data, std::size_t size);

namespace {

constexpr std::size_t MaxAllocation = std::size_t(256) << 20;

void CheckAllocation(std::size_t size) {
    if (size <= MaxAllocation) return;
    std::fprintf(stderr, "The case asked for %zu bytes at once\n", size);
    std::abort();
}

}

extern "C" void* malloc(std::size_t size) {
    CheckAllocation(size);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
    CheckAllocation(count * size);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* data, std::size_t size) {
    CheckAllocation(size);
    return __libc_realloc(data, size);
}
#endif

int main(int count, char** arguments) {
    std::vector<std::filesystem::path> cases;
    for (int i = 1; i < count; ++i) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(arguments[i]))
            if (entry.is_regular_file()) cases.push_back(entry.path());
    }
    std::ranges::sort(cases);
    for (const auto& file : cases) {
        std::printf("%s\n", file.c_str());
        std::fflush(stdout);
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Past its time, the alarm ends the program.
        alarm(SecondsPerCase);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        alarm(0);
    }
    std::printf("%zu cases\n", cases.size());
    return cases.empty() ? 1 : 0;
}
