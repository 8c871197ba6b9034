/*
 * Turns a list of draw items into GL calls for one view. Draw gathers neighbouring items into a
 * batch; Apply then works out its feature bits, fetches the matching program, fills the uniforms
 * and sets the fixed GL state, and Draw adjusts winding and fading last. The constructor and
 * SetLight fill `values`, the block that Apply searches first. `applied` remembers the last Apply
 * for DescribeApplied, and Count keeps the statistics and flushes a software rasteriser now and
 * then.
 */
#include "engine/render/private/Painter.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/EnumInfo.h"
#include "engine/render/Graphics.h"
#include "engine/render/private/DrawStates.h"
#include "engine/scene/SceneObject.h"

namespace Corvane::Engine {
namespace {

/// Matches the shaders' `ToLinear`.
Vector4 Squared(Color color) {
    return color.ToVector() * color.ToVector();
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

// Sets all of this anew whatever the last draw left, so the winding and blending that Draw changes
// after Apply last for one batch only.
void SetState(const Material& material) {
    Switch(GL_DEPTH_TEST, material.depthTest);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(!material.IsTransparent());
    Switch(GL_CULL_FACE, material.cull != CullMode::None);
    glCullFace(material.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    glFrontFace(GL_CW);
    // Shaders put out premultiplied colour, which keeps the alpha of a see-through target right.
    Switch(GL_BLEND, material.IsTransparent());
    // Additive and Multiply leave the target's alpha as it was. Under Multiply a colour of 0.5 at
    // alpha 0.5 arrives premultiplied as 0.25, so the target is scaled by 0.25 + (1 - 0.5) = 0.75.
    switch (material.blend) {
    case BlendMode::Additive: glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE); break;
    case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); break;
    default: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

uint32_t BlendFeature(BlendMode blend) {
    if (blend == BlendMode::Opaque) return BlendOpaque;
    return blend == BlendMode::Premultiplied || blend == BlendMode::Replace ? 0 : BlendStraight;
}

// Bit i stands for the shader's keyword i, so a material with the first and third of three gives 1
// + 4 = 5. The limit of 32 keeps the shift inside the integer.
uint32_t KeywordBits(const Material& material) {
    uint32_t bits = 0;
    for (size_t i = 0; material.shader && i < material.shader->keywords.size() && i < 32; ++i)
        bits |= uint32_t(material.HasKeyword(material.shader->keywords[i])) << i;
    return bits;
}

}

Painter::Painter(const View& view) : view(view) {
    values.SetMatrix("uWorldToClip", view.WorldToClip());
    // The fourth component tells the cases apart: 0 marks a direction towards an orthographic
    // camera, 1 a position.
    values.SetVector("uCamera", view.orthographic ? Vector4(-view.forward, 0) : Vector4(view.position, 1));
    values.SetVector("uCameraRight", {view.right, 0});
    values.SetVector("uCameraUp", {view.up, 0});
    values.SetFloat("_Time", Time::Now());
    values.SetFloat("_UnscaledTime", Time::UnscaledNow());
    SetLight({}, DefaultLightDirection(view));
}

Vector3 Painter::DefaultLightDirection(const View& view) {
    // Looking straight down, the forward vector projects to nothing; the hundredth of `up` then
    // still leaves a direction to normalise.
    const Vector3 ahead = Normalized(ProjectOnPlane(view.forward + view.up * 0.01f, Axis::Up));
    return Normalized(view.right * 0.45f + Axis::Down * 0.75f + ahead * 0.6f);
}

void Painter::SetLight(const Lighting& lighting, Vector3 direction) {
    // With the default sky this adds up to a little over 1 on a face turned to the light.
    constexpr float KeyShare = 0.6f;
    values.SetVector("uToLight", {-direction, 0});
    values.SetVector("uLightColor", Squared(lighting.color) * (lighting.intensity * KeyShare));
    values.SetVector("uSkyColor", Squared(lighting.sky));
    values.SetVector("uGroundColor", Squared(lighting.ground));
    values.SetFloat("uShadowStrength", lighting.shadowStrength);
}

void Painter::Apply(const Material& material, const PropertyBlock& overrides, uint32_t features) {
    const Shader* shader = material.shader.Get();
    // Program::Use takes a uniform from the first block that has it, so this order is the
    // precedence. It follows the pointers without a check, so where there is no shader the
    // material is listed again instead of a null.
    const std::array<const PropertyBlock*, 6> blocks{&values,
                                                     &overrides,
                                                     &material,
                                                     &ShaderGlobals(),
                                                     shader ? &shader->Defaults() : &material,
                                                     &StandardShaderValues()};
    Ref<Texture> texture = overrides.GetTexture("_MainTex");
    if (!texture) texture = material.GetTexture("_MainTex");

    // Shadows are left out of the shared bits here, as Draw passes them batch by batch according
    // to `receivesShadows`.
    features |= (sharedFeatures & (Fog | DepthOnly)) | BlendFeature(material.blend);
    if (texture) features |= Textured;
    if (texture && texture->premultiplied && (features & (BlendOpaque | BlendStraight)))
        features |= TexturePremultiplied;
    if (material.lit) {
        features |= Lit;
        if (material.cull != CullMode::Back) features |= TwoSided;
        if (overrides.Has("uLightmap")) features |= Lightmap;
        const auto sets = [&](std::string_view field, ShaderProperty name) {
            return (shader && shader->surface.find(field) != std::string::npos) || material.GetFloat(name) > 0 ||
                   overrides.GetFloat(name) > 0;
        };
        if (sets("s.crumb", "_Crumb")) features |= Crumb;
        if (sets("s.gloss", "_Gloss") || sets("s.metal", "_Metal")) features |= Mirrors;
    } else {
        features &= ~(Shadows | Crumb | Mirrors);
    }
    // A depth pass needs the material's shader only if that changes the shape; other materials
    // share the plain depth variant. Dropping the remaining bits also skips the shadow map below.
    if (features & DepthOnly) {
        if (!shader || !shader->ChangesShape()) shader = nullptr;
        features &= shader ? DepthOnly | Textured : DepthOnly;
    }

    const ShaderVariant variant{features, shader ? KeywordBits(material) : 0, pass};
    applied = {&material, shader, variant, texture.Get()};
    Variants::Get().Get(shader, variant).Use(blocks);
    // Program leaves the shadow sampler out of the uniforms that Use fills, so the map is bound
    // here by hand.
    if (features & Shadows) {
        glActiveTexture(GL_TEXTURE0 + Program::ShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
    }
    SetState(material);
}

void Painter::Draw(std::span<const DrawItem> items, float alpha) {
    const PropertyBlock none;
    std::vector<MeshInstance> instances;
    // The inner loop starts with the item itself, which therefore has to batch with itself, or
    // `next` would never move on. The first item's material, overrides, mesh, shadows and
    // mirroring then hold for the whole batch.
    for (auto next = items.begin(); next != items.end();) {
        const DrawItem& item = *next;
        const bool transparent = item.material->IsTransparent();
        for (instances.clear(); next != items.end() && item.BatchesWith(*next); ++next)
            instances.emplace_back(next->instance).tint.a *= transparent ? alpha : 1;

        const auto describe = [&] {
            std::string text =
                item.renderer && item.renderer->Owner()
                    ? fmt::format("{} of {}", ShortTypeName(typeid(*item.renderer)), item.renderer->Owner()->Path())
                    : std::string("a renderer");
            if (alpha < 1) text += fmt::format(" faded to {:.2f}", alpha);
            return text + ", " + DescribeApplied();
        };
        const DrawStates::About about(describe);
        const uint32_t shadows = item.receivesShadows ? sharedFeatures & Shadows : 0;
        Apply(*item.material, item.overrides ? *item.overrides : none,
              shadows | (item.mesh->hasCrumb ? Crumb : 0) | (item.mesh->mirrors ? Mirrors : 0));
        if (item.instance.IsMirrored()) glFrontFace(GL_CCW);
        // Transparent items carry the fade in their tint. Opaque ones are mixed by a constant: at
        // alpha 0.25, a quarter of the item and three quarters of what is behind. This has to
        // follow Apply, whose SetState switches their blending off.
        if (alpha < 1 && !transparent) {
            glEnable(GL_BLEND);
            glBlendColor(0, 0, 0, alpha);
            glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
        }
        // VisibleRuns judges by one instance's transform, so a batch of several draws the whole
        // range, and so does a shader that changes the shape.
        const bool isWhole = instances.size() > 1 || (item.material->shader && item.material->shader->ChangesShape());
        const auto runs =
            isWhole ? std::vector{item.range} : item.mesh->VisibleRuns(item.range, item.instance.ToWorld(), view);
        item.mesh->Draw(runs, instances);
        size_t indices = 0;
        for (const SubMesh& run : runs) indices += run.indexCount * instances.size();
        Count(indices);
    }
}

std::string Painter::DescribeApplied() const {
    if (!applied.material) return "nothing applied";
    const Material& material = *applied.material;
    std::string text =
        fmt::format("material {}, {}, blend {}", material.AssetName().empty() ? "made in play" : material.AssetName(),
                    DescribeVariant(applied.shader, applied.variant), EnumName(material.blend));
    if (applied.texture)
        text += fmt::format(", texture {} {}x{}",
                            applied.texture->AssetName().empty() ? "made in play" : applied.texture->AssetName(),
                            applied.texture->Size().x, applied.texture->Size().y);
    return text;
}

void Painter::Count(size_t indices) {
    RenderStatistics& statistics = Graphics::Statistics();
    ++statistics.draws;
    (sharedFeatures & DepthOnly ? statistics.shadowTriangles : statistics.triangles) += int(indices / 3);
    // A software rasteriser fills no pixel before it is flushed, and prepares triangles on this thread alone.
    constexpr size_t TrianglesPerFlush = 10000;
    // The sum restarts at zero: with draws of 4000 triangles the third reaches 12000 and flushes,
    // and the 2000 above the limit aren't carried over.
    if ((unflushed += indices / 3) < TrianglesPerFlush || !Gpu::Get().isSoftware) return;
    unflushed = 0;
    glFlush();
}

}
