/*
 * Holds the tables that turn instrument and drum names into numbers. An instrument's number is its
 * position in the list, while a drum's key is written beside its name. Drum names are also joined
 * into one line, which the notation parser quotes in its error message.
 */
#include "tools/bake/sounds/Instruments.h"

#include <iterator>
#include <sstream>

namespace Corvane::Bake {
namespace {

// Eight programs a family, one family a line.
constexpr const char* Programs = R"(
    piano brightPiano electricGrand honkyTonk electricPiano glassPiano harpsichord clavinet
    celesta glockenspiel musicBox vibraphone marimba xylophone tubularBells dulcimer
    organ percussiveOrgan rockOrgan churchOrgan reedOrgan accordion harmonica bandoneon
    guitar steelGuitar jazzGuitar cleanGuitar mutedGuitar overdrivenGuitar distortedGuitar guitarHarmonics
    bass fingerBass pickBass fretlessBass slapBass popBass synthBass rubberBass
    violin viola cello contrabass tremoloStrings pizzicato harp timpani
    strings slowStrings synthStrings warmStrings choir oohs synthVoice orchestraHit
    trumpet trombone tuba mutedTrumpet frenchHorn brass synthBrass softBrass
    sopranoSax altoSax tenorSax baritoneSax oboe englishHorn bassoon clarinet
    piccolo flute recorder panFlute bottle shakuhachi whistle ocarina
    squareLead sawLead calliope chiff charang voiceLead fifths bassLead
    newAgePad warmPad polyPad choirPad bowedPad metallicPad haloPad sweepPad
    rain soundtrack crystal atmosphere brightness goblins echoes sciFi
    sitar banjo shamisen koto kalimba bagpipe fiddle shanai
    tinkleBell agogo steelDrums woodblock taiko melodicTom synthDrum reverseCymbal
    fretNoise breath seashore bird telephone helicopter applause gunshot
    drums)";

// The keys are those of the General MIDI drum map. The order matters only for the text from
// `DrumNames`. A name that also reads as a note, such as "C4", would not be reached from the
// notation, which tries notes first.
constexpr std::pair<std::string_view, int> Drums[] = {
    {"kick", 36},     {"rim", 37},      {"snare", 38},    {"clap", 39},     {"hat", 42},      {"pedal", 44},
    {"lowtom", 45},   {"openhat", 46},  {"tom", 48},      {"crash", 49},    {"ride", 51},     {"tamb", 54},
    {"splash", 55},   {"cowbell", 56},  {"bongo", 60},    {"lowbongo", 61}, {"slap", 62},     {"conga", 63},
    {"lowconga", 64}, {"timbale", 65},  {"agogo", 67},    {"cabasa", 69},   {"maraca", 70},   {"guiro", 73},
    {"clave", 75},    {"block", 76},    {"lowblock", 77}, {"cuica", 79},    {"triangle", 81}, {"shaker", 82},
    {"jingle", 83},   {"belltree", 84}, {"castanet", 85}, {"surdo", 87}};

}

std::vector<std::string> InstrumentNames() {
    // Reading by whitespace ignores the line breaks and the indent. The index is the program
    // number: "piano" is 0, "celesta" is 8 and "drums" is 128, equal to `DrumKit`. Inserting or
    // removing a name would shift all those after it.
    std::istringstream names(Programs);
    return {std::istream_iterator<std::string>(names), {}};
}

std::optional<int> DrumKey(std::string_view name) {
    // Matches are exact, including case. An unknown name is no error here, since the notation goes
    // on to try it as a chord tone.
    for (const auto& [drum, key] : Drums) {
        if (drum == name) return key;
    }
    return std::nullopt;
}

std::string DrumNames() {
    std::string names;
    // The space goes before every name but the first, as in "kick rim snare".
    for (const auto& [drum, key] : Drums) names.append(names.empty() ? "" : " ").append(drum);
    return names;
}

}
