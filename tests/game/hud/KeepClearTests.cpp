/*
 * Checks, case by case, how far a block of words has to move up or down to clear the obstacles it
 * would cover without leaving its band.
 */
#include "game/hud/feedback/KeepClear.h"

#include <gtest/gtest.h>

namespace Corvane::Project {
namespace {

struct Case {
    const char* what;
    Rect words;
    std::vector<Rect> obstacles;
    std::pair<float, float> band;
    float move;
};

TEST(KeepClear, WordsMoveTheLeastThatTakesThemOffWhatTheyWouldHideAndStayInTheirBand) {
    // Words 200 wide and 40 high, a work 100 high from 400 to 500, a band from 100 to 900, and a gap of 10.
    const Rect work{0, 400, 300, 100};
    // A positive move goes up: from 480 to 510 clears the work's top at 500 by the gap of 10. With
    // no room either side, the band lets the words start between 380 and 480; both ends cover 20
    // of the work, and 480 is nearer to 440, hence 40.
    const Case cases[] = {
        {"clear already", {0, 600, 200, 40}, {work}, {100, 900}, 0},
        {"over its top: up", {0, 480, 200, 40}, {work}, {100, 900}, 30},
        {"over its bottom: down", {0, 390, 200, 40}, {work}, {100, 900}, -40},
        {"no room above: down", {0, 480, 200, 40}, {work}, {100, 530}, -130},
        {"no room below: up", {0, 390, 200, 40}, {work}, {380, 900}, 120},
        {"beside it, though level", {400, 430, 200, 40}, {work}, {100, 900}, 0},
        {"no room either side: the least covered", {0, 440, 200, 40}, {work}, {380, 520}, 40},
        {"between two: where neither is", {0, 480, 200, 40}, {work, {0, 520, 300, 200}}, {100, 900}, -130},
        {"a band too short for them", {0, 440, 200, 40}, {work}, {430, 460}, 0},
    };
    for (const Case& each : cases)
        EXPECT_FLOAT_EQ(MoveClear(each.words, each.obstacles, each.band, 10), each.move) << each.what;
}

}
}
