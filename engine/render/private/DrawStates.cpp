/*
 * Tells whether a draw meets a combination of GL state that was not met before. The target, the
 * program with its texture units, and the texture formats are noted as they are set or made;
 * blending, depth and sampling are read back from GL just before a draw. A `Draw` hashes all of it
 * into a key and looks that up among the keys already met. New states are remembered in any case,
 * but they are listed with a description only outside an `Ahead`. The notes belong to the
 * application, while the switch for counting belongs to the process.
 */
#include "engine/render/private/DrawStates.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Time.h"

#include <fmt/ranges.h>

#include <bit>
#include <unordered_map>
#include <unordered_set>

namespace Corvane::Engine {
namespace {

/// What the rasteriser reads of a texture's making.
struct Made {
    GLenum format = 0;
    bool powerOfTwoWide = false, powerOfTwoHigh = false, mipmapped = false;
    // The format sits above the low byte, which leaves room for the flags: 0x8058 with a
    // power-of-two width and mipmaps gives 0x80580A.
    uint64_t Key() const {
        return uint64_t(format) << 8 ^ uint64_t(powerOfTwoWide) << 1 ^ uint64_t(powerOfTwoHigh) << 2 ^
               uint64_t(mipmapped) << 3;
    }
};

/// A draw's state in the parts that the rasteriser keys its code by.
struct Parts {
    uint64_t target = 0, program = 0, vertices = 0, blend = 0, depth = 0, textures = 0;
    // Words for the list only. Neither the comparison nor `KeyOf` reads them, so a state described
    // and one not described count as the same.
    std::string texturesText;
    bool operator==(const Parts& other) const {
        return target == other.target && program == other.program && vertices == other.vertices &&
               blend == other.blend && depth == other.depth && textures == other.textures;
    }
};

struct Tracked {
    uint64_t target = 0, program = 0;
    uint32_t units = 0;
    // By GL name. Nothing is taken out when a texture is deleted; a name that GL hands out again
    // is overwritten when `Texture` notes its new owner.
    std::unordered_map<GLuint, Made> textures;
    // Keys of the states met, those met ahead included.
    std::unordered_set<uint64_t> met;
    size_t compiled = 0;
    /// Within drawing ahead, how deep.
    int ahead = 0;
    // The innermost live `About`, from which `outer` leads to the ones round it.
    const DrawStates::About* about = nullptr;
    /// The states met so far for each program, listed or not, to say how a new one differs from them.
    std::unordered_map<uint64_t, std::vector<Parts>> byProgram;
    std::vector<DrawStates::Met> listed;
};

AppStatic<Tracked> tracked;
/// For the whole process, so that a measurement can turn it on before it makes its application.
bool counting = false;

// The order of mixing matters: 1 then 0 gives another hash than 0 then 1. Overflow simply wraps,
// as the type is unsigned.
uint64_t Mix(uint64_t hash, uint64_t value) {
    return (hash ^ value) * 0x100000001B3ull + (value >> 7);
}

bool IsPowerOfTwo(int value) {
    // The sign is tested first, since the lowest int cast to unsigned has a single bit set and
    // would pass.
    return value > 0 && std::has_single_bit(unsigned(value));
}

std::string FormatName(GLenum format) {
    switch (format) {
    case 0: return "none";
    case GL_RGBA8: return "RGBA8";
    case GL_SRGB8_ALPHA8: return "sRGB8_A8";
    case GL_RGBA16F: return "RGBA16F";
    case GL_RGBA32F: return "RGBA32F";
    case GL_R8: return "R8";
    case GL_RG8: return "RG8";
    case GL_R16F: return "R16F";
    case GL_R32F: return "R32F";
    case GL_RG16F: return "RG16F";
    case GL_RG32F: return "RG32F";
    case GL_DEPTH_COMPONENT16: return "depth16";
    case GL_DEPTH_COMPONENT24: return "depth24";
    case GL_DEPTH_COMPONENT32F: return "depth32F";
    case GL_DEPTH24_STENCIL8: return "depth24_stencil8";
    default: return fmt::format("{:#x}", format);
    }
}

std::string FactorName(GLint factor) {
    switch (factor) {
    case GL_ZERO: return "0";
    case GL_ONE: return "1";
    case GL_SRC_ALPHA: return "srcA";
    case GL_ONE_MINUS_SRC_ALPHA: return "1-srcA";
    case GL_DST_COLOR: return "dst";
    case GL_CONSTANT_ALPHA: return "constA";
    case GL_ONE_MINUS_CONSTANT_ALPHA: return "1-constA";
    default: return fmt::format("{:#x}", factor);
    }
}

/// The state that the next draw is made in, as the rasteriser keys its programs. With `text`, also says what it is.
Parts CurrentParts(DrawStates::Vertices vertices, std::string* text) {
    const Tracked& state = *tracked;
    Parts parts{.target = state.target, .program = state.program, .vertices = uint64_t(vertices)};
    // The first four hold the blend factors and the fifth the depth function; they stay zero where
    // the feature is off.
    GLint values[8] = {};
    const bool blending = glIsEnabled(GL_BLEND);
    parts.blend = Mix(0, blending);
    // Factors left over from earlier blending have no effect while it is off, so reading them then
    // would split one state into several.
    if (blending) {
        glGetIntegerv(GL_BLEND_SRC_RGB, &values[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &values[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &values[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &values[3]);
        for (int i = 0; i < 4; ++i) parts.blend = Mix(parts.blend, uint64_t(values[i]));
    }
    if (text) {
        // Undoes the packing in `Target`: samples in the low 8 bits, depth format in the next 32,
        // colour format above. All ones means the window, which `Target` yields for formats of 0
        // and -1 samples.
        const auto [color, depth, samples] =
            std::tuple(GLenum(state.target >> 40), GLenum(state.target >> 8 & 0xFFFFFFFF), int(state.target & 0xFF));
        *text = state.target == ~uint64_t(0) ? "into the window"
                                             : fmt::format("into {}+{}{}", FormatName(color), FormatName(depth),
                                                           samples > 0 ? fmt::format(" x{}", samples) : "");
        *text += blending ? fmt::format(", blending {} {} / {} {}", FactorName(values[0]), FactorName(values[1]),
                                        FactorName(values[2]), FactorName(values[3]))
                          : ", not blending";
    }
    // Without the test nothing is written to the depth either.
    if (glIsEnabled(GL_DEPTH_TEST)) {
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        glGetIntegerv(GL_DEPTH_FUNC, &values[4]);
        parts.depth = Mix(Mix(Mix(0, 1), depthWrites), uint64_t(values[4]));
        if (text) *text += fmt::format(", depth test {:#x}{}", values[4], depthWrites ? " and writes" : "");
    } else if (text) {
        *text += ", no depth test";
    }
    if (state.units == 0) return parts;
    GLint active = 0;
    // The loop has to switch the active unit, because bindings are read for that unit alone. The
    // old one is put back at the end, so that looking at the state doesn't change it for the
    // caller.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    for (uint32_t unit = 0; unit < 32; ++unit) {
        // A mask of binary 101 visits units 0 and 2; what is bound to a unit that the program
        // doesn't sample has no part in the key.
        if (!(state.units >> unit & 1)) continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        const auto made = state.textures.find(GLuint(name));
        // The unit goes in as well, so the same texture in another unit makes another state. A
        // texture that was never noted counts as 0.
        parts.textures = Mix(Mix(parts.textures, unit), made == state.textures.end() ? 0 : made->second.Key());
        if (name == 0) {
            if (text) parts.texturesText += fmt::format(" [{}: none]", unit);
            continue;
        }
        // A sampler object bound to the unit samples in place of the texture's own parameters.
        GLint sampler = 0;
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        const GLenum which[] = {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T,
                                GL_TEXTURE_COMPARE_MODE};
        GLint sampling[5] = {};
        for (int i = 0; i < 5; ++i) {
            if (sampler) {
                glGetSamplerParameteriv(GLuint(sampler), which[i], &sampling[i]);
            } else {
                glGetTexParameteriv(GL_TEXTURE_2D, which[i], &sampling[i]);
            }
        }
        for (const GLint value : sampling) parts.textures = Mix(parts.textures, uint64_t(value));
        if (text && made != state.textures.end()) {
            const Made& texture = made->second;
            parts.texturesText +=
                fmt::format(" [{}: {}{}{}{}, filter {:#x}/{:#x}, wrap {:#x}/{:#x}{}]", unit, FormatName(texture.format),
                            texture.powerOfTwoWide ? " wide 2^n" : "", texture.powerOfTwoHigh ? " high 2^n" : "",
                            texture.mipmapped ? " mipmapped" : "", sampling[0], sampling[1], sampling[2], sampling[3],
                            sampling[4] ? " compared" : "");
        } else if (text) {
            parts.texturesText += fmt::format(" [{}: unknown]", unit);
        }
    }
    glActiveTexture(GLenum(active));
    return parts;
}

uint64_t KeyOf(const Parts& parts) {
    // Starts from a nonzero number because `Mix(0, 0)` is 0, which would let leading zeros vanish.
    uint64_t key = Mix(Mix(Mix(0xCBF29CE484222325ull, parts.target), parts.program), parts.vertices);
    return Mix(Mix(Mix(key, parts.blend), parts.depth), parts.textures);
}

/// Which parts of a new state differ from the closest that its program was met in before.
std::string Unlike(const Parts& parts, const std::vector<Parts>& before) {
    if (before.empty()) return "its program's first";
    std::vector<std::string_view> closest;
    for (const Parts& other : before) {
        std::vector<std::string_view> differ;
        if (other.target != parts.target) differ.push_back("target");
        if (other.vertices != parts.vertices) differ.push_back("vertices");
        if (other.blend != parts.blend) differ.push_back("blending");
        if (other.depth != parts.depth) differ.push_back("depth");
        if (other.textures != parts.textures) differ.push_back("textures");
        // Ties keep the earlier state. `closest` is empty only before the first comparison: a
        // state equal in every part would have had the same key and never come here. If earlier
        // states differ in target and depth, and in blending alone, the answer is blending.
        if (closest.empty() || differ.size() < closest.size()) closest = differ;
    }
    return fmt::format("unlike its program's {} before in {}", before.size(), fmt::join(closest, ", "));
}

void List(bool compiled, std::string state) {
    // The `About`s are asked only here, so their text costs nothing for states already met.
    std::string what = DrawStates::Describe();
    if (!state.empty()) what += (what.empty() ? "" : "; ") + state;
    tracked->listed.push_back({Time::FrameCount(), compiled, std::move(what)});
}

}

// Each field keeps its own bits, so that `CurrentParts` can take the formats apart again for the
// description.
void DrawStates::Target(GLenum color, GLenum depth, int samples) {
    tracked->target = uint64_t(color) << 40 ^ uint64_t(depth) << 8 ^ uint64_t(samples);
}

// Only noted here; the units are looked at when a draw is keyed, so textures may be bound after
// this.
void DrawStates::Program(uint64_t serial, uint32_t units) {
    tracked->program = serial;
    tracked->units = units;
}

void DrawStates::Texture(GLuint name, GLenum format, Vector2Int size, int levels) {
    tracked->textures[name] = {format, IsPowerOfTwo(size.x), IsPowerOfTwo(size.y), levels > 1};
}

// Has to be made after all state for the draw is set and to live until the draw call returns, as
// the section measures up to its destruction. The first look makes no text, since most draws may
// meet nothing new.
DrawStates::Draw::Draw(Vertices vertices) {
    // Keying asks the driver back for a dozen or more of its settings, so a game that nobody measures doesn't.
    if (!counting) [[likely]]
        return;
    Tracked& state = *tracked;
    Parts parts = CurrentParts(vertices, nullptr);
    // `insert` says false for a key that is already there, which ends the work for a known state.
    if (!state.met.insert(KeyOf(parts)).second) return;
    section.emplace("preparing a draw state");
    std::vector<Parts>& before = state.byProgram[parts.program];
    // A state met ahead skips the listing but is in `met` by now, so play that meets it later
    // doesn't list it either.
    if (state.ahead == 0) {
        std::string text;
        parts = CurrentParts(vertices, &text);
        List(false, fmt::format("{}; textures{}; {}", text, parts.texturesText.empty() ? " none" : parts.texturesText,
                                Unlike(parts, before)));
    }
    // Comes after `Unlike`, which would otherwise find the state itself among the earlier ones and
    // report no difference.
    before.push_back(std::move(parts));
}

// Puts itself at the head of the chain, and the destructor puts the former head back, so these
// must end in the reverse order of their making.
DrawStates::About::About(FunctionRef<std::string()> describe, int) : describe(describe), outer(tracked->about) {
    tracked->about = this;
}

DrawStates::About::~About() {
    // Takes the notes only if they exist, so that ending a scope doesn't make them anew.
    if (Tracked* state = tracked.IfMade()) state->about = outer;
}

std::string DrawStates::Describe() {
    std::vector<const About*> chain;
    // The chain runs from the innermost outwards and is read backwards below: "shadows" within
    // "camera" gives "camera, shadows".
    for (const About* about = tracked->about; about; about = about->outer) chain.push_back(about);
    std::string text;
    for (auto about = chain.rbegin(); about != chain.rend(); ++about)
        text += (text.empty() ? "" : ", ") + (*about)->describe();
    return text;
}

DrawStates::Ahead::Ahead() {
    // A count and not a flag, so that the end of an inner scope leaves the outer one in force.
    ++tracked->ahead;
}

DrawStates::Ahead::~Ahead() {
    if (Tracked* state = tracked.IfMade()) --state->ahead;
}

// The span looks into a growing vector, so it is good only until the next entry is listed.
std::span<const DrawStates::Met> DrawStates::MetOutsideDrawingAhead() {
    const Tracked* const state = tracked.IfMade();
    return state ? std::span(state->listed) : std::span<const Met>();
}

Vector2Int DrawStates::OffPowersOfTwo(Vector2Int size) {
    // Each side is judged alone: 256 x 300 becomes 257 x 300.
    return {size.x + int(IsPowerOfTwo(size.x)), size.y + int(IsPowerOfTwo(size.y))};
}

void DrawStates::SetCounting(bool on) {
    // Turning it off keeps what was met, so turning it on again doesn't count those states as new.
    counting = on;
}

size_t DrawStates::Count() {
    const Tracked* const state = tracked.IfMade();
    return state ? state->met.size() : 0;
}

void DrawStates::Compiled() {
    // Counted even while `counting` is off; only the listing depends on it.
    ++tracked->compiled;
    if (counting && tracked->ahead == 0) List(true, {});
}

size_t DrawStates::Compilations() {
    const Tracked* const state = tracked.IfMade();
    return state ? state->compiled : 0;
}

}
