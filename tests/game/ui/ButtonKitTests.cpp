/*
 * Drives the button widgets with a simulated finger and checks their events, looks and sounds.
 * Each test spawns a widget from a short spec, subscribes to its event or reads its graphics, then
 * presses, drags or waits. Timed waits let squashes, fades and sounds finish before the result is
 * read.
 */
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "game/ui/buttons/ButtonHandler.h"
#include "game/ui/buttons/PrettyButton.h"
#include "game/ui/buttons/SelectableButtonAssetSwapper.h"
#include "game/ui/buttons/SimpleSlider.h"
#include "game/ui/buttons/SwipeField.h"
#include "game/ui/widgets/Saturation.h"
#include "presentation/audio/clips/AudioClipPlayerPool.h"
#include "tests/support/UiTest.h"

namespace Corvane::Project {
namespace {

using testing::ElementsAre;

class ButtonKit : public UiTest {
public:
    // Counts over the shared pool, not one widget, so a sound left over from an earlier press
    // would be counted too.
    static int PlayingSounds() {
        return int(std::ranges::count_if(AudioClipPlayerPool::Instance()->Players(),
                                         [](const auto& player) { return player->IsPlaying(); }));
    }
};

TEST_F(ButtonKit, AButtonSquashesClicksAndTurnsGreyWhenLocked) {
    Show("Ok: {use: MintButton}");
    int clicks = 0;
    Get<PrettyButton>("Ok")->OnClick().Subscribe({Unowned, [&] { ++clicks; }});
    finger.Press(Finger::On(Named("Ok")));
    EXPECT_LT(Named("Body")->LocalScale().y, 1);
    finger.Release();
    Seconds(0.5f);
    EXPECT_EQ(Named("Body")->LocalScale(), Vector3(1));

    Get<PrettyButton>("Ok")->Lock();
    finger.Tap(Named("Ok"));
    Seconds(0.3f);
    EXPECT_EQ(clicks, 1);
    // The grey is read from the built mesh, from the saturation carried by the first quad's
    // corner, after 0.3 seconds for the change to take effect.
    UiMesh mesh;
    Get<SaturatedImage>("Top")->BuildMesh(mesh, {0, 0, 300, 100});
    EXPECT_LT(mesh.quads.at(0).corners[0].saturation, 0.2f);
}

TEST_F(ButtonKit, AChoiceKeepsASelectionMadeBeforeItWasFirstActive) {
    Show("Choice: {use: ChoiceButton, active: false}");
    Get<SelectableButtonAssetSwapper>("Choice")->SetIsSelected(true);
    Named("Choice")->SetActive(true);
    EXPECT_EQ(Get<UiImage>("Top")->sprite, Assets::Load<Sprite>("PillTopMint"));
    Get<SelectableButtonAssetSwapper>("Choice")->SetIsSelected(false);
    EXPECT_EQ(Get<StyledText>("Label")->Style(), FontStyle::HeaderBrownFlat());
}

TEST_F(ButtonKit, AHandlerIgnoresClicksWhileHidingLockedOrBusy) {
    Show("Ok: {use: MintButton, ButtonHandler: {}}");
    const Ref<ButtonHandler> handler = Get<ButtonHandler>("Ok");
    int clicks = 0;
    handler->OnClickEvent.Subscribe({Unowned, [&] {
                                         // Submits again from inside the click to show that a busy
                                         // handler ignores it. The limit of 9 ends the recursion
                                         // if it does not: the count would then be 9 after the
                                         // first tap instead of 1.
                                         if (++clicks < 9) handler->OnSubmit({});
                                     }});
    finger.Tap(Named("Ok"));
    handler->OnWindowHide();
    finger.Tap(Named("Ok"));
    EXPECT_EQ(clicks, 1);
    handler->OnWindowShown();
    finger.Tap(Named("Ok"));
    Get<PrettyButton>("Ok")->Lock();
    finger.Tap(Named("Ok"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonKit, ASliderReportsAReleaseOnlyAtANewValue) {
    Show("Volume: {use: Slider}");
    std::vector<float> released;
    Get<SimpleSlider>("Volume")->ValueReleasedEvent.Subscribe(
        {Unowned, [&](float value) { released.push_back(value); }});
    // Setting the value from code reports no release, and neither does tapping the handle where it
    // stands, so 0.9 from the tap on the track is the single entry.
    Get<SimpleSlider>("Volume")->SetValue(0.25f);
    finger.Tap(Named("Handle"));
    finger.Tap(Finger::On(Named("Track"), {0.9f, 0.5f}));
    EXPECT_THAT(released, ElementsAre(testing::FloatNear(0.9f, 0.01f)));
}

TEST_F(ButtonKit, HeldLoopsStopOnReleaseAndWhenDisabledMidPress) {
    for (const std::string component : {"AudioButton", "AudioSlider"}) {
        Show("Pad: {Image: {}, " + component + ": {heldLoop: RubLoop}}");
        finger.Press({100, 100});
        EXPECT_EQ(PlayingSounds(), 1) << component;
        finger.Release();
        Seconds(1);
        EXPECT_EQ(PlayingSounds(), 0) << component;

        finger.Press({100, 100});
        // The index depends on the order of components in the spec: one added ahead of the audio
        // component would shift it. The finger is still down here, so disabling alone must stop
        // the loop.
        Named("Pad")->GetComponents<Component>()[1]->SetEnabled(false);
        Seconds(1);
        EXPECT_EQ(PlayingSounds(), 0) << component;
        finger.Release();
    }
}

TEST_F(ButtonKit, ASwipeIsLongQuickAndOfOneFinger) {
    // Fixes the density, so the pixel lengths below mean the same on any machine: 90 pixels are
    // 0.9 inch and count as a swipe, 89 do not.
    Screen::SetDpi(100);
    Show("Pad: {InvisibleRaycastTarget: {}, SwipeField: {}}");
    std::optional<SwipeDirection> swiped;
    Get<SwipeField>("Pad")->Swipe().Subscribe({Unowned, [&](SwipeDirection direction) { swiped = direction; }});

    using enum SwipeDirection;
    // Sideways wins a tie and more: (-70, 100) is Left although it rises further than it runs,
    // while (50, 100) is Up. The last two cases differ only in time, 45 frames against 50.
    const std::tuple<Vector2, int, std::optional<SwipeDirection>> cases[] = {
        {{90, 0}, 4, Right}, {{89, 0}, 4, {}},      {{100, 100}, 4, Right}, {{-70, 100}, 4, Left},
        {{50, 100}, 4, Up},  {{0, -100}, 45, Down}, {{0, -100}, 50, {}}};
    const Vector2 start(270, 480);
    for (const auto& [stroke, frames, expected] : cases) {
        finger.Drag(start, start + stroke, frames);
        // The exchange empties the result after each stroke, so a swipe cannot pass for the answer
        // to the next case.
        EXPECT_EQ(std::exchange(swiped, std::nullopt), expected) << fmt::format("{} in {}", stroke, frames);
    }
    Finger(application, 1).Press(start);
    finger.Drag(start, start + Vector2(200, 0));
    EXPECT_EQ(swiped, std::nullopt);
}

}
}
