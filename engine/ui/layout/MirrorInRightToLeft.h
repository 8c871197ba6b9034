#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Corvane::Engine {

/// Turns a row of an icon beside words around while the language reads from the right: its children trade sides, its
/// layout group runs the other way with its padding swapped, and texts align from the right. What is inside the
/// children, such as a slider, keeps its own sense. Content calls it `Mirrored`.
class MirrorInRightToLeft final : public Component {
public:
    static void Reflect(TypeBuilder<MirrorInRightToLeft>& type);

    bool IsMirrored() const { return mirrored; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Follow();
    void Mirror();

    /// Stored, so that a copy of a turned row is not turned back.
    bool mirrored = false;
    Subscription languageChanged;
};

}
