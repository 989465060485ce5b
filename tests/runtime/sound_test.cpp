/*
 * Tests two sound players that share the SoundSystem interface. RecordingSoundSystem runs on a
 * hand-driven Clock and delivers completions from clock.advance(); SdlSoundSystem delivers them
 * from update(), with or without a device. Tests define generated tones of known length, play them
 * and compare positions, completions and logged events with times worked out from loops and start
 * offset. Completions are noted as "channel@time", so one comparison covers which channel ended,
 * when, and in what order. Device tests run in real time and therefore check ranges where the
 * others check exact values.
 */
#include "runtime/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace bv {
namespace {

// A quiet sine of exactly `ms` milliseconds.
std::shared_ptr<const Pcm> tone(double ms, int rate = 44100, int channels = 2) {
    auto pcm = std::make_shared<Pcm>();
    pcm->rate = rate;
    pcm->channels = channels;
    // Rounding, not truncation, keeps a tiny floating-point error from dropping a frame and making
    // the tone shorter than asked.
    size_t frames = size_t(std::llround(ms * rate / 1000.0));
    pcm->samples.resize(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm->samples[i * size_t(channels) + size_t(c)] =
                int16_t(3000 * std::sin(6.283185307 * 440.0 * double(i) / rate));
    return pcm;
}

// loops counts the passes after the first, so 0 plays once, and -1 repeats without end.
PlayOptions opts(int loops = 0, double startMs = 0, double volume = 1,
                 std::function<void(ChannelId)> onComplete = {}) {
    PlayOptions o;
    o.loops = loops;
    o.startMs = startMs;
    o.volume = volume;
    o.onComplete = std::move(onComplete);
    return o;
}

using Type = SoundEvent::Type;

// Returns copies in log order, so a result stays as it was while later calls add events.
std::vector<SoundEvent> eventsOf(const RecordingSoundSystem& s, Type type) {
    std::vector<SoundEvent> out;
    for (const SoundEvent& e : s.log())
        if (e.type == type) out.push_back(e);
    return out;
}

struct RecordingTest : ::testing::Test {
    RecordingTest() {
        sounds.define("beep", tone(500));
        sounds.define("song", tone(2000));
        clock.advance(1000);  // so times are not all zero
    }
    Clock clock;
    // Declared after the clock because it uses it: members are built in this order and destroyed
    // in reverse, so the clock is still there when the player goes.
    RecordingSoundSystem sounds{clock};
    std::vector<std::string> done;  // "channel@time" of each completion
    // Replaces whatever callback the options had. The time is read when the callback runs, so a
    // long advance still notes the moment the sound ended: a beep played at 1000 is noted at 1500
    // even if the clock is moved by 1300 at once.
    PlayOptions noting(PlayOptions o = {}) {
        o.onComplete = [this](ChannelId id) {
            done.push_back(std::to_string(id) + "@" + std::to_string(clock.now()));
        };
        return o;
    }
};

TEST_F(RecordingTest, PlayIsLoggedAndPositionFollowsTheClock) {
    // Time stands still between calls to advance, so the position is exactly 0 after the play and
    // exactly 120 after 120 ms.
    ChannelId ch = sounds.play("beep", opts(0, 0, 0.4));
    ASSERT_NE(ch, 0u);
    EXPECT_TRUE(sounds.playing(ch));
    EXPECT_EQ(sounds.positionMs(ch), 0);
    clock.advance(120);
    EXPECT_EQ(sounds.positionMs(ch), 120);
    auto plays = eventsOf(sounds, Type::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "beep");
    EXPECT_EQ(plays[0].channel, ch);
    EXPECT_EQ(plays[0].volume, 0.4);
    EXPECT_EQ(plays[0].timeMs, 1000);
    auto now = sounds.channels();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].name, "beep");
    EXPECT_EQ(now[0].volume, 0.4);
    EXPECT_EQ(now[0].positionMs, 120);
}

struct Timing {
    int loops;
    double startMs;
    // The start is held to 0..500, giving (500 - start) + loops * 500. Start 200 with 2 loops is
    // 300 + 1000 = 1300; start 9000 with no loops is 0; start -50 counts as 0 and gives 500.
    int64_t endsAfter;  // ms after the play
};

class RecordingCompletion : public RecordingTest, public ::testing::WithParamInterface<Timing> {};

// The 500 ms beep: the first pass from startMs, then `loops` full passes.
TEST_P(RecordingCompletion, ArrivesExactlyWhenThePassesAreOver) {
    const Timing& t = GetParam();
    ChannelId ch = sounds.play("beep", noting(opts(t.loops, t.startMs)));
    // One millisecond early the sound must still be playing. An ending due at once has no such
    // moment, so this check is skipped for it.
    if (t.endsAfter > 0) {
        clock.advance(t.endsAfter - 1);
        EXPECT_TRUE(sounds.playing(ch));
        EXPECT_TRUE(done.empty());
    }
    // advance(0) moves no time but still delivers what is already due, which is how a play started
    // at or past the end completes.
    clock.advance(t.endsAfter > 0 ? 1 : 0);
    EXPECT_FALSE(sounds.playing(ch));
    EXPECT_EQ(done, (std::vector<std::string>{std::to_string(ch) + "@" +
                                              std::to_string(1000 + t.endsAfter)}));
    EXPECT_EQ(sounds.positionMs(ch), 500);  // played out: at its end
    // Running well past the end shows that the completion was used up and is not repeated.
    clock.advance(5000);
    EXPECT_EQ(done.size(), 1u) << "completion delivered twice";
    ASSERT_EQ(eventsOf(sounds, Type::Complete).size(), 1u);
    EXPECT_EQ(eventsOf(sounds, Type::Complete)[0].timeMs, 1000 + t.endsAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordingCompletion,
                         ::testing::Values(Timing{0, 0, 500}, Timing{1, 0, 1000},
                                           Timing{3, 0, 2000}, Timing{0, 200, 300},
                                           Timing{2, 200, 1300}, Timing{0, 500, 0},
                                           Timing{0, 9000, 0}, Timing{1, 500, 500},
                                           Timing{0, -50, 500}));

TEST_F(RecordingTest, EndlessLoopsKeepPlayingAndWrapThePosition) {
    ChannelId forever = sounds.play("beep", noting(opts(-1, 200)));
    // This is a finite count, but 2^31 passes of 2000 ms come to about 4.3 million million ms. The
    // end time needs 64 bits; in 32 it would wrap and could end the sound early.
    ChannelId huge = sounds.play("song", noting(opts(std::numeric_limits<int>::max())));
    clock.advance(450);
    EXPECT_EQ(sounds.positionMs(forever), 150);  // 200 + 450 wraps past 500
    clock.advance(3600 * 1000);
    EXPECT_TRUE(sounds.playing(forever));
    EXPECT_TRUE(sounds.playing(huge));
    // An hour is a whole number of 500 ms and of 2000 ms passes, so the positions are again 150
    // and 450.
    EXPECT_EQ(sounds.positionMs(forever), std::fmod(200.0 + 450 + 3600 * 1000, 500));
    EXPECT_EQ(sounds.positionMs(huge), std::fmod(450.0 + 3600 * 1000, 2000));
    EXPECT_TRUE(done.empty());
}

// Music resumes where it stopped: the position holds after stop.
TEST_F(RecordingTest, StopEndsWithoutCompletionAndKeepsThePosition) {
    ChannelId music = sounds.play("song", noting(opts(-1)));
    ChannelId effect = sounds.play("beep", noting());
    clock.advance(1300);
    EXPECT_FALSE(sounds.playing(effect));  // ran out at 500
    // The clock reads 2300 here. The effect ended by itself at 1500 and reported it, while the
    // stopped music reports no completion, and its position stays 1300 however far time moves on.
    sounds.stop(music);
    EXPECT_FALSE(sounds.playing(music));
    clock.advance(10000);
    EXPECT_EQ(sounds.positionMs(music), 1300);
    EXPECT_EQ(done, (std::vector<std::string>{std::to_string(effect) + "@1500"}));

    // Resuming is a new play on a new channel that starts at the old position: 1300 + 900 = 2200,
    // which wraps past 2000 to 200.
    ChannelId resumed = sounds.play("song", opts(-1, sounds.positionMs(music)));
    clock.advance(900);
    EXPECT_EQ(sounds.positionMs(resumed), 200);
    ASSERT_EQ(eventsOf(sounds, Type::Stop).size(), 1u);
    EXPECT_EQ(eventsOf(sounds, Type::Stop)[0].name, "song");
    EXPECT_EQ(eventsOf(sounds, Type::Stop)[0].timeMs, 2300);
}

// Stopping everything keeps each channel's position but drops its pending completion, including
// those of the two beeps that would have ended by themselves.
TEST_F(RecordingTest, StopAllSilencesEveryChannelAtOnce) {
    std::vector<ChannelId> chans = {sounds.play("beep", noting()),
                                    sounds.play("song", noting(opts(-1))),
                                    sounds.play("beep", noting(opts(2)))};
    clock.advance(100);
    sounds.stopAll();
    for (ChannelId ch : chans) {
        EXPECT_FALSE(sounds.playing(ch));
        EXPECT_EQ(sounds.positionMs(ch), 100);
    }
    EXPECT_TRUE(sounds.channels().empty());
    clock.advance(5000);
    EXPECT_TRUE(done.empty());
    // Counted before the second stopAll(), so the check does not depend on whether an idle call is
    // logged as well.
    EXPECT_EQ(eventsOf(sounds, Type::StopAll).size(), 1u);
    sounds.stopAll();  // nothing playing: harmless
}

TEST_F(RecordingTest, VolumeIsClampedAndLogged) {
    // Volume is held to 0..1. NaN needs its own row because comparisons with it are false, so a
    // simple range test can let it through; it must become 0.
    const std::pair<double, double> cases[] = {
        {0.3, 0.3}, {1.5, 1.0}, {-1, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (auto [asked, kept] : cases) {
        ChannelId ch = sounds.play("song", opts(0, 0, asked));
        EXPECT_EQ(sounds.channels().back().volume, kept) << asked;
        // Moves the volume away first, so the next call has something to change; otherwise the
        // value kept from play() would pass the check by itself.
        sounds.setVolume(ch, 0.5);
        sounds.setVolume(ch, asked);
        EXPECT_EQ(sounds.channels().back().volume, kept) << asked;
        sounds.stop(ch);
    }
    auto sets = eventsOf(sounds, Type::SetVolume);
    // Two calls in each of four cases. The log is in call order, so the first entry is the 0.5 of
    // the first case.
    ASSERT_EQ(sets.size(), 8u);
    EXPECT_EQ(sets[0].volume, 0.5);
    EXPECT_EQ(sets[0].name, "song");
}

// Channel 0 means that nothing was played. Stopping, setting or asking about 0 or a number never
// handed out has no effect, reads as not playing and gives position 0.
TEST_F(RecordingTest, UnknownNamesAndChannelsAreHarmless) {
    ChannelId none = sounds.play("nope", noting());
    EXPECT_EQ(none, 0u);
    auto plays = eventsOf(sounds, Type::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "nope");  // the attempt shows in the log
    EXPECT_EQ(plays[0].channel, 0u);
    for (ChannelId ch : {ChannelId(0), ChannelId(777)}) {
        sounds.stop(ch);
        sounds.setVolume(ch, 0.2);
        EXPECT_FALSE(sounds.playing(ch));
        EXPECT_EQ(sounds.positionMs(ch), 0);
    }
    sounds.undefine("nope");
    clock.advance(1000);
    EXPECT_TRUE(done.empty());
}

// A module unloading takes its sounds and silences what of them plays.
TEST_F(RecordingTest, UndefineStopsOnlyThatSoundsChannels) {
    ChannelId a = sounds.play("beep", noting(opts(-1)));
    ChannelId b = sounds.play("beep", noting());
    ChannelId other = sounds.play("song", noting());
    clock.advance(100);
    // Both beeps stop without a completion, looping or not. The song keeps its own schedule and
    // ends at 1000 + 2000 = 3000.
    sounds.undefine("beep");
    EXPECT_FALSE(sounds.has("beep"));
    EXPECT_FALSE(sounds.playing(a));
    EXPECT_FALSE(sounds.playing(b));
    EXPECT_TRUE(sounds.playing(other));
    EXPECT_EQ(sounds.play("beep"), 0u);
    clock.advance(5000);
    EXPECT_EQ(done, (std::vector<std::string>{std::to_string(other) + "@3000"}));
}

// A channel keeps the samples it started with, so the first beep still lasts 500 ms after the name
// is given a 50 ms tone. A single advance reports the endings by due time, 1050 before 1500, not
// in the order of the plays.
TEST_F(RecordingTest, RedefiningLeavesPlayingChannelsTheirOldSound) {
    ChannelId old = sounds.play("beep", noting());
    sounds.define("beep", tone(50));
    ChannelId fresh = sounds.play("beep", noting());
    clock.advance(1000);
    EXPECT_EQ(done, (std::vector<std::string>{std::to_string(fresh) + "@1050",
                                              std::to_string(old) + "@1500"}));
    sounds.define("beep", nullptr);  // ignored
    EXPECT_TRUE(sounds.has("beep"));
}

TEST_F(RecordingTest, CompletionCallbackMayPlayAndStopAgain) {
    ChannelId music = sounds.play("song", opts(-1));
    int rounds = 0;
    // The function refers to itself and to rounds by reference, so both must exist until the last
    // completion. The third round starts no new beep, which ends the chain inside this test.
    std::function<void(ChannelId)> again = [&](ChannelId) {
        if (++rounds == 3) {
            sounds.stop(music);
            return;
        }
        sounds.play("beep", opts(0, 0, 1, again));
    };
    sounds.play("beep", opts(0, 0, 1, again));
    // One advance covers two endings, at 1500 and 2000, though the second beep is started by the
    // first one's callback. It must begin at the due time, not at the end of the advance, for the
    // third ending to fall on 2500, one millisecond later.
    clock.advance(1499);
    EXPECT_EQ(rounds, 2);
    EXPECT_TRUE(sounds.playing(music));
    clock.advance(1);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(sounds.playing(music));
}

// A sound without samples has passes of zero length, so repeating it would never move time
// forward; it completes once despite the endless loop.
TEST_F(RecordingTest, SilentSoundCompletesOnTheNextAdvanceEvenWhenLooping) {
    sounds.define("empty", std::make_shared<Pcm>());
    ChannelId ch = sounds.play("empty", noting(opts(-1)));
    EXPECT_NE(ch, 0u);
    EXPECT_TRUE(done.empty());  // never inside play()
    clock.advance(0);
    EXPECT_EQ(done, (std::vector<std::string>{std::to_string(ch) + "@1000"}));
}

// A playing sound leaves an entry on the clock, which outlives the player here. The entry must go
// with the player, or the clock would later call into a destroyed object.
TEST(RecordingSoundSystem, DestroyedPlayerLeavesNothingOnTheClock) {
    Clock clock;
    bool called = false;
    {
        RecordingSoundSystem sounds(clock);
        sounds.define("beep", tone(500));
        sounds.play("beep", opts(0, 0, 1, [&](ChannelId) { called = true; }));
    }
    clock.advance(1000);
    EXPECT_FALSE(called);
    EXPECT_FALSE(clock.untilNextDue().has_value());
}

// A name defined with a maker counts as present before the sound exists. The first play runs the
// maker, and later plays share the result.
TEST_F(RecordingTest, ASoundDefinedLaterIsMadeOnceWhenFirstPlayed) {
    int made = 0;
    sounds.defineLater("chime", [&] {
        ++made;
        return tone(300);
    });
    EXPECT_TRUE(sounds.has("chime"));
    EXPECT_EQ(made, 0);
    ChannelId a = sounds.play("chime", noting());
    ChannelId b = sounds.play("chime");
    EXPECT_EQ(made, 1);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    clock.advance(300);
    EXPECT_EQ(done, (std::vector<std::string>{std::to_string(a) + "@1300"}));

    // Replaced before it was ever played, the first maker never runs.
    int first = 0, second = 0;
    sounds.defineLater("late", [&] { return ++first, tone(100); });
    sounds.defineLater("late", [&] { return ++second, tone(100); });
    EXPECT_NE(sounds.play("late"), 0u);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // A maker that gives nothing leaves an unknown name, asked once.
    int tries = 0;
    // The empty result is remembered: the second play does not ask again, and has() turns false
    // although the name was defined.
    sounds.defineLater("broken", [&] { return ++tries, std::shared_ptr<const Pcm>(); });
    EXPECT_EQ(sounds.play("broken"), 0u);
    EXPECT_EQ(sounds.play("broken"), 0u);
    EXPECT_EQ(tries, 1);
    EXPECT_FALSE(sounds.has("broken"));
}

// A maker of a set number of pieces, counting the pieces asked of it.
struct Pieces : SoundSystem::Maker {
    Pieces(int n, double length) : left(n), ms(length) {}
    bool step() override {
        ++steps;
        return --left <= 0;
    }
    // Gives nothing while pieces remain, so a player that took the sound too early would have
    // nothing to play.
    std::shared_ptr<const Pcm> take() override { return left <= 0 ? tone(ms) : nullptr; }
    int left, steps = 0;
    double ms;
};

// Allows n pieces of work.
std::function<bool()> allow(int n) {
    return [n]() mutable { return n-- > 0; };
}

TEST_F(RecordingTest, SoundsAreMadeAheadInTheOrderDefinedAPieceAtATime) {
    auto first = std::make_shared<Pieces>(3, 300), second = std::make_shared<Pieces>(2, 200);
    auto played = std::make_shared<Pieces>(4, 100), gone = std::make_shared<Pieces>(2, 100);
    auto replaced = std::make_shared<Pieces>(2, 100), after = std::make_shared<Pieces>(1, 100);
    sounds.defineLater("first", first);
    sounds.defineLater("gone", gone);
    sounds.defineLater("second", second);
    sounds.defineLater("played", played);
    sounds.defineLater("replaced", replaced);
    // Defining the name again drops the first maker before any of its work is done, and undefining
    // a name does the same; both must end with zero steps.
    sounds.defineLater("replaced", after);
    sounds.undefine("gone");
    EXPECT_TRUE(sounds.preparing());

    // Two permitted pieces both go to the first sound, which needs three. The result is true
    // because work is left, and the next call continues with the third piece rather than starting
    // over.
    EXPECT_TRUE(sounds.prepare(allow(2)));
    EXPECT_EQ(first->steps, 2);
    EXPECT_EQ(second->steps, 0);
    // Played before it is made: what is left of it is made at the play.
    ChannelId c = sounds.play("played", noting());
    EXPECT_EQ(played->steps, 4);
    ASSERT_NE(c, 0u);

    // The allowance is larger than the four pieces left: one for first, two for second and one for
    // after. A false result means nothing remains to be made.
    EXPECT_FALSE(sounds.prepare(allow(100)));
    EXPECT_FALSE(sounds.preparing());
    EXPECT_EQ(first->steps, 3);
    EXPECT_EQ(second->steps, 2);
    EXPECT_EQ(played->steps, 4);
    EXPECT_EQ(gone->steps, 0);
    EXPECT_EQ(replaced->steps, 0);
    EXPECT_EQ(after->steps, 1);
    // Made ahead, a sound plays as long as it is, and is not made again.
    ChannelId d = sounds.play("first", noting());
    clock.advance(300);
    EXPECT_EQ(first->steps, 3);
    EXPECT_EQ(done,
              (std::vector<std::string>{std::to_string(c) + "@1100", std::to_string(d) + "@1300"}));
    // Nothing left: prepare asks for no time at all.
    EXPECT_FALSE(sounds.prepare([] {
        ADD_FAILURE() << "asked for time with nothing to make";
        return true;
    }));
}

TEST(SoundSystem, FactoryRecordsHeadlessAndDefinesFromRecipes) {
    Clock clock;
    auto sounds = makeSoundSystem(true, clock);
    ASSERT_NE(dynamic_cast<RecordingSoundSystem*>(sounds.get()), nullptr);
    EXPECT_TRUE(defineSound(*sounds, "click", builtinSoundRecipes().get("click")).ok());
    EXPECT_TRUE(sounds->has("click"));
    // Made when played: as long as the recipe says.
    ChannelId c = sounds->play("click");
    ASSERT_NE(c, 0u);
    EXPECT_TRUE(sounds->playing(c));
    // The length may have a fraction, which the conversion cuts off; one more millisecond puts the
    // clock past the end in either case.
    clock.advance(int64_t(synthesize(builtinSoundRecipes().get("click")).value().durationMs()) + 1);
    EXPECT_FALSE(sounds->playing(c));
    // The recipe is checked when it is defined, not at the first play. The error names both the
    // sound and the offending field, and the name stays undefined.
    Status bad = defineSound(*sounds, "oops", parseJson(R"({"kind":"tone","wave":1})").value());
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("oops"), std::string::npos) << bad.error();
    EXPECT_NE(bad.error().find("'wave'"), std::string::npos) << bad.error();
    EXPECT_FALSE(sounds->has("oops"));
}

// ---- SDL_mixer player ---------------------------------------------------------

// Silent (no device), on a fake clock: the same bookkeeping, but completions
// come only from update(), on the game thread.
struct SilentSdlTest : ::testing::Test {
    int64_t now = 5000;
    // false asks for no device. The time function reads now through this, so a test moves time by
    // changing that member, which is declared first because the player depends on it.
    SdlSoundSystem sounds{SdlSoundOptions{false, [this] { return now; }}};
    std::vector<std::string> done;
};

TEST_F(SilentSdlTest, TracksPositionsAndDeliversCompletionsFromUpdate) {
    EXPECT_FALSE(sounds.audible());
    EXPECT_FALSE(sounds.deviceError().empty());
    sounds.define("beep", tone(500));
    auto note = [this](ChannelId id) {
        done.push_back(std::to_string(id) + "@" + std::to_string(now));
    };
    ChannelId once = sounds.play("beep", opts(1, 100, 1, note));
    ChannelId forever = sounds.play("beep", opts(-1, 0, 1, note));
    // The rest of the first pass is 400 ms and one more pass is 500, so 900. The endless channel
    // has no end and does not count, which is why nothing is due once the other has finished.
    EXPECT_EQ(sounds.untilNextDue(), std::optional<int64_t>(900));
    now += 600;
    // 100 + 600 = 700 wraps to 200, and the channel started at 0 wraps to 100. Positions follow
    // the clock without a call to update().
    EXPECT_EQ(sounds.positionMs(once), 200);
    EXPECT_EQ(sounds.positionMs(forever), 100);
    now += 300;
    EXPECT_TRUE(done.empty()) << "completion outside update()";
    sounds.update();
    EXPECT_EQ(done, (std::vector<std::string>{std::to_string(once) + "@5900"}));
    EXPECT_FALSE(sounds.playing(once));
    EXPECT_TRUE(sounds.playing(forever));
    EXPECT_FALSE(sounds.untilNextDue().has_value());
    sounds.update();
    EXPECT_EQ(done.size(), 1u);
}

// A window's player is made without its device, opened after the first
// picture: whether the device opens or not, what plays goes on as it was,
// and the device is only tried once.
TEST_F(SilentSdlTest, ADeviceOpenedLaterLeavesWhatPlaysAsItWas) {
    sounds.define("beep", tone(500));
    auto note = [this](ChannelId id) {
        done.push_back(std::to_string(id) + "@" + std::to_string(now));
    };
    ChannelId once = sounds.play("beep", opts(0, 0, 1, note));
    ChannelId forever = sounds.play("beep", opts(-1, 0, 0.5));
    now += 200;
    sounds.openDevice();
    std::string error = sounds.deviceError();
    // Whether a device opens depends on the machine, so the test accepts both results but requires
    // them to agree: audible exactly when there is no error.
    EXPECT_EQ(sounds.audible(), error.empty()) << error;
    EXPECT_TRUE(sounds.playing(once));
    EXPECT_EQ(sounds.positionMs(once), 200);
    EXPECT_EQ(sounds.positionMs(forever), 200);
    sounds.openDevice();  // once is enough
    EXPECT_EQ(sounds.deviceError(), error);
    // A device sounds them on in real time; silent, they end by the clock.
    if (sounds.audible()) return sounds.stopAll();
    now += 300;
    sounds.update();
    EXPECT_EQ(done, (std::vector<std::string>{std::to_string(once) + "@5500"}));
    EXPECT_TRUE(sounds.playing(forever));
}

// The real device, through SDL's dummy driver (no hardware needed).
struct DeviceSdlTest : ::testing::Test {
    // The driver variable must be set before SDL opens its audio, so the player is created here
    // and not as a plain member. A skip in SetUp also keeps the test body from running.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sounds = std::make_unique<SdlSoundSystem>();
        if (!sounds->audible()) GTEST_SKIP() << "no audio: " << sounds->deviceError();
    }
    std::unique_ptr<SdlSoundSystem> sounds;
};

TEST_F(DeviceSdlTest, PlaysStopsAndResumesPartWay) {
    sounds->define("beep", tone(300));
    sounds->define("long", tone(2000));
    sounds->define("mono", tone(300, 22050, 1));  // converted to the device format
    ChannelId once = sounds->play("beep");
    ChannelId resume = sounds->play("long", opts(-1, 700, 0.5));
    ChannelId twice = sounds->play("long", opts(2, 400));
    ChannelId mono = sounds->play("mono", opts(0, 0, 0.3));
    for (ChannelId ch : {once, resume, twice, mono}) {
        EXPECT_NE(ch, 0u);
        EXPECT_TRUE(sounds->playing(ch));
    }
    sounds->setVolume(resume, 0.2);
    sounds->update();
    EXPECT_TRUE(sounds->playing(resume));
    sounds->stop(resume);
    EXPECT_FALSE(sounds->playing(resume));
    double at = sounds->positionMs(resume);
    // Real time passes here, so the position is only known to lie between its start at 700 and the
    // sound's length, where it wraps.
    EXPECT_GE(at, 700);
    EXPECT_LT(at, 2000);
    sounds->update();  // the halt's report is not a completion
    EXPECT_EQ(sounds->positionMs(resume), at);
    // The remaining 1600 ms and two passes of 2000 would last 5600 ms, so this channel stops
    // because its sound is removed, not because it ran out.
    sounds->undefine("long");
    EXPECT_FALSE(sounds->playing(twice));
    sounds->stopAll();
    EXPECT_TRUE(sounds->channels().empty());
    EXPECT_EQ(sounds->play("long"), 0u);
}

TEST_F(DeviceSdlTest, ManyChannelsAtOnceAndASecondPlayerStaysSilent) {
    sounds->define("beep", tone(1000));
    std::vector<ChannelId> chans;
    // SDL_mixer starts with 8 mixing channels, so 40 endless sounds at once require the player to
    // allocate more instead of refusing or cutting off earlier ones.
    for (int i = 0; i < 40; ++i) chans.push_back(sounds->play("beep", opts(-1)));
    for (ChannelId ch : chans) EXPECT_TRUE(sounds->playing(ch));
    EXPECT_EQ(sounds->channels().size(), 40u);

    // The first player still holds the device, so this one comes up silent. It still hands out
    // channels, and games need no separate path for it.
    SdlSoundSystem second;
    EXPECT_FALSE(second.audible());
    second.define("beep", tone(100));
    EXPECT_NE(second.play("beep"), 0u);  // silent, but it still plays by time
    sounds->stopAll();
    for (ChannelId ch : chans) EXPECT_FALSE(sounds->playing(ch));
}

}  // namespace
}  // namespace bv
