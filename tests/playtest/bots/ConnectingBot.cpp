#include "engine/physics/Collider.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "game/minigames/decorating/objects/SnappingPoint.h"
#include "game/minigames/shaping/connecting/ConnectingMiniGame.h"
#include "game/minigames/shaping/connecting/ConnectingSpawner.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

/// Carries each part to a free socket of the model; a sloppy player drops one somewhere near and moves on.
class Builder {
public:
    Builder(Player& player, Ref<ModelingConnectingMiniGame> game) : player(player), game(game) {}

    void Play() {
        for (int step = 0; step < game->StepCount(); ++step) {
            player.Await("the parts of the step", [&] { return game->IsStepPlayable(); }, 30);
            player.Wait(0.5f);
            const auto parts = game->Spawner()->DecorationObjects();
            for (const Ref<DecorationObject>& part : parts) {
                if (!part || part->IsAttached) continue;
                const std::optional<Vector3> socket = FreeSocket(*part);
                if (!socket) continue;
                Carry(part, player.IsSloppy() ? *socket + player.random.InsideUnitSphere() * 0.25f : *socket);
                if (player.IsSloppy()) break;
                // Stems first, then what goes on them.
                if (game->Spawner()->DecorationObjects().size() > 3) player.Wait(0.2f);
            }
            if (step == 0) player.Shot("built");
            player.SlideToFinish();
        }
    }

private:
    /// A socket on the model that no pin has taken, whose kind the part's pin fits: the last one of the parts put on
    /// last, so that what goes on a part that was just put on goes there.
    std::optional<Vector3> FreeSocket(const DecorationObject& part) const {
        std::vector<Ref<SnappingPoint>> sockets;
        for (const Ref<PlacementObject>& placed : game->Spawner()->GetAttachedObjects()) {
            const auto own = placed->Owner()->GetComponentsInChildren<SnappingPoint>();
            sockets.insert(sockets.end(), own.begin(), own.end());
        }
        const auto pins = part.Owner()->GetComponentsInChildren<SnappingPoint>();
        for (const Ref<SnappingPoint>& socket : sockets | std::views::reverse) {
            if (socket->IsConnected() || socket->Owner()->IsDescendantOf(part.Owner())) continue;
            const bool fits = std::ranges::any_of(pins, [&](const Ref<SnappingPoint>& pin) {
                return !pin->IsConnected() && CanConnect(pin->ConnectionType(), socket->ConnectionType());
            });
            if (fits) return socket->Position();
        }
        return std::nullopt;
    }

    void Carry(const Ref<DecorationObject>& part, Vector3 to) {
        player.Press(part->GetComponentInChildren<SphereCollider>()->WorldBounds().center);
        player.MoveTo(Spot(to).pixels - PlacementController::PlacementRayScreenOffset(), 0.5f);
        player.Hold(0.3f);
        player.Release();
        player.Wait(0.4f);
    }

    Player& player;
    Ref<ModelingConnectingMiniGame> game;
};

void PlayConnecting(Player& player, Ref<ModelingConnectingMiniGame> game) {
    Builder(player, game).Play();
}

}

void AddConnectingBot(Bots& bots) {
    bots.Add<ModelingConnectingMiniGame>(&PlayConnecting);
}

}
