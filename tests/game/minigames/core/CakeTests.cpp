/*
 * Checks the warping and stacking of generated cake layers and the loan of the results object to a
 * built cake. The layer tests add layers to one shared generator, call FinishCakeGeneration, and
 * then compare mesh positions, mesh versions or raycast hits with figures worked out by hand. The
 * last test runs a real session, because the results object it follows belongs to that session.
 */
#include "game/minigames/core/cakes/CakeBuilder.h"
#include "game/minigames/core/cakes/deformation/DeformationComponents.h"
#include "game/minigames/core/cakes/deformation/DeformationGeneratedCakeLayer.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

struct Stacked : Object, ICakeGeneratorConfig {
    // With alignment off and a fixed offset, a layer's expected height is plain arithmetic: the
    // height of what lies below plus 0.01.
    bool ShouldAlignLayers() const override { return false; }
    float CakeLayerOffset() const override { return 0.01f; }
};

class Cakes : public StepTest {
public:
    /// Of a layer that is 1 wide and 0.3 high.
    static DeformationCakeGeneratorLayerData Round(DeformationCakeGeneratorLayerData data = {}) {
        data.layerPrefab = AssetReferenceGameObject(Assets::FindByPath("cakes/RoundLayer.template")->guid);
        return data;
    }

    // The generator keeps a pointer to this config, so config must stay declared before it, to be
    // built first and destroyed last.
    Stacked config;
    DeformationCakeGenerator generator{&config};
};

// Most cases set one number and leave the rest at their defaults. Taper grows with height: at the
// top, 0.3, x = 0.5 shrinks by a fifth to 0.4, while at the bottom it stays 0.5. Bulge lifts the
// middle of the top by its full 0.05 and leaves the rim where it was.
TEST_F(Cakes, EachNumberWarpsTheLayerItsOwnWay) {
    const struct {
        DeformationCakeGeneratorLayerData data;
        Vector3 from, to;
    } cases[] = {
        {{}, {0.2f, 0.1f, 0.3f}, {0.2f, 0.1f, 0.3f}},         {{.heightScale = 0.7f}, {0, 0.15f, 0}, {0, 0.105f, 0}},
        {{.widthScale = 0.5f}, {0.4f, 0, 0}, {0.2f, 0, 0}},   {{.taper = -0.2f}, {0.5f, 0.3f, 0}, {0.4f, 0.3f, 0}},
        {{.taper = -0.2f}, {0.5f, 0, 0}, {0.5f, 0, 0}},       {{.twist = 90}, {0.5f, 0.3f, 0}, {0, 0.3f, -0.5f}},
        {{.bend = {90, 0}}, {0, 0.3f, 0}, {0, 0, 0.3f}},      {{.bulge = 0.05f}, {0, 0.3f, 0}, {0, 0.35f, 0}},
        {{.bulge = 0.05f}, {0.5f, 0.3f, 0}, {0.5f, 0.3f, 0}},
    };
    for (const auto& [data, from, to] : cases) {
        const auto root = generator.AddLayer(Round(data))->GetComponent<DeformationRoot>();
        root->UpdateDeformation();
        EXPECT_LT(Distance(root->Warp(from), to), 1e-4f) << fmt::format("{} went to {}", from, root->Warp(from));
    }
}

TEST_F(Cakes, LayersStackAndWarpTheirOwnMeshesAlwaysFromTheOriginal) {
    const auto lower = generator.AddLayer(Round({.heightScale = 0.5f}));
    const auto upper = generator.AddLayer(Round({.noise = 1, .seed = 7}));
    generator.FinishCakeGeneration();
    // The lower layer is 0.3 * 0.5 = 0.15 high, and the offset of 0.01 puts the upper one at 0.16.
    EXPECT_NEAR(upper->Owner()->Position().y, 0.16f, 1e-5f);
    // The ray falls on the warped top at 0.15, so the collider must have followed the warp; an
    // unwarped one would be hit at 0.3.
    const auto hit = lower->GetComponentInChildren<DeformationCollider>()->Raycast({{0, 3, 0}, Axis::Down}, 9);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.15f, 0.01f);

    const auto shapeOf = [](const auto& layer) {
        return layer->template GetComponentInChildren<MeshRenderer>()->mesh->Data().positions;
    };
    const auto lumpy = shapeOf(upper);
    EXPECT_NE(lumpy, Assets::Load<Mesh>("RoundSponge")->Data().positions);
    // The copy starts from a layer that is already lumpy. Applying the noise to those lumps again
    // would move its points further, so near equality shows that it warped the original mesh.
    const auto clone = shapeOf(Instantiate(upper));
    for (size_t i = 0; i < lumpy.size(); ++i) ASSERT_LT(Distance(lumpy[i], clone[i]), 0.002f);
}

TEST_F(Cakes, ALayerWarpedAgainIntoTheSameShapeIsNotEditedAgain) {
    const auto layer = generator.AddLayer(Round({.noise = 1, .seed = 7}));
    generator.FinishCakeGeneration();
    const auto mesh = layer->GetComponentInChildren<MeshRenderer>()->mesh;
    const int warped = mesh->Version();
    const auto shape = mesh->Data().positions;
    // Adding a layer and finishing again gives the first layer a second chance to be warped, now
    // into the shape it already has.
    generator.AddLayer(Round({.heightScale = 0.5f}));
    generator.FinishCakeGeneration();
    EXPECT_EQ(mesh->Version(), warped) << "the lower layer was edited though its shape stayed";
    EXPECT_EQ(mesh->Data().positions, shape);

    // Only the seed differs, which must be enough to count as a new shape.
    layer->UpdateLayer(Round({.noise = 1, .seed = 8}));
    generator.FinishCakeGeneration();
    EXPECT_GT(mesh->Version(), warped) << "a layer that changes shape is edited";
    EXPECT_NE(mesh->Data().positions, shape);
}

TEST_F(Cakes, ResultsGoBackWhenTheirCakeIsDestroyed) {
    steps.Begin(FindChallenge("Stacking_Mariachi"));
    // The home parent has to be read here, before a cake takes the results away from it.
    const Ref<SceneObject> results = Session()->GenerationResults()->ReparentableTransform(), home = results->Parent();
    const auto hidden = SceneObject::Create("Hidden", results)->AddComponent<VisibleAsResultToggle>();
    const auto first = CakeBuilder::Build(Session(), Spawn("position: [1, 2, 3]"));
    EXPECT_TRUE(results->ActiveInHierarchy() && results->Position() == Vector3(1, 2, 3) &&
                !hidden->Owner()->ActiveSelf());

    // A second cake, built without a parent, comes and goes while the first still stands. The
    // results must outlive both and end up inactive under their first parent.
    Destroy(CakeBuilder::Build(Session(), nullptr)->Owner());
    Frames();
    Destroy(first->Owner());
    Frames();
    ASSERT_TRUE(results);
    EXPECT_TRUE(results->Parent() == home && !results->ActiveSelf());
}

}
