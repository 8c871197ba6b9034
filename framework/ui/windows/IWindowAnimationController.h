#pragma once

#include "engine/core/Steps.h"

namespace Corvane::Framework {

/// Animates the window on whose object it lies; the first one that `CanShow` is used. Steps that a later request has
/// overtaken are dropped where they stand.
struct IWindowAnimationController {
    virtual ~IWindowAnimationController() = default;
    virtual Steps ShowEnumerator() = 0;
    virtual Steps HideEnumerator() = 0;
    /// Jumps to the hidden look.
    virtual void HideInstantly() = 0;
    virtual bool CanShow() const = 0;
};

}
