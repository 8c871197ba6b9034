/*
 * Turns Sprite and Atlas entries into textures and sprites. Both importers read Recipes and pass
 * them to EmitPage, which has Draw rasterise each one, packs the pictures, and emits one Texture
 * and then a Sprite for each recipe. Sizes and borders are in canvas units until they are
 * multiplied by the density; rects and borders are emitted in pixels. One sprite that can't be
 * drawn keeps the whole page from being emitted.
 */
#include "tools/bake/sprites/SpriteImporter.h"

#include "engine/core/Reflection.h"
#include "engine/ui/layout/Alignment.h"
#include "tools/bake/sprites/AtlasPacking.h"
#include "tools/bake/sprites/Svg.h"

namespace Corvane::Bake {
namespace {

/// A sprite's pixels to a world unit, at a density of 1.
constexpr float PixelsPerUnit = 100;

/// A sprite as content gives it. Lengths are in canvas units, which are the drawing's own.
struct Recipe {
    static void Reflect(TypeBuilder<Recipe>& type) {
        type.Field("svg", &Recipe::svg).Shorthand().Field("file", &Recipe::file).Field("frame", &Recipe::frame);
        type.Field("replace", &Recipe::replace).Field("size", &Recipe::size).Field("density", &Recipe::density);
        type.Field("border", &Recipe::border).Field("pivot", &Recipe::pivot);
    }

    std::string svg, file;
    /// Markup around the drawing, which takes the place of "{svg}".
    std::string frame = "{svg}";
    std::map<std::string, std::string> replace;
    Vector2 size;
    float density = 1;
    Padding border;
    Vector2 pivot{0.5f};
};

struct NamedRecipe {
    std::string name;
    Recipe recipe;
    SourceLocation location;
};

// Steps over the text just inserted, so replacing 'a' by 'aa' comes to an end. An empty `from`
// would match everywhere and is ignored.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = 0; !from.empty() && (at = text.find(from, at)) != text.npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::optional<Image> Draw(Import& import, const Recipe& recipe, SourceLocation location) {
    const auto fail = [&](std::string_view reason) {
        location.Error("{}", reason);
        return std::nullopt;
    };
    // A size of 64 by 32 at a density of 2 draws 128 by 64 pixels.
    const Vector2Int pixels(RoundToInt(recipe.size.x * recipe.density), RoundToInt(recipe.size.y * recipe.density));
    if (std::min(pixels.x, pixels.y) < 1 || std::max(pixels.x, pixels.y) > PackedAtlas::LargestSide)
        return fail(fmt::format("a sprite needs a 'size' of 1 to {} pixels a side", PackedAtlas::LargestSide));
    if (glm::any(glm::greaterThan(recipe.border.Total(), recipe.size))) return fail("the borders overlap");
    if (recipe.svg.empty() == recipe.file.empty()) return fail("a sprite needs either 'svg' or 'file'");

    std::optional<std::string> markup =
        recipe.file.empty() ? recipe.svg : import.ReadFile(Value::Text(recipe.file, location));
    if (!markup) return std::nullopt;
    if (recipe.file.empty()) {
        // The viewBox is in canvas units, so the drawing's coordinates stay the same at any
        // density. Without preserveAspectRatio="none", a size that was rounded to whole pixels
        // could leave a thin empty margin.
        markup = fmt::format(
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {} {}" preserveAspectRatio="none">{}</svg>)",
            recipe.size.x, recipe.size.y, Replaced(recipe.frame, "{svg}", *markup));
    }
    // Runs after framing, so that the frame's own markup is replaced too; a file gets no frame but
    // does get the replacements.
    for (const auto& [from, to] : recipe.replace) markup = Replaced(*markup, from, to);

    auto picture = RasteriseSvg(*markup, pixels);
    if (!picture) return fail("the SVG is malformed: " + picture.error());
    if (std::ranges::none_of(picture->Pixels(), &Color32::a))
        return fail("the SVG draws nothing; feDropShadow is not supported, so blur, offset and merge instead");
    // Done before packing, since the gutter repeats the edge pixels and should repeat their
    // filled-in colour.
    BleedColors(*picture);
    return std::move(*picture);
}

Value Numbers(std::initializer_list<float> numbers) {
    Value list = Value::List();
    for (const float number : numbers) list.items.push_back(Value::Of(number));
    return list;
}

// The border and pixelsPerUnit both grow with the density, so it changes the sharpness but not the
// size: 64 units at a density of 2 are 128 pixels at 200 to a world unit, which is 0.64, as with
// 64 at 100.
Value SpriteFields(const Recipe& recipe, Vector2 corner, Vector2 pixels, const std::string& textureGuid) {
    const Vector4 border =
        Vector4(recipe.border.left, recipe.border.bottom, recipe.border.right, recipe.border.top) * recipe.density;
    Value fields = Value::Map();
    fields.Set("texture", Value::Text(textureGuid));
    fields.Set("rect", Numbers({corner.x, corner.y, pixels.x, pixels.y}));
    fields.Set("border", Numbers({border.x, border.y, border.z, border.w}));
    fields.Set("pivot", Numbers({recipe.pivot.x, recipe.pivot.y}));
    fields.Set("pixelsPerUnit", Value::Of(PixelsPerUnit * recipe.density));
    return fields;
}

/// The texture takes the entry's name, so that a material can use a lone sprite too.
void EmitPage(Import& import, const std::vector<NamedRecipe>& sprites, const Value& wrap) {
    std::vector<Image> pictures;
    for (const NamedRecipe& sprite : sprites) {
        if (auto picture = Draw(import, sprite.recipe, sprite.location)) pictures.push_back(std::move(*picture));
    }
    // Sprites are matched to pictures by index below, so a single gap would shift the rest. All
    // are drawn before giving up, so that one run reports the mistakes of every sprite.
    if (pictures.size() != sprites.size()) return;
    const std::optional<PackedAtlas> atlas = PackAtlas(pictures);
    if (!atlas) return import.body.location.Error("the atlas is too full: split it");

    Value fields = Value::Map();
    fields.Set("size", Value::List({Value::Of(atlas->page.Width()), Value::Of(atlas->page.Height())}));
    fields.Set("filter", Value::Text("Mipmaps"));
    if (!wrap.IsNull()) fields.Set("wrap", wrap);
    const std::span<const Color32> pixels = atlas->page.Pixels();
    const std::string payload(reinterpret_cast<const char*>(pixels.data()), pixels.size_bytes());
    // Emitted first, because the sprites refer to the texture by its guid.
    const std::string guid =
        import.Emit("Texture", fields, payload, import.kind == "Atlas" ? "" : import.name).entry.guid;

    for (size_t index = 0; index < sprites.size(); ++index) {
        import.Emit("Sprite", SpriteFields(sprites[index].recipe, atlas->corners[index], pictures[index].Size(), guid),
                    {}, sprites[index].name);
    }
}

void ImportSprite(Import& import) {
    const Value wrap = import.body.Take("wrap");
    EmitPage(import, {{"", ValueReader().Get<Recipe>(import.body), import.body.location}}, wrap);
}

void ImportAtlas(Import& import) {
    const Value entries = import.body.Take("sprites");
    if (!entries.IsMap() || entries.items.empty())
        return import.body.location.Error("an atlas needs 'sprites', by name");

    ValueReader reader;
    // What is left of the body serves as defaults for each sprite: a density on the atlas holds
    // for the sprites that give none.
    const Recipe defaults = reader.Get<Recipe>(import.body);
    std::vector<NamedRecipe> sprites;
    for (const Value& entry : entries.items)
        sprites.push_back({entry.key, reader.Get(entry, defaults), entry.location});
    EmitPage(import, sprites, {});
}

}

void AddSpriteImporters(Pipeline& pipeline) {
    pipeline.importers.push_back({"Sprite", ImportSprite, {"tools/bake/sprites"}});
    pipeline.importers.push_back({"Atlas", ImportAtlas, {"tools/bake/sprites"}});
}

}
