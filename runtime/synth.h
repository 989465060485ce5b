#pragma once
// Our own sound synthesiser. The game ships no sound files: every sound is a
// small recipe (data), checked when a library is loaded and rendered into PCM
// ahead of its first play, a piece at a time (Synthesis), or when it is
// first played.
//
// A recipe is a Value map {"kind": ..., parameters}. Kinds and their fields
// (all optional; a pitch is a number in Hz or a note name like "A4", "F#5",
// "Bb3"):
//   click  frequency, durationMs, volume, pan
//   tone   frequency, endFrequency (glide), durationMs, wave ("sine",
//          "triangle", "square"), attackMs, decayMs, sustain, releaseMs,
//          volume, pan
//   chime  notes (list of pitches, struck one after another), spacingMs,
//          decayMs, durationMs, partials (list of [ratio, amplitude]),
//          volume, pan
//   whoosh durationMs, fromHz, toHz (band sweep), resonance, seed, volume,
//          pan, panTo
//   coin   frequency, secondFrequency, gapMs, durationMs, volume, pan
//   music  tempo (beats a minute), notes (plucked), pads (held chords),
//          beats (loop length; default the longer part), volume.
//          notes and pads are lists of [pitches, beats]: pitches is a pitch,
//          several note names separated by spaces (a chord) or "-" (a rest).
//          Music always loops: whatever rings past the end continues at the
//          start, so the loop has no seam.
// volume is the peak level relative to the ceiling (0.9 of full scale), so
// no recipe can clip. Unknown fields are errors, so typos in data show.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bv {

// 16-bit PCM, interleaved frames.
struct Pcm {
    int rate = 44100;
    int channels = 2;
    std::vector<int16_t> samples;

    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double durationMs() const { return rate > 0 ? double(frames()) * 1000.0 / rate : 0.0; }
};

inline constexpr int kSynthRate = 44100;
inline constexpr double kSynthPeak = 0.9;              // of full scale, never above
inline constexpr double kSynthMaxDurationMs = 120000;  // so data cannot ask for gigabytes
inline constexpr double kSynthMinHz = 20;
inline constexpr double kSynthMaxHz = 16000;

// Typed recipes, with each kind's defaults. synthesize() checks every range
// and names the field that is wrong.
struct ClickRecipe {
    double frequency = 1800;
    double durationMs = 30;
    double volume = 0.7;
    double pan = 0;
};

struct ToneRecipe {
    enum class Wave { Sine, Triangle, Square };
    double frequency = 440;
    double endFrequency = 0;  // 0: no glide
    double durationMs = 200;
    Wave wave = Wave::Sine;
    // Attack and release are shortened together when they do not fit.
    double attackMs = 10;
    double decayMs = 60;
    double sustain = 0.7;
    double releaseMs = 60;
    double volume = 0.7;
    double pan = 0;
};

struct ChimePartial {
    double ratio = 1;
    double amplitude = 1;
};

struct ChimeRecipe {
    std::vector<double> notes{880};
    double spacingMs = 120;
    double decayMs = 700;  // time constant of the fundamental; higher partials fade sooner
    double durationMs = 1500;
    std::vector<ChimePartial> partials{{1, 1}, {2, 0.4}, {2.76, 0.22}, {5.4, 0.07}};
    double volume = 0.7;
    double pan = 0;
};

struct WhooshRecipe {
    double durationMs = 400;
    double fromHz = 300;
    double toHz = 3000;
    double resonance = 1.5;  // band-pass Q
    uint64_t seed = 1;
    double volume = 0.6;
    double pan = -0.3;
    double panTo = 0.3;
};

struct CoinRecipe {
    double frequency = 988;         // B5
    double secondFrequency = 1319;  // E6
    double gapMs = 75;              // when the second note starts
    double durationMs = 450;
    double volume = 0.7;
    double pan = 0;
};

struct MusicNote {
    std::vector<double> hz;  // empty: a rest
    double beats = 1;
};

struct MusicRecipe {
    double tempo = 80;
    std::vector<MusicNote> notes;
    std::vector<MusicNote> pads;
    double beats = 0;  // 0: the longer of notes and pads
    double volume = 0.6;
};

using SoundRecipe =
    std::variant<ClickRecipe, ToneRecipe, ChimeRecipe, WhooshRecipe, CoinRecipe, MusicRecipe>;

// Reads a recipe Value; errors name the field ("sound field 'notes[2]': ...").
Result<SoundRecipe> parseSoundRecipe(const Value& recipe);

// Every range synthesize() checks, without making the sound: a recipe that
// passes always synthesises.
Status checkSoundRecipe(const SoundRecipe& recipe);

// A sound made a piece at a time, so that a long one can be made in the gaps
// between frames. However the work is cut, the sound is exactly the one
// synthesize() makes.
class Synthesis {
public:
    // Fails as synthesize() does when the recipe fails its check.
    static Result<std::unique_ptr<Synthesis>> start(const SoundRecipe& recipe);
    ~Synthesis();
    Synthesis(const Synthesis&) = delete;
    Synthesis& operator=(const Synthesis&) = delete;

    // One piece of the work (a small fraction of a millisecond); true once
    // the sound is made.
    bool step();
    bool done() const;
    // The sound once made (empty before), given once.
    Pcm take();

private:
    struct Job;
    explicit Synthesis(std::unique_ptr<Job> job);
    std::unique_ptr<Job> job_;
};

// 44.1 kHz 16-bit stereo, made at once.
Result<Pcm> synthesize(const SoundRecipe& recipe);
Result<Pcm> synthesize(const Value& recipe);

// "A4" -> 440. Sharps '#', flats 'b', octave -1..9; error for anything else.
Result<double> noteFrequency(const std::string& name);

// The game's default sounds by name: click, chime, whoosh, coin, success,
// error, pickup, drop, door, music_menu, music_level, music_congrats.
Value builtinSoundRecipes();

}  // namespace bv
