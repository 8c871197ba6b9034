#pragma once

namespace Corvane::Framework {

/// Marks a component that a tool keeps in view when it hides a template's other components.
struct IPreventHiding {
    virtual ~IPreventHiding() = default;
};

}
