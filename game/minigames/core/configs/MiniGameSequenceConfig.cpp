/*
 * Answers questions about a challenge from its ordered steps and its flags, and checks or repairs
 * its content. Lookups of a step return the first match, and both the repair of repeated guids
 * before storing and the duplicate check in validation rest on that rule. Cake and dialogue
 * questions go through `GetCakeConfig`, which throws unless a kind replaces it, so `HasCakeConfig`
 * has to be asked first. The two kinds at the end supply their game mode and display name.
 */
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Scene.h"
#include "framework/core/app/BuildEnvironment.h"
#include "game/distractions/DistractionConfig.h"
#include "game/flow/worldmap/CountryConfig.h"
#include "game/minigames/core/cakes/CakeConfig.h"
#include "game/minigames/core/configs/GameModeConfig.h"
#include "game/minigames/core/configs/MiniGameConfig.h"
#include "game/minigames/core/goals/BakingGoalConfig.h"
#include "game/minigames/core/lifecycle/IMiniGame.h"

#include <cmath>
#include <optional>

namespace Corvane::Project {

namespace {

// The list is built on the first call and kept per `T`, so that call has to come after the configs
// are loaded; nothing here refreshes it. The `optional` tells a list that was never built from one
// that came out empty, which is kept too.
template <class T> const std::vector<Ref<T>>& CachedConfigs() {
    auto& cache = Singleton<std::optional<std::vector<Ref<T>>>>();
    if (!cache) cache = MiniGameSequenceConfigs::GetSequenceConfigsOfType<T>();
    return *cache;
}

}

void MiniGameSequenceConfig::Reflect(TypeBuilder<MiniGameSequenceConfig>& type) {
    using Self = MiniGameSequenceConfig;
    type.Base<EnumItem>()
        .Field("steps", &Self::steps)
        .Field("spRevealSetupOverridePrefab", &Self::spRevealSetupOverridePrefab)
        .Field("mpResultCameraOverridePrefab", &Self::mpResultCameraOverridePrefab)
        .Field("adjustCameraToCakeHeight", &Self::adjustCameraToCakeHeight)
        .Field("minCakeHeight", &Self::minCakeHeight)
        .Field("maxCakeHeight", &Self::maxCakeHeight)
        .Field("isLockedInUi", &Self::isLockedInUi)
        .Field("isRemovedFromMultiplayerPool", &Self::isRemovedFromMultiplayerPool)
        .Field("lockedInPlayTestBuild", &Self::lockedInPlayTestBuild)
        .Field("developmentOnly", &Self::developmentOnly)
        .Field("useTimerInSinglePlayer", &Self::useTimerInSinglePlayer)
        .Field("revealDisplayScale", &Self::revealDisplayScale)
        .Field("countryConfig", &Self::countryConfig)
        .Field("bakingGoalConfigs", &Self::bakingGoalConfigs);
}

Ref<CakeConfig> MiniGameSequenceConfig::GetCakeConfig() const {
    throw NotSupportedError("This sequence does not have a cake config");
}

const AssetReferenceGameObject& MiniGameSequenceConfig::CakePrefab() const {
    return GetCakeConfig()->CakePrefab();
}

const std::string& MiniGameSequenceConfig::CakeNameLocalizationKey() const {
    return GetCakeConfig()->CakeNameLocalizationKey();
}

// `get` picks the dialogue to read, so the three getters below share one path. The cake check has
// to come first, since `GetCakeConfig` may throw without one.
Ref<DialogueConfig>
MiniGameSequenceConfig::TryGetDialogue(const char* role, const Ref<DialogueConfig>& (CakeConfig::*get)() const) const {
    if (!HasCakeConfig()) return nullptr;
    const Ref<DialogueConfig> dialogue = std::invoke(get, *GetCakeConfig());
    if (!dialogue) Log::Warning("{} dialog is not configured for {}!", role, DisplayName());
    return dialogue;
}

Ref<DialogueConfig> MiniGameSequenceConfig::TryGetIntro() const {
    return TryGetDialogue("Intro", &CakeConfig::Intro);
}

Ref<DialogueConfig> MiniGameSequenceConfig::TryGetOutro() const {
    return TryGetDialogue("Outro", &CakeConfig::Outro);
}

Ref<DialogueConfig> MiniGameSequenceConfig::TryGetShare() const {
    return TryGetDialogue("Share", &CakeConfig::Share);
}

// Finds the earliest match: for the guids a, b, a, asking for a gives 0 and not 2. `OnBeforeStore`
// and `OnValidate` detect a repeat by getting back an index other than the step's own.
int MiniGameSequenceConfig::GetStepIdByReferenceGuid(std::string_view referenceGuid) const {
    const auto step = std::ranges::find(steps, referenceGuid, &MiniGameSequenceStepConfig::ReferenceGuid);
    return step == steps.end() ? -1 : int(step - steps.begin());
}

// The config is compared as it stands: a step that uses an override is found by that override, not
// by the config it wraps. If two steps share a config, the first is returned.
int MiniGameSequenceConfig::GetStepIdByMiniGameConfig(const Ref<IMiniGameConfig>& config) const {
    const auto step = std::ranges::find_if(steps, [&](const auto& each) { return each.Config() == config; });
    return step == steps.end() ? -1 : int(step - steps.begin());
}

// The pointer goes into `steps`, so don't keep it across `FillWithDummyData`, whose append can
// move the vector's elements.
const MiniGameSequenceStepConfig*
MiniGameSequenceConfig::GetStepByMiniGameConfig(const Ref<IMiniGameConfig>& config) const {
    const int index = GetStepIdByMiniGameConfig(config);
    return index < 0 ? nullptr : &steps[index];
}

void MiniGameSequenceConfig::FillWithDummyData(Ref<MiniGameConfigBase> config, Duration duration) {
    steps.emplace_back(std::move(config), duration);
}

// `lockedInPlayTestBuild` starts out true, so in play-test mode a challenge is locked until its
// content clears that flag. `isLockedInUi` locks it in every build.
bool MiniGameSequenceConfig::IsLockedInUi() const {
    return isLockedInUi || (BuildEnvironment::Instance()->PlayTestMode() && lockedInPlayTestBuild);
}

bool MiniGameSequenceConfig::IsShownInUi() const {
    return !developmentOnly || BuildEnvironment::Instance()->DebugModeEnabled();
}

void MiniGameSequenceConfig::OnBeforeStore() {
    // The size becomes an int before the subtraction: with no steps `i` starts at -1 and the loop
    // is skipped, where unsigned arithmetic would wrap.
    for (int i = int(steps.size()) - 1; i >= 0; --i) {
        // With the guids a, b, a, step 2 finds index 0 and gets a new guid. The earliest holder
        // keeps its own, so references to a go on meaning step 0.
        if (GetStepIdByReferenceGuid(steps[i].ReferenceGuid()) != i) steps[i].GenerateNewGuid();
    }
}

void MiniGameSequenceConfig::OnValidate(Validation& validation) {
    validation.Expect(isLockedInUi || !steps.empty(), "a challenge without steps must be isLockedInUi");
    for (int i = 0; i < int(steps.size()); ++i) {
        const MiniGameSequenceStepConfig& step = steps[i];
        validation.Expect(GetStepIdByReferenceGuid(step.ReferenceGuid()) == i, "two steps have the referenceGuid '{}'",
                          step.ReferenceGuid());
        for (const MiniGameSequenceStepReference& reference : step.References()) {
            const int referenced = GetStepIdByReferenceGuid(reference.stepGuid);
            // An unknown guid comes back as -1 and fails the first half. The second half is
            // strict, so a step cannot name itself: step 2 may refer to steps 0 and 1 only.
            validation.Expect(referenced >= 0 && referenced < i, "step {} refers to '{}', which is no earlier step", i,
                              reference.stepGuid);
        }
        // `MaximumGameTime` dereferences the config, hence the guard. A step that states no
        // duration holds one millisecond, below the minimum of 1 second, so it passes only if its
        // mini-game gives a long enough time.
        if (step.Config()) validation.Expect(step.MaximumGameTime() >= 1, "step {} needs a baseGameDuration", i);
        // A mini-game that times its own stages lasts as long as they do: the step's duration must say the same, or
        // the party's clock and the game's own disagree.
        const std::optional<float> own =
            step.Config() && step.SaysItsDuration() ? step.Config()->MaximumGameTime() : std::nullopt;
        // Both values are in seconds, and the margin allows for rounding: a step of 90 passes
        // against 90.005 but not against 90.02.
        if (own)
            validation.Expect(std::abs(step.BaseGameDuration().Seconds() - *own) < 0.01,
                              "step {} lasts {} seconds by its baseGameDuration but {} by its mini-game's stages", i,
                              step.BaseGameDuration().Seconds(), *own);
        if (step.Config()) ExpectDistractionsFit(validation, i, step);
    }
}

void MiniGameSequenceConfig::ExpectDistractionsFit(Validation& validation, int index,
                                                   const MiniGameSequenceStepConfig& step) {
    if (step.AvailableDistractions().empty()) return;
    const Ref<Scene> scene = Scenes::FindTemplate(step.Config()->Scene().ScenePath());
    // Without a template there is no mini-game to compare with, so the step goes unchecked rather
    // than failing.
    if (!scene) return;
    const IMiniGame* game = nullptr;
    for (const Ref<SceneObject>& root : scene->Roots()) {
        for (const Ref<Component>& component : root->GetComponentsInChildren<Component>(Inactive::Include)) {
            // The first component that implements the interface is kept, and later ones are passed
            // over. Inactive objects are searched too, so a mini-game that is switched off in the
            // scene still counts.
            if (!game) game = dynamic_cast<const IMiniGame*>(component.Get());
        }
    }
    if (!game) return validation.Error("step {} offers distractions, but its scene has no mini-game", index);
    for (const Ref<DistractionConfig>& distraction : step.AvailableDistractions()) {
        if (!distraction || distraction->Fits(*game)) continue;
        validation.Error("step {} offers {}, which needs a {}, but its mini-game is a {}", index, distraction->Name(),
                         distraction->RequiredMiniGame(), ShortTypeName(typeid(*game)));
    }
}

void ClassicSequenceConfig::Reflect(TypeBuilder<ClassicSequenceConfig>& type) {
    type.Base<MiniGameSequenceConfig>().Field("cakeConfig", &ClassicSequenceConfig::cakeConfig);
}

Ref<IGameMode> ClassicSequenceConfig::GameMode() const {
    return GameModeConfig::Classic();
}

std::string ClassicSequenceConfig::DisplayName() const {
    return cakeConfig ? Localization::Translate(cakeConfig->CakeNameLocalizationKey()) : Name();
}

void FreeformSequenceConfig::Reflect(TypeBuilder<FreeformSequenceConfig>& type) {
    // Required, unlike the classic kind's cake, because `DisplayName` dereferences it without a
    // check.
    type.Base<MiniGameSequenceConfig>().Field("themeConfig", &FreeformSequenceConfig::themeConfig).Required();
}

Ref<IGameMode> FreeformSequenceConfig::GameMode() const {
    return GameModeConfig::Freeform();
}

std::string FreeformSequenceConfig::DisplayName() const {
    return Localization::Translate(themeConfig->ThemeKey());
}

const std::vector<Ref<ClassicSequenceConfig>>& MiniGameSequenceConfigs::GetClassicSequenceConfigs() {
    return CachedConfigs<ClassicSequenceConfig>();
}

const std::vector<Ref<FreeformSequenceConfig>>& MiniGameSequenceConfigs::GetFreeformSequenceConfigs() {
    return CachedConfigs<FreeformSequenceConfig>();
}

}
