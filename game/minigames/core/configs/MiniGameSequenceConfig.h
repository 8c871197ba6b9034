#pragma once

#include "framework/assets/AssetReference.h"
#include "game/minigames/core/configs/MiniGameSequenceStepConfig.h"
#include "generated/MiniGameSequenceConfigs.h"

namespace Corvane::Project {

class BakingGoalConfig;
class CakeConfig;
class CountryConfig;
class DialogueConfig;
class FreeformThemeConfig;
class IGameMode;
class IMiniGameConfig;

/// A challenge: its steps, its goals and how its cake is revealed.
class MiniGameSequenceConfig : public EnumItem, public MiniGameSequenceConfigsAccessors<MiniGameSequenceConfig> {
public:
    static void Reflect(TypeBuilder<MiniGameSequenceConfig>& type);

    virtual Ref<IGameMode> GameMode() const = 0;
    virtual std::string DisplayName() const = 0;
    /// Without one, the next three throw.
    virtual bool HasCakeConfig() const = 0;
    virtual Ref<CakeConfig> GetCakeConfig() const;
    const AssetReferenceGameObject& CakePrefab() const;
    const std::string& CakeNameLocalizationKey() const;
    /// Empty without a cake config, and with a warning if that has none.
    Ref<DialogueConfig> TryGetIntro() const;
    Ref<DialogueConfig> TryGetOutro() const;
    Ref<DialogueConfig> TryGetShare() const;

    const std::vector<MiniGameSequenceStepConfig>& Steps() const { return steps; }
    /// -1 when there is none.
    int GetStepIdByReferenceGuid(std::string_view referenceGuid) const;
    int GetStepIdByMiniGameConfig(const Ref<IMiniGameConfig>& config) const;
    /// Null when there is none.
    const MiniGameSequenceStepConfig* GetStepByMiniGameConfig(const Ref<IMiniGameConfig>& config) const;
    /// Appends a step, to wrap one mini-game for a test start.
    void FillWithDummyData(Ref<MiniGameConfigBase> config, Duration duration);

    const std::vector<Ref<BakingGoalConfig>>& GetBakingGoalConfigs() const { return bakingGoalConfigs; }
    const Ref<CountryConfig>& GetCountryConfig() const { return countryConfig; }
    bool IsLockedInUi() const;
    /// A challenge for the developers is on the world map of a debug build only.
    bool IsShownInUi() const;
    /// A challenge for the developers, which has no reward to give.
    bool DevelopmentOnly() const { return developmentOnly; }
    bool LockedInPlayTestBuild() const { return lockedInPlayTestBuild; }
    bool IsRemovedFromMultiplayerPool() const { return isRemovedFromMultiplayerPool; }
    bool UseTimerInSinglePlayer() const { return useTimerInSinglePlayer; }

    const AssetReferenceGameObject& SpRevealSetupOverridePrefab() const { return spRevealSetupOverridePrefab; }
    const AssetReferenceGameObject& MpResultCameraOverridePrefab() const { return mpResultCameraOverridePrefab; }
    /// The reveal's camera is then fitted to the cake, between these two heights.
    bool AdjustCameraToCakeHeight() const { return adjustCameraToCakeHeight; }
    float MinCakeHeight() const { return minCakeHeight; }
    float MaxCakeHeight() const { return maxCakeHeight; }
    float RevealDisplayScale() const { return revealDisplayScale; }

protected:
    /// Gives new identities to steps that repeat an earlier one's.
    void OnBeforeStore() override;
    void OnValidate(Validation& validation) override;
    /// Each distraction that the step offers can be applied to the mini-game of its scene.
    static void ExpectDistractionsFit(Validation& validation, int index, const MiniGameSequenceStepConfig& step);

private:
    Ref<DialogueConfig> TryGetDialogue(const char* role, const Ref<DialogueConfig>& (CakeConfig::*get)() const) const;

    std::vector<MiniGameSequenceStepConfig> steps;
    AssetReferenceGameObject spRevealSetupOverridePrefab, mpResultCameraOverridePrefab;
    bool adjustCameraToCakeHeight = false;
    float minCakeHeight = 0, maxCakeHeight = 0;
    bool isLockedInUi = false;
    bool isRemovedFromMultiplayerPool = false;
    bool lockedInPlayTestBuild = true;
    bool developmentOnly = false;
    bool useTimerInSinglePlayer = true;
    float revealDisplayScale = 1;
    Ref<CountryConfig> countryConfig;
    std::vector<Ref<BakingGoalConfig>> bakingGoalConfigs;
};

/// Bakes a themed cake.
class ClassicSequenceConfig final : public MiniGameSequenceConfig {
public:
    static void Reflect(TypeBuilder<ClassicSequenceConfig>& type);

    Ref<IGameMode> GameMode() const override;
    std::string DisplayName() const override;
    /// Only the throw-away challenge of a test start has none.
    bool HasCakeConfig() const override { return bool(cakeConfig); }
    Ref<CakeConfig> GetCakeConfig() const override { return cakeConfig; }

private:
    Ref<CakeConfig> cakeConfig;
};

/// Has a theme, and no ideal cake.
class FreeformSequenceConfig final : public MiniGameSequenceConfig {
public:
    static void Reflect(TypeBuilder<FreeformSequenceConfig>& type);

    Ref<IGameMode> GameMode() const override;
    std::string DisplayName() const override;
    bool HasCakeConfig() const override { return false; }
    const Ref<FreeformThemeConfig>& GetFreeformThemeConfig() const { return themeConfig; }

private:
    Ref<FreeformThemeConfig> themeConfig;
};

class MiniGameSequenceConfigs : public Enum<MiniGameSequenceConfig> {
public:
    template <class T> static std::vector<Ref<T>> GetSequenceConfigsOfType() {
        std::vector<Ref<T>> found;
        for (const Ref<MiniGameSequenceConfig>& config : Values()->Items()) {
            if (config.Is<T>()) found.push_back(config.As<T>());
        }
        return found;
    }
    static const std::vector<Ref<ClassicSequenceConfig>>& GetClassicSequenceConfigs();
    static const std::vector<Ref<FreeformSequenceConfig>>& GetFreeformSequenceConfigs();
};

}
