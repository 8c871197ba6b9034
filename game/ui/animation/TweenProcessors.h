#pragma once

#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/ui/animation/SerializedTween.h"

namespace Corvane::Project {

/// Turns the serialized tweens of one kind into real ones. It holds no state, and tolerates a target that is gone.
class TweenProcessorBase {
public:
    using FieldList = std::vector<SerializedTween::FieldInfo>;

    virtual ~TweenProcessorBase() = default;

    virtual TweenType Type() const = 0;
    virtual bool UseOriginalSize() const { return false; }
    /// `AdditionalFields`, then those that every kind has.
    virtual FieldList Fields() const;
    /// The kind's target, then its end value if it has one.
    virtual FieldList AdditionalFields() const = 0;
    virtual FieldList ExtraFields() const;

    virtual Tween GetTween(const SerializedTween& data) const = 0;
    virtual Ref<Object> GetTargetComponent(const SerializedTween& data) const = 0;
    virtual void SetOriginalValue(SerializedTween& data) const {}
    virtual void SetToEndValue(const SerializedTween& data) const = 0;
};

/// One for each `TweenType`.
std::vector<std::shared_ptr<const TweenProcessorBase>> MakeTweenProcessors();

}
