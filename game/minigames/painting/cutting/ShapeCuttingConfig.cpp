/*
 * Lists for reflection the fields of a sheet's settings and of a single cutting step, each as a
 * name with a pointer to its member.
 */
#include "game/minigames/painting/cutting/ShapeCuttingConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"

namespace Corvane::Project {

// Nothing but this list ties a name to its member, so a member added to the class stays unknown to
// reflection until it gets a line here.
void ShapeCuttingConfig::Reflect(TypeBuilder<ShapeCuttingConfig>& type) {
    using Self = ShapeCuttingConfig;
    // The two nonSquareSurface sides count only while nonSquareSurface is set; otherwise SheetSize
    // makes a square of surfaceResolution.
    type.Field("surfaceResolution", &Self::surfaceResolution)
        .Field("nonSquareSurface", &Self::nonSquareSurface)
        .Field("nonSquareSurfaceX", &Self::nonSquareSurfaceX)
        .Field("nonSquareSurfaceY", &Self::nonSquareSurfaceY)
        .Field("brushSize", &Self::brushSize)
        .Field("brushFadeStartFraction", &Self::brushFadeStartFraction)
        .Field("useEdgeIslandDeletion", &Self::useEdgeIslandDeletion)
        .Field("edgeCutFraction", &Self::edgeCutFraction)
        .Field("useSmallIslandDeletion", &Self::useSmallIslandDeletion)
        .Field("areaDeletionFraction", &Self::areaDeletionFraction);
}

void ShapeCuttingStepConfig::Reflect(TypeBuilder<ShapeCuttingStepConfig>& type) {
    using Self = ShapeCuttingStepConfig;
    type.Field("materialColor", &Self::materialColor)
        .Field("previewImage", &Self::previewImage)
        .Field("previewTextTerm", &Self::previewTextTerm)
        .Field("usePreviewText", &Self::usePreviewText)
        .Field("preCutFondant", &Self::preCutFondant)
        .Field("preCutNormalizedRect", &Self::preCutNormalizedRect);
}

}
