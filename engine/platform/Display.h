#pragma once

#include "engine/core/Error.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"

#include <chrono>
#include <string>

namespace Corvane::Engine {

enum class DisplayMode {
    /// Frames are not drawn. Pictures that are asked for, screenshots among them, are still rendered offscreen.
    NoDrawing,
    /// Every frame is drawn, and shown nowhere.
    Offscreen,
    Window,
};

/// There is no desktop or no OpenGL ES 3.0. The message says what to install.
struct DisplayError : Error {
    using Error::Error;
};

/// How many threads the software rasteriser is asked to draw with on a machine of `processors`, unless LP_NUM_THREADS
/// is set already: left to itself it takes one a processor, however many there are.
int RasteriserThreads(int processors);

/// The window, its events and the graphics context. Reach it with `Singleton<Display>()`.
class Display : public Object {
public:
    Display();
    ~Display() override;

    /// Throws `DisplayError`. Call it before anything is rendered. A zero `size` fits a window to the desktop, and
    /// leaves an offscreen picture at the screen's present size.
    void Open(DisplayMode mode, const std::string& title = {}, Vector2Int size = {});
    DisplayMode Mode() const { return mode; }
    /// Whether this frame should be drawn: not without drawing, and not while minimised.
    bool IsDrawing() const { return mode != DisplayMode::NoDrawing && !minimised; }

    /// Makes an offscreen context unless there is one. Throws `DisplayError`.
    void RequireContext();
    /// The whole window in pixels, bars included.
    Vector2Int WindowSize() const;
    /// Shows what was drawn to the window.
    void Swap();
    /// Whether `Swap` waits for the monitor.
    void SetVerticalSync(bool enabled);
    void SetKeepAwake(bool enabled);
    /// Sleeps away what is left of the frame. Whoever runs the frames calls it between them.
    void WaitForNextFrame();

    /// The most frames a second. Without one, at -1, the monitor sets the pace.
    int targetFrameRate = -1;

    Signal<> onCloseRequested;
    /// True when the window is minimised, false when it comes back.
    Signal<bool> onMinimised;
    Signal<bool> onFocus;

private:
    struct Native;

    void ReadEvents();
    void FitScreen();

    std::unique_ptr<Native> native;
    DisplayMode mode = DisplayMode::NoDrawing;
    bool minimised = false;
    std::chrono::steady_clock::time_point frameDue;
};

}
