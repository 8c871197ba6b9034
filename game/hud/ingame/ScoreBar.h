#pragma once

#include "framework/ui/visualizers/DataVisualizer.h"

namespace Corvane::Engine {
class Text;
}

namespace Corvane::Project {

class ScoreBarContext final : public Object {
public:
    /// 0 without a player.
    int GetCurrentChefHats() const;
    int GetMaxChefHats() const { return 25; }
};

/// The player's chef hats out of all there are.
class ScoreBarVisualizer final : public DataVisualizer<ScoreBarContext> {
public:
    static void Reflect(TypeBuilder<ScoreBarVisualizer>& type);

    static constexpr float SCALE_TWEEN_DURATION = 0.3f;

private:
    void OnDisplay() override;

    Ref<SceneObject> scoreBar;
    Ref<Text> scoreBarText;
};

}
