/*
 * Declares the language window, the list it fills and the interface between them. The window hands
 * the list one context per language and listens to a single event in return. Both hold
 * subscriptions that end with the contents: the list's in Clear, the window's in OnWindowHide.
 */
#pragma once

#include "engine/core/Subscription.h"
#include "framework/ui/visualizers/ListVisualizerComponent.h"
#include "framework/ui/windows/Window.h"
#include "game/ui/language/LanguageButton.h"

namespace Corvane::Project {

// The window finds its list by this interface, so it needn't know which widget shows the
// languages.
class ILanguageButtonListGui {
public:
    virtual ~ILanguageButtonListGui() = default;
    virtual bool AddButton(std::shared_ptr<LanguageContext> context) = 0;
    virtual void Display() = 0;
    virtual void Clear() = 0;

    SafeEvent<Ref<LanguageConfig>> LanguageSelected;
};

class LanguageButtonListVisualizer final
    : public TypedListVisualizerComponent<LanguageContext, LanguageButtonRootVisualizer>,
      public ILanguageButtonListGui {
public:
    bool AddButton(std::shared_ptr<LanguageContext> context) override;
    // Ties the interface's Display to the Refresh of the list base.
    void Display() override { Refresh(); }
    void Clear() override;

private:
    // Relays the click of any entry, so the window needs one subscription for the whole list.
    void DispatchLanguageSelected(Ref<LanguageConfig> language) { LanguageSelected.Dispatch(language); }

    // Keeps the contexts alive until Clear. `selections` holds one subscription for each, in the
    // same order.
    std::vector<std::shared_ptr<LanguageContext>> languageContexts;
    std::vector<Subscription> selections;
};

/// Lists the selectable languages, and switches the game to the one that is pressed.
class LanguageSelectWindow final : public WindowLoadable, public IOnWindowShow, public IOnWindowHide {
public:
    static void Reflect(TypeBuilder<LanguageSelectWindow>& type);

private:
    void OnCreate() override;
    void OnWindowShow(const AnyObject& given) override;
    void OnWindowHide() override;
    void OnSelectLanguage(Ref<LanguageConfig> language);

    Ref<PrettyButton> backButton;
    Ref<PrettyButton> closeButton;
    Ref<ILanguageButtonListGui> languageButtonList;
    // Replaced at each show; the back and close buttons dispatch through it.
    Held<LanguageWindowContext> context;
    Subscription languageSelected;
};

}
