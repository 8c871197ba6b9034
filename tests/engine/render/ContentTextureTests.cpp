#include "engine/assets/Assets.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/EngineTest.h"

using namespace Corvane::Engine;

namespace {

using ContentTextureTest = EngineTest;

/// A picture from content leaves its pixels on the graphics card once drawn; reading or writing them brings them back.
TEST_F(ContentTextureTest, APictureDrawnFromContentCanStillBeReadAndWritten) {
    Ref<Texture> picture;
    for (const Ref<Texture>& texture : Assets::LoadAll<Texture>()) {
        // Not the part of a picture that another language changes, which is only drawn once it is whole.
        if (!texture.Is<RenderTexture>() && !texture->changeAt && texture->Format() == TextureFormat::Rgba8 &&
            texture->Width() > 8 && texture->Height() > 8 && texture->Width() != texture->Height())
            picture = texture;
    }
    ASSERT_TRUE(picture);
    const Image original = picture->ToImage();
    const Color corner = picture->GetPixel(picture->Width() - 1, 2);

    const auto copy = MakeAsset<RenderTexture>(picture->Size());
    const auto draw = [&] {
        Graphics::Blit(picture, *copy);
        return copy->ToImage();
    };
    EXPECT_EQ(draw(), original);
    EXPECT_EQ(picture->GetPixel(picture->Width() - 1, 2), corner);
    EXPECT_EQ(picture->ToImage(), original);

    draw();
    picture->EditRows<Color32>(1, 1)[3] = {10, 20, 30, 40};
    Image edited = original;
    edited.At(3, 1) = {10, 20, 30, 40};
    EXPECT_EQ(draw(), edited);
    EXPECT_EQ(picture->ToImage(), edited);
}

}
