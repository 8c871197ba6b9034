/*
 * Works out the screen area clear of notches, and keeps a rectangle's anchors and an overlay image
 * in step with the screen. The area is cached for one screen size, so it can be asked for in each
 * frame without being read anew.
 */
#include "game/ui/screen/SafeArea.h"

#include "engine/core/AppStatic.h"
#include "engine/platform/Screen.h"
#include "engine/ui/graphics/UiImage.h"

namespace Corvane::Project {
namespace {

constexpr float TallScreenAspect = 0.47f;

struct Cache {
    Vector2Int screenSize;
    Rect rect;
};

AppStatic<Cache> cache;

}

Rect SafeArea::GetRect() {
    if (cache->screenSize != Screen::Size()) {
        *cache = {Screen::Size(), Screen::SafeArea()};
        // With a screen height of 2400 and a safe area that ends at 2300, the gap is 100 and the
        // area grows by 20.
        cache->rect.height += TOP_SAFEAREA_ADJUST_FRACTION * (float(Screen::Height()) - cache->rect.Max().y);
    }
    return cache->rect;
}

Rect SafeArea::GetNormalisedRect() {
    const Rect rect = GetRect();
    const Vector2 screen = Screen::Size();
    return {rect.x / screen.x, rect.y / screen.y, rect.width / screen.x, rect.height / screen.y};
}

void SetToSafeArea::OnUpdate() {
    if (SafeArea::GetRect() == lastSafeArea) return;
    lastSafeArea = SafeArea::GetRect();
    const Rect fractions = SafeArea::GetNormalisedRect();
    RectTransform::Of(Owner())->SetAnchors(fractions.Min(), fractions.Max());
}

void OverlayActivator::OnUpdate() {
    // Aspect is width over height: 1080 by 2400 gives 0.45 and shows the image, 1080 by 1920 gives
    // 0.56 and hides it.
    GetComponent<UiImage>()->SetEnabled(Screen::Aspect() < TallScreenAspect);
}

}
