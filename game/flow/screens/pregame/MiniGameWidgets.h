#pragma once

#include "game/minigames/core/configs/IMiniGameConfig.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/ui/lists/ListGuiVisualizer.h"
#include "game/ui/lists/TextVisualizers.h"
#include "game/ui/selectors/UiTab.h"

// Widgets that show a mini-game of the running challenge.
namespace Corvane::Engine {
class Animator;
class Sprite;
}

namespace Corvane::Project {

class MiniGameRootVisualizer final : public TypedRootDataVisualizer<IMiniGameConfig> {};
class MiniGameListVisualizer final : public ListGuiVisualizer<IMiniGameConfig, MiniGameRootVisualizer> {};

class MiniGameNameVisualizer final : public BaseTermVisualizer<IMiniGameConfig> {
    std::string GetTerm() const override { return Data()->DisplayNameTerm(); }
};

class MiniGameDescriptionVisualizer final : public BaseTermVisualizer<IMiniGameConfig> {
    std::string GetTerm() const override { return Data()->DescriptionTerm(); }
};

/// That of the first step that plays it, from 1; 0 when none does.
class MiniGameStepNumberVisualizer final : public BaseTextVisualizer<IMiniGameConfig> {
    std::string GetText() const override;
};

class MiniGameSequenceNameVisualizer final : public BaseTextVisualizer<MiniGameSequenceConfig> {
    std::string GetText() const override;
};

/// The play time of the mini-game that is loaded, whatever its datum.
class MiniGameDurationVisualizer final : public DataVisualizer<IMiniGameConfig> {
public:
    static constexpr const char* DURATION_TERM = "Minigame.Duration";

    static void Reflect(TypeBuilder<MiniGameDurationVisualizer>& type);

private:
    void OnDisplay() override;

    Ref<SceneObject> durationGui;
    Ref<Localize> durationLocalize;
};

class MiniGamePreviewVisualizer final : public DataVisualizer<IMiniGameConfig> {
public:
    static void Reflect(TypeBuilder<MiniGamePreviewVisualizer>& type);

private:
    void OnCreate() override;
    void OnDisplay() override;
    void OnRelease() override { SetSprite(nullptr); }
    void SetSprite(const Ref<Sprite>& sprite);

    Ref<UiImage> image;
    /// Shown while there is no picture.
    Ref<SceneObject> placeholder;
};

/// An icon whose animator has the triggers "Reset", "Focus" and "Hide", for timelines to call.
class MiniGameIconVisual final : public Component {
public:
    static void Reflect(TypeBuilder<MiniGameIconVisual>& type);

    void Focus();
    void Hide();

private:
    void OnCreate() override;

    Ref<Animator> animator;
};

/// One step, as a tab.
struct UiMiniGameContext : Object, IUiTabContext {
    explicit UiMiniGameContext(Ref<IMiniGameConfig> config) : Config(std::move(config)) {}
    bool IsLocked() const override { return false; }

    const Ref<IMiniGameConfig> Config;
};

/// The steps of the running challenge.
class UiMiniGameContextSelector final : public UiContextSelector<UiMiniGameContext> {
public:
    /// Selects the first step that plays it.
    void ForceSelect(const Ref<IMiniGameConfig>& config);

private:
    void OnPopulate() override;
};

class MiniGameTabIndicator final : public UiTabIndicator<UiMiniGameContext> {};

}
