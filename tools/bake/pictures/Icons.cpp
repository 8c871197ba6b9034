/*
 * Makes icons in two stages. On import, EmitBlank reads each recipe and emits a clear texture with
 * a sprite over it, and AddIcons keeps the recipes in a list that both stages share. Later the
 * derivation builds one IconPainter, which sets up each subject from baked templates or meshes,
 * takes its picture or finds it in the cache, and puts the pixels into the stored texture.
 * Languages whose pictures differ get extra textures that hold just the changed rectangle.
 */
#include "tools/bake/pictures/Icons.h"

#include "engine/assets/Assets.h"
#include "engine/core/Reflection.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Localization.h"
#include "tools/bake/pictures/Studio.h"
#include "tools/bake/source/SourceFiles.h"

#include <set>

namespace Corvane::Bake {
namespace {

// What the source says about an icon, with the angles inherited from Viewpoint. EmitBlank fills in
// body and texturePath, which are not read as fields.
struct IconRecipe : Viewpoint {
    static void Reflect(TypeBuilder<IconRecipe>& type) {
        type.Name("Icon").Field("of", &IconRecipe::of).Shorthand().Field("size", &IconRecipe::size);
        type.Field("yaw", &IconRecipe::yaw).Field("pitch", &IconRecipe::pitch).Field("roll", &IconRecipe::roll);
        type.Field("color", &IconRecipe::color);
    }

    std::string of;
    int size = 192;
    Color color = Color::White;

    // Gives error messages their place and goes into the cache's fingerprint.
    Value body;
    std::string texturePath;
};

/// The pixels come later, once the subject can be loaded. Until then the texture is clear.
IconRecipe EmitBlank(Import& import) {
    auto recipe = ValueReader().Get<IconRecipe>(import.body);
    recipe.body = import.body;
    // The size is reported and then clamped, so the import goes on with one inside the range.
    if (recipe.size < 16 || recipe.size > 1024) import.body.location.Error("an icon's size must be 16 to 1024");
    recipe.size = Clamp(recipe.size, 16, 1024);

    const Value side = Value::Of(recipe.size);
    Value texture;
    texture.Set("size", side);
    texture.Set("filter", Value::Text("Mipmaps"));
    // Photograph multiplies the colours by alpha, and the two must stay in step.
    texture.Set("premultiplied", Value::Text("true"));
    // The length matters later too: Paint accepts a cached picture only if it is as long as this.
    // At size 192 that is 192 * 192 * 4 = 147456 bytes.
    const std::string blank(size_t(recipe.size) * recipe.size * sizeof(Color32), 0);
    const AssetEntry entry = import.Emit("Texture", texture, blank, "texture").entry;
    recipe.texturePath = entry.path;

    Value sprite;
    sprite.Set("texture", Value::Of(entry.Stem()));
    sprite.Set("rect", Value::List({Value::Of(0), Value::Of(0), side, side}));
    import.Emit("Sprite", sprite);
    return recipe;
}

/// Only a template's meshes are copied, so none of its behaviour runs.
void CopyMeshes(const SceneObject& original, Ref<SceneObject> parent) {
    const Ref<SceneObject> copy = SceneObject::Create(original.Name(), parent);
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());
    for (const auto& renderer : original.GetComponents<MeshRenderer>()) {
        if (!renderer->Enabled()) continue;
        const auto added = copy->AddComponent<MeshRenderer>();
        added->mesh = renderer->mesh;
        added->materials = renderer->materials;
        added->color = renderer->color;
    }
    for (const auto& child : original.OwnedChildren()) {
        // Inactive children are left out with all below them, but the first object is copied
        // whatever its own state.
        if (child->ActiveSelf()) CopyMeshes(*child, copy);
    }
}

/// A template goes before a model of the same name. False after logging that there is neither.
bool BuildSubject(const IconRecipe& recipe, Ref<SceneObject> parent) {
    const Value name = Value::Text(recipe.of, recipe.body.location);
    // The slashes make the name match from the start of a path part: cake finds foods/cake but not
    // cheesecake.
    const bool isTemplate = std::ranges::any_of(Assets::Entries(), [&](const AssetEntry& entry) {
        return entry.type == AssetEntry::TemplateType && fmt::format("/{}", entry.Stem()).ends_with("/" + recipe.of);
    });
    const AssetEntry* entry = Assets::Find(name, isTemplate ? TypeOf<SceneObject>() : TypeOf<Mesh>());
    const Ref<Object> subject = entry ? Assets::Load(*entry) : nullptr;
    if (subject.Is<SceneObject>()) CopyMeshes(*subject.As<SceneObject>(), parent);
    if (subject.Is<Mesh>()) parent->AddComponent<MeshRenderer>()->mesh = subject.As<Mesh>();
    // The tint goes onto the copies, so the template keeps its own colours.
    for (const auto& renderer : parent->GetComponentsInChildren<MeshRenderer>())
        renderer->color = renderer->color * recipe.color;
    return bool(subject);
}

class IconPainter {
public:
    explicit IconPainter(BakedContent& content) : cacheFolder(content.cacheFolder) {
        // Paint appends to content.assets while it holds such pointers, so that container must not
        // move its elements when it grows.
        for (StoredAsset& asset : content.assets) byGuid[asset.entry.guid] = &asset;
        for (const char* code : {"engine/render", "tools/bake/pictures"}) {
            // Each hash seeds the next, so a change to this code gives the pictures new names in
            // the cache and they are taken afresh.
            for (const auto& file : FilesBelow(content.sourceRoot / code))
                codeHash = StableHash(ReadWholeFile(file).value_or(""), codeHash);
        }
        Graphics::Settings().alwaysMultisample = true;
        Graphics::Settings().shadowDistance = Infinity;
    }

    /// And a picture of its own for each language in which the words on the subject read otherwise.
    void Paint(const IconRecipe& recipe, BakedContent& content) {
        const Ref<SceneObject> subject = SceneObject::Create("Subject");
        if (!BuildSubject(recipe, subject)) return;
        StoredAsset& texture = *byGuid.at(Assets::FindByPath(recipe.texturePath)->guid);
        if (!Paint(recipe, *subject, texture.payload)) {
            recipe.body.location.Error("'{}' has no meshes to make an icon of", recipe.of);
            subject->SetActive(false);
            return;
        }

        // Entry i of a wording is the mesh of renderer i, so this order must hold throughout, and
        // a missing mesh keeps its place as null.
        const std::vector<Ref<MeshRenderer>> renderers = subject->GetComponentsInChildren<MeshRenderer>();
        std::set<std::string> languages;
        for (const Ref<MeshRenderer>& renderer : renderers) {
            if (renderer->mesh)
                std::ranges::move(renderer->mesh->translations.Languages(), std::inserter(languages, languages.end()));
        }
        const auto wordingIn = [&](std::string_view language) {
            std::vector<Ref<Mesh>> meshes;
            for (const Ref<MeshRenderer>& renderer : renderers)
                meshes.push_back(renderer->mesh ? renderer->mesh->InLanguage(language) : nullptr);
            return meshes;
        };
        const std::vector<Ref<Mesh>> english = wordingIn(Localization::FallbackLanguage);
        // Keyed by meshes and not by language: a language with the English meshes uses the English
        // picture without painting, and two languages with the same wording share one.
        std::map<std::vector<Ref<Mesh>>, std::string> pictureOfWording{{english, texture.entry.guid}};
        Value translations = Value::Map(recipe.body.location);
        for (const std::string& language : languages) {
            const std::vector<Ref<Mesh>> wording = wordingIn(language);
            auto [picture, isNew] = pictureOfWording.try_emplace(wording);
            if (isNew) {
                for (size_t index = 0; index < renderers.size(); ++index) renderers[index]->mesh = wording[index];
                // The copy brings the English pixels, whose length Paint needs for its check of
                // the cache. If Paint fails, no pixel differs and the English picture is used. The
                // copy is made before texture gets its translations, so it carries none.
                StoredAsset translated = texture;
                const size_t dot = translated.entry.path.rfind('.');
                // For German, cake.texture becomes cake-de.texture. The guid comes from the path,
                // so the path must be changed first.
                translated.entry.path.insert(dot, "-" + language);
                translated.entry.guid = DeriveGuid(translated.entry.path);
                Paint(recipe, *subject, translated.payload);
                // The English meshes must be back before the next round, because wordingIn asks
                // the meshes in place for their translations.
                for (size_t index = 0; index < renderers.size(); ++index) renderers[index]->mesh = english[index];
                if (KeepChange(recipe, texture.payload, translated)) {
                    picture->second = translated.entry.guid;
                    byGuid[picture->second] = &content.assets.emplace_back(std::move(translated));
                } else {
                    picture->second = texture.entry.guid;
                }
            }
            translations.Set(language, Value::Text(picture->second, recipe.body.location));
        }
        if (!languages.empty())
            texture.fields.Set("translations", Value::Map(recipe.body.location)).Set("guids", std::move(translations));
        // Left active, this subject could show up in the next icon's picture.
        subject->SetActive(false);
    }

private:
    /// Cuts a translated picture down to the pixels that differ from the English one, with where they go; false when
    /// none do.
    static bool KeepChange(const IconRecipe& recipe, const std::string& english, StoredAsset& translated) {
        const int side = recipe.size;
        const auto pixel = [&](const std::string& pixels, int x, int y) {
            return std::string_view(pixels).substr((size_t(y) * side + x) * sizeof(Color32), sizeof(Color32));
        };
        // The first differing pixel replaces both values, and high stays at -1 when the pictures
        // are equal.
        Vector2Int low(side), high(-1);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (pixel(english, x, y) == pixel(translated.payload, x, y)) continue;
                low = glm::min(low, Vector2Int(x, y));
                high = glm::max(high, Vector2Int(x, y));
            }
        }
        if (high.x < 0) return false;
        // Both corners belong to the part, hence the 1: changes at (40, 50) and (60, 55) give 21
        // by 6 pixels, placed at (40, 50). Equal pixels in between are kept.
        const Vector2Int size = high - low + 1;
        std::string part;
        for (int y = low.y; y <= high.y; ++y)
            part += std::string_view(translated.payload)
                        .substr((size_t(y) * side + low.x) * sizeof(Color32), size.x * sizeof(Color32));
        translated.payload = std::move(part);
        translated.fields.Set("size", Value::List({Value::Of(size.x), Value::Of(size.y)}));
        translated.fields.Set("changeAt", Value::List({Value::Of(low.x), Value::Of(low.y)}));
        return true;
    }

    /// False when there is nothing to see.
    bool Paint(const IconRecipe& recipe, SceneObject& subject, std::string& pixels) {
        // The file's name stands for what goes into the picture, so a changed subject misses the
        // cache instead of finding an old picture.
        const auto file = cacheFolder / DeriveGuid(Fingerprint(recipe, subject));
        const auto cached = cacheFolder.empty() ? std::nullopt : ReadWholeFile(file);
        // `pixels` must come in at its final length. A file of another length, such as one cut
        // short, is ignored and written again.
        if (cached && cached->size() == pixels.size()) {
            pixels = *cached;
        } else if (FrameSubject(*camera, subject, recipe, Vector2Int(recipe.size), 0.03f)) {
            pixels = Photograph(recipe.size);
            if (!cacheFolder.empty()) WriteIfChanged(file, pixels);
        } else {
            return false;
        }
        return true;
    }

    std::string Photograph(int size) const {
        camera->background = Color::Clear;
        std::string pixels;
        // Taking the picture at twice the size and halving it smooths the edges.
        const Image image = camera->Capture(Vector2Int(size * 2)).Halved();
        for (const Color32 pixel : image.Pixels()) {
            // Rounds down: a channel of 200 at alpha 128 becomes 200 * 128 / 255 = 100.
            for (const int channel : {pixel.r, pixel.g, pixel.b}) pixels += char(channel * pixel.a / 255);
            pixels += char(pixel.a);
        }
        return pixels;
    }

    /// All that the picture depends on.
    std::string Fingerprint(const IconRecipe& recipe, SceneObject& subject) const {
        std::string text = fmt::format("Icon {} {}", codeHash, recipe.body.Encode(false));
        const auto add = [&](const Ref<Asset>& asset) {
            const auto stored = asset ? byGuid.find(asset->AssetGuid()) : byGuid.end();
            // Null references and assets outside the baked content add nothing.
            if (stored == byGuid.end()) return;
            text += fmt::format("{} {}", stored->second->fields.Encode(false), FileHash(stored->second->payload));
        };
        for (const auto& renderer : subject.GetComponentsInChildren<MeshRenderer>()) {
            // The pose is in world space, so moving a parent counts for its children as well.
            const Matrix4& pose = renderer->Owner()->LocalToWorld();
            text += fmt::format("{}{}{}{}{}", pose[0], pose[1], pose[2], pose[3], renderer->color.ToVector());
            add(renderer->mesh);
            for (const Ref<Material>& material : renderer->materials) {
                if (!material) continue;
                add(material);
                add(material->shader);
                // The shader's defaults can bring in textures that the material doesn't set.
                // Without a shader the material is listed twice, which just repeats its text.
                for (const auto* block : {static_cast<const PropertyBlock*>(material.Get()),
                                          material->shader ? &material->shader->Defaults() : material.Get()}) {
                    for (const auto& entry : block->Entries()) add(entry.texture);
                }
            }
        }
        return text;
    }

    std::filesystem::path cacheFolder;
    std::map<std::string, StoredAsset*> byGuid;
    uint64_t codeHash = 1;
    Ref<Camera> camera = AddStudioCamera(nullptr);
};

}

void AddIcons(Pipeline& pipeline) {
    // Both lambdas own the list, so it lives as long as either of them.
    const auto recipes = std::make_shared<std::vector<IconRecipe>>();
    pipeline.importers.push_back({.kind = "Icon", .runTogether = [recipes](std::span<Import* const> imports) {
                                      recipes->clear();
                                      for (Import* import : imports) recipes->push_back(EmitBlank(*import));
                                  }});
    pipeline.derivations.push_back([recipes](BakedContent& content) {
        // Leaves before the painter is built, since its constructor reads and hashes source files.
        if (recipes->empty()) return false;
        IconPainter painter(content);
        // The list is emptied as it is taken, so a second run without a new import paints nothing.
        for (const IconRecipe& recipe : std::exchange(*recipes, {})) painter.Paint(recipe, content);
        return true;
    });
}

}
