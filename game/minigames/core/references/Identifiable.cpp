/*
 * Gives components a GUID that is made on first use unless one was set before, and lets content
 * set a fixed one when the object is created.
 */
#include "game/minigames/core/references/Identifiable.h"

#include "engine/core/Reflection.h"
#include "engine/core/data/Guid.h"

namespace Corvane::Project {

std::string GuidHelper::GetGuid() {
    return Guid::New().ToString();
}

void IdentifiableObject::Reflect(TypeBuilder<IdentifiableObject>& type) {
    // The two belong together: a `guid` stored while `isGuidSet` is false is replaced on the first
    // `GetGuid`.
    type.Base<Component>().Field("guid", &IdentifiableObject::guid).Field("isGuidSet", &IdentifiableObject::isGuidSet);
}

const std::string& IdentifiableObject::GetGuid() {
    // Asks the flag, not the string, so even an empty GUID counts once it has been set.
    if (!isGuidSet) GenerateNewGuid();
    return guid;
}

void IdentifiableObject::SetGuid(std::string value) {
    guid = std::move(value);
    isGuidSet = true;
}

void ReferenceableObject::Reflect(TypeBuilder<ReferenceableObject>& type) {
    type.Base<IdentifiableObject>().Field("referenceId", &ReferenceableObject::referenceId).Shorthand();
}

void ManuallySetIdentifiableGuid::Reflect(TypeBuilder<ManuallySetIdentifiableGuid>& type) {
    type.Base<Component>()
        .Field("identifiable", &ManuallySetIdentifiableGuid::identifiable)
        .Field("guid", &ManuallySetIdentifiableGuid::guid)
        .Shorthand();
}

void ManuallySetIdentifiableGuid::OnCreate() {
    if (!identifiable) identifiable = GetComponent<IIdentifiable>();
    // Overwrites a GUID the component may already have, so one read before this point no longer
    // matches.
    if (identifiable) identifiable->SetGuid(guid);
}

}
