#pragma once

/// The GLSL that every material is made of. A shader's own snippets are put between these pieces.
namespace Corvane::Engine::SurfaceGlsl {

/// Both stages start with this.
extern const char* const Common;
/// Each head ends inside the function that the snippet is the body of.
extern const char* const VertexHead;
extern const char* const VertexMain;
extern const char* const FragmentHead;
extern const char* const FragmentMain;

}
