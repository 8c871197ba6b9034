/*
 * Answers what a config needs to know about its distraction by looking up the config's own class
 * in DistractionKinds. Creating, fitting and naming the required mini-game share that lookup, and
 * for a class without a kind they give null, false and an empty string. Callers of
 * CreateDistraction therefore have to check for null.
 */
#include "game/distractions/DistractionConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/distractions/Distraction.h"
#include "game/hud/feedback/HandGesture.h"

namespace Corvane::Project {

void DistractionConfig::Reflect(TypeBuilder<DistractionConfig>& type) {
    type.Base<EnumItem>()
        .Field("displayNameKey", &DistractionConfig::displayNameKey)
        .Field("displayImage", &DistractionConfig::displayImage)
        .Field("target", &DistractionConfig::target)
        .Field("uiPromptText", &DistractionConfig::uiPromptText)
        .Field("gestureConfig", &DistractionConfig::gestureConfig);
}

std::shared_ptr<IDistraction> DistractionConfig::CreateDistraction() const {
    const DistractionKind* kind = DistractionKinds::Find(*this);
    return kind ? kind->create() : nullptr;
}

bool DistractionConfig::Fits(const IMiniGame& miniGame) const {
    const DistractionKind* kind = DistractionKinds::Find(*this);
    return kind && kind->fits(miniGame);
}

std::string DistractionConfig::RequiredMiniGame() const {
    const DistractionKind* kind = DistractionKinds::Find(*this);
    return kind ? kind->requiredMiniGame : "";
}

// Reports a class without a kind at validation, before it can show up as a null distraction during
// play.
void DistractionConfig::OnValidate(Validation& validation) {
    validation.Expect(DistractionKinds::Find(*this) != nullptr, "Distraction needs an implementation type!");
}

}
