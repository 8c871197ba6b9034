#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/Svc.h"
#include "game/minigames/core/turntable/LazySusan.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/decorating/objects/PlacementController.h"
#include "game/minigames/decorating/objects/SnappingPoint.h"
#include "game/minigames/shaping/connecting/ConnectingMiniGame.h"
#include "game/minigames/shaping/connecting/ConnectingSpawner.h"
#include "presentation/cameras/CremioCameraService.h"
#include "presentation/cameras/VirtualizedCamera.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

/// Carries each part to a free socket of the model, first turning the table by its near edge until that socket faces
/// the player; a sloppy player drops one somewhere near and moves on, from wherever the table stands.
class Builder {
public:
    Builder(Player& player, Ref<ModelingConnectingMiniGame> game) : player(player), game(game) {}

    void Play() {
        for (int step = 0; step < game->StepCount(); ++step) {
            player.Await("the parts of the step", [&] { return game->IsStepPlayable(); }, 30);
            player.Wait(0.5f);
            const auto parts = game->Spawner()->DecorationObjects();
            const auto pinned = [&] {
                return std::ranges::count_if(parts, [](const Ref<DecorationObject>& part) {
                    return part && part->IsSnapped() && HasPin(*part);
                });
            };
            const auto toPutOn = std::ranges::count_if(
                parts, [](const Ref<DecorationObject>& part) { return part && HasPin(*part) && !part->IsAttached; });
            if (player.IsHand())
                BuildByEye();
            else
                BuildKnowingTheSockets(parts);
            player.Shot("built");
            partsOnModels += int(pinned());
            partsInAll += int(toPutOn);
            if (player.IsHand())
                fmt::print(stderr, "Connecting: {} of {} parts on the models so far; {} of {} carries snapped\n",
                           partsOnModels, partsInAll, snapped, carried);
            player.SlideToFinish();
        }
    }

private:
    /// The words of a name such as "CartWheelRed", without its numbers.
    static std::set<std::string> Words(const std::string& name) {
        std::set<std::string> words;
        std::string word;
        for (const char c : name + "A") {
            if ((std::isupper(c) || std::isdigit(c)) && !word.empty()) words.insert(std::exchange(word, {}));
            if (!std::isdigit(c)) word += c;
        }
        return words;
    }

    /// How well the socket's name says that it is the part's: by the words they share, and less if it names another
    /// part that is still to be put on; as a player reads the example, which shows a wheel where the wheels go.
    int Affinity(const DecorationObject& part, const SnappingPoint& socket) const {
        const auto shared = [&](const std::string& partName) {
            const auto own = Words(partName);
            return int(
                std::ranges::count_if(Words(socket.Owner()->Name()), [&](const auto& w) { return own.contains(w); }));
        };
        const int mine = shared(part.Owner()->Name());
        if (mine > 0) return mine * 2;
        for (const Ref<DecorationObject>& other : game->Spawner()->DecorationObjects()) {
            if (other && !other->IsAttached && shared(other->Owner()->Name()) > 0) return -1;
        }
        return 0;
    }

    /// A socket on the model that no pin has taken, whose kind the part's pin fits, and the one whose name suits it
    /// best; of those, the last one of the parts put on last, so that what goes on a part that was just put on goes
    /// there.
    Ref<SnappingPoint> FreeSocket(const DecorationObject& part) const {
        std::vector<Ref<SnappingPoint>> sockets;
        for (const Ref<PlacementObject>& placed : game->Spawner()->GetAttachedObjects()) {
            const auto own = placed->Owner()->GetComponentsInChildren<SnappingPoint>();
            sockets.insert(sockets.end(), own.begin(), own.end());
        }
        const auto pins = part.Owner()->GetComponentsInChildren<SnappingPoint>();
        Ref<SnappingPoint> best;
        int bestAffinity = 0;
        for (const Ref<SnappingPoint>& socket : sockets | std::views::reverse) {
            if (socket->IsConnected() || socket->Owner()->IsDescendantOf(part.Owner())) continue;
            const bool fits = std::ranges::any_of(pins, [&](const Ref<SnappingPoint>& pin) {
                return !pin->IsConnected() && CanConnect(pin->ConnectionType(), socket->ConnectionType());
            });
            const int affinity = fits ? Affinity(part, *socket) : 0;
            if (fits && (!best || affinity > bestAffinity)) best = socket, bestAffinity = affinity;
        }
        return best;
    }

    static Vector3 CameraPosition() { return Svc::Camera()->MainCamera()->GetCamera()->Owner()->Position(); }

    /// How far the table must turn for the socket to point `aside` degrees away from the camera; none for one that
    /// points up or down, which is reached from every side.
    static float TurnToFace(const SnappingPoint& socket, float aside = 0) {
        const Vector3 out = ProjectOnPlane(socket.Owner()->Up(), Axis::Up);
        const Vector3 toCamera = ProjectOnPlane(CameraPosition() - socket.Position(), Axis::Up);
        if (Length(out) < 0.5f || Length(toCamera) < 0.01f) return 0;
        return std::remainder(SignedAngle(out, toCamera, Axis::Up) + aside, 360.0f);
    }

    /// Whether a part carried from the camera's side would reach the socket before it met anything else.
    static bool IsInView(const SnappingPoint& socket) {
        const Vector3 from = CameraPosition(), to = socket.Position();
        const auto hit = Physics::SphereCast({from, Normalized(to - from)}, PartRadius, Distance(from, to) + 0.1f,
                                             {.includeTriggers = false});
        return !hit || Distance(hit->point, to) < PartRadius * 1.8f;
    }

    /// Turns the table until the socket can be reached: facing the player if nothing is in front of it, or else
    /// half turned away, to reach round what is.
    void Face(const Ref<SnappingPoint>& socket) {
        if (TurnToFace(*socket) == 0 || (IsInView(*socket) && std::abs(TurnToFace(*socket)) < 30)) return;
        for (const float aside : {0.0f, 50.0f, -50.0f, 80.0f, -80.0f}) {
            Turn(socket, aside);
            if (!socket || !game->IsStepPlayable() || IsInView(*socket)) return;
        }
    }

    /// Drags along the near edge of the plate, slowly enough not to fling it, and holds still before letting go;
    /// which way a drag turns it is learnt from the first one.
    void Turn(const Ref<SnappingPoint>& socket, float aside) {
        const Ref<SceneObject> table = game->Spawner()->GetLazySusan()->Owner();
        for (int tries = 0; tries < 3 && game->IsStepPlayable(); ++tries) {
            const float degrees = TurnToFace(*socket, aside);
            if (std::abs(degrees) < 15) return;
            const Vector3 edge = table->Position() + Vector3(0, 0.03f, -0.34f);
            const Vector2 from = Spot(edge).pixels;
            const float width = float(Screen::Size().x);
            const float reach = std::clamp(degrees * dragDirection / DegreesAcrossScreen, -0.45f, 0.45f) * width;
            player.Press(edge);
            player.MoveTo(from + Vector2(reach, 0), std::abs(reach) / width * 2.5f + 0.2f);
            player.Hold(0.2f);
            player.Release();
            player.Wait(0.6f);
            // The step may have ended meanwhile, and taken the model away.
            if (!socket || !game->IsStepPlayable()) return;
            if (std::abs(TurnToFace(*socket, aside)) > std::abs(degrees)) dragDirection = -dragDirection;
        }
    }

    void Carry(const Ref<DecorationObject>& part, Vector3 to) {
        player.Press(part->GetComponentInChildren<SphereCollider>()->WorldBounds().center);
        player.MoveTo(Spot(to).pixels - PlacementController::PlacementRayScreenOffset(), 0.5f);
        player.Hold(0.3f);
        player.Release();
        player.Wait(0.4f);
    }

    /// Each part straight to a free socket that suits it.
    void BuildKnowingTheSockets(const std::vector<Ref<DecorationObject>>& parts) {
        for (const Ref<DecorationObject>& part : parts) {
            if (!part || part->IsAttached) continue;
            const Ref<SnappingPoint> socket = FreeSocket(*part);
            if (!socket) continue;
            if (!player.IsSloppy()) Face(socket);
            if (!socket || !game->IsStepPlayable()) break;
            const Vector3 at = socket->Position();
            Carry(part, player.IsSloppy() ? at + player.random.InsideUnitSphere() * 0.25f : at);
            if (player.IsSloppy()) break;
            // Stems first, then what goes on them.
            if (game->Spawner()->DecorationObjects().size() > 3) player.Wait(0.2f);
        }
    }

    /// As a person builds, who knows the sockets only as the places where a part clicks in: each part beside the
    /// table is carried over the model as it is drawn, and felt across it until it clicks; one that clicks nowhere is
    /// put back, and the table is turned a quarter before the next round, to show the model's other side.
    void BuildByEye() {
        for (int round = 0; round < MostRounds && game->IsStepPlayable(); ++round) {
            bool left = false;
            for (const Ref<DecorationObject>& part : game->Spawner()->DecorationObjects()) {
                if (!game->IsStepPlayable()) return;
                if (part && !part->IsAttached && HasPin(*part) && IsOnScreen(*part)) left = !FeelOnto(part) || left;
            }
            if (!left) return;
            TurnBy(90);
        }
    }

    /// Where the drawn pieces are on the screen, as the rectangle round them, from the bottom left.
    static std::pair<Vector2, Vector2> Outline(std::span<const Ref<Renderer>> renderers) {
        Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
        for (const Ref<Renderer>& renderer : renderers) {
            const Bounds bounds = renderer->WorldBounds();
            const Vector3 e = bounds.Extents();
            for (int corner = 0; corner < 8; ++corner) {
                const Vector2 seen = Spot(bounds.center + Vector3(corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y,
                                                                  corner & 4 ? e.z : -e.z))
                                         .pixels;
                low = glm::min(low, seen), high = glm::max(high, seen);
            }
        }
        return {low, high};
    }

    std::vector<Ref<Renderer>> DrawnModel() const {
        std::vector<Ref<Renderer>> drawn;
        for (const Ref<PlacementObject>& placed : game->Spawner()->GetAttachedObjects()) {
            for (const Ref<Renderer>& renderer : placed->Owner()->GetComponentsInChildren<Renderer>())
                if (renderer->IsActiveAndEnabled()) drawn.push_back(renderer);
        }
        return drawn;
    }

    static bool IsOnScreen(const DecorationObject& part) {
        const Ref<Renderer> drawn = part.GetComponentInChildren<Renderer>();
        if (!drawn) return false;
        const Vector2 at = Spot(drawn->WorldBounds().center).pixels;
        return at.x > 0 && at.y > 0 && at.x < float(Screen::Width()) && at.y < float(Screen::Height());
    }

    /// Carries the part over the model's drawn outline, row by row from the top, until it is seen to click into
    /// place; whether it did. One that doesn't is laid back where it was taken.
    bool FeelOnto(const Ref<DecorationObject>& part) {
        const Ref<Renderer> drawn = part->GetComponentInChildren<Renderer>();
        const auto model = DrawnModel();
        if (!drawn || model.empty()) return false;
        const Vector2 takenAt = Spot(drawn->WorldBounds().center).pixels;
        player.Press(drawn->WorldBounds().center);
        const auto seen = [&] { return part ? Spot(drawn->WorldBounds().center).pixels : player.FingerPosition(); };
        const auto clicked = [&] { return !part || part->IsSnapped(); };

        auto [low, high] = Outline(model);
        const Vector3 middle = Lerp(model.front()->WorldBounds().center, model.back()->WorldBounds().center, 0.5f);
        const float apart =
            std::clamp(glm::distance(Spot(middle).pixels, Spot(middle + Axis::Right * RowsApart).pixels), 10.0f, 60.0f);
        const auto [partLow, partHigh] = Outline(std::span(&drawn, 1));
        const Vector2 margin = glm::min((partHigh - partLow) * 0.5f, Vector2(apart));
        low -= margin, high += margin;
        const int rows = std::max(1, int(std::ceil((high.y - low.y) / apart)));
        const float width = high.x - low.x, length = width * float(rows + 1) + (high.y - low.y);
        // Row by row from the top, to and fro, where the part's drawn middle is to go.
        const auto along = [&](float t) {
            const float walked = t * length;
            const int row = std::min(rows, int(walked / (width + apart)));
            const float across = std::clamp(walked - float(row) * (width + apart), 0.0f, width) / width;
            return Vector2(row % 2 == 0 ? Lerp(low.x, high.x, across) : Lerp(high.x, low.x, across),
                           high.y - float(row) * apart);
        };
        player.Guide(seen, [&] { return along(0); }, apart / 2, 1.5f);
        const bool over =
            clicked() || player.TraceUntil(
                             length / (apart * 0.8f) * Player::FrameTime,
                             [&](float t) { return Spot(along(t) + player.FingerPosition() - seen()); }, clicked);
        if (over && carried < 3) player.Shot("held");
        ++carried;
        if (!over) player.Guide(seen, [&] { return takenAt; }, 12, 1.5f);
        player.Release();
        player.Wait(0.4f);
        if (part && part->IsSnapped()) ++snapped;
        return over;
    }

    /// Drags along the near edge of the plate, across as much of the screen as turns it so far.
    void TurnBy(float degrees) {
        const Ref<SceneObject> table = game->Spawner()->GetLazySusan()->Owner();
        const Vector3 edge = table->Position() + Vector3(0, 0.03f, -0.34f);
        const float width = float(Screen::Size().x);
        const float reach = std::clamp(degrees / DegreesAcrossScreen, -0.45f, 0.45f) * width;
        player.Press(edge);
        player.MoveTo(Spot(edge).pixels + Vector2(reach, 0), std::abs(reach) / width * 2.5f + 0.2f);
        player.Hold(0.2f);
        player.Release();
        player.Wait(0.6f);
    }

    static bool HasPin(const DecorationObject& part) {
        return std::ranges::any_of(part.Owner()->GetComponentsInChildren<SnappingPoint>(),
                                   [](const auto& point) { return point->ConnectionType() == ConnectionType::Male; });
    }

    int carried = 0, snapped = 0, partsOnModels = 0, partsInAll = 0;

    /// Roughly how far a drag across the whole screen turns the table.
    static constexpr float DegreesAcrossScreen = 260;
    /// About the size of the smaller parts.
    static constexpr float PartRadius = 0.07f;
    /// How far apart the rows are that a hand feels across a model, in the world: a little less than a socket's reach.
    static constexpr float RowsApart = 0.08f;
    /// The front, the three other sides, and the front again.
    static constexpr int MostRounds = 5;

    Player& player;
    Ref<ModelingConnectingMiniGame> game;
    float dragDirection = 1;
};

void PlayConnecting(Player& player, Ref<ModelingConnectingMiniGame> game) {
    Builder(player, game).Play();
}

}

void AddConnectingBot(Bots& bots) {
    bots.Add<ModelingConnectingMiniGame>(&PlayConnecting);
}

}
