/*
 * Binds dialogue content to actors, lines and whole dialogues, and answers the questions whose
 * result depends on chance, text direction or the network. The `Reflect` functions tie content
 * names to fields, and the getters then work from those fields. Nothing is cached, so a getter
 * follows a change of language or connection at its next call.
 */
#include "game/narrative/DialogueConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "framework/core/collections/Lists.h"
#include "net/INetworkSystem.h"

namespace Corvane::Project {

void ActorConfig::Reflect(TypeBuilder<ActorConfig>& type) {
    type.Base<EnumItem>()
        .Field("shrugSprite", &ActorConfig::shrugSprite)
        .Field("pointingSprite", &ActorConfig::pointingSprite)
        .Field("surprisedSprite", &ActorConfig::surprisedSprite);
}

// Poses without a picture are dropped before the draw: with only `shrugSprite` and
// `surprisedSprite` set, the choice is between two. The result is null only when all three are
// missing.
Ref<Sprite> ActorConfig::GetRandomSprite() const {
    std::vector sprites{shrugSprite, pointingSprite, surprisedSprite};
    std::erase(sprites, nullptr);
    return sprites.empty() ? nullptr : RandomElement(sprites);
}

// `None` and `Random` end in the default branch and throw, so a caller has to deal with both
// beforehand. A pose whose picture is not set gives null; no other pose stands in for it.
Ref<Sprite> ActorConfig::GetSpriteOfType(ActorTriggerTypes actorTrigger) const {
    switch (actorTrigger) {
    case ActorTriggerTypes::Pointing: return pointingSprite;
    case ActorTriggerTypes::Surprised: return surprisedSprite;
    case ActorTriggerTypes::Shrug: return shrugSprite;
    default: throw ArgumentError("actorTrigger is out of range: {}", int(actorTrigger));
    }
}

void ActorContext::Reflect(TypeBuilder<ActorContext>& type) {
    type.Field("config", &ActorContext::config).Shorthand().Field("actorTrigger", &ActorContext::actorTrigger);
}

void DialogueStepConfig::Reflect(TypeBuilder<DialogueStepConfig>& type) {
    using Self = DialogueStepConfig;
    type.Field("textKeys", &Self::textKeys)
        .Required()
        .Field("alignment", &Self::alignment)
        .Field("useDifferentRtlAlignment", &Self::useDifferentRtlAlignment)
        .Field("rtlAlignment", &Self::rtlAlignment)
        .Field("leftActor", &Self::leftActor)
        .Field("rightActor", &Self::rightActor)
        .Field("actorIntroDelay", &Self::actorIntroDelay)
        .Field("dialogBoxOffset", &Self::dialogBoxOffset)
        .Field("inputBlockerID", &Self::inputBlockerID)
        .Field("overlayID", &Self::overlayID)
        .Field("overlayStrength", &Self::overlayStrength)
        .Field("useAutoAdvanceInMultiplayer", &Self::useAutoAdvanceInMultiplayer)
        .Field("autoAdvanceTime", &Self::autoAdvanceTime);
}

// `rtlAlignment` counts only with the flag set and a right-to-left language. A step with default
// values therefore stays `Left` even in such a language.
Alignment DialogueStepConfig::GetAlignment() const {
    return useDifferentRtlAlignment && Localization::IsRightToLeft() ? rtlAlignment : alignment;
}

// A step that advances by itself hides the hint while connected, yet `TapToAdvance()` remains true
// for it. Offline, the same step shows the hint.
bool DialogueStepConfig::ShowTapToAdvanceText() const {
    return TapToAdvance() && !(useAutoAdvanceInMultiplayer && IsNetworkConnected());
}

// Returns the term's key, not translated text. Each call draws again, so a caller that needs the
// same line twice must keep the result.
std::string DialogueStepConfig::GetRandomDialogTerm() const {
    return RandomElement(textKeys).key;
}

void DialogueConfig::Reflect(TypeBuilder<DialogueConfig>& type) {
    type.Base<EnumItem>()
        .Field("triggerType", &DialogueConfig::triggerType)
        .Field("storageKey", &DialogueConfig::storageKey)
        .Field("dialogueSteps", &DialogueConfig::dialogueSteps);
}

void AdvancedDialogConfig::Reflect(TypeBuilder<AdvancedDialogConfig>& type) {
    type.Base<DialogueConfig>().Field("saveCompletedOnFinished", &AdvancedDialogConfig::saveCompletedOnFinished);
}

}
