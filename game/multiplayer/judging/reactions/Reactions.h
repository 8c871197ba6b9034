#pragma once

#include "framework/assets/AssetReference.h"
#include "framework/core/enums/Enum.h"
#include "generated/Reactions.h"

namespace Corvane::Project {

/// One of the pictures that players throw at the cake on show.
class Reaction : public EnumItem, public ReactionsAccessors<Reaction> {
public:
    static void Reflect(TypeBuilder<Reaction>& type);

    Ref<Sprite> GetSprite() const;
    /// The term of its name.
    const std::string& ReactionKey() const { return reactionKey; }
    bool UsableByPlayer() const { return usableByPlayer; }

private:
    AssetReferenceSprite sprite;
    std::string reactionKey;
    bool usableByPlayer = true;
};

class Reactions : public Enum<Reaction> {};

/// A player reacted to the cake of `receiver`. Players are their GUIDs and the reaction its item's GUID.
struct DisplayReactionEvent {
    std::string sender, receiver;
    Ref<Reaction> reaction;
    static void Reflect(TypeBuilder<DisplayReactionEvent>& type) {
        type.Field("sender", &DisplayReactionEvent::sender)
            .Field("receiver", &DisplayReactionEvent::receiver)
            .Field("reaction", &DisplayReactionEvent::reaction);
    }
};

}
