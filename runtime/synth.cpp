/*
 * Turns sound recipes into interleaved 16-bit stereo samples. parseSoundRecipe reads a map into
 * one of the recipe structs, a check() overload tests its ranges, and the matching plan() overload
 * sizes a stereo buffer and queues the passes that fill, correct and convert it. Synthesis runs
 * that queue a block per step() until done(), after which take() hands over the result; synthesize
 * does all of it in one call. Parsing leaves numeric ranges to start(), and the plans rely on
 * those checks for non-zero divisors and bounded lengths. Queued passes point into the job's Work,
 * so it must stay in place until the last one has run.
 */
#include "runtime/synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>

namespace bv {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Partials above this are dropped, so nothing folds back as aliasing.
constexpr double kTopHz = 0.45 * kSynthRate;

// Streams print six significant digits without padding, so 0.3 shows as 0.3, where std::to_string
// would give 0.300000.
std::string fmt(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Gives the errors one shape, for example: sound field 'pan': 2 is out of range (-1 to 1).
Status fieldError(const std::string& field, const std::string& why) {
    return Status::fail("sound field '" + field + "': " + why);
}

// Both bounds are allowed values. Infinities fail too, as the limits passed in are finite.
Status inRange(const std::string& field, double v, double lo, double hi) {
    if (v >= lo && v <= hi) return {};  // also rejects NaN
    return fieldError(field, fmt(v) + " is out of range (" + fmt(lo) + " to " + fmt(hi) + ")");
}

Status pitchInRange(const std::string& field, double hz) {
    return inRange(field, hz, kSynthMinHz, kSynthMaxHz);
}

// Returns from the calling function at the first failure, so that function must return Status. The
// expression is evaluated once, and the do/while makes the macro a single statement that can
// follow an unbraced if or for.
#define BV_TRY(expr)                                                \
    do {                                                            \
        if (Status bv_try_ = (expr); !bv_try_.ok()) return bv_try_; \
    } while (0)

// ---- Signal building blocks ------------------------------------------------

struct Buffer {
    Buffer() = default;
    // Starts silent because chime, coin and music voices add to what is already there.
    explicit Buffer(size_t n) : l(n, 0.0), r(n, 0.0) {}
    // Both channels have the same length, so the left one speaks for the pair.
    size_t size() const { return l.size(); }
    std::vector<double> l, r;
};

// Rounds to the nearest frame. The argument must not be negative: the cast to size_t would turn it
// into a huge count.
size_t framesFor(double ms) {
    return size_t(std::llround(ms * kSynthRate / 1000.0));
}

// Raised-cosine rise from 0 to 1 over `len` seconds: soft, never a step.
double rise(double t, double len) {
    // Testing the length first avoids a division by zero: a zero attack is at full level from the
    // first frame.
    if (len <= 0 || t >= len) return 1.0;
    if (t <= 0) return 0.0;
    // The slope is flat at both ends: a quarter of the way in gives 0.146, half way 0.5.
    return 0.5 - 0.5 * std::cos(kPi * t / len);
}

// 1 until `from`, then a raised-cosine fall to 0 over `len` seconds.
double fall(double t, double from, double len) {
    if (t <= from) return 1.0;
    // A zero length cuts to silence right after `from`, again without dividing by it.
    if (len <= 0 || t >= from + len) return 0.0;
    return 0.5 + 0.5 * std::cos(kPi * (t - from) / len);
}

// Equal-power panning: the centre sits at -3 dB on both sides.
void panGains(double pan, double& gl, double& gr) {
    // Maps -1..1 to an angle of 0..90 degrees: -1 gives gains (1, 0), 0 gives (0.707, 0.707) and 1
    // gives (0, 1). The squares add up to 1, and the clamp keeps either gain from going negative.
    double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4;
    gl = std::cos(a);
    gr = std::sin(a);
}

// A sine by rotation: much cheaper than std::sin per sample for the many
// steady partials of chimes and music. Renormalised now and then so the
// amplitude does not drift.
class Phasor {
public:
    // Works out the rotation for one frame ahead, so next() needs only multiplications and
    // additions.
    explicit Phasor(double hz) {
        double w = kTwoPi * hz / kSynthRate;
        dc_ = std::cos(w);
        ds_ = std::sin(w);
    }
    // Returns the value from before the turn, so the first call gives exactly 0 and a voice starts
    // without a jump. Calls must follow frame order, one per frame, as the angle lives only in c_
    // and s_.
    double next() {
        double out = s_;
        // Held in a temporary because the next line still needs the old c_.
        double c = c_ * dc_ - s_ * ds_;
        s_ = s_ * dc_ + c_ * ds_;
        c_ = c;
        if (++n_ == 2048) {
            n_ = 0;
            double m = 1.0 / std::sqrt(c_ * c_ + s_ * s_);
            c_ *= m;
            s_ *= m;
        }
        return out;
    }

private:
    double c_ = 1, s_ = 0, dc_ = 1, ds_ = 0;
    int n_ = 0;
};

// A SplitMix64 step. The caller owns the state, so the same seed repeats the same noise and two
// sounds cannot disturb each other.
uint64_t splitmix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// ---- A sound as a row of passes --------------------------------------------
//
// Every sound is made by passes over frame ranges, each pass run a block at
// a time in frame order, with whatever state it keeps between its blocks.
// The blocks fall at the same frames however the work is cut, so a sound
// made in pieces between frames is the very sound made at once.

constexpr size_t kBlock = 4096;

// Blocks arrive in order from frame 0, each frame once. The closures keep oscillator phases and
// envelopes between calls, so skipping or repeating a range would change the sound.
struct Pass {
    size_t frames = 0;
    std::function<void(size_t from, size_t to)> run;  // frames [from, to) of the pass
};

// Passes hold references to b and pcm and pointers to the channels of b. Once passes are queued,
// this object must not be moved or copied elsewhere, nor b resized, until they have run.
struct Work {
    Buffer b;
    std::vector<Pass> passes;
    Pcm pcm;
};

// Passes run in the order they are added. Empty ones are dropped, so a step that runs a pass has
// at least one frame to work on.
void addPass(Work& w, size_t frames, std::function<void(size_t, size_t)> run) {
    if (frames > 0) w.passes.push_back({frames, std::move(run)});
}

// Scales to the asked peak and converts. Nothing reaches full scale.
void toPcm(Work& w, double volume) {
    // Shared by the two passes below: the first finds the peak over the whole buffer, and the
    // second may read it only once that is complete. Hence two passes, not one.
    auto peak = std::make_shared<double>(0.0);
    Buffer& b = w.b;
    addPass(w, b.size(), [&b, peak](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            *peak = std::max({*peak, std::abs(b.l[i]), std::abs(b.r[i])});
    });
    w.pcm.rate = kSynthRate;
    w.pcm.channels = 2;
    Pcm& pcm = w.pcm;
    addPass(w, b.size(), [&b, &pcm, peak, volume](size_t from, size_t to) {
        // Dividing by the measured peak makes volume set the final loudness however many voices
        // were summed: with a peak of 2.5 and volume 0.6, the loudest sample lands at 0.6 of
        // kSynthPeak. Pure silence gets gain 0 instead of a division by zero.
        double gain = *peak > 0 ? std::clamp(volume, 0.0, 1.0) * kSynthPeak / *peak : 0.0;
        // The output is allocated at the first converted block, not while planning. It holds two
        // samples a frame, left then right.
        if (pcm.samples.empty()) pcm.samples.resize(b.size() * 2);
        auto conv = [gain](double x) {
            // The limits are symmetric, so -32768 is not produced, and the clamp runs before the
            // narrowing cast, which could otherwise wrap.
            return int16_t(std::clamp<long>(std::lround(x * gain * 32767.0), -32767, 32767));
        };
        for (size_t i = from; i < to; ++i) {
            pcm.samples[2 * i] = conv(b.l[i]);
            pcm.samples[2 * i + 1] = conv(b.r[i]);
        }
    });
    if (b.size() == 0) w.pcm.samples.clear();
}

// One-shots: a short fade guard at the end, then the DC offset is taken out
// under a Hann window, which keeps both ends exactly where they were (zero).
void finishOneShot(Work& w, double volume) {
    Buffer& b = w.b;
    size_t n = b.size();
    // Four milliseconds, or an eighth of a very short sound so that most of its body survives.
    // Below 8 frames this is 0 and addPass drops the fade.
    size_t guard = std::min<size_t>(framesFor(4), n / 8);
    addPass(w, guard, [&b, n, guard](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            // The index counts back from the end: i = 0 is the last frame and gets gain 0, and the
            // gain grows towards the body of the sound.
            double g = rise(double(i) / kSynthRate, double(guard) / kSynthRate);
            b.l[n - 1 - i] *= g;
            b.r[n - 1 - i] *= g;
        }
    });
    // With two frames both window values are 0, and with one the window divides by n - 1 = 0, so
    // neither has a usable sumW.
    if (n > 2) {
        // The window and its sum are worked out once and serve both channels; `sum` is reused for
        // the left and then the right.
        struct Dc {
            std::vector<double> w;
            double sumW = 0, sum = 0;
        };
        auto dc = std::make_shared<Dc>();
        addPass(w, n, [dc, n](size_t from, size_t to) {
            if (dc->w.empty()) dc->w.resize(n);
            for (size_t i = from; i < to; ++i) {
                dc->w[i] = 0.5 - 0.5 * std::cos(kTwoPi * double(i) / double(n - 1));
                dc->sumW += dc->w[i];
            }
        });
        // Four passes in strict order: sum left, correct left, sum right, correct right. The sum
        // has to cover the whole channel before any sample of it is changed.
        for (std::vector<double>* ch : {&b.l, &b.r}) {
            addPass(w, n, [dc, ch](size_t from, size_t to) {
                // Without this reset the right channel would be corrected by the left channel's
                // sum as well as its own.
                if (from == 0) dc->sum = 0;
                for (size_t i = from; i < to; ++i) dc->sum += (*ch)[i];
            });
            addPass(w, n, [dc, ch](size_t from, size_t to) {
                // The shares taken away add up to `sum`, so the channel ends with a mean of zero.
                // For n = 5 the window is 0, 0.5, 1, 0.5, 0 with sumW 2, and a sum of 1 is removed
                // as 0, 0.25, 0.5, 0.25, 0.
                for (size_t i = from; i < to; ++i) (*ch)[i] -= dc->sum * dc->w[i] / dc->sumW;
            });
        }
    }
    // Queued last so the peak is measured after the fade and the offset correction, both of which
    // can change it.
    toPcm(w, volume);
}

// ---- Kinds ----------------------------------------------------------------

Status check(const ClickRecipe& r) {
    BV_TRY(pitchInRange("frequency", r.frequency));
    BV_TRY(inRange("durationMs", r.durationMs, 5, 1000));
    BV_TRY(inRange("volume", r.volume, 0, 1));
    return inRange("pan", r.pan, -1, 1);
}

// A short damped sine with a quick downward pitch flick: a soft tick.
void plan(Work& w, const ClickRecipe& r) {
    w.b = Buffer(std::max<size_t>(framesFor(r.durationMs), 2));
    double gl, gr;
    panGains(r.pan, gl, gr);
    // A fifth of the length, so the sound has decayed to e^-5, about 0.7 %, at its end: 50 ms
    // gives a time constant of 10 ms.
    double tau = r.durationMs / 1000.0 / 5.0;
    Buffer& b = w.b;
    // The phase lives in the closure, which is why it is mutable: the next block continues the
    // wave where this one stopped.
    addPass(w, b.size(), [&b, r, gl, gr, tau, phase = 0.0](size_t from, size_t to) mutable {
        for (size_t i = from; i < to; ++i) {
            double t = double(i) / kSynthRate;
            // Starts at 1.5 times the pitch and settles with a 3 ms time constant: 1000 Hz begins
            // at 1500 and is down to about 1184 after 3 ms.
            double hz = r.frequency * (1.0 + 0.5 * std::exp(-t / 0.003));
            // Adding up the phase keeps the wave continuous while the pitch moves; computing sin(2
            // pi f t) from a changing f would bend it.
            phase += kTwoPi * std::min(hz, kTopHz) / kSynthRate;
            double body = std::sin(phase);
            // One octave up at a quarter of the strength. The line that forms x applies the body's
            // decay on top of this one, so the overtone dies three times as fast as the body.
            double overtone = 2 * r.frequency < kTopHz
                                  ? 0.25 * std::sin(2 * phase) * std::exp(-t / (tau / 2))
                                  : 0.0;
            // The 0.8 ms rise takes the edge off the start while still sounding immediate.
            double x = rise(t, 0.0008) * std::exp(-t / tau) * (body + overtone);
            b.l[i] = x * gl;
            b.r[i] = x * gr;
        }
    });
    finishOneShot(w, r.volume);
}

Status check(const ToneRecipe& r) {
    BV_TRY(pitchInRange("frequency", r.frequency));
    // Zero means no glide and so skips the pitch limits; plan() then holds the start frequency.
    if (r.endFrequency != 0) BV_TRY(pitchInRange("endFrequency", r.endFrequency));
    BV_TRY(inRange("durationMs", r.durationMs, 5, kSynthMaxDurationMs));
    BV_TRY(inRange("attackMs", r.attackMs, 0, kSynthMaxDurationMs));
    BV_TRY(inRange("decayMs", r.decayMs, 0, kSynthMaxDurationMs));
    BV_TRY(inRange("sustain", r.sustain, 0, 1));
    BV_TRY(inRange("releaseMs", r.releaseMs, 0, kSynthMaxDurationMs));
    BV_TRY(inRange("volume", r.volume, 0, 1));
    return inRange("pan", r.pan, -1, 1);
}

// Builds the wave from a short list of harmonics over one gliding phase, then shapes it by attack,
// decay to the sustain level, and a release that ends with the sound.
void plan(Work& w, const ToneRecipe& r) {
    w.b = Buffer(std::max<size_t>(framesFor(r.durationMs), 2));
    double total = r.durationMs / 1000.0;
    double attack = r.attackMs / 1000.0;
    double release = r.releaseMs / 1000.0;
    // When attack and release do not fit, both shrink by the same factor: 150 ms and 50 ms in a
    // 100 ms tone become 75 ms and 25 ms. Otherwise the release would begin before the attack was
    // over.
    if (attack + release > total) {
        double k = total / (attack + release);
        attack *= k;
        release *= k;
    }
    double decay = r.decayMs / 1000.0;
    std::vector<std::pair<int, double>> harmonics;
    switch (r.wave) {
        case ToneRecipe::Wave::Sine:
            harmonics = {{1, 1.0}};
            break;
        case ToneRecipe::Wave::Triangle:
            // Odd harmonics with falling strength and alternating sign: 1, -1/9, 1/25, -1/49,
            // 1/81. The signs give the wave its pointed shape.
            for (int k = 1; k <= 9; k += 2)
                harmonics.push_back({k, (k % 4 == 1 ? 1.0 : -1.0) / (k * k)});
            break;
        case ToneRecipe::Wave::Square:
            // Only a few odd harmonics: hollow and bright without the buzz.
            for (int k = 1; k <= 9; k += 2) harmonics.push_back({k, std::exp(-(k - 1) / 6.0) / k});
            break;
    }
    // Falling back to the start pitch makes the ratio in the glide 1, so a steady tone needs no
    // code of its own.
    double f1 = r.endFrequency > 0 ? r.endFrequency : r.frequency;
    double gl, gr;
    panGains(r.pan, gl, gr);
    Buffer& b = w.b;
    addPass(w, b.size(),
            [&b, r, total, attack, release, decay, harmonics, f1, gl, gr, phase = 0.0](
                size_t from, size_t to) mutable {
                for (size_t i = from; i < to; ++i) {
                    double t = double(i) / kSynthRate;
                    // The glide is even in musical intervals, not in Hz: from 440 to 880 it passes
                    // 622 half way. Both ends must be above zero for the ratio to work.
                    double hz = r.frequency * std::pow(f1 / r.frequency, t / total);
                    phase += kTwoPi * hz / kSynthRate;
                    double x = 0;
                    // The limit is tested each frame because the pitch moves: in a rising glide
                    // the upper harmonics drop out as they reach kTopHz.
                    for (auto [k, amp] : harmonics)
                        if (k * hz < kTopHz) x += amp * std::sin(k * phase);
                    // Full level during the attack, then a straight line to the sustain level.
                    // With sustain 0.5 and a decay of 100 ms, the level is 0.75 at 50 ms after the
                    // attack; a zero decay goes straight to sustain.
                    double level = 1.0;
                    if (t >= attack) {
                        double d = decay > 0 ? std::min((t - attack) / decay, 1.0) : 1.0;
                        level = 1.0 + (r.sustain - 1.0) * d;
                    }
                    // The three parts multiply, so the release scales down whatever level the
                    // decay has reached, even when the decay is still under way.
                    double env = rise(t, attack) * level * fall(t, total - release, release);
                    b.l[i] = x * env * gl;
                    b.r[i] = x * env * gr;
                }
            });
    finishOneShot(w, r.volume);
}

// An empty list has to be refused first: the spacing test further down subtracts 1 from the
// unsigned note count.
Status check(const ChimeRecipe& r) {
    if (r.notes.empty()) return fieldError("notes", "needs at least one note");
    if (r.notes.size() > 64) return fieldError("notes", "more than 64 notes");
    for (size_t i = 0; i < r.notes.size(); ++i)
        BV_TRY(pitchInRange("notes[" + std::to_string(i) + "]", r.notes[i]));
    BV_TRY(inRange("spacingMs", r.spacingMs, 0, 10000));
    BV_TRY(inRange("decayMs", r.decayMs, 10, 20000));
    BV_TRY(inRange("durationMs", r.durationMs, 10, kSynthMaxDurationMs));
    // Four notes 110 ms apart start their last at 330 ms, which must lie before the end. An equal
    // time is refused too, as that note would have no frames.
    if (r.spacingMs * double(r.notes.size() - 1) >= r.durationMs)
        return fieldError("spacingMs", "the last note would start after durationMs");
    if (r.partials.empty() || r.partials.size() > 16)
        return fieldError("partials", "needs 1 to 16 partials");
    for (size_t i = 0; i < r.partials.size(); ++i) {
        std::string f = "partials[" + std::to_string(i) + "]";
        BV_TRY(inRange(f, r.partials[i].ratio, 0.25, 16));
        BV_TRY(inRange(f, r.partials[i].amplitude, 0, 1));
    }
    BV_TRY(inRange("volume", r.volume, 0, 1));
    return inRange("pan", r.pan, -1, 1);
}

// Struck partials, each decaying on its own; higher ones die sooner, as on a bar.
void plan(Work& w, const ChimeRecipe& r) {
    w.b = Buffer(framesFor(r.durationMs));
    Buffer& b = w.b;
    double gl, gr;
    panGains(r.pan, gl, gr);
    for (size_t k = 0; k < r.notes.size(); ++k) {
        size_t start = framesFor(r.spacingMs * double(k));
        // Two times that differ can still round to the same frame. This keeps the unsigned
        // b.size() - start below from reaching zero or wrapping.
        if (start >= b.size()) continue;
        for (const ChimePartial& p : r.partials) {
            double hz = r.notes[k] * p.ratio;
            // A partial that is silent or too high gets no pass at all, which saves a walk over
            // the whole buffer.
            if (hz >= kTopHz || p.amplitude <= 0) continue;
            // The fundamental (ratio 1) keeps decayMs as its time constant, while ratio 4 gets
            // about a third of it: 600 ms becomes roughly 198 ms.
            double tau = r.decayMs / 1000.0 / std::pow(p.ratio, 0.8);
            // The decay over one frame. Multiplying by it each frame replaces a call to exp per
            // sample.
            double step = std::exp(-1.0 / (tau * kSynthRate));
            // One pass per note and partial, each with its own oscillator and envelope. They add
            // into the shared buffer, so notes still ringing overlap the later ones.
            addPass(w, b.size() - start,
                    [&b, start, step, gl, gr, osc = Phasor(hz), env = p.amplitude](
                        size_t from, size_t to) mutable {
                        // Once the envelope is below 1e-5 it no longer changes, so the blocks left
                        // in this pass end at once.
                        for (size_t q = from; q < to && env > 1e-5; ++q) {
                            double t = double(q) / kSynthRate;
                            double x = env * rise(t, 0.002) * osc.next();
                            b.l[start + q] += x * gl;
                            b.r[start + q] += x * gr;
                            env *= step;
                        }
                    });
        }
    }
    // Let the ring die away instead of stopping dead at the end.
    double total = r.durationMs / 1000.0;
    // At most 80 ms, and no more than a quarter of a short sound. The pass is queued after the
    // partials because it scales their finished sum.
    double tail = std::min(0.08, total / 4);
    addPass(w, b.size(), [&b, total, tail](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            double g = fall(double(i) / kSynthRate, total - tail, tail);
            b.l[i] *= g;
            b.r[i] *= g;
        }
    });
    finishOneShot(w, r.volume);
}

Status check(const WhooshRecipe& r) {
    BV_TRY(inRange("durationMs", r.durationMs, 20, kSynthMaxDurationMs));
    BV_TRY(pitchInRange("fromHz", r.fromHz));
    BV_TRY(pitchInRange("toHz", r.toHz));
    // The lower limit also keeps plan() from dividing by zero when it takes the reciprocal.
    BV_TRY(inRange("resonance", r.resonance, 0.3, 20));
    BV_TRY(inRange("volume", r.volume, 0, 1));
    BV_TRY(inRange("pan", r.pan, -1, 1));
    return inRange("panTo", r.panTo, -1, 1);
}

// Seeded noise through a band-pass whose centre sweeps, swelling and fading.
void plan(Work& w, const WhooshRecipe& r) {
    w.b = Buffer(framesFor(r.durationMs));
    Buffer& b = w.b;
    double total = r.durationMs / 1000.0;
    // The damping of the filter: a higher resonance gives a smaller k and a narrower band, for
    // example 2.5 gives 0.4.
    double k = 1.0 / r.resonance;
    // The band-pass is a trapezoidal SVF, stable under the sweep.
    addPass(
        w, b.size(),
        [&b, r, total, k, state = r.seed, ic1 = 0.0, ic2 = 0.0](size_t from, size_t to) mutable {
            for (size_t i = from; i < to; ++i) {
                double t = double(i) / kSynthRate;
                // Takes the top 53 bits, as many as a double holds exactly, and scales them from
                // 0..2^53 to the range -1 up to but not including 1.
                double x = double(splitmix(state) >> 11) * (2.0 / 9007199254740992.0) - 1.0;
                // Sweeps by equal ratios: from 350 to 2800 Hz the centre is at about 990 Hz half
                // way, not at 1575.
                double fc = r.fromHz * std::pow(r.toHz / r.fromHz, t / total);
                // Corrects the centre for the digital filter, so it lands on fc itself. The
                // tangent grows without bound as fc nears half the sample rate, so fc has to stay
                // below that.
                double g = std::tan(kPi * fc / kSynthRate);
                double a1 = 1.0 / (1.0 + g * (g + k));
                double a2 = g * a1;
                double a3 = g * a2;
                // ic1 and ic2 are the filter's memory. Each frame solves the filter from them and
                // then updates both, so frames cannot be skipped or reordered.
                double v3 = x - ic2;
                double v1 = a1 * ic1 + a2 * v3;
                double v2 = ic2 + a2 * ic1 + a3 * v3;
                ic1 = 2 * v1 - ic1;
                ic2 = 2 * v2 - ic2;
                // Zero at the start, 1 in the middle and back towards zero. t stays below total,
                // so the sine is not negative; a negative base with the power 1.5 would give NaN.
                double env = std::pow(std::sin(kPi * t / total), 1.5);
                double gl, gr;
                // The position moves in a straight line from pan to panTo, so the gains are worked
                // out anew for each frame.
                panGains(r.pan + (r.panTo - r.pan) * t / total, gl, gr);
                // Multiplying by k gives the band a gain of 1 at its centre whatever the
                // resonance.
                double y = k * v1 * env;
                b.l[i] = y * gl;
                b.r[i] = y * gr;
            }
        });
    finishOneShot(w, r.volume);
}

Status check(const CoinRecipe& r) {
    BV_TRY(pitchInRange("frequency", r.frequency));
    BV_TRY(pitchInRange("secondFrequency", r.secondFrequency));
    BV_TRY(inRange("durationMs", r.durationMs, 20, 5000));
    BV_TRY(inRange("gapMs", r.gapMs, 5, 5000));
    // Leaves the second note at least 10 ms, which also keeps its decay time in plan() above zero.
    if (r.gapMs + 10 > r.durationMs)
        return fieldError("gapMs", "must end at least 10 ms before durationMs");
    BV_TRY(inRange("volume", r.volume, 0, 1));
    return inRange("pan", r.pan, -1, 1);
}

// Two quick bright notes; the first hands over to the second without a gap.
void plan(Work& w, const CoinRecipe& r) {
    w.b = Buffer(framesFor(r.durationMs));
    Buffer& b = w.b;
    double gl, gr;
    panGains(r.pan, gl, gr);
    // Harmonic number and strength; the upper three give the notes their brightness.
    static constexpr std::pair<int, double> kBright[] = {{1, 1.0}, {2, 0.3}, {3, 0.18}, {4, 0.06}};
    double gap = r.gapMs / 1000.0;
    double total = r.durationMs / 1000.0;
    // Queues one pass per harmonic over frames [from, to). The envelope gets the time since the
    // note's start, not since the sound's start. It is copied into each pass because the passes
    // run after plan() has returned.
    auto note = [&](double hz, size_t from, size_t to, std::function<double(double)> envelope) {
        // Guards the unsigned to - from below.
        if (to <= from) return;
        for (auto [k, amp] : kBright) {
            if (k * hz >= kTopHz) continue;
            addPass(w, to - from,
                    [&b, from, amp = amp, envelope, gl, gr, osc = Phasor(k * hz)](
                        size_t a, size_t z) mutable {
                        for (size_t q = a; q < z; ++q) {
                            double x = amp * envelope(double(q) / kSynthRate) * osc.next();
                            b.l[from + q] += x * gl;
                            b.r[from + q] += x * gr;
                        }
                    });
        }
    };
    // The first note fades over the last 8 ms before the gap time, or over half the gap when that
    // is shorter, so the fade starts after the note does.
    double handover = std::min(0.008, gap / 2);
    note(r.frequency, 0, std::min(framesFor(r.gapMs), b.size()), [gap, handover](double t) {
        return rise(t, 0.002) * std::exp(-t / 0.2) * fall(t, gap - handover, handover);
    });
    // The second note falls to e^-4.5, about 1 %, by the end: with 540 ms in total and a gap of 90
    // ms the time constant is 100 ms.
    double tau2 = (total - gap) / 4.5;
    note(r.secondFrequency, std::min(framesFor(r.gapMs), b.size()), b.size(),
         [tau2](double t) { return rise(t, 0.002) * std::exp(-t / tau2); });
    finishOneShot(w, r.volume);
}

// Rests count as well, since they take up time like notes.
double musicBeats(const std::vector<MusicNote>& part) {
    double sum = 0;
    for (const MusicNote& n : part) sum += n.beats;
    return sum;
}

// Adds to `pitches` rather than setting it, so the caller's limit covers notes and pads together.
// Rests add nothing to it.
Status checkPart(const char* name, const std::vector<MusicNote>& part, size_t& pitches) {
    if (part.size() > 1024) return fieldError(name, "more than 1024 entries");
    for (size_t i = 0; i < part.size(); ++i) {
        std::string f = std::string(name) + "[" + std::to_string(i) + "]";
        if (part[i].hz.size() > 8) return fieldError(f, "more than 8 pitches in one chord");
        for (double hz : part[i].hz) BV_TRY(pitchInRange(f, hz));
        BV_TRY(inRange(f, part[i].beats, 1.0 / 64, 64));
        pitches += part[i].hz.size();
    }
    return {};
}

Status check(const MusicRecipe& r) {
    BV_TRY(inRange("tempo", r.tempo, 20, 300));
    size_t pitches = 0;
    BV_TRY(checkPart("notes", r.notes, pitches));
    BV_TRY(checkPart("pads", r.pads, pitches));
    if (pitches == 0) return fieldError("notes", "music needs notes or pads to play");
    if (pitches > 2048) return fieldError("notes", "more than 2048 pitches in all");
    double content = std::max(musicBeats(r.notes), musicBeats(r.pads));
    // Zero means the loop is as long as its longer part. A larger value adds silence at the end,
    // in which only tails are heard; a smaller one would cut notes off and is refused.
    if (r.beats != 0) {
        BV_TRY(inRange("beats", r.beats, 1.0 / 64, 10000));
        if (r.beats < content)
            return fieldError("beats", "shorter than the notes (" + fmt(content) + " beats)");
    }
    // Beats to milliseconds: 16 beats at tempo 76 last about 12632 ms.
    double ms = std::max(r.beats, content) * 60000.0 / r.tempo;
    if (ms > kSynthMaxDurationMs)
        return fieldError(
            "beats", "the loop lasts " + fmt(ms) + " ms, more than " + fmt(kSynthMaxDurationMs));
    return inRange("volume", r.volume, 0, 1);
}

// Voices of the music write modulo the loop length, so a tail ringing past
// the end sounds at the start: the loop joins without a seam. The pitches
// of a chord share their envelope, worked out once a frame for all of them.

// Plucked notes: five harmonics, each dying on its own, damped at the note's end.
void addPlucks(Work& w, size_t start, const std::vector<double>& pitches, double seconds,
               double gain, double pan) {
    static constexpr double kAmps[] = {1.0, 0.45, 0.22, 0.1, 0.05};
    double gl, gr;
    panGains(pan, gl, gr);
    // Very short notes still ring for 120 ms before damping. With the damping time added, a note
    // of 0.5 s sounds for 0.85 s and so overlaps what follows.
    double dampAt = std::max(seconds, 0.12);
    const double dampLen = 0.35;
    size_t len = framesFor((dampAt + dampLen) * 1000);
    // Kept as a small state per harmonic, so a whole chord runs in one pass and shares one
    // envelope.
    struct Harmonic {
        Phasor osc;
        double env, step;
    };
    std::vector<std::vector<Harmonic>> voices;
    for (double hz : pitches) {
        std::vector<Harmonic> hs;
        for (int k = 1; k <= 5; ++k) {
            // Harmonics only go up from here, so the first one too high ends the list.
            if (k * hz >= kTopHz) break;
            // Time constants for harmonics 1 to 5 are about 0.70, 0.39, 0.27, 0.21 and 0.17
            // seconds, so the tone grows duller as it rings.
            double tau = 0.7 / (1.0 + 0.8 * (k - 1));
            hs.push_back(
                {Phasor(k * hz), kAmps[k - 1] * gain, std::exp(-1.0 / (tau * kSynthRate))});
        }
        voices.push_back(std::move(hs));
    }
    Buffer& b = w.b;
    // The voices are copied into the pass and advance there. The two vectors are scratch space for
    // the current block, kept so that later blocks can reuse their memory.
    addPass(w, len,
            [&b, start, dampAt, dampLen, gl, gr, voices, rise6 = std::vector<double>(),
             damp = std::vector<double>()](size_t from, size_t to) mutable {
                size_t n = b.size();
                rise6.resize(to - from);
                damp.resize(to - from);
                for (size_t i = from; i < to; ++i) {
                    double t = double(i) / kSynthRate;
                    rise6[i - from] = rise(t, 0.006);
                    damp[i - from] = fall(t, dampAt, dampLen);
                }
                for (auto& voice : voices) {
                    for (Harmonic& h : voice) {
                        // Finds the block's place in the loop again from `from`: with 100000
                        // frames and a start at 98000, the block beginning at 4096 writes from
                        // frame 2096. A voice longer than the loop goes round more than once,
                        // adding to itself.
                        size_t j = (start + from) % n;
                        for (size_t i = from; i < to; ++i) {
                            double x = h.env * rise6[i - from] * damp[i - from] * h.osc.next();
                            b.l[j] += x * gl;
                            b.r[j] += x * gr;
                            h.env *= h.step;
                            // Wrapping by comparison avoids a modulo per sample.
                            if (++j == n) j = 0;
                        }
                    }
                }
            });
}

// A soft pad: slightly detuned left and right for width, slow in and out.
void addPads(Work& w, size_t start, const std::vector<double>& pitches, double seconds,
             double gain) {
    // The swell takes 40 % of the chord, up to half a second: a 1 s chord rises over 0.4 s, and
    // from 1.25 s on it stays at 0.5 s.
    double attack = std::min(0.5, 0.4 * seconds);
    const double release = 0.9;
    // The release starts where the chord's written length ends, so it fades out under the rise of
    // the next one.
    size_t len = framesFor((seconds + release) * 1000);
    // The fundamental has separate left and right oscillators; the second and third harmonics are
    // shared. The flags switch off those at or above kTopHz.
    struct Voice {
        Phasor left, right, h2, h3;
        bool useH2, useH3;
    };
    std::vector<Voice> voices;
    // The sides differ by 0.12 % each way: 200 Hz sounds as 199.76 on the left and 200.24 on the
    // right, which beats slowly between the ears.
    for (double hz : pitches)
        voices.push_back({Phasor(hz * (1 - 0.0012)), Phasor(hz * (1 + 0.0012)), Phasor(2 * hz),
                          Phasor(3 * hz), 2 * hz < kTopHz, 3 * hz < kTopHz});
    Buffer& b = w.b;
    addPass(w, len,
            [&b, start, seconds, gain, attack, release, voices, env = std::vector<double>()](
                size_t from, size_t to) mutable {
                size_t n = b.size();
                env.resize(to - from);
                for (size_t i = from; i < to; ++i) {
                    double t = double(i) / kSynthRate;
                    env[i - from] = gain * rise(t, attack) * fall(t, seconds, release);
                }
                for (Voice& v : voices) {
                    size_t j = (start + from) % n;
                    for (size_t i = from; i < to; ++i) {
                        double e = env[i - from];
                        // Worked out once and added to both sides, so the upper harmonics stay in
                        // the centre. Calling next() separately for each side would advance these
                        // oscillators twice a frame.
                        double common = (v.useH2 ? 0.2 * v.h2.next() : 0.0) +
                                        (v.useH3 ? 0.06 * v.h3.next() : 0.0);
                        b.l[j] += e * (0.7 * v.left.next() + common);
                        b.r[j] += e * (0.7 * v.right.next() + common);
                        if (++j == n) j = 0;
                    }
                }
            });
}

void plan(Work& w, const MusicRecipe& r) {
    double beatSec = 60.0 / r.tempo;
    double beats = std::max({r.beats, musicBeats(r.notes), musicBeats(r.pads)});
    // At least one frame, because the voices take positions modulo the buffer size.
    w.b = Buffer(std::max<size_t>(framesFor(beats * beatSec * 1000), 1));
    double at = 0;
    for (const MusicNote& n : r.notes) {
        // An entry without pitches is a rest: it queues nothing and only moves the time on.
        if (!n.hz.empty())
            addPlucks(w, framesFor(at * beatSec * 1000), n.hz, n.beats * beatSec, 1.0, 0.15);
        // Time is kept in beats and turned into frames afresh for each entry, so rounding errors
        // do not add up along the part.
        at += n.beats;
    }
    at = 0;
    for (const MusicNote& n : r.pads) {
        if (!n.hz.empty()) addPads(w, framesFor(at * beatSec * 1000), n.hz, n.beats * beatSec, 0.3);
        at += n.beats;
    }
    // A constant shift keeps the loop seamless, unlike a filter.
    Buffer& b = w.b;
    // Queued after all voices, so the sums cover the finished mix, wrapped tails included. Each
    // channel has its own sum.
    for (std::vector<double>* ch : {&b.l, &b.r}) {
        auto sum = std::make_shared<double>(0.0);
        addPass(w, ch->size(), [ch, sum](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) *sum += (*ch)[i];
        });
        addPass(w, ch->size(), [ch, sum](size_t from, size_t to) {
            double mean = *sum / double(ch->size());
            for (size_t i = from; i < to; ++i) (*ch)[i] -= mean;
        });
    }
    // Goes straight to the conversion: the end fade of finishOneShot would be heard as a dip each
    // time the loop comes round.
    toPcm(w, r.volume);
}

// ---- Reading recipes --------------------------------------------------------

// Reads the fields of one recipe map, remembering which were read so any
// field left over can be reported as unknown.
class Fields {
public:
    // Only a reference to the map is kept, so the map must outlive this reader.
    Fields(const ValueMap& map, std::string kind) : map_(map), kind_(std::move(kind)) {}

    // The field's value, or null when it is absent (undefined or null).
    const Value* get(const std::string& key) {
        // Marked before the lookup, so a known field set to null counts as read and leftovers()
        // does not complain about it.
        used_.insert(key);
        auto it = map_.find(key);
        if (it == map_.end() || !it->second.isPresent()) return nullptr;
        return &it->second;
    }

    // An absent field is no error and leaves `out` alone, so the default already in the recipe
    // struct stands.
    Status number(const std::string& key, double& out) {
        const Value* v = get(key);
        if (!v) return {};
        if (!v->isNumber())
            return fieldError(key, std::string("expected a number, got ") + v->kindName());
        out = v->asReal();
        return {};
    }

    Status pitch(const std::string& key, double& out) {
        const Value* v = get(key);
        if (!v) return {};
        return readPitch(key, *v, out);
    }

    // Call it after all fields have been read, or valid ones are reported. An unknown key holding
    // null is still refused; only undefined values are passed over.
    Status leftovers() const {
        for (const auto& [key, v] : map_) {
            if (used_.count(key) || v.isUndefined()) continue;
            return fieldError(key, "not a field of a " + kind_ + " sound");
        }
        return {};
    }

    // Static so that list entries, which are not fields of the map themselves, go through the same
    // conversion; `key` only names the place in messages.
    static Status readPitch(const std::string& key, const Value& v, double& out) {
        if (v.isNumber()) {
            out = v.asReal();
            return {};
        }
        if (v.isText()) {
            auto hz = noteFrequency(v.asText());
            if (!hz.ok()) return fieldError(key, hz.error());
            out = hz.value();
            return {};
        }
        return fieldError(key, std::string("expected Hz or a note name, got ") + v.kindName());
    }

private:
    const ValueMap& map_;
    std::string kind_;
    std::set<std::string> used_;
};

Status readCommon(Fields& f, double& volume, double& pan) {
    BV_TRY(f.number("volume", volume));
    return f.number("pan", pan);
}

// Each entry is [pitches, beats]. Text is split at spaces into a chord, so "C3 G3 E4" gives three
// pitches; a number gives one. An absent part leaves the list as it was.
Status readPart(Fields& f, const char* key, std::vector<MusicNote>& out) {
    const Value* v = f.get(key);
    if (!v) return {};
    if (!v->isList()) return fieldError(key, std::string("expected a list, got ") + v->kindName());
    if (v->size() > 1024) return fieldError(key, "more than 1024 entries");
    for (size_t i = 0; i < v->size(); ++i) {
        std::string name = std::string(key) + "[" + std::to_string(i) + "]";
        Value e = v->at(i);
        if (!e.isList() || e.size() != 2 || !e.at(1).isNumber())
            return fieldError(name, "expected [pitches, beats]");
        MusicNote note;
        note.beats = e.at(1).asReal();
        Value p = e.at(0);
        if (p.isText()) {
            std::istringstream words(p.asText());
            std::string word;
            while (words >> word) {
                // A dash adds no pitch, so ["-", 2] becomes a rest of two beats.
                if (word == "-") continue;
                auto hz = noteFrequency(word);
                if (!hz.ok()) return fieldError(name, hz.error());
                note.hz.push_back(hz.value());
            }
        } else {
            double hz = 0;
            BV_TRY(Fields::readPitch(name, p, hz));
            note.hz.push_back(hz);
        }
        out.push_back(std::move(note));
    }
    return {};
}

// Meant for failed statuses only, as it carries over the error text.
Result<SoundRecipe> fromStatus(Status s) {
    return Result<SoundRecipe>::fail(s.error());
}

}  // namespace

// Takes a capital letter, up to two sharps or flats, and one octave digit or -1. A4 is (4 + 1) *
// 12 + 9 = 69, which gives 440 Hz; C4 is 60, about 261.6 Hz. Anything else is an error naming the
// text.
Result<double> noteFrequency(const std::string& name) {
    static const int kClass[] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
    auto bad = [&] { return Result<double>::fail("'" + name + "' is not a note name"); };
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return bad();
    int semis = kClass[name[0] - 'A'];
    size_t i = 1;
    // Stopping before index 3 allows two accidentals at most; a third is left over and fails the
    // length test below.
    while (i < name.size() && (name[i] == '#' || name[i] == 'b') && i < 3)
        semis += name[i++] == '#' ? 1 : -1;
    bool negative = i < name.size() && name[i] == '-';
    if (negative) ++i;
    // Exactly one character must remain. The length is tested first, so the digit tests do not
    // read past the end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return bad();
    int octave = name[i] - '0';
    if (negative) {
        if (octave != 1) return bad();
        octave = -1;
    }
    int midi = (octave + 1) * 12 + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Checks the structure, types and field names, not the numeric ranges, so a result from here may
// still be refused by checkSoundRecipe.
Result<SoundRecipe> parseSoundRecipe(const Value& recipe) {
    if (!recipe.isMap())
        return Result<SoundRecipe>::fail(std::string("sound recipe: expected a map, got ") +
                                         recipe.kindName());
    Value kindValue = recipe.get("kind");
    if (!kindValue.isText()) return fromStatus(fieldError("kind", "missing or not text"));
    const std::string& kind = kindValue.asText();
    Fields f(*recipe.map(), kind);
    // Marks the key as read; otherwise leftovers() would report it as unknown.
    f.get("kind");
    Status s;
    SoundRecipe out;
    if (kind == "click") {
        ClickRecipe r;
        // Each step runs only if the one before succeeded, so s ends up holding the first error.
        // The other kinds chain their fields the same way.
        if ((s = f.pitch("frequency", r.frequency)) && (s = f.number("durationMs", r.durationMs)))
            s = readCommon(f, r.volume, r.pan);
        out = r;
    } else if (kind == "tone") {
        ToneRecipe r;
        if ((s = f.pitch("frequency", r.frequency)) &&
            (s = f.pitch("endFrequency", r.endFrequency)) &&
            (s = f.number("durationMs", r.durationMs)) && (s = f.number("attackMs", r.attackMs)) &&
            (s = f.number("decayMs", r.decayMs)) && (s = f.number("sustain", r.sustain)) &&
            (s = f.number("releaseMs", r.releaseMs)) && (s = readCommon(f, r.volume, r.pan))) {
            if (const Value* w = f.get("wave")) {
                std::string name = w->asText();
                if (name == "sine")
                    r.wave = ToneRecipe::Wave::Sine;
                else if (name == "triangle")
                    r.wave = ToneRecipe::Wave::Triangle;
                else if (name == "square")
                    r.wave = ToneRecipe::Wave::Square;
                else
                    s = fieldError("wave", "expected \"sine\", \"triangle\" or \"square\"");
            }
        }
        out = r;
    } else if (kind == "chime") {
        ChimeRecipe r;
        if (const Value* notes = f.get("notes")) {
            if (!notes->isList()) {
                s = fieldError("notes", std::string("expected a list, got ") + notes->kindName());
            } else if (notes->size() > 64) {
                s = fieldError("notes", "more than 64 notes");
            } else {
                // Defaults are replaced only when the recipe gives a list of its own, and then as
                // a whole.
                r.notes.clear();
                for (size_t i = 0; s && i < notes->size(); ++i) {
                    double hz = 0;
                    s = Fields::readPitch("notes[" + std::to_string(i) + "]", notes->at(i), hz);
                    r.notes.push_back(hz);
                }
            }
        }
        // Tested again so a failure in the notes is not overwritten by reading the partials.
        if (s) {
            if (const Value* parts = f.get("partials")) {
                if (!parts->isList() || parts->size() > 16) {
                    s = fieldError("partials", "expected a list of up to 16 [ratio, amplitude]");
                } else {
                    r.partials.clear();
                    for (size_t i = 0; s && i < parts->size(); ++i) {
                        Value p = parts->at(i);
                        if (!p.isList() || p.size() != 2 || !p.at(0).isNumber() ||
                            !p.at(1).isNumber()) {
                            s = fieldError("partials[" + std::to_string(i) + "]",
                                           "expected [ratio, amplitude]");
                        } else {
                            r.partials.push_back({p.at(0).asReal(), p.at(1).asReal()});
                        }
                    }
                }
            }
        }
        if (s && (s = f.number("spacingMs", r.spacingMs)) && (s = f.number("decayMs", r.decayMs)) &&
            (s = f.number("durationMs", r.durationMs)))
            s = readCommon(f, r.volume, r.pan);
        out = r;
    } else if (kind == "whoosh") {
        WhooshRecipe r;
        if ((s = f.number("durationMs", r.durationMs)) && (s = f.pitch("fromHz", r.fromHz)) &&
            (s = f.pitch("toHz", r.toHz)) && (s = f.number("resonance", r.resonance)) &&
            (s = readCommon(f, r.volume, r.pan)) && (s = f.number("panTo", r.panTo))) {
            if (const Value* seed = f.get("seed")) {
                if (seed->isInt())
                    r.seed = uint64_t(seed->asInt());
                else
                    s = fieldError("seed",
                                   std::string("expected an integer, got ") + seed->kindName());
            }
        }
        out = r;
    } else if (kind == "coin") {
        CoinRecipe r;
        if ((s = f.pitch("frequency", r.frequency)) &&
            (s = f.pitch("secondFrequency", r.secondFrequency)) &&
            (s = f.number("gapMs", r.gapMs)) && (s = f.number("durationMs", r.durationMs)))
            s = readCommon(f, r.volume, r.pan);
        out = r;
    } else if (kind == "music") {
        MusicRecipe r;
        if ((s = f.number("tempo", r.tempo)) && (s = readPart(f, "notes", r.notes)) &&
            (s = readPart(f, "pads", r.pads)) && (s = f.number("beats", r.beats)))
            s = f.number("volume", r.volume);
        out = r;
    } else {
        return fromStatus(fieldError(
            "kind", "unknown kind '" + kind + "' (click, tone, chime, whoosh, coin or music)"));
    }
    if (!s) return fromStatus(s);
    // Runs last, when the chosen branch has asked for all its fields; a wrong type is therefore
    // reported ahead of an unknown name.
    if (Status left = f.leftovers(); !left) return fromStatus(left);
    return out;
}

// The type held in the variant picks the check() overload, so a new recipe kind needs one, and a
// plan() overload as well.
Status checkSoundRecipe(const SoundRecipe& recipe) {
    return std::visit([](const auto& r) { return check(r); }, recipe);
}

struct Synthesis::Job {
    // Planned at the first step: planning takes the sound's buffers, and a
    // library defines all its sounds at once, at its load.
    std::optional<SoundRecipe> recipe;
    Work work;
    // The pass being run and the next frame within it.
    size_t pass = 0, at = 0;
};

Synthesis::Synthesis(std::unique_ptr<Job> job) : job_(std::move(job)) {}
// Defined here, where Job is a complete type, because the owning pointer needs that to delete it.
Synthesis::~Synthesis() = default;

// Refuses a recipe out of range before any work is set up. The job keeps its own copy, so the
// caller's recipe may go away afterwards.
Result<std::unique_ptr<Synthesis>> Synthesis::start(const SoundRecipe& recipe) {
    using R = Result<std::unique_ptr<Synthesis>>;
    if (Status s = checkSoundRecipe(recipe); !s) return R::fail(s.error());
    auto job = std::make_unique<Job>();
    job->recipe = recipe;
    return std::unique_ptr<Synthesis>(new Synthesis(std::move(job)));
}

// The first call only plans; each later one runs a single block of one pass. Returns true once
// nothing is left, and further calls then change nothing.
bool Synthesis::step() {
    Job& j = *job_;
    if (j.recipe) {
        std::visit([&j](const auto& r) { plan(j.work, r); }, *j.recipe);
        // The recipe can go because the queued passes hold copies of what they need from it.
        // Clearing it is also what tells the next call that planning is over.
        j.recipe.reset();
        return done();
    }
    std::vector<Pass>& passes = j.work.passes;
    if (j.pass < passes.size()) {
        Pass& p = passes[j.pass];
        // Blocks are counted from the start of each pass: 10000 frames run as 4096, 4096 and 1808.
        size_t to = std::min(j.at + kBlock, p.frames);
        p.run(j.at, to);
        j.at = to;
        if (j.at >= p.frames) {
            p.run = nullptr;  // what the pass kept goes now
            ++j.pass;
            j.at = 0;
        }
    }
    return done();
}

bool Synthesis::done() const {
    // The recipe is tested too, because before planning the list of passes is empty and would look
    // finished.
    return !job_->recipe && job_->pass >= job_->work.passes.size();
}

// Gives an empty result while work remains and leaves the job untouched, so it can go on. When
// finished, it frees the working buffer and moves the samples out, so they can be taken once.
Pcm Synthesis::take() {
    if (!done()) return {};
    job_->work.b = Buffer();
    return std::move(job_->work.pcm);
}

Result<Pcm> synthesize(const SoundRecipe& recipe) {
    auto job = Synthesis::start(recipe);
    if (!job.ok()) return Result<Pcm>::fail(job.error());
    // Runs the same blocks as stepping between frames would, so both ways give the same samples.
    while (!job.value()->step()) {
    }
    return job.value()->take();
}

Result<Pcm> synthesize(const Value& recipe) {
    auto parsed = parseSoundRecipe(recipe);
    if (!parsed.ok()) return Result<Pcm>::fail(parsed.error());
    return synthesize(parsed.value());
}

// In each music loop both parts add up to 16 beats and no "beats" field is given, so that is the
// loop length: about 12.6 s, 15 s and 9.6 s at tempos 76, 64 and 100. Lengthening one part
// stretches the loop and leaves the other silent at the end.
Value builtinSoundRecipes() {
    // Calm loops: pads hold one chord a bar, plucked notes on top.
    static const char* kRecipes = R"json({
  "click":   {"kind": "click"},
  "chime":   {"kind": "chime", "notes": ["A5"], "durationMs": 1400},
  "whoosh":  {"kind": "whoosh", "durationMs": 420, "fromHz": 350, "toHz": 2800, "seed": 11},
  "coin":    {"kind": "coin"},
  "success": {"kind": "chime", "notes": ["C5", "E5", "G5", "C6"], "spacingMs": 110,
              "decayMs": 600, "durationMs": 1500},
  "error":   {"kind": "tone", "frequency": "E4", "endFrequency": "A3", "durationMs": 320,
              "wave": "triangle", "attackMs": 12, "releaseMs": 120},
  "pickup":  {"kind": "tone", "frequency": "A5", "endFrequency": "E6", "durationMs": 140,
              "attackMs": 6, "releaseMs": 70},
  "drop":    {"kind": "tone", "frequency": "E5", "endFrequency": "A4", "durationMs": 160,
              "wave": "triangle", "attackMs": 4, "releaseMs": 90},
  "door":    {"kind": "whoosh", "durationMs": 650, "fromHz": 1200, "toHz": 180,
              "resonance": 2.5, "seed": 23, "pan": 0.2, "panTo": -0.2},
  "music_menu": {"kind": "music", "tempo": 76, "volume": 0.6,
    "pads":  [["C3 G3 E4", 4], ["A2 E3 C4", 4], ["F2 C3 A3", 4], ["G2 D3 B3", 4]],
    "notes": [["E5", 1], ["G5", 1], ["C6", 2],
              ["A5", 1], ["G5", 1], ["E5", 2],
              ["F5", 1], ["A5", 1], ["C6", 1], ["A5", 1],
              ["G5", 1.5], ["F5", 0.5], ["D5", 2]]},
  "music_level": {"kind": "music", "tempo": 64, "volume": 0.55,
    "pads":  [["A2 E3 C4", 4], ["F2 C3 A3", 4], ["D3 A3 F4", 4], ["E2 B2 G#3", 4]],
    "notes": [["A4", 2], ["C5", 1], ["E5", 1],
              ["-", 2], ["D5", 1], ["C5", 1],
              ["A4", 2], ["F4", 2],
              ["-", 1], ["E4", 1], ["G#4", 1], ["B4", 1]]},
  "music_congrats": {"kind": "music", "tempo": 100, "volume": 0.6,
    "pads":  [["F3 A3 C4", 4], ["C3 G3 E4", 4], ["D3 A3 F4", 4], ["Bb2 F3 D4", 2],
              ["C3 G3 E4", 2]],
    "notes": [["F5", 0.5], ["A5", 0.5], ["C6", 1], ["A5", 0.5], ["C6", 0.5], ["F6", 1],
              ["E5", 0.5], ["G5", 0.5], ["C6", 1], ["G5", 0.5], ["C6", 0.5], ["E6", 1],
              ["D5", 0.5], ["F5", 0.5], ["A5", 1], ["F5", 0.5], ["A5", 0.5], ["D6", 1],
              ["Bb5", 1], ["D6", 1], ["C6", 1], ["G5", 1]]}
})json";
    auto parsed = parseJson(kRecipes);
    // If the text does not parse, callers get an empty map and therefore no built-in sounds,
    // rather than an error.
    return parsed.ok() ? parsed.value() : Value::newMap();
}

}  // namespace bv
