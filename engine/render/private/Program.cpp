/*
 * Compiles and links a pair of GLSL stages and keeps a table of the uniforms that are active in
 * the result. FindUniforms builds the table once and gives each sampler a texture unit that stays
 * fixed; both forms of Use make the program current and walk the table, so a value that the
 * program doesn't declare costs no upload. A failed stage or link leaves its log in `errors` and
 * the table empty, so Errors is to be read before Use.
 */
#include "engine/render/private/Program.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameProfile.h"
#include "engine/render/private/DrawStates.h"
#include "engine/render/private/GpuTexture.h"

namespace Corvane::Engine {

Program::Program(const std::string& vertex, const std::string& fragment) {
    static AppStatic<uint64_t> made;
    serial = ++*made;
    DrawStates::Compiled();
    const FrameSection section("shader compiling");
    AddStage(GL_VERTEX_SHADER, vertex);
    // Each step runs only while `errors` is empty, so the log that is kept belongs to the first
    // failure.
    if (errors.empty()) AddStage(GL_FRAGMENT_SHADER, fragment);
    if (errors.empty()) Link();
    // Each stage was marked for deletion as it was attached, so detached it goes, with the compiler's own form of its
    // code, which the driver would otherwise keep for as long as the program lasts.
    GLuint stages[2] = {};
    GLsizei attached = 0;
    glGetAttachedShaders(program, 2, &attached, stages);
    for (GLsizei i = 0; i < attached; ++i) glDetachShader(program, stages[i]);
}

void Program::Link() {
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) {
        FindUniforms();
    } else {
        char log[1024] = "it does not link";
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        errors = log;
    }
}

void Program::AddStage(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    // GL compiles the two strings as one text, which puts the version line first, where GLSL
    // demands it.
    const char* texts[] = {"#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n", source.c_str()};
    glShaderSource(shader, 2, texts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[1024] = "it does not compile";
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        errors = log;
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

void Program::FindUniforms() {
    // glUniform1i writes to the current program, so this one has to be current before its units
    // are assigned.
    glUseProgram(program);
    GLint total = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &total);
    // With a shadow map and two other samplers, those two get units 1 and 2, and `units` becomes 1
    // + 2 + 4 = 7.
    int nextUnit = ShadowUnit + 1;
    for (int index = 0; index < total; ++index) {
        char text[128];
        GLint count = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, sizeof(text), nullptr, &count, &type, text);
        // GL reports an array as `uName[0]`. Blocks are searched for the part before the bracket,
        // while the location is asked for under the full text.
        const std::string_view name(text, std::strcspn(text, "["));
        Uniform uniform{name, glGetUniformLocation(program, text), count, type};
        if (type == GL_SAMPLER_2D_SHADOW) {
            glUniform1i(uniform.location, ShadowUnit);
            units |= 1u << ShadowUnit;
            continue;
        }
        if (type == GL_SAMPLER_2D) {
            glUniform1i(uniform.location, uniform.unit = nextUnit++);
            units |= 1u << uniform.unit;
        }
        uniforms.push_back(uniform);
    }
}

void Program::Set(const Uniform& uniform, const PropertyBlock::Entry* entry) {
    if (uniform.type == GL_SAMPLER_2D) {
        glActiveTexture(GL_TEXTURE0 + uniform.unit);
        // The other Use may have left a sampler object on this unit, which would override the
        // texture's own filtering.
        glBindSampler(uniform.unit, 0);
        GpuTexture::Bind(entry && entry->texture ? *entry->texture : *Texture::White());
        return;
    }
    if (uniform.type == GL_FLOAT_MAT4 || uniform.count > 1) {
        // Counted in Vector4s, four to a matrix. Eight matrices want 32; an entry with 12 is
        // copied and filled up with 20 zeros, as GL reads the full count from the pointer.
        const size_t length = size_t(uniform.count) * (uniform.type == GL_FLOAT_MAT4 ? 4 : 1);
        std::vector<Vector4> padded;
        if (!entry || entry->array.size() < length) {
            if (entry) padded = entry->array;
            padded.resize(length);
        }
        const float* values = &(padded.empty() ? entry->array : padded)[0].x;
        if (uniform.type == GL_FLOAT_MAT4) glUniformMatrix4fv(uniform.location, uniform.count, GL_FALSE, values);
        if (uniform.type == GL_FLOAT_VEC4) glUniform4fv(uniform.location, uniform.count, values);
        return;
    }
    // An entry that holds an array gives its first element to a uniform that isn't one.
    const Vector4 value = !entry ? Vector4() : entry->array.empty() ? entry->value : entry->array[0];
    switch (uniform.type) {
    case GL_FLOAT: glUniform1f(uniform.location, value.x); break;
    case GL_FLOAT_VEC2: glUniform2fv(uniform.location, 1, &value.x); break;
    case GL_FLOAT_VEC3: glUniform3fv(uniform.location, 1, &value.x); break;
    case GL_FLOAT_VEC4: glUniform4fv(uniform.location, 1, &value.x); break;
    case GL_INT:
    case GL_BOOL: glUniform1i(uniform.location, RoundToInt(value.x)); break;
    }
}

void Program::Use(std::span<const PropertyBlock* const> blocks) {
    glUseProgram(program);
    DrawStates::Program(serial, units);
    for (const Uniform& uniform : uniforms) {
        const PropertyBlock::Entry* entry = nullptr;
        for (size_t i = 0; i < blocks.size() && !entry; ++i) entry = blocks[i]->Find(uniform.name);
        Set(uniform, entry);
    }
}

void Program::Use(const PropertyBlock& values, std::span<const NamedTexture> textures) {
    glUseProgram(program);
    DrawStates::Program(serial, units);
    for (const Uniform& uniform : uniforms) {
        if (uniform.type == GL_SAMPLER_2D) {
            // A sampler of 0 hands the reading back to the texture's own parameters, so no sampler
            // object from an earlier effect stays on the unit.
            const auto named = std::ranges::find(textures, uniform.name, &NamedTexture::name);
            glActiveTexture(GL_TEXTURE0 + uniform.unit);
            glBindTexture(GL_TEXTURE_2D, named == textures.end() ? 0 : named->texture);
            glBindSampler(uniform.unit, named == textures.end() ? 0 : named->sampler);
        } else {
            Set(uniform, values.Find(uniform.name));
        }
    }
}

}
