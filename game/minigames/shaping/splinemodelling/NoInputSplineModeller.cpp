/*
 * Builds editable splines straight from a shape's authored curves, without any player input. The
 * constructor instantiates the shape, copies its five curves and adds noise to the ring alone;
 * Dispose destroys the instance, while the copies stay usable.
 */
#include "game/minigames/shaping/splinemodelling/NoInputSplineModeller.h"

#include <stdexcept>

namespace Corvane::Project {
namespace {

// Marked as never returning, so the getters below need no return value after calling it.
[[noreturn]] void Unnecessary() {
    throw std::logic_error(NoInputSplineModeller::MSG_UNNECESSARY);
}

}

NoInputSplineModeller::NoInputSplineModeller(Ref<SplineModelingShape> shape, float noiseAmount, float noiseScale)
    : modelingShape(std::move(shape)) {
    shapeProvider = modelingShape->GetNewInstance();
    // Without a provider the five splines stay null.
    if (!shapeProvider) return;
    left = MakeEditableCopy(*shapeProvider->MakeLeft());
    right = MakeEditableCopy(*shapeProvider->MakeRight());
    forward = MakeEditableCopy(*shapeProvider->MakeForward());
    back = MakeEditableCopy(*shapeProvider->MakeBack());
    ring = MakeEditableCopy(*shapeProvider->MakeRing());
    SplineUtilities::AddNoise(*ring, noiseAmount, noiseScale);
}

void NoInputSplineModeller::Dispose() {
    // The pointer is emptied first, so the destructor may follow an explicit Dispose without
    // destroying twice.
    if (shapeProvider) Destroy(std::exchange(shapeProvider, nullptr)->Owner());
}

Ref<SplineModelingResultTarget> NoInputSplineModeller::ResultTarget() const {
    Unnecessary();
}

SplineModelingMeshGenerator& NoInputSplineModeller::MeshGenerator() const {
    Unnecessary();
}

const ISpline2D& NoInputSplineModeller::LeftSpline() const {
    Unnecessary();
}

SplineModelingOrientation NoInputSplineModeller::CurrentOrientation() const {
    Unnecessary();
}

}
