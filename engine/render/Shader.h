#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/PropertyBlock.h"

#include <map>

namespace Corvane::Engine {

/// Shader inputs as they are written in content.
struct ShaderValues {
    std::map<std::string, float> floats;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, Color> colors;
    std::map<std::string, Ref<Texture>> textures;

    static void Reflect(TypeBuilder<ShaderValues>& type);
    void WriteTo(PropertyBlock& block) const;
    std::vector<std::string> Names() const;
};

/// Pieces of GLSL that change where a material's vertices go and what its surface is like. Lighting, shadows and fog
/// stay the engine's. Each of its values becomes a uniform with that default. docs/rendering.md lists what the snippets
/// can use. Don't change a shader once it has been drawn.
class Shader : public Asset, public ShaderValues {
public:
    Shader() = default;
    explicit Shader(std::string surface, std::string vertex = {}, std::string declare = {});
    /// Frees the programs compiled for it alone.
    ~Shader() override;
    static void Reflect(TypeBuilder<Shader>& type);
    void OnValidate(Validation& validation) override;
    /// Compiling its programs again would cost a frame in play.
    bool StaysLoaded() const override { return true; }

    /// The macros that materials may switch on.
    std::vector<std::string> keywords;
    /// How many values the macro `PASS` takes. Only `Graphics` draws passes above 0.
    int passes = 1;
    /// Goes before both stages: more uniforms, and functions.
    std::string declare;
    /// Statements that change `v`.
    std::string vertex;
    /// Statements that change `s`.
    std::string surface;

    const PropertyBlock& Defaults() const;
    /// The same for shaders of the same text.
    uint64_t SourceHash() const;
    /// Its shadow may differ from that of the bare mesh.
    bool ChangesShape() const { return Traits().changesShape; }
    /// It reads the clock, "_Time" or "_UnscaledTime", so what it draws may change in every frame.
    bool ReadsTime() const { return Traits().readsTime; }

private:
    /// What its text does, worked out as it is first asked.
    struct Reading {
        bool changesShape = false, readsTime = false;
    };
    const Reading& Traits() const;

    mutable std::optional<PropertyBlock> defaults;
    mutable uint64_t sourceHash = 0;
    mutable std::optional<Reading> traits;
};

}
