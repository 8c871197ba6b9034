/*
 * Turns a downward stroke of the held pointer into a cut that replaces one ingredient part with
 * two. UpdateController follows the stroke: it remembers where the pointer entered a part, and
 * calls ExitCut once the pointer is over something else. ExitCut turns the entry point into a
 * fraction of the part's width, and Cut applies that fraction both to the part's length, in which
 * bad parts are measured, and to its visual span, by which the mesh is sliced. The remembered
 * stroke is cleared after every attempt, so a single drag can go on to cut the next part.
 */
#include "game/minigames/mixing/distribution/CuttingController.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/geometry/MeshSlab.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "game/minigames/mixing/distribution/DistributionSpawner.h"
#include "game/minigames/mixing/distribution/IngredientPart.h"
#include "game/minigames/mixing/distribution/Knife.h"

namespace Corvane::Project {
namespace {

/// Cut to two decimals towards zero, as the fraction is shown and stored.
float TwoDecimals(float value) {
    // For example, 0.4567 becomes 45.67, then 45, then 0.45.
    return Round(std::trunc(value * 100)) / 100;
}

}

void IngredientCuttingController::Reflect(TypeBuilder<IngredientCuttingController>& type) {
    using Self = IngredientCuttingController;
    type.Base<Component>().Field("spawner", &Self::spawner).Required().Field("knife", &Self::knife).Required();
    // The cutting transform is optional: without it a cut is still made, but the sound comes from
    // this object and no particles play.
    type.Field("cuttingTransform", &Self::cuttingTransform).Field("forceDirectionLeft", &Self::forceDirectionLeft);
    type.Field("forceDirectionRight", &Self::forceDirectionRight).Field("cutSound", &Self::cutSound);
}

void IngredientCuttingController::UpdateController() {
    // Letting go while a stroke is under way drops it without a cut. This comes before the knife
    // is asked, so a stroke is cleared even when the knife cannot cut.
    if (Input::PointerReleased() && hasEnteredIngredientPart) return ResetEnteredIngredient();
    if (!knife->CanCut() || !Input::PointerHeld()) return;
    const auto hit = RaycastHelper::RaycastUnderCursor(LayerMask{LAYER_MASK}, Input::PointerPosition(), false);
    // Over nothing or over UI the stroke is left as it is; it takes a hit on some other object to
    // end it.
    if (!hit || hit->isUi) return;
    const Ref<IngredientPart> bar = hit->object->GetComponentInParent<IngredientPart>();
    // Before a stroke begins, only a hit without a part counts as outside; after that, a different
    // part does too.
    const bool outside = !bar || (hasEnteredIngredientPart && bar != enteredIngredientPart);

    if (!hasEnteredIngredientPart) {
        if (outside) return;
        Log::Info("IngredientCuttingController: Initial cut.");
        enteredIngredientPart = bar;
        enteredTransform = hit->object;
        enteredPosition = hit->worldPosition;
        hasEnteredIngredientPart = true;
        return;
    }
    if (!outside) {
        // Only points on the entered part are recorded; the hit that ends the stroke lies on
        // something else and is left out.
        latestPosition = hit->worldPosition;
        return;
    }
    ExitCut();
}

void IngredientCuttingController::ExitCut() {
    Log::Info("IngredientCuttingController: Exit cut.");
    const Ref<BoxCollider> box = enteredTransform ? enteredTransform->GetComponent<BoxCollider>() : nullptr;
    // If the part is gone by now, or the object hit has no box collider, nothing is cut and only
    // the reset below is done.
    if (enteredIngredientPart && box) {
        const Bounds bounds = box->WorldBounds();
        const float width = bounds.Max().x - bounds.Min().x;
        // The cut goes where the pointer entered, measured along world x. With a box from 1 to 3
        // and an entry at 1.91, that is 0.91 / 2 = 0.455, kept as 0.45. A box without width gives
        // 0 instead of a division by zero.
        const float fraction = width > 0 ? TwoDecimals((enteredPosition.x - bounds.Min().x) / width) : 0;
        if (IsValidCut()) {
            if (cuttingTransform) {
                const Ref<SceneObject> parent = enteredTransform->Parent();
                const Vector3 level = parent ? parent->Position() : enteredTransform->Position();
                // Clamped just as Cut does it, so that the sound and particles come from the line
                // of the cut.
                cuttingTransform->SetPosition({bounds.Min().x + Clamp01(fraction) * width, level.y, level.z});
            }
            // Cut refuses when a piece would be too short, and then there is neither sound nor
            // particles.
            if (Cut(enteredIngredientPart, fraction)) {
                cutSound.Play(cuttingTransform ? cuttingTransform : Owner());
                if (cuttingTransform) {
                    for (const auto& particles : cuttingTransform->GetComponentsInChildren<ParticleSystem>())
                        particles->Play(Children::Skip);
                }
            }
        }
    }
    ResetEnteredIngredient();
}

// World y must fall during the stroke: from 1.0 to 0.7 passes this test, while a level or rising
// stroke is refused.
bool IngredientCuttingController::IsValidCut() const {
    if (Approximately(enteredPosition.y, latestPosition.y)) {
        Log::Info("IngredientCuttingController: Failed difference in Y position check.");
        return false;
    }
    if (enteredPosition.y < latestPosition.y) {
        Log::Info("IngredientCuttingController: Failed cut from top to bottom check.");
        return false;
    }
    if (latestPosition.x - enteredPosition.x > CUTTING_DISTANCE_X_MAX) {
        Log::Info("IngredientCuttingController: Failed CUTTING_DISTANCE_X_MAX check.");
        return false;
    }
    return true;
}

void IngredientCuttingController::ResetEnteredIngredient() {
    enteredIngredientPart = nullptr;
    enteredTransform = nullptr;
    hasEnteredIngredientPart = false;
}

// Shares out the bad stretches at the cut, splitting one that it runs through. With a length of 10
// and a fraction of 0.45 the cut is at 4.5: 1 to 3 goes left, 7 to 8 goes right, and 4 to 6
// becomes 4 to 4.5 and 4.5 to 6. Both lists still measure from the uncut part's left end.
void IngredientCuttingController::CalculateCutBadParts(const IngredientPart& part, float cutFraction,
                                                       std::vector<BadPart>& left, std::vector<BadPart>& right) {
    const float cut = part.Length() * cutFraction;
    for (const BadPart& bad : part.BadParts()) {
        if (cut >= bad.End())
            left.push_back(bad);
        else if (cut < bad.Start())
            right.push_back(bad);
        else {
            left.push_back({bad.Start(), cut});
            right.push_back({cut, bad.End()});
        }
    }
}

bool IngredientCuttingController::Cut(const Ref<IngredientPart>& part, float cutFraction) {
    const float fraction = Clamp01(cutFraction);
    const float cut = part->Length() * fraction;
    // Checked before anything is spawned, so a refused cut leaves the part untouched.
    if (cut < SHORTEST_PIECE || part->Length() - cut < SHORTEST_PIECE) return false;
    std::vector<BadPart> left, right;
    CalculateCutBadParts(*part, fraction, left, right);
    // The right piece measures from its own left end, so that it can be cut again.
    for (BadPart& bad : right) bad = {bad.Start() - cut, bad.End() - cut};
    const Vector2 span = part->VisualSpan();
    // The span is in the mesh's own x, not in units of length. A span of -1 to 1 cut at 0.25 gives
    // -1 to -0.5 and -0.5 to 1.
    const float at = Lerp(span.x, span.y, fraction);
    const auto leftPiece = InstantiateIngredient(*part, {span.x, at}, cut, std::move(left), forceDirectionLeft);
    const auto rightPiece =
        InstantiateIngredient(*part, {at, span.y}, part->Length() - cut, std::move(right), forceDirectionRight);
    // The old part goes only after both pieces are made, as they take their place and rotation
    // from it.
    Destroy(part->Owner());
    CutEvent.Dispatch(leftPiece, rightPiece);
    return true;
}

Ref<IngredientPart> IngredientCuttingController::InstantiateIngredient(const IngredientPart& original, Vector2 span,
                                                                       float ingredientLength,
                                                                       std::vector<BadPart> badParts,
                                                                       Vector3 forceDirection) {
    const Ref<SceneObject> oldVisual = original.Visual();
    const Ref<IngredientPart> piece = spawner->SpawnEmptyIngredientPart();
    const Ref<SceneObject> visual = Instantiate(original.PartID()->VisualPrefab(), piece->Owner());
    const Ref<MeshRenderer> renderer = visual->GetComponentInChildren<MeshRenderer>();
    // The mesh comes from the prefab and not from the part being cut, so spans keep the same scale
    // however often a piece is cut again.
    const Ref<Mesh> source = renderer->mesh;
    // The slab is written into a copy, because editing the prefab's mesh would change every later
    // piece.
    renderer->mesh = source->Copy();
    renderer->mesh->Edit() = SlabAlongX(source->Data(), span.x, span.y);

    // The piece's middle is where its stretch of the old visual was, and the new visual lies just where that did.
    const float middle = renderer->mesh->LocalBounds().center.x;
    piece->Owner()->SetPosition(oldVisual->TransformPoint({middle, 0, 0}));
    piece->Owner()->SetRotation(original.Owner()->Rotation());
    // Set after the piece's own position and rotation, since moving the parent would carry the
    // visual along.
    visual->SetPosition(oldVisual->Position());
    visual->SetRotation(oldVisual->Rotation());
    piece->InitializeThroughCutting(visual, original.PartID(), span, ingredientLength, std::move(badParts),
                                    forceDirection);
    return piece;
}

}
