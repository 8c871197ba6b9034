#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/Svc.h"
#include "game/minigames/core/turntable/LazySusanNoPhysics.h"
#include "game/minigames/shaping/sculpting/SculptingMiniGame.h"
#include "game/minigames/shaping/sculpting/SculptingTarget.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/VirtualizedCamera.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

/// Rubs each piece in rows across the side that faces the camera, then turns the table a quarter and does the next.
class Sculptor {
public:
    Sculptor(Player& player, Ref<SculptingMiniGame> game) : player(player), game(game) {}

    void Play() {
        for (int step = 0; step < game->StepCount(); ++step) {
            player.Await("the pieces of the step", [&] { return game->IsStepPlayable(); }, 30);
            // A careful player goes round and round while there is time; a sloppy one rubs the front once.
            for (int side = 0; side == 0 || (!player.IsSloppy() && game->GetRemainingStepTime() > 6); ++side) {
                for (const Ref<SculptingTarget>& piece : game->SculptingTargets()) Rub(piece);
                if (side == 1 && step == 0) player.Shot("half-sculpted");
                if (!player.IsSloppy()) TurnTable();
            }
            player.Shot("sculpted");
            player.SlideToFinish();
        }
    }

private:
    /// The part of the piece that the camera sees, as a box on the screen.
    static std::optional<Rect> FrontOnScreen(const SculptingTarget& piece) {
        const Ref<Camera> camera = Svc::Camera()->MainCamera()->GetCamera();
        const SceneObject& object = *piece.Owner();
        std::optional<Rect> box;
        for (int i = 0; i < piece.VertexCount(); i += 7) {
            const Vector3 world = object.TransformPoint(piece.GetVertex(i));
            const Vector3 normal = object.TransformDirection(piece.NativeNormals()[i]);
            if (Dot(normal, camera->Owner()->Position() - world) <= 0) continue;
            const Vector2 at = Spot(world).pixels;
            box = box ? Rect::FromMinMax(glm::min(box->Min(), at), glm::max(box->Max(), at)) : Rect::FromMinMax(at, at);
        }
        return box;
    }

    void Rub(const Ref<SculptingTarget>& piece) {
        const std::optional<Rect> found = FrontOnScreen(*piece);
        if (!found) return;
        // A little inside, so that rows begin on the dough.
        const Vector2 inset = found->Size() * 0.12f;
        const Rect box = Rect::FromMinMax(found->Min() + inset, found->Max() - inset);
        const int rows = player.IsSloppy() ? 2 : 5;
        const float seconds = player.IsSloppy() ? 1.2f : 3;
        // A stroke begins only with a press on the dough.
        player.Press(box.Center());
        player.MoveTo(Vector2(box.Min().x, box.Max().y), 0.2f);
        player.Trace(seconds, [&](float t) {
            const float row = t * float(rows);
            const float along = std::fmod(row, 1.0f);
            const float x = int(row) % 2 == 0 ? along : 1 - along;
            return Spot(box.Min() + box.Size() * Vector2(x, 1 - t));
        });
        player.Release();
    }

    /// A quarter of a turn, by dragging the plate in front of the dough.
    void TurnTable() {
        const Vector3 plate = game->LazySusan()->Owner()->Position();
        const Vector3 edge = plate + Vector3(0, 0, -0.5f);
        const float quarter = 90.0f / 260 * float(Screen::Width());
        player.Drag(Spot(edge + Vector3(0.25f, 0, 0)),
                    Vector2(Spot(edge + Vector3(0.25f, 0, 0)).pixels.x - quarter, Spot(edge).pixels.y), 0.5f);
        player.Wait(0.4f);
    }

    Player& player;
    Ref<SculptingMiniGame> game;
};

void PlaySculpting(Player& player, Ref<SculptingMiniGame> game) {
    Sculptor(player, game).Play();
}

}

void AddSculptingBot(Bots& bots) {
    bots.Add<SculptingMiniGame>(&PlaySculpting);
}

}
