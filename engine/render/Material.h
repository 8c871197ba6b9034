#pragma once

#include "engine/render/Shader.h"

namespace Corvane::Engine {

enum class BlendMode {
    Opaque,
    Alpha,
    /// The surface's colour is already multiplied by its alpha.
    Premultiplied,
    Additive,
    Multiply,
    /// All four channels are written as they are. For data.
    Replace,
};
enum class CullMode { Back, Front, None };

/// How triangles are drawn. Without a shader the surface is the vertex colour times "_BaseColor" times "_MainTex".
/// Set its inputs as on any `PropertyBlock`.
class Material : public Asset, public PropertyBlock {
public:
    static void Reflect(TypeBuilder<Material>& type);
    void OnAfterLoad() override;
    void OnValidate(Validation& validation) override;

    /// What a mesh without a material gets.
    static Ref<Material> DefaultLit();
    /// What lines, sprites and particles without a material get: unlit, see-through and two-sided.
    static Ref<Material> DefaultUnlit();

    /// A run-time copy, for changing a material that others share.
    Ref<Material> Copy() const;

    // These fall back on the shader's defaults.
    float GetFloat(ShaderProperty name) const { return GetVector(name).x; }
    Vector4 GetVector(ShaderProperty name) const;
    Color GetColor(ShaderProperty name) const { return Color::FromVector(GetVector(name)); }

    /// Of "_MainTex".
    Vector2 TextureScale() const { return GetVector("_MainTex_ST"); }
    void SetTextureScale(Vector2 scale);
    Vector2 TextureOffset() const;
    void SetTextureOffset(Vector2 offset);

    bool HasKeyword(std::string_view keyword) const;
    void SetKeyword(std::string_view keyword, bool enabled);

    /// It is drawn after the opaque things, from far to near, and hides nothing behind it.
    bool IsTransparent() const { return blend != BlendMode::Opaque && blend != BlendMode::Replace; }

    Ref<Shader> shader;
    bool lit = true;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    /// Among the opaque things and among the transparent ones, lower orders are drawn first.
    int order = 0;

private:
    /// As content gave them; loading turns them into properties.
    ShaderValues values;
    std::vector<std::string> keywords;
};

/// The values of the inputs that the engine declares, where nothing else sets them.
const PropertyBlock& StandardShaderValues();

}
