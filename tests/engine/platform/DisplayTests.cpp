/*
 * Checks how many threads the software rasteriser is given, first as a plain function of the
 * processor count and then by counting the threads of a process that has really drawn.
 */
#include "engine/core/AppStatic.h"
#include "engine/platform/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/private/Gpu.h"
#include "engine/scene/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Corvane::Engine;

namespace {

/// The threads of this process whose names begin with `prefix`.
int ThreadsNamed(std::string_view prefix) {
    int count = 0;
    // Linux keeps a folder here for each thread of the process, with its name in `comm`.
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(thread.path() / "comm"), name);
        count += name.starts_with(prefix);
    }
    return count;
}

}

TEST(RasteriserThreads, ALargeMachineLendsTheRasteriserSomeOfItsProcessorsAndASmallOneAll) {
    // Zero still gives one thread, counts up to 8 are used whole, and larger ones stop at 8.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {4, 4}, {8, 8}, {12, 8}, {15, 8}, {64, 8}};
    for (const auto& [processors, threads] : cases) EXPECT_EQ(RasteriserThreads(processors), threads) << processors;
}

TEST(RasteriserThreads, TheSoftwareRasteriserDrawsWithAsManyThreadsAsItIsAskedFor) {
    Application application{{.fixedFrameTime = 0.02f}};
    Singleton<Display>().Open(DisplayMode::Offscreen, {}, {64, 64});
    application.RunFrame();
    // The threads are counted after drawing is done, so that they have been started.
    Graphics::WaitForDrawing();
    if (!Gpu::Get().isSoftware) GTEST_SKIP() << "A graphics card draws here";
    // Asked for as the first display opened, unless the environment asked already.
    const char* const asked = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(ThreadsNamed("llvmpipe-"), std::atoi(asked));
}
