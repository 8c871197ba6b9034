#include "engine/render/private/DrawStates.h"

#include "engine/core/AppStatic.h"

#include <bit>
#include <unordered_map>
#include <unordered_set>

namespace Corvane::Engine {
namespace {

struct Tracked {
    uint64_t target = 0, program = 0;
    uint32_t units = 0;
    /// For each GL texture name, what the rasteriser reads of its making.
    std::unordered_map<GLuint, uint64_t> textures;
    std::unordered_set<uint64_t> met;
    size_t compiled = 0;
};

AppStatic<Tracked> tracked;
/// For the whole process, so that a measurement can turn it on before it makes its application.
bool counting = false;

uint64_t Mix(uint64_t hash, uint64_t value) {
    return (hash ^ value) * 0x100000001B3ull + (value >> 7);
}

bool IsPowerOfTwo(int value) {
    return value > 0 && std::has_single_bit(unsigned(value));
}

/// The state that the next draw is made in, as the rasteriser keys its programs.
uint64_t CurrentKey(DrawStates::Vertices vertices) {
    const Tracked& state = *tracked;
    uint64_t key = Mix(Mix(Mix(0xCBF29CE484222325ull, state.target), state.program), uint64_t(vertices));
    GLint values[8] = {};
    key = Mix(key, glIsEnabled(GL_BLEND));
    if (glIsEnabled(GL_BLEND)) {
        glGetIntegerv(GL_BLEND_SRC_RGB, &values[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &values[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &values[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &values[3]);
        for (int i = 0; i < 4; ++i) key = Mix(key, uint64_t(values[i]));
    }
    // Without the test nothing is written to the depth either.
    if (glIsEnabled(GL_DEPTH_TEST)) {
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        glGetIntegerv(GL_DEPTH_FUNC, &values[4]);
        key = Mix(Mix(Mix(key, 1), depthWrites), uint64_t(values[4]));
    }
    if (state.units == 0) return key;
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    for (uint32_t unit = 0; unit < 32; ++unit) {
        if (!(state.units >> unit & 1)) continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        const auto made = state.textures.find(GLuint(name));
        key = Mix(Mix(key, unit), made == state.textures.end() ? 0 : made->second);
        if (name == 0) continue;
        GLint sampling[5] = {};
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &sampling[0]);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &sampling[1]);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &sampling[2]);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &sampling[3]);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &sampling[4]);
        for (const GLint value : sampling) key = Mix(key, uint64_t(value));
    }
    glActiveTexture(GLenum(active));
    return key;
}

}

void DrawStates::Target(GLenum color, GLenum depth, int samples) {
    tracked->target = uint64_t(color) << 40 ^ uint64_t(depth) << 8 ^ uint64_t(samples);
}

void DrawStates::Program(uint64_t serial, uint32_t units) {
    tracked->program = serial;
    tracked->units = units;
}

void DrawStates::Texture(GLuint name, GLenum format, Vector2Int size, int levels) {
    tracked->textures[name] = uint64_t(format) << 8 ^ uint64_t(IsPowerOfTwo(size.x)) << 1 ^
                              uint64_t(IsPowerOfTwo(size.y)) << 2 ^ uint64_t(levels > 1) << 3;
}

DrawStates::Draw::Draw(Vertices vertices) {
    // Keying asks the driver back for a dozen or more of its settings, so a game that nobody measures doesn't.
    if (!counting) [[likely]]
        return;
    if (tracked->met.insert(CurrentKey(vertices)).second) section.emplace("preparing a draw state");
}

Vector2Int DrawStates::OffPowersOfTwo(Vector2Int size) {
    return {size.x + int(IsPowerOfTwo(size.x)), size.y + int(IsPowerOfTwo(size.y))};
}

void DrawStates::SetCounting(bool on) {
    counting = on;
}

size_t DrawStates::Count() {
    const Tracked* const state = tracked.IfMade();
    return state ? state->met.size() : 0;
}

void DrawStates::Compiled() {
    ++tracked->compiled;
}

size_t DrawStates::Compilations() {
    const Tracked* const state = tracked.IfMade();
    return state ? state->compiled : 0;
}

}
