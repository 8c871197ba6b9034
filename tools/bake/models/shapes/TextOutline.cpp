/*
 * Turns lines of text into contours centred on the origin, using HarfBuzz to choose and place the
 * glyphs. Each line is set whole in the first font file that has all its letters. LineOutline
 * shapes it in font units, and GlyphPath writes each glyph as SVG path text so that ParseSvgPath
 * can cut its curves. TextOutline then scales the lines to the wanted height, and shrinks the
 * whole block if it is too wide.
 */
#include "tools/bake/models/shapes/Outlines.h"

#include <fmt/format.h>
#include <hb.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace Corvane::Bake {
namespace {

// Ties a C object to the function that frees it, so that a throw releases it too. A null object is
// never passed to `destroy`.
template <class T> std::unique_ptr<T, void (*)(T*)> Own(T* object, void (*destroy)(T*)) {
    return {object, destroy};
}

/// A glyph's outline as SVG path data, whose y points down.
std::string GlyphPath(hb_font_t* font, hb_codepoint_t glyph) {
    // HarfBuzz takes plain function pointers, so the callbacks below may capture nothing. They
    // make a fresh `Write` from its type instead of using this object.
    constexpr auto write = [](void* path, char command, auto... numbers) {
        std::string& data = *static_cast<std::string*>(path);
        data += command;
        ((data += fmt::format("{} ", numbers)), ...);
    };
    using Write = decltype(write);
    // Without a function for quadratic curves, HarfBuzz hands them over as cubics. No Z is written
    // for a closed contour, as LineOutline keeps just the points of a stroke.
    const auto functions = Own(hb_draw_funcs_create(), hb_draw_funcs_destroy);
    hb_draw_funcs_set_move_to_func(
        functions.get(), [](auto, void* path, auto, float x, float y, void*) { Write()(path, 'M', x, -y); }, nullptr,
        nullptr);
    hb_draw_funcs_set_line_to_func(
        functions.get(), [](auto, void* path, auto, float x, float y, void*) { Write()(path, 'L', x, -y); }, nullptr,
        nullptr);
    hb_draw_funcs_set_cubic_to_func(
        functions.get(),
        [](auto, void* path, auto, float x1, float y1, float x2, float y2, float x, float y, void*) {
            Write()(path, 'C', x1, -y1, x2, -y2, x, -y);
        },
        nullptr, nullptr);
    std::string path;
    hb_font_get_glyph_shape(font, glyph, functions.get(), &path);
    return path;
}

Outline LineOutline(hb_font_t* font, const std::string& line, float baseline) {
    const auto buffer = Own(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf8(buffer.get(), line.c_str(), -1, 0, -1);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(font, buffer.get(), nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);

    Vector2 pen(0, baseline);
    // Starts half the line's total advance to the left, which centres it on x = 0: advances of 600
    // and 400 start at -500.
    for (unsigned i = 0; i < count; ++i) pen.x -= places[i].x_advance / 2.0f;
    Outline outline;
    for (unsigned i = 0; i < count; pen.x += places[i++].x_advance) {
        // After shaping, `codepoint` holds a glyph index, and 0 is the glyph for a missing letter.
        if (glyphs[i].codepoint == 0) throw std::invalid_argument(fmt::format("the font lacks a letter of '{}'", line));
        const std::string path = GlyphPath(font, glyphs[i].codepoint);
        // A space has no outline, and ParseSvgPath throws on an empty path. Its advance still
        // moves the pen.
        if (path.empty()) continue;
        for (Stroke& stroke : ParseSvgPath(path)) {
            for (Vector2& point : stroke.points) point += pen + Vector2(places[i].x_offset, places[i].y_offset);
            outline.push_back(std::move(stroke.points));
        }
    }
    return outline;
}

}

Lettering TextOutline(const std::string& text, std::span<const std::string> fontFiles, float height, float width) {
    struct Face {
        std::unique_ptr<hb_blob_t, void (*)(hb_blob_t*)> blob;
        std::unique_ptr<hb_face_t, void (*)(hb_face_t*)> face;
        std::unique_ptr<hb_font_t, void (*)(hb_font_t*)> font;
    };
    // Opened as the lines need them.
    std::vector<Face> faces;
    // `faces` follows the order of `fontFiles`, so a later file is opened only when the earlier
    // ones lack a letter. The reference holds until the next call, which may grow the vector.
    const auto fontFor = [&](const std::string& line) -> const Face& {
        for (size_t index = 0; index < fontFiles.size(); ++index) {
            if (index == faces.size()) {
                const std::string& file = fontFiles[index];
                auto blob = Own(hb_blob_create_from_file_or_fail(file.c_str()), hb_blob_destroy);
                if (!blob) throw std::invalid_argument(fmt::format("cannot read the font {}", file));
                auto face = Own(hb_face_create(blob.get(), 0), hb_face_destroy);
                auto font = Own(hb_font_create(face.get()), hb_font_destroy);
                faces.push_back({std::move(blob), std::move(face), std::move(font)});
            }
            const auto buffer = Own(hb_buffer_create(), hb_buffer_destroy);
            // This buffer is never shaped, so its entries are still Unicode characters to look up.
            // An empty line has none and takes the first font.
            hb_buffer_add_utf8(buffer.get(), line.c_str(), -1, 0, -1);
            unsigned count = 0;
            const hb_glyph_info_t* letters = hb_buffer_get_glyph_infos(buffer.get(), &count);
            hb_codepoint_t glyph = 0;
            if (std::all_of(letters, letters + count, [&](const hb_glyph_info_t& letter) {
                    return hb_font_get_nominal_glyph(faces[index].font.get(), letter.codepoint, &glyph);
                }))
                return faces[index];
        }
        throw std::invalid_argument(fmt::format("no font has every letter of '{}'", line));
    };

    // In capitals, from the middle of the block of lines.
    float baseline = (1.5f * std::ranges::count(text, '\n') - 1) / 2;
    Outline outline;
    std::istringstream lines(text);
    // Baselines are counted in capital heights. One line sits at -0.5; two sit at 0.25 and -1.25,
    // so the block reaches from 1.25 down to -1.25.
    for (std::string line; std::getline(lines, line); baseline -= 1.5f) {
        const Face& face = fontFor(line);
        // Fonts may divide their em differently, so every line is scaled by its own. With 1000
        // units to the em, a capital is taken as 720.
        const float capitalHeight = hb_face_get_upem(face.face.get()) * 0.72f;
        for (Contour& contour : LineOutline(face.font.get(), line, baseline * capitalHeight)) {
            for (Vector2& point : contour) point *= height / capitalHeight;
            outline.push_back(std::move(contour));
        }
    }

    // Without a single point the width comes out as minus infinity, and the scale stays 1.
    float left = Infinity, right = -Infinity;
    for (const Contour& contour : outline) {
        for (const Vector2 point : contour) left = std::min(left, point.x), right = std::max(right, point.x);
    }
    // A longer word is written smaller, as a sign painter would.
    const float scale = right - left > width ? width / (right - left) : 1;
    // Both axes shrink alike: a block 2.5 wide with room for 2 is scaled by 0.8, height included.
    if (scale < 1) {
        for (Contour& contour : outline) {
            for (Vector2& point : contour) point *= scale;
        }
    }
    return {std::move(outline), scale};
}

}
