/*
 * Checks note parsing, sound building and music compression by what can be heard or measured.
 * Parsed notes are compared as text, while built recordings are measured for the strength of a
 * frequency within a time window. Faulty recipes must fail with a message that helps the writer.
 */
#include "tools/bake/sounds/Notation.h"
#include "tools/bake/sounds/SoundRecipes.h"
#include "tools/bake/source/SourceFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvane::Bake;

namespace {

Recording Sound(const std::string& yaml) {
    const Value recipe = ParseYaml(yaml, "test.yaml");
    return BuildSound(Recipe(recipe));
}

/// The amplitude at one frequency, between two times.
float Strength(const Recording& recording, float hertz, float from, float to) {
    // Correlates the first channel with a cosine and a sine, so the phase of the tone doesn't
    // matter. The window must lie within the recording, as `at` throws beyond its end.
    Vector2 sum;
    for (size_t frame = FramesIn(from); frame < FramesIn(to); ++frame) {
        const float angle = 2 * Pi * hertz * frame / AudioRate;
        sum += Vector2(std::cos(angle), std::sin(angle)) * recording.samples.at(frame * recording.channels);
    }
    return 2 * Length(sum) / FramesIn(to - from);
}

}

TEST(Notation, TheWordsOfABarShareItEvenly) {
    const std::pair<const char*, const char*> cases[] = {
        {"C4 - . F#4,Bb3 | - .", "60@0+0.5 66@0.75+0.125 58@0.875+0.625 "},
        {"C4+E4! . - .", "60@0+0.25 64@0+0.25 60@1+0.25 64@1+0.25 "},
        {"1 v\n%", "60@0+0.5 55@0.5+0.5 57@1+0.5 50@1.5+0.5 "},
        {". | x? kick", "57@1+0.5 60@1+0.5 64@1+0.5 36@1.5+0.5 "},
    };
    // Times are in bars, and a shorter text repeats to fill the 2 asked for. In the first case a
    // word lasts 0.25 bars in bar one and 0.5 in bar two; Bb3 gets half a word, 0.125, and the `-`
    // after the bar line holds it to 0.625.
    for (const auto& [text, wanted] : cases) {
        std::string heard;
        for (const Note& note : ParseNotes(text, 2, ParseHarmony("C | Am G7"), 4)) {
            heard += fmt::format("{}@{:g}+{:g} ", note.key, note.start, note.length);
        }
        EXPECT_EQ(heard, wanted) << text;
    }
}

TEST(Sound, LayersComeAtTheirPitchAndTimeAndEndInSilence) {
    const Recording sound =
        Sound("{room: 0, layers: [{sine: A4, length: 0.2}, {sine: 1000, at: 0.2, length: 0.1, repeat: 2, rise: 12}]}");
    EXPECT_GT(Strength(sound, 440, 0, 0.1f), 20 * Strength(sound, 1000, 0, 0.1f));
    EXPECT_GT(Strength(sound, 1000, 0.2f, 0.25f), 20 * Strength(sound, 2000, 0.2f, 0.25f));
    // The repeat starts at 0.2 + 0.1 = 0.3 seconds, and a rise of 12 semitones doubles 1000 Hz to
    // 2000.
    EXPECT_GT(Strength(sound, 2000, 0.3f, 0.35f), 0.05f);
    EXPECT_LE(sound.Peak(), 0.71f);
    EXPECT_EQ(sound.samples.front(), 0);
    EXPECT_EQ(sound.samples.back(), 0);
}

TEST(Sound, ALoopHasNoSeam) {
    // 101.3 Hz makes 50.65 turns in half a second, so a plain cut would jump, and the last layer
    // runs 0.15 seconds past the end.
    const Recording loop =
        Sound("{loop: 0.5, layers: [{sine: 101.3}, {noise: 150}, {sine: 90, at: 0.45, length: 0.2}]}");
    ASSERT_EQ(loop.Frames(), FramesIn(0.5));
    float steepest = 0;
    for (size_t i = 1; i < loop.samples.size(); ++i)
        steepest = std::max(steepest, std::abs(loop.samples[i] - loop.samples[i - 1]));
    EXPECT_LE(std::abs(loop.samples.front() - loop.samples.back()), steepest);
    EXPECT_LT(steepest, loop.Peak() / 20);
}

TEST(Sound, MusicIsWholeBarsLongAndSurvivesCompression) {
    const Value recipe = ParseYaml("{tempo: 120, tracks: [{play: flute, notes: A5 E5}]}", "test.yaml");
    Waveform waveform(BuildMusic(Recipe(recipe)).ToOggVorbis());
    // One bar of four beats at tempo 120 lasts 2 seconds, so each of the two notes fills one.
    ASSERT_EQ(waveform.Frames(), 2 * AudioRate);
    EXPECT_LT(waveform.Decode(100).size(), size_t(AudioRate));
    Recording decoded{.channels = waveform.Channels()};
    for (int16_t sample : waveform.Decode(waveform.Frames())) decoded.samples.push_back(sample / 32768.0f);
    EXPECT_GT(Strength(decoded, 880, 0.5f, 0.55f), 5 * Strength(decoded, 659.3f, 0.5f, 0.55f));
    EXPECT_GT(Strength(decoded, 659.3f, 1.5f, 1.55f), 5 * Strength(decoded, 880, 1.5f, 1.55f));
    EXPECT_THROW(Waveform(std::vector<uint8_t>(100, 7)), std::exception);
}

TEST(Sound, MistakesAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"{sine: 440, lenght: 1}", "Did you mean 'length'?"},       {"{sine: H4}", "a note such as C5"},
        {"{play: marimbas, notes: C4}", "Did you mean 'marimba'?"}, {"{play: harp, notes: C4 D}", "'D' is not a note"},
        {"{play: harp, notes: 1 5}", "needs the piece's chords"},   {"{sine: 440, volume: 0}", "silent"}};
    for (const auto& [yaml, message] : cases) {
        EXPECT_THAT([&] { Sound(yaml); }, testing::ThrowsMessage<RecipeError>(testing::HasSubstr(message))) << yaml;
    }
    // Three bars can't repeat evenly into four.
    EXPECT_THROW(ParseNotes("C4 | D4 | E4", 4, {}, 4), std::invalid_argument);
    EXPECT_THROW(ParseHarmony("C | Hm"), std::invalid_argument);
}
