#pragma once

#include "tests/playtest/Road.h"

namespace Corvane::Project {

/// Taps, drags, presses Back, minimises and resizes at random and faster than a person would. Enough of its taps land
/// on real controls for it to get everywhere.
class Monkey {
public:
    Monkey(Player& player, Road& road) : player(player), road(road) {}

    /// At the end, and whenever one state lasts suspiciously long, it walks back to the main menu. Gives the reason if
    /// that fails, and an empty text otherwise.
    std::string Run(int frames);

private:
    void Act();
    void TapControl();
    void Tap(Vector2 at);
    void Drag(Vector2 from, Vector2 to);
    void Minimise();
    void Resize();
    Vector2 Anywhere();
    bool Chance(float probability) { return player.random.Value() < probability; }
    void Frames(int fewest, int most);

    Player& player;
    Road& road;
};

}
