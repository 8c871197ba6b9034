#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Engine {
class LayoutGroup;
class RectTransform;
}

namespace Corvane::Project {

/// On a row template: moves the row's contents in by its nesting depth, and narrows its label to match.
class TweakableUIBehaviour final : public Component {
public:
    static void Reflect(TypeBuilder<TweakableUIBehaviour>& type);

    void SetIndent(float indent);
    /// Where a nested block's rows go.
    Ref<SceneObject> Contents() const { return contents ? contents : Owner(); }

private:
    Ref<LayoutGroup> layoutGroup;
    /// Optional.
    Ref<RectTransform> labelLayoutElement;
    Ref<SceneObject> contents;

    bool defaultsTaken = false;
    float defaultLeftPadding = 0;
    float defaultWidth = 0;
};

/// Remembers and sets whether another object is shown, from the panel.
class TweakObjectActivator final : public Component {
public:
    static void Reflect(TypeBuilder<TweakObjectActivator>& type);

    /// The target's own switch the first time, and what was last set after that.
    bool Activated();
    void SetActivated(bool value);

private:
    Ref<SceneObject> target;
    bool activated = true;
    bool initialized = false;
};

}
