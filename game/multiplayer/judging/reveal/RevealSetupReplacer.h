#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "framework/assets/AssetReference.h"

namespace Corvane::Project {

class MiniGameSequence;

/// Swaps the scene's camera rig for a challenge's own, and fits it to the cake.
class RevealSetupReplacer : public Component {
public:
    static void Reflect(TypeBuilder<RevealSetupReplacer>& type);

protected:
    /// An empty reference keeps the rig that is there.
    virtual const AssetReferenceGameObject& GetRevealPrefab(const MiniGameSequence& sequence) const = 0;
    void OnInstantiateCameraSetup(Ref<MiniGameSequence> sequence);
    void AdjustToCake(const Ref<MiniGameSequence>& sequence);

private:
    Ref<SceneObject> revealSetup;
};

class SpRevealSetupReplacer final : public RevealSetupReplacer {
public:
    static void Reflect(TypeBuilder<SpRevealSetupReplacer>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    const AssetReferenceGameObject& GetRevealPrefab(const MiniGameSequence& sequence) const override;
    void OnCameraSetup(Ref<MiniGameSequence> sequence);
    /// The rig is set up a frame before the cake stands on its pivot, so the cake is measured again then.
    void OnCakeInstantiated(Ref<SceneObject> cake);

    Ref<MiniGameSequence> shownSequence;
    Subscription instantiateCameraSetup;
    Subscription cakeInstantiated;
};

}
