/*
 * Plays the assembly mini-game by taking decorations from the belt and putting them on the cake
 * until enough are on or time runs short. PlayAssembly builds a Decorator for one game, and its
 * Play loops: ChooseFromBelt picks an item, Place carries it to a spot, and ChoosePlace finds that
 * spot by casting rays at the cake. What was used and where it went is remembered, which steers
 * later choices towards new items and free room. A sloppy player skips most of this care, and a
 * hand player aims by what is drawn on the screen.
 */
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/Svc.h"
#include "game/minigames/building/assembly/AssemblyBakingGoals.h"
#include "game/minigames/building/assembly/AssemblyMiniGame.h"
#include "game/minigames/core/configs/MiniGameSequenceConfig.h"
#include "game/minigames/core/session/GameController.h"
#include "game/minigames/decorating/objects/DecorationConfig.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "presentation/cameras/CremioCameraService.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

using Behaviour = DecorationConfig::SpecialPlacementBehaviour;

/// What belongs on the very top.
bool IsTopper(const DecorationConfig& item) {
    return item.Name() == "Temple" || item.Name() == "EiffelTower" || item.Name().starts_with("CoffeeCup");
}

class Decorator {
public:
    Decorator(Player& player, Ref<AssemblyMiniGame> game) : player(player), game(game), root(game->CakeResultRoot()) {
        // What the goals that were shown before the cake ask for by name.
        if (const auto challenge = Svc::GameController()->LastPlayedSequenceConfig) {
            // The list stays empty without a last played challenge or such a goal, and play then
            // ends at the usual count. An item listed twice does no harm, since it is only checked
            // for having been used.
            for (const Ref<BakingGoalConfig>& goal : challenge->GetBakingGoalConfigs()) {
                if (const auto required = goal.As<AssemblyRequiredItemsBakingGoalConfig>())
                    wanted.insert(wanted.end(), required->RequiredDecorations().begin(),
                                  required->RequiredDecorations().end());
            }
        }
    }

    void Play() {
        const int most = player.IsSloppy() ? 6 : 18;
        // Having put on enough, a careful player still waits for what the goals ask for, while there is time.
        while ((placed < most && TimeLeft() > 4) || (!player.IsSloppy() && IsWaitingFor() && TimeLeft() > 10)) {
            // The room left falls to zero or below during the extra wait for wanted items. With 18
            // put on it is 0, which tells the choice to accept nothing but those.
            const Ref<DecorationObject> item = ChooseFromBelt(most - placed);
            item ? Place(item) : player.Wait(0.2f);
        }
        player.Shot("decorated");
        if (player.IsHand()) {
            // Not every release has to end in an attached decoration, so the two counts are
            // printed side by side.
            const auto attached = std::ranges::count_if(Scenes::FindComponents<DecorationObject>(),
                                                        [](const auto& item) { return item->IsAttached; });
            fmt::print(stderr, "Assembly: {} put on, {} decorations attached\n", placed, attached);
        }
        player.SlideToFinish();
    }

private:
    // Counted from the making of the Decorator, not from the game's own clock.
    float TimeLeft() const { return game->MaxTime() - (Time::Now() - start); }
    bool IsWaitingFor() const {
        return std::ranges::any_of(wanted, [&](const auto& item) { return std::ranges::count(used, item) == 0; });
    }

    /// Something in the middle of the belt. A careful player first wants one of each, has no use for tricks, and once
    /// there is no room left, takes only what a goal still asks for.
    Ref<DecorationObject> ChooseFromBelt(int roomLeft) const {
        for (const auto& item : Scenes::FindComponents<DecorationObject>()) {
            const Vector3 at = item->Owner()->Position();
            // Limits the choice to free items within 0.6 of the middle, at a height of 0.1 or more
            // and no further back than z = -1.
            if (!item->IsInteractable() || item->IsAttached || std::abs(at.x) > 0.6f || at.y < 0.1f || at.z > -1)
                continue;
            const DecorationConfig& config = *item->DecorationConfig();
            const auto times = std::ranges::count(used, item->DecorationConfig());
            // A topper is allowed once. Other items may come twice, except when fewer than 10
            // places and more than 30 seconds are left: with 9 places and 40 seconds a second one
            // is refused, with 9 and 20 it is taken.
            const int allowed = IsTopper(config) || (roomLeft < 10 && TimeLeft() > 30) ? 1 : 2;
            if (roomLeft <= 0) {
                if (times == 0 && std::ranges::count(wanted, item->DecorationConfig()) > 0) return item;
                continue;
            }
            if (player.IsSloppy() || (!config.isTrickItem && times < allowed)) return item;
        }
        return nullptr;
    }

    /// The first solid thing along a ray, if it is a bare part of the cake.
    std::optional<RaycastHit> CakeAlong(const Ray& ray) const {
        const auto hit = Physics::Raycast(ray, Infinity, {.includeTriggers = false});
        // A sphere of radius 0.08 is centred 0.09 off the surface, so it clears a flat surface by
        // 0.01. One overlapping collider is still accepted; two or more mean that something stands
        // there.
        const bool bare =
            hit && hit->collider->Owner()->IsDescendantOf(root->Parent()) &&
            Physics::OverlapSphere(hit->point + hit->normal * 0.09f, 0.08f, {.includeTriggers = false}).size() < 2;
        return bare ? hit : std::nullopt;
    }

    /// Whether something carried there would land on another decoration first.
    static bool IsCovered(Vector3 point) {
        // Looks from the camera through the place's pixel, with a sphere instead of a thin ray so
        // that near misses count as covered too.
        const Ray sight = Svc::Camera()->MainCamera()->GetCamera()->ScreenPointToRay(Spot(point).pixels);
        const auto hit = Physics::SphereCast(sight, 0.07f, Infinity, {.includeTriggers = false});
        const auto other = hit ? hit->collider->GetComponentInParent<DecorationObject>() : nullptr;
        return other && other->IsInteractable();
    }

    /// Of a few free places on the near side, the one furthest from what is there already.
    Vector3 ChoosePlace(const DecorationConfig& item) {
        const Vector3 base = root->Position();
        // A topper goes to the centre if the ray from above meets bare cake there. Otherwise it is
        // placed by the search below like any other item.
        if (const auto top = CakeAlong({base + Axis::Up * 3.0f, Axis::Down}); top && IsTopper(item)) return top->point;
        const bool onSide = item.placementBehaviour == Behaviour::AlignToSurfaceLeftRight ||
                            (item.placementBehaviour == Behaviour::AlignToSurface && player.random.Value() < 0.6f);
        // Kept if none of the 40 attempts finds a usable place.
        Vector3 best = base + Axis::Back * 0.7f;
        float bestRoom = 0;
        for (int attempt = 0; attempt < 40; ++attempt) {
            // A direction of length one within 62 degrees to either side of the back axis, the
            // side that this search treats as near.
            const Vector3 outward = AngleAxis(player.random.Range(-62.0f, 62.0f), Axis::Up) * Axis::Back;
            // For the side, the ray starts one unit out at a random height and points inward. For
            // the top, it starts three units up, 0.25 to 0.72 from the centre, and points down.
            const auto hit = CakeAlong(
                onSide ? Ray{base + outward + Axis::Up * player.random.Range(0.04f, 0.8f), -outward}
                       : Ray{base + outward * player.random.Range(0.25f, 0.72f) + Axis::Up * 3.0f, Axis::Down});
            // A normal with y above 0.7 leans less than about 46 degrees from upright and counts
            // as top. Hits on the wrong kind of surface are dropped.
            if (!hit || (hit->normal.y > 0.7f) == onSide || IsCovered(hit->point)) continue;
            // The room is the distance to the nearest earlier place: with others at 0.3 and 0.5 it
            // is 0.3. With none yet it stays infinite, so the first usable hit wins.
            float room = Infinity;
            for (const Vector3& other : places)
                room = std::min(room, Distance(root->TransformPoint(other), hit->point));
            if (room <= bestRoom) continue;
            bestRoom = room;
            best = hit->point;
        }
        return best;
    }

    void Place(const Ref<DecorationObject>& item) {
        const Vector3 place = player.IsSloppy()
                                  ? root->Position() + player.random.InsideUnitSphere() * 0.7f + Axis::Up * 0.4f
                                  : ChoosePlace(*item->DecorationConfig());
        if (player.IsHand()) {
            // Taken where it is drawn, and moved until it is drawn over the place.
            auto drawn = [&item, seen = Vector2(0)]() mutable {
                // Once the item is gone, the last pixel it was seen at is given, so the guiding
                // does not read a destroyed object.
                return item ? seen = Spot(item->GetComponentInChildren<Renderer>()->WorldBounds().center).pixels : seen;
            };
            player.Press([&] { return Spot(drawn()); });
            player.Guide(drawn, [&] { return Spot(place).pixels; }, 4);
        } else {
            player.Press(item->GetComponentInChildren<SphereCollider>()->WorldBounds().center);
            // The offset is taken off so that the pointer plus the offset falls on the place's
            // pixel.
            player.MoveTo(Spot(place).pixels - PlacementController::PlacementRayScreenOffset());
        }
        player.Hold(0.2f);
        // Photographs the fifth item while it is still held.
        if (placed == 4) player.Shot("carrying");
        player.Release();
        used.push_back(item->DecorationConfig());
        // Stored relative to the cake, so that the distances stay right if the cake moves or
        // turns; ChoosePlace converts back to world space. It is the place aimed for, whether or
        // not the item stuck.
        places.push_back(root->InverseTransformPoint(place));
        ++placed;
    }

    Player& player;
    Ref<AssemblyMiniGame> game;
    Ref<SceneObject> root;
    // Set when the object is built, which is why PlayAssembly makes it right before playing.
    const float start = Time::Now();
    int placed = 0;
    std::vector<Ref<DecorationConfig>> used, wanted;
    /// In the cake's space.
    std::vector<Vector3> places;
};

void PlayAssembly(Player& player, Ref<AssemblyMiniGame> game) {
    Decorator(player, game).Play();
}

}

// Ties the bot to the mini-game's type, by which it is registered.
void AddAssemblyBot(Bots& bots) {
    bots.Add<AssemblyMiniGame>(&PlayAssembly);
}

}
