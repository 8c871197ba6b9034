/*
 * Adds the render module's assets and then its components to `Types`. The abstract `Renderer` is
 * not listed, only concrete kinds of it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Corvane::Engine {

void RegisterRenderTypes() {
    Types::Add<Mesh, Texture, RenderTexture, Sprite, Shader, Material>();
    Types::Add<Camera, Light, MeshRenderer, SkinnedMeshRenderer, SpriteRenderer, LineRenderer, TrailRenderer>();
}

}
