/*
 * Holds the values and drawing state that a surface is drawn with. A value is looked for in the
 * material, then in its shader's defaults, then in one standard set that also paints the default
 * matcap. Tables of values read from data wait in `values` until loading ends, when they are
 * written into the material itself. The two default materials are made when first asked for and
 * then shared.
 */
#include "engine/render/Material.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

namespace Corvane::Engine {
namespace {

/// A mirrored ball in a bright room: a window up on the left, a lamp on the right, a dark band at the horizon.
Image MakeStudioMatcap() {
    constexpr int Side = 96;
    Image image(Side, Side);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // Pixel centres mapped to -1..1 with y upwards, so column 0 lands at about -0.99 and
            // column 95 at 0.99.
            const Vector2 p = (Vector2(x, y) + 0.5f) / float(Side) * 2.0f - 1.0f;
            // How much of a soft ellipse covers this pixel: 1 up to 0.55 of `size` from its
            // centre, fading to 0 at 1.25. Later patches are painted over earlier ones, so their
            // order matters.
            const auto patch = [&](Vector2 center, Vector2 size) {
                return 1 - glm::smoothstep(0.55f, 1.25f, Length((p - center) / size));
            };
            Color color = Lerp(Color{0.66f, 0.58f, 0.56f}, Color{0.74f, 0.76f, 0.8f}, p.y * 1.1f + 0.6f);
            color = Lerp(color, {0.42f, 0.4f, 0.47f}, patch({0.3f, -0.15f}, {0.3f, 0.85f}) * 0.85f);
            color = Lerp(color, {0.5f, 0.46f, 0.52f}, patch({-0.9f, -0.1f}, {0.16f, 0.8f}) * 0.8f);
            color = Lerp(color, {0.93f, 0.9f, 0.88f}, patch({0.76f, 0.05f}, {0.14f, 0.75f}));
            color = Lerp(color, Color::White, patch({-0.42f, 0.12f}, {0.22f, 0.8f}));
            image.At(x, y) = Color32::From(color);
        }
    }
    return image;
}

struct StandardValues : PropertyBlock {
    StandardValues() {
        for (const char* name : {"_BaseColor", "Matcap_RimColor", "Matcap_AmbientColor", "Matcap_HighlightColor"})
            SetColor(name, Color::White);
        // Below zero, the mesh's own finish counts.
        for (const char* name : {"_Gloss", "_Metal", "_Crumb"}) SetFloat(name, -1);
        // Scale in x and y, offset in z and w: the texture as it is.
        SetVector("_MainTex_ST", {1, 1, 0, 0});
        SetColor("Environment_AOColor", {0.68f, 0.53f, 0.56f});
        SetFloat("Fog_Intensity", 1);
        SetTexture("Matcap_Map", MakeAsset<Texture>(MakeStudioMatcap()));
    }
};

}

const PropertyBlock& StandardShaderValues() {
    return Singleton<StandardValues>();
}

void Material::Reflect(TypeBuilder<Material>& type) {
    type.Base<Asset>().Field("shader", &Material::shader).Field("keywords", &Material::keywords);
    type.Field("lit", &Material::lit).Field("blend", &Material::blend).Field("cull", &Material::cull);
    type.Field("depthTest", &Material::depthTest).Field("order", &Material::order);
    // Properties rather than fields, since both live in the one vector "_MainTex_ST" and setting
    // either has to keep the other.
    type.Property("tiling", &Material::TextureScale, &Material::SetTextureScale);
    type.Property("offset", &Material::TextureOffset, &Material::SetTextureOffset);

    // Gives a shader value a plain field name. The lambdas hold copies of the name and the member
    // pointers, so they don't lean on this function's locals.
    const auto input = [&](const char* field, const char* name, auto get, auto set) {
        type.Property(
            field, [=](Material& material) { return (material.*get)(name); },
            [=](Material& material, auto value) { (material.*set)(name, value); });
    };
    input("color", "_BaseColor", &Material::GetColor, &Material::SetColor);
    input("emission", "_EmissionColor", &Material::GetColor, &Material::SetColor);
    input("texture", "_MainTex", &Material::GetTexture, &Material::SetTexture);
    input("gloss", "_Gloss", &Material::GetFloat, &Material::SetFloat);
    input("metal", "_Metal", &Material::GetFloat, &Material::SetFloat);
    input("crumb", "_Crumb", &Material::GetFloat, &Material::SetFloat);

    // Exposes a whole table by name, for values that have no field of their own. Reading gives a
    // copy; setting replaces the table in `values` alone, and `OnAfterLoad` passes it on.
    const auto table = [&](const char* field, auto member) {
        type.Property(
            field, [=](Material& material) { return material.values.*member; },
            [=](Material& material, auto value) { material.values.*member = std::move(value); });
    };
    table("floats", &ShaderValues::floats);
    table("vectors", &ShaderValues::vectors);
    table("colors", &ShaderValues::colors);
    table("textures", &ShaderValues::textures);
}

void Material::OnAfterLoad() {
    values.WriteTo(*this);
}

// Reports names that the shader doesn't know, with a likely one beside them. Without a shader the
// known lists are empty, so each name in the tables and each keyword is reported.
void Material::OnValidate(Validation& validation) {
    const auto check = [&](const auto& used, const std::vector<std::string>& known, std::string_view kind) {
        for (const std::string& name : used) {
            validation.Expect(std::ranges::count(known, name) > 0, "its shader has no {} '{}'.{}", kind, name,
                              Suggestion(name, known));
        }
    };
    check(values.Names(), shader ? shader->Names() : std::vector<std::string>(), "value");
    check(keywords, shader ? shader->keywords : std::vector<std::string>(), "keyword");
}

// Callers get the same material, so a change to it shows wherever else it is used; change a `Copy`
// instead.
Ref<Material> Material::DefaultLit() {
    static AppStatic<Ref<Material>> material;
    if (!*material) *material = MakeAsset<Material>();
    return *material;
}

Ref<Material> Material::DefaultUnlit() {
    static AppStatic<Ref<Material>> material;
    // Set up only as it is made, so later calls leave it as they find it.
    if (!*material) {
        *material = MakeAsset<Material>();
        (*material)->lit = false;
        (*material)->blend = BlendMode::Alpha;
        (*material)->cull = CullMode::None;
    }
    return *material;
}

// `Merge` brings the property values, and the rest is copied by hand: a new member has to be added
// here too, or copies will have its default. The `values` tables aren't taken along.
Ref<Material> Material::Copy() const {
    const Ref<Material> copy = MakeAsset<Material>();
    copy->Merge(*this);
    copy->shader = shader;
    copy->lit = lit;
    copy->blend = blend;
    copy->cull = cull;
    copy->depthTest = depthTest;
    copy->order = order;
    copy->keywords = keywords;
    return copy;
}

Vector4 Material::GetVector(ShaderProperty name) const {
    // The base's method is named outright, as a plain call would come back here without end.
    if (Has(name)) return PropertyBlock::GetVector(name);
    return (shader && shader->Defaults().Has(name) ? shader->Defaults() : StandardShaderValues()).GetVector(name);
}

void Material::SetTextureScale(Vector2 scale) {
    // Stores both halves, whichever is being set. With no shader, a scale of {2, 2} on a new
    // material stores {2, 2, 0, 0}, and from then on the offset is the material's own as well.
    SetVector("_MainTex_ST", {scale, TextureOffset()});
}

Vector2 Material::TextureOffset() const {
    const Vector4 both = GetVector("_MainTex_ST");
    return {both.z, both.w};
}

void Material::SetTextureOffset(Vector2 newOffset) {
    SetVector("_MainTex_ST", {TextureScale(), newOffset});
}

bool Material::HasKeyword(std::string_view keyword) const {
    return std::ranges::count(keywords, keyword) > 0;
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    // Erasing first keeps a keyword from being listed twice when it is enabled again; it then
    // moves to the end.
    std::erase(keywords, keyword);
    if (enabled) keywords.emplace_back(keyword);
}

}
