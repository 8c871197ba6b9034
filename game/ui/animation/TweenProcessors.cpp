/*
 * Turns a SerializedTween into a Tween, or puts its target straight into the end state, with one
 * stateless processor per kind. ValueProcessor does the shared work: it finds the target through a
 * member pointer and leaves reading, writing and the end value to virtual methods. The classes
 * derived from it supply those, along with the fields that their kind uses. Two of the size kinds
 * also need SetOriginalValue to run first, since it stores in the data the end size that GetTween
 * and SetToEndValue then read. MakeTweenProcessors builds the whole set.
 */
#include "game/ui/animation/TweenProcessors.h"

#include "engine/animation/tween/ValueTweens.h"

namespace Corvane::Project {
namespace {

using Data = SerializedTween;
using Field = SerializedTween::Field;

/// A kind that takes one value, of the type `T`, of its target to an end value.
template <TweenType Kind, auto TargetField, class T> class ValueProcessor : public TweenProcessorBase {
public:
    TweenType Type() const override { return Kind; }
    Ref<Object> GetTargetComponent(const Data& data) const override { return data.*TargetField; }

    // The end value is worked out once, here, so a later change to the data does not redirect a
    // tween that was already made.
    Tween GetTween(const Data& data) const override {
        // Both lambdas hold a plain pointer to this processor, so it must live for as long as the
        // tween may call them.
        const auto get = [this](const Target& target) { return Get(target); };
        const auto set = [this](Target& target, T value) { Set(target, value); };
        return Tweens::Property(data.*TargetField, get, set, EndValue(data), data.duration).SetEase(data.ease);
    }

    // Goes through the same Set and EndValue as the tween, so a jump and a finished tween agree on
    // the result. A missing target is skipped.
    void SetToEndValue(const Data& data) const override {
        if (const auto& target = data.*TargetField) Set(*target, EndValue(data));
    }

protected:
    using Target = std::remove_reference_t<decltype(*(std::declval<Data>().*TargetField))>;

    virtual T Get(const Target& target) const = 0;
    virtual void Set(Target& target, T value) const = 0;
    virtual T EndValue(const Data& data) const = 0;
};

// Still abstract, because its two kinds differ in where the end value comes from. SceneObject is
// spelled out since C++ does not look up a plain name such as Target in a base that depends on a
// template parameter.
template <TweenType Kind> class ScaleTween : public ValueProcessor<Kind, &Data::transform, Vector3> {
    Vector3 Get(const SceneObject& target) const override { return target.LocalScale(); }
    void Set(SceneObject& target, Vector3 value) const override { target.SetLocalScale(value); }
};

class ScaleFloatTween : public ScaleTween<TweenType::ScaleFloat> {
    FieldList AdditionalFields() const override { return {{Field::Transform}, {Field::EndFloat, "To Scale"}}; }
    // The single number is made into a vector here, so this kind can share the vector getter and
    // setter.
    Vector3 EndValue(const Data& data) const override { return Vector3(data.endFloat); }
};

class ScaleVector3Tween : public ScaleTween<TweenType::ScaleVector3> {
    FieldList AdditionalFields() const override { return {{Field::Transform}, {Field::EndVector3, "To Scale"}}; }
    Vector3 EndValue(const Data& data) const override { return data.endVector3; }
};

/// One axis of the local scale or position.
template <TweenType Kind, int Index> class AxisTween : public ValueProcessor<Kind, &Data::transform, float> {
    // Relies on the order of TweenType: the axis kinds for scale must stand before MoveX, and
    // those for position from MoveX on. A kind on the wrong side would animate the wrong property.
    static constexpr bool IsScale = Kind < TweenType::MoveX;

    // FieldList needs its qualifier here, as the base is a dependent one.
    TweenProcessorBase::FieldList AdditionalFields() const override {
        // Index picks a letter out of the string, so MoveY, with index 1, is labelled "To Y
        // Position" and ScaleX "To X Scale".
        return {{Field::Transform},
                {Field::EndFloat, fmt::format("To {} {}", "XYZ"[Index], IsScale ? "Scale" : "Position")}};
    }
    static Vector3 Whole(const SceneObject& target) { return IsScale ? target.LocalScale() : target.LocalPosition(); }
    float Get(const SceneObject& target) const override { return Whole(target)[Index]; }
    // Reads the whole vector afresh and replaces one component, so tweens on different axes of one
    // object can run together. With a scale of (1, 1, 1), ScaleY at 2 writes (1, 2, 1).
    void Set(SceneObject& target, float value) const override {
        Vector3 whole = Whole(target);
        whole[Index] = value;
        IsScale ? target.SetLocalScale(whole) : target.SetLocalPosition(whole);
    }
    float EndValue(const Data& data) const override { return data.endFloat; }
};

using ScaleXTween = AxisTween<TweenType::ScaleX, 0>;
using ScaleYTween = AxisTween<TweenType::ScaleY, 1>;
using ScaleZTween = AxisTween<TweenType::ScaleZ, 2>;
using MoveXTween = AxisTween<TweenType::MoveX, 0>;
using MoveYTween = AxisTween<TweenType::MoveY, 1>;
using MoveZTween = AxisTween<TweenType::MoveZ, 2>;

class GraphicFadeTween : public ValueProcessor<TweenType::FadeGraphic, &Data::graphic, float> {
    FieldList AdditionalFields() const override { return {{Field::Graphic}, {Field::EndFloat, "To Alpha"}}; }
    float Get(const Graphic& target) const override { return target.Alpha(); }
    void Set(Graphic& target, float value) const override { target.SetAlpha(value); }
    float EndValue(const Data& data) const override { return data.endFloat; }
};

class GraphicColorTween : public ValueProcessor<TweenType::ColorGraphic, &Data::graphic, Color> {
    FieldList AdditionalFields() const override { return {{Field::Graphic}, {Field::EndColor, "To Color"}}; }
    Color Get(const Graphic& target) const override { return target.GetColor(); }
    void Set(Graphic& target, Color value) const override { target.SetColor(value); }
    Color EndValue(const Data& data) const override { return data.endColor; }
};

class CanvasFadeTween : public ValueProcessor<TweenType::FadeCanvas, &Data::canvasGroup, float> {
    FieldList AdditionalFields() const override { return {{Field::CanvasGroup}, {Field::EndFloat, "To Alpha"}}; }
    float Get(const CanvasGroup& target) const override { return target.Alpha(); }
    void Set(CanvasGroup& target, float value) const override { target.SetAlpha(value); }
    float EndValue(const Data& data) const override { return data.endFloat; }
};

// The size kinds all end at endVector2. They differ in who fills it: the serialized data itself,
// or SetOriginalValue from the current size of the target.
template <TweenType Kind> class SizeTween : public ValueProcessor<Kind, &Data::rectTransform, Vector2> {
    Vector2 Get(const RectTransform& target) const override { return target.SizeDelta(); }
    void Set(RectTransform& target, Vector2 value) const override { target.SetSizeDelta(value); }
    Vector2 EndValue(const Data& data) const override { return data.endVector2; }
};

class RectTransformSizeVector2Tween : public SizeTween<TweenType::SizeRectTransform> {
    FieldList AdditionalFields() const override { return {{Field::RectTransform}, {Field::EndVector2, "To Size"}}; }
};

// Here endFloat is a factor, not an end value, and endVector2 is only a place for the computed
// result.
class RectTransformSizeMultiplierTween : public SizeTween<TweenType::SizeMultiplierRectTransform> {
    bool UseOriginalSize() const override { return true; }
    FieldList AdditionalFields() const override {
        return {{Field::RectTransform}, {Field::EndFloat, "Size Multiplier"}};
    }
    // Must run before GetTween or SetToEndValue, and while the target still has its original size.
    // A size of 100 by 40 with a factor of 1.5 stores 150 by 60; a second run after the target has
    // grown to that would store 225 by 90.
    void SetOriginalValue(Data& data) const override {
        if (data.rectTransform) data.endVector2 = data.rectTransform->SizeDelta() * data.endFloat;
    }
};

// Brings the target back to the size it had when SetOriginalValue ran, so that call has to come
// before anything resizes it. There is no end value to enter, hence the single field.
class RectTransformSizeOriginalTween : public SizeTween<TweenType::SizeOriginalRectTransform> {
    bool UseOriginalSize() const override { return true; }
    FieldList AdditionalFields() const override { return {SerializedTween::FieldInfo(Field::RectTransform)}; }
    void SetOriginalValue(Data& data) const override {
        if (data.rectTransform) data.endVector2 = data.rectTransform->SizeDelta();
    }
};

// The pack expands to one make_shared per type, in the order given.
template <class... Processors> std::vector<std::shared_ptr<const TweenProcessorBase>> OneOfEach() {
    return {std::make_shared<Processors>()...};
}

}

// For ScaleX the result is Transform, EndFloat with its label, Duration, Ease. The last two are
// added here so that no kind has to repeat them.
TweenProcessorBase::FieldList TweenProcessorBase::Fields() const {
    FieldList fields = AdditionalFields();
    for (const Field standard : {Field::Duration, Field::Ease}) fields.emplace_back(standard);
    return fields;
}

// Not part of what Fields returns, so a caller that wants these has to ask for them separately.
TweenProcessorBase::FieldList TweenProcessorBase::ExtraFields() const {
    return {{Field::Delay},
            {Field::ExtraOvershoot, "Extra Overshoot"},
            {Field::KillTweensOnTarget, "Kill Tweens On Target"}};
}

// The list is kept by hand: a new processor class has no effect until it is named here, and its
// Type should differ from those of the others.
std::vector<std::shared_ptr<const TweenProcessorBase>> MakeTweenProcessors() {
    return OneOfEach<ScaleFloatTween, ScaleVector3Tween, ScaleXTween, ScaleYTween, ScaleZTween, MoveXTween, MoveYTween,
                     MoveZTween, GraphicFadeTween, GraphicColorTween, CanvasFadeTween, RectTransformSizeVector2Tween,
                     RectTransformSizeMultiplierTween, RectTransformSizeOriginalTween>();
}

}
