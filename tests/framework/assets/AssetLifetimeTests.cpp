/*
 * Checks which assets UnloadUnusedSince frees: those loaded through references after a mark that
 * nothing holds any more. A test takes a mark, loads assets, keeps or drops its references, and
 * compares the number freed. WeakToken watches an asset without holding it, while a Ref in a local
 * variable keeps it loaded.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/BundleTest.h"

namespace Corvane::Framework {
namespace {

// Bun accounts for three assets, itself and the meshes Crumb and Lid, which nothing else here
// uses. The counts in the tests rest on that.
constexpr BundleTest::ContentFile Bakery[] = {
    {"bakery/Bun.yaml", "Model Crumb: {sphere: 0.1}\nModel Lid: {box: 0.2}\n"
                        "Template Bun: {MeshRenderer: Crumb, children: {Top: {MeshRenderer: Lid}}}\n"
                        "Shader Shine: {surface: 's.color = vec4(1.0);'}\nMaterial Glaze: {shader: Shine}"},
};

/// What is loaded through references, as the game loads it, and given back with `Assets::UnloadUnusedSince`: a template
/// with a mesh on it and one on its child, and a material with a shader of its own.
struct AssetLifetime : BundleTest {
    AssetLifetime() : BundleTest(Bakery) {}

    static AssetReference<SceneObject> Bun() { return Named<SceneObject>("Bun"); }
    static Ref<MeshRenderer> Top(const Ref<SceneObject>& bun) { return bun->Find("Top")->GetComponent<MeshRenderer>(); }
};

TEST_F(AssetLifetime, AnUnusedTemplateGoesWithWhatOnlyItUsedAndLoadsAgainWhole) {
    const uint64_t mark = Assets::LoadMark();
    // The references returned by Get are gone by the end of each statement, so nothing holds the
    // template when the unload comes.
    const WeakToken first(*Bun().Get());
    const WeakToken lid(*Top(Bun().Get())->mesh);
    const size_t loaded = Assets::LoadedCount();

    EXPECT_EQ(Assets::UnloadUnusedSince(mark), 3u);
    EXPECT_TRUE(first.Expired());
    EXPECT_TRUE(lid.Expired());
    EXPECT_EQ(Assets::LoadedCount(), loaded - 3);

    // The template must come back with both meshes, and with their data, not just their names.
    const Ref<SceneObject> again = Bun().Get();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetComponent<MeshRenderer>()->mesh->AssetName(), "Crumb");
    EXPECT_EQ(Top(again)->mesh->AssetName(), "Lid");
    EXPECT_GT(Top(again)->mesh->Data().positions.size(), 0u);
    EXPECT_EQ(Assets::UnloadUnusedSince(mark), 0u) << "it is held now";
}

TEST_F(AssetLifetime, WhatIsHeldStaysWithWhatItUses) {
    struct Case {
        const char* held;
        std::function<Ref<Object>()> hold;
        /// Of the template and its two meshes.
        size_t freed;
    };
    // A component leads back to its whole template, so nothing is freed. A mesh doesn't lead to
    // what uses it: holding Lid lets the template and Crumb go, 2 of the 3.
    const Case cases[] = {
        {"the template", [] { return Bun().Get(); }, 0},
        {"a component of its child", [] { return Top(Bun().Get()); }, 0},
        {"the child's mesh", [] { return Top(Bun().Get())->mesh; }, 2},
        {"nothing, but it was loaded through Assets", [] { return Assets::Load<SceneObject>("Bun"); }, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.held);
        const uint64_t mark = Assets::LoadMark();
        Ref<Object> held = test.hold();
        EXPECT_EQ(Assets::UnloadUnusedSince(mark), test.freed);
        ASSERT_TRUE(held);
        // The template can be had again whether it stayed or was freed, and its child still finds
        // its mesh.
        EXPECT_TRUE(Top(Bun().Get())->mesh);
        // Lets go and unloads again, so that the next case loads the template after its own mark.
        held = nullptr;
        Assets::UnloadUnusedSince(mark);
    }
}

TEST_F(AssetLifetime, ALiveObjectKeepsItsMeshesAfterItsTemplateHasGone) {
    const uint64_t mark = Assets::LoadMark();
    // The copy refers to the meshes itself, so they outlive the template. They are freed once the
    // copy is destroyed and a frame has passed: 1 now and 2 later make up the 3.
    const Ref<SceneObject> bun = Instantiate(Bun().Get());
    EXPECT_EQ(Assets::UnloadUnusedSince(mark), 1u) << "only the template goes";
    ASSERT_TRUE(bun->GetComponent<MeshRenderer>()->mesh);
    ASSERT_TRUE(Top(bun)->mesh);
    EXPECT_EQ(Top(bun)->mesh->AssetName(), "Lid");
    Frames();

    Destroy(bun);
    Frames();
    EXPECT_EQ(Assets::UnloadUnusedSince(mark), 2u);
}

TEST_F(AssetLifetime, ShadersAssetsThatNameEachOtherAndWhatCameBeforeTheMarkStay) {
    // Loaded before the mark and held by nothing, so only the mark protects it.
    const WeakToken bun(*Bun().Get());
    const uint64_t mark = Assets::LoadMark();
    const WeakToken glaze(*Named<Material>("Glaze").Get()), hen(*Jar("Hen").Get());
    // The one freed is the material. Its shader stays, and so do Hen and Egg, each of which is in
    // use by the other.
    EXPECT_EQ(Assets::UnloadUnusedSince(mark), 1u);
    EXPECT_TRUE(glaze.Expired());
    EXPECT_FALSE(hen.Expired()) << "Hen and Egg can't tell which holds the other";
    EXPECT_FALSE(bun.Expired());
    EXPECT_TRUE(Named<Material>("Glaze").Get()->shader);
    // A mark of 0 comes before every load, which brings Bun and its meshes within reach.
    EXPECT_EQ(Assets::UnloadUnusedSince(0), 4u) << "the template, its meshes and the material; not the shader";
}

}
}
