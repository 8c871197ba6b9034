#include "engine/platform/Display.h"

#include "engine/core/FrameLoop.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/platform/private/EventTranslator.h"

#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace Corvane::Engine {
namespace {

/// Read by the software rasteriser as it starts, so it is set before the first display opens, and only once: other
/// threads may be reading the environment by then. A player who set it keeps it.
void AskForRasteriserThreads() {
    [[maybe_unused]] static const bool asked = [] {
        const int threads = RasteriserThreads(int(std::thread::hardware_concurrency()));
        return setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0) == 0;
    }();
}

/// Keeps SDL's video running.
struct VideoDriver {
    explicit VideoDriver(bool visible) {
        AskForRasteriserThreads();
        // The software rasteriser allocates and frees megabytes a frame; giving them back each time halves its speed.
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);

        // Through GLX a missing driver ends the process before we can say what is wrong.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, visible ? "0" : "1");
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!visible) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw DisplayError("Cannot use the display: {}", SDL_GetError());
    }
    ~VideoDriver() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    /// Without a desktop SDL falls back to a driver that shows nothing.
    static bool FellBack() {
        const std::string_view name = SDL_GetCurrentVideoDriver();
        return !SDL_GetHint(SDL_HINT_VIDEODRIVER) && (name == "offscreen" || name == "dummy");
    }
};

/// When the X server goes away, Xlib ends the process from inside whatever call noticed it, and the exit handlers that
/// close the window then wait on the dead connection for ever, spinning. Nothing can be shown or saved by then, but
/// what was saved before still reaches the disk.
void LeaveAtOnceIfTheDesktopGoes() {
    using Handler = int (*)(void* display);
    using SetHandler = Handler (*)(Handler);
    void* const library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return;
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(library, "XSetIOErrorHandler"))) {
        set([](void*) -> int {
            std::fputs("The desktop went away\n", stderr);
            WaitForFileWrites();
            _exit(1);
        });
    }
    dlclose(library);
}

/// In the middle of the screen, unless SDL_VIDEO_WINDOW_POS ("x,y") asks for a place, as it does to put two games side
/// by side.
Vector2Int PositionOnDesktop() {
    Vector2Int asked;
    const char* const position = std::getenv("SDL_VIDEO_WINDOW_POS");
    if (position && std::sscanf(position, "%d,%d", &asked.x, &asked.y) == 2) return asked;
    return {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED)};
}

Vector2Int SizeForDesktop() {
    SDL_Rect desktop{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const int height = Clamp(desktop.h * 9 / 10, 320, 1280) / 16 * 16;
    return {height * 9 / 16, height};
}

}

int RasteriserThreads(int processors) {
    // Each thread shades its share of the picture's tiles and then waits for the others at every flush, and a frame
    // flushes a dozen times: on a quiet machine of fifteen processors, eight threads drew the kitchen for a fifth
    // less processor time than fifteen did.
    constexpr int MostThreads = 8;
    return Clamp(processors, 1, MostThreads);
}

struct Display::Native {
    VideoDriver driver;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
    EventTranslator translator;

    Native(bool visible, const std::string& title, Vector2Int size) : driver(visible) {
        if (visible && VideoDriver::FellBack())
            throw DisplayError("No desktop to open a window on: neither DISPLAY nor WAYLAND_DISPLAY leads to one.");
        if (size.x <= 0 || size.y <= 0) size = SizeForDesktop();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        const Uint32 flags = visible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
        const Vector2Int position = PositionOnDesktop();
        window.reset(
            SDL_CreateWindow(title.c_str(), position.x, position.y, size.x, size.y, flags | SDL_WINDOW_OPENGL));
        if (window) context.reset(SDL_GL_CreateContext(window.get()));
        if (!context) {
            throw DisplayError("OpenGL ES 3.0 is not available ({}). Install a graphics driver, or libegl-mesa0 and "
                               "libgl1-mesa-dri for the software one.",
                               SDL_GetError());
        }
        KeepDriverLoaded();
        if (visible && std::string_view(SDL_GetCurrentVideoDriver()) == "x11") LeaveAtOnceIfTheDesktopGoes();
    }

    /// Mesa loses memory each time its driver is unloaded, and takes a while to load it for the next application.
    static void KeepDriverLoaded() {
        std::vector<std::string> drivers;
        dl_iterate_phdr(
            [](dl_phdr_info* library, size_t, void* found) {
                if (std::string_view(library->dlpi_name).ends_with("_dri.so"))
                    static_cast<decltype(drivers)*>(found)->push_back(library->dlpi_name);
                return 0;
            },
            &drivers);
        for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }

    /// Xlib notices that its server has gone only on a round trip, which a game that only draws may never make. So a
    /// connection of its own makes one a second, and `LeaveAtOnceIfTheDesktopGoes` then ends the process.
    void StartWatchingTheServer() {
        if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") return;
        void* const library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        if (!library) return;
        const auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(library, "XOpenDisplay"));
        sync = reinterpret_cast<int (*)(void*, int)>(dlsym(library, "XSync"));
        if (open && sync) server = open(nullptr);
        dlclose(library);
    }

    void WatchTheServer() {
        if (!server || SDL_GetTicks64() < nextWatch) return;
        nextWatch = SDL_GetTicks64() + 1000;
        sync(server, 0);
    }

    void* server = nullptr;
    int (*sync)(void*, int) = nullptr;
    Uint64 nextWatch = 0;
};

Display::Display() = default;
Display::~Display() = default;

void Display::Open(DisplayMode newMode, const std::string& title, Vector2Int size) {
    if (mode == DisplayMode::Window || (native && newMode == DisplayMode::Window))
        throw InvalidOperationError("A window can be opened only once, before anything is rendered");
    if (newMode == DisplayMode::Window) {
        native = std::make_unique<Native>(true, title, size);
        SDL_SetWindowMinimumSize(native->window.get(), 180, 320);
        native->StartWatchingTheServer();
        SDL_StopTextInput();
        SetVerticalSync(true);
        FitScreen();
        FrameLoop::Add(Phase::Begin, {this, &Display::ReadEvents}, -100);
        // Makes the input state now, so that it already runs in the frame that brings the first events.
        Input::ReleaseAll();
    } else {
        if (size.x > 0 && size.y > 0) Screen::SetSize(size);
        if (newMode == DisplayMode::Offscreen) RequireContext();
    }
    mode = newMode;
}

void Display::RequireContext() {
    if (!native) native = std::make_unique<Native>(false, "", Vector2Int(16));
}

Vector2Int Display::WindowSize() const {
    Vector2Int size = Screen::Size();
    if (native) SDL_GL_GetDrawableSize(native->window.get(), &size.x, &size.y);
    return size;
}

void Display::Swap() {
    if (mode == DisplayMode::Window) SDL_GL_SwapWindow(native->window.get());
}

void Display::SetVerticalSync(bool enabled) {
    if (native) SDL_GL_SetSwapInterval(enabled);
}

void Display::SetKeepAwake(bool enabled) {
    if (mode == DisplayMode::Window) enabled ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Display::WaitForNextFrame() {
    // Some drivers never wait for the monitor, so there is always a limit.
    constexpr int MinimisedRate = 20, HighestRate = 240;
    const int rate = minimised ? MinimisedRate : targetFrameRate > 0 ? targetFrameRate : HighestRate;
    frameDue = std::max(frameDue + std::chrono::microseconds(1'000'000 / rate), std::chrono::steady_clock::now());
    std::this_thread::sleep_until(frameDue);
}

void Display::FitScreen() {
    Screen::SetSize(Screen::FitInto(WindowSize()).Size());
    float dpi = 0;
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(native->window.get()), nullptr, &dpi, nullptr);
    Screen::SetDpi(dpi >= 50 && dpi <= 1000 ? dpi : 96);
}

void Display::ReadEvents() {
    if (Input::TextEntryActive() != bool(SDL_IsTextInputActive()))
        Input::TextEntryActive() ? SDL_StartTextInput() : SDL_StopTextInput();

    const auto setMinimised = [this](bool value) {
        if (std::exchange(minimised, value) != value) onMinimised(value);
    };
    for (SDL_Event event; SDL_PollEvent(&event);) {
        native->translator.Translate(event, native->window.get());
        if (event.type == SDL_QUIT) onCloseRequested();
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: FitScreen(); break;
        case SDL_WINDOWEVENT_MINIMIZED: setMinimised(true); break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: setMinimised(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: onFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::ReleaseAll();
            onFocus(false);
            break;
        }
    }
    native->WatchTheServer();
}

}
