/*
 * Keeps a text component in step with a visualizer's datum, either as a term to localize or as a
 * text. A derived class supplies the string; the base writes it on display and a single space on
 * release. The getter is called just while there is a datum, so it may dereference Data()
 * unchecked.
 */
#pragma once

#include "engine/core/reflection/TypeBuilder.h"
#include "engine/ui/graphics/Localize.h"
#include "framework/ui/visualizers/DataVisualizer.h"
#include "game/ui/text/StyledText.h"

namespace Corvane::Project {

/// Shows a term of its datum, and a blank without one.
template <class TData> class BaseTermVisualizer : public DataVisualizer<TData> {
public:
    static constexpr const char* NULL_TERM = " ";

    static void Reflect(TypeBuilder<BaseTermVisualizer>& type) {
        type.template Base<Component>();
        type.Field("localizeComponent", &BaseTermVisualizer::localizeComponent).Shorthand().Required();
    }

protected:
    virtual std::string GetTerm() const = 0;

    // Without a datum yet, the component is blanked at once, so that whatever it was set up with
    // does not show until the first display.
    void OnCreate() override {
        if (!this->Data()) OnRelease();
    }
    void OnDisplay() override { localizeComponent->SetTerm(this->Data() ? GetTerm() : NULL_TERM); }
    void OnRelease() override { localizeComponent->SetTerm(NULL_TERM); }

    Ref<Localize> localizeComponent;
};

/// Shows a text of its datum, and a blank without one.
template <class TData> class BaseTextVisualizer : public DataVisualizer<TData> {
public:
    static void Reflect(TypeBuilder<BaseTextVisualizer>& type) {
        type.template Base<Component>().Field("text", &BaseTextVisualizer::text).Shorthand().Required();
    }

protected:
    virtual std::string GetText() const = 0;

    void OnCreate() override {
        if (!this->Data()) OnRelease();
    }
    void OnDisplay() override { text->SetText(this->Data() ? GetText() : " "); }
    void OnRelease() override { text->SetText(" "); }

    Ref<StyledText> text;
};

}
