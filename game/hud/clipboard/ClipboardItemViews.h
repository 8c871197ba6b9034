#pragma once

#include "framework/ui/visualizers/DataVisualizer.h"
#include "game/hud/clipboard/ClipboardItems.h"
#include "presentation/audio/AudioPlayable.h"

namespace Corvane::Engine {
class Localize;
class Text;
class UiImage;
}

// The parts of a clipboard's item templates.
namespace Corvane::Project {

class StyledText;

/// Puts a copy of the item's model under `root` in place of `model`: in its own pose, or else sized to fit the parent.
void ReplaceClipboardModel(Ref<SceneObject>& model, const Ref<SceneObject>& root, const IClipboardGameObject& item);

/// The item's picture at its own size, scaled down if its parent is smaller.
class ClipboardItemVisualizer final : public DataVisualizer<IClipboardItem> {
public:
    static void Reflect(TypeBuilder<ClipboardItemVisualizer>& type);

private:
    void OnInitialize() override;

    Ref<UiImage> visual;
};

/// A picture with an amount, or with a tick once it is done.
class ClipboardTodoItemVisualizer final : public DataVisualizer<IClipboardTodoItem> {
public:
    static void Reflect(TypeBuilder<ClipboardTodoItemVisualizer>& type);

private:
    void OnInitialize() override;
    void OnDisplay() override;

    Ref<UiImage> todoVisual;
    Ref<Text> amountText;
    Ref<SceneObject> completedVisual;
    AudioPlayableOneShot completedSound;
};

class ClipboardTextVisualizer final : public DataVisualizer<IClipboardText> {
public:
    static void Reflect(TypeBuilder<ClipboardTextVisualizer>& type);

private:
    void OnInitialize() override;

    Ref<Localize> localize;
    Ref<StyledText> text;
};

class ClipboardColorMixingOutputVisualizer final : public DataVisualizer<ClipboardColorOutputItem> {
public:
    static void Reflect(TypeBuilder<ClipboardColorMixingOutputVisualizer>& type);

private:
    void OnInitialize() override;

    Ref<UiImage> visual;
};

/// The item's model under `root`, whose parent's rectangle it is made to fit.
class ClipboardUnchangedGameObjectVisualizer final : public DataVisualizer<IClipboardGameObject> {
public:
    static void Reflect(TypeBuilder<ClipboardUnchangedGameObjectVisualizer>& type);

private:
    void OnInitialize() override;

    Ref<SceneObject> root, currentModel;
};

/// The same, turned anew each time it is displayed.
class ClipboardRotatingGameObjectVisualizer final : public DataVisualizer<IClipboardRotatableGameObject> {
public:
    static void Reflect(TypeBuilder<ClipboardRotatingGameObjectVisualizer>& type);

private:
    void OnInitialize() override;
    void OnDisplay() override;

    Ref<SceneObject> root, currentModel;
};

}
