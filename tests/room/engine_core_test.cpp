// The engine's shared machinery on tiny levels of its own: number fields and
// their steps and conditions, puzzles that arm on a later picture, share a
// flag, run steps when solved, sequences with lamps and a press look,
// stepped controls turned by buttons, drops that keep the item or play a
// child, more than two missions, and the engine's own effects.
#include <cmath>

#include "tests/room/support/room_fixture.h"
#include "tests/room/support/tiny_level.h"

namespace bv::test {
namespace {

// Tests first build up t, then call resume, which loads it and plays into a scene, or refusal,
// which only tries the load and returns its error.
class EngineCore : public RoomTest {
protected:
    TinyLevel t;

    void SetUp() override {
        RoomTest::SetUp();
        // Loading refuses a level when an engine effect it counts on is undefined, as the fx_fit
        // case further down shows, so the engine's effects are defined before any load.
        defineEngineSounds(sound);
        // The same number as the key in shell.games under which resume stores its record.
        shell.ssst = 7;
    }
    // Loads the tiny level and plays it from a record that resumes in
    // `scene`, holding the items given ({item, count}) from slot 1 on.
    void resume(const std::string& scene, std::vector<std::pair<int, int>> held = {},
                std::vector<std::string> flags = {}) {
        load(t.level, t.library);
        Value r = Value::newMap();
        r.put("saveCheck", Value(true));
        r.put("currentlabel", Value(scene));
        for (const auto& f : flags) r.put(f, Value(true));
        // Builds one inventory entry per held item as [true, slot, item, count]; holding item 2
        // once gives inv1 = [true, 1, 2, 1]. The loop pushes integers only, so the leading 1 is a
        // placeholder that is then replaced by true.
        for (size_t i = 0; i < held.size(); ++i) {
            Value slot = Value::newList();
            for (int64_t x :
                 {int64_t(1), int64_t(i + 1), int64_t(held[i].first), int64_t(held[i].second)})
                slot.push(Value(x));
            slot.set(0, Value(true));
            r.put("inv" + std::to_string(i + 1), slot);
        }
        if (!held.empty()) r.put("saved", Value("saved"));
        shell.games[7] = r;
        play("continue_btn");
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // resume still run.
        ASSERT_EQ(room->scene(), scene);
    }
    // Only loads the package and makes no room, so a test can look for a message in the error
    // without playing anything.
    std::string refusal() {
        auto r = loadRoom(packageOf(t.level, t.library), ctx);
        return r.ok() ? "" : r.error();
    }
    // Pictures count from 1, so -1 for a visual that is not there can never pass for a real
    // picture.
    int frame(const std::string& name) {
        VisualPtr v = find(name);
        return v ? v->currentFrame() : -1;
    }
};

TEST_F(EngineCore, NumberFieldsCountStepsAndGateConditions) {
    t.flags({});
    // An entry written as [name, default] makes a field with a value instead of a plain flag; the
    // default 0 makes it a whole number that "add" can count up.
    t.level.get("flags").push(parseJson(R"(["knocks", 0])").value());
    t.symbol("T_Knocker", boxSymbol(2));
    t.symbol("T_Sign", boxSymbol(2));
    t.place("main1", "knocker", "T_Knocker", 100, 100);
    t.place("main1", "sign", "T_Sign", 400, 100);
    t.flags({"open1"});
    // Each knock counts one; the sign shows from the third knock on.
    t.row("props", R"(["knocker", "opener", {"flag": "open1", "anim": [0, 0, 2], "handle": "",
                        "end": ["add knocks 1", "goto 1", "clear open1"]}])");
    t.row("props", R"(["sign", "reveal", {"show": [["knocks >= 3", 2]]}])");
    resume("main1");
    // The time between taps lets the end steps run. Besides counting, they send the knocker back
    // to picture 1 and clear open1, which leaves it ready to be tapped again.
    for (int i = 0; i < 3; ++i) {
        tap("knocker");
        advance(100);
    }
    EXPECT_EQ(rec("knocks"), Value(int64_t(3)));
    // A reveal takes its state when the scene shows.
    room->showScene("main1");
    EXPECT_EQ(frame("sign"), 2);
}

TEST_F(EngineCore, NumberFieldsAreCheckedAtLoad) {
    struct Case {
        const char* flags;
        const char* step;
        const char* message;
    } cases[] = {
        {R"(["knocks", 0])", "put knocks many", "knocks takes a whole number"},
        {R"(["name", ""])", "add name 1", "name is not a whole number"},
        {R"(["ratio", 1.5])", "put ratio 2x", "ratio takes a number"},
        {R"(["knocks", [1]])", "add knocks 1", "a default is a number, a text or true or false"},
    };
    for (const auto& c : cases) {
        // Each case starts from a new level, so a bad field or step from the case before cannot
        // cause the refusal.
        TinyLevel tl;
        tl.level.get("flags").push(parseJson(c.flags).value());
        // This is the options map of the second scene row. The test relies on s sharing that map
        // with tl, since s is never written back.
        Value s = tl.level.get("scenes").at(1).at(2);
        s.put("do", parseJson(std::string("[\"") + c.step + "\"]").value());
        t = tl;
        EXPECT_NE(refusal().find(c.message), std::string::npos) << c.step << ": " << refusal();
    }
    // A condition compares only number fields.
    t = TinyLevel();
    t.row("hints", "[]");
    t.level.put("hints", parseJson(R"({"main1": [["obj_hit1 >= 2", "none"]]})").value());
    EXPECT_NE(refusal().find("no number field obj_hit1"), std::string::npos) << refusal();
}

// A keypad-like lock behind a cover: its controls listen only from the
// picture the cover opens onto.
TEST_F(EngineCore, APuzzleArmsWhenItsClipReachesItsPicture) {
    t.symbol("T_Dial", boxSymbol(4, 60, 60));
    t.symbol(
        "T_Box",
        R"({"frames": 6, "stop": [1, 3, 6], "shapes": [{"rect": [0, 0, 300, 200], "fill": "#5e3b26"}],
        "children": [{"name": "mc", "symbol": "T_Button", "at": [50, 70], "frames": [1, 1]},
                     {"name": "N1", "symbol": "T_Dial", "at": [40, 60], "frames": [3, 6]},
                     {"name": "N2", "symbol": "T_Dial", "at": [160, 60], "frames": [3, 6]}]})");
    t.place("main1", "box", "T_Box", 400, 200);
    t.flags({"open1", "puzzlesolved1"});
    // The last number of each anim is the picture it rests on: 3 for the cover, which is also the
    // puzzle's "at", and 6 for the solved lock.
    t.row("props", R"(["box", "opener", {"flag": "open1", "anim": [2, 3, 3], "once": true}])");
    t.row("puzzles", R"(["main1", "stepped", {"flag": "puzzlesolved1", "name": "box", "at": 3,
        "controls": "N1-2", "answer": [3, 2], "anim": [4, 5, 6], "play": 4}])");
    resume("main1");
    // The cover opens onto the dials; they listen from then on.
    tap("mc");
    advance(100);
    ASSERT_EQ(frame("box"), 3);
    // The dials start on picture 1 and each tap turns them one on, so two taps bring N1 to 3 and
    // one brings N2 to 2, which is the answer [3, 2].
    tap("N1");
    tap("N1");
    tap("N2");
    EXPECT_TRUE(room->data().flag("puzzlesolved1"));
    // Three presses for the three dial taps; the tap that opened the cover adds none.
    EXPECT_EQ(played("fx_but2"), 3);  // the engine's press sound: the level has none
    advance(400);
    EXPECT_EQ(frame("box"), 6);
    // A later showing with the cover open and the lock solved rests on its last picture.
    room->showScene("main1");
    EXPECT_EQ(frame("box"), 6);
}

TEST_F(EngineCore, TwoPuzzlesShareAFlagAndRunTheirSteps) {
    t.symbol("T_Dial", boxSymbol(3, 60, 60));
    t.symbol(
        "T_Lock",
        R"({"frames": 5, "stop": [1, 5], "shapes": [{"rect": [0, 0, 200, 100], "fill": "#7d8590"}],
        "children": [{"name": "N1", "symbol": "T_Dial", "at": [20, 20], "frames": [1, 1]}]})");
    t.place("main1", "lockA", "T_Lock", 100, 100);
    t.place("main1", "lockB", "T_Lock", 600, 100);
    t.symbol("T_Lamp", boxSymbol(2));
    t.place("main1", "lamp", "T_Lamp", 900, 400);
    t.flags({"puzzlesolved1", "Clue1_saw"});
    // The two rows differ only in the name of their visual, so solving either lock sets the same
    // flag and runs the same steps.
    for (const char* name : {"lockA", "lockB"})
        t.row("puzzles",
              std::string(R"(["main1", "stepped", {"flag": "puzzlesolved1", "name": ")") + name +
                  R"(", "controls": "N1", "answer": [2], "clues": "Clue1_saw",
                                "now": ["remove 1"], "then": ["goto lamp 2"]}])");
    resume("main1", {{1, 1}}, {"Clue1_saw"});
    ASSERT_EQ(room->slotOf(1), 1);
    // Both locks have a child called N1, so it is looked up under lockB. One tap takes it from 1
    // to 2, the whole answer.
    tapVisual(find("lockB")->find("N1"));
    EXPECT_TRUE(room->data().flag("puzzlesolved1"));
    EXPECT_EQ(room->slotOf(1), 0) << "the item goes at the moment of solving";
    // The "now" steps have already run while the "then" steps wait for the lock's clip, so the
    // lamp changes only after the advance below.
    EXPECT_EQ(frame("lamp"), 1);
    advance(300);
    EXPECT_EQ(frame("lamp"), 2);
    // Both visuals show the one flag.
    room->showScene("main1");
    // lockA was never touched, yet it rests on its solved picture because the flag is all that a
    // new showing goes by.
    EXPECT_EQ(find("lockA")->currentFrame(), 5);
    EXPECT_EQ(find("lockB")->currentFrame(), 5);
}

TEST_F(EngineCore, ASequenceLightsItsLampsAndSinksItsButtons) {
    t.symbol("T_Key", boxSymbol(2, 60, 60));
    t.symbol("T_Lamp", boxSymbol(2, 30, 30));
    std::string kids;
    // Puts each button 80 apart with its lamp above it: for i = 2, N2 is at [160, 40] and L2 at
    // [175, 0].
    for (int i = 1; i <= 3; ++i)
        kids += (i > 1 ? "," : "") + std::string("{\"name\": \"N") + std::to_string(i) +
                "\", \"symbol\": \"T_Key\", \"at\": [" + std::to_string(i * 80) + ", 40]}," +
                "{\"name\": \"L" + std::to_string(i) + "\", \"symbol\": \"T_Lamp\", \"at\": [" +
                std::to_string(i * 80 + 15) + ", 0]}";
    t.symbol("T_Panel", R"({"frames": 5, "stop": [1, 5], "children": [)" + kids + "]}");
    t.place("main1", "panel", "T_Panel", 300, 300);
    t.flags({"puzzlesolved1"});
    t.row("puzzles",
          R"(["main1", "sequence", {"flag": "puzzlesolved1", "name": "panel", "controls": "N1-3",
        "answer": [3, 1, 2], "lamps": "L1-3", "pressed": 2, "sound": "fit"}])");
    resume("main1");
    VisualPtr panel = find("panel");
    auto lamp = [&](int k) { return panel->find("L" + std::to_string(k))->currentFrame(); };
    tapVisual(panel->find("N3"));
    EXPECT_EQ(panel->find("N3")->currentFrame(), 2) << "a pressed button sinks";
    EXPECT_EQ(lamp(3), 2);
    advance(200);
    EXPECT_EQ(panel->find("N3")->currentFrame(), 1);
    // After the first 3 the answer wants 1, so a second 3 is wrong. It also does not count as a
    // new first press, since lamp 3 goes dark and the full 3, 1, 2 is still played below.
    tapVisual(panel->find("N3"));  // wrong: every lamp goes out
    EXPECT_EQ(lamp(3), 1);
    for (int n : {3, 1, 2}) tapVisual(panel->find("N" + std::to_string(n)));
    EXPECT_TRUE(room->data().flag("puzzlesolved1"));
    // The lamps have two pictures each, so the sum is 6 only when all three are lit.
    EXPECT_EQ(lamp(1) + lamp(2) + lamp(3), 6);
    EXPECT_EQ(played("fit"), 0) << "the level has no fit of its own";
    // Five presses in all: the first 3, the wrong 3, then 3, 1 and 2. The wrong one sounds as
    // well, and "fit" falls back to the engine's fx_fit.
    EXPECT_EQ(played("fx_fit"), 5);
}

TEST_F(EngineCore, SteppedControlsTurnedByTheirButtonsStopAtTheirLastPicture) {
    t.symbol("T_Gauge", boxSymbol(3, 40, 100));
    t.symbol("T_Meter", R"({"frames": 5, "stop": [1, 5], "children": [
        {"name": "N1", "symbol": "T_Gauge", "at": [0, 0]}, {"name": "N2", "symbol": "T_Gauge", "at": [100, 0]},
        {"name": "M1", "symbol": "T_Button", "at": [0, 150]}, {"name": "M2", "symbol": "T_Button", "at": [220, 150]}]})");
    t.place("main1", "meter", "T_Meter", 300, 200);
    t.flags({"puzzlesolved1"});
    t.row("puzzles",
          R"(["main1", "stepped", {"flag": "puzzlesolved1", "name": "meter", "controls": "N1-2",
        "buttons": "M1-2", "answer": [3, 1], "wrap": false}])");
    resume("main1");
    VisualPtr m = find("meter");
    tapVisual(m->find("N1"));  // the gauge itself does nothing
    EXPECT_EQ(m->find("N1")->currentFrame(), 1);
    // M1 turns N1 from 1 to 2 and then to 3. N2 already rests on 1, so the second press completes
    // the answer [3, 1] without M2 being used.
    for (int i = 0; i < 2; ++i) tapVisual(m->find("M1"));
    EXPECT_TRUE(room->data().flag("puzzlesolved1"));
    EXPECT_EQ(m->find("N1")->currentFrame(), 3);
}

TEST_F(EngineCore, ADropCanKeepItsItemPlayAChildAndSetFlags) {
    t.symbol("T_Fan", boxSymbol(4));
    t.symbol(
        "T_Socket",
        R"({"frames": 2, "stop": [1, 2], "shapes": [{"rect": [0, 0, 160, 160], "fill": "#9aa4ad"}],
        "children": [{"name": "fan", "symbol": "T_Fan", "at": [40, 40]}]})");
    t.place("main1", "socket", "T_Socket", 500, 200);
    t.flags({"Clue1_saw"});
    t.row("props", R"(["socket", "target", {"hit": "obj_hit1"}])");
    // "use": "none" leaves the item in its slot, and "child" makes the fan move instead of the
    // socket, which is why the socket is still on picture 1 at the end.
    t.row(
        "drops",
        R"(["main1", 1, "socket", {"hit": "obj_hit1", "use": "none", "child": "fan", "sets": ["Clue1_saw"]}])");
    resume("main1", {{1, 1}});
    dragItem(1, "socket");
    EXPECT_TRUE(room->data().flag("obj_hit1"));
    EXPECT_TRUE(room->data().flag("Clue1_saw"));
    EXPECT_EQ(room->slotOf(1), 1) << "the item stays";
    EXPECT_EQ(find("socket")->currentFrame(), 1);
    // No time has been advanced since the drop, so the fan has taken only its first step, to
    // picture 2 of 4.
    EXPECT_EQ(find("fan")->currentFrame(), 2);
}

TEST_F(EngineCore, ALevelWithThreeMissionsEndsWhenAllAreDone) {
    t.setting("missionCount", "3");
    t.symbol("T_Exit", boxSymbol(2));
    t.place("main1", "exit", "T_Exit", 500, 200);
    // The missions end out of order, with 1 last, so the test does not depend on their being
    // finished by number.
    t.row(
        "props",
        R"(["exit", "target", {"hit": "obj_hit2", "anim": [0, 0, 2], "end": ["mission 2", "mission 3", "mission 1"]}])");
    t.row("drops", R"(["main1", 2, "exit", {"hit": "obj_hit2"}])");
    resume("main1", {{2, 1}});
    dragItem(2, "exit");
    // The missions are end steps of the exit, so they need this time to run before their flags are
    // checked.
    advance(100);
    for (const char* f : {"task1", "task2", "task3"}) EXPECT_TRUE(room->data().flag(f)) << f;
    room->taskclose_Fun();
    EXPECT_EQ(room->scene(), "end");
    // A mission beyond the count is refused at load.
    room->unload();
    room.reset();
    TinyLevel two;
    // A new TinyLevel has no missionCount of 3 set, and its missions run from 1 to 2, so mission 3
    // is the first one too many.
    two.level.get("scenes").at(1).at(2).put("do", parseJson(R"(["mission 3"])").value());
    t = two;
    EXPECT_NE(refusal().find("missions are 1 to 2"), std::string::npos) << refusal();
}

TEST_F(EngineCore, AnEffectNeitherTheLevelsNorTheEnginesIsRefused) {
    t.level.get("scenes").at(1).at(2).put("do", parseJson(R"(["sound creak"])").value());
    EXPECT_NE(refusal().find("unknown sound creak"), std::string::npos) << refusal();
    // Starting again from a clean level drops the unknown creak, so the next refusal can only come
    // from the engine effect taken away below.
    t = TinyLevel();
    sound.undefine("fx_fit");
    EXPECT_NE(refusal().find("the effect fit is neither the level's nor the engine's"),
              std::string::npos)
        << refusal();
}

// A resumed record whose progress factor is gone or not a number counts with
// the level's constant, never with the fresh store's factor or a NaN.
TEST_F(EngineCore, AResumedRecordWithoutAFiniteFactorCountsWithTheLevelsConstant) {
    // One of the two marks is set in the record made below, so at 25 percent a mark the count has
    // to come to 25.
    t.level.put("milestones",
                parseJson(R"({"percent": 25, "marks": ["obj_hit1", "obj_hit2"]})").value());
    // The empty Value stands for a record with no incval at all, as it is never put in; the others
    // are NaN, infinity and a number written as text.
    for (Value bad : {Value(), Value(std::nan("")), Value(INFINITY), Value("4")}) {
        TinyLevel fresh = t;
        load(fresh.level, fresh.library);
        Value r = Value::newMap();
        r.put("saveCheck", Value(true));
        r.put("currentlabel", Value("main1"));
        r.put("obj_hit1", Value(true));
        if (bad.isPresent()) r.put("incval", bad);
        shell.games[7] = r;
        play("continue_btn");
        EXPECT_EQ(room->data().pcount(), 25) << toJson(bad);
        // The room is taken down after each value, so the next one is loaded and resumed from the
        // start and not on top of the last count.
        room->unload();
        room.reset();
    }
}

}  // namespace
}  // namespace bv::test
