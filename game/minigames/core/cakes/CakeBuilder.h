#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Project {

class MiniGameSequence;

/// Borrows a sequence's results to show them, and gives them back when it is destroyed.
class BuiltCake : public Component {
public:
    void ReparentResult(Ref<SceneObject> result);
    void ReturnToOriginalParents();

private:
    void OnDestroy() override { ReturnToOriginalParents(); }

    Ref<SceneObject> originalParent, result;
    bool isReparented = false;
};

/// Says whether a part of a result appears on the finished cake.
class VisibleAsResultToggle : public Component {
public:
    static void Reflect(TypeBuilder<VisibleAsResultToggle>& type);

    bool Visible() const { return visible; }
    void SetVisible(bool value);
    void TrySetVisible() { Owner()->SetActive(visible); }

private:
    bool visible = false;
};

namespace CakeBuilder {

/// Shows the finished cake at the origin of `parent`, which may be empty. Destroy its object when done.
Ref<BuiltCake> Build(Ref<MiniGameSequence> sequence, Ref<SceneObject> parent);

}
}
