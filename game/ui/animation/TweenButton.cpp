/*
 * Plays a button's authored sequences in answer to UI events. Original values are captured once at
 * creation, enabling puts the button in its resting look without animation, and disabling kills
 * what still runs.
 */
#include "game/ui/animation/TweenButton.h"

#include "engine/core/Reflection.h"

namespace Corvane::Project {

void TweenButton::Reflect(TypeBuilder<TweenButton>& type) {
    type.Base<Component>()
        .Field("normal", &TweenButton::normal)
        .Field("pressed", &TweenButton::pressed)
        .Field("enter", &TweenButton::enter)
        .Field("exit", &TweenButton::exit)
        .Field("selected", &TweenButton::selected)
        .Field("deselected", &TweenButton::deselected);
}

void TweenButton::OnCreate() {
    // Has to happen before any sequence changes the objects, or the size kinds would refer to an
    // altered size.
    for (SerializedSequence* sequence : {&normal, &pressed, &enter, &exit, &selected, &deselected})
        sequence->SetOriginalValues();
}

void TweenButton::OnEnable() {
    for (const SerializedSequence* resting : {&normal, &deselected, &exit}) resting->SetToEndValues();
}

void TweenButton::OnDisable() {
    pressingSerializedSequence.Kill();
    hoverSerializedSequence.Kill();
    selectionSerializedSequence.Kill();
}

void TweenButton::OnFieldsChanged() {
    for (SerializedSequence* sequence : {&normal, &pressed, &selected, &deselected}) sequence->Reset();
}

void TweenButton::OnSubmit(const UiEventData&) {
    PlayPressingSequence(pressed);
    // Attached after the play, because only then does the channel hold the pressed sequence; a
    // submit has no release event to bring the button back.
    pressingSerializedSequence.OnComplete({this, [this] { PlayPressingSequence(normal); }});
}

void TweenButton::Play(Sequence& channel, SerializedSequence& sequence) {
    // `SerializedSequence::Play` doesn't stop an earlier play, so the channel's last sequence is
    // killed here, whichever one it was.
    channel.Kill();
    sequence.Play();
    channel = sequence.GetSequence();
}

}
