/*
 * Fills the language list when the window is shown and empties it when it is hidden. A click
 * travels from the context's SelectLanguage through the list's LanguageSelected to
 * OnSelectLanguage, which switches the language and displays the list again. Back and close are
 * only passed on to the window's context.
 */
#include "game/ui/language/LanguageSelectWindow.h"

#include "app/language/LanguageSwitchingService.h"
#include "engine/core/Reflection.h"
#include "game/Svc.h"
#include "game/ui/buttons/PrettyButton.h"

namespace Corvane::Project {

bool LanguageButtonListVisualizer::AddButton(std::shared_ptr<LanguageContext> context) {
    // Has to come before the next line, which moves `context` away.
    selections.push_back(context->SelectLanguage += {this, &LanguageButtonListVisualizer::DispatchLanguageSelected});
    Add<LanguageButtonRootVisualizer>(languageContexts.emplace_back(std::move(context)));
    return true;
}

void LanguageButtonListVisualizer::Clear() {
    // The subscriptions end before the list lets go of the contexts they listen to.
    selections.clear();
    languageContexts.clear();
    // Qualified, because a plain Clear() would call this method again.
    ListVisualizerComponent::Clear();
}

void LanguageSelectWindow::Reflect(TypeBuilder<LanguageSelectWindow>& type) {
    type.Base<WindowLoadable>().Field("backButton", &LanguageSelectWindow::backButton).Required();
    type.Field("closeButton", &LanguageSelectWindow::closeButton).Required();
}

void LanguageSelectWindow::OnCreate() {
    languageButtonList = GetComponentInChildren<ILanguageButtonListGui>(Inactive::Include);
    // `context` is read at the click, not here, so one subscription serves every later show.
    backButton->OnClick().Subscribe({this, [this] { context->BackClicked.Dispatch(); }});
    closeButton->OnClick().Subscribe({this, [this] { context->CloseClicked.Dispatch(); }});
}

void LanguageSelectWindow::OnWindowShow(const AnyObject& given) {
    context = given.CheckedCast<LanguageWindowContext>();
    for (const Ref<LanguageConfig>& language : LanguageConfig::Values()->Items()) {
        if (language->Selectable()) languageButtonList->AddButton(std::make_shared<LanguageContext>(language));
    }
    languageButtonList->Display();
    languageSelected = languageButtonList->LanguageSelected += {this, &LanguageSelectWindow::OnSelectLanguage};
}

void LanguageSelectWindow::OnWindowHide() {
    languageSelected.Reset();
    languageButtonList->Clear();
}

void LanguageSelectWindow::OnSelectLanguage(Ref<LanguageConfig> language) {
    Svc::LanguageSwitching()->SwitchLanguage(language, false);
    // The buttons stay; displaying them again lets the old and the new choice swap their looks.
    languageButtonList->Display();
}

}
