#pragma once

#include "engine/core/Steps.h"
#include "engine/text/Localization.h"
#include "engine/ui/layout/Alignment.h"
#include "generated/ActorConfigs.h"
#include "generated/Dialogues_DaruRided.h"
#include "generated/Dialogues_FTUE.h"
#include "generated/Dialogues_LaCatrina.h"
#include "generated/Dialogues_Mariachi.h"
#include "generated/Dialogues_Mayan.h"
#include "generated/Dialogues_Multiplayer.h"
#include "generated/Dialogues_Paris.h"
#include "generated/Dialogues_Petit.h"
#include "generated/Dialogues_Planets.h"
#include "generated/Dialogues_Rizedoz.h"
#include "generated/Dialogues_Sumo.h"
#include "generated/Dialogues_Ysolde.h"
#include "generated/InputBlockerIDs.h"
#include "generated/OverlayIDs.h"

namespace Corvane::Engine {
class Sprite;
}

namespace Corvane::Project {

/// A one-shot dialogue plays until the player has seen it to its end.
enum class DialogTriggerType { OneShot, Always };
/// The speaker's pose; `None` shows no picture.
enum class ActorTriggerTypes { None, Random, Pointing, Surprised, Shrug };

/// A speaking character.
class ActorConfig : public EnumItem, public ActorConfigsAccessors<ActorConfig> {
public:
    static void Reflect(TypeBuilder<ActorConfig>& type);

    Ref<Sprite> GetRandomSprite() const;
    /// Throws for what is no single pose.
    Ref<Sprite> GetSpriteOfType(ActorTriggerTypes actorTrigger) const;

private:
    Ref<Sprite> shrugSprite, pointingSprite, surprisedSprite;
};

class ActorConfigs : public Enum<ActorConfig> {};

/// Names a dimming overlay of a dialogue controller.
class OverlayID : public EnumItem, public OverlayIDsAccessors<OverlayID> {};
class OverlayIDs : public Enum<OverlayID> {};

/// Names an input blocker there. `FullScreen` means "tap anywhere"; each of the others leaves one control usable.
class InputBlockerID : public EnumItem, public InputBlockerIDsAccessors<InputBlockerID> {};
class InputBlockerIDs : public Enum<InputBlockerID> {};

struct ActorContext {
    static void Reflect(TypeBuilder<ActorContext>& type);

    /// Empty when nobody stands on this side.
    Ref<ActorConfig> config;
    ActorTriggerTypes actorTrigger = ActorTriggerTypes::Random;
};

/// One line of a dialogue. Times are in seconds.
struct DialogueStepConfig {
    static void Reflect(TypeBuilder<DialogueStepConfig>& type);

    /// For the current language's direction.
    Alignment GetAlignment() const;
    bool TapToAdvance() const { return inputBlockerID == InputBlockerID::FullScreen(); }
    bool ShowTapToAdvanceText() const;
    std::string GetRandomDialogTerm() const;

    std::vector<Term> textKeys;
    Alignment alignment = Alignment::Left;
    bool useDifferentRtlAlignment = false;
    Alignment rtlAlignment = Alignment::Right;
    ActorContext leftActor, rightActor;
    float actorIntroDelay = 0;
    Vector2 dialogBoxOffset{0};
    Ref<InputBlockerID> inputBlockerID;
    Ref<OverlayID> overlayID;
    float overlayStrength = 0.9f;
    bool useAutoAdvanceInMultiplayer = false;
    float autoAdvanceTime = 3;
};

/// `DialogueConfig::FTUE::MainMenu_Intro()`, which content writes as `Dialogues_FTUE/MainMenu_Intro`.
class DialogueConfig : public EnumItem, public EnumAccessors<DialogueConfig> {
public:
    using FTUE = Dialogues_FTUEAccessors<DialogueConfig>;
    using Multiplayer = Dialogues_MultiplayerAccessors<DialogueConfig>;
    using DaruRided = Dialogues_DaruRidedAccessors<DialogueConfig>;
    using LaCatrina = Dialogues_LaCatrinaAccessors<DialogueConfig>;
    using Mariachi = Dialogues_MariachiAccessors<DialogueConfig>;
    using Mayan = Dialogues_MayanAccessors<DialogueConfig>;
    using Paris = Dialogues_ParisAccessors<DialogueConfig>;
    using Petit = Dialogues_PetitAccessors<DialogueConfig>;
    using Planets = Dialogues_PlanetsAccessors<DialogueConfig>;
    using Rizedoz = Dialogues_RizedozAccessors<DialogueConfig>;
    using Sumo = Dialogues_SumoAccessors<DialogueConfig>;
    using Ysolde = Dialogues_YsoldeAccessors<DialogueConfig>;

    static void Reflect(TypeBuilder<DialogueConfig>& type);

    DialogTriggerType TriggerType() const { return triggerType; }
    const std::vector<DialogueStepConfig>& DialogueSteps() const { return dialogueSteps; }
    /// The first-time-user flag that remembers it.
    std::string StorageKey() const { return "DIALOG." + storageKey; }
    virtual bool SaveCompletedOnFinished() const { return true; }

    bool IsPlaying() const { return isPlaying; }
    void SetIsPlaying(bool value) { isPlaying = value; }

    /// Asks the narrative service to play it.
    void Trigger();
    /// Triggers it in the next frame and ends once it is over; or then and there, if it is not going to play.
    Steps TriggerAndWaitForCompletionEnumerator();
    /// Only a one-shot dialogue ever is.
    bool IsComplete() const;
    void MarkAsComplete() const;
    void MarkAsIncomplete() const;
    void OnDialogFinished();

private:
    DialogTriggerType triggerType = DialogTriggerType::Always;
    std::string storageKey;
    std::vector<DialogueStepConfig> dialogueSteps;
    bool isPlaying = false;
};

/// Shown by a controller inside one screen, instead of the generic box.
class AdvancedDialogConfig final : public DialogueConfig {
public:
    static void Reflect(TypeBuilder<AdvancedDialogConfig>& type);

    bool SaveCompletedOnFinished() const override { return saveCompletedOnFinished; }

private:
    bool saveCompletedOnFinished = true;
};

class DialogueConfigs : public Enum<DialogueConfig> {};

}
