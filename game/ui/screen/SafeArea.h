#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Project {

/// The part of the screen that notches leave free, reaching a little into the top inset.
namespace SafeArea {

inline constexpr float TOP_SAFEAREA_ADJUST_FRACTION = 0.2f;

/// In pixels. Read anew only when the screen's size changes.
Rect GetRect();
/// In fractions of the screen.
Rect GetNormalisedRect();

}

/// Anchors its rectangle to the safe area. Its parent must fill the screen.
class SetToSafeArea final : public Component {
    void OnUpdate() override;

    Rect lastSafeArea;
};

/// Shows its image only on screens that are taller than about 19:9.
class OverlayActivator final : public Component {
    void OnUpdate() override;
};

}
