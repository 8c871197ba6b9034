/*
 * Plays one dialogue at a time and keeps later requests in a queue, first come, first served.
 * `TriggerDialog` picks a controller and shows the dialogue; `OnDialogFinished` records the end,
 * frees the service and starts the next one. `playing` and `playingOn` are set and cleared
 * together, along with the back button handler. Completion flags decide whether a one-shot
 * dialogue is played at all.
 */
#include "game/narrative/NarrativeService.h"

#include "app/user/UserService.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Preferences.h"
#include "framework/core/app/TweakPanelService.h"
#include "framework/core/services/ServiceLocator.h"
#include "framework/ui/windows/Window.h"
#include "framework/ui/windows/WindowID.h"
#include "game/Svc.h"
#include "game/minigames/core/session/FtueFlagsManager.h"
#include "game/narrative/box/DialogueUIController.h"
#include "game/ui/screen/BackButtonUtility.h"

namespace Corvane::Project {

void NarrativeService::Reflect(TypeBuilder<NarrativeService>& type) {
    type.Base<Component>().Mark(TweakableClassAttribute{"NarrativeService"});
    type.Field("ftueMode", &NarrativeService::ftueMode).Mark(TweakableFieldAttribute{});
}

void NarrativeService::OnCreate() {
    ServiceLocator::RegisterInstance<NarrativeService>(this);
    Svc::TweakPanel.WaitForInstanceReady({this, &NarrativeService::AddTweakActions});
}

void NarrativeService::OnDestroy() {
    // The back button handler is bound to this object and must not outlive it.
    if (playing) Release();
    ServiceLocator::RemoveInstance<NarrativeService>(this);
}

void NarrativeService::TriggerDialog(Ref<DialogueConfig> config) {
    // Queued dialogues pass through here again when their turn comes, so one that was completed
    // while waiting is dropped then.
    if (config->IsComplete()) return;
    if (playing) return dialogueQueue.push_back(config);

    Ref<DialogueUIControllerBase> controller = genericDialog;
    // An advanced dialogue never falls back to the generic box: without a registered controller it
    // ends in the warning below, and the service stays free for the next request.
    if (config.Is<AdvancedDialogConfig>()) {
        const auto found = advancedDialogsToControllers.find(config);
        controller = found == advancedDialogsToControllers.end() ? nullptr : found->second;
    }
    if (!controller) return Log::Warning("No controller can show the dialogue {}", config->Name());

    // All this comes first, because a dialogue without steps ends inside Show.
    playing = config;
    playingOn = controller;
    BackButtonUtility::Register({this, &NarrativeService::OnBackButton});
    const Ref<Window> window = controller->GetComponentInParent<Window>();
    Log::Info("Dialogue {} in {}", config->Name(), window ? window->ID()->Name() : "no window");
    controller->Show(config);
}

// The order matters. Completion is saved first, so that a second copy of a one-shot dialogue in
// the queue can be recognised as done; `Release` must come before the queue check, whose loop does
// not run while `playing` is set.
void NarrativeService::OnDialogFinished(Ref<DialogueConfig> config) {
    config->OnDialogFinished();
    Release();
    CheckDialogQueue();
}

void NarrativeService::Release() {
    playing = nullptr;
    playingOn = nullptr;
    BackButtonUtility::Deregister({this, &NarrativeService::OnBackButton});
}

void NarrativeService::CheckDialogQueue() {
    // Loops because `TriggerDialog` may start nothing, for a completed dialogue or one without a
    // controller. If A is complete and B is not, A is discarded and B starts in the same call.
    while (!playing && !dialogueQueue.empty()) {
        const Ref<DialogueConfig> next = dialogueQueue.front();
        // Removed before it is triggered: a dialogue without steps finishes inside `TriggerDialog`
        // and re-enters this method, which must not find the same entry again.
        dialogueQueue.pop_front();
        TriggerDialog(next);
    }
}

// Drops the waiting dialogues too, and nothing here marks the current one as complete. Clearing
// both the queue and the playing flag also ends the wait in
// `TriggerAndWaitForCompletionEnumerator`.
void NarrativeService::Abort() {
    dialogueQueue.clear();
    if (!playing) return;
    playing->SetIsPlaying(false);
    if (playingOn) playingOn->Cancel();
    Release();
}

bool NarrativeService::IsQueued(const Ref<DialogueConfig>& config) const {
    return std::ranges::find(dialogueQueue, config) != dialogueQueue.end();
}

// One controller per dialogue: a second registration throws and leaves the first in place.
void NarrativeService::RegisterAdvancedDialogController(Ref<AdvancedDialogUIController> controller) {
    if (!advancedDialogsToControllers.emplace(controller->GetAdvancedDialogConfig(), controller).second)
        throw ArgumentError("The dialogue {} has a controller already", controller->GetAdvancedDialogConfig()->Name());
}

void NarrativeService::UnregisterAdvancedDialogController(Ref<AdvancedDialogUIController> controller) {
    advancedDialogsToControllers.erase(controller->GetAdvancedDialogConfig());
}

// Saved flags count only in `Default` mode. `NeverShow` reports every key as complete, and any
// other mode reports none, so one-shot dialogues then play again whatever was saved.
bool NarrativeService::IsTutorialComplete(const std::string& key) const {
    return ftueMode == FtueMode::Default ? FtueFlagsManager::GetFlag(key) : ftueMode == FtueMode::NeverShow;
}

void NarrativeService::SetTutorialAsComplete(const std::string& key) {
    FtueFlagsManager::SetFlag(key);
}

void NarrativeService::SetTutorialAsIncomplete(const std::string& key) {
    Svc::User()->CurrentUser()->RemoveFlag(key);
    Preferences::DeleteKey(key);
}

// Adds two actions for each dialogue that is not `Always`, plus two for all together: three such
// dialogues give eight actions.
void NarrativeService::AddTweakActions() {
    using Mark = void (DialogueConfig::*)() const;
    const std::pair<const char*, Mark> marks[] = {{"Complete", &DialogueConfig::MarkAsComplete},
                                                  {"Incomplete", &DialogueConfig::MarkAsIncomplete}};
    const auto add = [this](std::string name, Action<> action) {
        Svc::TweakPanel()->AddTweakAction(this, std::move(action), std::move(name), DoAfterAction::Refresh);
    };
    const std::vector<Ref<DialogueConfig>> dialogues = DialogueConfig::Values()->Items();
    for (const auto& [word, mark] : marks) {
        for (const Ref<DialogueConfig>& dialogue : dialogues) {
            if (dialogue->TriggerType() != DialogTriggerType::Always)
                add(fmt::format("Mark {} as {}", dialogue->Name(), word), {dialogue, mark});
        }
    }
    for (const auto& [word, mark] : marks) {
        // The list is captured by value, since the action runs after this method has returned. It
        // includes `Always` dialogues, which both mark methods ignore.
        add(fmt::format("Mark all FTUE as {}", word), {this, [dialogues, mark] {
                                                           for (const auto& dialogue : dialogues) ((*dialogue).*mark)();
                                                       }});
    }
}

}
