/*
 * Stages each step of the connecting game: it slides the turntable out, swaps the base while it is
 * out of view, slides it back in and lays out the loose pieces. SpawnNextStepEnumerator builds
 * this as one tween sequence whose callbacks do the work in order, and the game waits on it. The
 * current base and the list of loose pieces are the state shared by the spawning, removing and
 * collecting methods. The small components at the end pass collisions on to particle effects and
 * return stray pieces to a set place.
 */
#include "game/minigames/shaping/connecting/ConnectingSpawner.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "game/minigames/core/cakes/GeneratedCake.h"
#include "game/minigames/core/lifecycle/MiniGameCore.h"
#include "game/minigames/core/storage/MiniGameStepUtilities.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/shaping/connecting/ConnectingConfig.h"

namespace Corvane::Project {
namespace {

using Self = ModelingConnectingSpawner;
/// How deep pieces stuck on pieces still belong to the model.
constexpr int AttachmentDepth = 5;

void LogMissingVisual(const DecorationConfig& config) {
    Log::Error("decoration config {} was marked to use generatedvisuals, but no matching generated decoration visual "
               "could be found",
               config.Name());
}

}

// The first visual in list order whose target is this config wins; null entries are passed over.
// Returns null when none matches.
Ref<IGeneratedDecorationVisual> ModelingConnectingUtilities::FindMatchedVisual(const GeneratedVisuals& visuals,
                                                                               const Ref<DecorationConfig>& config) {
    const auto found = std::ranges::find_if(
        visuals, [&](const auto& visual) { return visual && visual->TargetDecorationConfig() == config; });
    return found != visuals.end() ? *found : nullptr;
}

// decorationSpawnPoints and collisionParticleTemplate are not marked required, and
// SpawnDecorationObjects checks both before using them.
void ModelingConnectingSpawner::Reflect(TypeBuilder<ModelingConnectingSpawner>& type) {
    type.Base<Component>()
        .Field("decorationSpawnParent", &Self::decorationSpawnParent)
        .Required()
        .Field("decorationSpawnPoints", &Self::decorationSpawnPoints)
        .Field("decorationOutOfScreenTransform", &Self::decorationOutOfScreenTransform)
        .Required()
        .Field("lazySusan", &Self::lazySusan)
        .Required()
        .Field("collisionParticleTemplate", &Self::collisionParticleTemplate)
        .Field("lazySusanMoveInDuration", &Self::lazySusanMoveInDuration)
        .Field("lazySusanMoveOutDuration", &Self::lazySusanMoveOutDuration)
        .Field("lazySusanOnScreenLocation", &Self::lazySusanOnScreenLocation)
        .Required()
        .Field("lazySusanOffScreenLocationLeft", &Self::lazySusanOffScreenLocationLeft)
        .Required()
        .Field("lazySusanOffScreenLocationRight", &Self::lazySusanOffScreenLocationRight)
        .Required()
        .Field("lazySusanSlideInSound", &Self::lazySusanSlideInSound)
        .Field("lazySusanSlideOutSound", &Self::lazySusanSlideOutSound)
        .Field("itemSpawnSound", &Self::itemSpawnSound);
}

// Parks the table at the left, where every slide-in begins. The first step has no slide-out, so
// the table must already be out of place.
void ModelingConnectingSpawner::OnStart() {
    lazySusan->Owner()->Root()->SetPosition(lazySusanOffScreenLocationLeft->Position());
}

// The config is taken by value, because this coroutine is suspended while the sequence plays and
// should not depend on the caller's object.
Steps ModelingConnectingSpawner::SpawnNextStepEnumerator(ModelingConnectingStepConfig stepConfig, int stepIndex) {
    // Fixes the finished model together before it moves: its pieces become children of the base
    // and lose their physics, so they travel with the table. Both calls must come before
    // RemoveDecorationObjects, which empties the piece list and destroys what is still under the
    // spawn parent.
    if (currentBaseObject) {
        ReparentConnectedDecorations();
        DestroyPhysicsComponentsUnderRoot();
    }
    const std::vector<Ref<DecorationConfig>> pieces = stepConfig.attachableDecorationConfigs;
    spawnSequence = Tweens::Sequence()
                        .AppendCallback({this, [this] { RemoveDecorationObjects(); }})
                        .Append(GetBaseObjectSpawnSequence(stepConfig, stepIndex))
                        .AppendCallback({this, [this, pieces] { SpawnDecorationObjects(pieces); }});
    co_yield spawnSequence;
}

// Builds the changeover of the table. The lock and the kinematic flag are set at once, while the
// sequence is being built; the rest happens as it plays.
Engine::Sequence ModelingConnectingSpawner::GetBaseObjectSpawnSequence(const ModelingConnectingStepConfig& config,
                                                                       int stepIndex) {
    // The player must not turn the table, nor physics push it, while the tweens move it. Both
    // settings are undone by the callback after the slide-in.
    lazySusan->SetRotationLocked(true);
    lazySusan->SetIsKinematic(true);
    // The whole turntable slides, foot and all.
    const Ref<SceneObject> table = lazySusan->Owner()->Root();
    Engine::Sequence sequence = Tweens::Sequence();
    // The first step has no earlier model to carry away, so it starts directly with the swap.
    if (stepIndex > 0) {
        sequence =
            sequence.AppendCallback({this, [this] { lazySusanSlideOutSound.Play(lazySusan->Owner()); }})
                .Append(Tweens::Move(table, lazySusanOffScreenLocationRight->Position(), lazySusanMoveOutDuration));
    }
    // The callback runs later, when the referenced config may be gone, so it captures a copy.
    const ModelingConnectingStepConfig step = config;
    sequence =
        sequence
            .AppendCallback({this,
                             [this, step] {
                                 // Dispatched before the new base is made, because the game's
                                 // handler may change the stick, and SpawnBaseObject asks the
                                 // stick for its spawn location.
                                 LazySusanMovedOffScreenEvent.Dispatch();
                                 RemoveBaseObject();
                                 // However the last model was turned, the next one comes in facing the player.
                                 lazySusan->FaceFront();
                                 SpawnBaseObject(step);
                             }})
            .AppendCallback({this, [this, table] { table->SetPosition(lazySusanOffScreenLocationLeft->Position()); }})
            .AppendCallback({this, [this] { lazySusanSlideInSound.Play(lazySusan->Owner()); }})
            .Append(Tweens::Move(table, lazySusanOnScreenLocation->Position(), lazySusanMoveInDuration))
            .AppendCallback({this, [this] {
                                 lazySusan->SetIsKinematic(false);
                                 lazySusan->SetRotationLocked(false);
                             }});
    // Only the first step shows the table spinning. The final interval lasts as long as the spin,
    // so the pieces that follow in the outer sequence are laid out after it has ended.
    if (stepIndex == 0) {
        sequence = sequence.AppendInterval(0.35f)
                       .AppendCallback({this, [this] { lazySusan->AnimateInitialSpin(); }})
                       .AppendInterval(lazySusan->SpinDuration());
    }
    return sequence;
}

// Sets currentBaseObject either by borrowing the output of an earlier step or by making a new
// decoration. isDecorationObject records which, and so decides how the base is removed and whether
// it counts as a result. On the early returns there is no base, and the game then skips the step.
void ModelingConnectingSpawner::SpawnBaseObject(const ModelingConnectingStepConfig& config) {
    const Ref<SceneObject> stick = lazySusan->LazySusanStick()->SpawnLocation();
    if (config.decoratePreviousInput) {
        isDecorationObject = false;
        const auto& core = miniGame.As<MiniGameCore>();
        const auto layer = core ? MiniGameStepUtilities::GetComponentForId<IGeneratedCakeLayer>(
                                      config.previousInputId, core->Step(), core->ReferenceGenerationResults())
                                : nullptr;
        // Without the earlier layer there is nothing to dress, and the step goes on with nothing on the table.
        if (!layer) {
            Log::Warning("No earlier output {} to dress; the step has no base",
                         config.previousInputId ? config.previousInputId->Name() : "without an id");
            return;
        }
        // Inactive objects are included because a borrowed base is switched off, not destroyed,
        // when its step ends, and may be borrowed again.
        currentBaseObject = layer->GetSceneObject()->GetComponentInChildren<PlacementObject>(Inactive::Include);
        if (!currentBaseObject) return;
        currentBaseObject->Owner()->SetParent(stick);
        currentBaseObject->Owner()->SetActive(true);
    } else {
        isDecorationObject = true;
        if (!config.baseDecorationConfig) return;
        // A missing look is only logged here, and the base is still made with its own appearance.
        // SpawnDecorationObjects is stricter and leaves such a piece out.
        Ref<IGeneratedDecorationVisual> visual;
        if (config.baseDecorationConfig->useGeneratedVisual) {
            visual =
                ModelingConnectingUtilities::FindMatchedVisual(generatedDecorationVisuals, config.baseDecorationConfig);
            if (!visual) LogMissingVisual(*config.baseDecorationConfig);
        }
        const Ref<DecorationObject> base = config.baseDecorationConfig->CreateInstance();
        base->Owner()->SetParent(stick, Keep::LocalPose);
        // The base is held by its parent, the stick's spawn location, so it needs no physics of
        // its own.
        base->RemovePhysics();
        if (visual) base->ApplyVisual(visual->InstantiateCopy(), false, false);
        currentBaseObject = base;
    }
    // Applied last, once the base is parented to the stick, because the override is a local
    // transform and has to be read in that space.
    config.baseTransformOverride.ApplyToLocalTransform(currentBaseObject->Owner());
}

// A base made here is destroyed along with the pieces parented to it. A borrowed one belongs to an
// earlier output, so it is only hidden and keeps its new pieces.
void ModelingConnectingSpawner::RemoveBaseObject() {
    if (!currentBaseObject) return;
    if (isDecorationObject)
        Destroy(currentBaseObject->Owner());
    else
        currentBaseObject->Owner()->SetActive(false);
    currentBaseObject = nullptr;
}

// Lays out one piece for each usable config. A config and its spawn point share an index, so a
// skipped entry leaves its place empty: with a null second entry of three, the others lie at
// points 0 and 2.
void ModelingConnectingSpawner::SpawnDecorationObjects(const std::vector<Ref<DecorationConfig>>& configs) {
    itemSpawnSound.Play(Owner());
    for (int i = 0; i < std::ssize(configs); ++i) {
        const Ref<DecorationConfig>& config = configs[i];
        if (!config) continue;
        // A look is applied whenever one is found, even if the config does not demand it. If the
        // config demands one and none exists, the piece is not offered at all.
        const Ref<IGeneratedDecorationVisual> visual = FindGeneratedVisual(generatedDecorationVisuals, config);
        if (!visual && config->useGeneratedVisual) continue;
        if (i >= std::ssize(decorationSpawnPoints) || !decorationSpawnPoints[i]) {
            Log::Error("The step offers {} parts, but there is no spawn point {} to lay {} on", configs.size(), i,
                       config->Name());
            continue;
        }
        const Ref<SceneObject>& point = decorationSpawnPoints[i];
        const Ref<DecorationObject> piece = config->CreateInstance();
        decorationObjects.push_back(piece);
        if (visual) piece->ApplyVisual(visual->InstantiateCopy(), false, false);
        piece->Owner()->SetParent(decorationSpawnParent, Keep::LocalPose);
        // The spawn point is given in world space, so the pose is set after parenting and replaces
        // the local pose kept by SetParent.
        piece->Owner()->SetPose(point->Position(), point->Rotation());
        if (collisionParticleTemplate.IsValid()) {
            const Ref<SceneObject> effect = Instantiate(collisionParticleTemplate.Get(), piece->Owner());
            if (config->overrideAttachEffectColor) {
                if (const auto drop = effect->GetComponent<ModelingConnectingDropParticle>())
                    drop->Setup(config->attachEffectColor);
            }
            // Added after the effect, because CollisionForwarder gathers its receivers from the
            // children once, in OnCreate, and would not notice an effect added later.
            piece->Owner()->AddComponent<CollisionForwarder>();
        }
    }
}

// Sends unused pieces off screen and forgets the whole list. Attached pieces are skipped, as they
// belong to the model. The fly-out plays in its own sequence, so the table's slide does not wait
// for it.
void ModelingConnectingSpawner::RemoveDecorationObjects() {
    destroySequence = Tweens::Sequence();
    for (const Ref<DecorationObject>& piece : decorationObjects) {
        if (!piece || piece->IsAttached) continue;
        piece->Owner()->SetParent(decorationOutOfScreenTransform);
        // Colliders go off first, so a departing piece can neither be grabbed nor knock against
        // the model.
        piece->SetCollidersEnabled(false);
        piece->SetInteractionCollidersEnabled(false);
        destroySequence = destroySequence.Join(Tweens::LocalMove(piece->Owner(), Vector3(0), 1));
    }
    decorationObjects.clear();
    // The loose pieces were moved to the off-screen parent above, so this clears only what
    // remains. An attached piece still parented here would be destroyed too, which is why
    // ReparentConnectedDecorations runs earlier.
    for (const Ref<SceneObject>& child : decorationSpawnParent->Children()) Destroy(child);
    destroySequence =
        destroySequence.AppendCallback({this, [this] {
                                            for (const auto& child : decorationOutOfScreenTransform->Children())
                                                Destroy(child);
                                        }});
}

// Lists what the step produced. With two pieces attached, a base made here gives three entries and
// a borrowed base gives two, since the borrowed one was already recorded by its own step. Empty
// when there is no base.
std::vector<Ref<PlacementObject>> ModelingConnectingSpawner::GetAttachedObjects() {
    std::vector<Ref<PlacementObject>> attached;
    if (!currentBaseObject) return attached;
    if (isDecorationObject) attached.push_back(currentBaseObject);
    for (const Ref<PlacementObject>& child : currentBaseObject->GetChildrenRecursive(AttachmentDepth))
        attached.push_back(child);
    return attached;
}

// Flattens the model, so that pieces stuck on other pieces also hang directly under the base. The
// caller must have checked that a base exists.
void ModelingConnectingSpawner::ReparentConnectedDecorations() {
    for (const Ref<PlacementObject>& child : currentBaseObject->GetChildrenRecursive(AttachmentDepth))
        child->Owner()->SetParent(currentBaseObject->Owner());
}

// Works through the list of spawned pieces, attached or not, so it has to run before that list is
// cleared. Entries that have been destroyed are skipped.
void ModelingConnectingSpawner::DestroyPhysicsComponentsUnderRoot() {
    for (const Ref<DecorationObject>& piece : decorationObjects) {
        if (piece) piece->RemovePhysics();
    }
}

void CollisionForwarder::OnCreate() {
    collisionReceivers = Owner()->GetComponentsInChildren<ICollisionReceiver>(Inactive::Include);
}

// Goes backwards so that erasing a destroyed receiver does not make the loop skip one. If entry 1
// of 3 is gone, entry 2 moves down to 1, but it has already been served. Receivers can vanish
// during play, as a drop particle does after its first hit when onlyTriggerOnce is set.
void CollisionForwarder::OnCollisionEnter(const Collision& collision) {
    for (int i = int(collisionReceivers.size()) - 1; i >= 0; --i) {
        if (!collisionReceivers[i]) {
            collisionReceivers.erase(collisionReceivers.begin() + i);
            continue;
        }
        collisionReceivers[i]->HandleCollisionEnter(collision);
    }
}

void ModelingConnectingDropParticle::Reflect(TypeBuilder<ModelingConnectingDropParticle>& type) {
    using Self = ModelingConnectingDropParticle;
    type.Base<Component>()
        .Field("layer", &Self::layer)
        .Field("onlyTriggerOnce", &Self::onlyTriggerOnce)
        .Field("particleSystem", &Self::particleSystem)
        .Required()
        .Field("colorizeParticleSystems", &Self::colorizeParticleSystems);
}

// Tints only the systems listed for it, so the other parts of the effect keep their own colours.
void ModelingConnectingDropParticle::Setup(Color color) {
    for (const Ref<ParticleSystem>& particles : colorizeParticleSystems) {
        if (particles) particles->startColor = ParticleColor(color);
    }
}

// Reacts only to hits on the chosen layers that report a contact, since the first contact point is
// where the burst is placed.
void ModelingConnectingDropParticle::HandleCollisionEnter(const Collision& collision) {
    if (!collision.collider || !layer.Contains(collision.collider->Owner()->Layer()) || collision.contacts.empty())
        return;
    particleSystem->Owner()->SetPosition(collision.contacts[0].point);
    particleSystem->Play();
    // Destroys this component only, not the object that holds the particle system, so the burst
    // just started can play on.
    if (onlyTriggerOnce) Destroy(Ref(this));
}

void ModelingConnectingRespawner::Reflect(TypeBuilder<ModelingConnectingRespawner>& type) {
    type.Base<Component>().Field("respawnLocation", &ModelingConnectingRespawner::respawnLocation).Required();
}

// Puts a loose piece that enters the trigger back at the respawn location with the default
// rotation. The piece is sought among the collider's parents, since the collider may sit on a
// child. Attached pieces are left alone, so the model is not pulled apart.
void ModelingConnectingRespawner::OnTriggerEnter(Ref<Collider> other) {
    const auto piece = other ? other->GetComponentInParent<DecorationObject>() : nullptr;
    if (!piece || piece->IsAttached) return;
    piece->Owner()->SetPose(respawnLocation->Position(), Quaternion());
}

}
