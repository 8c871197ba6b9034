#pragma once

#include "engine/core/Subscription.h"
#include "game/minigames/core/goals/BaseBakingGoal.h"
#include "game/minigames/mixing/results/MixingResult.h"

namespace Corvane::Project {

/// A goal that counts the layers that pass a test, in a game with a `CakeLayerFinishedEvent`.
template <class TConfig, class TMiniGame> class LayerGoal : public BaseBakingGoal<TConfig, TMiniGame> {
protected:
    /// Asked once for each layer, in order.
    virtual bool Counts(const MixingResult& layer) = 0;

    void OnMiniGameStarted() override {
        layerFinished = this->miniGame->CakeLayerFinishedEvent += {this, &LayerGoal::OnCakeLayerFinished};
    }
    void OnMiniGameFinished() override { layerFinished.Reset(); }

private:
    void OnCakeLayerFinished(Ref<MixingResult> layer) {
        if (!Counts(*layer)) return;
        ++this->currentProgress;
        this->UpdateProgress();
    }

    Subscription layerFinished;
};

}
