/*
 * Renders SVG text with librsvg onto a cairo surface, then turns the premultiplied pixels into an
 * Image with straight alpha, or passes on the library's message when parsing or drawing fails.
 */
#include "tools/bake/sprites/Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <memory>

namespace Corvane::Bake {

using namespace Engine;

namespace {

// Takes ownership of the error, which may be null. The message is copied into the string before
// the error is freed on return.
tl::unexpected<std::string> Failure(GError* error) {
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    return tl::unexpected<std::string>(owned ? owned->message : "the picture could not be drawn");
}

Image ToImage(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    for (int y = 0; y < image.Height(); ++y) {
        const uint8_t* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        for (int x = 0; x < image.Width(); ++x) {
            // Cairo keeps a pixel as one native-endian 32-bit word with alpha in the top byte, so
            // the shifts hold on any byte order.
            uint32_t premultiplied = 0;
            std::memcpy(&premultiplied, row + x * 4, 4);
            const uint32_t alpha = premultiplied >> 24;
            // Undoes the premultiplication, rounded to nearest: a stored 64 at alpha 128 gives (64
            // * 255 + 64) / 128 = 128. It divides by alpha, so call it only where alpha is above
            // zero.
            const auto channel = [&](int shift) {
                return uint8_t(std::min<uint32_t>(((premultiplied >> shift & 0xFF) * 255 + alpha / 2) / alpha, 255));
            };
            if (alpha > 0) image.At(x, y) = {channel(16), channel(8), channel(0), uint8_t(alpha)};
        }
    }
    image.FlipVertically();
    return image;
}

}

tl::expected<Image, std::string> RasteriseSvg(std::string_view document, Vector2Int size) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    if (!handle) return Failure(error);

    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> painter(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, static_cast<double>(size.x), static_cast<double>(size.y)};
    if (!rsvg_handle_render_document(handle.get(), painter.get(), &viewport, &error)) return Failure(error);
    return ToImage(surface.get());
}

}
