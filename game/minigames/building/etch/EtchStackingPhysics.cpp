#include "game/minigames/building/etch/EtchStackingPhysics.h"

#include "engine/animation/tween/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "game/minigames/core/cutting/PolygonTarget.h"
#include "presentation/audio/data/AudioPlayableModifier.h"

namespace Corvane::Project {
namespace {

using Self = EtchStackingPhysics;
constexpr const char* BaseTag = "EtchStackingBase";

// Searches upwards from the collider's object, so a collider on a child still finds its piece.
// Null when the collider belongs to no piece.
Ref<EtchStackingPhysics> PieceOf(const Ref<Collider>& collider) {
    return collider ? collider->Owner()->GetComponentInParent<EtchStackingPhysics>(Inactive::Include) : nullptr;
}

}

// The piece gets its entry even when no joint could be made, so it still counts in the tower and
// is still handed the shared stack later.
void EtchStackingStack::AddToStack(const Ref<EtchStackingPhysics>& stackObject,
                                   const Ref<EtchStackingPhysics>& connectedObject) {
    const bool existed = pieces.contains(stackObject);
    VirtualPieceData& data = pieces[stackObject];
    if (!connectedObject)
        data.baseConnections.push_back(AttachWithJoint(baseJointConfig, stackObject->Proxy(), nullptr));
    else
        data.connections[connectedObject] =
            AttachWithJoint(jointConfig, stackObject->Proxy(), connectedObject->Proxy());
    (void)existed;
}

// Takes over the other tower's records, then joints `from` to `to`. The existing joints stay as
// they are; just the bookkeeping changes hands.
void EtchStackingStack::ConnectStack(const std::shared_ptr<EtchStackingStack>& other,
                                     const Ref<EtchStackingPhysics>& from, const Ref<EtchStackingPhysics>& to) {
    // Merging a tower with itself would end by clearing its own pieces, so that case, like a
    // missing tower, comes down to the new joint alone.
    if (!other || other.get() == this) return AddToStack(from, to);
    for (auto& [piece, data] : other->pieces) {
        const auto mine = pieces.find(piece);
        if (mine == pieces.end()) {
            pieces.emplace(piece, data);
            continue;
        }
        for (const auto& [target, joint] : data.connections) mine->second.connections[target] = joint;
        mine->second.baseConnections.insert(mine->second.baseConnections.end(), data.baseConnections.begin(),
                                            data.baseConnections.end());
    }
    AddToStack(from, to);
    // Emptied so that a second touched piece which still points at the old tower merges nothing
    // more and simply gets its joint.
    other->pieces.clear();
}

// Without a config or a source body nothing is made, and the caller stores a null joint.
Ref<CustomJointBehaviour> EtchStackingStack::AttachWithJoint(const Ref<JointConfig>& config, const Ref<Rigidbody>& from,
                                                             const Ref<Rigidbody>& to) {
    if (!config || !from) return nullptr;
    const Ref<CustomJointBehaviour> made = config->CreateJoint(from, to);
    if (!made || !made->Joint()) return made;
    const Ref<SceneObject> owner = from->Owner();
    // Both anchors name the same point, the source's origin, so the joint starts without a pull.
    // For unrotated, unscaled bodies with the source at height 2 straight above a target at height
    // 1, the connected anchor is (0, 1, 0); without a target it is the source's world position.
    made->Joint()->SetAnchor({});
    made->Joint()->SetConnectedAnchor(to ? to->Owner()->InverseTransformPoint(owner->Position()) : owner->Position());
    return made;
}

void EtchStackingPhysics::Reflect(TypeBuilder<EtchStackingPhysics>& type) {
    type.Base<Component>().Field("body", &Self::body).Required().Field("physicsConfig", &Self::physicsConfig);
    type.Field("interconnectedJointConfig", &Self::interconnectedJointConfig);
    type.Field("baseJointConfig", &Self::baseJointConfig).Field("maximumMovementTime", &Self::maximumMovementTime);
    type.Field("impactSound", &Self::impactSound).Field("collisionParticles", &Self::collisionParticles);
}

bool EtchStackingPhysics::IsFromSameCut(const Ref<EtchStackingPhysics>& other) const {
    return std::ranges::find(sameCut, other) != sameCut.end();
}

// Works once per piece: a later call returns before it can change the target transform or restart
// the timers.
void EtchStackingPhysics::Drop(Ref<SceneObject> dropTransform, bool stackIt) {
    if (hasStartedDropping) return;
    goodDropTransform = std::move(dropTransform);
    shouldStack = stackIt;
    hasStartedDropping = true;
    startDropTime = Time::Now();
    // Holds a time, not a speed: the last moment at which the piece counted as unsettled.
    lastInstableVelocity = startDropTime;
    if (physicsConfig) physicsConfig->ApplyToRigidbody(body);
    body->isKinematic = false;
    body->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
    body->WakeUp();
    if (const Ref<PolygonTarget> piece = Owner()->GetComponent<PolygonTarget>(); piece && collisionParticles)
        collisionParticles->SetColor(piece->PieceColor());
    Routine::StopAndStart(dropRoutine, DropEnumerator(), this);
}

// The tests run in a fixed order: lost height, time cap, rest. Joining the tower is part of the
// routine, so the piece does not count as finished until AttachToStack is through, which may still
// turn Good into Bad.
Steps EtchStackingPhysics::DropEnumerator() {
    while (dropResult == EtchDropResult::Unknown) {
        co_yield nullptr;
        if (body->Position().y < LostHeight) {
            dropResult = EtchDropResult::Bad;
            break;
        }
        const bool onSibling = lastTouchedEtchPhysics && IsFromSameCut(lastTouchedEtchPhysics);
        // Passes support up through pieces of the same cut: once the lower one has met something
        // else, the upper one counts as having met it too.
        if (onSibling && lastTouchedEtchPhysics->HasTouchedNonStack()) hasTouchedNonStack = true;
        // The cap holds in the air too, so that a step can never wait on a piece for ever.
        if (Time::Now() - startDropTime >= maximumMovementTime) {
            // A piece still unsettled at the cap is kept if the last thing it hit was another
            // piece, and is bad otherwise.
            dropResult = lastTouchedEtchPhysics ? EtchDropResult::Good : EtchDropResult::Bad;
            break;
        }
        // collisionCount never goes down, so zero means that nothing has been hit yet. A piece
        // just released is slow as well, and restarting the rest clock here keeps it from being
        // judged settled in the air, alone or on a falling sibling.
        if (collisionCount == 0 || (onSibling && !lastTouchedEtchPhysics->HasTouchedNonStack())) {
            lastInstableVelocity = Time::Now();
            continue;
        }
        if (HasStoppedMoving()) break;
    }
    if (dropResult == EtchDropResult::Good && shouldStack) AttachToStack();
}

// Both speeds must stay under their limits without a break for RestSeconds. A piece last too fast
// at 2.00 s is good from 2.15 s; one fast frame at 2.10 s moves that to 2.25 s.
bool EtchStackingPhysics::HasStoppedMoving() {
    if (Length(body->Velocity()) < RestSpeed && Length(body->AngularVelocity()) < RestSpin) {
        if (Time::Now() - lastInstableVelocity < RestSeconds) return false;
        dropResult = EtchDropResult::Good;
        return true;
    }
    lastInstableVelocity = Time::Now();
    return false;
}

// Ignored before the drop and once the routine has ended, so the contacts and flags freeze when
// the piece has been judged.
void EtchStackingPhysics::OnCollisionEnter(const Collision& hit) {
    if (!hasStartedDropping || !dropRoutine.Running()) return;
    const float impulse = Length(hit.impulse);
    if (impulse > 1 && !squashTween.IsActive())
        squashTween = Tweens::PunchScale(Owner(), {0.1f, -0.2f, 0.05f}, 0.2f, {.vibrato = 5, .elasticity = 1});
    lastTouchedEtchPhysics = PieceOf(hit.collider);
    if (lastTouchedEtchPhysics && lastTouchedEtchPhysics->Proxy() && impulse > 0.01f)
        lastTouchedEtchPhysics->Proxy()->AddForce(-hit.impulse, ForceMode::Impulse);
    lastCollision = hit.collider;
    ++collisionCount;
    if (collisionParticles && !hit.contacts.empty()) collisionParticles->PlayAt(hit.contacts[0].point);
    if (lastTouchedEtchPhysics) {
        // Damps the bounce between pieces: a speed of 1 leaves 0.3.
        body->SetVelocity(body->Velocity() * 0.3f);
        body->SetAngularVelocity(body->AngularVelocity() * 0.3f);
        if (!IsFromSameCut(lastTouchedEtchPhysics)) hasTouchedNonStack = true;
        // A piece touches a tower's pieces with their own body too; the tower is what is met.
        if (lastTouchedEtchPhysics->HasFinishedDropping()) hasTouchedNonStack = true;
    } else {
        hasTouchedNonStack = true;
    }
    for (auto& [collider, count] : contacts) {
        if (collider != hit.collider) continue;
        ++count;
        return;
    }
    // Recorded before the speed test because AttachToStack needs the soft contacts too; at a
    // relative speed of about 0.1 or less just the sound is left out.
    contacts.push_back({hit.collider, 1});
    // Once for each newly touched collider, louder the harder it lands.
    if (LengthSquared(hit.relativeVelocity) <= 0.010000001f) return;
    impactSound.Play(Owner(), this);
    OnSetModifier.Dispatch(AudioPlayableModifier::ImpactForce(), impulse);
    OnSetModifier.Dispatch(AudioPlayableModifier::ImpactVelocity(), Length(hit.relativeVelocity));
    OnSetModifier.Dispatch(AudioPlayableModifier::Mass(), body->mass);
}

// Removes a collider with its last open contact, so that the list holds what the piece touches
// now. AttachToStack relies on that.
void EtchStackingPhysics::OnCollisionExit(const Collision& hit) {
    if (!hasStartedDropping || !dropRoutine.Running()) return;
    for (auto it = contacts.begin(); it != contacts.end(); ++it) {
        if (it->first != hit.collider) continue;
        if (it->second < 2)
            contacts.erase(it);
        else
            --it->second;
        return;
    }
}

void EtchStackingPhysics::AttachToStack() {
    Owner()->SetParent(goodDropTransform);
    const Ref<SceneObject> proxyObject = SceneObject::Create("StackRigidbody");
    proxyObject->SetPosition(Owner()->Position());
    proxyObject->SetRotation(Owner()->Rotation());
    proxy = proxyObject->AddComponent<Rigidbody>([&](Rigidbody& made) {
        made.mass = body->mass;
        made.angularDrag = 2;
        made.drag = 0.5f;
    });
    proxy->SetVelocity({});

    Ref<Rigidbody> base;
    std::vector<Ref<EtchStackingPhysics>> touched;
    // Resting on the floor, even leant against the plate's rim, is off the stand: it joins no tower.
    bool offTheStand = false;
    for (const auto& [collider, count] : contacts) {
        if (!collider) continue;
        if (collider->Owner()->Tag() == BaseTag) {
            // Serves as a sign that the piece stands on the base; the joint made for it below goes
            // to the world, not to this body.
            base = collider->Owner()->GetComponentInParent<Rigidbody>(Inactive::Include);
            if (!base)
                Log::Error("Tried to connect to an etch stacking base collider but it does not belong to a rigidbody.");
            continue;
        }
        const Ref<EtchStackingPhysics> piece = PieceOf(collider);
        if (!piece) offTheStand = true;
        if (piece && piece != Ref<EtchStackingPhysics>(this) && std::ranges::find(touched, piece) == touched.end())
            touched.push_back(piece);
    }
    if (offTheStand || (!base && touched.empty())) {
        dropResult = EtchDropResult::Bad;
        Destroy(proxyObject);
        proxy = nullptr;
        return;
    }
    body->collisionDetectionMode = CollisionDetectionMode::ContinuousSpeculative;
    body->isKinematic = true;
    // The landed piece starts a fresh tower and takes in those it touches, so one lying across two
    // towers makes them one.
    stack = std::make_shared<EtchStackingStack>(interconnectedJointConfig, baseJointConfig);
    if (base) {
        stack->AddToStack(this, nullptr);
        for (const Ref<EtchStackingPhysics>& piece : touched) {
            if (!piece->stack || piece->stack == stack) continue;
            stack->ConnectStack(piece->stack, this, piece);
            piece->stack = stack;
        }
    } else {
        for (const Ref<EtchStackingPhysics>& piece : touched) {
            stack->ConnectStack(piece->stack, this, piece);
            piece->stack = stack;
        }
    }
    // The towers that were merged in are now this one.
    for (const auto& [member, data] : stack->pieces)
        if (member) member->stack = stack;
}

void EtchStackingPhysics::OnFixedUpdate() {
    if (!proxy || !stack || !shouldStack) return;
    if (proxy->Position() == Owner()->Position() && proxy->Rotation() == Owner()->Rotation()) return;
    Owner()->SetPosition(proxy->Position());
    Owner()->SetRotation(proxy->Rotation());
    body->SetPosition(proxy->Position());
    body->SetRotation(proxy->Rotation());
    body->Sleep();
}

void EtchStackingPhysics::OnDestroy() {
    Routine::StopAndClear(dropRoutine);
}

void EtchCollisionParticles::Reflect(TypeBuilder<EtchCollisionParticles>& type) {
    type.Base<Component>().Field("particles", &EtchCollisionParticles::particles).Required();
    type.Field("colorizableParticles", &EtchCollisionParticles::colorizableParticles);
}

void EtchCollisionParticles::SetColor(Color color) {
    for (const Ref<ParticleSystem>& system : colorizableParticles)
        if (system) system->startColor = ParticleColor(color);
}

void EtchCollisionParticles::PlayAt(Vector3 position) {
    particles->Owner()->SetPosition(position);
    particles->Play();
}

}
