#pragma once

#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

class LanguageConfig;

/// What the language screen is opened with.
struct LanguageWindowContext : Object {
    SafeEvent<> CloseClicked;
    SafeEvent<> BackClicked;
};

/// One listed language.
struct LanguageContext : Object {
    explicit LanguageContext(Ref<LanguageConfig> languageConfig) : languageConfig(std::move(languageConfig)) {}

    /// It is the game's current language.
    bool IsSelected() const;
    void DispatchSelectLanguageEvent() { SelectLanguage.Dispatch(languageConfig); }

    const Ref<LanguageConfig> languageConfig;
    SafeEvent<Ref<LanguageConfig>> SelectLanguage;
};

}
