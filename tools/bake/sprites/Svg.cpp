#include "tools/bake/sprites/Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <memory>

namespace Corvane::Bake {
namespace {

tl::unexpected<std::string> Failure(GError* error) {
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    return tl::unexpected<std::string>(owned ? owned->message : "the picture could not be drawn");
}

Bitmap ToBitmap(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Bitmap bitmap{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width * bitmap.height) * 4);
    for (int y = 0; y < bitmap.height; ++y) {
        const uint8_t* row =
            cairo_image_surface_get_data(surface) + (bitmap.height - 1 - y) * cairo_image_surface_get_stride(surface);
        for (int x = 0; x < bitmap.width; ++x) {
            uint32_t premultiplied = 0;
            std::memcpy(&premultiplied, row + x * 4, 4);
            const uint32_t alpha = premultiplied >> 24;
            if (alpha == 0) continue;
            uint8_t* pixel = bitmap.At(x, y);
            for (int channel = 0; channel < 3; ++channel) {
                const uint32_t value = (premultiplied >> (16 - 8 * channel)) & 0xFF;
                pixel[channel] = static_cast<uint8_t>(std::min<uint32_t>((value * 255 + alpha / 2) / alpha, 255));
            }
            pixel[3] = static_cast<uint8_t>(alpha);
        }
    }
    return bitmap;
}

}

tl::expected<Bitmap, std::string> RasteriseSvg(std::string_view document, int width, int height) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        g_object_unref);
    if (!handle) return Failure(error);

    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> painter(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), painter.get(), &viewport, &error)) return Failure(error);
    return ToBitmap(surface.get());
}

}
