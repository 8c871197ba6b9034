/*
 * Keeps the game's language in step with the current user. A change of user, or of that user's
 * data, leads to UpdateLanguageAfterUserDataChanged, which tries the override stored on the user
 * first and the language of the user's locale second. Each successful path ends in SwitchLanguage,
 * which updates the current config and Localization and then tells the listeners. The service also
 * supplies the fonts of the current config to Localization.
 */
#include "app/language/LanguageSwitchingService.h"

#include "app/Svc.h"
#include "app/reports/IssueReporter.h"
#include "app/user/UserService.h"
#include "engine/core/Reflection.h"
#include "engine/text/Font.h"
#include "engine/text/Localization.h"

namespace Corvane::Project {
namespace {

// Null both when there is no user service yet and when the service has no user, so callers need a
// single check.
Ref<User> CurrentUser() {
    const Ref<UserService> users = Svc::User();
    return users ? users->CurrentUser() : nullptr;
}

}

void LanguageSwitchingService::Reflect(TypeBuilder<LanguageSwitchingService>& type) {
    type.Base<Component>();
}

Ref<LanguageConfig> LanguageSwitchingService::GetLanguageConfigFromCode(std::string_view languageCode) {
    for (const Ref<LanguageConfig>& language : LanguageConfigs::Values()->Items()) {
        if (language->LanguageCode() == languageCode) return language;
    }
    return nullptr;
}

Ref<LanguageConfig>
LanguageSwitchingService::GetLanguageConfigFromVistaraLanguageCode(std::string_view vistaraLanguageCode) {
    for (const Ref<LanguageConfig>& language : LanguageConfigs::Values()->Items()) {
        if (language->VistaraLanguageCode() == vistaraLanguageCode) return language;
    }
    return nullptr;
}

// `languageConfig` must not be null, as it is dereferenced. Without a current user nothing
// changes, not even the text language.
void LanguageSwitchingService::SwitchLanguage(Ref<LanguageConfig> languageConfig, bool setFromVistaraProfile) {
    const Ref<User> user = CurrentUser();
    if (!user) return Log::Error("Cannot switch language when there is no current user, *should* not occur");

    currentLanguageConfig = languageConfig;
    Localization::SetLanguage(languageConfig->LanguageCode());
    if (!setFromVistaraProfile) {
        if (user->Locale())
            VistaraHelper::Instance().SetUserLocale(languageConfig->VistaraLanguageCode(), user->Locale()->country);
        else
            Log::Warning("User Locale not set!");
        user->SetLanguageCodeOverride(languageConfig->LanguageCode());
        Svc::User()->Save();
    }
    // Comes last, so that listeners who read CurrentLanguageConfig or Localization already find
    // the new language.
    SwitchLanguageEvent.Dispatch(languageConfig);
}

void LanguageSwitchingService::SwitchLanguageFromVistaraProfile(const std::string& vistaraLanguageCode) {
    if (const auto language = GetLanguageConfigFromVistaraLanguageCode(vistaraLanguageCode))
        return SwitchLanguage(language, true);
    // The language stays as it was when the code matches no config.
    IssueReporter::ReportIssue("Unknown language", "Unknown Vistara language code: " + vistaraLanguageCode, false);
}

void LanguageSwitchingService::UpdateLanguageAfterUserDataChanged() {
    const Ref<User> user = CurrentUser();
    if (!user) return;
    // An override that matches no config is passed over, and the locale decides instead. With an
    // override of "pt-BR" that does match, the locale's language is not looked at.
    if (const auto chosen = GetLanguageConfigFromCode(user->LanguageCodeOverride()))
        return SwitchLanguage(chosen, false);
    if (user->Locale()) return SwitchLanguageFromVistaraProfile(user->Locale()->language);
    Log::Warning("User Locale not set!");
}

Ref<Font> LanguageSwitchingService::LoadFromBundle(const std::string& path) {
    for (const AssetReferenceGTXFontAsset& font : currentLanguageConfig->FontAssets()) {
        // Compares file names without folder or extension, so `path` has to be given in that form
        // too.
        if (font.FileNameWithoutExtension() == path) return font.Get();
    }
    Log::Error("language config {} doesn't contain font {}", currentLanguageConfig->AssetName(), path);
    return nullptr;
}

void LanguageSwitchingService::OnCreate() {
    // Must come before the font source is installed, because LoadFromBundle reads the current
    // config. Until a user is known, the config follows the language that Localization already
    // has.
    currentLanguageConfig = GetLanguageConfigFromCode(Localization::Language());
    Localization::SetFontSource({this, &LanguageSwitchingService::LoadFromBundle});
    ServiceLocator::RegisterInstance<LanguageSwitchingService>(this);
    Svc::User.WaitForInstanceReady({this, &LanguageSwitchingService::OnUserServiceReady});
}

void LanguageSwitchingService::OnDestroy() {
    ServiceLocator::RemoveInstance<LanguageSwitchingService>(this);
}

void LanguageSwitchingService::OnUserServiceReady() {
    Svc::User()->CurrentUserChangedEvent.Subscribe({this, &LanguageSwitchingService::OnCurrentUserChanged});
    // The event tells only of later changes, so a user who is already there has to be picked up by
    // hand.
    OnCurrentUserChanged();
}

void LanguageSwitchingService::OnCurrentUserChanged() {
    // Drops the subscription to the previous user first; otherwise, with no new user, changes to
    // the old one's data would still switch the language.
    userData.Reset();
    cachedCurrentUser = CurrentUser();
    if (cachedCurrentUser)
        userData = cachedCurrentUser->DataChanged() +=
            {this, &LanguageSwitchingService::UpdateLanguageAfterUserDataChanged};
    // Called directly as well, since the new user's data may call for another language without
    // changing again.
    UpdateLanguageAfterUserDataChanged();
}

}
