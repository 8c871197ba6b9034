/*
 * Reads the recipes of sounds and music and renders them. BuildSound mixes its layers one by one,
 * each a synthesised tone or a phrase on an instrument, while BuildMusic gathers its tracks into
 * one score for Perform. Both then trim the end or fold it into the start, and level the result
 * after that, because folding changes how loud it is. All layers of a sound draw from one random
 * generator, so their order affects what they get. Unknown keys are rejected after the last read.
 */
#include "tools/bake/sounds/SoundRecipes.h"

#include "engine/core/Random.h"
#include "tools/bake/sounds/Band.h"
#include "tools/bake/sounds/Instruments.h"
#include "tools/bake/sounds/Synthesis.h"

namespace Corvane::Bake {
namespace {

// The loudnesses are root mean squares as Recording::Loudness measures them.
constexpr float EffectLoudness = 0.15f, LoopLoudness = 0.08f, MusicLoudness = 0.11f, HighestPeak = 0.7f;
constexpr float LongestSound = 30;
// In the order of the Timbre enum, since ReadTone casts the index to it.
constexpr std::string_view Timbres[] = {"sine", "triangle", "square", "saw", "noise", "bell", "wood", "metal"};

// Takes the smaller of two gains, the one that reaches the loudness and the one that reaches the
// highest peak. With a peak of 1, a loudness of 0.3 and a target of 0.15 that is 0.5; a click with
// a loudness of 0.05 would need 3 and gets 0.7. Even a `level` of 1.4 then peaks at 0.98, within
// full scale.
void Level(Recording& recording, const Recipe& recipe, float loudness, float overSeconds) {
    const float peak = recording.Peak();
    if (!(peak > 1e-5f)) recipe.Fail("this is silent");
    const float volume = recipe.Number("level", 1, 0.01f, 1.4f);
    recording.Scale(volume * std::min(loudness / recording.Loudness(overSeconds), HighestPeak / peak));
}

float ReadPitch(const Recipe& pitch) {
    if (pitch.IsNumber()) return pitch.Positive();
    const auto key = ParseKey(pitch.Text());
    if (!key) pitch.Fail("expected hertz or a note such as C5");
    // Key 69 is the A at 440 Hz and 12 keys make an octave: C5 is 72, so 440 * 2^(3/12), about 523
    // Hz.
    return 440 * std::exp2((*key - 69) / 12.0f);
}

Tone ReadTone(const Recipe& layer) {
    // The timbre's name is itself the key that holds the pitches, as in `bell: C5`.
    const auto timbre = std::ranges::find_if(Timbres, [&](std::string_view name) { return layer.Has(name); });
    if (timbre == std::end(Timbres))
        layer.Fail(fmt::format("a layer needs one of: play, {}", fmt::join(Timbres, ", ")));
    Tone tone{.timbre = static_cast<Timbre>(timbre - Timbres), .pitches = {}};
    for (const Recipe& pitch : layer.List(*timbre)) tone.pitches.push_back(ReadPitch(pitch));
    if (tone.pitches.empty()) layer.Fail("expected at least one pitch");
    // Read before the attack and hold, whose limits depend on it.
    tone.length = layer.Number("length", tone.length, 0.005f, LongestSound);
    // Short tones swell faster: one of 0.008 s has 0.002 s of attack unless told otherwise.
    tone.attack = layer.Number("attack", std::min(tone.attack, tone.length / 4), 0, tone.length);
    tone.hold = layer.Number("hold", 0, 0, tone.length);
    tone.width = layer.Number("width", tone.width, 0.05f, 6);
    tone.lowpass = layer.Number("lowpass", 0, 20, 20000);
    if (const auto vibrato = layer.Find("vibrato")) {
        tone.vibratoRate = vibrato->Numbers(2, 2)[0];
        tone.vibratoSemitones = vibrato->Numbers(2, 2)[1];
    }
    if (const auto tremolo = layer.Find("tremolo")) {
        tone.tremoloRate = tremolo->Numbers(2, 2)[0];
        // A depth over 1 would turn the wave upside down at the bottom of each swing.
        tone.tremoloDepth = Clamp01(tremolo->Numbers(2, 2)[1]);
    }
    return tone;
}

Track ReadTrack(const Recipe& track, int bars, const Harmony& harmony) {
    // The views passed to Choice point into these strings, so they must outlive the call.
    const std::vector<std::string> names = InstrumentNames();
    const Recipe notes = track.Get("notes");
    const int octave = ToInt(track.Number("octave", 4, 1, 7));
    return {.program = track.Get("play").Choice(std::vector<std::string_view>(names.begin(), names.end())),
            .notes = notes.Checked([&] { return ParseNotes(notes.Text(), bars, harmony, octave); })};
}

/// A few notes on an instrument, each bar of them lasting `length` seconds.
Recording PlayPhrase(const Recipe& layer) {
    Score score{.bars = CountBars(layer.Get("notes").Text()), .reverb = 0.15f};
    // The beats per minute at which four beats fill `length` seconds: 0.5 gives 480.
    score.tempo = 240 / layer.Number("length", 0.5f, 0.02f, LongestSound);
    score.tracks = {ReadTrack(layer, score.bars, {})};
    const Recording stereo = Perform(score);
    Recording mono;
    // The two sides are summed without halving, as the peak is brought to 1 just below. Synthesise
    // does the same, so `volume` means the same for both kinds of layer.
    for (size_t i = 0; i < stereo.samples.size(); i += 2)
        mono.samples.push_back(stereo.samples[i] + stereo.samples[i + 1]);
    if (mono.Peak() > 0) mono.Scale(1 / mono.Peak());
    return mono;
}

void AddLayer(Recording& mix, const Recipe& layer, float loopSeconds, Random& random) {
    const float volume = layer.Number("volume", 1, 0, 10), start = layer.Number("at", 0, 0, LongestSound);
    if (layer.Has("play")) return mix.Add(PlayPhrase(layer), FramesIn(start), volume);
    Tone tone = ReadTone(layer);
    // In a looping sound, a tone without a length of its own fills the whole loop. If it starts
    // late, it runs past the end and BuildSound folds that part back into the start.
    if (loopSeconds > 0 && !layer.Has("length")) {
        tone.length = loopSeconds;
        return mix.Add(SynthesiseLoop(tone, random.Next()), FramesIn(start), volume);
    }
    const int count = ToInt(layer.Number("repeat", 1, 1, 2000));
    // Repeats are spread evenly over a loop, so 4 in 2 s come every 0.5 s; otherwise each follows
    // when the last one ends.
    const float every =
        layer.Number("every", loopSeconds > 0 ? loopSeconds / count : tone.length, 0, LongestSound / count);
    const float rise = layer.Number("rise", 0, -24, 24), fade = layer.Number("fade", 1, 0, 2);
    const float looseness = layer.Number("random", 0, 0, 1);
    for (int i = 0; i < count; ++i) {
        // The first repeat keeps its exact time; at full looseness the others stray by up to 0.6
        // of the gap.
        const float time = start + every * (i + (i > 0 ? looseness * random.Range(-0.6f, 0.6f) : 0));
        // `rise` adds up: at 2, the third repeat is 4 semitones higher, a factor of about 1.26.
        const float semitones = rise * i + looseness * random.Range(-7.0f, 7.0f);
        // With a `fade` of 0.5 the repeats have strengths of 1, 0.5 and 0.25, before looseness
        // takes off up to 70%.
        const float strength = std::pow(fade, float(i)) * (1 - looseness * random.Range(0.0f, 0.7f));
        mix.Add(Synthesise(tone, std::exp2(semitones / 12), random.Next()), FramesIn(time), volume * strength);
    }
}

}

Recording BuildSound(const Recipe& sound) {
    const float loopSeconds = sound.Number("loop", 0, 0.05f, LongestSound);
    Random random(ToInt(sound.Number("seed", 0)));
    Recording mix;
    // A map without `layers` is its own single layer, and a bare list is nothing but layers.
    if (sound.IsMap() && !sound.Has("layers")) {
        AddLayer(mix, sound, loopSeconds, random);
    } else {
        for (const Recipe& layer : (sound.IsMap() ? sound.Get("layers") : sound).Items()) {
            AddLayer(mix, layer, loopSeconds, random);
            layer.RejectUnknownKeys();
        }
    }
    // Comes before the fold, so that the echoes of the loop's end are heard at its start.
    AddRoom(mix, sound.Number("room", 0.12f, 0, 1));
    if (loopSeconds > 0) mix.FoldInto(FramesIn(loopSeconds));
    if (loopSeconds == 0) mix.TrimTail();
    Level(mix, sound, loopSeconds > 0 ? LoopLoudness : EffectLoudness,
          std::min(0.1f, loopSeconds > 0 ? loopSeconds : 1));
    sound.RejectUnknownKeys();
    return mix;
}

Recording BuildMusic(const Recipe& music) {
    const auto chords = music.Find("chords");
    const Harmony harmony = chords ? chords->Checked([&] { return ParseHarmony(chords->Text()); }) : Harmony();
    const std::vector<Recipe> tracks = music.Get("tracks").Items();
    if (tracks.empty() || tracks.size() > 32) music.Fail("expected from 1 to 32 tracks");

    Score score{.bars = harmony.bars,
                .beatsPerBar = ToInt(music.Number("beats", 4, 1, 12)),
                .tempo = music.Number("tempo", 110, 30, 300),
                .swing = music.Number("swing", 0, 0, 1),
                .reverb = music.Number("reverb", 0.3f, 0, 1)};
    // The longest track or the harmony sets the length; ParseNotes repeats the shorter tracks to
    // fill it. All must be counted before any is read.
    for (const Recipe& track : tracks) score.bars = std::max(score.bars, CountBars(track.Get("notes").Text()));
    // The chords must come out even at the end: 4 bars of them fit 8 bars but not 6. Checking for
    // 0 bars first avoids a division by zero and a use of `chords` when there are none.
    if (harmony.bars > 0 && score.bars % harmony.bars != 0) {
        chords->Fail(fmt::format("{} bars do not fit a whole number of times into {}", harmony.bars, score.bars));
    }
    for (const Recipe& recipe : tracks) {
        Track& track = score.tracks.emplace_back(ReadTrack(recipe, score.bars, harmony));
        track.volume = recipe.Number("volume", 1, 0, 2);
        track.pan = recipe.Number("pan", 0, -1, 1);
        recipe.RejectUnknownKeys();
    }
    Recording recording = Perform(score);
    if (music.Flag("once")) {
        recording.TrimTail();
    } else {
        // Cuts at the last bar line, so the beat carries on over the seam while ringing notes
        // spill into the first bar.
        recording.FoldInto(FramesIn(score.Seconds(score.bars)));
    }
    Level(recording, music, MusicLoudness, 2);
    music.RejectUnknownKeys();
    return recording;
}

}
