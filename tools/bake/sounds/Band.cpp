/*
 * Plays a `Score` through FluidSynth into interleaved stereo samples. `ListEvents` flattens the
 * tracks into presses and releases sorted by time, and `Perform` renders sound up to an event's
 * frame before sending that event. `Score::Seconds` is where swing and tempo enter, for the starts
 * and the ends of notes alike.
 */
#include "tools/bake/sounds/Band.h"

#include "engine/core/Random.h"
#include "tools/bake/sounds/Instruments.h"

#include <fluidsynth.h>

#include <mutex>

namespace Corvane::Bake {
namespace {

constexpr const char* Soundfont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
constexpr int DrumBank = 128;
constexpr int VolumeController = 7, PanController = 10, ReverbController = 91;
constexpr double RingingSeconds = 2.5;

// The comparison follows the order of the members, so moving them would change the order of play.
// If a press sorted before the release of the same key in the same frame, the new note would be
// cut off.
struct KeyEvent {
    size_t frame;
    /// 0 lets the key go, and sorts before a press at the same moment.
    int velocity;
    int channel, key;

    auto operator<=>(const KeyEvent&) const = default;
};

std::vector<KeyEvent> ListEvents(const Score& score) {
    // The fixed seed gives a score the same touch on every run.
    Engine::Random touch(1);
    std::vector<KeyEvent> events;
    for (int channel = 0; channel < std::ssize(score.tracks); ++channel) {
        for (const Note& note : score.tracks[channel].notes) {
            // Leaning on the beat, and never twice the same, sounds less like a machine.
            const double beat = note.start * score.beatsPerBar;
            const float stress = std::abs(beat - std::round(beat)) < 1e-3 ? 1.04f : 0.94f;
            // A strength of 0.72 on the beat, with a neutral touch, gives 95. The lower limit is 1
            // because 0 would mean a release.
            const int velocity = std::clamp(int(127 * note.strength * stress * touch.Range(0.95f, 1.05f)), 1, 127);
            const double start = score.Seconds(note.start), length = score.Seconds(note.start + note.length) - start;
            events.push_back({FramesIn(start), velocity, channel, note.key});
            // Letting go early separates repeated notes. The gap is 12% of the length but at most
            // 0.04 seconds, so a note of half a second is released at 0.46.
            events.push_back({FramesIn(start + length - std::min(length * 0.12, 0.04)), 0, channel, note.key});
        }
    }
    std::ranges::sort(events);
    return events;
}

}

double Score::Seconds(double bar) const {
    double beat = 0;
    const double within = std::modf(bar * beatsPerBar, &beat);
    // The delay is zero on the beat and greatest halfway through it. Full swing moves 0.5 to 0.667
    // of a beat, and times up to there keep their order.
    const double delay = swing / 6 * (1 - std::abs(2 * within - 1));
    return (beat + within + delay) * 60 / tempo;
}

Recording Perform(const Score& score) {
    // The synthesiser's one-off set-up and its sample cache are not safe from several threads.
    static std::mutex oneAtATime;
    const std::scoped_lock lock(oneAtATime);

    // Declared before the synthesiser, and so destroyed after it, as FluidSynth requires.
    const std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings(new_fluid_settings(),
                                                                                       delete_fluid_settings);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", Engine::AudioRate);
    fluid_settings_setint(settings.get(), "synth.midi-channels", 64);
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.45);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.35);
    const std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> owner(new_fluid_synth(settings.get()),
                                                                              delete_fluid_synth);
    fluid_synth_t* synth = owner.get();
    const int font = fluid_synth_sfload(synth, Soundfont, 0);
    if (font == FLUID_FAILED) throw std::runtime_error(fmt::format("cannot load the soundfont {}", Soundfont));

    for (int channel = 0; channel < std::ssize(score.tracks); ++channel) {
        const Track& track = score.tracks[channel];
        const bool drums = track.program == DrumKit;
        fluid_synth_program_select(synth, channel, font, drums ? DrumBank : 0, drums ? 0 : track.program);
        // The square root softens the effect of `volume`: 1 gives 88, 2 gives 124, and the cap is
        // the controller's maximum.
        fluid_synth_cc(synth, channel, VolumeController, std::min(int(88 * std::sqrt(track.volume)), 127));
        // Left, centre and right become 1, 64 and 127.
        fluid_synth_cc(synth, channel, PanController, int(64 + 63 * track.pan));
        fluid_synth_cc(synth, channel, ReverbController, int(127 * score.reverb));
    }
    Recording recording{.channels = 2};
    const auto playUntil = [&](size_t frame) {
        const size_t done = recording.Frames();
        // Events in the same frame render nothing between them, so they sound together.
        if (frame <= done) return;
        recording.samples.resize(frame * 2);
        // Taken after the resize, which may move the samples. Left fills the even places and right
        // the odd ones.
        float* output = &recording.samples[done * 2];
        fluid_synth_write_float(synth, int(frame - done), output, 0, 2, output, 1, 2);
    };
    for (const KeyEvent& event : ListEvents(score)) {
        playUntil(event.frame);
        // A press with velocity 0 is a release in MIDI, so one call serves both.
        fluid_synth_noteon(synth, event.channel, event.key, event.velocity);
    }
    playUntil(recording.Frames() + FramesIn(RingingSeconds));
    return recording;
}

}
