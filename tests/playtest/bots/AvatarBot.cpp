/*
 * Plays the avatar screens from end to end, polling for each window before touching it. A figure
 * is picked and confirmed first, then decorated or left alone according to the player's style, and
 * at last named. Each screen is handed on only once it has focus and is fully shown, so no tap is
 * sent to a window that is still opening. Decorating goes page by page and carries at most one
 * item from each page to the figure.
 */
#include "tests/playtest/bots/AvatarBot.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "framework/core/services/ServiceLocator.h"
#include "framework/ui/windows/Window.h"
#include "game/Svc.h"
#include "game/minigames/decorating/avatar/AvatarCreationGame.h"
#include "game/minigames/decorating/avatar/AvatarCreationWindows.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/text/PrettyInputField.h"
#include "game/ui/windows/WindowService.h"

namespace Corvane::Project {
namespace {

/// The screen once it has the focus, and so takes touches.
template <class T> Ref<T> Focused(const Ref<WindowID>& id) {
    // Null stands for "not yet": a window that is open but not in focus, or not yet in the Shown
    // state, gives null too. The Await lambdas below rely on this, storing and testing the result
    // in one expression.
    const Ref<Window> window = Svc::Window()->FocussedWindow();
    return window && window == Svc::Window()->GetWindow(id) && window->State() == WindowState::Shown
               ? window->GetComponent<T>()
               : nullptr;
}

/// The dish in front of the page on show that still holds something to use.
Ref<DecorationObject> ItemOnShow(const Ref<AvatarCreationGame>& game) {
    Ref<DecorationObject> found;
    for (const auto& container : game->Spawner()->Containers()) {
        // A container counts as on show only within 0.3 of x = 0, so the result depends on where
        // the pages stand at the moment of the call.
        if (std::abs(container->Owner()->Position().x) > 0.3f) continue;
        for (const auto& slot : container->SpawnPoints()) {
            if (!slot->IsItemResting() || slot->IsLocked()) continue;
            // A lower z wins; on a tie the earlier find stays. Null comes back if nothing is
            // resting in an unlocked slot.
            if (!found || slot->Owner()->Position().z < found->Owner()->Position().z) found = slot->Item();
        }
    }
    return found;
}

void Decorate(Player& player, const Ref<AvatarCreationGame>& game, const Ref<MpCreateAvatarWindow>& screen) {
    const Ref<SceneObject> figure = game->AvatarDecorationObject()->Owner();
    const int pages = int(game->Spawner()->Containers().size());
    // Somewhere on the figure's front, a little higher each time.
    const Vector3 spots[] = {{0, 0.62f, -0.15f}, {0, 0.38f, -0.3f}, {0.12f, 0.25f, -0.3f}};
    for (int page = 0; page < pages; ++page) {
        // The first page is already on show, so three pages take two clicks. The wait lets the new
        // page slide in before ItemOnShow judges it by position.
        if (page > 0) {
            player.Click(screen->NextButton()->Owner());
            player.Wait(0.6f);
        }
        player.Shot(fmt::format("avatar-page-{}", page + 1));
        const Ref<DecorationObject> item = ItemOnShow(game);
        if (!item) continue;
        player.Press(item->GetComponentInChildren<SphereCollider>()->WorldBounds().center);
        // The modulo reuses the spots when there are more than three pages: the fourth page, index
        // 3, aims at the first spot again.
        const Vector3 to = player.IsSloppy() ? Vector3(player.random.Range(-1.5f, 1.5f), 0.4f, -0.8f)
                                             : figure->Position() + spots[page % 3];
        // What the finger carries rides above it.
        player.MoveTo(Spot(to).pixels - PlacementController::PlacementRayScreenOffset());
        player.Hold(0.2f);
        player.Release();
        player.Wait(0.5f);
    }
    player.Shot("avatar-decorated");
}

}

void PlayAvatarCreation(Player& player, std::string_view name) {
    Ref<MpSelectAvatarBaseWindow> bases;
    player.Await("the figures",
                 [&] { return bool(bases = Focused<MpSelectAvatarBaseWindow>(WindowID::MpSelectAvatarBase())); });
    player.Wait(0.5f);
    const auto cards = bases->Owner()->GetComponentsInChildren<AvatarBaseSelectionHandler>();
    player.Tap(cards.at(player.random.Range(0, int(cards.size())))->Owner());
    player.Shot("avatar-figures");
    player.Click(bases->Owner()->FindDescendant("Confirm"));

    Ref<MpCreateAvatarWindow> screen;
    player.Await("the decorating screen",
                 [&] { return bool(screen = Focused<MpCreateAvatarWindow>(WindowID::MpCreateAvatar())); });
    const auto game = ServiceLocator::GetInstance<IAvatarCreationGame>().As<AvatarCreationGame>();
    // An idle player makes no gesture here and doesn't slide to finish; the step ends when the
    // game stops running.
    if (player.style == PlayStyle::Idle) {
        player.Await("the end of the clock", [&] { return !game->IsRunning(); }, 60);
    } else {
        Decorate(player, game, screen);
        player.SlideToFinish();
    }

    Ref<MpFinaliseAvatarWindow> naming;
    player.Await("the name screen",
                 [&] { return bool(naming = Focused<MpFinaliseAvatarWindow>(WindowID::MpFinaliseAvatar())); });
    // A name of this player's own that the screen offers again is kept, as a person would.
    if (naming->NameInput()->GetText().empty()) {
        player.Tap(naming->NameInput()->Owner());
        player.Type(name);
    }
    player.Shot("avatar-named");
    player.Click(naming->ContinueButton()->Owner());
}

}
