/*
 * Checks pictures, sprites and mesh data with no window or camera set up. RedBelowBlue supplies a
 * two-coloured picture whose halves tell up from down, and Strip supplies meshes that differ in
 * chosen quads. The tests encode and decode these, damage the bytes and expect a refusal, or
 * compare pixels and rebuilt meshes with values worked out by hand.
 */
#include "engine/core/Error.h"
#include "engine/render/Image.h"
#include "engine/render/MeshData.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <set>

using namespace Corvane::Engine;

namespace {

constexpr Color32 Red{255, 0, 0, 255}, Blue{0, 0, 255, 255};

// Rows 0 to 15 are red and 16 to 31 blue, counted from the bottom. The pasted square overhangs
// three edges, so this relies on Paste cutting off what falls outside.
Image RedBelowBlue() {
    Image image(16, 32, Red);
    image.Paste(Image(40, 40, Blue), -3, 16);
    return image;
}

TEST(ImageTest, SurvivesBothCodecsTheRightWayUp) {
    const Image image = RedBelowBlue();
    EXPECT_EQ(Image::Decode(image.EncodePng()), image);
    const auto lossy = Image::Decode(image.EncodeJpg());
    ASSERT_TRUE(lossy);
    EXPECT_GT(lossy->At(8, 2).r, 240);
    EXPECT_GT(lossy->At(8, 30).b, 240);
}

TEST(ImageTest, RefusesMalformedAndHugeFiles) {
    auto png = RedBelowBlue().EncodePng();
    EXPECT_FALSE(Image::Decode({}));
    EXPECT_FALSE(Image::Decode(std::span(png).first(png.size() / 2)));
    png[17] = 1; // 65,552 pixels wide
    EXPECT_FALSE(Image::Decode(png));

    // A table of codes may hold 256; the decoder would write more past its room.
    auto jpeg = RedBelowBlue().EncodeJpg();
    const auto table = std::ranges::search(jpeg, std::array<uint8_t, 2>{0xFF, 0xC4}).begin() - jpeg.begin();
    ASSERT_LT(table, std::ptrdiff_t(jpeg.size()));
    // The 16 counts of codes follow the marker, a two-byte length and one byte naming the table,
    // hence the 5. Sixteen counts of 17 make 272 codes.
    std::fill_n(jpeg.begin() + table + 5, 16, uint8_t(17));
    EXPECT_FALSE(Image::Decode(jpeg));
}

TEST(ImageTest, SamplesAndCropsFromTheBottomLeft) {
    const Image image = RedBelowBlue();
    EXPECT_EQ(image.Sample({0.5f, 0}), Red.ToColor());
    EXPECT_EQ(image.Sample({0.5f, 0.5f}), (Color{0.5f, 0, 0.5f}));
    // Height -3 wraps round to 0, the seam between the blue top row and the red bottom one, so
    // both mix evenly. Without wrapping, height 0 above gave plain red.
    EXPECT_EQ(image.Sample({0.5f, -3}, TextureWrap::Repeat), (Color{0.5f, 0, 0.5f}));
    // Column 16 lies outside the 16-wide picture, so the crop's right column comes out
    // transparent.
    const Image crop = image.Cropped(15, 15, 2, 2);
    EXPECT_TRUE(crop.At(0, 0) == Red && crop.At(0, 1) == Blue && crop.At(1, 0).a == 0);
}

TEST(SpriteTest, ItsPictureIsItsOwnPartOfTheTexture) {
    Sprite sprite(MakeAsset<Texture>(RedBelowBlue()));
    sprite.rect = Rect::FromMinMax({2, 14}, {10, 20});
    const Image part = sprite.ToImage();
    EXPECT_EQ(part.Size(), Vector2Int(8, 6));
    EXPECT_EQ(part.At(0, 1), Red);
    EXPECT_EQ(part.At(7, 2), Blue);
    EXPECT_EQ(Sprite().ToImage().Width(), 0) << "without a texture";
}

TEST(MeshDataTest, DecodesWhatItEncodedAndNothingBroken) {
    MeshData mesh = MeshData::Quad();
    mesh.subMeshes = {{0, 3}, {3, 3}};
    mesh.blendShapes = {{"Puff", std::vector(4, Axis::Back)}};
    const auto bytes = mesh.Encode();
    EXPECT_EQ(MeshData::Decode(bytes), mesh);
    EXPECT_FALSE(MeshData::Decode(std::span(bytes).first(bytes.size() - 1)));
    mesh.indices[2] = 4;
    EXPECT_FALSE(MeshData::Decode(mesh.Encode()));
}

/// A strip of quads along x, with the quads at `changed` raised by `lift` and `extra` more quads after them.
MeshData Strip(int quads, std::set<int> changed = {}, float lift = 0, int extra = 0) {
    MeshData mesh;
    // Quads share no vertices, so each adds four vertices and six indices, and extra quads shift
    // the numbering of everything after them.
    const auto quad = [&](float x, float y) {
        const auto first = uint32_t(mesh.positions.size());
        for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
            mesh.positions.emplace_back(x + corner.x, y + corner.y, 0);
            mesh.normals.push_back(Axis::Back);
            mesh.uvs.push_back(corner);
        }
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first, first + 2, first + 3);
    };
    for (int i = 0; i < quads; ++i) {
        quad(float(i), changed.contains(i) ? lift : 0);
        if (changed.contains(i))
            for (int more = 0; more < extra; ++more) quad(float(i), 5.0f + more);
    }
    // The first quad is one submesh and the rest another. This needs at least one quad: with no
    // indices, the unsigned subtraction of 6 would wrap.
    mesh.subMeshes = {{0, 6}, {6, uint32_t(mesh.indices.size() - 6)}};
    return mesh;
}

TEST(MeshDataTest, AChangeInTheMiddleIsStoredAloneAndMakesTheWholeAgain) {
    const MeshData base = Strip(20);
    const struct {
        MeshData changed;
        bool stored;
    } cases[] = {
        {Strip(20, {9}, 0.5f), true},
        {Strip(20, {9}, 0.5f, 3), true},
        {Strip(20, {0}, 0.5f, 2), true},
        {Strip(20, {19}, 0.5f, 1), true},
        {Strip(18), true},
        {Strip(20), true},
        {Strip(20, {2, 17}, 1), false},
    };
    for (const auto& [changed, stored] : cases) {
        // A change is worth storing while its middle stays small. One raised quad is 4 of 80
        // vertices, within the quarter allowed below, but quads 2 and 17 enclose 16 quads, 64 of
        // 80 vertices, and Between returns nothing.
        const std::optional<MeshChange> change = MeshChange::Between(base, changed);
        ASSERT_EQ(bool(change), stored) << changed.VertexCount();
        if (!change) continue;
        EXPECT_LE(change->middle.VertexCount(), changed.VertexCount() / 4);
        const auto decoded = MeshChange::Decode(change->Encode());
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->ApplyTo(base), changed) << changed.VertexCount();
    }
    EXPECT_THROW(MeshChange::Between(base, Strip(20, {9}, 0.5f))->ApplyTo(Strip(2)), ArgumentError);
    EXPECT_FALSE(MeshChange::Decode(std::vector<uint8_t>(3)));
}

TEST(MeshDataTest, NormalsFaceOutEvenOnTinyAndDegenerateTriangles) {
    MeshData mesh = MeshData::Quad();
    // Edges 0.0001 long give cross products near 0.00000001, which must still be scaled up to a
    // full normal. The triangle added next has no area at all, and its normal need only be finite.
    for (Vector3& position : mesh.positions) position *= 0.0001f;
    mesh.positions.emplace_back();
    mesh.AddTriangle(4, 4, 4);
    mesh.RecalculateNormals();
    EXPECT_TRUE(Approximately(mesh.normals[0], Axis::Back));
    EXPECT_TRUE(IsFinite(mesh.normals[4]));
}

}
