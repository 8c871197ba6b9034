#include "game/minigames/core/targets/AssemblyTarget.h"
#include "game/minigames/painting/stencil/StencilPaintingMiniGame.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

class StencilGame : public StepTest {
public:
    void Play(PlayStyle style) {
        game = Start<StencilPaintingMiniGame>("StencilTest");
        step = game->Step();
        player.style = style;
        const auto layer = game->Layers().at(0)->GetSceneObject();
        sheet = layer->GetComponent<ShapeCuttingSlotManager>()->GetSlot<StencilPaintingStencilSlot>(
            ShapeCuttingSlotTarget::SpecialSlot1);
        sponge = game->Layers().at(0).As<IPaintingTarget>()->PaintableGameObject()->GetComponent<Paintable>();
        steps.bots.Play(player, game);
        // The sheet has been lifted, and the painting shows.
        layerPaint = sponge->PaintTarget()->GetPaintAmount();
        sheetPaint = sheet->StencilPaintable()->PaintTarget()->GetPaintAmount();
        standing = sheet->VisiblePixelCount();
        steps.Leave();
    }

    std::vector<ModelPaintingResultData> Stored() const {
        return step->GetStorage<StencilPaintingStorage>()->SerializableData()->generationResults;
    }

    Ref<StencilPaintingMiniGame> game;
    Ref<MiniGameSequenceStep> step;
    Ref<StencilPaintingStencilSlot> sheet;
    Ref<Paintable> sponge;
    float layerPaint = 0, sheetPaint = 0;
    int standing = 0;
};

TEST_F(StencilGame, PaintReachesTheLayerOnlyThroughTheHolesAndIsStored) {
    Play(PlayStyle::Careful);
    EXPECT_GT(sheetPaint, 0.02f);
    EXPECT_GT(layerPaint, 0.002f) << "through the holes";
    EXPECT_LT(layerPaint, sheetPaint * 0.8f) << "the sheet kept the rest off";
    EXPECT_LT(standing, 256 * 256 - 1000) << "three holes";

    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FALSE(stored[0].textureData.data.empty());
    const auto storage = step->GetStorage<StencilPaintingStorage>();
    const std::optional<std::string> json = storage->ToJsonRecord();
    ASSERT_TRUE(json);
    StencilPaintingStorage read;
    ASSERT_TRUE(read.ParseJsonRecord(*json));
    EXPECT_EQ(read.SerializableData()->generationResults.at(0).textureData.data, stored[0].textureData.data);
}

TEST_F(StencilGame, ASloppyStencilLetsLessThroughAndAnIdleOneNothing) {
    Play(PlayStyle::Sloppy);
    const float sloppy = layerPaint;
    EXPECT_GT(sheetPaint, 0);
    EXPECT_LT(sloppy, sheetPaint);
}

TEST_F(StencilGame, TheTimerEndsEachStepOfAnIdlePlayer) {
    Play(PlayStyle::Idle);
    EXPECT_EQ(layerPaint, 0);
    EXPECT_EQ(standing, 256 * 256);
    EXPECT_EQ(Stored().size(), 1u) << "the unpainted layer is stored too";
}

}

namespace {

TEST_F(StencilGame, WithoutStepsTheGameEndsOnceItIsInPlay) {
    AddContent(R"(
StencilPaintingConfigOverride Stencil_Nothing: {baseConfig: Stencil_Test, overrideStepConfigs: true, stepConfigs: []}
)");
    game = Start<StencilPaintingMiniGame>("Stencil_Nothing");
    step = game->Step();
    player.style = PlayStyle::Idle;
    steps.bots.Play(player, game);
    EXPECT_TRUE(game->WasPlayedToTheEnd());
    steps.Leave();
    EXPECT_TRUE(Stored().empty());
    TakeWarnings();
}

TEST_F(StencilGame, AnOverrideShowsTextOnlyWhenItSetsTheClipboardItself) {
    AddContent(R"(
StencilPaintingMiniGameConfig Stencil_Words:
  {scene: StencilPainting, clipboardBehaviour: TextOverride,
   stepConfigs: [{stepType: Painting, targetId: StencilTest_Layer, stepDuration: 5}]}
StencilPaintingConfigOverride Stencil_WordsAgain:
  {baseConfig: Stencil_Words, overrideClipboardBehaviour: true, clipboardBehaviour: TextOverride, overrideStepConfigs: true,
   stepConfigs: [{stepType: Painting, targetId: StencilTest_Layer, stepDuration: 5}]}
StencilPaintingConfigOverride Stencil_Pictures:
  {baseConfig: Stencil_Words, overrideClipboardBehaviour: true, clipboardBehaviour: Default, overrideStepConfigs: true,
   stepConfigs: [{stepType: Painting, targetId: StencilTest_Layer, stepDuration: 5, showTextExample: true}]}
StencilPaintingConfigOverride Stencil_Unset:
  {baseConfig: Stencil_Words, overrideStepConfigs: true,
   stepConfigs: [{stepType: Painting, targetId: StencilTest_Layer, stepDuration: 5, showTextExample: true}]}
)");
    std::map<std::string, bool> shown;
    for (const Ref<MiniGameConfigBase>& config : Assets::LoadAll<MiniGameConfigBase>()) {
        if (const auto stencil = config.As<IStencilPaintingConfig>(); stencil && config->Name().starts_with("Stencil_"))
            shown[config->Name()] = !stencil->StepConfigs().empty() && stencil->StepConfigs()[0].ShowTextExample();
    }
    EXPECT_TRUE(shown.at("Stencil_Words"));
    EXPECT_TRUE(shown.at("Stencil_WordsAgain")) << "set to the base config's behaviour";
    EXPECT_FALSE(shown.at("Stencil_Pictures"));
    EXPECT_TRUE(shown.at("Stencil_Unset")) << "an override that leaves the clipboard alone changes none of its steps";
}

}
