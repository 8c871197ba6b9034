/*
 * Finds where on the screen the work in hand is drawn and how far to shift a block of words up or
 * down so that it does not cover it. WorkOnScreen gives the obstacles, WordsBand the allowed
 * heights, and MoveClear picks the shift. All three work in screen pixels, so callers turn canvas
 * units into pixels with PixelsPerUnit and back.
 */
#include "game/hud/feedback/KeepClear.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/Svc.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/session/GameController.h"
#include "presentation/cameras/CremioCameraService.h"

#include <algorithm>

namespace Corvane::Project {
namespace {

// The length two ranges share: 0 to 10 and 6 to 20 give 4, while ranges that are apart give 0 and
// not a negative length.
float Overlap(float lowA, float highA, float lowB, float highB) {
    return std::max(0.0f, std::min(highA, highB) - std::max(lowA, lowB));
}

/// How much of `words`, moved up by `move`, lies on the obstacles, each grown by `gap`.
float Covered(const Rect& words, float move, std::span<const Rect> obstacles, float gap) {
    // An area summed over the obstacles, so a spot where two of them overlap counts twice.
    float covered = 0;
    for (const Rect& other : obstacles) {
        covered += Overlap(words.x, words.x + words.width, other.x - gap, other.x + other.width + gap) *
                   Overlap(words.y + move, words.y + move + words.height, other.y - gap, other.y + other.height + gap);
    }
    return covered;
}

}

std::vector<Rect> WorkOnScreen() {
    const Ref<GameController> controller = Svc::GameController();
    const Ref<MiniGameBase> game = controller ? controller->CurrentMiniGameInstance() : nullptr;
    const Ref<CremioCameraService> cameras = Svc::Camera();
    const Ref<Camera> camera = cameras && cameras->MainCamera() ? cameras->MainCamera()->GetCamera() : nullptr;
    if (!game || !camera) return {};
    std::vector<Rect> drawn;
    for (const Ref<SceneObject>& work : game->WorkInHand()) {
        if (!work || !work->ActiveInHierarchy()) continue;
        // Starts inside out, so the first corner in front of the camera sets both ends. If there
        // is none, low stays above high and the piece is left out below.
        Vector2 low(Infinity), high(-Infinity);
        for (const Ref<Renderer>& look : work->GetComponentsInChildren<Renderer>()) {
            if (!look->Enabled()) continue;
            const Bounds box = look->WorldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                // The bits of the corner number choose the low or high side on x, y and z: corner
                // 5 is high x, low y, high z.
                const Vector3 point =
                    box.Min() + box.size * Vector3(float(corner & 1), float(corner >> 1 & 1), float(corner >> 2));
                const Vector3 onScreen = camera->WorldToScreenPoint(point);
                if (onScreen.z <= 0) continue;
                low = glm::min(low, Vector2(onScreen));
                high = glm::max(high, Vector2(onScreen));
            }
        }
        if (low.x <= high.x) drawn.push_back(Rect::FromMinMax(low, high));
    }
    return drawn;
}

float PixelsPerUnit(const RectTransform& layer) {
    // A layer without height gets 1, which avoids a division by zero here and in callers that
    // divide by the scale.
    return layer.Size().y > 0 ? layer.ScreenRect().height / layer.Size().y : 1;
}

std::pair<float, float> WordsBand(const RectTransform& layer) {
    const Rect screen = layer.ScreenRect();
    const float scale = PixelsPerUnit(layer);
    // For a layer 1000 units high at 2 pixels a unit, with its bottom at 0, the band runs from 524
    // to 820.
    return {screen.y + WordsBottomMargin * scale, screen.y + screen.height - WordsTopMargin * scale};
}

float MoveClear(const Rect& words, std::span<const Rect> obstacles, std::pair<float, float> band, float gap) {
    const auto [bottom, top] = band;
    // Where the band cannot hold the words, they stay where they were put.
    if (top - bottom < words.height) return 0;
    // The check above also keeps the lower limit from passing the upper one, which std::clamp does
    // not allow.
    const auto inBand = [&](float move) { return std::clamp(move, bottom - words.y, top - words.y - words.height); };
    // Staying put is the first candidate, so the list is never empty; words that start outside the
    // band are pulled into it.
    std::vector<float> moves{inBand(0)};
    for (const Rect& other : obstacles) {
        moves.push_back(inBand(other.y + other.height + gap - words.y));
        moves.push_back(inBand(other.y - gap - words.y - words.height));
    }
    // Less cover wins, then the shorter move. Words at 100 with height 50, an obstacle from 120 to
    // 160, a gap of 10 and a band from 0 to 400 give the moves 0, 70 and -40; the last two cover
    // nothing, so -40 is taken.
    return *std::ranges::min_element(moves, [&](float a, float b) {
        const float coverA = Covered(words, a, obstacles, gap), coverB = Covered(words, b, obstacles, gap);
        return coverA != coverB ? coverA < coverB : std::abs(a) < std::abs(b);
    });
}

}
