#pragma once

#include "engine/animation/tween/Tween.h"
#include "engine/core/Math.h"
#include "presentation/animation/CustomEase.h"

#include <map>

namespace Corvane::Engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;
}

namespace Corvane::Project {

class TweenProcessorBase;

/// The scale and move kinds work on the local pose.
enum class TweenType {
    ScaleFloat = 0,
    ScaleVector3 = 1,
    ScaleX = 2,
    ScaleY = 3,
    ScaleZ = 4,
    MoveX = 50,
    MoveY = 51,
    MoveZ = 52,
    FadeGraphic = 100,
    ColorGraphic = 101,
    FadeCanvas = 200,
    SizeRectTransform = 300,
    /// To a multiple of the size that `SetOriginalValue` found.
    SizeMultiplierRectTransform = 301,
    SizeOriginalRectTransform = 302,
};
constexpr int LargestValue(TweenType) {
    return int(TweenType::SizeOriginalRectTransform);
}

/// One authored tween. Content names the kind with its target: `{ScaleFloat: Face, to: 0.9, duration: 0.1}`.
class SerializedTween {
public:
    enum class Field {
        Duration,
        Ease,
        Delay,
        Transform,
        RectTransform,
        Graphic,
        CanvasGroup,
        EndFloat,
        EndVector3,
        EndVector2,
        EndColor,
        ExtraOvershoot,
        KillTweensOnTarget,
    };

    /// Describes a field to whoever authors it.
    struct FieldInfo {
        /// Without a label, the enumerator's name.
        FieldInfo(Field field, std::string displayName = {});
        /// The name it is stored under.
        std::string_view PropertyName() const;

        Field field;
        std::string displayName;
    };

    using ProcessorMap = std::map<TweenType, std::shared_ptr<const TweenProcessorBase>>;

    static void Reflect(TypeBuilder<SerializedTween>& type);
    static const ProcessorMap& TweenProcessors();

    /// Starts it, without its delay, which is the business of a sequence.
    Tween GetTween() const;
    /// Captures what the size kinds refer to.
    void SetOriginalValue();
    void SetToEndValue() const;
    void OnValidate(Validation& validation) const;

    TweenType tweenType = TweenType::ScaleFloat;
    float duration = 0;
    CustomEase ease;
    /// Where it starts inside its sequence.
    float delay = 0;
    Ref<SceneObject> transform;
    Ref<RectTransform> rectTransform;
    Ref<Graphic> graphic;
    Ref<CanvasGroup> canvasGroup;
    float endFloat = 0;
    Vector3 endVector3;
    Vector2 endVector2;
    Color endColor;
    /// Use this to amplify tweens that go beyond 0-1. Like elastic and bounce
    float extraOverShoot = 0;
    /// Kill all tweens running on the targeted object
    bool killTweensOnTarget = false;

private:
    static ProcessorMap Initialize();
    const TweenProcessorBase& Processor() const { return *TweenProcessors().at(tweenType); }
    void CheckOriginal() const;

    bool isOriginalSet = false;
};

/// Authored tweens that play together, on real time. Content lists the tweens, or gives the only one.
class SerializedSequence {
public:
    static void Reflect(TypeBuilder<SerializedSequence>& type);

    /// An earlier play goes on beside the new one.
    void Play();
    void SetOriginalValues();
    void SetToEndValues() const;
    void Kill() const { sequence.Kill(); }
    /// Forgets the last play without killing it.
    void Reset() { sequence = {}; }
    /// That of the last `Play`.
    const Sequence& GetSequence() const { return sequence; }

    std::vector<SerializedTween> tweens;

private:
    Sequence sequence;
};

}
