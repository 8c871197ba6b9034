/*
 * Plays a challenge step by step and times the gap between one end-of-frame callback and the next,
 * filed under the type of the mini-game then running. The times go into a static map keyed by
 * challenge and step count, so a later request for the same pair reads them back without playing.
 * AloneFrames builds two measurements for each game, whose functions start the trial when they are
 * first called and then read a percentile from the shared times.
 */
#include "tests/bench/Trial.h"

#include "engine/core/FrameProfile.h"
#include "engine/platform/Display.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/Graphics.h"
#include "game/Svc.h"
#include "game/minigames/core/lifecycle/MiniGameBase.h"
#include "game/minigames/core/session/GameController.h"
#include "tests/playtest/Playtest.h"
#include "tests/playtest/StepRunner.h"

#include <chrono>
#include <map>

namespace Corvane::Bench {

using namespace Project;

const FrameTimes& PlayedTrial(const std::string& challenge, size_t count) {
    static std::map<std::pair<std::string, size_t>, FrameTimes> played;
    if (const auto found = played.find({challenge, count}); found != played.end()) return found->second;
    // References into a std::map survive later insertions, so this one stays good for callers
    // while other trials are added.
    FrameTimes& frames = played[{challenge, count}];
    const TemporaryFolder home;
    Playtest test(Arguments(0, nullptr));
    Singleton<Display>().Open(DisplayMode::Offscreen, {}, {540, 960});
    Graphics::DrawEveryFrame();
    test.Boot({.home = home.Path(), .withoutMenus = true});
    StepRunner steps(test.player);
    steps.Begin(FindChallenge(challenge));
    auto last = std::chrono::steady_clock::now();
    // Behind the loading screen each game draws what it will show ahead: what that costs is said with the breakdown.
    if (Breakdowns()) FrameProfile::SetEnabled(true);
    // The callback holds references to locals of this function, which is why it is cleared again
    // before the return.
    test.player.afterFrame = {
        &steps, [&] {
            const auto now = std::chrono::steady_clock::now();
            const auto game = Svc::GameController()->CurrentMiniGameInstance();
            for (const FrameProfile::Entry& entry : FrameProfile::Current()) {
                if (entry.name == "drawing ahead" && game)
                    fmt::print(stderr, "{}: drawn ahead in {:.1f} ms of a {:.1f} ms frame\n", game->Type().name,
                               entry.milliseconds, std::chrono::duration<double, std::milli>(now - last).count());
            }
            // A gap counts when the game is playing at its end.
            if (game && game->State() == MiniGameState::Playing)
                frames.Add(game->Type().name, std::chrono::duration<double, std::milli>(now - last).count());
            // Moved on for uncounted frames too, so the first playing frame does not take in the
            // loading before it.
            last = now;
        }};
    // With the default count of SIZE_MAX the minimum is the challenge's own number of steps.
    for (size_t i = 0; i < std::min(count, FindChallenge(challenge)->Steps().size()); ++i) steps.Play();
    test.player.afterFrame = {};
    return frames;
}

AloneFrames::AloneFrames(std::initializer_list<std::pair<const char*, const char*>> gamesAndTrials) {
    for (const auto& [game, trial] : gamesAndTrials) {
        // Both functions ask with the default count and so share one key: whichever runs first
        // plays the trial, and the other reads the same frames.
        measurements.emplace_back(std::string("frame-median-") + game + "-alone", "ms", 16.7,
                                  [game, trial] { return PlayedTrial(trial).Percentile(game, 0.5); });
        measurements.emplace_back(std::string("frame-worst-") + game + "-alone", "ms", 50,
                                  [game, trial] { return PlayedTrial(trial).Percentile(game, 1); });
    }
}

}
