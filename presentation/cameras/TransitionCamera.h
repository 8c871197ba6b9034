#pragma once

#include "presentation/animation/CustomEase.h"
#include "presentation/cameras/IVirtualCamera.h"

#include <optional>

namespace Corvane::Project {

/// Shows one virtual camera and blends to others, on game time. A newer transition brakes the older ones instead of
/// cutting them off, so that a quick series of changes never jumps.
class TransitionCamera : public Object, public IVirtualCamera {
public:
    Ref<CameraID> GetCameraID() const override { return nullptr; }
    const CameraState& GetCameraState() const override { return cameraState; }
    bool IsDestroyed() const override { return false; }
    /// Also advances the transitions, so call it once a frame.
    void UpdateCameraState() override;

    /// Cuts.
    void SetCamera(Ref<IVirtualCamera> camera);
    void SetCamera(const Ref<CameraID>& cameraID);

    /// Cuts when it is shorter than 0.01 s or there is nothing to blend from. `pausePreviousCameras` freezes what was
    /// shown in its last pose. The field of view follows `ease` unless it has its own.
    void To(Ref<IVirtualCamera> toCamera, float duration, CustomEase ease, bool pausePreviousCameras = false,
            std::optional<CustomEase> fovEase = {});
    void To(const Ref<CameraID>& toCamera, float duration, CustomEase ease, bool pausePreviousCameras = false,
            std::optional<CustomEase> fovEase = {});

private:
    struct Transition {
        /// The seconds in which an overtaken transition comes to a halt.
        static constexpr float TIME_BREAK_DURATION = 0.2f;

        void UpdateTime(float delta, bool breakTime);
        float GetLerpValue() const { return ease.Evaluate(time / duration); }
        float GetFovLerpValue() const { return fovEase.Evaluate(time / duration); }
        bool IsFinished() const { return time >= duration; }

        Ref<IVirtualCamera> to;
        float duration = 0;
        CustomEase ease, fovEase, timeBreakEase;
        bool updatePreviousCameraState = true;
        float time = 0;
        /// How far it has braked, 0..1.
        float timeBreakTime = 0;
    };

    void UpdateVisibleCameras();

    CameraState cameraState;
    /// The oldest first.
    std::vector<Transition> transitions;
    Ref<IVirtualCamera> currentCamera;
    CustomEase timeBreakEase = Ease::OutSine;
};

}
