#pragma once

namespace Corvane::Project {

/// A part of a cake that may show off when the cake is revealed, as decorations do.
class IRevealable {
public:
    virtual ~IRevealable() = default;
    /// False when nothing listens.
    virtual bool TryDispatchRevealEvent() = 0;
};

}
