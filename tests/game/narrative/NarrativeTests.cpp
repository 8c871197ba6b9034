/*
 * Plays scripted dialogues on a small spawned canvas and checks how the narrative service queues,
 * finishes or drops them. The fixture adds dialogue content, spawns two dialogue hosts and three
 * buttons, initialises the window listeners, shows the generic host and begins a challenge. Tests
 * then trigger dialogues, move time on with taps and waits, and read the outcome from the service,
 * the dialogue assets and the scene.
 */
#include "engine/ui/graphics/Text.h"
#include "game/narrative/NarrativeService.h"
#include "game/narrative/box/DialogueUIController.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/screen/BackButtonUtility.h"
#include "tests/support/StepTest.h"

namespace Corvane::Project {
namespace {

class Narrative : public StepTest {
public:
    Narrative() {
        // Silent has no steps, and Homeless is an advanced config that no controller on this
        // screen names, whereas Tutorial names Guided. Guided's second step gives no control; the
        // tests expect Play to be the usable button then.
        AddContent(R"(
Enum TestDialogues:
  base: DialogueConfigs
  items:
    Silent: {}
    Once: {triggerType: OneShot, storageKey: Once, dialogueSteps: [{use: Line, with: {term: PauseWindow.Title}}]}
    AdvancedDialogConfig Homeless: {}
    AdvancedDialogConfig Guided:
      dialogueSteps: [{use: Instruction, with: {term: PauseWindow.Title, control: NextButton}}, {use: Instruction}])");
        screen = Spawn(R"({Canvas: {}, children: {
            Next: {use: RoundButton, Rect: right 136 150}, Prev: {use: RoundButton, Rect: left 136 150},
            Play: {use: MintButton}, Generic: {use: GenericDialogue},
            Tutorial: {use: WorldMapTutorial, FTUESinglePlayerIntroDialogUIController: {advancedDialogConfig: Guided}}}})");
        for (const auto& listener : screen->GetComponentsInChildren<IOnWindowInitialized>())
            listener->OnWindowInitialized(nullptr);
        screen->Find("Generic")->GetComponent<IOnWindowShow>()->OnWindowShow(nullptr);
        steps.Begin(FindChallenge("Mariachi"));
        Seconds(1);
    }

    static Ref<DialogueConfig> Dialogue(std::string_view name) { return Assets::Load<DialogueConfig>(name); }
    std::string Line() const {
        return screen->Find("Generic")->FindDescendant("Line")->GetComponent<Text>()->GetText();
    }
    void TapThrough() {
        player.Tap(Spot::OnScreen({0.5f, 0.9f}));
        Seconds(0.5f);
    }

    Ref<SceneObject> screen;
    // Loaded before the constructor body runs, so it cannot depend on the content added there.
    Ref<DialogueConfig> intro = DialogueConfig::Mariachi::Intro();
};

// Once is triggered twice but plays once: the first tap completes it and the intro follows
// directly, so the empty, repeated and homeless entries cost no tap.
TEST_F(Narrative, TheQueueDrainsPastWhatIsEmptyCompleteOrHomeless) {
    for (const char* name : {"Silent", "Once", "Once", "Silent", "Homeless"}) Dialogue(name)->Trigger();
    intro->Trigger();
    Seconds(1.1f);
    EXPECT_EQ(Line(), "Tea break");
    TapThrough();
    EXPECT_TRUE(Dialogue("Once")->IsComplete() && intro->IsPlaying());
    TapThrough();
    EXPECT_FALSE(Svc::Narrative()->IsBusy());
    EXPECT_TRUE(CurrentUser()->GetFlag("DIALOG.Once"));
}

TEST_F(Narrative, AWaitEndsWithItsDialogueOrAtOnceIfThatWillNotPlay) {
    Dialogue("Once")->MarkAsComplete();
    for (const char* name : {"Once", "Homeless", "Silent"}) {
        const Routine wait = Routine::Start(Dialogue(name)->TriggerAndWaitForCompletionEnumerator());
        Frames(3);
        EXPECT_TRUE(wait.Ended()) << name;
    }
    // In this mode the completed Once plays again, so the intro waits behind it. Were Once
    // skipped, the first tap would already end the intro and the wait.
    Svc::Narrative()->ftueMode = FtueMode::AlwaysShow;
    Dialogue("Once")->Trigger();
    const Routine wait = Routine::Start(intro->TriggerAndWaitForCompletionEnumerator());
    TapThrough();
    EXPECT_FALSE(wait.Ended());
    TapThrough();
    EXPECT_TRUE(wait.Ended());
}

TEST_F(Narrative, BackIsSwallowedUntilTheDialogueEndsOrItsWindowGoes) {
    int backs = 0;
    BackButtonUtility::Register({Unowned, [&] { ++backs; }});
    Dialogue("Once")->Trigger();
    intro->Trigger();
    player.PressKey(Key::Escape);
    EXPECT_EQ(backs, 0);

    // Hiding the host drops the whole queue: Once stays incomplete, the intro does not start, and
    // the next Escape reaches the registered handler.
    screen->Find("Generic")->GetComponent<IOnWindowHide>()->OnWindowHide();
    player.PressKey(Key::Escape);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(Svc::Narrative()->IsBusy() || Dialogue("Once")->IsComplete() || intro->IsPlaying());
}

TEST_F(Narrative, ATutorialLeavesOnlyItsControlUsableUnlessThatIsLocked) {
    // Joins names in the fixed order Next, Prev, Play, so "NextPrev" means that both arrows are
    // usable and Play is not.
    const auto reachable = [&] {
        std::string names;
        for (const char* name : {"Next", "Prev", "Play"}) names += Player::CanReach(screen->Find(name)) ? name : "";
        return names;
    };
    Dialogue("Guided")->Trigger();
    Frames();
    EXPECT_EQ(reachable(), "Next");
    player.Click(screen->Find("Next"));
    Seconds(0.5f);
    EXPECT_EQ(reachable(), "Play");
    screen->Find("Play")->GetComponent<PrettyButton>()->Lock();
    EXPECT_EQ(reachable(), "NextPrev");
    player.Click(screen->Find("Prev"));
    Seconds(0.5f);
    EXPECT_FALSE(Svc::Narrative()->IsBusy());
}

TEST_F(Narrative, ATouchBesideTheControlThatATutorialAsksForMakesItsArrowJump) {
    Dialogue("Guided")->Trigger();
    Seconds(0.5f);
    const Ref<SceneObject> arrow = screen->Find("Tutorial")->FindDescendant("Arrow");
    ASSERT_TRUE(arrow && arrow->ActiveInHierarchy());
    // Samples the scale after every frame, 60 to a second, since a single reading could miss the
    // peak of a bob. One undisturbed second gives the baseline that the jump must beat.
    const auto tallest = [&](float seconds) {
        float most = 0;
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            Frames();
            most = std::max(most, arrow->LocalScale().x);
        }
        return most;
    };
    const float bobbing = tallest(1);
    player.Press(Spot::OnScreen({0.05f, 0.5f})); // on the other arrow
    EXPECT_GT(tallest(0.3f), bobbing + 0.08f);
    player.Release();
    EXPECT_TRUE(Svc::Narrative()->IsBusy()) << "the touch went no further";
    EXPECT_GT(tallest(1), 0.9f) << "and the arrow bobs on";
}

}
}
