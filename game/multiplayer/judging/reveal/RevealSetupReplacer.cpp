/*
 * Puts a challenge's own camera rig in place of the current one and weights its animator by the
 * cake's height. The base class does the swap and the fit, while `SpRevealSetupReplacer` supplies
 * the prefab from the config and the events that drive both. The fit runs at the camera setup and
 * again when the cake is announced, using the sequence remembered from the setup.
 */
#include "game/multiplayer/judging/reveal/RevealSetupReplacer.h"

#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/multiplayer/judging/reveal/RevealCamera.h"
#include "game/multiplayer/judging/reveal/RevealService.h"
#include "presentation/cameras/VirtualCameraComponent.h"

namespace Corvane::Project {

void RevealSetupReplacer::Reflect(TypeBuilder<RevealSetupReplacer>& type) {
    type.Base<Component>().Field("revealSetup", &RevealSetupReplacer::revealSetup);
}

void RevealSetupReplacer::OnInstantiateCameraSetup(Ref<MiniGameSequence> sequence) {
    if (const AssetReferenceGameObject& rig = GetRevealPrefab(*sequence)) {
        // The field isn't marked as required, so the first swap may find no rig to remove.
        if (revealSetup) {
            // The old rig lasts until the end of the frame, and the new one needs its camera ids now.
            for (const auto& camera : revealSetup->GetComponentsInChildren<VirtualCameraComponent>(Inactive::Include))
                camera->ForceUnregisterAndMarkAsDestroyed();
            Destroy(revealSetup);
        }
        revealSetup = Instantiate(rig.Get(), Owner());
    }
    // Runs for a kept rig too, since the new cake may differ in height from the last.
    AdjustToCake(sequence);
}

void RevealSetupReplacer::AdjustToCake(const Ref<MiniGameSequence>& sequence) {
    // The animator's weight stays as it is unless the config asks for the fit and the controller
    // sits on the rig's own root object.
    if (!revealSetup || !sequence->Config()->AdjustCameraToCakeHeight()) return;
    if (const auto weight = revealSetup->GetComponent<RevealCameraWeightController>())
        weight->AdjustCameraAnimatorWeightWithCakeHeight(sequence);
}

void SpRevealSetupReplacer::Reflect(TypeBuilder<SpRevealSetupReplacer>& type) {
    type.Base<RevealSetupReplacer>();
}

void SpRevealSetupReplacer::OnCreate() {
    const Ref<RevealContext> context = Svc::Reveal()->Context();
    instantiateCameraSetup = context->InstantiateCameraSetup += {this, &SpRevealSetupReplacer::OnCameraSetup};
    cakeInstantiated = context->CakeInstantiated += {this, &SpRevealSetupReplacer::OnCakeInstantiated};
}

void SpRevealSetupReplacer::OnDestroy() {
    if (!Svc::Reveal.Exists()) return;
    const Ref<RevealContext> context = Svc::Reveal()->Context();
    instantiateCameraSetup.Reset();
    cakeInstantiated.Reset();
}

const AssetReferenceGameObject& SpRevealSetupReplacer::GetRevealPrefab(const MiniGameSequence& sequence) const {
    return sequence.Config()->SpRevealSetupOverridePrefab();
}

void SpRevealSetupReplacer::OnCameraSetup(Ref<MiniGameSequence> sequence) {
    // Kept because `CakeInstantiated` brings only the object, while the fit needs the sequence's
    // config and results.
    shownSequence = sequence;
    OnInstantiateCameraSetup(sequence);
}

void SpRevealSetupReplacer::OnCakeInstantiated(Ref<SceneObject>) {
    // A cake announced before the first camera setup has no sequence to fit by.
    if (shownSequence) AdjustToCake(shownSequence);
}

}
