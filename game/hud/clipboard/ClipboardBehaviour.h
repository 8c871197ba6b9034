#pragma once

#include "engine/core/Object.h"

namespace Corvane::Project {

/// A list of items, no board at all, or lines of text.
enum class ClipboardBehaviour { Default, Invisible, TextOverride };

class IClipboardBehaviourContext {
public:
    virtual ~IClipboardBehaviourContext() = default;
    virtual ClipboardBehaviour GetClipboardBehaviour() const = 0;
    /// A term.
    virtual const std::string& ClipboardOverrideText() const = 0;
};

}
