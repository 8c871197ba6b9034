/*
 * Asks the switching service at each call, so no context stores a selection that could go stale.
 */
#include "game/ui/language/LanguageContext.h"

#include "app/language/LanguageSwitchingService.h"
#include "game/Svc.h"

namespace Corvane::Project {

bool LanguageContext::IsSelected() const {
    return EnumItem::Equals(Svc::LanguageSwitching()->CurrentLanguageConfig(), languageConfig);
}

}
