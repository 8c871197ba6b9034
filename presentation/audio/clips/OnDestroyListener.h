#pragma once

#include "engine/core/Finally.h"
#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Framework {

/// Added to an object in order to hear of its destruction.
class OnDestroyListener : public Component {
public:
    /// The object's listener, added if it has none.
    static Ref<OnDestroyListener> Of(SceneObject& object) {
        const auto listener = object.GetComponent<OnDestroyListener>();
        return listener ? listener : object.AddComponent<OnDestroyListener>();
    }

    SafeEvent<Ref<SceneObject>> DestroyEvent;

private:
    /// Raised once; a listener's error ends the dispatch and is the object's to report, and every listener is let go.
    void OnDestroy() override {
        const Finally letGo([this] { DestroyEvent.Clear(); });
        DestroyEvent.Dispatch(Owner());
    }
};

}
