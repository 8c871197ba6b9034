/*
 * Hands this part of the UI's classes to the type registry in one call, grouped by the feature
 * they belong to. The headers above supply the definitions of the classes named here.
 */
#include "game/ui/windows/WindowTypes.h"

#include "engine/core/Reflection.h"
#include "game/ui/language/LanguageSelectWindow.h"
#include "game/ui/lists/PlayerVisualizers.h"
#include "game/ui/messages/GenericMessageConfig.h"
#include "game/ui/messages/GenericMessagePopup.h"
#include "game/ui/selectors/PageIndicator.h"
#include "game/ui/selectors/UiTab.h"
#include "game/ui/windows/LoadingWindow.h"
#include "game/ui/windows/MessageBoxWindow.h"
#include "game/ui/windows/PlaceholderWindow.h"
#include "game/ui/windows/RecedeWhenCovered.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {

void RegisterWindowTypes() {
    // WindowService needs its qualifier because it lives in the nested UI namespace, while the
    // other names are found in the enclosing one. RecedeWhenCovered is a component for use inside
    // a window, not a window.
    Types::Add<UI::WindowService, LoadingWindow, MessageBoxWindow, PlaceholderWindow, RecedeWhenCovered>();
    Types::Add<GenericMessageButtonConfig, GenericMessageButtonConfigs, GenericMessageConfig, GenericMessageConfigs,
               GenericMessagePopup>();
    Types::Add<LanguageButton, LanguageButtonListVisualizer, LanguageButtonRootVisualizer, LanguageButtonVisualUpdater,
               LanguageSelectWindow>();
    Types::Add<PageDot, PageIndicator, UiTab>();
    Types::Add<PlayerRootVisualizer, PlayerListVisualizer, PlayerListCarouselVisualizer, PlayerNameVisualizer,
               PlayerAvatarVisualizer>();
}

}
