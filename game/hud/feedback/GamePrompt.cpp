/*
 * Decides which requests for a prompt really show it, and ties a scene's prompt to its id. The
 * rule rests on two counters that the caller advances around CanShow: attempts before it, showings
 * after it. A GamePromptReference puts itself in the registry, where PromptId finds it again.
 */
#include "game/hud/feedback/GamePrompt.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void GamePromptConfig::Reflect(TypeBuilder<GamePromptConfig>& type) {
    type.Base<EnumItem>()
        .Field("promptVisualizerPrefab", &GamePromptConfig::promptVisualizerPrefab)
        .Field("duration", &GamePromptConfig::duration);
}

void GamePrompt::Reflect(TypeBuilder<GamePrompt>& type) {
    type.Field("gamePromptConfig", &GamePrompt::gamePromptConfig)
        .Required()
        .Field("term", &GamePrompt::term)
        .Field("delay", &GamePrompt::delay)
        .Field("placementType", &GamePrompt::placementType)
        .Field("transform", &GamePrompt::transform)
        .Field("limitByDuration", &GamePrompt::limitByDuration)
        .Field("triggerType", &GamePrompt::triggerType)
        .Field("showEveryXTriggers", &GamePrompt::showEveryXTriggers);
}

// The trigger type stays Always, so each request may show it.
GamePrompt::GamePrompt(Ref<GamePromptConfig> style, std::string term, Ref<SceneObject> transform, bool limitByDuration)
    : gamePromptConfig(std::move(style)), term{std::move(term)}, transform(std::move(transform)),
      limitByDuration(limitByDuration) {}

GamePrompt::GamePrompt(Ref<GamePromptConfig> style, std::string term, GamePromptTriggerType triggerType)
    : gamePromptConfig(std::move(style)), term{std::move(term)}, triggerType(triggerType) {}

bool GamePrompt::CanShow() const {
    // With showEveryXTriggers at 3, attempts 1 and 2 are refused and attempt 3 is due.
    // EveryXTriggers then starts again from 0 and shows on requests 3, 6 and 9;
    // OnlyOnceAfterXTriggers shows on the third alone. An interval of 0 or 1 is due at the first
    // counted attempt.
    const bool isDue = triggerAttempt >= showEveryXTriggers;
    switch (triggerType) {
    case GamePromptTriggerType::OnlyOnce: return triggerCount <= 0;
    case GamePromptTriggerType::EveryXTriggers: return isDue;
    case GamePromptTriggerType::OnlyOnceAfterXTriggers: return isDue && triggerCount <= 0;
    default: return true;
    }
}

void GamePrompt::IncreaseTriggerCount() {
    ++triggerCount;
    if (triggerType == GamePromptTriggerType::EveryXTriggers) triggerAttempt = 0;
}

void GamePromptReference::Reflect(TypeBuilder<GamePromptReference>& type) {
    type.Base<Component>()
        .Field("promptId", &GamePromptReference::promptId)
        .Required()
        .Field("prompt", &GamePromptReference::prompt);
}

void GamePromptReference::InternalRegister() {
    GameFeedbackRegistry<GamePromptReference>::Register(this);
    // A transform that was set beforehand wins; the owner only fills an empty one.
    if (!prompt->Transform()) prompt->SetTransform(Owner());
}

Ref<GamePromptReference> PromptId::FindPromptInstance() {
    return GameFeedbackRegistry<GamePromptReference>::TryGetById(this);
}

}
