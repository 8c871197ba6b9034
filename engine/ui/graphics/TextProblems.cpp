/*
 * Measures the letters of laid-out texts on the screen and describes what is wrong with them. Both
 * searches lay out a root's canvas and walk it whole, since alpha and clips are inherited from
 * above the root, and then pass over texts that lie elsewhere. FindTextProblems judges each text
 * by itself during the walk; FindTextOverlaps first collects texts, marks and covers, and compares
 * them once all are known.
 */
#include "engine/ui/graphics/TextProblems.h"

#include "engine/platform/Screen.h"
#include "engine/text/Unicode.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasWalk.h"
#include "engine/ui/events/PointerEvents.h"
#include "engine/ui/graphics/Localize.h"
#include "engine/ui/graphics/Text.h"

#include <algorithm>

namespace Corvane::Engine {
namespace {

constexpr float TolerancePixels = 1.5f;

// Takes a clip for a scrolling one when a drag handler is found from it upwards.
bool Scrolls(const Text& text) {
    const Ref<RectClip> clip = text.GetComponentInParent<RectClip>();
    return clip && clip->GetComponentInParent<IDragHandler>();
}

// Tests two opposite corners of each letter: its start on the baseline, and the point one advance
// along and 0.7 of the font size up, which is (20, 28) for an advance of 20 at size 40. A text
// without glyphs passes.
bool StaysInside(Text& text, const Canvas& canvas, const Rect& visible) {
    const Vector2 corner = text.margin.Shrink(text.GetRectTransform()->GetRect()).Min();
    const auto isVisible = [&](Vector2 local) {
        const Vector2 point = canvas.WorldToScreenPoint(text.Owner()->TransformPoint({corner + local, 0}));
        // A point inside is clamped to itself, at distance 0; one that is 1 pixel outside still
        // passes, and one 2 pixels outside does not.
        return Distance(point, glm::clamp(point, visible.Min(), visible.Max())) <= TolerancePixels;
    };
    const TextLayout& layout = text.Layout();
    return std::ranges::all_of(layout.glyphs, [&](const PlacedGlyph& glyph) {
        return isVisible(glyph.position) && isVisible(glyph.position + Vector2(glyph.advance, layout.fontSize * 0.7f));
    });
}

/// The screen boxes of a text's letters, from the baseline to the height of a capital, each cut to what its clip shows.
std::vector<Rect> LetterBoxes(Text& text, const Canvas& canvas, const std::optional<Rect>& clip) {
    const Vector2 corner = text.margin.Shrink(text.GetRectTransform()->GetRect()).Min();
    const auto onScreen = [&](Vector2 local) {
        return canvas.WorldToScreenPoint(text.Owner()->TransformPoint({corner + local, 0}));
    };
    const TextLayout& layout = text.Layout();
    std::vector<Rect> boxes;
    for (const PlacedGlyph& glyph : layout.glyphs) {
        // Glyphs without an advance, such as combining marks, have no width to compare.
        if (glyph.advance <= 0) continue;
        const Vector2 a = onScreen(glyph.position),
                      b = onScreen(glyph.position + Vector2(glyph.advance, layout.fontSize * 0.7f));
        Rect box = Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
        // A box outside the clip comes out without a positive size, and the next test drops it.
        if (clip) box = Rect::FromMinMax(glm::max(box.Min(), clip->Min()), glm::min(box.Max(), clip->Max()));
        if (box.width > 0 && box.height > 0) boxes.push_back(box);
    }
    return boxes;
}

/// Whether two boxes share more than a sliver: kerned neighbours and the round ends of letters touch.
bool Cross(const Rect& a, const Rect& b) {
    const Vector2 low = glm::max(a.Min(), b.Min()), high = glm::min(a.Max(), b.Max());
    // Both directions must exceed 3 pixels: a strip of 3 by 20 is no crossing, one of 4 by 20 is.
    return high.x - low.x > 2 * TolerancePixels && high.y - low.y > 2 * TolerancePixels;
}

bool AnyCross(const std::vector<Rect>& some, const std::vector<Rect>& others) {
    return std::ranges::any_of(
        some, [&](const Rect& a) { return std::ranges::any_of(others, [&](const Rect& b) { return Cross(a, b); }); });
}

}

std::vector<std::string> FindTextOverlaps(const std::vector<Ref<SceneObject>>& roots,
                                          const std::vector<Ref<SceneObject>>& skipped,
                                          FunctionRef<bool(const Graphic&)> isMark) {
    struct Drawn {
        Ref<Graphic> graphic;
        int order = 0;
        size_t root = 0;
        std::vector<Rect> boxes;
    };
    std::vector<Drawn> texts, marks;
    // Opaque graphics short of the whole screen, which hide what they wholly lie over.
    struct Cover {
        int order = 0;
        Rect area;
    };
    std::vector<Cover> covers;
    std::vector<Ref<Canvas>> canvases;
    const Rect screen = Rect::FromMinMax({}, Screen::Size());
    // Numbers the visible graphics in the order of the walk and runs on from canvas to canvas, so
    // a canvas reached later counts as drawn later.
    int order = 0, lastCover = -1;
    // The index of the root that it lies under, or none.
    const auto rootOf = [&](const SceneObject& object) {
        const auto found =
            std::ranges::find_if(roots, [&](const auto& root) { return root && object.IsDescendantOf(root); });
        const bool isSkipped =
            std::ranges::any_of(skipped, [&](const auto& other) { return object.IsDescendantOf(other); });
        return found == roots.end() || isSkipped ? std::nullopt : std::optional(size_t(found - roots.begin()));
    };
    for (const Ref<SceneObject>& root : roots) {
        const Ref<Canvas> canvas = root ? Canvas::RootOf(root) : nullptr;
        // Roots may share a canvas, and a second walk would enter its texts twice and find each
        // lying over itself.
        if (!canvas || std::ranges::find(canvases, canvas) != canvases.end()) continue;
        canvases.push_back(canvas);
        canvas->UpdateLayout();
        WalkCanvas(*canvas->Owner(), [&](Component& component, const InheritedState& state) {
            const Ref<Graphic> graphic = Ref(&component).As<Graphic>();
            if (!graphic || state.alpha * graphic->Alpha() <= 0) return;
            ++order;
            Rect area = graphic->GetRectTransform()->ScreenRect();
            if (state.clip)
                area =
                    Rect::FromMinMax(glm::max(area.Min(), state.clip->Min()), glm::min(area.Max(), state.clip->Max()));
            // The area may fall short by 1.5 pixels: at 1920 by 1080 it has to contain (1.5, 1.5)
            // and (1918.5, 1078.5).
            const bool fillsScreen =
                area.Contains(screen.Min() + TolerancePixels) && area.Contains(screen.Max() - TolerancePixels);
            // Recorded before the roots are looked at, so a graphic outside them, or a skipped
            // one, hides things too. Texts are left out, as letters do not fill their rectangle.
            if (state.alpha * graphic->Alpha() > 0.9f && !graphic.As<Text>()) {
                if (fillsScreen)
                    lastCover = order;
                else if (area.width > 0 && area.height > 0)
                    covers.push_back({order, area});
            }
            const std::optional<size_t> root = rootOf(*graphic->Owner());
            if (!root) return;
            if (const Ref<Text> text = graphic.As<Text>()) {
                if (std::vector<Rect> boxes = LetterBoxes(*text, *canvas, state.clip); !boxes.empty())
                    texts.push_back({graphic, order, *root, std::move(boxes)});
            } else if (!fillsScreen && area.width > 0 && area.height > 0 &&
                       (isMark(*graphic) || state.alpha * graphic->Alpha() > 0.5f)) {
                // A graphic at an alpha of 0.6 gets here by itself, though it is too faint for a
                // cover; one at 0.4 needs `isMark` to pick it.
                marks.push_back({graphic, order, *root, {area}});
            }
        });
    }

    // What an opaque graphic drawn after it hides does not count: anything under one that fills the screen, and what
    // lies wholly under a smaller one, such as a headline under the band that a narrator speaks from.
    const auto hidden = [&](const Drawn& drawn) {
        if (drawn.order < lastCover) return true;
        // One cover has to contain all the boxes; two that hide half each leave the text counted.
        // A box may stick out by 1.5 pixels.
        return std::ranges::any_of(covers, [&](const Cover& cover) {
            return cover.order > drawn.order && std::ranges::all_of(drawn.boxes, [&](const Rect& box) {
                       return cover.area.Contains(box.Min() + TolerancePixels) &&
                              cover.area.Contains(box.Max() - TolerancePixels);
                   });
        });
    };
    std::erase_if(texts, hidden);
    std::erase_if(marks, hidden);
    const auto name = [](const Drawn& drawn) {
        const Ref<Text> text = drawn.graphic.As<Text>();
        return text ? fmt::format("{} \"{}\"", text->Owner()->Path(), text->GetText()) : drawn.graphic->Owner()->Path();
    };
    std::vector<std::string> problems;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Starts after i, so a pair is reported once. The list is in drawing order, so j is the
        // text on top.
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (AnyCross(texts[i].boxes, texts[j].boxes))
                problems.push_back(fmt::format("{} lies over {}", name(texts[j]), name(texts[i])));
        }
        for (const Drawn& mark : marks) {
            // A graphic above the text in the hierarchy is its background, such as the face of a
            // button.
            if (texts[i].graphic->Owner()->IsDescendantOf(mark.graphic->Owner())) continue;
            // A graphic of another root matters only beneath the text, one that `isMark` picks
            // whether it is above or beneath.
            const bool isOther = mark.root != texts[i].root && mark.order < texts[i].order;
            if ((isOther || isMark(*mark.graphic)) && AnyCross(texts[i].boxes, mark.boxes)) {
                // The outermost is drawn first, and says enough.
                problems.push_back(fmt::format("{} touches {}", name(texts[i]), mark.graphic->Owner()->Path()));
                break;
            }
        }
    }
    return problems;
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
        // The clip may reach past the screen, so the letters must fit both; without a clip the
        // screen simply stands in for it.
        if (!Scrolls(*text) &&
            !(StaysInside(*text, *canvas, screen) && StaysInside(*text, *canvas, state.clip.value_or(screen))))
            report("is cut off");
        if (const std::u32string missing = text->MissingCharacters(); !missing.empty())
            report("has no glyph for " + Unicode::Encode(missing));
        const Ref<Localize> localize = text->GetComponent<Localize>();
        // A term that is empty or all spaces names nothing to look up.
        if (localize && localize->GetTerm().find_first_not_of(' ') != std::string::npos &&
            !Localization::HasTerm(localize->GetTerm()))
            report("is no term");
    });
    return problems;
}

}
