#pragma once

#include "framework/assets/AssetReference.h"
#include "game/hud/feedback/FeedbackIds.h"
#include "game/hud/feedback/FeedbackRegistry.h"
#include "generated/HandGestureConfigs.h"

namespace Corvane::Project {

/// One of the hand's animations.
class HandGestureConfig : public EnumItem, public HandGestureConfigsAccessors<HandGestureConfig> {
public:
    static void Reflect(TypeBuilder<HandGestureConfig>& type);

    const AssetReferenceGameObject& HandGestureVisualPrefab() const { return handGestureVisualPrefab; }

private:
    AssetReferenceGameObject handGestureVisualPrefab;
};

class HandGestureConfigs : public Enum<HandGestureConfig> {};

/// A hand that shows the player what to do. Times are in seconds.
class HandGesture {
public:
    static void Reflect(TypeBuilder<HandGesture>& type);

    HandGesture() = default;
    /// It has no time limit.
    HandGesture(Ref<HandGestureConfig> style, Ref<SceneObject> transform)
        : handGestureConfig(std::move(style)), transform(std::move(transform)) {}

    const Ref<HandGestureConfig>& GetHandGestureConfig() const { return handGestureConfig; }
    /// What it follows; may be empty.
    const Ref<SceneObject>& Transform() const { return transform; }
    void SetTransform(Ref<SceneObject> value) { transform = std::move(value); }
    float Delay() const { return delay; }
    bool LimitByDuration() const { return limitByDuration; }
    float Duration() const { return duration; }
    void SetDuration(float seconds);
    void SetUnlimitedDuration();

private:
    Ref<HandGestureConfig> handGestureConfig;
    Ref<SceneObject> transform;
    float delay = 0;
    bool limitByDuration = false;
    float duration = 0;
};

/// A scene's gesture for an id. Unless told otherwise it follows this object.
///
///     HandGestureReference: {gestureId: GestureIds_Mixing/Tutorial, gesture: {handGestureConfig: DragDown}}
class HandGestureReference final : public FeedbackRegistrar {
public:
    static void Reflect(TypeBuilder<HandGestureReference>& type);

    Ref<EnumItem> Id() const override { return gestureId; }
    const std::shared_ptr<HandGesture>& Gesture() const { return gesture; }

private:
    void InternalRegister() override;
    void InternalDeregister() override { GameFeedbackRegistry<HandGestureReference>::Deregister(this); }

    Ref<GestureId> gestureId;
    std::shared_ptr<HandGesture> gesture = std::make_shared<HandGesture>();
};

}
