/*
 * Paints the models on a turntable as a test player. Each round waits until painting is possible,
 * measures the parts as upright cylinders, strokes them with the finger, slides to finish and
 * waits for the step or sub-step to change. The careful player picks a pot for each band and for
 * the top, and turns the table between passes; the sloppy one scribbles without choosing a pot.
 * Where a press lands decides what it does: on a part it paints, on the plate beside it it turns
 * the table.
 */
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "game/minigames/core/turntable/LazySusanNoPhysics.h"
#include "game/minigames/painting/brushes/ModelPainter.h"
#include "game/minigames/painting/brushes/ModelPainterBrushSelector.h"
#include "game/minigames/painting/modelpainting/ModelPaintingMiniGame.h"
#include "game/minigames/painting/modelpainting/PaintBrushSequence.h"
#include "tests/playtest/Bots.h"

namespace Corvane::Project {
namespace {

using Game = ModelPaintingMiniGame;

/// The parts on the turntable now, as the cylinder round each that a finger can reach.
struct Part {
    // The centre of the foot, so heights are measured up from here.
    Vector3 base;
    float radius, height;
};

std::vector<Part> PartsInPlay(const Ref<Game>& game) {
    std::vector<Part> parts;
    for (const Ref<Paintable>& paintable : game->Paintables()) {
        // Empty entries, parts without a collider and inactive ones are passed over, so the result
        // may be empty and then nothing is painted.
        const auto collider = paintable ? paintable->GetComponent<Collider>() : nullptr;
        if (!collider || !paintable->Owner()->ActiveInHierarchy()) continue;
        const Bounds bounds = collider->WorldBounds();
        const Vector3 size = bounds.size;
        // Half the shorter horizontal side, so the cylinder stays inside the box: a part 1.0 by
        // 0.6 gets a radius of 0.3.
        parts.push_back({{bounds.center.x, bounds.Min().y, bounds.center.z}, std::min(size.x, size.z) / 2, size.y});
    }
    return parts;
}

// All three have to hold before a stroke: the game is playing, it isn't between steps, and the
// painter is enabled.
bool CanPaint(const Ref<Game>& game) {
    return game->IsPlaying() && !game->IsAdvancingStep() && game->GetModelPainter()->Enabled();
}

// Taps the first pot of the channel. With no such pot it does nothing, and the brush stays as it
// was.
void PickPot(Player& player, const Ref<Game>& game, int channel) {
    for (const auto& pot : Scenes::FindComponents<ModelPainterBrushSelector>()) {
        if (int(pot->BrushChannel()) != channel) continue;
        player.Tap(pot->GetComponent<Collider>()->WorldBounds().center);
        return;
    }
}

/// The reference's bands round the side, from the foot up, as shares of the height, and the pot of each.
struct Band {
    float from, to;
    int pot;
};
constexpr Band Bands[] = {{0, 0.45f, 0}, {0.45f, 0.8f, 1}, {0.8f, 1, 2}};
/// The top's pot.
constexpr int TopPot = 3;

/// Rows across the near side of a part within a band, each begun on the part: a press that began beside it would turn
/// the table instead.
void PaintBand(Player& player, const Part& part, Band band, bool shot = false) {
    // A point on the cylinder, as seen on the screen: 0 degrees is straight towards negative z,
    // the near side, and positive angles go towards positive x.
    const auto onSide = [&](float degrees, float y) {
        const float angle = glm::radians(degrees);
        return Spot(part.base + Vector3(std::sin(angle) * part.radius, y, -std::cos(angle) * part.radius));
    };
    const float low = part.height * band.from, high = part.height * band.to;
    // Rows are at most 0.07 apart, and there is at least one. A part 0.4 high has a lowest band of
    // 0.18, which makes three rows, at 0.03, 0.09 and 0.15.
    const int rows = std::max(1, int(std::ceil((high - low) / 0.07f)));
    player.Press(onSide(0, (low + high) / 2));
    for (int row = 0; row < rows; ++row) {
        const float y = Lerp(low, high, (float(row) + 0.5f) / float(rows));
        // Alternate rows run in opposite directions, so the finger only has a short way to go from
        // the end of one to the start of the next.
        const float from = row % 2 == 0 ? -68.0f : 68.0f;
        player.MoveTo(onSide(from, y), 0.1f);
        player.Trace(0.5f, [&](float t) { return onSide(Lerp(from, -from, t), y); });
        if (shot && row == 0) player.Shot("mid-stroke");
    }
    player.Release();
}

void PaintTop(Player& player, const Part& part) {
    const auto onTop = [&](float t) {
        // A spiral of three rounds that narrows from 0.8 of the radius to 0.06, so it begins
        // inside the rim and ends near the middle.
        const float angle = t * 6 * Pi, reach = part.radius * (0.8f - 0.74f * t);
        return Spot(part.base + Vector3(std::cos(angle) * reach, part.height, std::sin(angle) * reach));
    };
    player.Press(onTop(0));
    player.Trace(1.2f, onTop);
    player.Release();
}

/// A drag along the plate in front of the part turns the table a quarter.
void TurnQuarter(Player& player, const Part& part) {
    // Just above the foot and 0.22 clear of the part, so that the press takes hold of the plate
    // and doesn't paint.
    const Vector3 front = part.base + Vector3(0, 0.01f, -part.radius - 0.22f);
    const Vector2 from = Spot(front).pixels;
    player.Press(front);
    player.MoveTo(from + Vector2(float(Screen::Size().x) * 0.35f, 0), 0.4f);
    player.Hold(0.15f);
    player.Release();
    player.Wait(0.2f);
}

void PlayCarefully(Player& player, const Ref<Game>& game) {
    // The step of the loop runs on continue too, so frames go by while painting isn't possible.
    for (;; player.Frame()) {
        if (!CanPaint(game)) continue;
        // The mixed colours are being brought in: a careful player watches the first splash.
        if (!Scenes::FindComponents<PaintBrushEffect>().empty() && game->CurrentStepIndex() == 0) {
            player.Wait(0.3f);
            player.Shot("brush-show");
        }
        // Remembered before painting, so that the wait at the end can tell when the game has moved
        // on.
        const int step = game->CurrentStepIndex();
        const bool sides = game->IsInSubSteps();
        const int side = game->SubStepIndex();
        // In sub-steps one pass is enough. Otherwise there are four, with the table turned after
        // each of the first three, and the top is painted only in the first.
        for (int turn = 0; turn < (sides ? 1 : 4); ++turn) {
            for (const Band band : Bands) {
                PickPot(player, game, band.pot);
                // The parts are measured again for each band, so strokes follow where they are
                // after a turn.
                for (const Part& part : PartsInPlay(game)) PaintBand(player, part, band, band.pot == 1 && turn == 1);
            }
            if (turn == 0) {
                PickPot(player, game, TopPot);
                for (const Part& part : PartsInPlay(game)) PaintTop(player, part);
            }
            if (!sides && turn < 3) {
                for (const Part& part : PartsInPlay(game)) TurnQuarter(player, part);
            }
        }
        player.SlideToFinish();
        // Either index may change: the sub-step within a step, or the step itself. Without the
        // wait the same side would be painted again.
        player.WaitUntil([&] { return game->CurrentStepIndex() != step || game->SubStepIndex() != side; });
    }
}

/// A few quick scribbles in one colour, wherever the finger lands.
void PlaySloppily(Player& player, const Ref<Game>& game) {
    for (;; player.Frame()) {
        if (!CanPaint(game)) continue;
        const int step = game->CurrentStepIndex(), side = game->SubStepIndex();
        for (const Part& part : PartsInPlay(game)) {
            // The press lands at 0.6 of the height, on the part. The scribble then swings 0.4 of
            // the height either way, between 0.2 and the very top.
            const Vector3 middle = part.base + Vector3(0, part.height * 0.6f, -part.radius);
            player.Press(middle);
            player.Trace(0.5f, [&](float t) {
                return Spot(middle +
                            Vector3(std::sin(t * 19) * part.radius * 0.8f, std::cos(t * 13) * part.height * 0.4f, 0));
            });
            player.Shot("scribbling");
            player.Release();
        }
        player.SlideToFinish();
        player.WaitUntil([&] { return game->CurrentStepIndex() != step || game->SubStepIndex() != side; });
    }
}

void PlayModelPainting(Player& player, Ref<Game> game) {
    player.IsSloppy() ? PlaySloppily(player, game) : PlayCarefully(player, game);
}

}

void AddModelPaintingBot(Bots& bots) {
    bots.Add<Game>(&PlayModelPainting);
}

}
