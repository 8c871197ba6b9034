/*
 * Declares the component that turns three reveal events into a cake on the pivot and a preview
 * next to it.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

namespace Corvane::Project {

class BuiltCake;
class MiniGameSequence;
class MiniGameSequenceConfig;

/// Puts the player's cake on show, and beside it what it should have been.
class RevealCake final : public Component {
public:
    static void Reflect(TypeBuilder<RevealCake>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnInstantiateCake(Ref<MiniGameSequence> sequence);
    void OnInstantiateResultPreview(Ref<MiniGameSequenceConfig> config);
    void OnDestroyCake();

    Ref<SceneObject> exampleCakeParentTransform, cakePivot, freeFormCakeExample;
    // Empty while no cake is on show, which is how `OnDestroyCake` knows there is nothing to do.
    Ref<BuiltCake> currentCake;
    // Lives apart from the player's cake: it goes when the next preview is asked for, not with
    // `DestroyCake`.
    Ref<SceneObject> exampleCakeInstance;
    Subscription instantiateCake;
    Subscription instantiateResultPreview;
    Subscription destroyCake;
};

}
