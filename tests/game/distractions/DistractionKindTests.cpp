/*
 * Plays sabotaged steps on the real mini-games and checks that each distraction takes hold, keeps
 * to its rules and leaves nothing behind. The table-driven suite starts a step with one
 * distraction attached, hands the running game to that case's own check, lets the bot finish the
 * step and then looks over the next one. The rules suite adds configs whose chances and counts are
 * fixed, so that it can assert exact outcomes, and drives the player by hand. Both look for their
 * subjects in the loaded scenes or on the game's clipboard, so a check has to come after the step
 * has started.
 */
#include "engine/animation/animator/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Localize.h"
#include "game/distractions/kinds/ObscuringSabotage.h"
#include "game/distractions/kinds/RecipeSabotage.h"
#include "game/distractions/kinds/ReferenceSabotage.h"
#include "game/minigames/building/assembly/AssemblyMiniGame.h"
#include "game/minigames/building/assembly/ConveyorBeltSabotage.h"
#include "game/minigames/building/flicking/FlickingAssemblyMiniGame.h"
#include "game/minigames/building/flicking/ItemFlick.h"
#include "game/minigames/building/flicking/ItemFlickController.h"
#include "game/minigames/building/flicking/MysteryFlick.h"
#include "game/minigames/core/conveyor/ConveyorBelt.h"
#include "game/minigames/decorating/cookie/CookieDecorationMiniGame.h"
#include "game/minigames/decorating/objects/DecorationObject.h"
#include "game/minigames/mixing/dunk/MixingDunkMiniGame.h"
#include "game/minigames/mixing/grabbing/MixingObjectGrabber.h"
#include "game/minigames/mixing/shelfgame/MixingIngredientsMiniGame.h"
#include "game/minigames/painting/brushes/BrushSabotage.h"
#include "game/minigames/painting/brushes/ModelPainter.h"
#include "tests/support/StepTest.h"

using namespace Corvane::Project;

namespace {

/// What a distraction could leave behind in the scenes: smoke, bags and wrapped clipboard items.
std::vector<std::string> Leftovers() {
    // Each bag and each wrapped item adds an entry, smoke at most one, so a failed IsEmpty check
    // names what stayed. Inactive objects are searched too, since something merely switched off is
    // still left behind.
    std::vector<std::string> found;
    if (Scenes::FindComponent<ObscuringSabotageVisualizer>(Inactive::Include)) found.emplace_back("smoke");
    for (const Ref<SceneObject>& root : Scenes::Roots(Inactive::Include)) {
        for (const Ref<Animator>& animator : root->GetComponentsInChildren<Animator>(Inactive::Include)) {
            if (animator->Owner()->Name().starts_with("MysteryBag")) found.emplace_back("a bag");
        }
    }
    // Clipboard items are not scene objects to be found under the roots, so they are asked of the
    // current game. With no game, or one without a clipboard, this part adds nothing.
    const Ref<MiniGameBase> game = Svc::GameController()->CurrentMiniGameInstance();
    const auto withClipboard = game ? game.As<IMiniGameWithClipboard>() : nullptr;
    if (const auto clipboard = withClipboard ? withClipboard->GetClipboardContext() : nullptr) {
        for (const Held<IClipboardItem>& item : clipboard->GetItems()) {
            // A wrapper is known by its interface: one for pictures, one for models, one for
            // recipe lines. An item that has several of them still adds a single entry.
            if (item.Is<IDistractionClipboardItem>() || item.Is<IDistraction3DClipboardItem>() ||
                item.Is<IDistractableClipboardToDoItem>())
                found.emplace_back("a wrapped clipboard item");
        }
    }
    return found;
}

// Counts by the owner's name, adding 0 or 1 for each animator. Unlike Leftovers it does not ask
// for inactive objects, as it is used for bags in play.
int Bags() {
    int count = 0;
    for (const Ref<SceneObject>& root : Scenes::Roots()) {
        for (const Ref<Animator>& animator : root->GetComponentsInChildren<Animator>()) {
            count += animator->Owner()->Name().starts_with("MysteryBag");
        }
    }
    return count;
}

// Keeps the clipboard's order, so front() is the first item of the wanted kind, and drops items of
// other kinds, so an empty result means that there was none. The game must have a clipboard with a
// context: unlike Leftovers, this does not check for either.
template <class TItem> std::vector<Held<TItem>> ClipboardItems(const Ref<MiniGameBase>& game) {
    std::vector<Held<TItem>> items;
    for (const Held<IClipboardItem>& item : game.As<IMiniGameWithClipboard>()->GetClipboardContext()->GetItems()) {
        if (const Held<TItem> wanted = item.Cast<TItem>()) items.push_back(wanted);
    }
    return items;
}

// Base of both suites. A test calls StartWith, plays or stops the game and then calls
// steps.Leave() before another step may start.
class KindsInPlay : public StepTest {
public:
    /// Runs until that step is playing with the distraction attached, as the developer tools force one.
    Ref<MiniGameBase> StartWith(const std::string& challenge, int stepIndex, const std::string& distraction) {
        // The earlier steps are skipped first and the distraction is set just before Start, so
        // that it is meant for the wanted step: with stepIndex 2, steps 0 and 1 are skipped and
        // step 2 starts with it.
        steps.Begin(FindChallenge(challenge));
        for (int i = 0; i < stepIndex; ++i) steps.Skip();
        steps.distraction = FindDistraction(distraction);
        return steps.Start();
    }

    /// After the step: the next one, if there is one, starts clean.
    void ExpectGoneInTheNextStep() {
        // Call it only once the sabotaged step has been left. The next step is started just to be
        // looked at, then stopped and left in turn; after the last step the scenes are checked as
        // they stand.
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
    // Counted from 0, as it is the number of steps to skip.
    int step;
    const char* distraction;
    PlayStyle style;
    // Runs while the step is being played and may wait longer through the test's player. A failed
    // ASSERT inside returns from this function alone, so the bot still plays the step to its end.
    std::function<void(KindsInPlay&, Ref<MiniGameBase>)> applied;
};

const KindCase kindCases[] = {
    {"Mariachi", 2, "FireInTheKitchen_ObscuringSabotage", PlayStyle::Careful,
     [](KindsInPlay&, Ref<MiniGameBase>) {
         const auto smoke = Scenes::FindComponent<ObscuringSabotageVisualizer>();
         ASSERT_TRUE(smoke);
         EXPECT_GE(smoke->ObscuringItems().size(), 46u);
     }},
    {"EtchStacking_Test", 0, "FireInTheKitchen_ObscuringSabotage", PlayStyle::Sloppy,
     [](KindsInPlay&, Ref<MiniGameBase>) { EXPECT_TRUE(Scenes::FindComponent<ObscuringSabotageVisualizer>()); }},
    {"Mariachi", 0, "Mariachi_Mixing_RecipeSabotage", PlayStyle::Sloppy,
     [](KindsInPlay&, Ref<MiniGameBase> game) {
         // A hidden line shows a question mark for its amount or the config's sprite for its
         // picture. One line changed in either way is enough here; what happens to every line is
         // checked with fixed chances in ARecipeHidesAmountsOrPicturesByItsPriority.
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
     [](KindsInPlay&, Ref<MiniGameBase> game) {
         // The first wrapped picture is held against the first entry of the config's step data,
         // which therefore has to exist.
         const auto swapped = ClipboardItems<IDistractionClipboardItem>(game);
         ASSERT_FALSE(swapped.empty());
         const auto config = FindDistraction("Mariachi_Fondant_ReferenceSabotage_Image").As<ReferenceSabotageConfig>();
         EXPECT_EQ(swapped.front()->GetVisualSprite(), config->TryGetStepData(0)->replacementImage);
     }},
    {"DaruRided", 2, "DaruRided_Stacking_ReferenceSabotage", PlayStyle::Sloppy,
     [](KindsInPlay&, Ref<MiniGameBase> game) {
         const auto swapped = ClipboardItems<IDistraction3DClipboardItem>(game);
         ASSERT_FALSE(swapped.empty());
         // Only items that show an image must carry the decoy model; those with another style are
         // passed over.
         for (const auto& item : swapped) {
             if (item->GetDistractionStyle() == DistractionClipboardItemStyle::DisplayImage)
                 EXPECT_EQ(item->GetVisualGameObject()->Name(), "DecoyLeaningTower");
         }
     }},
    {"Mariachi", 3, "Mariachi_Assembly_ConveyorBeltItemSabotage", PlayStyle::Careful,
     [](KindsInPlay&, Ref<MiniGameBase> game) {
         // Speed and delay are read from the running belt and spawner, not from the config, so the
         // check proves that the sabotage has reached the game itself.
         const auto assembly = game.As<AssemblyMiniGame>();
         EXPECT_FLOAT_EQ(assembly->GetConveyorBelt()->CurrentSpeed(), 0.26f);
         EXPECT_FLOAT_EQ(assembly->GetConveyorBeltSpawner()->spawnDelay, 1.4f);
     }},
    {"Mayan", 3, "Mayan_CookieDecoration_BrushSabotage", PlayStyle::Careful,
     [](KindsInPlay& test, Ref<MiniGameBase> game) {
         // The brushes are polled instead of read once, because the painting step need not have
         // come yet when the check begins. The second brush's colour is the sign that the
         // sabotage's config is in use.
         const Ref<ModelPainter> painter = game.As<CookieDecorationMiniGame>()->GetModelPainter();
         const Color wrong = FindDistraction("Mayan_CookieDecoration_BrushSabotage")
                                 .As<ModelPainterBrushSabotageConfig>()
                                 ->GetPaintingConfig()
                                 .brush2.color;
         test.player.Await("the painting step", [&] { return painter->CurrentConfig()->brush2.color == wrong; }, 120);
     }},
    {"Mariachi", 4, "Mariachi_FlickingAssembly_MisteryFlick", PlayStyle::Careful,
     [](KindsInPlay& test, Ref<MiniGameBase>) { test.player.Await("a bag on the fork", [] { return Bags() > 0; }); }},
    {"Mixing_Dunk", 0, "Paris_MixingDunk_SpawnSabotage", PlayStyle::Idle,
     [](KindsInPlay& test, Ref<MiniGameBase> game) {
         // The usual interval has to be read before the sabotage sets in, or there would be
         // nothing to compare with. A smaller maximum between waves means that they follow each
         // other sooner.
         const auto dunk = game.As<MixingDunkMiniGame>();
         const float usual = dunk->LiveSpawnWaveConfig().intervalMax;
         test.player.Wait(3.5f);
         EXPECT_LT(dunk->LiveSpawnWaveConfig().intervalMax, usual) << "waves come thicker";
     }},
};

class EachKind : public KindsInPlay, public testing::WithParamInterface<KindCase> {};

TEST_P(EachKind, IsPlayedThroughByTheBotAndIsGoneInTheNextStep) {
    const KindCase& c = GetParam();
    player.style = c.style;
    const Ref<MiniGameBase> game = StartWith(c.challenge, c.step, c.distraction);
    // Gives the distraction time to show. The game is not restarted after the check: the bot takes
    // over the same one, so the step must be finishable with the sabotage in place.
    player.Wait(0.7f);
    c.applied(*this, game);
    steps.bots.Play(player, game);
    steps.Leave();
    ExpectGoneInTheNextStep();
}

INSTANTIATE_TEST_SUITE_P(DistractionKinds, EachKind, testing::ValuesIn(kindCases),
                         [](const testing::TestParamInfo<KindCase>& info) {
                             // Googletest wants names that are unique and made of letters, digits
                             // and underscores, so two cases may share a challenge or a
                             // distraction but not both.
                             return fmt::format("{}_{}", info.param.challenge, info.param.distraction);
                         });

/// A line of a recipe and a model at once, which every clipboard kind would take.
struct AnyItem final : Object, IClipboardTodoItem, IClipboardRotatableGameObject {
    // The answers are neutral, with no sprite, no model and an amount that is not a question mark.
    // The test that uses the item looks only at whether something has wrapped it.
    Ref<Sprite> GetVisualSprite() const override { return nullptr; }
    Color GetColor() const override { return Color::White; }
    bool IsCompleted() const override { return false; }
    std::string GetDisplayAmount() const override { return "1"; }
    Ref<SceneObject> GetVisualGameObject() const override { return nullptr; }
    std::optional<SerializedTransform> GetTransformOverride() const override { return {}; }
    Vector3 GetOffsetRotation() const override { return {}; }
    Vector3 GetBaseRotation() const override { return {}; }
};

// The rules of each kind, on the real mini-games with configs of their own.
class DistractionRules : public KindsInPlay {
public:
    // Equal bounds and chances of 0 or 1 leave one outcome where luck would otherwise decide.
    // TwoStretches lists the stretch that starts at 10 before the one at 5, so its order in the
    // list differs from its order in time.
    DistractionRules() {
        AddContent(R"(
ObscuringSabotageConfig Smoke40:
  uiPromptText: Distractions.FireInTheKitchen.Description
  gestureConfig: HandGestureConfigs/ZigZag
  context: {use: ObscuringSmokeContext, minObscuringItemCount: 40, maxObscuringItemCount: 40, requiredDragDistance: 2}
ReferenceSabotage3DConfig NeverSwapped:
  itemTemplate: ClipboardDistractionModel
  stepDataList: [{showDescriptionChance: 0, showVisualChance: 0}]
ReferenceSabotageConfig AlwaysDescribed:
  itemTemplate: ClipboardDistractionPicture
  stepDataList: [{showDescriptionChance: 1, showVisualChance: 0, replacementTerm: Distractions.Kinds.Secret}]
RecipeSabotageConfig HideBoth: {hiddenVisualSprite: HiddenIngredient, hiddenSpriteColor: $Plum, reUseFirstStep: true,
                                stepDataList: [{distractionPriority: AllowBoth, hiddenAmountChance: 1, hiddenVisualChance: 1}]}
RecipeSabotageConfig HidePictures: {hiddenVisualSprite: HiddenIngredient, reUseFirstStep: true,
                                    stepDataList: [{distractionPriority: PreferHideVisual, hiddenAmountChance: 1, hiddenVisualChance: 1}]}
FlickingAssemblyMysteryFlickConfig AllBagged: {baseHideProbabilityConfig: [0, 0, 0, 1], hideBagAssetReference: MysteryBag}
MixingDunkSpawnDistractionConfig TwoStretches:
  configs:
    - {startTime: 10, duration: 2, intervalMin: 0.2, intervalMax: 0.3, transitionTime: 0.01}
    - {startTime: 5, duration: 3, intervalMin: 0.4, intervalMax: 0.5, transitionTime: 0.01}
)");
    }

    /// Swipes across the middle of the screen from side to side.
    void Swipe(int strokes) {
        // Every stroke runs from left to right along the same line, from 0.2 to 0.8 of the
        // screen's width at half its height.
        for (int i = 0; i < strokes; ++i) player.Drag(Spot::OnScreen({0.2f, 0.5f}), Spot::OnScreen({0.8f, 0.5f}), 0.2f);
    }
};

TEST_F(DistractionRules, SmokeBlocksTheGameUntilItIsWipedAway) {
    const auto game = StartWith("Mariachi", 0, "Smoke40").As<MixingIngredientsMiniGame>();
    player.Wait(0.5f);
    const auto smoke = Scenes::FindComponent<ObscuringSabotageVisualizer>();
    ASSERT_TRUE(smoke);
    EXPECT_EQ(smoke->ObscuringItems().size(), 40u);
    // Whether the game is blocked is read from its grabber. The block must hold while smoke is up,
    // even when partly wiped, and lift once the smoke is gone.
    EXPECT_TRUE(game->ObjectGrabber()->IsInputBlocked());

    // Pressing without moving must leave the progress at exactly 0, which shows that distance
    // wipes and time does not. The finger is lifted before the swipes so that they begin afresh.
    player.Press(Spot::OnScreen({0.5f, 0.5f}));
    player.Wait(0.5f);
    EXPECT_EQ(smoke->ClearProgress(), 0) << "a finger held still wipes nothing";
    player.Release();
    // One stroke must leave the progress strictly between 0 and 1; the four after it finish the
    // job.
    Swipe(1);
    EXPECT_GT(smoke->ClearProgress(), 0);
    EXPECT_LT(smoke->ClearProgress(), 1);
    EXPECT_TRUE(game->ObjectGrabber()->IsInputBlocked());
    Swipe(4);
    // The bursts are looked for 0.5 s after the last stroke, while the smoke object still exists.
    // Another 1.1 s makes 1.6 s, just past the 1.5 s after which it must be gone.
    player.Wait(0.5f);
    const auto bursts = smoke->Owner()->GetComponentsInChildren<ParticleSystem>();
    EXPECT_TRUE(std::ranges::any_of(bursts, &ParticleSystem::IsPlaying)) << "the puffs burst as they go";
    player.Wait(1.1f);
    EXPECT_FALSE(Scenes::FindComponent<ObscuringSabotageVisualizer>()) << "gone 1.5 s after it was cleared";
    EXPECT_FALSE(game->ObjectGrabber()->IsInputBlocked());
    EXPECT_FALSE(game->CurrentlyShowingPrompt());
    game->StopMiniGame();
    steps.Leave();
}

TEST_F(DistractionRules, SmokeStillUpGoesAtOnceWhenTheGameFinishesOrIsQuit) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "finished");
        const auto game = StartWith("Mariachi", 0, "Smoke40").As<MixingIngredientsMiniGame>();
        player.Wait(0.5f);
        ASSERT_TRUE(Scenes::FindComponent<ObscuringSabotageVisualizer>());
        quit ? game->StopMiniGame() : game->FinishMiniGame(true);
        // Only two frames pass, far less than the 1.5 s that wiped smoke takes to go, so smoke
        // that lingered as if it had been cleared would fail here.
        Frames(2);
        EXPECT_FALSE(Scenes::FindComponent<ObscuringSabotageVisualizer>());
        EXPECT_FALSE(game->ObjectGrabber()->IsInputBlocked());
        // A finished game still has to be stopped before its step is left; the quit one already
        // was.
        if (!quit) game->StopMiniGame();
        steps.Leave();
        EXPECT_THAT(Leftovers(), testing::IsEmpty());
    }
}

TEST_F(DistractionRules, AModelLeftAsItWasIsStillShownThroughTheDistractionsTemplate) {
    const auto game = StartWith("Mariachi", 2, "NeverSwapped");
    player.Wait(0.5f);
    // With both chances at 0 no model is replaced, yet the items are still the distraction's
    // wrappers and the original model must come through them.
    const auto models = ClipboardItems<IDistraction3DClipboardItem>(game);
    ASSERT_FALSE(models.empty()) << "every model is wrapped, changed or not";
    const auto views = Scenes::FindComponents<Distraction3DClipboardItemVisualizer>();
    // One view for each wrapped model. As there is at least one model, the loop below cannot pass
    // by having nothing to look at.
    ASSERT_EQ(views.size(), models.size());
    for (const auto& view : views) EXPECT_TRUE(view->Owner()->GetComponentInChildren<MeshRenderer>()) << "not blank";
    game->StopMiniGame();
    steps.Leave();
}

TEST_F(DistractionRules, APictureCanBeSwappedForWords) {
    const auto game = StartWith("Mariachi", 1, "AlwaysDescribed");
    player.Wait(0.5f);
    const auto pictures = ClipboardItems<IDistractionClipboardItem>(game);
    ASSERT_FALSE(pictures.empty());
    // A description chance of 1 forces words. The item's style is checked first, then the term on
    // the view, since the item could be right and the screen still wrong.
    EXPECT_EQ(pictures.front()->GetDistractionStyle(), DistractionClipboardItemStyle::DisplayText);
    const auto view = Scenes::FindComponent<DistractionClipboardItemVisualizer>();
    ASSERT_TRUE(view);
    const auto words = view->Owner()->GetComponentInChildren<Localize>();
    ASSERT_TRUE(words);
    EXPECT_EQ(words->GetTerm(), "Distractions.Kinds.Secret");
    game->StopMiniGame();
    steps.Leave();
}

TEST_F(DistractionRules, ARecipeHidesAmountsOrPicturesByItsPriority) {
    struct Case {
        const char* config;
        // There is no such field for the picture, which is hidden in both cases.
        bool amountHidden;
    };
    // Both configs set both chances to 1, so the priority alone decides: AllowBoth hides amount
    // and picture, while PreferHideVisual hides the picture and lets the amount show.
    for (const Case c : {Case{"HideBoth", true}, Case{"HidePictures", false}}) {
        SCOPED_TRACE(c.config);
        const auto game = StartWith("Mariachi", 0, c.config);
        player.Wait(0.5f);
        const auto config = FindDistraction(c.config).As<RecipeSabotageConfig>();
        const auto lines = ClipboardItems<IDistractableClipboardToDoItem>(game);
        ASSERT_FALSE(lines.empty());
        for (const auto& line : lines) {
            // Comparing the two truths also catches an amount hidden wrongly: under HidePictures
            // no line may read as a question mark.
            EXPECT_EQ(line->GetDisplayAmount() == "?", c.amountHidden);
            EXPECT_EQ(line->GetVisualSprite(), config->HiddenVisualSprite());
            EXPECT_EQ(line->GetColor(), config->HiddenSpriteColor());
        }
        game->StopMiniGame();
        steps.Leave();
    }
}

TEST_F(DistractionRules, AClipboardRefilledAfterAQuitIsLeftAlone) {
    struct Case {
        const char* challenge;
        int step;
        const char* distraction;
    };
    for (const Case c : {Case{"Mariachi", 0, "HideBoth"}, Case{"Mariachi", 1, "AlwaysDescribed"},
                         Case{"Mariachi", 2, "NeverSwapped"}}) {
        SCOPED_TRACE(c.distraction);
        const auto game = StartWith(c.challenge, c.step, c.distraction);
        player.Wait(0.5f);
        const auto withClipboard = game.As<IMiniGameWithClipboard>();
        // Held beyond the stop so that it can be refilled by hand. A distraction that still
        // listened would answer the dispatched update by wrapping the new item.
        const auto clipboard = withClipboard->GetClipboardContext();
        // Without this the last check would also pass if nothing had ever been wrapped.
        ASSERT_FALSE(Leftovers().empty()) << "wrapped while it plays";
        game->StopMiniGame();
        clipboard->Clear();
        clipboard->AddItem(std::make_shared<AnyItem>());
        withClipboard->ClipboardUpdatedForStep.Dispatch(0);
        EXPECT_THAT(Leftovers(), testing::IsEmpty());
        steps.Leave();
    }
}

TEST_F(DistractionRules, EveryFlickedBagOpensAndGoesEvenTwoAtOnceAndTheRestGoWithAQuit) {
    const auto game = StartWith("Mariachi", 4, "AllBagged").As<FlickingAssemblyMiniGame>();
    // The weights 0, 0, 0, 1 leave only index 3, which means three hidden items and so three bags.
    player.Await("a full fork", [] { return Bags() == 3; });
    std::vector<Ref<DecorationObject>> hidden;
    for (const Ref<ItemFlickSlot>& slot : game->ItemFlickController()->Itemslots()) {
        if (const auto item = slot->Owner()->GetComponentInChildren<DecorationObject>()) hidden.push_back(item);
    }
    ASSERT_EQ(hidden.size(), 3u);
    // Both events go out with no frame between them, so two bags are opening at once and each has
    // to be tracked by itself. Of three bags one is then left, for the quit to clear away.
    game->ItemFlickController()->FlickedObjectEvent.Dispatch(hidden[0]);
    game->ItemFlickController()->FlickedObjectEvent.Dispatch(hidden[1]);
    player.Wait(1.2f);
    EXPECT_EQ(Bags(), 1) << "both flicked bags went, each after its own second";
    game->StopMiniGame();
    Frames(2);
    EXPECT_EQ(Bags(), 0);
    steps.Leave();
}

TEST_F(DistractionRules, MysteryWeightsPickHowManyToHide) {
    struct Case {
        std::vector<float> weights;
        float draw;
        int hidden;
    };
    // A weight's index is the number to hide. For four weights of 1 the sum is 4 and a draw of 0.6
    // lands at 2.4, within the third weight's span from 2 to 3, so 2 are hidden. Weights that are
    // all zero, or only three in number, must give 0.
    const Case cases[] = {
        {{0, 0, 0, 1}, 0.0f, 3}, {{1, 0, 0, 0}, 0.99f, 0}, {{0, 1, 0, 0}, 0.5f, 1},
        {{1, 1, 1, 1}, 0.6f, 2}, {{0, 0, 0, 0}, 0.5f, 0},  {{1, 1, 1}, 0.5f, 0},
    };
    for (const Case& c : cases) {
        // Fixes the draw, so that each case has one right answer.
        Random::Shared().Script({c.draw});
        MysteryFlickHideProbabilityConfig config;
        config.hideProbabilityWeights = c.weights;
        EXPECT_EQ(config.GetRandomNumberToHide(), c.hidden) << "case with draw " << c.draw;
    }
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains(testing::HasSubstr("flagged as invalid")));
}

TEST_F(DistractionRules, SpawnStretchesFollowOneAnotherAndStopWithTheGame) {
    const auto game = StartWith("Mixing_Dunk", 0, "TwoStretches").As<MixingDunkMiniGame>();
    const float usual = game->LiveSpawnWaveConfig().intervalMax;
    const float start = Time::Now();
    // Seconds count from the start and not from the previous call, so calls must go in rising
    // order.
    const auto at = [&](float seconds) {
        player.WaitUntil([&] { return Time::Now() - start >= seconds; }, 30);
        return game->LiveSpawnWaveConfig().intervalMax;
    };
    // The earlier start time first; each waits from the end of the one before.
    EXPECT_FLOAT_EQ(at(4.5f), usual);
    // The stretch that starts at 5 lasts 3 s and ends at 8. The other's wait of 10 counts from
    // there, so it runs from 18 to 20 and not from 10. Hence 0.5 at 5.5 s, the usual value at 8.5
    // s and 0.3 at 18.5 s, each read half a second after a change, when the transition of 0.01 is
    // long over.
    EXPECT_FLOAT_EQ(at(5.5f), 0.5f);
    EXPECT_FLOAT_EQ(at(8.5f), usual);
    EXPECT_FLOAT_EQ(at(18.5f), 0.3f);
    // Stopped inside the stretch from 18 to 20. By 21 s a running game would be back at its usual
    // interval, so an unchanged 0.3 shows that nothing went on after the stop.
    game->StopMiniGame();
    EXPECT_FLOAT_EQ(at(21), 0.3f) << "a quit leaves the stretch as it stood";
    steps.Leave();
}

TEST_F(DistractionRules, OtherBrushesComeBackAtEachAnnouncedChangeUntilTheGameIsQuit) {
    const auto game = StartWith("Mayan", 3, "Mayan_CookieDecoration_BrushSabotage").As<CookieDecorationMiniGame>();
    const Ref<ModelPainter> painter = game->GetModelPainter();
    const Color wrong = FindDistraction("Mayan_CookieDecoration_BrushSabotage")
                            .As<ModelPainterBrushSabotageConfig>()
                            ->GetPaintingConfig()
                            .brush1.color;
    // Works on a clone so that the painter's current config is not edited in place. White has to
    // differ from the sabotage's colour, or the checks could not tell the two apart.
    auto own = painter->CurrentConfig()->Clone();
    own->brush1.color = Color::White;
    // The sabotage must answer within this call, as the colour is checked without a frame in
    // between. The same call is repeated after the stop, so the stop is all that differs.
    painter->ApplyPaintingConfiguration(own, true);
    EXPECT_EQ(painter->CurrentConfig()->brush1.color, wrong);
    game->StopMiniGame();
    painter->ApplyPaintingConfiguration(own, true);
    EXPECT_EQ(painter->CurrentConfig()->brush1.color, Color::White) << "a quit game is left alone";
    steps.Leave();
}

}
