// The room's music, its two effect players and the in-level music, effects
// and pause buttons.
#include "tests/room/support/room_fixture.h"

namespace bv::test {
namespace {

class RoomSound : public RoomTest {
protected:
    // Reads the history since the last clearLog(), in playing order, so a test can check how often
    // a sound started and with what volume, start or channel. A sound that has since stopped still
    // counts.
    std::vector<SoundEvent> plays(const std::string& name) const {
        std::vector<SoundEvent> out;
        for (const auto& e : sound.log())
            if (e.type == SoundEvent::Type::Play && e.name == name) out.push_back(e);
        return out;
    }
    VisualPtr hudPart(const std::string& name) { return room->gameMc().mcGamePlayUI()->find(name); }
    // Looks at the channels open now, not at the log, so music that started and was stopped again
    // gives false.
    bool musicPlaying() const {
        for (const auto& c : sound.channels())
            if (c.name == "bgSound") return true;
        return false;
    }
};

TEST_F(RoomSound, EffectsAndMusicFollowTheShellsSwitchesAtTheStartOfPlay) {
    struct Case {
        bool effects, music;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        // True means on for both switches, whatever their names suggest: with effectsoundoff true
        // the click is heard.
        shell.effectsoundoff = c.effects;
        shell.bgsoundoff = c.music;
        sound.clearLog();
        play();
        std::string what = std::string(c.effects ? "effects on" : "effects off") +
                           (c.music ? ", music on" : ", music off");
        // Play's own click obeys the switch taken when the start menu showed.
        EXPECT_EQ(plays("but1").size(), c.effects ? 1u : 0u) << what;
        EXPECT_EQ(musicPlaying(), c.music) << what;
        EXPECT_EQ(hudPart("mutebtn")->currentFrame(), c.music ? 1 : 2) << what;
        EXPECT_EQ(hudPart("soundbtn")->currentFrame(), c.effects ? 1 : 2) << what;
        tap("zoom1");
        EXPECT_EQ(plays("short").size(), c.effects ? 1u : 0u) << what;
        // The sound is logged as glSound_1, not under the name asked for. It obeys the shell's
        // switch here, but not the level's own effects button.
        room->playsound("glSound");
        EXPECT_EQ(plays("glSound_1").size(), c.effects ? 1u : 0u) << what;
        if (c.music) {
            auto m = plays("bgSound");
            ASSERT_EQ(m.size(), 1u);
            EXPECT_DOUBLE_EQ(m[0].volume, 0.5);
            EXPECT_EQ(m[0].loops, -1);
        }
        if (c.effects) {
            EXPECT_DOUBLE_EQ(plays("short")[0].volume, 0.4);
        }
        // The next case needs a new room and silent channels: music left over from this one would
        // make musicPlaying() true where the switch is off.
        room->unload();
        room.reset();
        sound.stopAll();
    }
}

TEST_F(RoomSound, TheEffectsButtonSilencesOnlyTheLevelsOwnEffects) {
    play();
    tap("zoom1");
    tap("object1");
    // The channel is taken before clearLog() drops the entry that holds it.
    ChannelId collect = plays("itemcollect").at(0).channel;
    ASSERT_TRUE(sound.playing(collect));
    sound.clearLog();
    room->sound_fun();  // the button, while "itemcollect" still sounds
    EXPECT_FALSE(sound.playing(collect));
    // The two names are crossed: pausemusic() tells that the effects are off, pausesound() that
    // the music is.
    EXPECT_TRUE(room->pausemusic());
    EXPECT_EQ(hudPart("soundbtn")->currentFrame(), 2);
    EXPECT_TRUE(plays("but1").empty());  // no click as it goes off
    // The object's flight takes 500 ms and taps are ignored until it lands. Without this wait the
    // back button would be silent for the wrong reason.
    advance(510);
    tap("backbtn");
    EXPECT_TRUE(plays("but").empty());
    room->playsound("glSound");
    EXPECT_EQ(plays("glSound_1").size(), 1u);
    room->sound_fun();
    EXPECT_EQ(hudPart("soundbtn")->currentFrame(), 1);
    EXPECT_EQ(plays("but1").size(), 1u);  // a click as it comes back
}

TEST_F(RoomSound, MutingRemembersWhereTheMusicWas) {
    play();
    advance(1500);
    tap("mutebtn");
    EXPECT_FALSE(musicPlaying());
    EXPECT_TRUE(room->pausesound());
    EXPECT_EQ(hudPart("mutebtn")->currentFrame(), 2);
    double at = room->lastPosition();
    EXPECT_GT(at, 1000);
    // Time spent muted must not move the remembered place, so the restart is expected at the value
    // read before this wait.
    advance(5000);
    sound.clearLog();
    tap("mutebtn");
    auto m = plays("bgSound");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_DOUBLE_EQ(m[0].startMs, at);
    EXPECT_EQ(hudPart("mutebtn")->currentFrame(), 1);
}

TEST_F(RoomSound, MusicOffAtTheStartCanBeTurnedOnForThisVisit) {
    shell.bgsoundoff = false;
    play();
    EXPECT_FALSE(musicPlaying());
    tap("mutebtn");
    EXPECT_TRUE(musicPlaying());
    auto m = plays("bgSound");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_DOUBLE_EQ(m[0].volume, 0.5);
    EXPECT_FALSE(shell.bgsoundoff);  // the shell's setting is not changed
}

TEST_F(RoomSound, PauseStopsEverythingAndTheMusicRestartsFromItsRememberedPlace) {
    play();
    advance(1500);
    sound.clearLog();
    tap("pausebtn");
    EXPECT_TRUE(shell.pause->visible());
    EXPECT_FALSE(musicPlaying());
    ASSERT_FALSE(sound.log().empty());
    // The stop has to come before the click, or it would cut the click off too.
    EXPECT_EQ(sound.log()[0].type, SoundEvent::Type::StopAll);
    EXPECT_EQ(plays("but1").size(), 1u);
    // The pause panel's resume button.
    sound.clearLog();
    room->gameMc().sounseting();
    auto m = plays("bgSound");
    ASSERT_EQ(m.size(), 1u);
    // Only muting has been seen to store a place. Nothing was muted here, so the music begins at 0
    // although 1500 ms had played.
    EXPECT_DOUBLE_EQ(m[0].startMs, 0);
    EXPECT_TRUE(musicPlaying());
}

TEST_F(RoomSound, SoundSettingHonoursTheMuteOfThisVisit) {
    play();
    tap("mutebtn");
    sound.stopAll();  // the background
    room->gameMc().sounseting();
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(hudPart("mutebtn")->currentFrame(), 2);
    // With the shell's music off, a return never starts it.
    tap("mutebtn");
    // The tap above lifted this visit's mute, which leaves the shell's switch as the one reason
    // for silence.
    shell.bgsoundoff = false;
    room->gameMc().sounseting();
    EXPECT_FALSE(musicPlaying());
}

TEST_F(RoomSound, RemovelStopsSoundAndTapsButKeepsTheEffectsButton) {
    play();
    room->gameMc().removel();
    EXPECT_FALSE(musicPlaying());
    tap("zoom1");
    tap("mutebtn");
    tap("downbtn");
    EXPECT_EQ(room->scene(), "main1");
    // The music is silent because of removel(), not a mute: still false here shows that the tap on
    // mutebtn did nothing.
    EXPECT_FALSE(room->pausesound());
    tap("soundbtn");
    EXPECT_TRUE(room->pausemusic());
}

}  // namespace
}  // namespace bv::test
