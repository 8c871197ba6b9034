#include "game/distractions/DistractionConfig.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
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

void DistractionConfig::OnValidate(Validation& validation) {
    validation.Expect(CreateDistraction() != nullptr, "Distraction needs an implementation type!");
}

}
