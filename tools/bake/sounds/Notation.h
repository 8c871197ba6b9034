#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Bake {

struct Note {
    /// In bars.
    double start, length;
    /// The MIDI key: middle C, C4, is 60.
    int key;
    /// 0..1.
    float strength;
};

struct Chord {
    /// In bars.
    double start;
    /// Semitones above C.
    int root;
    /// Semitones from the root to its third, fifth and seventh.
    int third, fifth, seventh;
    bool soundsSeventh;
};

/// The chords that a piece goes through, over and over.
struct Harmony {
    std::vector<Chord> chords;
    int bars = 0;

    const Chord& At(double bar) const;
};

// All of these throw `std::invalid_argument`, naming the word that they cannot read.

/// The key of a name such as "C4", "F#5" or "Bb2"; nothing if it is not one.
std::optional<int> ParseKey(std::string_view name);
/// Bars of chord names: "C | Am | Dm7 G7".
Harmony ParseHarmony(std::string_view text);
int CountBars(std::string_view text);
/// Repeats the text's bars until there are `bars` of them. Chord tones are played in `octave`.
std::vector<Note> ParseNotes(std::string_view text, int bars, const Harmony& harmony, int octave);

}
