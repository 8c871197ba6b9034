#include "engine/core/reflection/ValueType.h"
#include "framework/assets/AssetReference.h"
#include "game/minigames/building/assembly/AssemblyMiniGameConfig.h"
#include "game/minigames/core/cakes/CakeConfig.h"
#include "game/minigames/core/cakes/deformation/DeformationGeneratedCakeLayer.h"
#include "game/minigames/core/configs/GameModeConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/storage/MiniGameResourceGenerator.h"
#include "game/minigames/decorating/avatar/AvatarCreationGame.h"
#include "game/minigames/decorating/effects/DecorationEffects.h"
#include "game/minigames/decorating/effects/DecorationModifiers.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/SnappingPoint.h"
#include "game/minigames/decorating/results/GeneratedDecorationVisual.h"
#include "game/minigames/mixing/generators/MixingResultGenerator.h"
#include "tests/support/GameTest.h"

#include <unordered_set>

namespace Corvane::Project {
namespace {

/// Everything that the challenges a player can choose, and the avatar tray, lead to: every object that a stored field
/// names, at any depth, with the objects and components of the templates among them.
class Reach {
public:
    void From(Object* object) {
        if (!object || !seen.insert(object).second) return;
        reached.push_back(object);
        // A list of every item of a kind says nothing about which of them are used.
        if (dynamic_cast<EnumBase*>(object)) return;
        Walk(InstanceOf(*object));
        if (const auto component = dynamic_cast<Component*>(object)) From(component->Owner().Get());
        if (const auto sceneObject = dynamic_cast<SceneObject*>(object)) {
            for (const auto& component : sceneObject->OwnedComponents()) From(component.get());
            for (const auto& child : sceneObject->OwnedChildren()) From(child.get());
        }
        // A decoration's look is named without being loaded.
        if (const auto decoration = dynamic_cast<DecorationConfig*>(object)) From(decoration->VisualPrefab().Get());
    }

    template <class T> std::vector<T*> All() const {
        std::vector<T*> found;
        for (Object* object : reached) {
            if (const auto typed = dynamic_cast<T*>(object)) found.push_back(typed);
        }
        return found;
    }

    bool Has(const Object* object) const { return seen.contains(object); }
    /// What the steps reached make for later ones to wear: the decorations that their outputs are worn by.
    const std::unordered_set<const Object*>& Made() const { return made; }

private:
    void Walk(Instance record) {
        record.type->ForEachField(record.object, [&](const FieldInfo& field, void* object) {
            if (!field.stored) return;
            field.Read(object, [&](void* value) {
                if (field.name == "targetDecorationConfig" && field.Type().kind == ValueKind::Reference)
                    made.insert(field.Type().getObject(value));
                Walk(field.Type(), value);
            });
        });
    }

    void Walk(const ValueType& type, void* value) {
        switch (type.kind) {
        case ValueKind::Reference: return From(type.getObject(value));
        case ValueKind::Shared:
            if (const Instance held = type.getShared(value); held.object) Walk(held);
            return;
        case ValueKind::Record:
            if (&type.type() == &TypeOf<AssetReferenceGameObject>()) {
                if (const auto& asset = ValueTypes::As<AssetReferenceGameObject>(value)) From(asset.Get().Get());
                return;
            }
            return Walk(Instance{value, &type.type()});
        case ValueKind::Map: return type.forEach(value, [&](void*, void* element) { Walk(type.element(), element); });
        case ValueKind::List:
        case ValueKind::Optional:
            for (size_t i = 0; i < type.count(value); ++i) Walk(type.element(), type.at(value, i));
            return;
        default: return;
        }
    }

    std::unordered_set<const Object*> seen, made;
    std::vector<Object*> reached;
};

struct EverythingInPlay : GameTest {
    // The cakes a player can choose in any build: the developers' test challenges are left out even where the
    // debug build shows them.
    static bool IsPlayersCake(const MiniGameSequenceConfig& challenge) {
        return !challenge.IsLockedInUi() && !challenge.DevelopmentOnly() && challenge.GetCountryConfig();
    }

    EverythingInPlay() {
        Boot();
        for (const auto& challenge : MiniGameSequenceConfigs::GetClassicSequenceConfigs()) {
            if (IsPlayersCake(*challenge)) reach.From(challenge.Get());
        }
        for (const auto& theme : MiniGameSequenceConfigs::GetFreeformSequenceConfigs()) reach.From(theme.Get());
        for (const auto& item : AvatarItemConfigs::Values()->Items()) reach.From(item.Get());
        for (const auto& base : AvatarBaseConfigs::Values()->Items()) reach.From(base.Get());
    }

    static std::vector<std::string> NamesOf(const auto& objects) {
        std::vector<std::string> names;
        for (const auto& object : objects) names.push_back(object->Name());
        return names;
    }

    Reach reach;
};

TEST_F(EverythingInPlay, EveryMixingResultGeneratorRunsInSomeCake) {
    std::vector<Ref<MixingResultGenerator>> unused;
    for (const auto& generator : MixingResultGenerators::Values()->Items()) {
        if (!reach.Has(generator.Get())) unused.push_back(generator);
    }
    EXPECT_THAT(NamesOf(unused), testing::IsEmpty());
    EXPECT_GE(MixingResultGenerators::Values()->Items().size(), 11u);
}

TEST_F(EverythingInPlay, EveryKindOfDecorationBehaviourIsInSomeCake) {
    const auto decorations = reach.All<DecorationConfig>();
    EXPECT_TRUE(std::ranges::any_of(decorations, [](auto d) { return d->isSticky && d->stickinessConfig; }))
        << "a sticky decoration";
    EXPECT_TRUE(std::ranges::any_of(decorations, [](auto d) { return d->useGeneratedVisual; }))
        << "a decoration that wears what an earlier step made";
    // Only a generator's template can carry one: no step makes it.
    EXPECT_TRUE(std::ranges::any_of(reach.All<PaintableGeneratedDecorationVisual>(), [&](auto visual) {
        return visual->TargetDecorationConfig() && reach.Has(visual->TargetDecorationConfig().Get());
    })) << "a decoration that wears what a painting step painted";
    EXPECT_THAT(reach.All<DecorationEffect>(), testing::Not(testing::IsEmpty())) << "a decoration effect";
    EXPECT_THAT(reach.All<DecorationModifierColor>(), testing::Not(testing::IsEmpty())) << "a decoration modifier";
    EXPECT_THAT(reach.All<SnappingPoint>(), testing::Not(testing::IsEmpty())) << "a snapping point";
    EXPECT_TRUE(std::ranges::any_of(reach.All<IAssemblyMiniGameConfig>(), [](auto config) {
        return !config->PriorityDecorations().empty();
    })) << "a priority decoration";
    EXPECT_TRUE(std::ranges::any_of(reach.All<DeformationGeneratedCakeLayer>(), [](auto layer) {
        return layer->RaycastDropTargeted();
    })) << "a stacking layer judged by its footprint";
}

// A decoration that wears what was built comes only once it has been built: a step offers it only when that step or an
// earlier one of the same cake builds it.
TEST_F(EverythingInPlay, WhatWasBuiltIsOfferedOnlyAfterItIsBuilt) {
    std::vector<Ref<MiniGameSequenceConfig>> challenges;
    for (const auto& challenge : MiniGameSequenceConfigs::GetClassicSequenceConfigs()) {
        if (IsPlayersCake(*challenge)) challenges.push_back(challenge);
    }
    for (const auto& theme : MiniGameSequenceConfigs::GetFreeformSequenceConfigs()) challenges.push_back(theme);
    int built = 0;
    for (const auto& challenge : challenges) {
        std::unordered_set<const Object*> made;
        for (const auto& step : challenge->Steps()) {
            Reach offered;
            offered.From(step.Config().Get());
            // What a step makes before it begins, such as a model to paint, is the step's own.
            for (const auto& generator : step.PreStepResourceGenerators()) offered.From(generator.Get());
            made.insert(offered.Made().begin(), offered.Made().end());
            for (const DecorationConfig* item : offered.All<DecorationConfig>()) {
                if (item->useGeneratedVisual)
                    EXPECT_TRUE(made.contains(item)) << challenge->Name() << " offers an unbuilt " << item->Name();
            }
        }
        built += int(made.size());
    }
    EXPECT_GT(built, 0);
}

TEST_F(EverythingInPlay, EveryCakeRewardDressesAnAvatar) {
    std::vector<Ref<ISinglePlayerReward>> unlocking;
    for (const auto& item : AvatarItemConfigs::Values()->Items()) unlocking.push_back(item->SinglePlayerReward());
    for (const auto& challenge : MiniGameSequenceConfigs::GetClassicSequenceConfigs()) {
        if (IsPlayersCake(*challenge))
            EXPECT_NE(std::ranges::find(unlocking, challenge->GetCakeConfig()->CompletionReward()), unlocking.end())
                << challenge->Name();
    }
}

// A mini-game that times its own stages lasts as long as they do; a step that says otherwise is refused, so the party's
// clock cannot drift from the game's. A step that says nothing takes the game's length.
TEST_F(EverythingInPlay, TheBakerRefusesAStepLongerOrShorterThanItsMiniGamesStages) {
    AddContent(R"(
Enum MisTimed:
  base: MiniGameSequenceConfigs
  itemClass: ClassicSequenceConfig
  items:
    MisTimed:
      steps:
        - {config: Mixing_LaCatrina, referenceGuid: mix, baseGameDuration: 33}
        - {config: ModelPainting_LaCatrina, referenceGuid: paint, references: [mix], baseGameDuration: 80}
        - {config: ModelPainting_LaCatrina, referenceGuid: again, references: [mix], baseGameDuration: 60}
        - {config: EtchCollecting_Rizedoz, referenceGuid: carve, baseGameDuration: 90}
        - {config: EtchCollecting_Rizedoz, referenceGuid: untimed}
)");
    EXPECT_THAT(TakeErrors(),
                testing::UnorderedElementsAre(
                    testing::HasSubstr("step 2 lasts 60 seconds by its baseGameDuration but 80 by its mini-game's"),
                    testing::HasSubstr("step 3 lasts 90 seconds by its baseGameDuration but 80 by its mini-game's")));
}

TEST_F(EverythingInPlay, EveryCakeTakesFourToSixMinutes) {
    for (const auto& challenge : MiniGameSequenceConfigs::GetClassicSequenceConfigs()) {
        if (!IsPlayersCake(*challenge)) continue;
        float seconds = 0;
        for (const auto& step : challenge->Steps()) seconds += step.MaximumGameTime();
        EXPECT_GE(seconds, 240) << challenge->Name();
        EXPECT_LE(seconds, 360) << challenge->Name();
    }
}

}
}
