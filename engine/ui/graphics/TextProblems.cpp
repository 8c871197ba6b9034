#include "engine/ui/graphics/TextProblems.h"

#include "engine/platform/Screen.h"
#include "engine/text/Unicode.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasWalk.h"
#include "engine/ui/events/PointerEvents.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/Text.h"

namespace Corvane::Engine {
namespace {

constexpr float TolerancePixels = 1.5f;

bool Scrolls(const Text& text) {
    const Ref<RectClip> clip = text.GetComponentInParent<RectClip>();
    return clip && clip->GetComponentInParent<IDragHandler>();
}

bool StaysInside(Text& text, const Canvas& canvas, const Rect& visible) {
    const Vector2 corner = text.margin.Shrink(text.GetRectTransform()->GetRect()).Min();
    const auto isVisible = [&](Vector2 local) {
        const Vector2 point = canvas.WorldToScreenPoint(text.Owner()->TransformPoint({corner + local, 0}));
        return Distance(point, glm::clamp(point, visible.Min(), visible.Max())) <= TolerancePixels;
    };
    const TextLayout& layout = text.Layout();
    return std::ranges::all_of(layout.glyphs, [&](const PlacedGlyph& glyph) {
        return isVisible(glyph.position) && isVisible(glyph.position + Vector2(glyph.advance, layout.fontSize * 0.7f));
    });
}

}

std::vector<std::string> FindTextProblems(const Ref<SceneObject>& root, const std::vector<Ref<SceneObject>>& skipped) {
    std::vector<std::string> problems;
    const Ref<Canvas> canvas = Canvas::RootOf(root);
    if (!canvas) return {fmt::format("{} is on no canvas", root->Path())};
    canvas->UpdateLayout();

    const Rect screen = Rect::FromMinMax({}, Screen::Size());
    WalkCanvas(*canvas->Owner(), [&](Component& component, const InheritedState& state) {
        const Ref<Text> text = Ref(&component).As<Text>();
        if (!text || state.alpha * text->Alpha() <= 0 || !text->Owner()->IsDescendantOf(root)) return;
        if (std::ranges::any_of(skipped, [&](const auto& object) { return text->Owner()->IsDescendantOf(object); }))
            return;
        const auto report = [&](std::string_view problem) {
            problems.push_back(fmt::format("{}: \"{}\" {}", text->Owner()->Path(), text->GetText(), problem));
        };

        if (text->Layout().overflows) report("overflows its rectangle");
        if (!Scrolls(*text) &&
            !(StaysInside(*text, *canvas, screen) && StaysInside(*text, *canvas, state.clip.value_or(screen))))
            report("is cut off");
        if (const std::u32string missing = text->MissingCharacters(); !missing.empty())
            report("has no glyph for " + Unicode::Encode(missing));
        const Ref<Localize> localize = text->GetComponent<Localize>();
        if (localize && localize->GetTerm().find_first_not_of(' ') != std::string::npos &&
            !Localization::HasTerm(localize->GetTerm()))
            report("is no term");
    });
    return problems;
}

}
