/*
 * Judges the paint on a model's parts once the game has finished, through two goals that read a
 * tally with one coverage value per brush channel. The percentage goal judges each part by itself
 * against a list of shape entries, while the brushes goal first averages the tallies of the parts
 * and then judges each channel. Both add their points to `currentProgress` and report them with a
 * single UpdateProgress at the end. The configs below create the goals and describe their settings
 * to the loader.
 */
#include "game/minigames/painting/modelpainting/ModelPaintingBakingGoals.h"

#include "engine/core/Reflection.h"
#include "game/minigames/core/goals/BaseBakingGoal.h"
#include "game/minigames/painting/brushes/Paintable.h"
#include "game/minigames/shaping/sculpting/SculptingTarget.h"

namespace Corvane::Project {
namespace {

constexpr TextureSize TallyResolution = TextureSize::Texture256x256;

class ModelPaintingPercentageBakingGoal final
    : public BaseBakingGoal<ModelPaintingPercentageBakingGoalConfig, IMiniGameWithModelPainter> {
    void OnMiniGameFinished() override {
        for (const Ref<Paintable>& paintable : miniGame->Paintables()) {
            if (!paintable) continue;
            // One that was never shown has no target yet: it is bare, and is judged so.
            const Vector4 tally =
                paintable->PaintTarget() ? paintable->PaintTarget()->TallyScore(TallyResolution) : Vector4();
            const auto sculpted = paintable->Owner()->GetComponent<SculptingTarget>();
            // Each entry is judged separately, so one part can earn several points: 3 parts that
            // meet both of 2 entries add 6.
            for (const auto& shape : config->shapeConfigs) {
                // A part that was not sculpted has no shape to match.
                if (shape.shape && !(sculpted && sculpted->Shape() == shape.shape)) continue;
                float score = 0;
                // `brush` is a bit mask. A value of 5 picks channels 0 and 2, so coverages of 0.3
                // and 0.25 give a score of 0.55; a value of 0 leaves the score at 0.
                for (int channel = 0; channel < 4; ++channel) {
                    if (shape.brush & (1 << channel)) score += tally[channel];
                }
                currentProgress += ConditionSolver::IsMatching(score, shape.targetScore, shape.condition, 0);
            }
        }
        UpdateProgress();
    }
};

// A brush is judged by its average, not by its best part. With coverages of 0.6 and 0 on two parts
// the average is 0.3, which counts at a threshold of 0.25 but not at 0.5.
class ModelPaintingBrushesUsedBakingGoal final
    : public BaseBakingGoal<ModelPaintingBrushesUsedBakingGoalConfig, IMiniGameWithModelPainter> {
    void OnMiniGameFinished() override {
        const auto paintables = miniGame->Paintables();
        Vector4 sum{};
        int counted = 0;
        for (const Ref<Paintable>& paintable : paintables) {
            if (!paintable) continue;
            // One that was never shown has no target yet, and no paint.
            if (paintable->PaintTarget()) sum += paintable->PaintTarget()->TallyScore(TallyResolution);
            // A part without a paint target still counts here and so pulls the average down; an
            // empty reference does not.
            ++counted;
        }
        // Without parts nothing was painted, and no brush counts.
        if (counted > 0) {
            const Vector4 average = sum / float(counted);
            // The order must follow the tally's channels, since the loop below uses one index for
            // both.
            const bool ignored[] = {config->brush1Ignored, config->brush2Ignored, config->brush3Ignored,
                                    config->brush4Ignored};
            // Reaching the threshold exactly is enough, so at a threshold of 0 even a brush with
            // no paint counts unless it is ignored.
            for (int channel = 0; channel < 4; ++channel)
                currentProgress += !ignored[channel] && average[channel] >= config->threshold;
        }
        UpdateProgress();
    }
};

}

void ModelPaintingPercentageBakingGoalConfig::ShapeConfig::Reflect(TypeBuilder<ShapeConfig>& type) {
    type.Field("shape", &ShapeConfig::shape).Field("brush", &ShapeConfig::brush);
    type.Field("condition", &ShapeConfig::condition);
    type.Field("targetScore", &ShapeConfig::targetScore);
}

void ModelPaintingPercentageBakingGoalConfig::Reflect(TypeBuilder<ModelPaintingPercentageBakingGoalConfig>& type) {
    type.Base<BakingGoalConfig>().Field("shapeConfigs", &ModelPaintingPercentageBakingGoalConfig::shapeConfigs);
}

std::shared_ptr<IBakingGoal> ModelPaintingPercentageBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<ModelPaintingPercentageBakingGoal>();
}

void ModelPaintingBrushesUsedBakingGoalConfig::Reflect(TypeBuilder<ModelPaintingBrushesUsedBakingGoalConfig>& type) {
    using Self = ModelPaintingBrushesUsedBakingGoalConfig;
    type.Base<BakingGoalConfig>()
        .Field("brush1Ignored", &Self::brush1Ignored)
        .Field("brush2Ignored", &Self::brush2Ignored);
    type.Field("brush3Ignored", &Self::brush3Ignored).Field("brush4Ignored", &Self::brush4Ignored);
    type.Field("threshold", &Self::threshold);
}

std::shared_ptr<IBakingGoal> ModelPaintingBrushesUsedBakingGoalConfig::CreateBakingGoal() const {
    return MakeBakingGoal<ModelPaintingBrushesUsedBakingGoal>();
}

}
