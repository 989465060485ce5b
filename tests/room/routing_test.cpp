// Scene entry scripts, the tap router and what follows a navigation.
#include "runtime/symbols.h"
#include "tests/room/support/room_fixture.h"

namespace bv::test {
namespace {

class Routing : public RoomTest {};

TEST_F(Routing, ButtonsShowTheSceneOfTheirNameWithTheirSound) {
    struct Case {
        const char* from;
        const char* tap;
        const char* to;
        const char* sound;
    } cases[] = {
        {"main1", "zoom1", "zoom1", "short"},
        {"zoom1", "backbtn", "main1", "but"},
        {"main2", "main1", "main1", "but"},
    };
    play();
    for (const auto& c : cases) {
        room->showScene(c.from);
        sound.clearLog();
        shell.reports.clear();
        tap(c.tap);
        EXPECT_EQ(room->scene(), c.to) << c.tap;
        EXPECT_EQ(played(c.sound), 1) << c.tap;
        EXPECT_EQ(shell.reports.size(), 1u) << c.tap << ": a navigation recounts progress";
    }
}

TEST_F(Routing, ANameWithBothZoomAndMainIsACloseUp) {
    Value level = levelJson(), lib = libraryJson();
    auto scene = parseJson(R"(["zoommain9", "TL_Zoom1", {"back": "main2"}])");
    level.get("scenes").push(scene.value());
    auto button = parseJson(R"({"name": "zoommain9", "symbol": "TL_Safe", "at": [600, 300]})");
    lib.get("symbols").get("TL_Main2").get("children").push(button.value());
    load(level, lib);
    play();
    room->showScene("main2");
    sound.clearLog();
    tap("zoommain9");
    EXPECT_EQ(room->scene(), "zoommain9");
    EXPECT_EQ(played("short"), 1);
    EXPECT_EQ(played("but"), 0);
    EXPECT_EQ(room->backstr(), "main2");
}

TEST_F(Routing, TapsOnSlotsArrowsAndTheDisplayRouteNothing) {
    play();
    sound.clearLog();
    for (const char* name : {"pos1", "upbtn", "downbtn", "pausebtn", "task_mc"}) tap(name);
    EXPECT_EQ(room->scene(), "main1");
    EXPECT_EQ(played("but"), 0);
    EXPECT_EQ(played("short"), 0);
    EXPECT_EQ(played("itemcollect"), 0);
}

TEST_F(Routing, EntryScriptsRecordTheSceneHideWhatIsGoneAndSetClues) {
    play();
    ASSERT_TRUE(find("zoom1"));
    tap("zoom1");
    EXPECT_EQ(rec("currentlabel"), Value("zoom1"));
    EXPECT_TRUE(room->data().flag("Clue2_saw"));
    EXPECT_EQ(rec("Clue2_saw"), Value(true));
    takeObject("object1");
    tap("backbtn");
    // The close-up's button is spent once the Key is taken.
    EXPECT_FALSE(find("zoom1"));
    room->showScene("zoom1");
    EXPECT_FALSE(find("object1"));
    // An inner view records nothing: play would resume in the room.
    room->showScene("main2");
    room->showScene("iner1");
    EXPECT_EQ(room->data().currentlabel(), "main2");
    EXPECT_EQ(rec("currentlabel"), Value("main2"));
}

// The scenes one step away, made to be drawn ahead: where the shown scene's
// buttons (or its way back, or the start menu) lead, as they would show,
// and the room itself left exactly as it was.
TEST_F(Routing, TheScenesAheadAreWhereTheButtonsLeadAsTheyWouldShow) {
    auto symbols = [](const std::vector<VisualPtr>& scenes) {
        std::vector<std::string> out;
        for (const auto& v : scenes) {
            EXPECT_FALSE(v->parent()) << "a scene ahead is on the stage";
            out.push_back(v->symbol() ? v->symbol()->name : "?");
        }
        return out;
    };
    load();
    enter();
    EXPECT_EQ(symbols(room->scenesAhead()), std::vector<std::string>{"TL_Main1"});
    play();
    EXPECT_EQ(symbols(room->scenesAhead()), std::vector<std::string>{"TL_Zoom1"});
    tap("zoom1");
    std::string record = toJson(room->record());
    size_t sounds = sound.log().size();
    auto back = room->scenesAhead();
    EXPECT_EQ(symbols(back), std::vector<std::string>{"TL_Main1"});
    EXPECT_EQ(toJson(room->record()), record);
    EXPECT_EQ(sound.log().size(), sounds) << "a scene made ahead made a sound";
    EXPECT_EQ(room->scene(), "zoom1");
    EXPECT_TRUE(back[0]->find("zoom1")->visible());
    // Once the key is taken the way back shows the room without its safe,
    // and the room leads nowhere further.
    takeObject("object1");
    advance(600);
    back = room->scenesAhead();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FALSE(back[0]->find("zoom1")->visible());
    tap("backbtn");
    EXPECT_TRUE(room->scenesAhead().empty());
}

TEST_F(Routing, ATakeHidesTheObjectAtOnceAndSetsItsFlagWhenItLands) {
    play();
    tap("zoom1");
    shell.reports.clear();
    sound.clearLog();
    tap("object1");
    EXPECT_EQ(played("itemcollect"), 1);
    EXPECT_FALSE(find("object1"));
    EXPECT_FALSE(room->data().flag("obj_taken1"));
    EXPECT_TRUE(room->data().locked());
    // The recount at the tap does not count the take yet.
    ASSERT_EQ(shell.reports.size(), 1u);
    EXPECT_EQ(shell.reports[0].second, 0);
    advance(499);
    EXPECT_FALSE(room->data().flag("obj_taken1"));
    advance(2);
    EXPECT_TRUE(room->data().flag("obj_taken1"));
    EXPECT_EQ(rec("obj_taken1"), Value(true));
    EXPECT_EQ(rec("saved"), Value("saved"));
    EXPECT_FALSE(room->data().locked());
    EXPECT_EQ(room->slotItem(1), 1);
    tap("backbtn");
    EXPECT_EQ(shell.reports.back().second, 12);  // one milestone of 12.5 percent
}

TEST_F(Routing, TapsDuringAFlightDoNothing) {
    play();
    room->showScene("main2");
    tap("object3");
    tap("object31");
    tap("main1");
    EXPECT_EQ(room->scene(), "main2");
    EXPECT_TRUE(find("object31"));
    advance(510);
    EXPECT_EQ(room->countOf(3), 1);
    EXPECT_FALSE(room->data().flag("obj_taken31"));
}

TEST_F(Routing, AnObjectInsideAPropIsTakenLikeAnyOther) {
    play();
    tap("mc");  // the drawer's handle
    advance(200);
    ASSERT_TRUE(find("object2"));
    takeObject("object2");
    EXPECT_EQ(room->slotItem(1), 2);
    EXPECT_TRUE(room->data().flag("obj_taken2"));
}

TEST_F(Routing, PlayResumesOutsideAnInnerView) {
    Value r = Value::newMap();
    r.put("saveCheck", Value(true));
    r.put("currentlabel", Value("iner1"));
    shell.games[99] = r;
    play("continue_btn");
    EXPECT_EQ(room->scene(), "main1");
}

// Level data that loops is cut off instead of hanging or crashing the game.
TEST_F(Routing, LoopingDataStops) {
    Value level = levelJson(), lib = libraryJson();
    level.get("scenes").at(2).at(2).put("do", parseJson("[\"show main2\"]").value());
    level.get("scenes").at(3).set(2, parseJson("{\"do\": [\"show main1\"]}").value());
    lib.get("symbols").get("TL_Door").get("actions").put("1", parseJson("[\"goto 1\"]").value());
    load(level, lib);
    play();
    EXPECT_TRUE(room->scene() == "main1" || room->scene() == "main2") << room->scene();
    bool logged = false;
    for (const auto& l : logLines)
        logged = logged || l.find("keep showing one another") != std::string::npos;
    EXPECT_TRUE(logged);
    // The room still answers.
    room->showScene("zoom1");
    EXPECT_EQ(room->scene(), "zoom1");
}

}  // namespace
}  // namespace bv::test
