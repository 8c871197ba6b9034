#pragma once

#include "tests/playtest/Playtest.h"
#include "tests/playtest/Road.h"

namespace Corvane::Project {

/// Taps, drags, presses Back, minimises, resizes and relaunches the game at random and faster than a person would.
/// Enough of its taps land on real controls for it to get everywhere.
class Monkey {
public:
    Monkey(Playtest& test, Road& road) : test(test), player(test.player), road(road) {}

    /// At the end, and whenever one state lasts suspiciously long, it walks back to the main menu. Gives the reason if
    /// that fails, and an empty text otherwise.
    std::string Run(int frames);

    /// For each challenge that it started, by its name without "Sequence_": the mini-games that it saw playing, in
    /// the order first seen, then "reveal" if it got that far.
    std::map<std::string, std::vector<std::string>> reached;
    int relaunches = 0;

private:
    void Act();
    void NoteWhereItIs();
    /// Often, in the menus, a tap on the way to a cake that it hasn't yet seen to the end, as a person would choose
    /// one. False if it has no way there from here.
    bool HeadForAWish();
    void TapControl();
    void Tap(Vector2 at);
    void Drag(Vector2 from, Vector2 to);
    void PressKey(Key key);
    void Minimise();
    void Resize();
    Vector2 Anywhere();
    bool Chance(float probability) { return player.random.Value() < probability; }
    void Frames(int fewest, int most);

    Playtest& test;
    Player& player;
    Road& road;
    std::string wish;
};

/// Runs the monkey over many seeds, several at once, each in a process of its own, and prints a line of JSON with the
/// seeds that failed and, for each cake, how often it was revealed and which mini-games were played: --seeds N,
/// --first SEED, --frames N, --jobs N.
int Monkeys(const Arguments& arguments);

}
