#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/assets/AssetReference.h"
#include "framework/core/events/SafeEvent.h"
#include "framework/core/routines/Routine.h"
#include "game/minigames/core/cutting/PolygonTarget.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class ParticleSystem;
}

namespace Corvane::Project {

class ParticleSystemColorizer;

/// A picture on the slab of the shape to cut, which fades in and out.
class EtchStackingGuideline : public Component {
public:
    static void Reflect(TypeBuilder<EtchStackingGuideline>& type);

    /// Hidden at once.
    void Initialize();
    /// Each show and hide waits for the ones before it.
    void Show(Ref<Sprite> sprite, float size, Vector3 localPosition);
    /// Nothing when it is not shown.
    void Hide();

protected:
    void OnDestroy() override { fadeSequence.Kill(); }

private:
    Sequence& FadeSequence();

    Ref<SpriteRenderer> spriteRenderer;
    float fadeDuration = 0.5f, zPositionPadding = -0.01f;
    Sequence fadeSequence;
};

/// The lasso: a finger draws a loop over a slab lying in a drawing plane, and when it lifts, the loop closed by a
/// straight edge is clipped to the cut area. Each large enough region becomes a new `PolygonTarget` whose mesh is made
/// on workers; when all are done the slab is hidden, the pieces appear and `OnCutFinishedEvent` names them.
class PolygonCutter : public Component {
public:
    static void Reflect(TypeBuilder<PolygonCutter>& type);
    static constexpr double INT_SCALE_MODIFIER = 100000;
    /// The fewest points of a stroke that may cut, and of a region that may become a piece.
    static constexpr int MinimumStrokePoints = 5, MinimumRegionPoints = 4;

    void Setup(Ref<SceneObject> effectsRoot, AssetReferenceGameObject resultTemplate);
    void SetPropertyBlockMaterialPair(int materialIndex, PropertyBlockMaterialPair pair);
    void SetMaterial(int materialIndex) { currentMaterialIndex = materialIndex; }
    /// `Color::Clear` gives the effects back their own colours.
    void SetParticleColors(Color color);
    void SetCutArea(Vector2 size) { boxSize = size; }
    /// A negative thickness makes the pieces as deep as they are wide.
    void SetCuttingThickness(float value);
    void CancelGeneration() { Routine::StopAndClear(generationRoutine); }
    void PrepareCuttingShape(bool async);
    void RegenerateCuttingShape() { PrepareCuttingShape(true); }
    void EnableCuttingShape(bool instant);
    void DisableCuttingShape(bool instant);
    void CreateShapeFromEntireCutArea();
    void ShowGuideline(Ref<Sprite> sprite, float size, Vector2 positionOffset);
    void HideGuideline();
    void SetInputBlock(bool isBlocked) { isInputBlocked = isBlocked; }

    const Ref<PolygonTarget>& CutTarget() const { return cutTarget; }
    Vector2 CutArea() const { return boxSize; }
    bool IsMoving() const { return movementTween.IsActive(); }
    bool IsGenerating() const { return generationRoutine.Running(); }
    /// The line being drawn, in the plane; empty while the finger is up.
    const std::vector<Vector2>& CurrentLine() const { return currentlyDrawingLine; }
    float SegmentLength() const { return segmentLength; }

    /// Each frame in which the finger draws, and once when such a touch ends.
    SafeEvent<> SliceStartedEvent, SliceFinishedEvent;
    /// The slab.
    SafeEvent<Ref<PolygonTarget>> OnCutStartedEvent;
    /// In the order they were made.
    SafeEvent<std::vector<Ref<PolygonTarget>>> OnCutFinishedEvent;
    SafeEvent<Ref<SceneObject>> OnSpawnPolygonTarget;

    // The line's own steps, which tests drive directly.
    void AddPointToLine(Vector2 point);
    /// Clears the line; true when pieces are being made.
    bool FinalizeShape(bool ignoreLineCount);
    /// The loop closed and clipped to the cut area, with even-odd filling.
    std::vector<std::vector<Vector2>> ClipShape(const std::vector<Vector2>& path) const;
    /// Whether the straight edge that closes the line crosses it.
    bool IsClosingEdgeBlocked() const;
    Vector2 GetLocalDrawingPosition(Vector2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void HandleInput();
    void UpdateOutline();
    void HideAllRenderers();
    void DrawAllowedShapeOutlines(const std::vector<std::vector<Vector2>>& paths);
    void EnsureLineRendererCount(int count);
    void SetLine(const Ref<LineRenderer>& renderer, const std::vector<Vector2>& points, bool closed) const;
    bool GenerateMesh(bool isCut, bool generateColliders, bool async);
    Steps MeshGenerationEnumerator(std::vector<Ref<PolygonTarget>> targets, bool isCut);
    void OnCutStarted(bool isCut);
    void OnCutFinished(const std::vector<Ref<PolygonTarget>>& targets, bool isCut);
    Ref<PolygonTarget> SpawnPolygonTarget();
    void ResetShape();
    void StopLoopSound();
    float HandedThickness() const { return matchThicknessToShape ? -Infinity : thickness; }

    float segmentLength = 0.05f;
    Ref<LineRenderer> desiredPathRenderer, unfinishedPathRenderer;
    AssetReferenceGameObject allowedPathRendererPrefab, finishedCuttingParticlePrefab, progressCuttingParticlePrefab;
    Ref<EtchStackingGuideline> guideline;
    bool onlyAllowSingleShape = false;
    Vector2 boxSize{1, 1};
    bool matchThicknessToShape = true;
    float minimumCutArea = 0.05f, tweenHeightOffset = 2, tweenDuration = 0.5f, thickness = 0.3f;
    AudioPlayable cuttingLoopSound;
    AudioPlayableOneShot shapeCompleteSound;

    int currentMaterialIndex = 0;
    PropertyBlockMaterialPair propertyBlockMaterialPair;
    AssetReferenceGameObject polygonResultPrefab;
    Ref<PolygonTarget> cutTarget;
    int nameCounter = 0;
    std::vector<Vector2> currentlyDrawingLine;
    bool isInputBlocked = false, previouslyHadInput = false, hitUiElement = false;
    std::vector<Ref<LineRenderer>> allowedPathRenderers;
    Routine generationRoutine;
    Tween movementTween;
    Ref<SceneObject> finishedCuttingParticleInstance, progressCuttingParticleInstance;
    Ref<ParticleSystemColorizer> finishedCuttingParticleColorizer, progressCuttingParticleColorizer;
    std::shared_ptr<AudioPlayer> cuttingLoopSoundPlayer;
};

}
