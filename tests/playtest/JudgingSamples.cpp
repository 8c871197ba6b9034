/*
 * Shows the voting and results windows to a window tour, once with three sample players and once
 * with six. The sample scores are replaced before each visit to the results, so that they belong
 * to the same players as the vote before.
 */
#include "game/multiplayer/judging/results/MpResults.h"
#include "game/multiplayer/judging/voting/MpVoteWindow.h"
#include "game/ui/windows/WindowService.h"
#include "tests/playtest/WindowTour.h"
#include "tests/support/SamplePlayer.h"
#include "tests/support/SampleScores.h"

namespace Corvane::Project {

void VisitJudgingSamples(WindowTour& tour) {
    // The largest count below must not exceed the number of names here.
    static const char* names[] = {"Ann", "Bartholomew", "Chloé", "Dev", "Eun-ji", "Farida"};
    for (const int count : {3, 6}) {
        std::vector<std::shared_ptr<IPlayer>> players;
        for (int index = 0; index < count; ++index)
            players.push_back(std::make_shared<Testing::SamplePlayer>(names[index]));
        // Outside a room the screen lists nobody; the bakers are handed to it as the room would.
        tour.Visit(WindowID::MpVote(), std::make_shared<VoteContext>(), fmt::format("{}", count),
                   {Unowned, [players] {
                        // Everyone but the first player, Ann, is put on the ballot: two bakers of
                        // three, or five of six.
                        Svc::Window()
                            ->GetWindow(WindowID::MpVote())
                            ->GetComponent<MpVoteWindow>()
                            ->StartBallot({players.begin() + 1, players.end()});
                    }});
        Testing::SampleScores::Replace(std::make_shared<Testing::SampleScores>(players));
        tour.Visit(WindowID::MpResults(), std::make_shared<MpResultsContext>(), fmt::format("{}", count));
    }
}

}
