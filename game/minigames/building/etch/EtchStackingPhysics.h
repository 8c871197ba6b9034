#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Contacts.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/core/physics/JointConfig.h"
#include "game/minigames/core/physics/PhysicsConfig.h"
#include "presentation/audio/AudioPlayable.h"
#include "presentation/audio/AudioPlayer.h"

#include <unordered_map>

namespace Corvane::Project {

class EtchStackingPhysics;
class EtchStackingStack;
class EtchCollisionParticles;

enum class EtchDropResult { Unknown, Good, Bad };

/// The joints that hold one piece's stand-in body in its tower.
struct VirtualPieceData {
    std::unordered_map<Ref<EtchStackingPhysics>, Ref<CustomJointBehaviour>> connections;
    std::vector<Ref<CustomJointBehaviour>> baseConnections;
};

/// One tower: the pieces' stand-in bodies and the joints between them. Towers that a piece lands across are merged.
class EtchStackingStack {
public:
    EtchStackingStack(Ref<JointConfig> jointConfig, Ref<JointConfig> baseJointConfig)
        : jointConfig(std::move(jointConfig)), baseJointConfig(std::move(baseJointConfig)) {}

    /// Without `connectedObject`, jointed to the world.
    void AddToStack(const Ref<EtchStackingPhysics>& stackObject, const Ref<EtchStackingPhysics>& connectedObject);
    void ConnectStack(const std::shared_ptr<EtchStackingStack>& other, const Ref<EtchStackingPhysics>& from,
                      const Ref<EtchStackingPhysics>& to);
    static Ref<CustomJointBehaviour> AttachWithJoint(const Ref<JointConfig>& config, const Ref<Rigidbody>& from,
                                                     const Ref<Rigidbody>& to);
    int PieceCount() const { return int(pieces.size()); }

private:
    friend class EtchStackingPhysics;
    Ref<JointConfig> jointConfig, baseJointConfig;
    std::unordered_map<Ref<EtchStackingPhysics>, VirtualPieceData> pieces;
};

/// A cut piece's body from its drop until its step ends: judged good once it rests on the platform or a piece, or bad
/// when it falls off; a good one in a tower is held by a collider-less stand-in body that the joints move.
class EtchStackingPhysics : public Component, public IContactListener, public IAudioModifierListener {
public:
    static void Reflect(TypeBuilder<EtchStackingPhysics>& type);
    /// Below this a piece is lost.
    static constexpr float LostHeight = -0.5f;
    static constexpr float RestSpeed = 0.05f, RestSpin = 0.3f, RestSeconds = 0.15f;

    void Drop(Ref<SceneObject> goodDropTransform, bool shouldStack);
    void SetCutsFromSameStack(std::vector<Ref<EtchStackingPhysics>> siblings) { sameCut = std::move(siblings); }
    bool IsFromSameCut(const Ref<EtchStackingPhysics>& other) const;
    bool HasFinishedDropping() const { return hasStartedDropping && !dropRoutine.Running(); }
    EtchDropResult DropResult() const { return dropResult; }
    const Ref<Rigidbody>& Body() const { return body; }
    const Ref<Rigidbody>& Proxy() const { return proxy; }
    const std::shared_ptr<EtchStackingStack>& Stack() const { return stack; }
    void SetStack(std::shared_ptr<EtchStackingStack> value) { stack = std::move(value); }
    bool HasTouchedNonStack() const { return hasTouchedNonStack; }
    float MaximumMovementTime() const { return maximumMovementTime; }

protected:
    void OnCollisionEnter(const Collision& hit) override;
    void OnCollisionExit(const Collision& hit) override;
    void OnFixedUpdate() override;
    void OnDestroy() override;

private:
    Steps DropEnumerator();
    /// Whether the rest test has decided.
    bool HasStoppedMoving();
    void AttachToStack();

    Ref<Rigidbody> body;
    Ref<PhysicsConfig> physicsConfig;
    Ref<JointConfig> interconnectedJointConfig, baseJointConfig;
    float maximumMovementTime = 5;
    AudioPlayableOneShot impactSound;
    Ref<EtchCollisionParticles> collisionParticles;

    EtchDropResult dropResult = EtchDropResult::Unknown;
    Ref<SceneObject> goodDropTransform;
    bool shouldStack = false, hasStartedDropping = false, hasTouchedNonStack = false;
    float startDropTime = 0, lastInstableVelocity = 0;
    int collisionCount = 0;
    Ref<EtchStackingPhysics> lastTouchedEtchPhysics;
    Ref<Collider> lastCollision;
    std::vector<Ref<EtchStackingPhysics>> sameCut;
    std::vector<std::pair<Ref<Collider>, int>> contacts;
    Routine dropRoutine;
    Tween squashTween;
    Ref<Rigidbody> proxy;
    std::shared_ptr<EtchStackingStack> stack;
};

/// A burst of crumbs where a piece hits something, in the piece's colour.
/// Crumbs where a piece lands, in the piece's colour.
class EtchCollisionParticles : public Component {
public:
    static void Reflect(TypeBuilder<EtchCollisionParticles>& type);
    /// The start colour of every colourable system.
    void SetColor(Color color);
    void PlayAt(Vector3 position);

private:
    /// The one that plays.
    Ref<ParticleSystem> particles;
    std::vector<Ref<ParticleSystem>> colorizableParticles;
};

}
