/*
 * Paints cookies as the base painter does, but treats the countertop as a place for accidental
 * spills. Normal strokes on the countertop are dropped in PaintAtPosition, while OnUpdate watches
 * the stroke and calls Spill when the brush moves on it. The hasSplatted flag and the time of the
 * last splat limit how often that happens.
 */
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "game/minigames/core/interaction/RaycastHelper.h"
#include "game/minigames/painting/brushes/ModelPainter.h"

namespace Corvane::Project {

void CookieModelPainter::Reflect(TypeBuilder<CookieModelPainter>& type) {
    type.Base<ModelPainter>()
        .Field("countertopPaintable", &CookieModelPainter::countertopPaintable)
        .Required()
        .Field("brushes", &CookieModelPainter::brushes)
        .Required()
        .Field("minDistancePerSecond", &CookieModelPainter::minDistancePerSecond)
        .Field("distanceScale", &CookieModelPainter::distanceScale)
        .Field("paintIterations", &CookieModelPainter::paintIterations)
        .Field("splatCooldown", &CookieModelPainter::splatCooldown)
        .Field("paintSpillSound", &CookieModelPainter::paintSpillSound);
}

void CookieModelPainter::PaintAtPosition(Ref<Paintable> paintable, Vector3 position, Vector3 normal) {
    // Spill calls the countertop's own PaintAtPosition, so its paint does not pass through this
    // check.
    if (paintable == countertopPaintable)
        StopPaintingSound();
    else
        ModelPainter::PaintAtPosition(paintable, position, normal);
}

void CookieModelPainter::OnUpdate() {
    ModelPainter::OnUpdate();
    if (!previousPaintPosition || !currentPaintPosition || !currentPaintNormal) return;
    if (currentPaintable != countertopPaintable) {
        // Moving onto another surface arms the next spill, so one stay on the countertop spills at
        // most once.
        hasSplatted = false;
        return;
    }
    const Vector3 movement = *currentPaintPosition - *previousPaintPosition;
    if (hasSplatted || Length(movement) * Time::Delta() < minDistancePerSecond ||
        Time::Now() - lastSplat < splatCooldown)
        return;
    const auto under = RaycastHelper::GetGameObjectUnderCursor(LayerMask::All(), Input::PointerPosition(), false);
    if (under && under->GetComponentInParent<Paintable>() == countertopPaintable) Spill(Normalized(movement));
}

void CookieModelPainter::Spill(Vector3 direction) {
    for (int i = 0; i < paintIterations; ++i) {
        Brush& spill = brushes.at(Random::Shared().Range(0, int(brushes.size())));
        // The random brush gives the shape, and the colour comes from the brush in use.
        spill.directColor = CurrentBrushConfig().color;
        // With 4 iterations and a distanceScale of 2 the offsets are 0, 0.5, 1 and 1.5, a trail in
        // the direction of the stroke that stops short of the full distance.
        Vector3 position = *currentPaintPosition + direction * (distanceScale * float(i) / float(paintIterations));
        // Pins the trail to the countertop's height, since the movement may also have a vertical
        // part.
        position.y = countertopPaintable->Owner()->Position().y;
        countertopPaintable->PaintAtPosition(spill, position, *currentPaintNormal);
    }
    hasSplatted = true;
    paintSpillSound.Play(countertopPaintable->Owner());
    lastSplat = Time::Now();
}

}
