#pragma once

#include "engine/text/Localization.h"
#include "framework/assets/AssetReference.h"
#include "framework/core/enums/Enum.h"

namespace Corvane::Project {

class DistractionConfig;
class HandGestureConfig;
class IMiniGame;

/// A trick played on another player's mini-game.
class IDistraction : public Object {
public:
    virtual void Initialize(Ref<DistractionConfig> config, Ref<IMiniGame> miniGame) = 0;
};

/// One other player of the distractor's choice, or all of them.
enum class DistractionTarget { SinglePlayer, OtherPlayers };

class DistractionConfig : public EnumItem {
public:
    static void Reflect(TypeBuilder<DistractionConfig>& type);

    std::string DisplayName() const { return displayNameKey.Translated(); }
    const AssetReferenceSprite& DisplayImage() const { return displayImage; }
    DistractionTarget Target() const { return target; }
    /// What its victim is shown at the start. Either may be empty.
    const std::string& UIPromptText() const { return uiPromptText.key; }
    const Ref<HandGestureConfig>& GestureConfig() const { return gestureConfig; }

    /// A new distraction of the kind that this config's class belongs to; none for a class of no kind.
    std::shared_ptr<IDistraction> CreateDistraction() const;
    /// Whether it can be applied to that mini-game. The baker asks it of each step that offers it.
    bool Fits(const IMiniGame& miniGame) const;
    /// The class or capability that the kind needs of a mini-game; empty for a class of no kind.
    std::string RequiredMiniGame() const;

protected:
    void OnValidate(Validation& validation) override;

private:
    Term displayNameKey;
    AssetReferenceSprite displayImage;
    DistractionTarget target = DistractionTarget::SinglePlayer;
    Term uiPromptText;
    Ref<HandGestureConfig> gestureConfig;
};

class DistractionConfigs : public Enum<DistractionConfig> {};

/// Chooses the distraction of the current step: at random, unless a developer has forced one.
class IDistractionProvider {
public:
    virtual ~IDistractionProvider() = default;
    virtual void ForceDistraction(Ref<DistractionConfig> config) = 0;
    virtual bool HasDistractionsAvailable() const = 0;
    virtual Ref<DistractionConfig> Provide() = 0;
    virtual bool IsForcedDistraction() const = 0;
};

}
