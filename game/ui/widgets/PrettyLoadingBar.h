#pragma once

#include "engine/scene/Component.h"

namespace Corvane::Engine {
class Text;
class UiImage;
}

namespace Corvane::Project {

/// A filling bar with its percentage.
class PrettyLoadingBar final : public Component {
public:
    static void Reflect(TypeBuilder<PrettyLoadingBar>& type);

    /// "42%"
    static std::string GetFractionToProgressText(float fraction);
    /// Clamps the fraction to 0..1.
    void UpdateProgress(float fraction);

private:
    Ref<UiImage> progressBarImage;
    Ref<Text> progressText;
};

}
