#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvents.h"
#include "game/ui/animation/SerializedTween.h"

namespace Corvane::Project {

/// A button's feedback, on three channels that each play one sequence at a time. The channels never stop each other,
/// so the hover and selection sequences should animate other objects than the pressing ones.
class TweenButton : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public ISubmitHandler,
                    public IPointerEnterHandler,
                    public IPointerExitHandler,
                    public ISelectHandler,
                    public IDeselectHandler {
public:
    static void Reflect(TypeBuilder<TweenButton>& type);

    void OnPointerDown(const PointerEventData&) override { PlayPressingSequence(pressed); }
    void OnPointerUp(const PointerEventData&) override { PlayPressingSequence(normal); }
    void OnSubmit(const UiEventData&) override;
    void OnPointerEnter(const PointerEventData&) override { PlayHoverSequence(enter); }
    void OnPointerExit(const PointerEventData&) override { PlayHoverSequence(exit); }
    void OnSelect(const UiEventData&) override { PlaySelectionSequence(selected); }
    void OnDeselect(const UiEventData&) override { PlaySelectionSequence(deselected); }

    void PlayPressingSequence(SerializedSequence& sequence) { Play(pressingSerializedSequence, sequence); }
    void PlayHoverSequence(SerializedSequence& sequence) { Play(hoverSerializedSequence, sequence); }
    void PlaySelectionSequence(SerializedSequence& sequence) { Play(selectionSerializedSequence, sequence); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsChanged() override;

private:
    static void Play(Sequence& channel, SerializedSequence& sequence);

    SerializedSequence normal, pressed;
    SerializedSequence enter, exit;
    SerializedSequence selected, deselected;

    /// What each channel last started.
    Sequence pressingSerializedSequence, hoverSerializedSequence, selectionSerializedSequence;
};

}
