#pragma once

#include "engine/text/Localization.h"
#include "framework/assets/AssetReference.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/hud/feedback/FeedbackRegistry.h"
#include "generated/GamePromptConfigs.h"

namespace Corvane::Project {

/// A style of prompt.
class GamePromptConfig : public EnumItem, public GamePromptConfigsAccessors<GamePromptConfig> {
public:
    static void Reflect(TypeBuilder<GamePromptConfig>& type);

    static constexpr float DEFAULT_DURATION = 4;

    const AssetReferenceGameObject& PromptVisualizerPrefab() const { return promptVisualizerPrefab; }
    /// In seconds.
    float Duration() const { return duration; }

private:
    AssetReferenceGameObject promptVisualizerPrefab;
    float duration = DEFAULT_DURATION;
};

class GamePromptConfigs : public Enum<GamePromptConfig> {};

enum class GamePromptTriggerType { Always, OnlyOnce, EveryXTriggers, OnlyOnceAfterXTriggers };
enum class GamePromptPlacementType { FollowTransform, Center };

/// A short text bubble over the play view, with a rule for which requests really show it.
class GamePrompt {
public:
    static void Reflect(TypeBuilder<GamePrompt>& type);

    GamePrompt() = default;
    GamePrompt(Ref<GamePromptConfig> style, std::string term, Ref<SceneObject> transform, bool limitByDuration);
    GamePrompt(Ref<GamePromptConfig> style, std::string term, GamePromptTriggerType triggerType);

    const Ref<GamePromptConfig>& GetGamePromptConfig() const { return gamePromptConfig; }
    const std::string& GetTerm() const { return term.key; }
    /// Values for the term's marks, such as the title of a goal that was met.
    const TermParameters& Parameters() const { return parameters; }
    void SetParameter(std::string name, std::string value) { parameters[std::move(name)] = std::move(value); }
    /// Seconds from the request to the bubble.
    float Delay() const { return delay; }
    GamePromptPlacementType PlacementType() const { return placementType; }
    /// What it follows; may be empty.
    const Ref<SceneObject>& Transform() const { return transform; }
    void SetTransform(Ref<SceneObject> value) { transform = std::move(value); }
    /// It hides after its style's duration.
    bool LimitByDuration() const { return limitByDuration; }
    void SetUnlimitedDuration() { limitByDuration = false; }

    void SetTriggerType(GamePromptTriggerType value) { triggerType = value; }
    void SetTriggerInterval(int value) { showEveryXTriggers = value; }
    /// For each request: count the attempt, ask, and count the showing.
    void IncreaseTriggerAttempt() { ++triggerAttempt; }
    bool CanShow() const;
    void IncreaseTriggerCount();

private:
    Ref<GamePromptConfig> gamePromptConfig;
    Term term;
    TermParameters parameters;
    float delay = 0;
    GamePromptPlacementType placementType = GamePromptPlacementType::FollowTransform;
    Ref<SceneObject> transform;
    bool limitByDuration = true;
    GamePromptTriggerType triggerType = GamePromptTriggerType::Always;
    int showEveryXTriggers = 0;
    int triggerCount = 0;
    int triggerAttempt = 0;
};

/// A scene's prompt for an id. Unless told otherwise it follows this object.
///
///     GamePromptReference: {promptId: PromptIds_Mixing/Oops, prompt: {gamePromptConfig: Red, term: Mixing.Oops}}
class GamePromptReference final : public FeedbackRegistrar {
public:
    static void Reflect(TypeBuilder<GamePromptReference>& type);

    Ref<EnumItem> Id() const override { return promptId; }
    const std::shared_ptr<GamePrompt>& Prompt() const { return prompt; }

private:
    void InternalRegister() override;
    void InternalDeregister() override { GameFeedbackRegistry<GamePromptReference>::Deregister(this); }

    Ref<PromptId> promptId;
    std::shared_ptr<GamePrompt> prompt = std::make_shared<GamePrompt>();
};

}
