/*
 * Visits a hierarchy depth first, parents before children and siblings in order, while working out
 * the alpha, clip and raycast settings that hold at each object. The state is passed by value, so
 * what one branch changes never reaches its siblings.
 */
#include "engine/ui/canvas/CanvasWalk.h"

#include "engine/ui/canvas/CachedModels.h"
#include "engine/ui/canvas/Canvas.h"

namespace Corvane::Engine {
namespace {

Rect Intersection(const Rect& a, const Rect& b) {
    const Vector2 min = glm::max(a.Min(), b.Min());
    // The upper corner is held at or above the lower one, so rectangles that do not meet give an
    // empty one: 0 to 10 and 20 to 30 become 20 to 20.
    return Rect::FromMinMax(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

void Apply(const CanvasGroup& group, InheritedState& state) {
    state.alpha = Clamp01(group.alpha) * (group.ignoreParentGroups ? 1 : state.alpha);
    state.groupsBlockRaycasts = group.blocksRaycasts && (group.ignoreParentGroups || state.groupsBlockRaycasts);
}

}

void WalkCanvas(const SceneObject& root, FunctionRef<void(Component&, const InheritedState&)> visit,
                InheritedState state) {
    if (!root.ActiveInHierarchy()) return;
    // A pass of its own before any visit, so that a group or clip also affects components that
    // come before it on the same object.
    for (const auto& owned : root.OwnedComponents()) {
        const Component& component = *owned;
        // These classes are final, and comparing types is far cheaper than casting every component to each.
        const std::type_info& type = typeid(component);
        if (type == typeid(GraphicRaycaster)) {
            // Set both ways, so an enabled raycaster below a disabled one makes its part hittable
            // again.
            state.raycasterEnabled = component.Enabled();
        } else if (!component.Enabled()) {
            // Returns before the visits and the children, so the whole branch is left out. Other
            // disabled components are merely without effect.
            if (type == typeid(Canvas)) return;
        } else if (type == typeid(CanvasGroup)) {
            Apply(static_cast<const CanvasGroup&>(component), state);
        } else if (type == typeid(CachedModels)) {
            state.cachedModels = static_cast<const CachedModels*>(&component);
        } else if (type == typeid(RectClip)) {
            const Rect rect = root.GetComponent<RectTransform>()->ScreenRect();
            state.clip = Intersection(rect, state.clip.value_or(rect));
        }
    }
    for (const auto& component : root.OwnedComponents()) {
        if (component->IsActiveAndEnabled()) visit(*component, state);
    }
    for (const auto& child : root.OwnedChildren()) WalkCanvas(*child, visit, state);
}

}
