/*
 * Keeps the table that maps an id to the object offering it, and the two flags that stop a
 * registrar from entering or leaving it twice in a row.
 */
#include "game/hud/feedback/FeedbackRegistry.h"

namespace Corvane::Project {

void FeedbackRegistrar::ForceRegister() {
    if (isDestroyed || isRegistered) return;
    InternalRegister();
    isRegistered = true;
}

void FeedbackRegistrar::ForceDeregister(bool fromDestroy) {
    // Set even when nothing is registered, and never cleared, so a later ForceRegister is refused.
    isDestroyed |= fromDestroy;
    if (std::exchange(isRegistered, false)) InternalDeregister();
}

void FeedbackTable::Register(Ref<FeedbackRegistrar> reference) {
    // The second value is false when an existing entry was replaced, so the newcomer is already in
    // the table when the error is logged.
    if (references.insert_or_assign(reference->Id()->EnumItemGuid(), reference).second) return;
    Log::Error("PromptId {} is already registered in the GamePromptRegistry. This is unexpected behaviour.",
               reference->Id()->FullName());
}

void FeedbackTable::Deregister(const Ref<FeedbackRegistrar>& reference) {
    const auto entry = references.find(reference->Id()->EnumItemGuid());
    if (entry == references.end()) return Log::Error("Tried to deregister a prompt which was not registered.");
    // When a second object has taken over the id, the first one's departure must not remove the
    // newcomer's entry.
    if (entry->second != reference) {
        return Log::Error(
            "The registered prompt for {} is different than the prompt that is currently being deregistered.",
            reference->Id()->FullName());
    }
    references.erase(entry);
}

Ref<FeedbackRegistrar> FeedbackTable::Find(const Ref<EnumItem>& id) const {
    const auto entry = id ? references.find(id->EnumItemGuid()) : references.end();
    return entry == references.end() ? nullptr : entry->second;
}

}
