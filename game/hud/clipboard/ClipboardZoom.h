#pragma once

#include "engine/animation/animator/AnimatorId.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class Animator;
class Button;
class Sprite;
class UiImage;
}

namespace Corvane::Project {

struct IClipboardZoomToggle {
    virtual ~IClipboardZoomToggle() = default;
    SafeEvent<> ZoomInEvent, ZoomOutEvent;
};

/// Relays the zooms of every clipboard, so that prompts and hints can make way.
namespace ClipboardZoomBridge {

SafeEvent<>& ZoomInEvent();
SafeEvent<>& ZoomOutEvent();
void DispatchZoomIn();
void DispatchZoomOut();
/// Relays the toggle's zooms for as long as its events live.
void RegisterZoomToggle(IClipboardZoomToggle& toggle);

}

/// Enlarges and shrinks a board. Whether it is zoomed in is known only to the animator.
class ClipboardZoomToggle final : public Component, public IClipboardZoomToggle {
public:
    static void Reflect(TypeBuilder<ClipboardZoomToggle>& type);

    static constexpr std::string_view ZOOMED_IN_ANIMATION_NAME = "ClipboardZoom@ZoomedIn";
    static constexpr std::string_view ZOOMED_OUT_ANIMATION_NAME = "ClipboardZoom@ZoomedOut";

    /// Both do nothing while it is moving.
    void Toggle();
    void TryZoomOut();
    /// The motion, the icon and the sound, without the event.
    void ZoomIn();
    void ZoomOut();
    void DispatchZoomIn() { ZoomInEvent.Dispatch(); }
    void DispatchZoomOut() { ZoomOutEvent.Dispatch(); }

private:
    void OnCreate() override { ClipboardZoomBridge::RegisterZoomToggle(*this); }
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool CanTransitionFromState(std::string_view stateName) const;

    Ref<Animator> animator;
    Ref<Button> toggleButton;
    bool swapIconOnToggle = false;
    Ref<UiImage> iconImage;
    Ref<Sprite> zoomOutIcon, zoomInIcon;
    AnimatorId zoomInTrigger, zoomOutTrigger;
    AudioPlayableOneShot zoomInSound, zoomOutSound;
    Subscription click;
};

}
