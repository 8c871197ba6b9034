/*
 * Builds the player's cake on its pivot when the reveal context asks for it, and shows either a
 * model cake or the free-form example beside it. The handlers are bound in `OnCreate`, so the
 * reveal service must exist by then. One built cake is held at a time, and it is announced back
 * through the same context for the camera and the effects.
 */
#include "game/multiplayer/judging/reveal/RevealCake.h"

#include "engine/core/Reflection.h"
#include "framework/core/scenes/SceneObjectExtensions.h"
#include "game/Svc.h"
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/configs/GameModeConfig.h"
#include "game/minigames/core/sequence/MiniGameSequence.h"
#include "game/multiplayer/judging/reveal/RevealService.h"

namespace Corvane::Project {

void RevealCake::Reflect(TypeBuilder<RevealCake>& type) {
    type.Base<Component>().Field("exampleCakeParentTransform", &RevealCake::exampleCakeParentTransform).Required();
    type.Field("cakePivot", &RevealCake::cakePivot).Required();
    type.Field("freeFormCakeExample", &RevealCake::freeFormCakeExample).Required();
}

void RevealCake::OnCreate() {
    const Ref<RevealContext> context = Svc::Reveal()->Context();
    instantiateCake = context->InstantiateCake += {this, &RevealCake::OnInstantiateCake};
    instantiateResultPreview = context->InstantiateResultPreview += {this, &RevealCake::OnInstantiateResultPreview};
    destroyCake = context->DestroyCake += {this, &RevealCake::OnDestroyCake};
}

void RevealCake::OnDestroy() {
    // Comes before the service check, so that the cake's parts go back even when the service is
    // already gone.
    OnDestroyCake();
    if (!Svc::Reveal.Exists()) return;
    const Ref<RevealContext> context = Svc::Reveal()->Context();
    instantiateCake.Reset();
    instantiateResultPreview.Reset();
    destroyCake.Reset();
}

void RevealCake::OnInstantiateCake(Ref<MiniGameSequence> sequence) {
    OnDestroyCake();
    currentCake = CakeBuilder::Build(sequence, cakePivot);
    // Sent only once the cake is built and held, since listeners measure it or gather its
    // decorations in response.
    Svc::Reveal()->Context()->DispatchCakeInstantiated(currentCake->Owner());
}

void RevealCake::OnInstantiateResultPreview(Ref<MiniGameSequenceConfig> config) {
    Destroy(exampleCakeInstance);
    const bool isFreeform = config->GameMode() == GameModeConfig::Freeform();
    freeFormCakeExample->SetActive(isFreeform);
    // The old preview has been dropped by now, so a free-form challenge, or one without a cake
    // prefab, shows no model cake.
    if (isFreeform || !config->HasCakeConfig() || !config->CakePrefab()) return;
    exampleCakeInstance = Instantiate(config->CakePrefab().Get(), exampleCakeParentTransform);
    ResetLocal(exampleCakeInstance);
}

void RevealCake::OnDestroyCake() {
    if (!currentCake) return;
    // Now, and not when it goes at the end of the frame: the next cake may be built from the same results.
    currentCake->ReturnToOriginalParents();
    // The exchange empties the field, so a second call, such as the one from `OnDestroy`, stops at
    // the check above.
    Destroy(std::exchange(currentCake, nullptr)->Owner());
}

}
