#pragma once

#include "engine/ui/graphics/UiImage.h"
#include "game/ui/widgets/LookListeners.h"

namespace Corvane::Project {

/// Washes out the saturated images and styled texts that are below it when it is created.
class SaturationGroup final : public Component {
public:
    static void Reflect(TypeBuilder<SaturationGroup>& type);

    void UpdateSaturation();

    /// 0 is grey. A change reaches the listeners after the frame's updates.
    float saturation = 1;

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    std::vector<Ref<IOnSaturationChangedListener>> onSaturationChangedListeners;
    float currentSaturation = std::numeric_limits<float>::lowest();
};

class SaturatedImage final : public UiImage, public IOnSaturationChangedListener {
public:
    static void Reflect(TypeBuilder<SaturatedImage>& type);

    void OnSaturationChanged(float value) override { saturation = value; }
    void BuildMesh(UiMesh& mesh, const Rect& rect) override;

private:
    float saturation = 1;
};

}
