#pragma once

#include "engine/ui/events/PointerEvents.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

enum class SwipeDirection { Right, Left, Up, Down };

struct ISwipeField {
    virtual ~ISwipeField() = default;
    virtual SafeEvent<SwipeDirection>& Swipe() = 0;
};

/// Reports a quick, long stroke of one finger that starts on its object.
class SwipeField final : public Component, public ISwipeField, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float SWIPE_MINIMUM_INCHES = 0.9f;
    /// In seconds of game time.
    static constexpr float SWIPE_MAXIMUM_TIME_DIFFERENCE = 0.8f;
    /// A stroke within 60 degrees of the horizontal counts as horizontal.
    static constexpr float DIRECTION_DOT = 0.5f;
    static constexpr float FALLBACK_DPI = 300;

    SafeEvent<SwipeDirection>& Swipe() override { return swipe; }
    void DispatchSwipe(SwipeDirection direction) { swipe.Dispatch(direction); }
    float CurrentTime() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

private:
    void OnCreate() override;

    Vector2 pointerDownPosition;
    float pointerDownTime = 0;
    bool hasMultipleInputs = false;
    float minimumSwipeDistance = 0;
    SafeEvent<SwipeDirection> swipe;
};

}
