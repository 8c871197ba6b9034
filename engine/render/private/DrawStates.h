#pragma once

#include "engine/core/FrameProfile.h"
#include "engine/core/Math.h"
#include "engine/render/private/Gpu.h"

#include <optional>

namespace Corvane::Engine {

/// A software rasteriser builds machine code of its own for each program in each state that it is drawn in: the
/// target's formats and samples, blending, depth, and the format and sampling of every texture that it reads. That
/// costs the draw which first meets the state some milliseconds, and far more while the driver's disk cache lacks it.
/// This notes the states that have been drawn in, so that a frame can tell when it paid for one and a loading screen
/// can tell that it has prepared what play will draw.
namespace DrawStates {

/// What a draw goes to. The framebuffer's name tells a target apart from another of the same layout, which the
/// rasteriser doesn't, so only its formats and samples count.
void Target(GLenum color, GLenum depth, int samples);
/// The program made current, a serial number that is never given twice, and which texture units it samples.
void Program(uint64_t serial, uint32_t units);
/// A texture's format and number of levels as it is made.
void Texture(GLuint name, GLenum format, Vector2Int size, int levels);

/// How the vertices of a draw are laid out, which the rasteriser's vertex code is built for too.
enum class Vertices { None, Mesh, Batch };

/// Put round each draw call: while states are counted, the first in a state that has not been drawn in before is
/// counted, and what it takes goes to the frame's account as "preparing a draw state". Otherwise it does nothing.
class Draw {
public:
    explicit Draw(Vertices vertices);

private:
    std::optional<FrameSection> section;
};

/// The size, or one a pixel larger on each side that is a power of two. The rasteriser builds other code for a texture
/// with such a side, so a buffer that is made again at sizes that change, as with the render scale, keeps to one kind.
Vector2Int OffPowersOfTwo(Vector2Int size);

/// Whether draws are keyed and their states noted from now on, in this application and those after it; at first they
/// aren't.
void SetCounting(bool counting);
/// The states drawn in while they were counted.
size_t Count();
/// Notes that a program was compiled.
void Compiled();
/// The programs compiled so far.
size_t Compilations();

}
}
