#pragma once

#include "app/language/LanguageConfig.h"
#include "engine/scene/Component.h"
#include "framework/core/events/SafeEvent.h"

namespace Corvane::Project {

class User;

/// Decides the current language: the one the player chose, or else that of the platform profile.
class LanguageSwitchingService : public Component {
public:
    static void Reflect(TypeBuilder<LanguageSwitchingService>& type);

    /// The first item with that code; empty if there is none.
    static Ref<LanguageConfig> GetLanguageConfigFromCode(std::string_view languageCode);
    static Ref<LanguageConfig> GetLanguageConfigFromVistaraLanguageCode(std::string_view vistaraLanguageCode);

    const Ref<LanguageConfig>& CurrentLanguageConfig() const { return currentLanguageConfig; }

    /// Unless it comes from the profile, this is the player's choice: it is saved, and passed on to the platform.
    void SwitchLanguage(Ref<LanguageConfig> languageConfig, bool setFromVistaraProfile);
    void SwitchLanguageFromVistaraProfile(const std::string& vistaraLanguageCode);
    void UpdateLanguageAfterUserDataChanged();

    /// A font of the current language, by name. Empty, with an error logged, if the language does not list it.
    Ref<Font> LoadFromBundle(const std::string& path);

    SafeEvent<Ref<LanguageConfig>> SwitchLanguageEvent;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUserServiceReady();
    void OnCurrentUserChanged();

    Ref<LanguageConfig> currentLanguageConfig;
    Ref<User> cachedCurrentUser;
    Subscription userData;
};

}
