#pragma once

#include "game/minigames/core/references/Identifiable.h"
#include "game/minigames/core/targets/AssemblyTarget.h"

#include <span>

namespace Corvane::Project {

class DecorationConfig;
class DecorationObject;

/// Something that an earlier step made, such as a cookie, which stands in for the look of a decoration item.
class IGeneratedDecorationVisual : public virtual IIdentifiable, public virtual IReferenceableComponent {
public:
    virtual Ref<DecorationConfig> TargetDecorationConfig() const = 0;
    /// An active copy in the active scene, with the same GUID, id, item and paint.
    virtual Ref<SceneObject> InstantiateCopy() = 0;
    /// Called before a decoration wears this very object, and not a copy.
    virtual void PrepareAsDecorationVisual() {}
};

using GeneratedVisuals = std::vector<Ref<IGeneratedDecorationVisual>>;

class GeneratedDecorationVisual : public ReferenceableObject, public IGeneratedDecorationVisual {
public:
    static void Reflect(TypeBuilder<GeneratedDecorationVisual>& type);

    Ref<DecorationConfig> TargetDecorationConfig() const override { return targetDecorationConfig; }
    void SetTargetDecorationConfigGuid(Ref<DecorationConfig> decorationConfig) {
        targetDecorationConfig = std::move(decorationConfig);
    }
    Ref<SceneObject> InstantiateCopy() override;

private:
    Ref<DecorationConfig> targetDecorationConfig;
};

/// One that content sets up, and that a painting step can paint.
class PaintableGeneratedDecorationVisual : public GeneratedDecorationVisual, public IPaintingTarget {
public:
    static void Reflect(TypeBuilder<PaintableGeneratedDecorationVisual>& type);

    Ref<SceneObject> PaintableGameObject() const override { return paintableGameObject; }
    /// Also shows the painting of the painted part on the copy's.
    Ref<SceneObject> InstantiateCopy() override;

private:
    Ref<SceneObject> paintableGameObject;
};

/// The last of the visuals that stands in for the item; empty if none does.
Ref<IGeneratedDecorationVisual> FindGeneratedVisual(const GeneratedVisuals& visuals, const Ref<DecorationConfig>& item);
void LogMissingGeneratedVisual(const DecorationConfig& item);
/// Dresses a decoration in a copy that stored placements can trace back to `visual`.
void WearCopyOf(IGeneratedDecorationVisual& visual, DecorationObject& decoration);
/// Shows and activates an earlier step's object.
void ShowAsResult(SceneObject& object);

}
