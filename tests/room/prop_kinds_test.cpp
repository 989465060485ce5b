// Prop kinds on tiny levels of their own: openers that open once, toggle or
// go on to a third state; targets whose stages wait, are tapped, follow a
// condition or skip to a stage already done; sockets that fill and start
// their parent after a delay, with a puzzle as the next stage; mirrors,
// lifts, boxes, companions, exits restored on entry, pass-through overlays,
// and the load checks of their options.
#include <algorithm>

#include "tests/room/support/tiny_room.h"

namespace bv::test {
namespace {

// A child named mc, the part that tap(\"mc\") presses. It is a bare JSON object, so tests can
// append a comma and further children to it before passing it to animSymbol.
const char* const kHandle = R"({"name": "mc", "symbol": "T_Btn", "at": [60, 40]})";

// Gives the tests below two plain symbols and a few flags to build on. A test adds its own
// symbols, places and rows first and calls resume last, since the room is loaded from the finished
// level. Most checks then compare the picture a prop shows with the flags, once after playing and
// once after a revisit.
class PropKinds : public TinyRoom {
protected:
    void base() override {
        t.symbol("T_Btn", boxSymbol(1, 40, 40));
        t.symbol("T_Obj", boxSymbol(1, 30, 30));
        t.flags({"open1", "open2", "Clue1_saw", "puzzlesolved1"});
    }
};

TEST_F(PropKinds, OpenersOpenOnceToggleOrGoOnToAThirdState) {
    // The numbers are the picture after the first tap, after the second, and after leaving and
    // coming back. In an anim of [2, 3, 4] playing begins at picture 2 and rests on 4. In the
    // third case obj_hit1 is already set, so the opener goes on from 4 to 6 without another tap;
    // in the fourth it is not, and 4 stays.
    struct Case {
        const char* what;
        const char* options;
        std::vector<std::string> flags;
        int opened, afterSecondTap, revisited;
        bool openAtEnd;
    } cases[] = {
        {"once", R"({"flag": "open1", "anim": [2, 3, 4], "once": true})", {}, 4, 4, 4, true},
        {"toggles", R"({"flag": "open1", "anim": [2, 3, 4]})", {}, 4, 1, 1, false},
        // The cabinet: open, and once the plate inside is off, on to its last state.
        {"a third state from another flag",
         R"({"flag": "open1", "anim": [2, 3, 4], "once": true,
             "stages": [{"when": "obj_hit1", "jump": true, "anim": [0, 0, 6], "end": ["set Clue1_saw"]}]})",
         {"obj_hit1"},
         6,
         6,
         6,
         true},
        {"the third state waits for its flag",
         R"({"flag": "open1", "anim": [2, 3, 4], "once": true,
             "stages": [{"when": "obj_hit1", "jump": true, "anim": [0, 0, 6]}]})",
         {},
         4,
         4,
         4,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        t.symbol("T_Chest", animSymbol(6, "1, 4, 6", kHandle));
        t.place("main1", "chest", "T_Chest", 300, 200);
        t.row("props", std::string(R"(["chest", "opener", )") + c.options + "]");
        resume("main1", {}, c.flags);
        tap("mc");
        EXPECT_TRUE(flag("open1")) << "set at the tap";
        EXPECT_EQ(rec("open1"), Value(true));
        advance(300);
        EXPECT_EQ(frame("chest"), c.opened);
        // The third case is the one that reaches 6, and its end step sets the clue there, so the
        // flag and the picture must agree in all four.
        EXPECT_EQ(flag("Clue1_saw"), c.opened == 6);
        tap("mc");
        advance(100);
        EXPECT_EQ(frame("chest"), c.afterSecondTap);
        EXPECT_EQ(flag("open1"), c.openAtEnd);
        // No time passes between the revisit and the check, so the picture has to come straight
        // from the flags and not from playing. The toggled opener was closed by the second tap,
        // which cleared open1, and so returns on 1.
        revisit("main1");
        EXPECT_EQ(frame("chest"), c.revisited);
    }
}

TEST_F(PropKinds, AnOpenerHeardOnThePressOpensWithoutARelease) {
    t.symbol("T_Chest", animSymbol(4, "1, 4", kHandle));
    t.place("main1", "chest", "T_Chest", 300, 200);
    t.row("props", R"(["chest", "opener", {"flag": "open1", "anim": [2, 3, 4], "on": "press"}])");
    resume("main1");
    // The pointer is driven by hand because the flag has to be checked between the press and the
    // release. The point is worked out once, before the chest changes its picture.
    Point p = find("mc")->bounds().centre();
    stage.pointerMove(p);
    stage.pointerDown(p);
    EXPECT_TRUE(flag("open1"));
    advance(200);
    EXPECT_EQ(frame("chest"), 4);
    stage.pointerUp(p);
    EXPECT_EQ(frame("chest"), 4) << "the release alone closes nothing";
}

// A cupboard: a Key opens it (2-4), a tap on its tap then opens its inner
// door (5-7, setting open1), and once the clue is seen it shows the last
// state at once (9).
class StagedTarget : public PropKinds {
protected:
    // The pictures listed for the symbol are the closed one, 1, and the last picture of each
    // stage, 4, 7 and 9. object2 exists on picture 7 alone, so it can be taken after the tapped
    // stage and before the clue's. Call this before resume, and again after fresh.
    void build() {
        t.symbol("T_Cupboard",
                 animSymbol(9, "1, 4, 7, 9",
                            std::string(kHandle) + R"(, {"name": "object2", "symbol": "T_Obj",
                                           "at": [100, 60], "frames": [7, 7]})"));
        t.place("main1", "cupboard", "T_Cupboard", 300, 200);
        t.row("props", R"(["cupboard", "target", {"stages": [
            {"hit": "obj_hit1", "anim": [2, 3, 4]},
            {"tap": "mc", "hit": "open1", "anim": [5, 6, 7]},
            {"when": "Clue1_saw", "jump": true, "anim": [0, 0, 9]}]}])");
        t.row("drops", R"(["main1", 1, "cupboard", {"hit": "obj_hit1"}])");
    }
};

// Stages count from the first, and the prop rests on the last one before a gap. With obj_hit1 and
// Clue1_saw the first stage gives 4, the second lacks open1, and the third is not reached although
// its condition holds.
TEST_F(StagedTarget, ShownItRestsOnItsLatestStageDone) {
    struct Case {
        std::vector<std::string> flags;
        int picture;
    } cases[] = {
        {{}, 1},
        {{"obj_hit1"}, 4},
        {{"obj_hit1", "open1"}, 7},
        {{"obj_hit1", "open1", "Clue1_saw"}, 9},
        {{"open1"}, 1},                  // a later stage done waits for the earlier
        {{"obj_hit1", "Clue1_saw"}, 4},  // the last stage waits for the tapped one
        {{"obj_hit1", "open1", "obj_taken2"}, 7},
    };
    for (const auto& c : cases) {
        std::string what;
        for (const auto& f : c.flags) what += f + " ";
        SCOPED_TRACE(what);
        fresh();
        build();
        resume("main1", {}, c.flags);
        EXPECT_EQ(frame("cupboard"), c.picture);
        EXPECT_FALSE(room->data().locked()) << "shown at once, never locked";
        // A taken object must stay away even though the cupboard rests on the picture that holds
        // it.
        bool taken = std::find(c.flags.begin(), c.flags.end(), "obj_taken2") != c.flags.end();
        if (c.picture == 7) {
            EXPECT_EQ(bool(find("object2")), !taken);
        }
    }
}

TEST_F(StagedTarget, ItsStagesPlayByTheDropThenTheTapThenTheCondition) {
    build();
    resume("main1", {{1, 1}});
    // Tapped before the Key is used: the first stage is not done, so the tap must neither play
    // anything nor set open1.
    tap("mc");
    advance(100);
    EXPECT_EQ(frame("cupboard"), 1) << "the tap's stage waits on picture 4";
    EXPECT_FALSE(flag("open1"));
    dragItem(1, "cupboard");
    // dragItem returns while the stage is still playing, so the lock can be seen here; it must be
    // released once picture 4 is reached.
    EXPECT_TRUE(room->data().locked());
    advance(200);
    EXPECT_EQ(frame("cupboard"), 4);
    EXPECT_FALSE(room->data().locked());
    tap("mc");
    EXPECT_TRUE(flag("open1")) << "the tap sets its flag at once";
    advance(200);
    EXPECT_EQ(frame("cupboard"), 7);
    ASSERT_TRUE(find("object2"));
    takeObject("object2");
    // The clue is set straight in the data, as if seen elsewhere. The visit that follows finds all
    // three stages done and shows 9 at once, with no time advanced.
    room->data().set("Clue1_saw", Value(true));
    revisit("main1");
    EXPECT_EQ(frame("cupboard"), 9);
}

// The tap's flag set before the Key (a clue seen elsewhere sets it too): the
// cupboard waits for its Key, and only once the Key's stage is done does the
// done stage take it on.
TEST_F(StagedTarget, ALaterStageDoneFirstWaitsForTheStagesBefore) {
    build();
    resume("main1", {{1, 1}}, {"open1"});
    EXPECT_EQ(frame("cupboard"), 1);
    revisit("main1");
    EXPECT_EQ(frame("cupboard"), 1);
    dragItem(1, "cupboard");
    EXPECT_TRUE(flag("obj_hit1"));
    EXPECT_EQ(room->slotOf(1), 0) << "the Key is used";
    // One wait covers two stages: the Key's, which ends on 4, and the tapped one, which is already
    // done and takes the cupboard on to 7 without a tap.
    advance(200);
    EXPECT_EQ(frame("cupboard"), 7);
    EXPECT_FALSE(room->data().locked());
    EXPECT_TRUE(find("object2"));
}

// A house: the Flute seats it on picture 2; once the lamp puzzle is solved it
// opens (3-5), and its last picture sets open2. Left half-way, the opening
// plays again on the next visit.
TEST_F(PropKinds, AStageThatFollowsAConditionPlaysAgainUntilItsFlagIsSet) {
    t.scene("zoom1", R"({"back": "main1"})");
    t.symbol("T_House", animSymbol(12, "1, 2, 12"));
    t.place("main1", "house", "T_House", 300, 200);
    t.row("props", R"(["house", "target", {"stages": [
        {"hit": "obj_hit1", "anim": [0, 0, 2]},
        {"when": "puzzlesolved1", "hit": "open2", "anim": [3, 11, 12], "end": ["set open2"]}]}])");
    // obj_hit1 puts the house on picture 2, and puzzlesolved1 holds while open2 is unset, so the
    // second stage starts by itself as the scene shows.
    resume("main1", {}, {"obj_hit1", "puzzlesolved1"});
    EXPECT_TRUE(room->data().locked()) << "the opening plays";
    advance(100);
    room->showScene("zoom1");  // left half-way (a scene the test shows despite the lock)
    EXPECT_FALSE(flag("open2"));
    revisit("main1");
    // open2 is set by the last picture's step, not at the start of the opening. Leaving early
    // therefore leaves it unset, and the stage starts over from 3 and not from where it was left.
    EXPECT_EQ(frame("house"), 3) << "it starts again";
    advance(400);
    EXPECT_EQ(frame("house"), 12);
    EXPECT_TRUE(flag("open2"));
    EXPECT_FALSE(room->data().locked());
    revisit("main1");
    EXPECT_EQ(frame("house"), 12);
    EXPECT_FALSE(room->data().locked());
}

// A cabinet for a Body that shows its Key once all the tools are on the tray
// as well, whichever comes last.
TEST_F(PropKinds, AStageThatJumpsFollowsItsConditionAlsoAfterADrop) {
    t.symbol("T_Cher", animSymbol(5, "1, 2, 5"));
    t.place("main1", "cher", "T_Cher", 300, 200);
    // The flag name obj_hit2-3 stands for both obj_hit2 and obj_hit3, so the jump to 5 needs the
    // two of them.
    t.row("props", R"(["cher", "target", {"stages": [
        {"hit": "obj_hit1", "anim": [0, 0, 2]},
        {"when": "obj_hit2-3", "jump": true, "anim": [0, 0, 5]}]}])");
    t.row("drops", R"(["main1", 1, "cher", {"hit": "obj_hit1"}])");
    for (bool tools : {false, true}) {
        SCOPED_TRACE(tools ? "tools on the tray" : "tools missing");
        resume(
            "main1", {{1, 1}},
            tools ? std::vector<std::string>{"obj_hit2", "obj_hit3"} : std::vector<std::string>{});
        dragItem(1, "cher");
        advance(100);
        EXPECT_EQ(frame("cher"), tools ? 5 : 2);
        // The room is taken down by hand and the level is not rebuilt, so both runs use the
        // symbols and rows set up above the loop.
        room->visual()->removeFromParent();
        room->unload();
        room.reset();
    }
}

// A box with two Diamond holes: each Diamond plays its own socket, and 300 ms
// after the second the box opens onto a button lock (picture 3), whose
// completion plays on to 8.
class Sockets : public PropKinds {
protected:
    // Two props' worth of behaviour share one clip. As a target the box waits for both sockets and
    // comes to rest on picture 3; as a puzzle it listens from picture 3, where N1 and N2 exist,
    // and plays from 4 to 8. The rest picture of the target and the puzzle's at must stay the same
    // number.
    void build() {
        t.symbol("T_Socket", animSymbol(4, "1, 4", "", 40, 40));
        t.symbol("T_Key", boxSymbol(2, 40, 40));
        t.symbol("T_Box", animSymbol(8, "1, 3, 8", R"(
            {"name": "d1", "symbol": "T_Socket", "at": [10, 10]},
            {"name": "d2", "symbol": "T_Socket", "at": [100, 10]},
            {"name": "N1", "symbol": "T_Key", "at": [10, 70], "frames": [3, 8]},
            {"name": "N2", "symbol": "T_Key", "at": [100, 70], "frames": [3, 8]})"));
        t.place("main1", "box", "T_Box", 300, 200);
        t.scene("zoom1", R"({"back": "main1"})");
        t.row("props", R"(["box", "target", {"sockets": {"names": "d1-2",
            "flags": ["obj_hit1", "obj_hit2"], "anim": [2, 3, 4]}, "after": 300, "anim": [0, 2, 3]}])");
        // child names the socket that this drop plays, so each Diamond moves its own hole and not
        // the box.
        t.row("drops", R"(["main1", 1, "box", {"hit": "obj_hit1", "child": "d1"}])");
        t.row("drops", R"(["main1", 2, "box", {"hit": "obj_hit2", "child": "d2"}])");
        // The answer [2, 1] means N2 first and then N1, the order in which the tests tap them.
        t.row("puzzles", R"(["main1", "sequence", {"flag": "puzzlesolved1", "name": "box", "at": 3,
            "controls": "N1-2", "answer": [2, 1], "anim": [4, 5, 8], "play": 4}])");
    }
    // Reads a socket through the box and not from the whole room; both must be present, as neither
    // lookup is checked for null.
    int socket(const char* name) { return find("box")->find(name)->currentFrame(); }
};

TEST_F(Sockets, TheBoxOpensAfterItsLastSocketAndItsPuzzleTakesOver) {
    build();
    resume("main1", {{1, 1}, {2, 1}});
    dragItem(1, "box");
    advance(200);
    EXPECT_EQ(socket("d1"), 4);
    EXPECT_EQ(frame("box"), 1) << "one socket of two";
    dragItem(2, "box");
    // The delay is 300 ms. The first wait of 150 stops inside it, long enough for the socket to
    // finish, and the next 200 bring the total to 350, past it.
    advance(150);
    EXPECT_EQ(socket("d2"), 4);
    EXPECT_EQ(frame("box"), 1) << "the box waits its delay";
    advance(200);
    EXPECT_EQ(frame("box"), 3);
    tap("N2");
    tap("N1");
    EXPECT_TRUE(flag("puzzlesolved1"));
    advance(600);
    EXPECT_EQ(frame("box"), 8);
}

TEST_F(Sockets, ShownTheSocketsAndTheBoxFollowTheFlags) {
    // The -1 entries are placeholders that are not compared: the sockets are looked at only while
    // the box rests on picture 1.
    struct Case {
        std::vector<std::string> flags;
        int d1, d2, box;
    } cases[] = {
        {{}, 1, 1, 1},
        {{"obj_hit2"}, 1, 4, 1},
        {{"obj_hit1", "obj_hit2"}, -1, -1, 3},
        {{"obj_hit1", "obj_hit2", "puzzlesolved1"}, -1, -1, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags.size());
        fresh();
        build();
        resume("main1", {}, c.flags);
        EXPECT_EQ(frame("box"), c.box);
        if (c.box == 1) {
            EXPECT_EQ(socket("d1"), c.d1);
            EXPECT_EQ(socket("d2"), c.d2);
        }
        // The taps follow resume with no time advanced, so a box shown at once on picture 3 must
        // have its lock ready without the delay.
        if (c.box == 3) {
            tap("N2");
            tap("N1");
            EXPECT_TRUE(flag("puzzlesolved1")) << "the lock listens at once";
        }
    }
}

TEST_F(Sockets, LeavingDuringTheDelayLeavesTheBoxToItsFlags) {
    build();
    // The record already holds obj_hit1, so the single drop below fills the last socket and starts
    // the delay.
    resume("main1", {{1, 1}, {2, 1}}, {"obj_hit1"});
    dragItem(2, "box");
    advance(100);
    // Left 100 ms into the 300 ms delay. The long wait after it would let a leftover timer fire,
    // which must not bring back the old scene or leave the lock on.
    room->showScene("zoom1");
    advance(1000);
    EXPECT_EQ(room->scene(), "zoom1");
    EXPECT_FALSE(room->data().locked());
    revisit("main1");
    // Both socket flags were kept, so the box is shown open straight away and the delay is not run
    // again.
    EXPECT_EQ(frame("box"), 3);
}

// A tray whose tools show as they are laid on it; with the last it plays.
TEST_F(PropKinds, HiddenSocketsShowAsTheyFillAndTheLastStartsTheTray) {
    t.symbol("T_Tool", boxSymbol(1, 30, 30));
    t.symbol("T_Tray", animSymbol(3, "1, 3", R"(
        {"name": "o1", "symbol": "T_Tool", "at": [10, 10]},
        {"name": "o2", "symbol": "T_Tool", "at": [60, 10]})"));
    t.place("main1", "tray", "T_Tray", 300, 200);
    // With hide a socket is invisible until its flag is set and then shows, in place of playing to
    // a rest picture. Names and flags pair up by position: o1 with obj_hit1, o2 with obj_hit2.
    t.row("props", R"(["tray", "target", {"sockets": {"names": "o1-2", "flags": "obj_hit1-2",
        "hide": true}, "anim": [0, 2, 3]}])");
    // For i = 1 the row reads [\"main1\", 1, \"tray\", {\"hit\": \"obj_hit1\", \"play\": null}].
    for (int i : {1, 2})
        t.row("drops", "[\"main1\", " + std::to_string(i) + ", \"tray\", {\"hit\": \"obj_hit" +
                           std::to_string(i) + "\", \"play\": null}]");
    resume("main1", {{1, 1}, {2, 1}});
    VisualPtr tray = find("tray");
    EXPECT_FALSE(tray->find("o1")->visible());
    EXPECT_FALSE(tray->find("o2")->visible());
    // The second tool goes first, to show that a drop reveals the socket of its own flag and not
    // simply the next free one. The tray stays on picture 1 until the other is filled too.
    dragItem(2, "tray");
    EXPECT_FALSE(tray->find("o1")->visible());
    EXPECT_TRUE(tray->find("o2")->visible());
    EXPECT_EQ(tray->currentFrame(), 1);
    dragItem(1, "tray");
    advance(100);
    EXPECT_EQ(tray->currentFrame(), 3);
}

TEST_F(PropKinds, AMirrorShowsTheDoorOpenedInItsCloseUp) {
    t.scene("zoom1", R"({"back": "main1"})");
    t.symbol("T_Door", animSymbol(4, "1, 4"));
    t.symbol("T_DoorCopy", animSymbol(4, "1, 4"));
    t.place("zoom1", "door", "T_Door", 300, 200);
    t.place("main1", "doorCopy", "T_DoorCopy", 300, 200);
    t.row("props", R"(["door", "target", {"hit": "obj_hit1", "anim": [2, 3, 4]}])");
    // The row of a mirror has to come after the row of the prop it copies; a mirror with no
    // earlier row for its source is refused at load.
    t.row("props", R"(["doorCopy", "mirror", {"of": "door"}])");
    t.row("drops", R"(["zoom1", 1, "door", {"hit": "obj_hit1"}])");
    resume("main1", {{1, 1}});
    EXPECT_EQ(frame("doorCopy"), 1);
    room->showScene("zoom1");
    dragItem(1, "door");
    advance(200);
    room->showScene("main1");
    // The door stands in zoom1, not in this scene, so the copy takes its picture from the door's
    // flags. It is checked with no time advanced: a mirror does not replay the opening.
    EXPECT_EQ(frame("doorCopy"), 4);
    EXPECT_FALSE(room->data().locked());
}

TEST_F(PropKinds, ALiftShowsWhatItCoversWhileItPlays) {
    // Picture 1 is the one rest, so once started the lift runs through all eight pictures and
    // comes back to it. object1 exists on pictures 2 to 7, which makes it reachable only while the
    // lift moves.
    t.symbol("T_Lift", animSymbol(8, "1", std::string(kHandle) + R"(,
        {"name": "object1", "symbol": "T_Obj", "at": [100, 60], "frames": [2, 7]})"));
    t.place("main1", "lift", "T_Lift", 300, 200);
    t.row("props", R"(["lift", "lift", {}])");
    resume("main1");
    EXPECT_FALSE(find("object1"));
    tap("mc");
    EXPECT_FALSE(room->data().locked()) << "a lift never locks";
    // Long enough to leave picture 1, short enough that the lift is still showing the object.
    advance(70);
    ASSERT_TRUE(find("object1"));
    tap("object1");
    advance(600);
    EXPECT_EQ(room->slotItem(1), 1);
    EXPECT_EQ(frame("lift"), 1) << "it came round and rests covered";
    tap("mc");
    advance(70);
    EXPECT_GE(frame("lift"), 2);
    EXPECT_FALSE(find("object1")) << "a taken object does not come back";
}

// A clue uncovered anew on every visit: pressed, it plays to its last
// picture, which sets the clue; the next visit shows it closed again.
TEST_F(PropKinds, ATapToPlayPropWithALastPictureResetsEachVisit) {
    t.symbol("T_Clue", animSymbol(4, "1, 4", kHandle));
    t.place("main1", "clue", "T_Clue", 300, 200);
    t.row("props",
          R"(["clue", "lift", {"anim": [2, 3, 4], "end": ["set Clue1_saw"], "on": "press"}])");
    resume("main1");
    Point p = find("mc")->bounds().centre();
    stage.pointerMove(p);
    stage.pointerDown(p);
    // Advances 5 ms at a time so that picture 2 is caught before it passes. The limit of 20 steps,
    // 100 ms in all, ends the loop if nothing plays, and the check below then fails.
    for (int i = 0; i < 20 && frame("clue") == 1; ++i) advance(5);
    EXPECT_EQ(frame("clue"), 2);
    // Unlike the lift above with empty options, one that plays to a last picture holds the lock
    // while it plays.
    EXPECT_TRUE(room->data().locked());
    stage.pointerUp(p);
    advance(200);
    EXPECT_EQ(frame("clue"), 4);
    EXPECT_TRUE(flag("Clue1_saw"));
    revisit("main1");
    // Clue1_saw is still set, yet the prop is closed: its picture does not follow the flag that
    // its end step sets.
    EXPECT_EQ(frame("clue"), 1);
}

TEST_F(PropKinds, ABoxOpensOnItsPuzzleFlagAndHidesItsSpot) {
    t.scene("zoom1", R"({"back": "main1"})");
    t.symbol("T_Safe", animSymbol(5, "1, 5", R"(
        {"name": "zoom1", "symbol": "T_Btn", "at": [10, 10]},
        {"name": "object3", "symbol": "T_Obj", "at": [80, 40], "frames": [5, 5]})"));
    t.place("main1", "safe", "T_Safe", 300, 200);
    t.row("props",
          R"(["safe", "box", {"open": "puzzlesolved1", "spot": "zoom1", "end": ["mission 1"]}])");
    resume("main1");
    EXPECT_EQ(frame("safe"), 1);
    EXPECT_TRUE(find("zoom1"));
    // The mission step belongs to the open picture, so a closed box must not run it as the scene
    // shows.
    EXPECT_FALSE(flag("task1"));
    // Setting the flag in the data stands for solving the puzzle elsewhere. The box picks it up on
    // the next visit and goes to 5 at once, hiding the spot that led to the close-up.
    room->data().set("puzzlesolved1", Value(true));
    revisit("main1");
    EXPECT_EQ(frame("safe"), 5);
    EXPECT_FALSE(find("zoom1"));
    EXPECT_TRUE(flag("task1")) << "its last picture's steps run";
    EXPECT_FALSE(room->data().locked());
    takeObject("object3");
    revisit("main1");
    EXPECT_FALSE(find("object3"));
}

// An Apple on the tree plays the tree, and the branch that holds the Key
// plays along; shown at once, only the companion that is done rests open.
TEST_F(PropKinds, ACompanionPlaysAlongOnlyWithAPlayingLeader) {
    t.symbol("T_Tree", animSymbol(2, "1, 2"));
    t.symbol("T_Branch", animSymbol(5, "1, 5"));
    t.place("main1", "tree", "T_Tree", 100, 200);
    t.place("main1", "branch", "T_Branch", 400, 200);
    t.place("main1", "bird", "T_Branch", 700, 200);
    t.row("props", R"(["tree", "target", {"hit": "obj_hit1", "anim": [0, 0, 2]}])");
    // Both followers name the tree, but the branch also has a done flag and the bird has none.
    // That flag is what lets the branch rest on 5 after a revisit, while the bird goes back to 1.
    t.row("props",
          R"(["branch", "companion", {"with": "tree", "done": "obj_hit1", "anim": [2, 4, 5]}])");
    t.row("props", R"(["bird", "companion", {"with": "tree", "anim": [0, 0, 5]}])");
    t.row("drops", R"(["main1", 1, "tree", {"hit": "obj_hit1"}])");
    resume("main1", {{1, 1}});
    dragItem(1, "tree");
    // The tree goes straight to picture 2, so the lock seen here comes from the branch playing 2
    // to 5.
    EXPECT_TRUE(room->data().locked()) << "the branch locks as it plays";
    advance(200);
    EXPECT_EQ(frame("tree"), 2);
    EXPECT_EQ(frame("branch"), 5);
    EXPECT_EQ(frame("bird"), 5);
    EXPECT_FALSE(room->data().locked());
    revisit("main1");
    EXPECT_EQ(frame("tree"), 2);
    EXPECT_EQ(frame("branch"), 5);
    EXPECT_EQ(frame("bird"), 1) << "a leader shown at once starts no companion";
}

TEST_F(PropKinds, ExitsAreRestoredFromTheirFlagsOnEntry) {
    // hit alone rests the exit open once its flag is set. replay plays it again while its own flag
    // is set and hit is not, which covers a room left during the opening. when plays it on each
    // showing, even with task2 already set.
    struct Case {
        const char* what;
        const char* options;
        std::vector<std::string> flags;
        bool plays;  // the exit plays on entry (else it rests open at once)
    } cases[] = {
        {"open by its flag", R"({"hit": "obj_hit1", "anim": [2, 9, 10]})", {"obj_hit1"}, false},
        {"left while it opened: plays again",
         R"({"hit": "task2", "anim": [2, 9, 10], "replay": "obj_hit1"})",
         {"obj_hit1"},
         true},
        {"done: rests open",
         R"({"hit": "task2", "anim": [2, 9, 10], "replay": "obj_hit1"})",
         {"obj_hit1", "task2"},
         false},
        {"opens on every showing while its condition holds",
         R"({"when": "obj_hit1", "anim": [2, 9, 10]})",
         {"obj_hit1", "task2"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        t.symbol("T_Gate", animSymbol(10, "1, 10"));
        t.place("main1", "gate", "T_Gate", 300, 200);
        t.row("props", std::string(R"(["gate", "exit", )") + c.options + "]");
        resume("main1", {}, c.flags);
        // The lock, read before any time passes, tells an exit that is playing from one that was
        // shown open at once.
        EXPECT_EQ(room->data().locked(), c.plays);
        if (c.plays)
            EXPECT_LT(frame("gate"), 10);
        else
            EXPECT_EQ(frame("gate"), 10);
        advance(400);
        EXPECT_EQ(frame("gate"), 10);
        // The first case neither starts with task2 nor names it in its options, so an exit sets it
        // by coming to rest open, even when it did not play.
        EXPECT_TRUE(flag("task2"));
        EXPECT_EQ(rec("task2"), Value(true));
    }
}

TEST_F(PropKinds, PressesPassThroughAnOverlayToWhatLiesBeneath) {
    for (bool passes : {false, true}) {
        SCOPED_TRACE(passes ? "overlay" : "no overlay row");
        fresh();
        t.symbol("T_Chest", animSymbol(4, "1, 4"));
        t.symbol("T_Glass", boxSymbol(1, 400, 300));
        t.place("main1", "chest", "T_Chest", 300, 200);
        // The glass is placed after the chest and spans 200 to 600 across and 100 to 400 down, so
        // it lies over the point tapped. Without an overlay row it takes the tap and the chest
        // stays shut.
        t.place("main1", "glass", "T_Glass", 200, 100);
        t.row("props",
              R"(["chest", "opener", {"flag": "open1", "anim": [2, 3, 4], "handle": ""}])");
        if (passes) t.row("props", R"(["glass", "overlay"])");
        resume("main1");
        tapVisual(find("chest"));
        EXPECT_EQ(flag("open1"), passes);
    }
}

TEST_F(PropKinds, BadPropOptionsAreRefusedWithTheirPlace) {
    // T_Box holds the single socket d1 and T_One a single picture; several of the rows below are
    // wrong precisely because of that.
    t.symbol("T_Box", animSymbol(6, "1, 6", R"({"name": "d1", "symbol": "T_Btn", "at": [0, 0]})"));
    t.symbol("T_One", boxSymbol(1));
    t.place("main1", "box", "T_Box", 300, 200);
    t.place("main1", "one", "T_One", 600, 200);
    t.place("main1", "copy", "T_Box", 600, 400);
    // In a message, props[0][2] is the options object of the first prop row. In the case with two
    // stages the first rests on 4 and the second on 3, which is not after it, so the second is
    // refused.
    struct Case {
        const char* row;
        const char* message;
    } cases[] = {
        {R"(["box", "target", {"sockets": {"names": "d1-2", "flags": "obj_hit1-2", "hide": true}}])",
         "props[0][2].sockets.names: no socket d2 inside box"},
        {R"(["box", "target", {"sockets": {"names": "d1", "flags": "obj_hit1-2", "hide": true}}])",
         "one flag per socket: 1 sockets, 2 flags"},
        {R"(["box", "target", {"sockets": {"names": "d1", "flags": "obj_hit1"}}])",
         "a socket either rests on a picture when filled (anim) or shows (hide)"},
        {R"(["box", "target", {"when": "open1", "jump": true}])",
         "props[0][2].jump: a stage that jumps needs its last picture"},
        {R"(["box", "target", {"anim": [2, 3, 4]}])", "a stage needs its hit flag"},
        {R"(["box", "target", {"tap": "mc", "when": "open1", "hit": "open1"}])",
         "a stage starts by one of a drop, its tap, its condition or its sockets"},
        {R"(["box", "target", {"stages": [{"hit": "obj_hit1", "anim": [2, 3, 4]},
                                          {"hit": "obj_hit2", "anim": [0, 0, 3]}]}])",
         "props[0][2].stages[1].anim: a stage rests on a picture after the one it waits on (4)"},
        {R"(["box", "target", {"hit": "obj_hit1", "after": 300}])",
         "a delay belongs to a stage with sockets"},
        {R"(["copy", "mirror", {"of": "box"}])", "props[0][2].of: no earlier prop row for box"},
        {R"(["one", "lift", {}])", "one has one picture: nothing to play"},
        {R"(["box", "companion", {"with": "box", "anim": [2, 3, 4]}])",
         "a companion plays along with another prop"},
        {R"(["box", "box", {"spot": "zoom9"}])", "a box needs the condition that opens it"},
        {R"(["box", "lift", {"on": "hover"}])", "props[0][2].on: expected \"tap\" or \"press\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Each case works on its own copy, so a bad row does not pile up on the ones before it and
        // stays at props[0].
        TinyLevel tl = copyOf(t);
        tl.row("props", c.row);
        std::string why = refusalOf(tl);
        EXPECT_NE(why.find(c.message), std::string::npos) << why;
    }
    // A mirror of a prop that rests on nothing it could show.
    TinyLevel tl = copyOf(t);
    // The mirror does have an earlier row for its source here, so the refusal must be about the
    // kind of prop: a lift with empty options returns to its start and keeps no picture to copy.
    tl.row("props", R"(["box", "lift", {}])");
    tl.row("props", R"(["copy", "mirror", {"of": "box"}])");
    std::string why = refusalOf(tl);
    EXPECT_NE(why.find("a lift rests on no picture to mirror"), std::string::npos) << why;
}

}  // namespace
}  // namespace bv::test
