#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "game/minigames/building/flicking/FlickingAssemblyBezierLineRenderer.h"
#include "game/minigames/building/flicking/FlickingAssemblyMiniGame.h"
#include "game/minigames/building/flicking/ItemFlickController.h"
#include "game/minigames/core/targets/AssemblyTarget.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

using State = ItemFlickController::ControllerState;

class Flicker {
public:
    Flicker(Player& player, Ref<FlickingAssemblyMiniGame> game)
        : player(player), game(game), fork(game->ItemFlickController()) {}

    void Play() {
        while (true) {
            if (!player.WaitUntil([&] { return ChooseSlot() != nullptr; }, 6)) {
                player.Wait(0.5f);
                continue;
            }
            Flick(ChooseSlot());
        }
    }

private:
    /// A careful player leaves the fish bone on the fork.
    Ref<ItemFlickSlot> ChooseSlot() const {
        if (fork->CurrentControllerState() != State::Selecting) return nullptr;
        Ref<ItemFlickSlot> chosen;
        for (const Ref<ItemFlickSlot>& slot : fork->Itemslots()) {
            if (!slot->IsInteractable() || !slot->IsItemVisible()) continue;
            const auto& config = slot->CurrentItem()->DecorationObject()->DecorationConfig();
            if (player.IsSloppy() || !config->isTrickItem) chosen = slot;
            if (chosen && player.random.Value() < 0.5f) break;
        }
        return chosen;
    }

    /// How good a landing the arc now shows: on the cake and away from what is there, or nothing.
    float JudgeLanding(const std::vector<Vector3>& taken) const {
        const ItemFlickAlignment& landing = fork->BezierLineRenderer()->Alignment();
        if (!landing.IsValid || landing.PlacementObject == nullptr) return -1;
        const auto on = std::ranges::any_of(game->ActiveAssemblyTargets(), [&](const Ref<IAssemblyTarget>& target) {
            return target && landing.PlacementObject->Owner()->IsDescendantOf(target->TargetGameObject());
        });
        if (!on) return -1;
        // On a bare cake every landing has room, so the first item goes on top, where the model wears its crown.
        float room = taken.empty() ? 0.3f : 1.0f;
        for (const Vector3& other : taken) room = std::min(room, Distance(other, landing.Position()));
        // The top is the easy place to keep things.
        return room + (landing.HitInfo.normal.y > 0.6f ? 0.15f : 0.0f);
    }

    /// Where the cake is drawn, roughly: the boxes of the targets' looks.
    bool IsDrawnOnCake(Vector3 point) const {
        for (const Ref<IAssemblyTarget>& target : game->ActiveAssemblyTargets()) {
            if (!target) continue;
            for (const Ref<Renderer>& look : target->TargetGameObject()->GetComponentsInChildren<Renderer>()) {
                Bounds box = look->WorldBounds();
                box.size += Vector3(0.04f);
                if (box.Contains(point)) return true;
            }
        }
        return false;
    }

    /// The ghost that the arc shows where the item would land, while it is shown.
    Ref<SceneObject> DrawnGhost() const {
        const auto ghost = fork->BezierLineRenderer()->Ghost();
        return ghost && ghost->Owner()->ActiveInHierarchy() ? ghost->Owner() : nullptr;
    }

    /// Pulls the item back, watching the arc, until its ghost sits on the cake; then lets go.
    void FlickByEye(const Ref<ItemFlickSlot>& slot) {
        const Vector2 origin =
            Spot(slot->CurrentItem()->DecorationObject()->GetComponentInChildren<Renderer>()->WorldBounds().center)
                .pixels;
        player.Press(origin);
        // A finger a little off takes the item beside the one it went for, as a person's would: that one flies.
        const Ref<ItemFlickSlot> held = fork->SelectedSlot();
        if (fork->CurrentControllerState() != State::Aiming || !held || !held->CurrentItem()) return player.Release();
        const Ref<ItemFlickObject> flying = held->CurrentItem();
        const Ref<DecorationObject> item = flying->DecorationObject();
        const float range = fork->ControlRange();
        bool onCake = false;
        for (int attempt = 0; attempt < 12 && !onCake; ++attempt) {
            const Vector2 pull(player.random.Range(-0.5f, 0.5f), player.random.Range(-0.9f, -0.3f));
            player.MoveTo(origin + pull * range, 0.3f);
            player.Hold(0.1f);
            onCake = DrawnGhost() && IsDrawnOnCake(DrawnGhost()->Position());
        }
        ++flicks;
        if (flicks == 3) player.Shot("aiming");
        const Ref<SceneObject> ghost = DrawnGhost();
        const Vector3 landing = ghost ? ghost->Position() : Vector3(0);
        player.Release();
        if (!onCake) return;
        player.WaitUntil([&] { return !flying || !flying->IsFlicking(); }, 3);
        if (flicks <= 4) player.Shot("landed");
        const auto isThere = [&] {
            return item && item->IsAttached && Distance(item->Owner()->Position(), landing) < 0.05f;
        };
        const bool there = isThere();
        // What lands may still fall off once the cake's own weight and the next flicks have pushed it.
        if (there) player.Wait(0.6f);
        fmt::print(stderr, "Flicking: a flick on the cake {} where its arc showed\n",
                   !there      ? "did not land"
                   : isThere() ? "landed and stayed"
                               : "landed, then fell off");
    }

    void Flick(const Ref<ItemFlickSlot>& slot) {
        if (player.IsHand()) return FlickByEye(slot);
        const Vector2 origin = Spot(slot->Owner()->Position() + Vector3(0, 0.06f, 0)).pixels;
        player.Press(origin);
        player.Hold(0.1f);
        const float range = fork->ControlRange();
        ++flicks;
        if (player.IsSloppy()) {
            const Vector2 to =
                origin + Vector2(player.random.Range(-0.8f, 0.8f), player.random.Range(-1.0f, 0.1f)) * range;
            player.MoveTo(to, 0.25f);
            player.Release();
            player.Wait(0.3f);
            return;
        }
        std::vector<Vector3> taken;
        for (const Vector3& local : landed) taken.push_back(Root()->TransformPoint(local));
        Vector2 best = origin + Vector2(0, -0.5f) * range;
        float bestScore = -1;
        for (int attempt = 0; attempt < 14 && bestScore < 0.45f; ++attempt) {
            const Vector2 offset(player.random.Range(-0.6f, 0.6f), player.random.Range(-0.8f, -0.25f));
            player.MoveTo(origin + offset * range, 0.06f);
            player.Frame();
            const float score = JudgeLanding(taken);
            if (score > bestScore) {
                bestScore = score;
                best = origin + offset * range;
            }
        }
        player.MoveTo(best, 0.12f);
        player.Hold(0.15f);
        if (flicks == 3) player.Shot("aiming");
        if (fork->BezierLineRenderer()->Alignment().IsValid)
            landed.push_back(Root()->InverseTransformPoint(fork->BezierLineRenderer()->Alignment().Position()));
        player.Release();
        player.Wait(0.4f);
    }

    /// What turns with the cake.
    Ref<SceneObject> Root() const { return game->Turntable()->LazySusanStick()->Owner(); }

    Player& player;
    Ref<FlickingAssemblyMiniGame> game;
    Ref<ItemFlickController> fork;
    /// Where the careful player's items went, on the turning table.
    std::vector<Vector3> landed;
    int flicks = 0;
};

void PlayFlicking(Player& player, Ref<FlickingAssemblyMiniGame> game) {
    Flicker(player, game).Play();
}

}

void AddFlickingBot(Bots& bots) {
    bots.Add<FlickingAssemblyMiniGame>(&PlayFlicking);
}

}
