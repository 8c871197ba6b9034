/*
 * Bakes atlas and sprite entries through EngineTest and checks the pixels, borders, world size and
 * error messages that come out.
 */
#include "engine/render/Sprite.h"
#include "tests/support/EngineTest.h"

namespace Corvane::Engine {
namespace {

using SpriteImporter = EngineTest;

TEST_F(SpriteImporter, AnAtlasKeepsEachDrawingUprightWithItsOwnSettings) {
    AddContent(R"(
Atlas Swatches:
  size: [20, 10]
  frame: <g fill="INK">{svg}</g>
  replace: {INK: $Berry}
  sprites:
    TopHalf: <rect width="20" height="5"/>
    Framed: {size: 30, density: 2, border: [1, 2, 3, 4], svg: '<rect width="30" height="30" fill="$Mint"/>'})");
    const Ref<Sprite> half = Assets::Load<Sprite>("TopHalf"), framed = Assets::Load<Sprite>("Framed");
    // Adds the sprite's place in the shared texture, so x and y count from its own corner.
    const auto pixel = [](const Ref<Sprite>& sprite, int x, int y) {
        return Color32::From(sprite->texture->GetPixel(int(sprite->rect.x) + x, int(sprite->rect.y) + y));
    };
    EXPECT_EQ(half->texture, framed->texture);
    // The drawing fills the top 5 of 10 rows. Texture rows count upwards, so row 8 is painted and
    // row 1 is clear.
    EXPECT_EQ(pixel(half, 3, 8), (Color32{0xF0, 0x52, 0x7A, 255}));
    EXPECT_EQ(pixel(half, 3, 1), (Color32{0xF0, 0x52, 0x7A, 0})) << "clear pixels keep their neighbours' colour";
    // Size 30 at density 2 is 60 pixels, so 59 is the last.
    EXPECT_EQ(pixel(framed, 59, 59), (Color32{0x4C, 0xC9, 0xA7, 255}));
    // The border is doubled by the density and stored in reverse order; the world size ignores
    // density.
    EXPECT_EQ(framed->border, Vector4(8, 6, 4, 2));
    EXPECT_EQ(framed->WorldSize(), Vector2(0.3f));
}

TEST_F(SpriteImporter, MistakesFailTheBake) {
    // A border of 5 on both sides needs 10, more than the 8 there are.
    const std::pair<std::string, std::string> cases[] = {
        {"Sprite A: {size: 8, svg: '<rect'}", "malformed"},
        {"Sprite B: {size: 8, svg: '<rect/>'}", "draws nothing"},
        {"Sprite C: {size: 90000, svg: '<rect/>'}", "needs a 'size'"},
        {"Sprite D: {size: 8, border: 5, svg: '<rect/>'}", "overlap"},
        {"Sprite E: {size: 8, file: Gone.svg}", "Gone.svg"},
    };
    for (const auto& [yaml, message] : cases) {
        AddContent(yaml);
        EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr(message))) << yaml;
    }
}

}
}
