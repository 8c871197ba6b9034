#pragma once

#include "engine/render/Shader.h"
#include "engine/render/private/Program.h"

#include <unordered_map>

namespace Corvane::Engine {

/// What a draw needs of the surface program. Each is a macro in the GLSL.
enum Feature : uint32_t {
    Lit = 1 << 0,
    Shadows = 1 << 1,
    Fog = 1 << 2,
    Textured = 1 << 3,
    TexturePremultiplied = 1 << 4,
    Lightmap = 1 << 5,
    Crumb = 1 << 6,
    TwoSided = 1 << 7,
    BlendOpaque = 1 << 8,
    BlendStraight = 1 << 9,
    DepthOnly = 1 << 10,
    Mirrors = 1 << 11,
};

struct ShaderVariant {
    uint32_t features = 0;
    /// A bit for each of the shader's keywords.
    uint32_t keywords = 0;
    int pass = 0;
};

/// The shader's name, and the macros that the variant defines, for a log line.
std::string DescribeVariant(const Shader* shader, ShaderVariant variant);

/// The compiler's messages name snippet 1 (`declare`), 2 (`vertex`) or 3 (`surface`), and the line within it.
Program CompileVariant(const Shader& shader, ShaderVariant variant);

/// Every program compiled so far, kept while a shader of its text lasts: the plain surface's for good, and a content
/// shader's until the bundle that it came from closes. Compiling one again costs a frame tens of milliseconds, so none
/// goes while something may still draw with it.
class Variants {
public:
    static Variants& Get();
    /// Null until the first program is asked for, and once the application is ending.
    static Variants* IfMade();

    /// Null gives the plain surface. A shader that doesn't compile is logged once and draws magenta.
    Program& Get(const Shader* shader, ShaderVariant variant);
    /// Frees the programs that no other shader of the same text has used.
    void Forget(const Shader& shader);
    size_t Count() const { return programs.size(); }

private:
    struct Compiled {
        Program program;
        /// The shaders that drew with it; none for the plain surface's.
        std::vector<const Shader*> users;
    };

    Shader plain, broken{"s.color = vec4(1, 0, 1, 1);"};
    std::unordered_map<uint64_t, Compiled> programs;
};

}
