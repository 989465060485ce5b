/*
 * Renders sound recipes to interleaved stereo samples and judges them by measurement (peak, mean,
 * loudness, length, zero crossings) instead of against stored audio. Recipes come built in, as
 * typed structs or as JSON text; json and mustSynthesize unwrap the results, recording a failure
 * and handing back an empty value so that the test goes on. Two tables drive the parameterised
 * tests, one for the built-in sounds and one for recipes that must be refused. The last tests step
 * Synthesis jobs by hand and hold their output against synthesize, sample for sample.
 */
#include "runtime/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace bv {
namespace {

// Samples are divided by this, so a sample of 32767 reads as 1.0 and the measurements compare
// directly with recipe volumes.
constexpr double kFull = 32767.0;

struct Stats {
    double peak = 0;              // of full scale
    double meanL = 0, meanR = 0;  // of full scale
    double rms = 0;               // both channels
    double first = 0, last = 0;   // largest |sample| of the first and last frame
};

// Takes the samples as left, right, left, right: frame i is at 2 * i and 2 * i + 1. A mono sound
// would be read past its end.
Stats stats(const Pcm& pcm) {
    Stats s;
    size_t n = pcm.frames();
    double sumL = 0, sumR = 0, sq = 0;
    for (size_t i = 0; i < n; ++i) {
        double l = pcm.samples[2 * i] / kFull, r = pcm.samples[2 * i + 1] / kFull;
        s.peak = std::max({s.peak, std::abs(l), std::abs(r)});
        sumL += l;
        sumR += r;
        sq += l * l + r * r;
    }
    // With no frames the divisions below would be by zero and the first and last frames would not
    // exist; an empty sound measures as all zeros.
    if (n == 0) return s;
    s.meanL = sumL / double(n);
    s.meanR = sumR / double(n);
    s.rms = std::sqrt(sq / double(2 * n));
    s.first = std::max(std::abs(pcm.samples[0]), std::abs(pcm.samples[1])) / kFull;
    s.last = std::max(std::abs(pcm.samples[2 * n - 2]), std::abs(pcm.samples[2 * n - 1])) / kFull;
    return s;
}

// Uses EXPECT because ASSERT returns from the function without a value and so needs a void one. On
// bad text the caller gets an undefined Value.
Value json(const std::string& text) {
    auto v = parseJson(text);
    EXPECT_TRUE(v.ok()) << text << ": " << v.error();
    return v.ok() ? v.value() : Value();
}

// After a failure the caller gets a sound with no frames, which stats accepts; a test that indexes
// samples directly must check the length first.
Pcm mustSynthesize(const SoundRecipe& r) {
    auto pcm = synthesize(r);
    EXPECT_TRUE(pcm.ok()) << pcm.error();
    return pcm.ok() ? pcm.value() : Pcm();
}

// ---- Built-in sounds -------------------------------------------------------

struct BuiltinCase {
    // Both the key into the built-in recipes and the suffix of the test's name, so it may hold
    // only letters, digits and underscores.
    const char* name;
    double durationMs;
    // A loop is let off the check that it starts and ends at rest, since its end runs straight
    // into its start.
    bool loops;
};

class BuiltinSound : public ::testing::TestWithParam<BuiltinCase> {};

TEST_P(BuiltinSound, IsAudibleUnclippedCentredAndTheRightLength) {
    const BuiltinCase& c = GetParam();
    // An unknown name gives an undefined Value, which the next check reports before synthesize
    // sees it.
    Value recipe = builtinSoundRecipes().get(c.name);
    ASSERT_TRUE(recipe.isMap()) << c.name;
    auto pcm = synthesize(recipe);
    ASSERT_TRUE(pcm.ok()) << pcm.error();
    EXPECT_EQ(pcm->rate, 44100);
    EXPECT_EQ(pcm->channels, 2);
    // A frame lasts about 0.023 ms, so the tolerance is some two frames. It has to allow for
    // rounding: music_menu lasts 12631.579 ms, which is not a whole number of frames.
    EXPECT_NEAR(pcm->durationMs(), c.durationMs, 0.05);
    Stats s = stats(pcm.value());
    EXPECT_GT(s.rms, 0.02) << "too quiet";
    EXPECT_LE(s.peak, 0.9);
    // A waveform that swings evenly about zero averages out to nothing; a constant offset stays in
    // the mean and would thump when the sound starts or stops.
    EXPECT_LT(std::abs(s.meanL), 0.001) << "DC on the left";
    EXPECT_LT(std::abs(s.meanR), 0.001) << "DC on the right";
    if (!c.loops) {
        // A one-shot starts and ends at rest, so it never clicks on or off.
        EXPECT_LT(s.first, 0.001);
        EXPECT_LT(s.last, 0.01);
    }
}

// The music rows work out their length as 16 beats of 60000 / tempo ms: 12631.6 ms at tempo 76,
// 15000 at 64 and 9600 at 100. A change of tempo or beat count in a recipe has to be made here
// too.
INSTANTIATE_TEST_SUITE_P(
    All, BuiltinSound,
    ::testing::Values(BuiltinCase{"click", 30, false}, BuiltinCase{"chime", 1400, false},
                      BuiltinCase{"whoosh", 420, false}, BuiltinCase{"coin", 450, false},
                      BuiltinCase{"success", 1500, false}, BuiltinCase{"error", 320, false},
                      BuiltinCase{"pickup", 140, false}, BuiltinCase{"drop", 160, false},
                      BuiltinCase{"door", 650, false},
                      BuiltinCase{"music_menu", 16 * 60000.0 / 76, true},
                      BuiltinCase{"music_level", 16 * 60000.0 / 64, true},
                      BuiltinCase{"music_congrats", 16 * 60000.0 / 100, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BuiltinSounds, HoldExactlyTheNamesTheGameUses) {
    Value all = builtinSoundRecipes();
    ASSERT_TRUE(all.isMap());
    std::vector<std::string> names;
    for (const auto& [name, v] : *all.map()) names.push_back(name);
    // The map hands out its keys in sorted order, so this list must be sorted as well. A new
    // built-in sound fails here until it is listed, and needs a row in the table above to have its
    // audio checked.
    EXPECT_EQ(names, (std::vector<std::string>{"chime", "click", "coin", "door", "drop", "error",
                                               "music_congrats", "music_level", "music_menu",
                                               "pickup", "success", "whoosh"}));
}

// Music must loop without a click: the step across the seam is no bigger
// than steps inside the loop, and the seam is not a gap of silence.
TEST(BuiltinSounds, MusicLoopsJoinWithoutClickOrGap) {
    for (const char* name : {"music_menu", "music_level", "music_congrats"}) {
        SCOPED_TRACE(name);
        auto pcm = synthesize(builtinSoundRecipes().get(name));
        ASSERT_TRUE(pcm.ok()) << pcm.error();
        const auto& s = pcm->samples;
        size_t n = pcm->frames();
        // Each channel is measured on its own, as a jump on one side could hide behind larger
        // steps on the other.
        for (int ch = 0; ch < 2; ++ch) {
            int maxStep = 0;
            for (size_t i = 1; i < n; ++i)
                maxStep = std::max(maxStep, std::abs(s[2 * i + ch] - s[2 * (i - 1) + ch]));
            int seam = std::abs(s[ch] - s[2 * (n - 1) + ch]);
            EXPECT_LE(seam, maxStep);
        }
        size_t edge = 4410;  // 100 ms each side of the seam
        double sq = 0;
        // Pairs frame i from the start with frame i from the end, and sums the left channel only:
        // 4410 samples at each end, hence the division by 2 * edge below.
        for (size_t i = 0; i < edge; ++i)
            for (size_t j : {i, n - 1 - i}) sq += double(s[2 * j]) * s[2 * j] / (kFull * kFull);
        double seamRms = std::sqrt(sq / double(2 * edge));
        // A fifth of the whole loop's loudness is enough: the seam may be quieter than the rest,
        // but not close to silence.
        EXPECT_GT(seamRms, 0.2 * stats(pcm.value()).rms);
    }
}

// ---- Kinds -------------------------------------------------------------------

TEST(Synth, NoteRingingPastTheEndOfMusicSoundsAtItsStart) {
    MusicRecipe r;
    r.tempo = 120;                    // half a second a beat
    // An empty frequency list is a rest. Three beats of rest and one of A4 make four beats, 2000
    // ms, with the note starting at 1500 ms.
    r.notes = {{{}, 3}, {{440}, 1}};  // silent, then a note on the last beat
    Pcm pcm = mustSynthesize(r);
    ASSERT_NEAR(pcm.durationMs(), 2000, 0.05);
    double early = 0;
    // 2205 frames are the first 50 ms, deep inside the rest, so whatever sounds there can only be
    // the tail of the last note carried round to the start.
    for (size_t i = 0; i < 2205; ++i) early = std::max<double>(early, std::abs(pcm.samples[2 * i]));
    EXPECT_GT(early / kFull, 0.05) << "the tail of the last note was cut off at the loop end";
}

TEST(Synth, VolumeSetsThePeakBelowTheCeiling) {
    for (double volume : {1.0, 0.5, 0.1}) {
        ChimeRecipe r;
        r.volume = volume;
        // The loudest sample is scaled to 0.9 of full scale times the volume: 0.9, 0.45 and 0.09
        // here. The tolerance is one sample step, for rounding.
        EXPECT_NEAR(stats(mustSynthesize(r)).peak, 0.9 * volume, 1.0 / kFull) << volume;
    }
    ClickRecipe silent;
    silent.volume = 0;
    // Compared exactly, since silence leaves nothing to round.
    EXPECT_EQ(stats(mustSynthesize(silent)).peak, 0);
}

TEST(Synth, EveryKindHonoursItsDuration) {
    ClickRecipe click;
    click.durationMs = 12;
    ToneRecipe tone;
    tone.durationMs = 777;
    tone.wave = ToneRecipe::Wave::Square;
    ChimeRecipe chime;
    chime.durationMs = 2500;
    WhooshRecipe whoosh;
    whoosh.durationMs = 1000;
    CoinRecipe coin;
    coin.durationMs = 300;
    MusicRecipe music;
    music.tempo = 90;
    // The pad fills only 3 of the 6 beats; the length comes from beats, 6 * 60000 / 90 = 4000 ms,
    // and not from where the last pad ends.
    music.pads = {{{130.8, 164.8}, 3}};
    music.beats = 6;
    const std::pair<SoundRecipe, double> cases[] = {{click, 12},    {tone, 777}, {chime, 2500},
                                                    {whoosh, 1000}, {coin, 300}, {music, 4000}};
    for (const auto& [recipe, ms] : cases) {
        Pcm pcm = mustSynthesize(recipe);
        // 44.1 frames a millisecond, rounded to the nearest: 12 ms is 529.2 and gives 529 frames,
        // 777 ms is 34265.7 and gives 34266.
        EXPECT_EQ(pcm.frames(), size_t(std::llround(ms * 44.1))) << ms;
        EXPECT_GT(stats(pcm).rms, 0.01) << ms;
    }
}

TEST(Synth, WhooshIsDeterministicForItsSeed) {
    WhooshRecipe a;
    a.seed = 42;
    WhooshRecipe b = a;
    WhooshRecipe c = a;
    c.seed = 43;
    // Each call renders afresh, so equal samples also show that the noise depends on the seed
    // alone and carries nothing over from an earlier sound.
    EXPECT_EQ(mustSynthesize(a).samples, mustSynthesize(b).samples);
    EXPECT_NE(mustSynthesize(a).samples, mustSynthesize(c).samples);
}

// Counts sign changes of the left channel over a range of frames.
int crossings(const Pcm& pcm, size_t from, size_t to) {
    int n = 0;
    // Starts one past from because each sample is compared with the one before it; a range of
    // fewer than two frames counts 0. A zero sample counts as positive, and a plain wave crosses
    // twice a cycle.
    for (size_t i = from + 1; i < to; ++i)
        if ((pcm.samples[2 * i] >= 0) != (pcm.samples[2 * (i - 1)] >= 0)) ++n;
    return n;
}

TEST(Synth, ToneGlidesTowardsItsEndFrequency) {
    for (auto [from, to] : {std::pair{300.0, 1200.0}, std::pair{1200.0, 300.0}}) {
        ToneRecipe r;
        r.frequency = from;
        r.endFrequency = to;
        r.durationMs = 400;
        Pcm pcm = mustSynthesize(r);
        // 400 ms are 17640 frames, so each window is 4410 frames or 100 ms. A steady 300 Hz wave
        // would cross zero about 60 times in it and 1200 Hz about 240 times; the pitch moves
        // within the window, so only a factor of two is asked for.
        size_t q = pcm.frames() / 4;
        int early = crossings(pcm, 0, q), late = crossings(pcm, 3 * q, 4 * q);
        if (to > from)
            EXPECT_GT(late, 2 * early) << from << "->" << to;
        else
            EXPECT_GT(early, 2 * late) << from << "->" << to;
    }
}

TEST(Synth, PanPutsTheSoundOnOneSide) {
    for (double pan : {-1.0, 1.0}) {
        CoinRecipe r;
        r.pan = pan;
        Pcm pcm = mustSynthesize(r);
        double l = 0, rr = 0;
        for (size_t i = 0; i < pcm.frames(); ++i) {
            l = std::max<double>(l, std::abs(pcm.samples[2 * i]));
            rr = std::max<double>(rr, std::abs(pcm.samples[2 * i + 1]));
        }
        // Pan -1 must leave the right channel quiet and pan 1 the left. The strict comparison also
        // fails for a sound that is silent on both sides, where 0 < 0 is false.
        double quiet = pan < 0 ? rr : l, loud = pan < 0 ? l : rr;
        EXPECT_LT(quiet, loud / 1000) << pan;
    }
}

// ---- Note names --------------------------------------------------------------

TEST(Synth, NoteNamesGiveEqualTemperedFrequencies) {
    // The octave belongs to the letter before the accidental is applied, so Cb4 is a semitone
    // below C4, 246.942 Hz, and not near the top of octave 4. C-1 and G9 are the lowest and
    // highest MIDI notes.
    const std::pair<const char*, double> good[] = {
        {"A4", 440.0},    {"A3", 220.0},    {"C4", 261.626}, {"A#4", 466.164},
        {"Bb4", 466.164}, {"Cb4", 246.942}, {"C-1", 8.176},  {"G9", 12543.854}};
    for (auto [name, hz] : good) {
        auto f = noteFrequency(name);
        ASSERT_TRUE(f.ok()) << name << ": " << f.error();
        EXPECT_NEAR(f.value(), hz, 0.01) << name;
    }
    // A name is an upper-case letter A to G, an accidental, if there is one, and then the octave.
    // The accidental can't follow the octave, and A10 and A-2 lie outside the range.
    for (const char* bad : {"", "A", "H4", "a4", "A10", "A-2", "A4#", "C##b4", "4"})
        EXPECT_FALSE(noteFrequency(bad).ok()) << bad;
}

// ---- Bad recipes -------------------------------------------------------------

struct BadRecipe {
    const char* recipe;
    const char* mentions;  // the field, as the error must name it
};

class BadSoundRecipe : public ::testing::TestWithParam<BadRecipe> {};

// Only the quoted field, with its index for a list entry, has to be in the message; the rest of
// the wording is free to change.
TEST_P(BadSoundRecipe, IsAnErrorNamingTheField) {
    auto pcm = synthesize(json(GetParam().recipe));
    ASSERT_FALSE(pcm.ok());
    EXPECT_NE(pcm.error().find(GetParam().mentions), std::string::npos) << pcm.error();
}

// Some rows depend on two fields together. Two chime notes 900 ms apart put the second one past an
// 800 ms end, so spacingMs is named; a gapMs of 500 does the same to a 400 ms coin. Four beats of
// notes don't fit into beats 2. 64 beats at tempo 20 come to 192000 ms, so the length cap is met
// although no duration is written. Misspelt fields, and fields of another kind such as pan on
// music, are errors and are not ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSoundRecipe,
    ::testing::Values(
        BadRecipe{R"([1, 2])", "expected a map"}, BadRecipe{R"({})", "'kind'"},
        BadRecipe{R"({"kind": 3})", "'kind'"},
        BadRecipe{R"({"kind": "bang"})", "unknown kind 'bang'"},
        BadRecipe{R"({"kind": "click", "frequncy": 900})", "'frequncy'"},
        BadRecipe{R"({"kind": "tone", "frequency": "H4"})", "'frequency'"},
        BadRecipe{R"({"kind": "tone", "frequency": 5})", "'frequency'"},
        BadRecipe{R"({"kind": "tone", "frequency": [440]})", "'frequency'"},
        BadRecipe{R"({"kind": "tone", "endFrequency": 30000})", "'endFrequency'"},
        BadRecipe{R"({"kind": "tone", "durationMs": 500000})", "'durationMs'"},
        BadRecipe{R"({"kind": "tone", "durationMs": "long"})", "'durationMs'"},
        BadRecipe{R"({"kind": "tone", "sustain": 2})", "'sustain'"},
        BadRecipe{R"({"kind": "tone", "wave": "saw"})", "'wave'"},
        BadRecipe{R"({"kind": "tone", "volume": 1.5})", "'volume'"},
        BadRecipe{R"({"kind": "coin", "pan": -2})", "'pan'"},
        BadRecipe{R"({"kind": "click", "durationMs": 0})", "'durationMs'"},
        BadRecipe{R"({"kind": "whoosh", "seed": 1.5})", "'seed'"},
        BadRecipe{R"({"kind": "whoosh", "resonance": 0})", "'resonance'"},
        BadRecipe{R"({"kind": "chime", "notes": []})", "'notes'"},
        BadRecipe{R"({"kind": "chime", "notes": "A4"})", "'notes'"},
        BadRecipe{R"({"kind": "chime", "notes": ["A4", "X"]})", "'notes[1]'"},
        BadRecipe{R"({"kind": "chime", "notes": ["A4", "B4"], "spacingMs": 900,
                      "durationMs": 800})",
                  "'spacingMs'"},
        BadRecipe{R"({"kind": "chime", "partials": [[1]]})", "'partials[0]'"},
        BadRecipe{R"({"kind": "chime", "partials": [[1, 1], [40, 0.5]]})", "'partials[1]'"},
        BadRecipe{R"({"kind": "coin", "gapMs": 500, "durationMs": 400})", "'gapMs'"},
        BadRecipe{R"({"kind": "music"})", "'notes'"},
        BadRecipe{R"({"kind": "music", "notes": [["C4"]]})", "'notes[0]'"},
        BadRecipe{R"({"kind": "music", "notes": [["C4", 1], ["C4 Q4", 1]]})", "'notes[1]'"},
        BadRecipe{R"({"kind": "music", "pads": [["C4", 0]]})", "'pads[0]'"},
        BadRecipe{R"({"kind": "music", "pads": [["C4", 1]], "tempo": 0})", "'tempo'"},
        BadRecipe{R"({"kind": "music", "notes": [["C4", 4]], "beats": 2})", "'beats'"},
        // Longer than the cap: refused before anything is allocated.
        BadRecipe{R"({"kind": "music", "tempo": 20, "notes": [["C4", 64]]})", "'beats'"},
        BadRecipe{R"({"kind": "music", "notes": [["C4", 1]], "pan": 0})", "'pan'"}));

// Typed recipes never pass through the JSON parser, so synthesize has to check the ranges itself.
TEST(Synth, TypedRecipesAreCheckedToo) {
    ToneRecipe nan;
    // NaN makes every ordered comparison false, so a check written as "below the minimum or above
    // the maximum" would let it through.
    nan.durationMs = std::numeric_limits<double>::quiet_NaN();
    WhooshRecipe tooLong;
    tooLong.durationMs = 200000;
    ChimeRecipe noPartials;
    noPartials.partials.clear();
    const std::pair<SoundRecipe, const char*> cases[] = {
        {nan, "'durationMs'"}, {tooLong, "'durationMs'"}, {noPartials, "'partials'"}};
    for (const auto& [recipe, field] : cases) {
        auto pcm = synthesize(recipe);
        ASSERT_FALSE(pcm.ok()) << field;
        EXPECT_NE(pcm.error().find(field), std::string::npos) << pcm.error();
    }
}

TEST(Synth, RecipeFieldsReachTheSound) {
    // Read from data, the fields give the same sound as the typed recipe.
    auto fromData = synthesize(json(R"({"kind": "coin", "frequency": "A5",
        "secondFrequency": 1500, "gapMs": 60, "durationMs": 380, "volume": 0.5, "pan": 0.25})"));
    ASSERT_TRUE(fromData.ok()) << fromData.error();
    CoinRecipe typed;
    // A5 is one octave above 440 Hz, exactly 880. The samples are compared for equality, so a note
    // name that came out slightly off could fail the test.
    typed.frequency = 880;
    typed.secondFrequency = 1500;
    typed.gapMs = 60;
    typed.durationMs = 380;
    typed.volume = 0.5;
    typed.pan = 0.25;
    EXPECT_EQ(fromData->samples, mustSynthesize(typed).samples);

    auto music = parseSoundRecipe(json(R"({"kind": "music", "tempo": 90,
        "notes": [["C4 E4", 1.5], ["-", 0.5], [220, 2]], "pads": [["A2", 4]], "beats": 8})"));
    ASSERT_TRUE(music.ok()) << music.error();
    // Refers into music, which must stay alive for the checks below.
    const auto& m = std::get<MusicRecipe>(music.value());
    ASSERT_EQ(m.notes.size(), 3u);
    EXPECT_EQ(m.notes[0].hz.size(), 2u);
    // "C4 E4" is one chord of two notes, kept in the order written; 329.63 Hz is E4.
    EXPECT_NEAR(m.notes[0].hz[1], 329.63, 0.01);
    EXPECT_EQ(m.notes[0].beats, 1.5);
    // "-" is written for a rest and becomes an empty frequency list, as in a typed recipe.
    EXPECT_TRUE(m.notes[1].hz.empty());
    EXPECT_EQ(m.notes[2].hz, std::vector<double>{220});
    // Eight beats are kept although the notes and the pad fill only four: beats may lengthen a
    // loop, while a value too short for its notes is refused.
    EXPECT_EQ(m.beats, 8);
    EXPECT_EQ(m.tempo, 90);
}

// ---- Made in pieces ---------------------------------------------------------

// Sounds are made ahead in the gaps between frames, a piece at a time, two
// or more at once: each comes out sample for sample as made at once.
TEST(Synthesis, MadeInPiecesBesideAnotherIsTheSoundMadeAtOnce) {
    std::vector<std::pair<std::string, Value>> recipes;
    Value builtin = builtinSoundRecipes();
    for (const auto& [name, v] : *builtin.map()) recipes.push_back({name, v});
    // A held chord longer than its loop rings on into its own start.
    recipes.push_back({"long pad", json(R"({"kind": "music", "tempo": 120,
        "pads": [["C3 E3 G3", 4]], "notes": [["C5 E5", 3.5], ["G5", 0.5]]})")});
    // Each recipe is paired with the next and the last with the first, so each is rendered once as
    // a and once as b. State shared between two jobs would show up as a difference in the samples.
    for (size_t i = 0; i < recipes.size(); ++i) {
        const auto& [name, recipe] = recipes[i];
        const auto& [otherName, other] = recipes[(i + 1) % recipes.size()];
        SCOPED_TRACE(name + " beside " + otherName);
        auto a = Synthesis::start(parseSoundRecipe(recipe).value());
        auto b = Synthesis::start(parseSoundRecipe(other).value());
        ASSERT_TRUE(a.ok() && b.ok());
        int pieces = 0;
        bool doneA = false, doneB = false;
        // The two take turns, one step each, until the shorter is finished; the other then runs on
        // alone. step returns true once the sound is made, and a finished job isn't stepped again.
        while (!doneA || !doneB) {
            if (!doneA) doneA = a.value()->step(), ++pieces;
            if (!doneB) doneB = b.value()->step();
        }
        // Only the steps of a are counted. One step for a whole sound would leave nothing to
        // spread over the gaps.
        EXPECT_GT(pieces, 1) << "made in one piece";
        EXPECT_EQ(a.value()->take().samples, synthesize(recipe).value().samples);
        EXPECT_EQ(b.value()->take().samples, synthesize(other).value().samples);
    }
}

TEST(Synthesis, RefusesWhatSynthesizeRefusesAndGivesTheSoundOnceWhenMade) {
    ToneRecipe bad;
    bad.sustain = 2;
    auto refused = Synthesis::start(bad);
    ASSERT_FALSE(refused.ok());
    // The same text, so a caller can switch between the two ways of making a sound without
    // handling new errors.
    EXPECT_EQ(refused.error(), synthesize(bad).error());

    auto job = Synthesis::start(ChimeRecipe{});
    ASSERT_TRUE(job.ok());
    Synthesis& s = *job.value();
    s.step();
    EXPECT_FALSE(s.done());
    // Taking too early gives an empty sound and does no harm to the job: the steps below still
    // finish it, and the full sound comes out.
    EXPECT_TRUE(s.take().samples.empty()) << "half a sound was given";
    while (!s.step()) {
    }
    EXPECT_TRUE(s.done());
    EXPECT_EQ(s.take().samples, mustSynthesize(ChimeRecipe{}).samples);
    // take hands the samples over, so a second call finds none left.
    EXPECT_TRUE(s.take().samples.empty());
}

}  // namespace
}  // namespace bv
