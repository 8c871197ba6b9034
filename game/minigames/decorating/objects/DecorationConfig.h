#pragma once

#include "framework/assets/AssetReference.h"
#include "framework/core/enums/Enum.h"
#include "game/minigames/decorating/objects/ItemFlickTransformOverride.h"
#include "generated/AvatarBaseDecorationConfigs.h"
#include "generated/AvatarItemDecorationConfigs.h"
#include "generated/DecorationConfigs.h"
#include "generated/FilmReelFlickingAssembly.h"
#include "generated/FilmReelModellingConnecting.h"
#include "generated/JapanSumoDecorationConfigs.h"
#include "generated/LaCatrinaFlickingAssembly.h"
#include "generated/MariachiDecorationConfigs.h"
#include "generated/MariachiFlickingDecorationConfigs.h"
#include "generated/MayanCakeAssembly.h"
#include "generated/ParisCakeAssembly.h"
#include "generated/PetitDejeunerFlicking.h"
#include "generated/PetitDejeunerModellingConnecting.h"
#include "generated/USAPlanetsDecorationConfigs.h"
#include "generated/USARizedozDecorationConfigs.h"
#include "generated/YsoldeAFlickingAssembly.h"
#include "generated/YsoldeModellingConnecting.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Project {

class DecorationObject;
class JointConfig;
class PhysicsConfig;
class StickinessConfig;

/// One item that a player can drag onto a cake: how it looks, is picked, lies on a surface and holds on.
class DecorationConfig : public EnumItem, public DecorationConfigsAccessors<DecorationConfig> {
public:
    /// How it is turned while it is held. Aligning points its y axis out of the surface.
    enum class SpecialPlacementBehaviour { Up, AlignToSurface, AlignToSurfaceUpDown, AlignToSurfaceLeftRight };
    /// Which triggers it gets for the finger to find.
    enum class InteractionColliderGenerationMethod {
        Both,
        Colliders,
        Renderers,
        SingleBoundingBoxBoth,
        Box,
        Radius,
        Manual
    };

    // The themed lists: `DecorationConfig::ParisCakeAssembly::Beret()`.
    using AvatarBaseDecorationConfigs = AvatarBaseDecorationConfigsAccessors<DecorationConfig>;
    using AvatarItemDecorationConfigs = AvatarItemDecorationConfigsAccessors<DecorationConfig>;
    using FilmReelFlickingAssembly = FilmReelFlickingAssemblyAccessors<DecorationConfig>;
    using FilmReelModellingConnecting = FilmReelModellingConnectingAccessors<DecorationConfig>;
    using JapanSumoDecorationConfigs = JapanSumoDecorationConfigsAccessors<DecorationConfig>;
    using LaCatrinaFlickingAssembly = LaCatrinaFlickingAssemblyAccessors<DecorationConfig>;
    using MariachiDecorationConfigs = MariachiDecorationConfigsAccessors<DecorationConfig>;
    using MariachiFlickingDecorationConfigs = MariachiFlickingDecorationConfigsAccessors<DecorationConfig>;
    using YsoldeAFlickingAssembly = YsoldeAFlickingAssemblyAccessors<DecorationConfig>;
    using YsoldeModellingConnecting = YsoldeModellingConnectingAccessors<DecorationConfig>;
    using MayanCakeAssembly = MayanCakeAssemblyAccessors<DecorationConfig>;
    using ParisCakeAssembly = ParisCakeAssemblyAccessors<DecorationConfig>;
    using PetitDejeunerFlicking = PetitDejeunerFlickingAccessors<DecorationConfig>;
    using PetitDejeunerModellingConnecting = PetitDejeunerModellingConnectingAccessors<DecorationConfig>;
    using USARizedozDecorationConfigs = USARizedozDecorationConfigsAccessors<DecorationConfig>;
    using USAPlanetsDecorationConfigs = USAPlanetsDecorationConfigsAccessors<DecorationConfig>;

    static void Reflect(TypeBuilder<DecorationConfig>& type);

    /// A new decoration in the active scene.
    Ref<DecorationObject> CreateInstance();
    /// Empty if it has none.
    Ref<SceneObject> VisualPrefab() const;
    void SetupWithProperties(const Ref<SceneObject>& visual, Ref<JointConfig> jointConfig, Ref<PhysicsConfig> physics,
                             SpecialPlacementBehaviour behaviour);

    bool isPlaceable = true;
    SpecialPlacementBehaviour placementBehaviour = SpecialPlacementBehaviour::Up;
    /// It becomes a child of its target and gives up its body, instead of hanging on a joint.
    bool connectByParenting = false;
    /// Without one it never connects, not even by parenting.
    Ref<JointConfig> jointConnectionConfig;
    InteractionColliderGenerationMethod interactionGenerationMethod = InteractionColliderGenerationMethod::Both;
    float interactionRadius = 0;
    Vector3 boxSize;
    /// It has no business on a cake; goals count those apart.
    bool isTrickItem = false;
    /// Without one it gets no body.
    Ref<PhysicsConfig> physicsConfig;
    /// Its body is frozen while it is connected.
    bool constrainOnConnect = false;
    bool isSticky = false;
    Ref<StickinessConfig> stickinessConfig;
    /// It wears something that an earlier step made.
    bool useGeneratedVisual = false;
    AssetReferenceGameObject visualPrefab, additionalVisualPrefab;
    bool overrideVisualTransform = false;
    SerializedTransform visualTransformOverride;
    bool applyItemFlickConfig = false;
    ItemFlickTransformOverrideConfig itemFlickTransformOverrideConfig;
    bool overrideAttachEffectColor = false;
    Color attachEffectColor = Color::Clear;
    AudioPlayableOneShot impactSound;

private:
    void OnValidate(Validation& validation) override;

    /// Takes the place of `visualPrefab`.
    Ref<SceneObject> givenVisual;
};

class DecorationConfigs : public Enum<DecorationConfig> {};

}
