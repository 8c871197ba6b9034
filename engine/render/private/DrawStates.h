#pragma once

#include "engine/core/FrameProfile.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Math.h"
#include "engine/render/private/Gpu.h"

#include <optional>
#include <string>
#include <type_traits>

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

/// Says what the draws and compilations within its life are of, for the list of what was prepared outside drawing
/// ahead. `describe` is called only for one that compiles a program or meets a new state while states are counted, and
/// what the ones round it say comes first.
/// It borrows `describe`, which has to outlive it, and so is given by name.
class About {
public:
    template <class F>
        requires std::is_lvalue_reference_v<F>
    explicit About(F&& describe) : About(FunctionRef<std::string()>(describe), 0) {}
    ~About();
    About(const About&) = delete;
    About& operator=(const About&) = delete;

private:
    About(FunctionRef<std::string()> describe, int);
    FunctionRef<std::string()> describe;
    const About* outer;
    friend std::string Describe();
};
/// What the draws being made are of, as the `About`s round them say it.
std::string Describe();

/// Within its life, things are drawn ahead, and what they prepare is counted but not listed.
class Ahead {
public:
    Ahead();
    ~Ahead();
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;
};

/// A program compiled or a state first met outside drawing ahead while states were counted.
struct Met {
    int frame = 0;
    bool compiled = false;
    std::string what;
};
std::span<const Met> MetOutsideDrawingAhead();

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
