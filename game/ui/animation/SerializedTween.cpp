/*
 * Turns authored data into running tweens. Parsing expands the short form into plain fields, and a
 * processor looked up by `tweenType` does the work that differs between kinds. `SetOriginalValue`
 * has to come before `GetTween` or `SetToEndValue` for kinds that refer to the original size. A
 * sequence applies the same calls to its list and places each tween at its delay.
 */
#include "game/ui/animation/SerializedTween.h"

#include "engine/animation/tween/ValueTweens.h"
#include "engine/core/Reflection.h"
#include "game/ui/animation/TweenProcessors.h"

namespace Corvane::Project {
namespace {

/// Spells out the short form with the fields that the kind's processor names.
bool ParseTween(ValueReader& reader, const Value& value, SerializedTween& tween) {
    // The map is ordered by kind, so if a value names several kinds, the one with the lowest
    // number wins. For `{ScaleFloat: Face, to: 0.9}` the processor's first own field receives Face
    // and its last one 0.9.
    for (const auto& [kind, processor] : SerializedTween::TweenProcessors()) {
        const std::string kindName = EnumName(kind);
        if (!value.Find(kindName)) continue;
        // Works on a copy, because the keys are taken out and stored under their field names.
        Value fields = value;
        const auto own = processor->AdditionalFields();
        fields.Set("tweenType", Value::Text(kindName));
        fields.Set(std::string(own.front().PropertyName()), fields.Take(kindName));
        // A kind with a single own field has only a target, and its `to` is not looked at.
        if (own.size() > 1) fields.Set(std::string(own.back().PropertyName()), fields.Take("to"));
        reader.ReadFields(fields, tween);
        return true;
    }
    return false;
}

bool ParseSequence(ValueReader& reader, const Value& value, SerializedSequence& sequence) {
    // The long form is left unread here; anything else is read as the list itself.
    if (value.Find("tweens")) return false;
    reader.Read(value, sequence.tweens);
    return true;
}

}

SerializedTween::FieldInfo::FieldInfo(Field field, std::string displayName)
    : field(field), displayName(displayName.empty() ? EnumName(field) : std::move(displayName)) {}

std::string_view SerializedTween::FieldInfo::PropertyName() const {
    // Indexed by the `Field` enumerator, so both must keep the same order: `Duration` is 0 and
    // `KillTweensOnTarget` is 12. The spelling must match the names in `Reflect`, since
    // `ParseTween` stores values under them.
    static constexpr std::array names = {
        "duration", "ease",       "delay",      "transform", "rectTransform",  "graphic",           "canvasGroup",
        "endFloat", "endVector3", "endVector2", "endColor",  "extraOverShoot", "killTweensOnTarget"};
    return names.at(size_t(field));
}

void SerializedTween::Reflect(TypeBuilder<SerializedTween>& type) {
    type.Field("tweenType", &SerializedTween::tweenType)
        .Field("duration", &SerializedTween::duration)
        .Field("ease", &SerializedTween::ease)
        .Field("delay", &SerializedTween::delay)
        .Field("transform", &SerializedTween::transform)
        .Field("rectTransform", &SerializedTween::rectTransform)
        .Field("graphic", &SerializedTween::graphic)
        .Field("canvasGroup", &SerializedTween::canvasGroup)
        .Field("endFloat", &SerializedTween::endFloat)
        .Field("endVector3", &SerializedTween::endVector3)
        .Field("endVector2", &SerializedTween::endVector2)
        .Field("endColor", &SerializedTween::endColor)
        .Field("extraOverShoot", &SerializedTween::extraOverShoot)
        .Field("killTweensOnTarget", &SerializedTween::killTweensOnTarget)
        .Parser(ParseTween);
}

SerializedTween::ProcessorMap SerializedTween::Initialize() {
    ProcessorMap processors;
    // If two processors report the same type, the later one replaces the earlier.
    for (const auto& processor : MakeTweenProcessors()) processors[processor->Type()] = processor;
    return processors;
}

const SerializedTween::ProcessorMap& SerializedTween::TweenProcessors() {
    // Built on first use and then shared by all tweens.
    static const ProcessorMap processors = Initialize();
    return processors;
}

void SerializedTween::CheckOriginal() const {
    // Only reports the missing call; the caller still carries on.
    if (!isOriginalSet && Processor().UseOriginalSize())
        Log::Error("Original Size is not set. Make sure you call SetOriginalSizes() on the tweendata");
}

Tween SerializedTween::GetTween() const {
    // Must come before the new tween is created, or that one would be killed along with the
    // others.
    if (killTweensOnTarget) Tweens::Kill(Processor().GetTargetComponent(*this));
    CheckOriginal();
    const Tween tween = Processor().GetTween(*this);
    // Adds to the overshoot that the tween already has: 1.5 with an extra 0.5 gives 2, and an
    // extra of 0 changes nothing.
    return tween.SetOvershoot(tween.Overshoot() + extraOverShoot);
}

void SerializedTween::SetOriginalValue() {
    Processor().SetOriginalValue(*this);
    isOriginalSet = true;
}

void SerializedTween::SetToEndValue() const {
    CheckOriginal();
    Processor().SetToEndValue(*this);
}

void SerializedTween::OnValidate(Validation& validation) const {
    // The message names the first of the processor's fields by its label, as the one to fill in.
    validation.Expect(bool(Processor().GetTargetComponent(*this)), "a {} tween needs its {}", EnumName(tweenType),
                      Processor().Fields().front().displayName);
}

void SerializedSequence::Reflect(TypeBuilder<SerializedSequence>& type) {
    type.Field("tweens", &SerializedSequence::tweens).Parser(ParseSequence);
}

void SerializedSequence::Play() {
    sequence = Tweens::Sequence();
    // The delay is the start position, so a tween with delay 0.2 and duration 0.5 ends at 0.7,
    // however long its neighbours are.
    for (const SerializedTween& tween : tweens) sequence.Insert(tween.delay, tween.GetTween());
    sequence.SetUnscaled();
}

void SerializedSequence::SetOriginalValues() {
    for (SerializedTween& tween : tweens) tween.SetOriginalValue();
}

// Goes through the tweens in list order and takes no account of delays.
void SerializedSequence::SetToEndValues() const {
    for (const SerializedTween& tween : tweens) tween.SetToEndValue();
}

}
