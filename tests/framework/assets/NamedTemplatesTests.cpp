#include "engine/assets/Asset.h"
#include "engine/core/Reflection.h"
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

}
}
