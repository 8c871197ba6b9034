/*
 * Reads the text notation for chords and notes. Bars are split into steps at blanks, steps into
 * parts at commas, and parts into simultaneous names at plus signs, with starts and lengths
 * measured in bars. `ParseHarmony` comes first where notes use chord tones, because `ParseNotes`
 * looks up the chord sounding at that time. Text that cannot be read throws
 * `std::invalid_argument`.
 */
#include "tools/bake/sounds/Notation.h"

#include "tools/bake/sounds/Instruments.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Corvane::Bake {
namespace {

using Words = std::vector<std::string_view>;

// Runs of separators count as one, so no piece is empty. The pieces are views into the caller's
// text, which must outlive them.
Words Split(std::string_view text, std::string_view separators) {
    Words words;
    for (size_t start; (start = text.find_first_not_of(separators)) != text.npos;) {
        text.remove_prefix(start);
        words.push_back(text.substr(0, text.find_first_of(separators)));
        text.remove_prefix(words.back().size());
    }
    return words;
}

/// A line break ends a bar too, and "%" stands for the bar before.
std::vector<Words> SplitBars(std::string_view text) {
    std::vector<Words> bars;
    for (std::string_view bar : Split(text, "|\n")) {
        const Words words = Split(bar, " \t");
        // A "%" in the first bar has nothing to repeat and stays as a word, which the later
        // parsing rejects.
        if (!words.empty()) bars.push_back(words == Words{"%"} && !bars.empty() ? bars.back() : words);
    }
    return bars;
}

/// Takes a letter and its sharp or flat off the front, giving semitones above C.
std::optional<int> TakePitchClass(std::string_view& text) {
    // The position in this string is the number of semitones: D is at 2, F at 5 and B at 11.
    const size_t semitone = text.empty() ? text.npos : std::string_view("C D EF G A B").find(text[0]);
    if (semitone == text.npos || text[0] == ' ') return std::nullopt;
    // The result can leave the range 0 to 11, since Cb gives -1 and B# gives 12. Callers have to
    // allow for that.
    const int accidental = text.substr(1).starts_with('#') - text.substr(1).starts_with('b');
    text.remove_prefix(accidental ? 2 : 1);
    return int(semitone) + accidental;
}

Chord ParseChord(std::string_view name, double start) {
    constexpr struct {
        std::string_view suffix;
        int third, fifth, seventh;
        bool soundsSeventh;
    } Qualities[] = {{"", 4, 7, 9, false},      {"m", 3, 7, 10, false},   {"7", 4, 7, 10, true},
                     {"m7", 3, 7, 10, true},    {"maj7", 4, 7, 11, true}, {"6", 4, 7, 9, true},
                     {"m6", 3, 7, 9, true},     {"dim", 3, 6, 9, false},  {"aug", 4, 8, 10, false},
                     {"sus2", 2, 7, 10, false}, {"sus4", 5, 7, 10, false}};
    std::string_view suffix = name;
    const auto root = TakePitchClass(suffix);
    // The rest of the name must equal a suffix in full. `seventh` is filled in for plain chords
    // too, so that the tone "7" works over them; `soundsSeventh` decides whether "x" includes it.
    for (const auto& kind : Qualities) {
        if (root && kind.suffix == suffix)
            return {start, *root, kind.third, kind.fifth, kind.seventh, kind.soundsSeventh};
    }
    throw std::invalid_argument(
        fmt::format("'{}' is not a chord, such as C, F#m, G7, Dm7, Bbmaj7, C6, Bdim or Dsus4", name));
}

std::vector<int> Keys(std::string_view word, double time, const Harmony& harmony, int octave) {
    if (const auto key = ParseKey(word)) return {*key};
    if (const auto key = DrumKey(word)) return {*key};
    if (word.size() != 1 || std::string_view("x13578v").find(word[0]) == word.npos) {
        throw std::invalid_argument(
            fmt::format("'{}' is not a note (C4), a chord tone (1 3 5 7 8 v x) or a drum ({})", word, DrumNames()));
    }
    if (harmony.chords.empty()) throw std::invalid_argument(fmt::format("'{}' needs the piece's chords", word));
    const Chord& chord = harmony.At(time);
    // The root lands between 5 semitones below `lowest` and 6 above. In octave 4, where `lowest`
    // is 60, C gives 60 and G gives 55. Adding 17 also keeps the remainder positive for Cb.
    const int lowest = (octave + 1) * 12, root = lowest + (chord.root + 17) % 12 - 5;
    switch (word[0]) {
    case '1': return {root};
    case '3': return {root + chord.third};
    case '5': return {root + chord.fifth};
    case '7': return {root + chord.seventh};
    case '8': return {root + 12};
    case 'v': return {root + chord.fifth - 12};
    }
    // Whole chords are folded into one octave, so that they move smoothly from one to the next.
    std::vector<int> keys{0, chord.third, chord.fifth};
    if (chord.soundsSeventh) keys.push_back(chord.seventh);
    // In octave 4 a C chord becomes 60, 64, 55 and an F chord 65, 57, 60, so no voice has to leap.
    for (int& key : keys) key = lowest + (chord.root + key + 17) % 12 - 5;
    return keys;
}

}

const Chord& Harmony::At(double bar) const {
    // The small addition keeps a time that rounding left just short of a chord's start from
    // picking the chord before. Times past the end wrap round.
    const double within = std::fmod(bar + 1e-6, bars);
    // The chords must be sorted by start with the first at 0, as `ParseHarmony` makes them, and
    // there must be at least one.
    return *std::prev(std::ranges::upper_bound(chords, within, {}, &Chord::start));
}

std::optional<int> ParseKey(std::string_view name) {
    const auto pitchClass = TakePitchClass(name);
    // Exactly one digit from 0 to 8 may follow the pitch, so "C4" gives 60 and "C10" is no key.
    if (!pitchClass || name.size() != 1 || name[0] < '0' || name[0] > '8') return std::nullopt;
    return (name[0] - '0' + 1) * 12 + *pitchClass;
}

Harmony ParseHarmony(std::string_view text) {
    Harmony harmony;
    for (const Words& bar : SplitBars(text)) {
        // Chords share their bar evenly: the second of two in the second bar starts at 1.5.
        for (size_t i = 0; i < bar.size(); ++i)
            harmony.chords.push_back(ParseChord(bar[i], harmony.bars + double(i) / bar.size()));
        ++harmony.bars;
    }
    return harmony;
}

int CountBars(std::string_view text) {
    return static_cast<int>(SplitBars(text).size());
}

std::vector<Note> ParseNotes(std::string_view text, int bars, const Harmony& harmony, int octave) {
    const std::vector<Words> written = SplitBars(text);
    // The test for empty text comes first, because the remainder would otherwise divide by zero.
    // Two written bars fit into eight and are played four times.
    if (written.empty() || bars % written.size() != 0) {
        throw std::invalid_argument(
            fmt::format("{} bars do not fit a whole number of times into {}", written.size(), bars));
    }
    std::vector<Note> notes;
    // Notes from this index on belong to the latest word. A "-" lengthens all of them, even across
    // a bar line, while a "." moves the index to the end, so a "-" after a rest does nothing.
    size_t firstSounding = 0;
    const auto play = [&](std::string_view word, double start, double length) {
        if (word == "-") {
            for (size_t i = firstSounding; i < notes.size(); ++i) notes[i].length += length;
            return;
        }
        firstSounding = notes.size();
        if (word == ".") return;
        for (std::string_view name : Split(word, "+")) {
            const float strength = name.ends_with('!') ? 0.9f : name.ends_with('?') ? 0.5f : 0.72f;
            if (name.ends_with('!') || name.ends_with('?')) name.remove_suffix(1);
            for (int key : Keys(name, start, harmony, octave)) notes.push_back({start, length, key, strength});
        }
    };
    for (int bar = 0; bar < bars; ++bar) {
        const Words& steps = written[bar % written.size()];
        for (size_t step = 0; step < steps.size(); ++step) {
            const Words parts = Split(steps[step], ",");
            for (size_t part = 0; part < parts.size(); ++part) {
                // With four steps in the first bar, the second half of the second step starts at
                // (1 + 0.5) / 4 = 0.375 and lasts 0.125.
                play(parts[part], bar + (step + double(part) / parts.size()) / steps.size(),
                     1.0 / (steps.size() * parts.size()));
            }
        }
    }
    return notes;
}

}
