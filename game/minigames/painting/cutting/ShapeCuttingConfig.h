#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Corvane::Engine {
class Sprite;
}

namespace Corvane::Project {

/// A mini-game's sheet: its size, its brush and which loose pieces fall away.
class ShapeCuttingConfig {
public:
    static void Reflect(TypeBuilder<ShapeCuttingConfig>& type);

    int SurfaceResolution() const { return surfaceResolution; }
    bool NonSquareSurface() const { return nonSquareSurface; }
    int NonSquareSurfaceX() const { return nonSquareSurfaceX; }
    int NonSquareSurfaceY() const { return nonSquareSurfaceY; }
    /// The width and height of the sheet, in pixels.
    Vector2Int SheetSize() const {
        return nonSquareSurface ? Vector2Int(nonSquareSurfaceX, nonSquareSurfaceY) : Vector2Int(surfaceResolution);
    }
    /// A radius, in pixels.
    float BrushSize() const { return brushSize; }
    /// The share of the radius inside which the brush cuts fully.
    float BrushFadeStartFraction() const { return brushFadeStartFraction; }
    bool UseEdgeIslandDeletion() const { return useEdgeIslandDeletion; }
    /// The share of an island's outline on the sheet's edge from which it falls away.
    float EdgeCutFraction() const { return edgeCutFraction; }
    bool UseSmallIslandDeletion() const { return useSmallIslandDeletion; }
    /// The share of the sheet up to which an island falls away.
    float AreaDeletionFraction() const { return areaDeletionFraction; }

    int surfaceResolution = 256;
    bool nonSquareSurface = false;
    int nonSquareSurfaceX = 256, nonSquareSurfaceY = 512;
    float brushSize = 5.5f, brushFadeStartFraction = 0.7f;
    bool useEdgeIslandDeletion = false;
    float edgeCutFraction = 0.3f;
    bool useSmallIslandDeletion = false;
    float areaDeletionFraction = 0.05f;
};

/// One sheet to cut: its colour, the shape to cut shown as a picture or a text, and a piece cut out beforehand.
class ShapeCuttingStepConfig {
public:
    static void Reflect(TypeBuilder<ShapeCuttingStepConfig>& type);

    Color MaterialColor() const { return materialColor; }
    const Ref<Sprite>& PreviewImage() const { return previewImage; }
    const std::string& PreviewTextTerm() const { return previewTextTerm; }
    bool UsePreviewText() const { return usePreviewText; }
    void SetUsePreviewText(bool value) { usePreviewText = value; }
    bool PreCutFondant() const { return preCutFondant; }
    /// In sheet units, 0 to 1.
    const Rect& PreCutNormalizedRect() const { return preCutNormalizedRect; }

    Color materialColor = Color::White;
    Ref<Sprite> previewImage;
    std::string previewTextTerm;
    bool usePreviewText = false;
    bool preCutFondant = false;
    Rect preCutNormalizedRect;
};

}
