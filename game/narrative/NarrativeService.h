#pragma once

#include "engine/scene/Component.h"
#include "game/narrative/DialogueConfig.h"

#include <deque>
#include <map>

namespace Corvane::Project {

class AdvancedDialogUIController;
class DialogueUIControllerBase;

/// Whether one-shot dialogues count as seen: as the player's flags say, never, or always.
enum class FtueMode { Default, AlwaysShow, NeverShow };

/// Plays one dialogue at a time and queues the others: `Svc::Narrative()`. The back key does nothing meanwhile.
class NarrativeService final : public Component {
public:
    static void Reflect(TypeBuilder<NarrativeService>& type);

    /// Nothing happens for a dialogue that is complete, or that no controller can show when its turn comes.
    void TriggerDialog(Ref<DialogueConfig> config);
    /// For the controller, once it has hidden itself.
    void OnDialogFinished(Ref<DialogueConfig> config);
    void CheckDialogQueue();
    /// Ends the current dialogue without counting it as seen, and forgets those that wait.
    void Abort();

    bool IsBusy() const { return bool(playing); }
    bool IsQueued(const Ref<DialogueConfig>& config) const;

    /// Throws for a second controller of one dialogue.
    void RegisterAdvancedDialogController(Ref<AdvancedDialogUIController> controller);
    void UnregisterAdvancedDialogController(Ref<AdvancedDialogUIController> controller);
    void RegisterDialogController(Ref<DialogueUIControllerBase> controller) { genericDialog = std::move(controller); }
    /// Clears the generic controller, whichever it is.
    void UnregisterDialogController(Ref<DialogueUIControllerBase>) { genericDialog = nullptr; }

    bool IsTutorialComplete(const std::string& key) const;
    void SetTutorialAsComplete(const std::string& key);
    void SetTutorialAsIncomplete(const std::string& key);

    FtueMode ftueMode = FtueMode::Default;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBackButton() {}
    void AddTweakActions();
    void Release();

    std::map<Ref<DialogueConfig>, Ref<AdvancedDialogUIController>> advancedDialogsToControllers;
    Ref<DialogueUIControllerBase> genericDialog;
    Ref<DialogueConfig> playing;
    Ref<DialogueUIControllerBase> playingOn;
    std::deque<Ref<DialogueConfig>> dialogueQueue;
};

}
