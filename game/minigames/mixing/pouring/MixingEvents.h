#pragma once

#include "framework/core/events/SafeEvent.h"
#include "game/minigames/mixing/liquids/LiquidType.h"

namespace Corvane::Project {

namespace MixingEvents {

/// A portion has left a container, wherever it goes on to land.
inline SafeEvent<Ref<LiquidType>, float>& OnLiquidPouredEvent() {
    static AppStatic<SafeEvent<Ref<LiquidType>, float>> event;
    return *event;
}

inline void DispatchOnLiquidPouredEvent(Ref<LiquidType> type, float amount) {
    OnLiquidPouredEvent().Dispatch(std::move(type), amount);
}

}

}
