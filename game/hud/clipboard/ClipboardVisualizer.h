#pragma once

#include "game/hud/clipboard/ClipboardContext.h"
#include "game/hud/clipboard/ClipboardListVisualizer.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class Animator;
class Camera;
}

namespace Corvane::Project {

/// The board that shows what the player has to make.
///
///     clipboard = std::make_shared<ClipboardContext>(config);
///     clipboard->AddItem(todo);
///     clipboardVisualizer->Initialize(clipboard);
class ClipboardVisualizer final : public DataVisualizer<ClipboardContext>,
                                  public IClipboardRefresh,
                                  public IClipboardAnimation {
public:
    static void Reflect(TypeBuilder<ClipboardVisualizer>& type);

    ClipboardListVisualizer& GetClipboardListVisualizer() { return clipboardListVisualizer; }
    void ClearPopulatorOverride() { clipboardListVisualizer.ClearOverridePopulator(); }
    /// An invisible clipboard stays hidden.
    void SetVisible(bool visible);

    /// Keeps it over a thing in the scene. Its parent must cover the screen, and it must be anchored at the bottom
    /// left.
    void Follow(Ref<SceneObject> target);
    void StopFollowing() { transformToFollow = nullptr; }

    void Refresh() override;
    void ZoomAndWiggle() override;
    void Wiggle() override;
    void TryZoomOut() override;

private:
    void OnInitialize() override;
    void OnDisplay() override { clipboardListVisualizer.Refresh(); }
    void OnClear() override { clipboardListVisualizer.Clear(); }
    void OnLateUpdate() override;

    ClipboardBehaviour Behaviour() const;
    std::vector<AnyObject> TextLines() const;

    ClipboardListVisualizer clipboardListVisualizer;
    Ref<SceneObject> textOverrideVisualizerPrefab;
    Ref<Animator> clipboardAnimator;
    AudioPlayableOneShot zoomSound, wiggleSound;

    Ref<Camera> followFromPerspectiveOfCamera;
    Ref<SceneObject> transformToFollow;
};

}
