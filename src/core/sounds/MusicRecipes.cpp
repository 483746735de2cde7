/*
 * Renders two looping tunes from note tables. Each public method fills a Song with melody bars, a
 * chord cycle, bass and stab patterns and voice settings, then hands it to Compose. Compose walks
 * the bars eighth by eighth and mixes melody, bass, chords and drums into one buffer. Drum hits
 * and pitched notes come from small buffers that are rendered once and reused. The code here keeps
 * no mutable state between calls, and SoundBank renders the two tunes on separate threads.
 */
#include "core/sounds/MusicRecipes.h"

#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/audio/Synth.h"

namespace
{
// Background music needs no more than 16 kHz of bandwidth; 32 kHz keeps it quick to make.
constexpr int musicRate = 32000;
constexpr double rate = musicRate;
constexpr int H = -1;  // hold the previous note through this eighth
constexpr int R = 0;   // rest

using Bar = std::array<int, 8>;  // eight eighth-notes, MIDI numbers

// Equal temperament around note 69: 69 gives 440 Hz, 81 gives 880 Hz and 57 gives 220 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Chord
{
    int root;  // bass root, MIDI
    std::array<int, 3> tones;
};

// The plain numeric fields have no defaults, so a tune must set them all before calling Compose.
// `chords` needs at least one entry, because Compose takes the bar number modulo its size.
struct Song
{
    double bpm;
    double swing;  // 0: straight eighths; 1/3: the off-beat eighth falls on the last triplet
    std::vector<Bar> melody;
    std::vector<Chord> chords;  // one per bar
    std::array<int, 8> bassSteps;  // per eighth: 0 none, 1 root, 5 fifth, 8 octave
    std::array<int, 8> stabSteps;  // per eighth: 1 plays the chord
    double melodyRing, stabGain;
    std::vector<Partial> lead;
};

// Seconds from the start of the bar to eighth `e` (with swing on off-beats).
double EighthTime(const Song& s, int e)
{
    double beat = 60.0 / s.bpm;
    // Integer division picks the beat. At 100 beats a minute with swing 1/3, a beat lasts 0.6 s
    // and its off-beat falls at 0.6 * (0.5 + 1/6) = 0.4 s, so eighths last 0.4 s and 0.2 s in
    // turn.
    return (e / 2) * beat + (e % 2 ? beat * (0.5 + s.swing * 0.5) : 0.0);
}

// Draws into a scratch Synth and moves the raw samples out. The edge fades and final peak are left
// to Compose, which applies them once to the whole mix.
std::vector<float> Render(double seconds, auto&& draw)
{
    Synth s(seconds, musicRate);
    draw(s);
    return std::move(s.data());
}

ClipPtr Compose(const Song& song, const char* name, uint32_t seed)
{
    const double beat = 60.0 / song.bpm;
    const double bar = 4.0 * beat;
    const int bars = static_cast<int>(song.melody.size());
    Synth s(bar * bars, musicRate, true);
    // The three drums below share this generator, so changing the order in which they are rendered
    // changes their noise.
    WhiteNoise n(seed);

    // Drum hits are rendered once and mixed in wherever they fall.
    auto kick = Render(0.3, [&](Synth& k) {
        k.AddGlide(0.0, 150.0, 48.0, 0.025, 0.28, 1.0);
        k.AddNoise(0.0, 0.01, 0.0003, 0.006, 0.3, Biquad::BandPass(rate, 3000.0, 1.0), n);
    });
    auto snare = Render(0.2, [&](Synth& k) {
        k.AddNoise(0.0, 0.18, 0.0005, 0.11, 0.8, Biquad::BandPass(rate, 1900.0, 0.8), n);
        k.AddGlide(0.0, 230.0, 180.0, 0.02, 0.07, 0.5);
    });
    auto hat = Render(0.06, [&](Synth& k) { k.AddNoise(0.0, 0.05, 0.0003, 0.035, 1.0, Biquad::HighPass(rate, 7500.0), n); });

    // Pitched notes repeat a lot: each (voice, note, length) is rendered once.
    enum Voice { Lead, Bass, Stab };
    std::map<std::tuple<int, int, long>, std::vector<float>> notes;
    auto note = [&](Voice v, int midi, double hold) -> const std::vector<float>& {
        // Lengths are compared in whole milliseconds, so tiny rounding differences between bars
        // still find the same buffer: a hold of 0.5 s gives 500. With swing, one pitch can need
        // two entries, such as 400 and 200.
        auto key = std::make_tuple(static_cast<int>(v), midi, std::lround(hold * 1000.0));
        auto it = notes.find(key);
        if (it != notes.end()) return it->second;
        const double f = Midi(midi);
        std::vector<float> out;
        if (v == Lead)
            out = Render(hold + 0.07, [&](Synth& k) {
                // Each partial is its own strike, with its ring time scaled by the song: 1.1 at a
                // melodyRing of 1.6 becomes 1.76.
                for (const Partial& p : song.lead)
                    k.AddStrike(0.0, f, {{p.ratio, p.amp, p.t60 * song.melodyRing}}, 0.33, 0.003, hold, 0.06);
            });
        else if (v == Bass)
            out = Render(hold + 0.06, [&](Synth& k) {
                k.AddStrike(0.0, f, {{1.0, 1.0, 1.0}, {2.0, 0.5, 0.5}, {3.0, 0.3, 0.3}, {4.0, 0.12, 0.2}}, 0.42, 0.004,
                            hold, 0.05);
            });
        else
            out = Render(hold + 0.05, [&](Synth& k) {
                k.AddStrike(0.0, f, {{1.0, 1.0, 0.3}, {2.0, 0.4, 0.2}, {3.0, 0.3, 0.12}, {5.0, 0.08, 0.06}},
                            song.stabGain, 0.002, hold, 0.04);
            });
        // A std::map keeps references to its elements valid as it grows, so returned buffers
        // survive later calls to `note`. A container that moves its elements would break this.
        return notes.emplace(key, std::move(out)).first->second;
    };

    for (int b = 0; b < bars; ++b)
    {
        const double t0 = b * bar;
        // The chords cycle under the melody: with four chords, bar index 5 uses chord 1.
        const Chord& chord = song.chords[static_cast<size_t>(b) % song.chords.size()];
        const bool last = b == bars - 1;
        const Bar& line = song.melody[static_cast<size_t>(b)];
        for (int e = 0; e < 8; ++e)
        {
            const double t = t0 + EighthTime(song, e);
            // On the final beat of the loop only the drums play, so the seam is clean
            // and the groove carries on over it.
            const bool tail = last && e >= 6;

            // Only a positive number starts a note. R is silent and H was already counted by the
            // note before it; an H at the start of a bar is silent too, since holds don't cross
            // bar lines.
            if (int midi = line[static_cast<size_t>(e)]; midi > 0)
            {
                int len = 1;
                while (e + len < 8 && line[static_cast<size_t>(e + len)] == H) ++len;
                // The note lasts until the next eighth that is not H, or to the end of the bar. At
                // 120 beats a minute, {76, H, 79, ...} holds 76 for two eighths, 0.5 s.
                double hold = (e + len >= 8 ? bar : EighthTime(song, e + len)) - EighthTime(song, e);
                s.AddBuffer(t, note(Lead, midi, hold), 1.0);
            }
            // Step 5 adds seven semitones and step 8 adds twelve, so root 48 gives 55 or 60.
            // `tail` silences bass and stabs but not the melody, so a tune's last bar must itself
            // end in two rests.
            if (int step = song.bassSteps[static_cast<size_t>(e)]; step && !tail)
            {
                int midi = chord.root + (step == 5 ? 7 : step == 8 ? 12 : 0);
                s.AddBuffer(t, note(Bass, midi, beat * 0.9), 1.0);
            }
            if (song.stabSteps[static_cast<size_t>(e)] && !tail)
                for (int tone : chord.tones) s.AddBuffer(t, note(Stab, tone, beat * 0.4), 1.0);
            // Kick on beats one and three, snare on two and four. The hat plays on each eighth,
            // louder off the beat, and follows the swing through `t`.
            if (e == 0 || e == 4) s.AddBuffer(t, kick, 0.55);
            if (e == 2 || e == 6) s.AddBuffer(t, snare, 0.22);
            s.AddBuffer(t, hat, e % 2 ? 0.09 : 0.05);
        }
    }
    s.FadeEdges(0.002, 0.002);
    return s.Finish(name, 0.6f);
}
}

ClipPtr MusicRecipes::ShopTune()
{
    Song song;
    song.bpm = 120.0;
    song.swing = 0.0;
    const Bar a1{76, H, 79, H, 81, 79, 76, H}, a2{72, H, 76, H, 69, H, H, R}, a3{77, H, 81, H, 84, 81, 77, H},
        a4{79, H, 77, 76, 74, H, H, R}, a8{74, 76, 79, H, 83, H, H, R};
    const Bar b1{84, H, 84, 83, 84, H, 79, H}, b2{81, H, 81, 79, 81, H, 76, H}, b3{77, 79, 81, 84, 81, H, 77, H},
        b4{79, H, 74, H, 79, H, H, R}, end{74, H, 76, H, 72, H, R, R};
    // A four-bar phrase, its repeat with a new last bar, a contrasting phrase, then the first
    // phrase again with `end`, whose closing rests leave the seam free of melody.
    song.melody = {a1, a2, a3, a4, a1, a2, a3, a8, b1, b2, b3, b4, a1, a2, a3, end};
    song.chords = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};  // C Am F G
    song.bassSteps = {1, 0, 0, 1, 5, 0, 8, 0};
    song.stabSteps = {0, 1, 0, 1, 0, 1, 0, 1};
    song.melodyRing = 1.0;
    song.stabGain = 0.09;
    song.lead = {{1.0, 1.0, 0.7}, {4.0, 0.22, 0.16}, {10.0, 0.05, 0.05}};  // marimba
    return Compose(song, "ShopTune", 4001);
}

ClipPtr MusicRecipes::StreetTune()
{
    Song song;
    song.bpm = 100.0;
    song.swing = 1.0 / 3.0;
    const Bar m1{81, H, 84, H, 81, 79, 77, H}, m2{74, H, 77, H, 81, H, H, R}, m3{82, H, 81, 79, 77, H, 74, H},
        m4{72, H, 76, 79, 84, H, H, R}, m5{77, 81, 84, 81, 77, H, 72, H}, m6{74, 77, 81, 77, 74, H, H, R},
        m7{86, H, 84, 82, 81, H, 79, H}, m8{76, H, 79, H, 84, H, 82, H}, m9{81, H, H, 79, 81, H, 84, H},
        m10{86, H, 84, H, 81, H, 77, H}, m11{79, H, 82, H, 86, 84, 82, H}, m12{79, H, 76, H, 77, H, R, R};
    // Twelve bars take the four chords round three times, so the loop restarts on the first chord.
    song.melody = {m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12};
    song.chords = {{41, {65, 69, 72}}, {38, {62, 65, 69}}, {46, {62, 65, 70}}, {48, {64, 67, 72}}};  // F Dm Bb C
    song.bassSteps = {1, 0, 5, 0, 8, 0, 5, 0};
    song.stabSteps = {0, 0, 1, 0, 0, 0, 1, 0};
    song.melodyRing = 1.6;
    song.stabGain = 0.1;
    song.lead = {{1.0, 1.0, 1.1}, {3.0, 0.06, 0.4}, {4.0, 0.2, 0.3}};  // vibes
    return Compose(song, "StreetTune", 4002);
}
