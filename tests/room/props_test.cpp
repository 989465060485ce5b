// Drop rules and the props they play: openers, targets with one and two
// stages, the message, the follow-up, the exit, the home button; missions
// and progress; and what a scene leaves behind when it goes.
#include "tests/room/support/room_fixture.h"

namespace bv::test {
namespace {

// Builds a resumable record. Each pair is {item, count} and its position gives the slot, so {{2,
// 1}, {3, 25}} becomes inv1 = [true, 1, 2, 1] and inv2 = [true, 2, 3, 25]. An empty list gives a
// record that holds no items.
Value held(std::vector<std::pair<int, int>> slots, const std::string& scene) {
    Value r = Value::newMap();
    r.put("saveCheck", Value(true));
    r.put("saved", Value("saved"));
    r.put("currentlabel", Value(scene));
    for (size_t i = 0; i < slots.size(); ++i) {
        Value l = Value::newList();
        for (int v : {1, int(i + 1), slots[i].first, slots[i].second}) l.push(Value(v));
        // The loop pushes plain numbers, so its leading 1 merely holds the place for this true.
        l.set(0, Value(true));
        r.put("inv" + std::to_string(i + 1), l);
    }
    return r;
}

class Props : public RoomTest {
protected:
    // The record must be in the shell before the button is pressed. Value maps are handles, so the
    // room writes into the caller's own map, and a test that keeps its `r` can read the results
    // from it afterwards.
    void resume(const Value& r) {
        shell.games[99] = r;
        play("continue_btn");
    }
};

TEST_F(Props, AFittingDropUsesTheItemSetsItsFlagAndPlaysTheTarget) {
    resume(held({{1, 1}}, "main1"));
    VisualPtr door = find("door");
    // Emptied after the resume, so that the counts below belong to the drop alone.
    sound.clearLog();
    dragItem(1, "door");
    EXPECT_EQ(played("fit"), 1);
    EXPECT_TRUE(room->data().flag("obj_hit1"));
    EXPECT_EQ(rec("obj_hit1"), Value(true));
    EXPECT_EQ(room->slotItem(1), 0);
    EXPECT_EQ(door->currentFrame(), 2);
    EXPECT_EQ(played("creak"), 1);  // the door's picture script
    EXPECT_TRUE(room->data().locked());
    // No message: the door left its first picture before its own handler ran.
    EXPECT_EQ(find("tx")->currentFrame(), 1);
    // At 30 pictures a second the three steps from picture 2 to 5 take 100 ms, so 200 ms leaves
    // room to spare. The lock is released by the end of the animation, and the way to main2 can
    // then be tapped.
    advance(200);
    EXPECT_EQ(door->currentFrame(), 5);
    EXPECT_FALSE(room->data().locked());
    ASSERT_TRUE(find("main2"));
    tap("main2");
    EXPECT_EQ(room->scene(), "main2");
}

// Four reasons for a refusal: the right item in the wrong scene, a release over something that is
// no target, a stage whose turn has not come, and an item the target does not take. The slot, its
// icon and the drag state must all come out unchanged.
TEST_F(Props, DropsThatDoNotApplyLeaveTheItem) {
    struct Case {
        const char* what;
        const char* scene;
        int item;
        const char* onto;
    } cases[] = {
        {"the Key in the other room", "main2", 1, "machine"},
        {"the Key over the floor", "main1", 1, "Home_btn"},
        {"the coins before the gear", "main2", 3, "machine"},
        {"the Fire Stick on the door", "main1", 5, "door"},
    };
    for (const auto& c : cases) {
        // The coins come as 25, the number with which the machine does accept them once the gear
        // is in, so the refusal here is due to the missing gear and not to a short count.
        resume(held({{c.item, c.item == 3 ? 25 : 1}}, c.scene));
        sound.clearLog();
        dragItem(c.item, c.onto);
        EXPECT_EQ(room->slotItem(1), c.item) << c.what;
        EXPECT_EQ(room->slotView(1)->find("icon")->currentFrame(), c.item) << c.what;
        EXPECT_EQ(played("fit"), 0) << c.what;
        EXPECT_FALSE(room->dragging()) << c.what;
        // The room and the stage each track the drag, so both have to have let go of it.
        EXPECT_EQ(stage.dragging(), nullptr) << c.what;
        room->unload();
        room.reset();
    }
}

TEST_F(Props, AReleaseHeardByTheHitZoneAndTheRoomActsOnce) {
    // A rule that takes one coin: a second evaluation would take two.
    Value level = levelJson();
    // A drop rule is [scene, item, target, options]. With "use": "one" the stack shrinks by a
    // single coin, which makes the number of evaluations visible in the slot's count.
    level.get("drops").push(
        parseJson(R"(["main1", 3, "lamp", {"hit": "obj_hit4", "use": "one"}])").value());
    // The edited level has to be loaded before the resume, because the room is built from what was
    // loaded last.
    load(level, libraryJson());
    resume(held({{3, 5}}, "main1"));
    sound.clearLog();
    dragItem(3, "lamp");
    EXPECT_EQ(room->slotCount(1), 4);
    EXPECT_EQ(played("fit"), 1);
}

// One target with two stages: the gear carries the machine from its first picture to 6, where it
// waits, and the 25 coins carry it from 6 to 11. The flag task2 must stay unset between the two.
TEST_F(Props, TheMachineTakesTheGearThenWaitsForTheCoins) {
    resume(held({{2, 1}, {3, 25}}, "main2"));
    VisualPtr machine = find("machine");
    dragItem(2, "machine");
    EXPECT_TRUE(room->data().locked());
    advance(300);
    EXPECT_EQ(machine->currentFrame(), 6);
    EXPECT_FALSE(room->data().locked());
    // Shown again, it rests where it waits.
    room->showScene("main1");
    room->showScene("main2");
    // Looked up again, because the pointer above was taken from a showing that has since been
    // left.
    machine = find("machine");
    EXPECT_EQ(machine->currentFrame(), 6);
    EXPECT_FALSE(room->data().flag("task2"));
    dragItem(3, "machine");
    // Nine pictures' worth of time, where the way from 6 to 11 needs five.
    advance(300);
    EXPECT_EQ(machine->currentFrame(), 11);
    // The exit: the room stops and mission 2 is done.
    EXPECT_TRUE(room->data().flag("task2"));
    EXPECT_EQ(rec("task2"), Value(true));
    ASSERT_TRUE(find("taskcompl"));
    tap("btclose");  // mission 1 is open: play goes on
    EXPECT_EQ(room->scene(), "main2");
    tap("main1");
    EXPECT_EQ(room->scene(), "main2");  // the room no longer routes taps
    tap("soundbtn");                    // the effects button still toggles
    EXPECT_TRUE(room->pausemusic());
}

// The record starts with the gear placed and mission 1 done and already shown, so the coins alone
// finish mission 2. Closing the panel then has no open mission to go back to and leads to the end
// scene.
TEST_F(Props, ClosingTheMissionsPanelWithBothDoneEndsTheLevel) {
    Value r = held({{3, 25}}, "main2");
    r.put("obj_hit2", Value(true));
    r.put("task1", Value(true));
    r.put("task1_show", Value(true));
    resume(r);
    dragItem(3, "machine");
    advance(300);
    VisualPtr panel = find("taskcompl");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->path("Mission1/a1")->currentFrame(), 2);
    EXPECT_EQ(panel->path("Mission2/a1")->currentFrame(), 2);
    // This button's picture follows the number of missions done: 3 here with both, 2 in the next
    // test with one.
    EXPECT_EQ(panel->path("mpan/Tbtn")->currentFrame(), 3);
    EXPECT_EQ(room->gameMc().mcGamePlayUI()->find("lbar")->currentFrame(), 100);
    // Progress was reported on the way here too; cleared, the list shows exactly what closing the
    // panel sends.
    shell.reports.clear();
    tap("btclose");
    EXPECT_EQ(played("close"), 1);
    EXPECT_EQ(shell.reports, (std::vector<std::pair<int64_t, int64_t>>{{99, 100}}));
    EXPECT_EQ(room->scene(), "end");
    // Read through the map the test built itself: the room has been writing into it since the
    // resume. saveCheck, which held() set to true, is false once the level has ended.
    EXPECT_EQ(r.get("task2_show"), Value(true));
    EXPECT_EQ(r.get("saveCheck"), Value(false));
    EXPECT_EQ(shell.count("shared_object 99"), 1);
}

TEST_F(Props, ClosingTheMissionsPanelWithOneDoneGoesOn) {
    play();
    tap("mc");
    advance(200);
    // The drawer has to be open before the Gear can be taken, hence the tap and the wait. Taking
    // it completes mission 1 and brings up the panel by itself.
    takeObject("object2");  // the Gear: mission 1
    EXPECT_TRUE(room->data().flag("task1"));
    VisualPtr panel = find("taskcompl");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->path("mpan/Tbtn")->currentFrame(), 2);
    tap("btclose");
    EXPECT_FALSE(find("taskcompl"));
    EXPECT_EQ(rec("task_show"), Value(true));
    EXPECT_EQ(rec("task1_show"), Value(true));
    EXPECT_FALSE(rec("task2_show").isPresent());
    EXPECT_EQ(room->scene(), "main1");
    // The release fell on the door, whose message now plays with the room locked.
    EXPECT_TRUE(room->data().locked());
    // Long enough for the door's message to release the lock, which it does at its picture 20,
    // well under 700 ms from its start. The missions button is tapped with the room unlocked.
    advance(1000);
    // The missions button opens it at any time.
    tap("task_mc");
    EXPECT_TRUE(find("taskcompl"));
}

// Opening is animated and holds the lock until the drawer reaches picture 5, while closing jumps
// to picture 1 with no lock at all. The flag follows both ways, and the record keeps an explicit
// false after closing.
TEST_F(Props, AnOpenerTogglesItsFlagAndShowsOpenOnResume) {
    play();
    VisualPtr drawer = find("drawer");
    tap("mc");
    EXPECT_TRUE(room->data().flag("open1"));
    EXPECT_EQ(rec("open1"), Value(true));
    EXPECT_TRUE(room->data().locked());
    advance(200);
    EXPECT_EQ(drawer->currentFrame(), 5);
    EXPECT_FALSE(room->data().locked());
    tap("mc");  // closes at once
    EXPECT_EQ(drawer->currentFrame(), 1);
    EXPECT_FALSE(room->data().flag("open1"));
    EXPECT_EQ(rec("open1"), Value(false));
    EXPECT_FALSE(room->data().locked());
    tap("mc");
    advance(200);
    takeObject("object2");
    // Taking the Gear finished mission 1, so its panel is in the way and is closed before the
    // record is taken.
    tap("btclose");
    // Left open with the Gear taken: open at once, the Gear gone.
    Value saved = room->record();
    room->unload();
    room.reset();
    resume(saved);
    drawer = find("drawer");
    // No time has been advanced since the resume: the drawer is placed straight on its last
    // picture from the flag, so there is no animation and no lock.
    EXPECT_EQ(drawer->currentFrame(), 5);
    EXPECT_FALSE(find("object2"));
    EXPECT_FALSE(room->data().locked());
}

// The counterpart of the drawer above: here a second tap neither closes the lid nor clears its
// flag. The lid sits in iner1, which is entered by tapping the slot that holds item 4.
TEST_F(Props, ASetOnceOpenerStaysOpen) {
    resume(held({{4, 1}}, "main1"));
    tapVisual(room->slotView(1));
    ASSERT_EQ(room->scene(), "iner1");
    VisualPtr lid = find("lid");
    tap("mc");
    advance(400);
    EXPECT_EQ(lid->currentFrame(), 8);
    tap("mc");
    EXPECT_EQ(lid->currentFrame(), 8);
    EXPECT_TRUE(room->data().flag("open2"));
}

TEST_F(Props, ATapOnTheLockedDoorPlaysItsMessage) {
    play();
    tap("hit1");
    VisualPtr tx = find("tx");
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->currentFrame(), 2);
    EXPECT_TRUE(room->data().locked());
    // Integer arithmetic gives 666 ms, the time of about 20 pictures, so the message has passed
    // the picture that unlocks the room but is still running. The next 400 ms let it return to
    // picture 1 and stop.
    advance(20 * 1000 / 30);
    EXPECT_FALSE(room->data().locked());
    advance(400);
    EXPECT_EQ(tx->currentFrame(), 1);
    EXPECT_FALSE(tx->isPlaying());
}

TEST_F(Props, LeavingASceneMidAnimationUnlocksTheRoom) {
    play();
    tap("hit1");  // the message locks the room until its picture 20
    ASSERT_TRUE(room->data().locked());
    // Goes through the shell's handle, since the room takes no taps while the message has it
    // locked. The tap on main1 further down then proves that input really works again, beyond the
    // lock flag alone.
    room->gameMc().showScene("main2");  // the shell moves the room on
    EXPECT_FALSE(room->data().locked());
    tap("main1");
    EXPECT_EQ(room->scene(), "main1");
}

// Both runs drop the same item and differ in whether the player leaves during the wait. The
// follow-up is still pending after 200 ms and has fired by 600 ms; leaving in between cancels it
// for good, although the drop's own flag stays set.
TEST_F(Props, AFollowUpFiresAfterItsDelayUnlessTheSceneIsLeft) {
    for (bool leave : {false, true}) {
        resume(held({{5, 1}}, "main1"));
        dragItem(5, "lamp");
        ASSERT_TRUE(room->data().flag("obj_hit5"));
        EXPECT_EQ(find("lamp")->currentFrame(), 2);
        advance(200);
        EXPECT_FALSE(room->data().flag("Clue1_saw"));
        if (leave) tap("zoom1");
        advance(400);
        EXPECT_EQ(room->data().flag("Clue1_saw"), !leave);
        if (!leave) {
            EXPECT_TRUE(find("clueText"));
        }
        if (leave) {
            tap("backbtn");
            EXPECT_FALSE(find("clueText"));
            EXPECT_EQ(find("lamp")->currentFrame(), 2);  // lit, from its flag
        }
        room->unload();
        room.reset();
    }
}

// The flight belongs to the room rather than to the scene it began in. Taking object1 locks the
// input at once, but the flag and the slot are filled when it lands, a little before 510 ms, even
// though main2 is showing by then.
TEST_F(Props, AFlightLandsEvenWhenTheSceneChangesUnderIt) {
    play();
    tap("zoom1");
    tap("object1");
    room->gameMc().showScene("main2");
    EXPECT_TRUE(room->data().locked());  // the take holds the lock until it lands
    advance(510);
    EXPECT_TRUE(room->data().flag("obj_taken1"));
    EXPECT_EQ(room->slotItem(1), 1);
    EXPECT_FALSE(room->data().locked());
    EXPECT_EQ(room->scene(), "main2");
}

TEST_F(Props, TheHomeButtonLeavesTheLevelEvenWhenTheShellUnloadsIt) {
    play();
    // The shell destroys the room from inside the button's own press handler, so whatever runs
    // after the MainMenu call must not touch the room.
    shell.onMainMenu = [this] {
        room->unload();
        room.reset();
    };
    VisualPtr home = find("Home_btn");
    ASSERT_TRUE(home);
    // Worked out before the press, as the release below needs the point after the button's room is
    // gone.
    Point p = home->bounds().centre();
    stage.pointerDown(p);
    EXPECT_EQ(shell.count("MainMenu"), 1);
    EXPECT_FALSE(room);
    // The release and the passing time must not reach anything that belonged to the destroyed
    // room.
    stage.pointerUp(p);
    advance(1000);
}

TEST_F(Props, ProgressCountsMilestonesAtTheNextRecount) {
    play();
    tap("zoom1");
    takeObject("object1");
    shell.reports.clear();
    tap("backbtn");
    // Eight milestones make up 100, so each is worth 12.5 and the fraction is dropped: one gives
    // 12, two give 25. The drop on the door adds the second, but the total is recomputed on
    // navigation.
    EXPECT_EQ(room->data().pcount(), 12);  // 1 x 12.5
    dragItem(1, "door");
    advance(300);
    EXPECT_EQ(room->data().pcount(), 12);  // a drop counts at the next navigation
    tap("main2");
    EXPECT_EQ(room->data().pcount(), 25);
    EXPECT_EQ(rec("pcount"), Value(int64_t(25)));
    EXPECT_EQ(shell.progressbarcount, 25);
    EXPECT_EQ(room->gameMc().mcGamePlayUI()->find("lbar")->currentFrame(), 25);
    EXPECT_EQ(shell.reports.back(), (std::pair<int64_t, int64_t>{99, 25}));
}

// With the field off nothing is sent to the shell, yet the room goes on keeping its own pcount in
// the record.
TEST_F(Props, NoReportsWithoutTheShellsProgressField) {
    shell.databaseprogress = false;
    play();
    tap("zoom1");
    EXPECT_TRUE(shell.reports.empty());
    EXPECT_EQ(rec("pcount"), Value(int64_t(0)));
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

// The kinds the test level does not place: a note, a reveal and a sparkle in
// room 1, and picture scripts that use the other steps.
class MoreKinds : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        loadVariant();
    }
    // Separate from SetUp so that a test which throws its room away can load the variant again.
    void loadVariant() {
        Value level = levelJson(), lib = libraryJson();
        auto add = [](Value& list, const char* json) { list.push(parseJson(json).value()); };
        // A handle into `lib`, as `kids` is into the symbol and `props` into `level`. Edits made
        // through them are already in place when both are loaded at the end, with no need to put
        // anything back.
        Value syms = lib.get("symbols");
        syms.put("TL_Note", parseJson(R"({"shapes": [{"rect": [0, 0, 300, 160], "fill": "#f5f3ee"}],
            "children": [{"name": "btn", "at": [100, 100], "hand": true, "childrenPointer": false,
                          "shapes": [{"rect": [0, 0, 100, 56], "fill": "#3fb6a8"}]}]})")
                                .value());
        syms.put("TL_Reveal", parseJson(R"({"frames": 3, "shapes": [
            {"rect": [0, 0, 80, 80], "fill": "#5e3b26", "frames": [1, 1]},
            {"rect": [0, 0, 80, 80], "fill": "#c9a24a", "frames": [2, 2]},
            {"rect": [0, 0, 80, 80], "fill": "#6cc04a", "frames": [3, 3]}]})")
                                  .value());
        syms.put(
            "TL_Glint",
            parseJson(R"({"frames": 3, "shapes": [{"circle": [0, 0, 10], "fill": "#f2c14e"}]})")
                .value());
        // The child's name matters: the sparkle test looks up "gliter" inside the placed clip and
        // expects its visibility and its playing to follow the shell's setting.
        syms.put("TL_Sparkle",
                 parseJson(R"({"shapes": [{"rect": [0, 0, 60, 60], "fill": "#2f3e4e"}],
            "children": [{"name": "gliter", "symbol": "TL_Glint", "at": [30, 30]}]})")
                     .value());
        // The door's last picture: a delayed step, a choice, a mission.
        syms.get("TL_Door").put("actions", parseJson(R"({"2": ["sound creak"], "5": [
            {"after": 100, "do": ["set Clue1_saw", "goto reveal 2"]},
            {"if": "open1", "do": ["hide drawer"], "else": ["mission 1"]}]})")
                                               .value());
        Value kids = syms.get("TL_Main1").get("children");
        add(kids, R"({"name": "note", "symbol": "TL_Note", "at": [480, 300]})");
        add(kids, R"({"name": "reveal", "symbol": "TL_Reveal", "at": [1100, 300]})");
        add(kids, R"({"name": "sparkle", "symbol": "TL_Sparkle", "at": [1100, 420]})");
        Value props = level.get("props");
        add(props,
            R"(["note", "note", {"flag": "open3", "hides": ["zoom1"], "then": ["missions"]}])");
        // The entries are tried in order and the first true one wins, so the stricter condition
        // has to come first. With both flags set, "open1" in front would already choose picture 2
        // and the last picture could not be reached.
        add(props,
            R"(["reveal", "reveal", {"show": [["obj_hit1 && open1", "last"], ["open1", 2]]}])");
        add(props, R"(["sparkle", "sparkle"])");
        // Entering room 2 with the Key held sends the player back at once.
        level.get("scenes").at(3).set(
            2, parseJson(R"({"do": [{"if": "holds 1", "do": ["show main1"]}]})").value());
        load(level, lib);
    }
};

// Reading the note is permanent: its flag goes into the record, the button it hid comes back, and
// a later showing of main1 leaves the note out. Its "then" step is what opens the missions panel.
TEST_F(MoreKinds, ANoteHidesItsButtonsUntilItIsRead) {
    play();
    EXPECT_FALSE(find("zoom1"));
    tap("btn");
    EXPECT_TRUE(room->data().flag("open3"));
    EXPECT_EQ(rec("open3"), Value(true));
    EXPECT_FALSE(find("note"));
    EXPECT_TRUE(find("zoom1"));
    EXPECT_TRUE(find("taskcompl"));
    tap("btclose");
    room->showScene("main1");
    EXPECT_FALSE(find("note"));
    EXPECT_TRUE(find("zoom1"));
}

TEST_F(MoreKinds, ARevealShowsThePictureItsFlagsChoose) {
    struct Case {
        bool open1, hit1;
        int picture;
    } cases[] = {{false, false, 1}, {true, false, 2}, {true, true, 3}, {false, true, 1}};
    play();
    for (const auto& c : cases) {
        room->data().set("open1", Value(c.open1));
        room->data().set("obj_hit1", Value(c.hit1));
        // The picture is chosen while the scene is being shown, so flags set by hand need a fresh
        // showing to take effect.
        room->showScene("main1");
        EXPECT_EQ(find("reveal")->currentFrame(), c.picture) << c.open1 << c.hit1;
    }
}

TEST_F(MoreKinds, ASparkleFollowsTheGlowWhenItsSceneShows) {
    for (bool glow : {true, false}) {
        // Set before play, because the sparkle reads it when its scene is shown.
        shell.glitter_on = glow;
        play();
        VisualPtr g = room->findOnScene("sparkle")->find("gliter");
        EXPECT_EQ(g->visible(), glow);
        EXPECT_EQ(g->isPlaying(), glow);
        room->unload();
        room.reset();
        loadVariant();
    }
}

TEST_F(MoreKinds, PictureScriptsRunTheirSteps) {
    Value r = Value::newMap();
    r.put("saveCheck", Value(true));
    r.put("saved", Value("saved"));
    r.put("open3", Value(true));  // the note was read
    r.put("inv1", parseJson("[true, 1, 1, 1]").value());
    shell.games[99] = r;
    play("continue_btn");
    // Room 2's entry sends a player holding the Key back to room 1.
    room->showScene("main2");
    EXPECT_EQ(room->scene(), "main1");
    dragItem(1, "door");
    // The door takes 100 ms from picture 2 to 5, where its script starts a step delayed by another
    // 100 ms. After 110 ms the script has run but the delayed part is still waiting; the next 100
    // ms carry it past 200.
    advance(110);  // the door is on its last picture
    // open1 is false: the choice took its other branch.
    EXPECT_TRUE(room->data().flag("task1"));
    EXPECT_TRUE(find("taskcompl"));
    EXPECT_TRUE(find("drawer"));
    EXPECT_FALSE(room->data().flag("Clue1_saw"));
    advance(100);  // the delayed steps
    EXPECT_TRUE(room->data().flag("Clue1_saw"));
    EXPECT_EQ(find("reveal")->currentFrame(), 2);
}

}  // namespace
}  // namespace bv::test
