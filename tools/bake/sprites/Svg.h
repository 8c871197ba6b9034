#pragma once

#include "engine/render/Image.h"

#include <string>
#include <tl/expected.hpp>

namespace Corvane::Bake {

/// Draws a whole SVG document into a picture of that size. The error is the parser's message.
tl::expected<Engine::Image, std::string> RasteriseSvg(std::string_view document, Engine::Vector2Int size);

}
