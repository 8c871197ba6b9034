/*
 * Builds a row of buttons from a context at show time by cloning a template, and destroys the
 * clones at hide. The template itself is never shown.
 */
#include "game/ui/windows/PlaceholderWindow.h"

#include "engine/core/Reflection.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Project {

void PlaceholderWindow::Reflect(TypeBuilder<PlaceholderWindow>& type) {
    type.Base<Window>().Field("headerText", &PlaceholderWindow::headerText).Required();
    type.Field("buttonTarget", &PlaceholderWindow::buttonTarget).Required();
    type.Field("buttonTemplate", &PlaceholderWindow::buttonTemplate).Required();
}

// The template stays inactive for the window's whole life; the clones are switched on one by one
// as they are made.
void PlaceholderWindow::OnCreate() {
    buttonTemplate->Owner()->SetActive(false);
}

void PlaceholderWindow::OnWindowShow(const AnyObject& context) {
    const auto placeholder = context.As<PlaceholderContext>();
    // Checked before anything is touched, so a wrong context leaves heading and buttons as they
    // were.
    if (!placeholder) throw Error("PlaceholderWindow needs a Placeholder context!");
    headerText->SetText(placeholder->headerText);
    for (const PlaceholderContext::ButtonConfig& config : placeholder->buttons) {
        const Ref<Button> button = buttons.emplace_back(Instantiate(buttonTemplate, buttonTarget));
        button->Owner()->SetActive(true);
        button->interactable = config.interactable;
        button->onClick.Subscribe(config.callback);
        // The template needs a Text among its children, as the result is used at once.
        button->GetComponentInChildren<Text>()->SetText(config.text);
    }
}

// Destroys the owning objects, not just the Button components, and empties the list, so that the
// next show starts from none.
void PlaceholderWindow::OnWindowHide() {
    for (; !buttons.empty(); buttons.pop_back()) Destroy(buttons.back()->Owner());
}

}
