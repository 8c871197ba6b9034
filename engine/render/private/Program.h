#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/render/private/Gpu.h"

#include <string>

namespace Corvane::Engine {

/// A GL texture for the sampler of that name, and a GL sampler object that reads it otherwise than its own
/// parameters say, or none.
struct NamedTexture {
    ShaderProperty name;
    GLuint texture;
    GLuint sampler = 0;
};

/// A linked pair of GLSL stages.
class Program {
public:
    /// The texture unit of `uShadowMap`; a program's other samplers get those above it.
    static constexpr int ShadowUnit = 0;

    /// The sources come without a version line.
    Program(const std::string& vertex, const std::string& fragment);

    /// The compiler's complaints; empty if the program works.
    const std::string& Errors() const { return errors; }

    /// Makes it current and fills each uniform from the first block that has it, or with zero. A sampler that gets no
    /// texture reads white.
    void Use(std::span<const PropertyBlock* const> blocks);
    /// Makes it current, with one block of values and GL textures for its samplers. A sampler not among them reads
    /// none.
    void Use(const PropertyBlock& values, std::span<const NamedTexture> textures);

private:
    struct Uniform {
        ShaderProperty name;
        GLint location, count;
        GLenum type;
        int unit = 0;
    };

    void AddStage(GLenum stage, const std::string& source);
    void Link();
    void FindUniforms();
    static void Set(const Uniform& uniform, const PropertyBlock::Entry* entry);

    GlName program{GlName::Program};
    /// Never the same for two programs, as GL's names are given again.
    uint64_t serial;
    /// A bit for each texture unit that it samples.
    uint32_t units = 0;
    std::vector<Uniform> uniforms;
    std::string errors;
};

}
