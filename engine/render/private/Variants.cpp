/*
 * Builds both GLSL stages of a surface program from the fixed pieces, a block of macros and
 * uniforms, and the shader's snippets, and keeps the compiled results. A lookup goes by a hash of
 * the shader's text and the variant, compiles on a miss, and notes which shader asked. `Forget`
 * takes that note away again, and the program goes with its last user.
 */
#include "engine/render/private/Variants.h"

#include "engine/core/AppStatic.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Log.h"
#include "engine/render/private/SurfaceGlsl.h"

namespace Corvane::Engine {
namespace {

// The place in this list is the bit number in `Feature`, so both must keep the same order:
// features 5 has bits 0 and 2 and gives LIT and FOG.
constexpr std::array FeatureMacros{"LIT",        "SHADOWS", "FOG",       "TEXTURED",     "TEXTURE_PREMULTIPLIED",
                                   "LIGHTMAP",   "CRUMB",   "TWO_SIDED", "BLEND_OPAQUE", "BLEND_STRAIGHT",
                                   "DEPTH_ONLY", "MIRRORS"};

// `PASS` is defined with a number even when that is 0; the other macros exist only when their bit
// is set.
std::string Macros(const Shader& shader, ShaderVariant variant) {
    std::string text = fmt::format("#define PASS {}\n", variant.pass);
    const auto define = [&](const auto& names, uint32_t bits) {
        for (size_t i = 0; i < names.size() && i < 32; ++i) {
            // The bound of 32 keeps the shift within the width of `bits`; a 33rd keyword would get
            // no macro.
            if (bits >> i & 1) text += fmt::format("#define {} 1\n", names[i]);
        }
    };
    define(FeatureMacros, variant.features);
    define(shader.keywords, variant.keywords);
    return text;
}

// Only names and types go into the text, not the values.
std::string Uniforms(const ShaderValues& values) {
    std::string text;
    const auto declare = [&](const auto& map, std::string_view type) {
        for (const auto& [name, value] : map) text += fmt::format("uniform {} {};\n", type, name);
    };
    declare(values.floats, "float");
    declare(values.vectors, "vec4");
    declare(values.colors, "vec4");
    declare(values.textures, "sampler2D");
    return text;
}

AppStatic<Variants> variants;

std::string Snippet(int number, const std::string& code) {
    return fmt::format("\n#line 1 {}\n{}\n#line 1 0\n", number, code);
}

}

std::string DescribeVariant(const Shader* shader, ShaderVariant variant) {
    std::vector<std::string_view> macros;
    for (size_t i = 0; i < FeatureMacros.size(); ++i) {
        if (variant.features >> i & 1) macros.push_back(FeatureMacros[i]);
    }
    for (size_t i = 0; shader && i < shader->keywords.size() && i < 32; ++i) {
        if (variant.keywords >> i & 1) macros.push_back(shader->keywords[i]);
    }
    return fmt::format("shader {} pass {} with {}",
                       !shader                       ? std::string("the plain surface")
                       : shader->AssetName().empty() ? std::string("made in code")
                                                     : shader->AssetName(),
                       variant.pass, macros.empty() ? "nothing" : fmt::format("{}", fmt::join(macros, " ")));
}

Program CompileVariant(const Shader& shader, ShaderVariant variant) {
    using namespace SurfaceGlsl;
    // The macros come first so that all later text can test them, and the uniforms come before
    // `declare` so that its functions can use them. Both stages get this text, with `VARYING`
    // turning the same declarations into outputs or inputs.
    const std::string shared = Macros(shader, variant) + Common + Uniforms(shader) + Snippet(1, shader.declare);
    return {"#define VARYING out\n" + shared + VertexHead + Snippet(2, shader.vertex) + VertexMain,
            "#define VARYING in\n#define FRAGMENT\n" + shared + FragmentHead + Snippet(3, shader.surface) +
                FragmentMain};
}

Variants& Variants::Get() {
    return *variants;
}

Variants* Variants::IfMade() {
    return variants.IfMade();
}

Program& Variants::Get(const Shader* given, ShaderVariant variant) {
    const Shader& shader = given ? *given : plain;
    // Hashing raw bytes works because the variant is three four-byte fields without padding. A
    // field that brought padding would let equal variants get different keys.
    const uint64_t key = StableHash({reinterpret_cast<const char*>(&variant), sizeof(variant)}, shader.SourceHash());
    auto found = programs.find(key);
    if (found == programs.end()) {
        Program program = CompileVariant(shader, variant);
        if (!program.Errors().empty()) {
            Log::Error("{} doesn't compile: {}", shader.Describe(), program.Errors());
            program = CompileVariant(broken, variant);
        }
        found = programs.emplace(key, Compiled{std::move(program), {}}).first;
    }
    std::vector<const Shader*>& users = found->second.users;
    // A null shader adds no user. The reference returned below survives later insertions, but not
    // the erasure of its entry.
    if (given && std::ranges::find(users, given) == users.end()) users.push_back(given);
    return found->second.program;
}

void Variants::Forget(const Shader& shader) {
    for (auto entry = programs.begin(); entry != programs.end();) {
        std::vector<const Shader*>& users = entry->second.users;
        // An entry goes only if this call removed its last user, so one that had no users to begin
        // with stays.
        entry = std::erase(users, &shader) > 0 && users.empty() ? programs.erase(entry) : std::next(entry);
    }
}

}
