/*
 * Connects the cookie game's window to the CookieDecorationUiContext it is opened with. While
 * shown, the window follows the context's events: a step's start labels the slider and fills the
 * clipboard, its finish hides both, and a rejected slide sends the slider back. In return
 * OnWindowShow puts the clipboard visualizer into the context, where the game's clipboard getters
 * read it. The event subscriptions last from OnWindowShow to OnWindowHide.
 */
#include "game/minigames/decorating/cookie/CookieDecorationMiniGameWindow.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/hud/clipboard/ClipboardItems.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/minigames/decorating/cookie/CookieDecorationStorage.h"
#include "game/ui/buttons/SlideButton.h"

namespace Corvane::Project {

// The clipboard is built from the member, because the parameter has been moved from by then. The
// member must therefore stay declared before ownClipboard, since members are initialized in the
// order of their declaration.
CookieDecorationUiContext::CookieDecorationUiContext(Held<IClipboardBehaviourContext> behaviour)
    : clipboardBehaviourContext(std::move(behaviour)),
      ownClipboard(std::make_shared<ClipboardContext>(clipboardBehaviourContext)) {
    // This only points at the clipboard, which ownClipboard keeps alive.
    clipboardContext = ownClipboard.get();
}

void CookieDecorationMiniGameWindow::Reflect(TypeBuilder<CookieDecorationMiniGameWindow>& type) {
    type.Base<WindowLoadable>().Field("bakeSlider", &CookieDecorationMiniGameWindow::bakeSlider).Required();
    type.Field("clipboardVisualizer", &CookieDecorationMiniGameWindow::clipboardVisualizer).Required();
}

void CookieDecorationMiniGameWindow::OnWindowShow() {
    CookieDecorationUiContext& shown = *Context();
    bakeSlider->Bind(&shown.slideButton);
    slideRejected = shown.slideButton.SlideRejectedEvent += {this, &CookieDecorationMiniGameWindow::OnSlideRejected};
    stepStarted = shown.StepStartedEvent += {this, &CookieDecorationMiniGameWindow::OnStepStarted};
    stepFinished = shown.StepFinishedEvent += {this, &CookieDecorationMiniGameWindow::OnStepFinished};
    shown.clipboardRefresh = clipboardVisualizer;
    shown.clipboardAnimation = clipboardVisualizer;
    // The clipboard stays hidden until the first step starts.
    clipboardVisualizer->Owner()->SetActive(false);
}

std::string CookieDecorationMiniGameWindow::WrongContextMessage(const AnyObject& given) const {
    return fmt::format("Expected a CookieDecorationUIData structure in the context for opening the CookieDecoration "
                       "minigame window, but received {}",
                       given ? given->Describe() : "");
}

void CookieDecorationMiniGameWindow::OnWindowHide() {
    bakeSlider->Unbind();
    slideRejected.Reset();
    stepStarted.Reset();
    stepFinished.Reset();
}

void CookieDecorationMiniGameWindow::OnStepStarted(const CookieDecorationStep* step, int stepIndex, bool) {
    clipboardVisualizer->Owner()->SetActive(true);
    const CookieDecorationStepConfig& config = step->Config();
    bakeSlider->SetLocaTerm(config.stepType == CookieDecorationStepType::Painting ? "Minigame.Generic.SlideToContinue"
                                                                                  : "Minigame.Generic.SlideToBake");
    // The zoom is kept for the opening step; later ones only wiggle.
    if (stepIndex == 0)
        clipboardVisualizer->ZoomAndWiggle();
    else
        clipboardVisualizer->Wiggle();
    ClipboardContext* clipboard = Context()->OwnClipboard();
    // The last step's example has to go first, or the new one would be added to it. Text wins over
    // a sprite when both are set, and with neither the clipboard stays empty.
    clipboard->Clear();
    if (config.useTextExample) {
        clipboard->AddTextElement(ClipboardText(config.exampleTextTerm));
    } else if (config.exampleSprite) {
        clipboard->AddItem(
            Held<IClipboardItem>(std::make_shared<ExampleImageClipboardItem>(config.exampleSprite.Get())));
    }
    clipboardVisualizer->Initialize(clipboard);
}

void CookieDecorationMiniGameWindow::OnSlideRejected() {
    bakeSlider->SlideBack();
}

void CookieDecorationMiniGameWindow::OnStepFinished() {
    clipboardVisualizer->Owner()->SetActive(false);
    Context()->slideButton.DispatchSliderVisibilityChangedEvent(false);
}

}
