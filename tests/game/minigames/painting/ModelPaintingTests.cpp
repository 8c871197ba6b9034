#include "game/minigames/core/sequence/MiniGameSequenceStep.h"
#include "game/minigames/core/turntable/LazySusanNoPhysics.h"
#include "game/minigames/painting/modelpainting/ModelPaintingMiniGame.h"
#include "tests/support/StepTest.h"

namespace Corvane::Project {
namespace {

class ModelPaintingGame : public StepTest {
public:
    Ref<ModelPaintingMiniGame> Begin(const std::string& challenge = "PaintingTest") {
        game = Start<ModelPaintingMiniGame>(challenge);
        step = game->Step();
        return game;
    }

    /// Plays to the end in a style, and gives the coverage of each painted part.
    std::vector<Vector4> Play(PlayStyle style, const std::string& challenge = "PaintingTest") {
        Begin(challenge);
        player.style = style;
        steps.bots.Play(player, game);
        std::vector<Vector4> coverage;
        for (const auto& paintable : game->Paintables())
            coverage.push_back(paintable->PaintTarget()->TallyScore(TextureSize::Texture256x256));
        steps.Leave();
        return coverage;
    }

    Ref<ModelPaintingMiniGame> game;
    Ref<MiniGameSequenceStep> step;
};

}

TEST_F(ModelPaintingGame, ACarefulPlayerCoversTheCakeInEveryColour) {
    const auto coverage = Play(PlayStyle::Careful);
    ASSERT_EQ(coverage.size(), 1u);
    const Vector4 paint = coverage[0];
    EXPECT_GT(paint.x + paint.y + paint.z + paint.w, 0.6f);
    for (int channel = 0; channel < 4; ++channel) EXPECT_GT(paint[channel], 0.04f) << channel;
}

}
