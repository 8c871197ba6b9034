#pragma once

#include "framework/core/events/SafeEvent.h"
#include "game/minigames/painting/brushes/Paintable.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class ModelPainterBrushSelector;

/// The finger brush: lays a stroke of evenly spaced splats on the `Paintable` under the finger. What it calls a normal
/// is the direction of view, along which splats are projected.
class ModelPainter : public Component, public IDrawsAhead {
public:
    static void Reflect(TypeBuilder<ModelPainter>& type);

    /// The splats of its first stroke, on whatever it will paint.
    void DrawAhead(std::span<const Ref<SceneObject>>) const override { PaintTarget::DrawAheadSplats(nullptr); }

    /// Also shows every pot.
    void ApplyPaintingConfiguration(std::shared_ptr<PaintingConfig> config, bool triggerCallback);
    void SwitchBrush(BrushChannel channel, bool fireEvents);
    /// Shows or hides the pots of that channel.
    void SetBrushEnabled(BrushChannel channel, bool enabled);
    void UpdateBrushSelectors();
    /// The pots that choose the brush.
    const std::vector<Ref<ModelPainterBrushSelector>>& BrushSelectors() const { return brushSelectors; }

    const std::shared_ptr<PaintingConfig>& CurrentConfig() const { return currentConfig; }
    const BrushConfig& CurrentBrushConfig() const { return currentConfig->GetBrushForChannel(currentBrushChannel); }
    BrushChannel CurrentBrushChannel() const { return currentBrushChannel; }
    const Ref<Paintable>& CurrentPaintable() const { return currentPaintable; }

    SafeEvent<> OnPaintingConfigChangedEvent;
    /// In each frame that painted, with the distance covered; 0 where the stroke began on an object.
    SafeEvent<float> OnPaintedEvent;
    SafeEvent<BrushChannel> BrushChangedEvent;
    /// Position, direction and colour.
    SafeEvent<Vector3, Vector3, Color> PaintStartedEvent;
    SafeEvent<Vector3, Vector3> PaintContinuedEvent;
    /// A resting finger ends the stroke too.
    SafeEvent<> PaintStoppedEvent;

protected:
    void OnCreate() override { LoadBrush(); }
    void OnEnable() override { InitializeSelectors(); }
    void OnUpdate() override;
    void OnDisable() override;
    virtual void PaintAtPosition(Ref<Paintable> paintable, Vector3 position, Vector3 normal);

    void PaintUnderCursor();
    void DispatchPaintStarted(Vector3 position, Vector3 normal);
    void DispatchPaintContinued(Vector3 position, Vector3 normal) { PaintContinuedEvent.Dispatch(position, normal); }
    void DispatchPaintEnded();
    void PlayPaintingSound();
    void StopPaintingSound();
    /// The brush of the current stroke.
    Brush& WorkingBrush() { return brush; }

    Ref<Paintable> previousPaintable, currentPaintable;
    std::optional<Vector3> previousPaintPosition, currentPaintPosition, previousPaintNormal, currentPaintNormal;

private:
    void LoadBrush();
    void InitializeSelectors();
    /// False when nothing was painted.
    bool TryPaint(Vector2 screenPoint);
    void ForgetStroke();
    void SetSoundVelocity(float velocity);
    /// Spreads the shown selectors over the middle of the places that the scene gave the selectors.
    void CenterShownSelectors();

    float minPaintDistance = 0.006f;
    /// Between splats, at a brush scale of 1 and before the modifier.
    float baseStepDistance = 0.05f;
    float brushScaleDistanceModifier = 1.5f;
    std::shared_ptr<PaintingConfig> currentConfig = std::make_shared<PaintingConfig>();
    BrushChannel currentBrushChannel = BrushChannel::Color1;
    std::vector<Ref<ModelPainterBrushSelector>> brushSelectors;
    /// Where the scene put each selector, taken the first time one is shown or hidden.
    std::vector<Vector3> selectorPlaces;
    AudioPlayable paintLoopSound, paintParticlesLoopSound;
    float paintLoopStopTimeTreshold = 0.5f;
    /// The pixels between finger and brush at the screen's top right; it shrinks to nothing towards the bottom left.
    Vector3 brushOffset;

    Brush brush;
    std::shared_ptr<AudioPlayer> paintLoopSoundPlayer, paintParticlesLoopSoundPlayer;
    float paintLoopStopTimer = 0;
    bool isPainting = false;
    /// The press began on the interface.
    bool isBlocked = false;
};

/// Paints cookies, and spills over onto the counter when a fast stroke leaves them.
class CookieModelPainter : public ModelPainter {
public:
    static void Reflect(TypeBuilder<CookieModelPainter>& type);

private:
    void OnUpdate() override;
    void PaintAtPosition(Ref<Paintable> paintable, Vector3 position, Vector3 normal) override;
    void Spill(Vector3 direction);

    Ref<Paintable> countertopPaintable;
    std::vector<Brush> brushes;
    float minDistancePerSecond = 1, distanceScale = 10;
    int paintIterations = 5;
    float splatCooldown = 0.1f;
    AudioPlayableOneShot paintSpillSound;

    float lastSplat = -Infinity;
    bool hasSplatted = false;
};

}
