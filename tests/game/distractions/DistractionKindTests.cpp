#include "engine/animation/animator/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "game/distractions/kinds/ObscuringSabotage.h"
#include "game/distractions/kinds/RecipeSabotage.h"
#include "game/distractions/kinds/ReferenceSabotage.h"
#include "game/minigames/building/assembly/AssemblyMiniGame.h"
#include "game/minigames/building/assembly/ConveyorBeltSabotage.h"
#include "game/minigames/building/flicking/FlickingAssemblyMiniGame.h"
#include "game/minigames/building/flicking/MysteryFlick.h"
#include "game/minigames/core/conveyor/ConveyorBelt.h"
#include "game/minigames/decorating/cookie/CookieDecorationMiniGame.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"
#include "game/minigames/painting/brushes/BrushSabotage.h"
#include "game/minigames/painting/brushes/ModelPainter.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

/// What a distraction could leave behind in the scenes: smoke, bags and wrapped clipboard items.
std::vector<std::string> Leftovers() {
    std::vector<std::string> found;
    if (Scenes::FindComponent<ObscuringSabotageVisualizer>(Inactive::Include)) found.emplace_back("smoke");
    for (const Ref<SceneObject>& root : Scenes::Roots(Inactive::Include)) {
        for (const Ref<Animator>& animator : root->GetComponentsInChildren<Animator>(Inactive::Include)) {
            if (animator->Owner()->Name().starts_with("MysteryBag")) found.emplace_back("a bag");
        }
    }
    const Ref<MiniGameBase> game = Svc::GameController()->CurrentMiniGameInstance();
    const auto withClipboard = game ? game.As<IMiniGameWithClipboard>() : nullptr;
    if (const auto clipboard = withClipboard ? withClipboard->GetClipboardContext() : nullptr) {
        for (const Held<IClipboardItem>& item : clipboard->GetItems()) {
            if (item.Is<IDistractionClipboardItem>() || item.Is<IDistraction3DClipboardItem>() ||
                item.Is<IDistractableClipboardToDoItem>())
                found.emplace_back("a wrapped clipboard item");
        }
    }
    return found;
}

int Bags() {
    int count = 0;
    for (const Ref<SceneObject>& root : Scenes::Roots()) {
        for (const Ref<Animator>& animator : root->GetComponentsInChildren<Animator>()) {
            count += animator->Owner()->Name().starts_with("MysteryBag");
        }
    }
    return count;
}

template <class TItem> std::vector<Held<TItem>> ClipboardItems(const Ref<MiniGameBase>& game) {
    std::vector<Held<TItem>> items;
    for (const Held<IClipboardItem>& item : game.As<IMiniGameWithClipboard>()->GetClipboardContext()->GetItems()) {
        if (const Held<TItem> wanted = item.Cast<TItem>()) items.push_back(wanted);
    }
    return items;
}

class DistractionKinds : public StepTest {
public:
    /// Runs until that step is playing with the distraction attached, as the developer tools force one.
    Ref<MiniGameBase> StartWith(const std::string& challenge, int stepIndex, const std::string& distraction) {
        steps.Begin(FindChallenge(challenge));
        for (int i = 0; i < stepIndex; ++i) steps.Skip();
        steps.distraction = FindDistraction(distraction);
        return steps.Start();
    }

    /// After the step: the next one, if there is one, starts clean.
    void ExpectGoneInTheNextStep() {
        if (!Session()->IsFinished()) {
            steps.Start();
            EXPECT_THAT(Leftovers(), testing::IsEmpty()) << "in the next step";
            Svc::GameController()->CurrentMiniGameInstance()->StopMiniGame();
            steps.Leave();
        } else {
            EXPECT_THAT(Leftovers(), testing::IsEmpty()) << "after the last step";
        }
    }
};

// Each kind on its mini-game, played by the bot: the sabotage shows, the step still ends, and the next step is clean.
struct KindCase {
    const char* challenge;
    int step;
    const char* distraction;
    PlayStyle style;
    std::function<void(DistractionKinds&, Ref<MiniGameBase>)> applied;
};

const KindCase kindCases[] = {
    {"Mariachi", 2, "FireInTheKitchen_ObscuringSabotage", PlayStyle::Careful,
     [](DistractionKinds&, Ref<MiniGameBase>) {
         const auto smoke = Scenes::FindComponent<ObscuringSabotageVisualizer>();
         ASSERT_TRUE(smoke);
         EXPECT_GE(smoke->ObscuringItems().size(), 46u);
     }},
    {"Mariachi", 0, "Mariachi_Mixing_RecipeSabotage", PlayStyle::Sloppy,
     [](DistractionKinds&, Ref<MiniGameBase> game) {
         const auto hidden = ClipboardItems<IDistractableClipboardToDoItem>(game);
         EXPECT_FALSE(hidden.empty());
         EXPECT_TRUE(std::ranges::any_of(hidden, [](const auto& item) {
             return item->GetDisplayAmount() == "?" ||
                    item->GetVisualSprite() == FindDistraction("Mariachi_Mixing_RecipeSabotage")
                                                   .As<RecipeSabotageConfig>()
                                                   ->HiddenVisualSprite();
         }));
     }},
    {"Mariachi", 1, "Mariachi_Fondant_ReferenceSabotage_Image", PlayStyle::Careful,
     [](DistractionKinds&, Ref<MiniGameBase> game) {
         const auto swapped = ClipboardItems<IDistractionClipboardItem>(game);
         ASSERT_FALSE(swapped.empty());
         const auto config = FindDistraction("Mariachi_Fondant_ReferenceSabotage_Image").As<ReferenceSabotageConfig>();
         EXPECT_EQ(swapped.front()->GetVisualSprite(), config->TryGetStepData(0)->replacementImage);
     }},
    {"DaruRided", 2, "DaruRided_Stacking_ReferenceSabotage", PlayStyle::Sloppy,
     [](DistractionKinds&, Ref<MiniGameBase> game) {
         const auto swapped = ClipboardItems<IDistraction3DClipboardItem>(game);
         ASSERT_FALSE(swapped.empty());
         for (const auto& item : swapped) {
             if (item->GetDistractionStyle() == DistractionClipboardItemStyle::DisplayImage)
                 EXPECT_EQ(item->GetVisualGameObject()->Name(), "DecoyLeaningTower");
         }
     }},
    {"Mariachi", 3, "Mariachi_Assembly_ConveyorBeltItemSabotage", PlayStyle::Careful,
     [](DistractionKinds&, Ref<MiniGameBase> game) {
         const auto assembly = game.As<AssemblyMiniGame>();
         EXPECT_FLOAT_EQ(assembly->GetConveyorBelt()->CurrentSpeed(), 0.26f);
         EXPECT_FLOAT_EQ(assembly->GetConveyorBeltSpawner()->spawnDelay, 1.4f);
     }},
    {"Mayan", 3, "Mayan_CookieDecoration_BrushSabotage", PlayStyle::Careful,
     [](DistractionKinds& test, Ref<MiniGameBase> game) {
         const Ref<ModelPainter> painter = game.As<CookieDecorationMiniGame>()->GetModelPainter();
         const Color wrong = FindDistraction("Mayan_CookieDecoration_BrushSabotage")
                                 .As<ModelPainterBrushSabotageConfig>()
                                 ->GetPaintingConfig()
                                 .brush2.color;
         test.player.Await("the painting step", [&] { return painter->CurrentConfig()->brush2.color == wrong; }, 120);
     }},
    {"Mariachi", 4, "Mariachi_FlickingAssembly_MisteryFlick", PlayStyle::Careful,
     [](DistractionKinds& test, Ref<MiniGameBase>) {
         test.player.Await("a bag on the fork", [] { return Bags() > 0; });
     }},
    {"Mixing_Dunk", 0, "Paris_MixingDunk_SpawnSabotage", PlayStyle::Idle,
     [](DistractionKinds& test, Ref<MiniGameBase> game) {
         const auto dunk = game.As<MixingDunkMiniGame>();
         const float usual = dunk->LiveSpawnWaveConfig().intervalMax;
         test.player.Wait(3.5f);
         EXPECT_LT(dunk->LiveSpawnWaveConfig().intervalMax, usual) << "waves come thicker";
     }},
};

class EachKind : public DistractionKinds, public testing::WithParamInterface<KindCase> {};

TEST_P(EachKind, IsPlayedThroughByTheBotAndIsGoneInTheNextStep) {
    const KindCase& c = GetParam();
    player.style = c.style;
    const Ref<MiniGameBase> game = StartWith(c.challenge, c.step, c.distraction);
    player.Wait(0.7f);
    c.applied(*this, game);
    steps.bots.Play(player, game);
    steps.Leave();
    ExpectGoneInTheNextStep();
}

INSTANTIATE_TEST_SUITE_P(DistractionKinds, EachKind, testing::ValuesIn(kindCases),
                         [](const testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.distraction);
                         });

}
