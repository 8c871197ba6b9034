/*
 * Connects a dialogue to the narrative service, which decides whether it plays at once, waits or
 * is dropped. Completion exists for one-shot dialogues only.
 */
#include "game/Svc.h"
#include "game/narrative/NarrativeService.h"

// What a dialogue asks of the narrative service.
namespace Corvane::Project {

void DialogueConfig::Trigger() {
    Svc::Narrative()->TriggerDialog(this);
}

Steps DialogueConfig::TriggerAndWaitForCompletionEnumerator() {
    co_yield nullptr;
    // A dialogue that was dropped is neither playing nor queued, so the loop below ends at its
    // first check.
    Trigger();
    while (isPlaying || Svc::Narrative()->IsQueued(this)) co_yield nullptr;
}

bool DialogueConfig::IsComplete() const {
    return triggerType == DialogTriggerType::OneShot && Svc::Narrative()->IsTutorialComplete(StorageKey());
}

void DialogueConfig::MarkAsComplete() const {
    if (SaveCompletedOnFinished() && triggerType == DialogTriggerType::OneShot)
        Svc::Narrative()->SetTutorialAsComplete(StorageKey());
}

// Unlike `MarkAsComplete`, this ignores `SaveCompletedOnFinished()`, so a flag set by other means
// can still be cleared.
void DialogueConfig::MarkAsIncomplete() const {
    if (triggerType == DialogTriggerType::OneShot) Svc::Narrative()->SetTutorialAsIncomplete(StorageKey());
}

void DialogueConfig::OnDialogFinished() {
    isPlaying = false;
    MarkAsComplete();
}

}
