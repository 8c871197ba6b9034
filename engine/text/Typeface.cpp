/*
 * Wraps a HarfBuzz font: it opens a file, tells which characters it has, shapes runs into placed
 * glyphs and flattens outlines into line segments. HarfBuzz answers in font units, and
 * `emPerUnit`, set once in the constructor, turns them into em. The query methods are const and
 * share only the font and that factor. For outlines, HarfBuzz calls DrawLine and DrawCurve, which
 * collect segments in a Pen.
 */
#include "engine/text/Typeface.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

namespace Corvane::Engine {
namespace {

/// How far a flattened curve may stray, in em: a quarter of a pixel in the largest title.
constexpr float Flatness = 0.0007f;

struct Pen {
    float emPerUnit;
    std::vector<Typeface::Segment> segments;

    Vector2 At(float x, float y) const { return Vector2(x, y) * emPerUnit; }

    void Curve(Vector2 from, Vector2 first, Vector2 second, Vector2 to) {
        // The larger second difference of the control points bounds how far the curve strays from
        // its chords, and the error falls with the square of the steps. A bend of 0.028 gives the
        // root of 30, so 6 steps; a straight curve has a bend of 0 and is raised to 1.
        const float bend = std::max(glm::length(from - 2.0f * first + second), glm::length(first - 2.0f * second + to));
        const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75f * bend / Flatness))), 1, 32);
        Vector2 previous = from;
        for (int step = 1; step <= steps; ++step) {
            // The last step has t at exactly 1, so the curve ends on `to` and the next segment
            // joins without a gap.
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            const float u = 1 - t;
            const Vector2 point = u * u * u * from + 3 * u * u * t * first + 3 * u * t * t * second + t * t * t * to;
            segments.push_back({previous, point});
            previous = point;
        }
    }
};

void DrawLine(hb_draw_funcs_t*, void* data, hb_draw_state_t* state, float x, float y, void*) {
    auto& pen = *static_cast<Pen*>(data);
    // HarfBuzz tracks the current point in `state`, so Pen needs no position of its own and no
    // move callback is set.
    pen.segments.push_back({pen.At(state->current_x, state->current_y), pen.At(x, y)});
}

void DrawCurve(hb_draw_funcs_t*, void* data, hb_draw_state_t* state, float x1, float y1, float x2, float y2, float x,
               float y, void*) {
    auto& pen = *static_cast<Pen*>(data);
    pen.Curve(pen.At(state->current_x, state->current_y), pen.At(x1, y1), pen.At(x2, y2), pen.At(x, y));
}

}

std::shared_ptr<Typeface> Typeface::Open(const std::filesystem::path& file) {
    const std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(hb_blob_create_from_file(file.c_str()),
                                                                      hb_blob_destroy);
    const std::unique_ptr<hb_face_t, decltype(&hb_face_destroy)> face(hb_face_create(blob.get(), 0), hb_face_destroy);
    // A file that cannot be read gives an empty blob, and from it a face without glyphs, so this
    // one check covers both failures. The font keeps its own reference to the face, and the face
    // to the blob, so the local handles may go.
    if (hb_face_get_glyph_count(face.get()) == 0) return nullptr;
    return std::make_shared<Typeface>(std::shared_ptr<hb_font_t>(hb_font_create(face.get()), hb_font_destroy));
}

Typeface::Typeface(std::shared_ptr<hb_font_t> openFont) : font(std::move(openFont)) {
    // A new HarfBuzz font is scaled to its units per em. With 1000 units, an advance of 500
    // becomes 0.5.
    emPerUnit = 1.0f / static_cast<float>(hb_face_get_upem(hb_font_get_face(font.get())));
}

float Typeface::CapHeight() const {
    hb_codepoint_t glyph = 0;
    hb_glyph_extents_t extents{};
    const bool known =
        hb_font_get_nominal_glyph(font.get(), 'H', &glyph) && hb_font_get_glyph_extents(font.get(), glyph, &extents);
    // The top edge of "H" above the baseline stands for the cap height; a font without that glyph
    // or its extents gets 0.7.
    return known ? static_cast<float>(extents.y_bearing) * emPerUnit : 0.7f;
}

bool Typeface::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font.get(), character, &glyph);
}

std::vector<Typeface::Placement> Typeface::Shape(const Run& run) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    // Passes the whole text with the run's range, so letters at the run's edges can take the forms
    // that their neighbours call for. Cluster values therefore count from the start of the text,
    // not of the run.
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(run.text.data()),
                        static_cast<int>(run.text.size()), static_cast<unsigned>(run.start), run.length);
    hb_buffer_set_direction(buffer.get(), run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    const std::string_view language = run.language.empty() ? "en" : run.language;
    // The view need not end in a zero, so its length is passed along.
    hb_buffer_set_language(buffer.get(), hb_language_from_string(language.data(), static_cast<int>(language.size())));
    // Fills only what is still unset, which is the script, so direction and language have to be
    // set before it.
    hb_buffer_guess_segment_properties(buffer.get());

    // Optional ligatures are off: a label is typed out and edited a letter at a time.
    const hb_feature_t features[] = {
        {HB_TAG('k', 'e', 'r', 'n'), run.kerning, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}};
    hb_shape(font.get(), buffer.get(), features, std::size(features));
    // HarfBuzz returns right-to-left glyphs from left to right as drawn. Turning them round
    // restores reading order, with character indices that rise.
    if (run.rightToLeft) hb_buffer_reverse(buffer.get());

    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    std::vector<Placement> placements;
    placements.reserve(count);
    for (unsigned index = 0; index < count; ++index) {
        const hb_glyph_position_t& position = positions[index];
        // After shaping, `codepoint` holds the glyph's index in the font, no longer a character.
        placements.push_back({glyphs[index].codepoint, static_cast<int>(glyphs[index].cluster),
                              static_cast<float>(position.x_advance) * emPerUnit,
                              Vector2(position.x_offset, position.y_offset) * emPerUnit});
    }
    return placements;
}

std::vector<Typeface::Segment> Typeface::Outline(uint32_t glyph) const {
    const std::unique_ptr<hb_draw_funcs_t, decltype(&hb_draw_funcs_destroy)> draw(hb_draw_funcs_create(),
                                                                                  hb_draw_funcs_destroy);
    // Quadratic curves arrive raised to cubic ones, and contours arrive closed.
    hb_draw_funcs_set_line_to_func(draw.get(), DrawLine, nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(draw.get(), DrawCurve, nullptr, nullptr);
    Pen pen{emPerUnit, {}};
    // A glyph without an outline, such as a space, draws nothing and gives an empty list.
    hb_font_get_glyph_shape(font.get(), glyph, draw.get(), &pen);
    return std::move(pen.segments);
}

}
