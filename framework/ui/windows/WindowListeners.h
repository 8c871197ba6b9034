#pragma once

#include "framework/ui/Held.h"

// Any component in a window's tree, the window's own class included, takes part in its life by implementing these.
namespace Corvane::Framework {

class Window;

/// Below 0 it is hiding or hidden, above 0 showing or shown.
enum class WindowState { Hidden = -2, Hiding = -1, Initial = 0, Showing = 1, Shown = 2 };

struct IOnWindowInitialized {
    virtual ~IOnWindowInitialized() = default;
    /// Once, before it is first shown.
    virtual void OnWindowInitialized(Ref<Window> window) = 0;
};

struct IOnWindowShow {
    virtual ~IOnWindowShow() = default;
    /// The window is active and its animation is about to start.
    virtual void OnWindowShow(const AnyObject& context) = 0;
};

struct IOnWindowShown {
    virtual ~IOnWindowShown() = default;
    /// Not for a window that was closed while it was still showing.
    virtual void OnWindowShown() = 0;
};

struct IOnWindowHide {
    virtual ~IOnWindowHide() = default;
    virtual void OnWindowHide() = 0;
};

struct IOnWindowHidden {
    virtual ~IOnWindowHidden() = default;
    /// The window is inactive. Always comes before the next show.
    virtual void OnWindowHidden() = 0;
};

struct IOnWindowFocus {
    virtual ~IOnWindowFocus() = default;
    virtual void OnWindowFocus() = 0;
};

struct IOnWindowUnfocus {
    virtual ~IOnWindowUnfocus() = default;
    virtual void OnWindowUnfocus() = 0;
};

struct IOnWindowInteractable {
    virtual ~IOnWindowInteractable() = default;
    /// A window is interactable while it is shown and has the focus.
    virtual void OnWindowInteractable(bool isInteractable) = 0;
};

}
