// The shell's music and effect sounds follow their switches, and each music
// start silences everything first.
#include <gtest/gtest.h>

#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

class ShellSounds : public ShellTest {
protected:
    Launch& home() {
        Launch& a = relaunch();
        a.start();
        a.toHome();
        a.sound.clearLog();
        return a;
    }
    static std::vector<std::string> played(const Launch& a) {
        std::vector<std::string> out;
        for (const auto& e : a.sound.log())
            if (e.type == SoundEvent::Type::Play) out.push_back(e.name);
        return out;
    }
    static const SoundEvent* lastPlay(const Launch& a) {
        const SoundEvent* last = nullptr;
        for (const auto& e : a.sound.log())
            if (e.type == SoundEvent::Type::Play) last = &e;
        return last;
    }
};

TEST_F(ShellSounds, TheChainStartsTheMenuMusicEndlesslyAtItsVolume) {
    Launch& a = relaunch();
    a.start();
    a.toHome();
    const SoundEvent* music = nullptr;
    for (const auto& e : a.sound.log())
        if (e.type == SoundEvent::Type::Play && e.name == "bgSnd") music = &e;
    ASSERT_TRUE(music);
    EXPECT_DOUBLE_EQ(music->volume, 0.3);
    EXPECT_LT(music->loops, 0);
    EXPECT_TRUE(a.sound.playing(a.shell->mySoundChanel));
}

TEST_F(ShellSounds, EachMusicStartSilencesTheOtherTrack) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.bgSoundFunCong();
    EXPECT_FALSE(a.sound.playing(s.mySoundChanel));
    EXPECT_TRUE(a.sound.playing(s.mySoundChanel2));
    EXPECT_DOUBLE_EQ(lastPlay(a)->volume, 0.5);
    s.bgSoundFun();
    EXPECT_FALSE(a.sound.playing(s.mySoundChanel2));
    EXPECT_TRUE(a.sound.playing(s.mySoundChanel));
}

TEST_F(ShellSounds, MusicOffStillSilencesEverything) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.ClickSoundFun();
    auto click = a.sound.channels();
    ASSERT_FALSE(click.empty());
    s.bgsoundoff = false;
    s.bgSoundFun();
    EXPECT_TRUE(a.sound.channels().empty());
    EXPECT_EQ(played(a), std::vector<std::string>{"clickingSnd"});
}

TEST_F(ShellSounds, EffectsOffSilencesClicksButNotTheMusic) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.effectsoundoff = false;
    s.ClickSoundFun();
    s.coinSound();
    s.Playsound("coincollect");
    EXPECT_TRUE(played(a).empty());
    EXPECT_TRUE(a.sound.playing(s.mySoundChanel));
    s.effectsoundoff = true;
    s.coinSound();
    s.Playsound("no-such-sound");  // an unknown name does nothing
    EXPECT_EQ(played(a), std::vector<std::string>{"coinsnd1"});
}

TEST_F(ShellSounds, GetClassMakesAFreshInstanceEachTimeAndNothingForUnknownNames) {
    Launch& a = home();
    auto one = a.shell->getClass("Two");
    auto two = a.shell->getClass("Two");
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_EQ(a.shell->getClass("NotThere"), nullptr);
}

}  // namespace
}  // namespace bv::test
