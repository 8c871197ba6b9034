#pragma once

#include "framework/core/events/SafeEvent.h"

namespace Corvane::Engine {
class RectTransform;
}

namespace Corvane::Project {

/// Watches the on-screen keyboard.
struct ITouchKeyboardHandler {
    virtual ~ITouchKeyboardHandler() = default;
    virtual SafeEvent<>& CloseEvent() = 0;
    virtual SafeEvent<>& OpenEvent() = 0;
    /// In the units of a rectangle that fills the screen.
    virtual int GetKeyboardHeight(const RectTransform& rectTransform) const = 0;
    virtual void Initialize() = 0;
    /// Raises an event if the keyboard has opened or closed since the last call.
    virtual void Update() = 0;
    virtual void Dispose() = 0;
};

class BaseTouchKeyboardHandler : public ITouchKeyboardHandler {
public:
    SafeEvent<>& CloseEvent() final { return closeEvent; }
    SafeEvent<>& OpenEvent() final { return openEvent; }
    int GetKeyboardHeight(const RectTransform& rectTransform) const final;
    void Initialize() override { isOpen = false; }
    void Update() final;
    void Dispose() override {}

    /// In screen pixels.
    virtual int GetHeight() const = 0;
    virtual bool IsKeyboardVisible() const;
    void DispatchOpenEvent() { openEvent.Dispatch(); }
    void DispatchCloseEvent() { closeEvent.Dispatch(); }

private:
    SafeEvent<> closeEvent, openEvent;
    bool isOpen = false;
};

/// Makes no room.
class DefaultTouchKeyboardHandler final : public BaseTouchKeyboardHandler {
public:
    int GetHeight() const override { return 0; }
};

/// Reports the keyboard as measured.
class AndroidTouchKeyboardHandler final : public BaseTouchKeyboardHandler {
public:
    int GetHeight() const override;
    bool IsKeyboardVisible() const override { return GetHeight() > 0; }
};

/// Reports any open keyboard as 45% of the screen.
class AndroidDefaultMarginTouchKeyboardHandler final : public BaseTouchKeyboardHandler {
public:
    int GetHeight() const override;
    bool IsKeyboardVisible() const override { return IsKeyboardOpen(); }
    bool IsKeyboardOpen() const;
};

}
