/*
 * Passes news of tins from the conveyor game to its window, which keeps a clipboard for each tin
 * that comes while it is shown. AddTin stores a context and raises two events in turn: the first
 * makes the window build a clipboard, the second makes it display. Later updates and hides find
 * their clipboard through the tin's index, less the number of tins that had come before the window
 * was shown. Clipboards must therefore stay in the order the tins came, with none taken out
 * singly.
 */
#include "game/minigames/mixing/conveyor/ConveyorBeltMixingWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/hud/clipboard/ClipboardVisualizer.h"
#include "game/hud/clipboard/ColorMixingClipboardPopulator.h"
#include "game/minigames/mixing/tins/MixingTin.h"
#include "game/minigames/mixing/ui/MixingTodoItem.h"

namespace Corvane::Project {
namespace {

using Self = ConveyorBeltMixingMiniGameWindow;

}

void ConveyorBeltMixingUIContext::AddTin(Ref<MixingTin> tin, Ref<const MixingRecipe> recipe,
                                         Ref<MixingResult> mixingResult) {
    // Taken before the context is stored, so the first tin gets 0 and the index matches its place
    // in the list.
    const int index = int(tinContexts.size());
    // This is a reference into the vector, so handlers of the two events must not add another tin.
    const auto& added = tinContexts.emplace_back(
        std::make_shared<TinContext>(index, std::move(tin), std::move(recipe), std::move(mixingResult)));
    OnTinAdded.Dispatch(added.get());
    OnTinStateUpdated.Dispatch(added.get());
}

void ConveyorBeltMixingMiniGameWindow::Reflect(TypeBuilder<ConveyorBeltMixingMiniGameWindow>& type) {
    type.Base<WindowLoadable>().Field("recipeClipboardGameObject", &Self::recipeClipboardGameObject).Required();
    type.Field("defaultItemVisualizer", &Self::defaultItemVisualizer)
        .Required()
        .Field("thinItemVisualizer", &Self::thinItemVisualizer)
        .Required();
    type.Field("colorMixingClipboardPopulator", &Self::colorMixingClipboardPopulator)
        .Required()
        .Field("recipeContainer", &Self::recipeContainer)
        .Required();
}

void ConveyorBeltMixingMiniGameWindow::OnWindowShow() {
    DestroyClipboards();
    subscribed = Context();
    // Tins already there get no clipboard. If three have come, this is 3, and the tin with index 4
    // finds its clipboard at place 1.
    firstTinIndex = int(subscribed->TinContexts().size());
    tinAdded = subscribed->OnTinAdded += {this, &Self::OnTinAdded};
    tinStateUpdated = subscribed->OnTinStateUpdated += {this, &Self::OnTinStateUpdated};
    tinHide = subscribed->OnTinHide += {this, &Self::OnTinHide};
}

void ConveyorBeltMixingMiniGameWindow::OnWindowHide() {
    // Hiding a window that was never shown, or is already hidden, does nothing.
    if (!subscribed) return;
    DestroyClipboards();
    tinAdded.Reset();
    tinStateUpdated.Reset();
    tinHide.Reset();
    subscribed = nullptr;
}

void ConveyorBeltMixingMiniGameWindow::DestroyClipboards() {
    for (auto clipboard = clipboardVisualizers.rbegin(); clipboard != clipboardVisualizers.rend(); ++clipboard) {
        if (*clipboard) Destroy((*clipboard)->Owner());
    }
    clipboardVisualizers.clear();
}

void ConveyorBeltMixingMiniGameWindow::OnTinAdded(Ref<TinContext> tin) {
    const Ref<ClipboardVisualizer> clipboard =
        Instantiate(recipeClipboardGameObject.Get<ClipboardVisualizer>(), recipeContainer);
    // Stored for every tin, whichever kind of recipe it has, since ClipboardAt counts on one entry
    // for each.
    clipboardVisualizers.push_back(clipboard);

    const MixingRecipe& recipe = *tin->LayerRecipe();
    ClipboardListVisualizer& list = clipboard->GetClipboardListVisualizer();
    if (recipe.UseColorMixingClipboard()) {
        list.SetVisualizer(thinItemVisualizer);
        list.OverridePopulator(colorMixingClipboardPopulator);
        // The populator is shared by the clipboards, so it is given this recipe's colour each time
        // one is set up.
        colorMixingClipboardPopulator->SetCurrentColorOutput(recipe.TargetColor(), recipe.TargetSprite());
    } else {
        list.SetVisualizer(defaultItemVisualizer);
        list.ClearOverridePopulator();
    }
    clipboard->Follow(tin->Tin()->UIFollowPoint());

    // Each clipboard has its own list of items, but they share the game's behaviour context.
    const auto context = std::make_shared<ClipboardContext>(subscribed->ClipboardBehaviourContext());
    for (int i = 0; i < std::ssize(recipe.RequiredItems()); ++i)
        context->AddItem(std::make_shared<MixingTodoItem>(*tin, i));
    clipboard->Initialize(context);
}

void ConveyorBeltMixingMiniGameWindow::OnTinStateUpdated(Ref<TinContext> tin) {
    if (const auto clipboard = ClipboardAt(tin->Index())) clipboard->Display();
}

void ConveyorBeltMixingMiniGameWindow::OnTinHide(Ref<TinContext> tin) {
    // Switched off rather than destroyed and removed, so the places of later tins do not shift.
    if (const auto clipboard = ClipboardAt(tin->Index())) clipboard->Owner()->SetActive(false);
}

Ref<ClipboardVisualizer> ConveyorBeltMixingMiniGameWindow::ClipboardAt(int index) const {
    // Tins that came before the window was last shown have no clipboard.
    const int place = index - firstTinIndex;
    return place >= 0 && place < std::ssize(clipboardVisualizers) ? clipboardVisualizers[place] : nullptr;
}

}
