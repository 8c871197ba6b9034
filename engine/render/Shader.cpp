/*
 * Stores a shader's snippets and input values, and works out from them what the renderer needs to
 * know. The defaults, the traits and the source hash are each computed on first request and then
 * kept, so later edits to the text or the values do not reach them. Validation compiles the
 * variants for real and reports the errors. The compiled programs live in `Variants`, which the
 * destructor tells to forget this shader.
 */
#include "engine/render/Shader.h"

#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"
#include "engine/render/private/Variants.h"

#include <cctype>

namespace Corvane::Engine {

void ShaderValues::Reflect(TypeBuilder<ShaderValues>& type) {
    type.Field("floats", &ShaderValues::floats).Field("vectors", &ShaderValues::vectors);
    type.Field("colors", &ShaderValues::colors).Field("textures", &ShaderValues::textures);
}

void ShaderValues::WriteTo(PropertyBlock& block) const {
    for (const auto& [name, value] : floats) block.SetFloat(name, value);
    for (const auto& [name, value] : vectors) block.SetVector(name, value);
    for (const auto& [name, value] : colors) block.SetColor(name, value);
    for (const auto& [name, value] : textures) block.SetTexture(name, value);
}

// The order is fixed: floats, vectors, colours, textures, each sorted by name because the maps
// are. `SourceHash` relies on that to come out the same for the same content.
std::vector<std::string> ShaderValues::Names() const {
    std::vector<std::string> names;
    const auto add = [&](const auto& map) {
        for (const auto& entry : map) names.push_back(entry.first);
    };
    add(floats);
    add(vectors);
    add(colors);
    add(textures);
    return names;
}

Shader::Shader(std::string surface, std::string vertex, std::string declare)
    : declare(std::move(declare)), vertex(std::move(vertex)), surface(std::move(surface)) {}

Shader::~Shader() {
    // Asks only for an existing `Variants`, so destroying a shader does not create one.
    if (Variants* const programs = Variants::IfMade()) programs->Forget(*this);
}

void Shader::Reflect(TypeBuilder<Shader>& type) {
    type.Base<Asset>().Base<ShaderValues>().Field("keywords", &Shader::keywords).Field("passes", &Shader::passes);
    type.Field("declare", &Shader::declare).Field("vertex", &Shader::vertex).Field("surface", &Shader::surface);
}

void Shader::OnValidate(Validation& validation) {
    const auto compiles = [&](ShaderVariant variant) {
        const std::string errors = CompileVariant(*this, variant).Errors();
        validation.Expect(errors.empty(), "it doesn't compile (1 is declare, 2 vertex, 3 surface):\n{}", errors);
        return errors.empty();
    };
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass is compiled with no keyword and, if there are any, with all of them on, not
        // with the mixtures between. Two passes with keywords take four compilations. The first
        // failure ends the check, so its errors are reported once.
        if (!compiles({.pass = pass}) || (!keywords.empty() && !compiles({.keywords = ~0u, .pass = pass}))) return;
    }
}

const PropertyBlock& Shader::Defaults() const {
    if (!defaults) WriteTo(defaults.emplace());
    return *defaults;
}

namespace {

/// Whether `text` names `word` as a whole identifier, not as a part of a longer one.
bool HasWord(std::string_view text, std::string_view word) {
    // The cast matters, as `isalnum` is undefined for negative values, which a plain `char` may
    // hold for bytes above 127.
    const auto isPartOfName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // "_Time" is not found in "_TimeScale" or "my_Time", but the search goes on one character
    // later, so a whole "_Time" further along still counts.
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        if ((at == 0 || !isPartOfName(text[at - 1])) && (end == text.size() || !isPartOfName(text[end]))) return true;
    }
    return false;
}

}

const Shader::Reading& Shader::Traits() const {
    if (!traits) {
        const auto reads = [&](std::string_view name) {
            return HasWord(declare, name) || HasWord(vertex, name) || HasWord(surface, name);
        };
        // This is a search of the text, not a parse: any vertex snippet counts as changing the
        // shape, and a word inside a GLSL comment counts as used.
        traits = Reading{.changesShape = !vertex.empty() || HasWord(surface, "discard"),
                         .readsTime = reads("_Time") || reads("_UnscaledTime")};
    }
    return *traits;
}

uint64_t Shader::SourceHash() const {
    // Zero stands for not yet computed.
    if (sourceHash == 0) {
        // The separator keeps the pieces apart, so "ab" before "c" differs from "a" before "bc".
        // Input names go in but their default values don't, so shaders that differ only in
        // defaults share a hash.
        sourceHash = StableHash(fmt::format("{}\1{}\1{}\1{}\1{}", declare, vertex, surface, fmt::join(Names(), " "),
                                            fmt::join(keywords, " ")));
    }
    return sourceHash;
}

}
