#include "engine/assets/Asset.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "framework/assets/NamedTemplates.h"
#include "tests/support/BundleTest.h"

namespace Corvane::Framework {
namespace {

/// An asset that names what is made of it, and another such asset.
struct Recipe : Asset {
    static void Reflect(TypeBuilder<Recipe>& type) {
        type.Base<Asset>().Field("pieces", &Recipe::pieces).Field("next", &Recipe::next);
    }
    std::vector<AssetReferenceGameObject> pieces;
    Ref<Recipe> next;
};

/// A part that makes things in play.
struct Spawner : Component {
    static void Reflect(TypeBuilder<Spawner>& type) {
        type.Base<Component>().Field("made", &Spawner::made).Field("named", &Spawner::named);
        type.Field("recipe", &Spawner::recipe).Field("neighbour", &Spawner::neighbour);
    }
    Ref<SceneObject> made, neighbour;
    AssetReferenceGameObject named;
    Ref<Recipe> recipe;
};

constexpr BundleTest::ContentFile Things[] = {
    {"things/Things.yaml", "Template Bun: {}\nTemplate Cherry: {}\nTemplate Plate: {}\nTemplate Crumb: {}\n"
                           "Template Spoon: {children: {Bowl: {}}}\n"},
    {"things/Baked.yaml", "Model Dough: {sphere: 0.2}\nModel Filling: {box: 0.2}\nModel Glaze: {sphere: 0.1}\n"
                          "Shader Crust: {surface: 's.color = vec4(0.8, 0.6, 0.3, 1.0);'}\n"
                          "Material Baked: {shader: Crust}\n"
                          "Template Pie: {MeshRenderer: Dough}\n"
                          "Template Tart: {MeshRenderer: {mesh: Filling, material: Baked}}\n"
                          "Template Scone: {MeshRenderer: Glaze}\nTemplate Muffin: {MeshRenderer: Dough}\n"},
};

struct NamedTemplatesTest : BundleTest {
    NamedTemplatesTest() : BundleTest(Things) { Types::Add<Recipe, Spawner>(); }

    static std::vector<std::string> Names(const std::vector<Ref<SceneObject>>& found) {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& object : found) names.push_back(object->Name());
        std::ranges::sort(names);
        return names;
    }
};

/// A spawner in the scene names a template directly, one through an asset reference, and a recipe whose pieces name
/// one and whose next recipe names another; a template that it makes names one more. A live object that it names is
/// the scene's, not a template.
TEST_F(NamedTemplatesTest, FindsWhatPartsAndTheirAssetsNameAsDeepAsAsked) {
    const Ref<SceneObject> bun = Named<SceneObject>("Bun").Get();
    bun->AddComponent<Spawner>()->named = Named<SceneObject>("Crumb");
    const auto last = MakeAsset<Recipe>();
    last->pieces = {Named<SceneObject>("Spoon")};
    const auto first = MakeAsset<Recipe>();
    first->pieces = {Named<SceneObject>("Cherry"), {}};
    first->next = last;

    const Ref<SceneObject> oven = SceneObject::Create("Oven");
    const Ref<Spawner> spawner = oven->AddComponent<Spawner>();
    spawner->made = bun;
    spawner->named = Named<SceneObject>("Plate");
    spawner->recipe = first;
    spawner->neighbour = SceneObject::Create("Table");

    const std::vector<Ref<SceneObject>> scene{oven};
    using testing::ElementsAre;
    EXPECT_THAT(Names(NamedTemplates(scene, {}, 2)), ElementsAre("Bun", "Cherry", "Crumb", "Plate", "Spoon"));
    EXPECT_THAT(Names(NamedTemplates(scene, {}, 1)), ElementsAre("Bun", "Cherry", "Crumb", "Plate"));
    EXPECT_THAT(Names(NamedTemplates(scene, {}, 0)), ElementsAre("Bun", "Plate"));
    const std::vector<Ref<Object>> assets{first};
    EXPECT_THAT(Names(NamedTemplates({}, assets, 1)), ElementsAre("Cherry", "Spoon")) << "from a config alone";
}

/// Behind a loading screen, one renderer a frame: a spawner holds a pie and names a tart that nothing else has loaded,
/// and a recipe names a scone that play takes while the drawing goes on, as a muffin is loaded and let go.
TEST_F(NamedTemplatesTest, WhatIsLoadedOnlyToBeDrawnAheadIsGivenBackOnceDrawn) {
    Singleton<Display>().Open(DisplayMode::Offscreen, {}, {60, 90});
    SceneObject::Create("Camera")->AddComponent<Camera>()->Owner()->SetPosition({0, 0, -3});
    const Ref<SceneObject> oven = SceneObject::Create("Oven");
    const Ref<Spawner> spawner = oven->AddComponent<Spawner>();
    spawner->made = Named<SceneObject>("Pie").Get();
    spawner->named = Named<SceneObject>("Tart");
    spawner->recipe = MakeAsset<Recipe>();
    spawner->recipe->pieces = {Named<SceneObject>("Scone")};
    Frames();
    const size_t programs = Graphics::CompiledPrograms(), loaded = Assets::LoadedCount();

    Steps drawing = DrawAheadWithNamedTemplates({oven}, {}, {});
    ASSERT_TRUE(drawing.MoveNext()) << "over frames";
    EXPECT_EQ(Assets::LoadedCount(), loaded + 6) << "the tart, the scone, their meshes, the tart's material and shader";
    const WeakToken tart(*spawner->named.Get()), filling(*spawner->named.Get()->GetComponent<MeshRenderer>()->mesh);
    Ref<SceneObject> scone, muffin = Named<SceneObject>("Muffin").Get();
    const WeakToken letGo(*muffin);
    muffin = nullptr;
    int frames = 1;
    for (bool more = true; more; ++frames) {
        Frames();
        if (!scone) scone = spawner->recipe->pieces.front().Get();
        more = drawing.MoveNext();
    }

    EXPECT_EQ(frames, 3) << "the pie, the tart and the scone";
    EXPECT_GT(Graphics::CompiledPrograms(), programs) << "the tart's crust";
    EXPECT_TRUE(tart.Expired());
    EXPECT_TRUE(filling.Expired());
    EXPECT_EQ(Assets::LoadedCount(), loaded + 4) << "the scone and its mesh, the crust, and the muffin";
    EXPECT_FALSE(letGo.Expired()) << "it was not loaded to be drawn ahead";
    EXPECT_TRUE(spawner->made->GetComponent<MeshRenderer>()->mesh);
    EXPECT_TRUE(scone->GetComponent<MeshRenderer>()->mesh);
    EXPECT_TRUE(spawner->named.Get()) << "it loads again";
}

/// Without frames nothing is worth drawing, so nothing is loaded for it.
TEST_F(NamedTemplatesTest, NothingIsLoadedToBeDrawnAheadWhileNoFramesAreDrawn) {
    const Ref<SceneObject> oven = SceneObject::Create("Oven");
    oven->AddComponent<Spawner>()->named = Named<SceneObject>("Tart");
    const size_t loaded = Assets::LoadedCount();
    Steps drawing = DrawAheadWithNamedTemplates({oven}, {});
    EXPECT_FALSE(drawing.MoveNext());
    EXPECT_EQ(Assets::LoadedCount(), loaded);
}

}
}
