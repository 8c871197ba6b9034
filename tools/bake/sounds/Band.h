#pragma once

#include "tools/bake/sounds/Notation.h"
#include "tools/bake/sounds/Recording.h"

namespace Corvane::Bake {

/// What one player plays.
struct Track {
    /// An index into `InstrumentNames`.
    int program = 0;
    std::vector<Note> notes;
    float volume = 1;
    /// -1 is left, 1 is right.
    float pan = 0;
};

struct Score {
    std::vector<Track> tracks;
    int bars = 1;
    int beatsPerBar = 4;
    /// Beats a minute.
    float tempo = 110;
    /// How late the second half of each beat comes: 0 is straight, 1 is a triplet.
    float swing = 0;
    float reverb = 0.3f;

    double Seconds(double bar) const;
};

/// Plays the score with the soundfont, in stereo, until the last note has died away. At most 64 tracks.
Recording Perform(const Score& score);

}
