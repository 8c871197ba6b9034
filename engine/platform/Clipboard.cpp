#include "engine/platform/Clipboard.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <memory>
#include <optional>

namespace Corvane::Engine::Clipboard {
namespace {

AppStatic<std::string> ownClipboard;

/// How long another window may take to hand over what it holds. A busy game answers only between its frames, and
/// the desktop's own library gives up after a second and then empties the clipboard, so it is not asked.
constexpr auto OwnerPatience = std::chrono::seconds(5);

bool HasDesktop() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentVideoDriver() != nullptr &&
           std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen" &&
           std::string_view(SDL_GetCurrentVideoDriver()) != "dummy";
}

bool OnX11() {
    return std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
}

struct DisplayCloser {
    void operator()(::Display* display) const { XCloseDisplay(display); }
};

/// The owner may close its window while it is asked, and Xlib's own handler would end the game for that.
class IgnoringXErrors {
public:
    IgnoringXErrors() : previous(XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; })) {}
    ~IgnoringXErrors() { XSetErrorHandler(previous); }
    IgnoringXErrors(const IgnoringXErrors&) = delete;
    IgnoringXErrors& operator=(const IgnoringXErrors&) = delete;

private:
    XErrorHandler previous;
};

bool BelongsToThisProcess(::Display* display, ::Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom pid = XInternAtom(display, "_NET_WM_PID", False);
    const bool read = XGetWindowProperty(display, window, pid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                                         &data) == Success;
    const bool ours = read && data && type == XA_CARDINAL && format == 32 && count == 1 &&
                      *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(getpid());
    if (data) XFree(data);
    return ours;
}

/// Asks the CLIPBOARD selection's owner for its text on a connection of our own, so that waiting for it leaves the
/// game's events alone. Nothing when this process owns it, since the owner would be waiting for itself.
std::optional<std::string> AskTheOwner() {
    const IgnoringXErrors ignoring; // until the connection is closed, after this
    const std::unique_ptr<::Display, DisplayCloser> display{XOpenDisplay(nullptr)};
    if (!display) return std::nullopt;
    ::Display* const x = display.get();
    const Atom selection = XInternAtom(x, "CLIPBOARD", False);
    const ::Window owner = XGetSelectionOwner(x, selection);
    if (owner == None) return std::string();
    if (BelongsToThisProcess(x, owner)) return std::nullopt;

    const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    const Atom property = XInternAtom(x, "CREMIO_PASTE", False);
    const ::Window requestor = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(x, selection, utf8, property, requestor, CurrentTime);
    XFlush(x);

    const auto deadline = std::chrono::steady_clock::now() + OwnerPatience;
    for (;;) {
        while (XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type != SelectionNotify || event.xselection.requestor != requestor) continue;
            std::string text;
            if (event.xselection.property == None) return text; // it holds no text
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(x, requestor, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format,
                                   &count, &after, &data) == Success &&
                data && format == 8 && (type == utf8 || type == XA_STRING))
                text.assign(reinterpret_cast<const char*>(data), count);
            if (data) XFree(data);
            return text;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd connection{ConnectionNumber(x), POLLIN, 0};
        poll(&connection, 1, int(left.count()));
    }
    Log::Warning("Nothing to paste: the window that holds the clipboard did not hand it over within {} s",
                 OwnerPatience.count());
    return std::string();
}

}

void SetText(const std::string& text) {
    *ownClipboard = text;
    if (HasDesktop() && SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning("Unable to put text on the clipboard: {}", SDL_GetError());
}

std::string Text() {
    if (!HasDesktop()) return *ownClipboard;
    if (OnX11()) {
        if (std::optional<std::string> text = AskTheOwner()) return *std::move(text);
    }
    char* const text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

}
