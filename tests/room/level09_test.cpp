// Level 9 as shipped (levels/level09) on the room engine, with the real
// common UI module: the drops and puzzles that must refuse, the props that
// rebuild from their flags, the missions and the end, the progress and the
// hint chains. The whole play-through is its scripts.
#include <algorithm>

#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

// Its records of a game under way hold the bar's factor.
class Level9 : public ShippedLevel<9> {
protected:
    Level9() : ShippedLevel({{"incval", Value(3.99)}}) {}
    bool held(int item) const { return room->slotOf(item) != 0; }
};

// Drops that must not fit leave the item, the target and the flag; those
// that fit use the item up and move their target on.
TEST_F(Level9, ADropFitsOnlyItsTargetAtItsStep) {
    // clang-format off
    const std::vector<DropCase> cases = {
        {"the Mop before the Soap Water", "main4", {"obj_taken4"}, {{4, 1}}, 4, "dust", "obj_hit4",
         false, 0, 1},
        {"the Soap Water foams the spill", "main4", {"obj_taken12"}, {{12, 1}}, 12, "dust",
         "obj_hit12", true, 0, 10},
        {"then the Mop cleans it", "main4", {"obj_hit12", "obj_taken4"}, {{4, 1}}, 4, "dust",
         "obj_hit4", true, 0, 55},
        {"the Bucket before the Valve", "main9", {"obj_taken10"}, {{10, 1}}, 10, "tap",
         "obj_hit10", false, 0, 1},
        {"the Soap Liquid before the Bucket", "main9", {"obj_hit7", "obj_taken5"}, {{5, 1}}, 5,
         "tap", "obj_hit5", false, 0, 3},
        {"the Valve first", "main9", {"obj_taken7"}, {{7, 1}}, 7, "tap", "obj_hit7", true, 0, 3},
        {"the Soap Liquid last", "main9", {"obj_hit7", "obj_hit10", "obj_taken5"}, {{5, 1}}, 5,
         "tap", "obj_hit5", true, 0, 75},
        {"the gold Key is not the workshop's", "main4", {"obj_taken1"}, {{1, 1}}, 1, "door2",
         "obj_hit1", false, 0, 1},
        {"the silver Key is not the cold store's", "main4", {"obj_taken3"}, {{3, 1}}, 3, "door3",
         "obj_hit3", false, 0, 1},
        {"the silver Key opens the workshop", "main4", {"obj_taken3"}, {{3, 1}}, 3, "door2",
         "obj_hit3", true, 0, 5},
        {"the Knife slits the carton", "main6", {"obj_taken9"}, {{9, 1}}, 9, "box", "obj_hit9",
         true, 0, 5},
        {"the van's key starts the van", "main3", {"obj_taken11", "task1", "task1_show"},
         {{11, 1}}, 11, "truck", "obj_hit11", true, 0, 68},
        {"the Screw Driver opens the panel", "zoom8", {"obj_taken8"}, {{8, 1}}, 8, "screw",
         "obj_hit8", true, 0, 2},
    };
    // clang-format on
    expectDrops(cases, 3000);
}

// The Spanner's drop is obj_hit20, never obj_hit2; nothing plays, the nut
// shows it tightened, and from then on the machine's wheels turn in the
// same visit, where before they were dead and silent.
TEST_F(Level9, TheSpannerWakesTheMachinesWheels) {
    resumeAt("main8", {"obj_taken2", "Clue7_saw"}, {{2, 1}});
    int clicks = played("but2");
    press("Symbol17_122", {1, 1});
    EXPECT_EQ(frameOf("Symbol17_122/N1"), 1);
    EXPECT_EQ(played("but2"), clicks) << "a dead wheel makes no sound";
    use(2, "con", 200);
    EXPECT_TRUE(flag("obj_hit20"));
    EXPECT_FALSE(flag("obj_hit2"));
    EXPECT_EQ(frameOf("con"), 2);
    EXPECT_EQ(frameOf("choco"), 1) << "nothing moves in the room";
    press("Symbol17_122", {1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4});
    EXPECT_TRUE(flag("puzzlesolved7"));
    advance(3200);
    EXPECT_EQ(frameOf("choco"), 74);
    EXPECT_TRUE(flag("Clue1_saw"));
    EXPECT_TRUE(flag("task1"));

    // Shown again, the nut stays tight and the bar stands done.
    again();
    resumeAt("main8",
             {"obj_taken2", "obj_hit20", "puzzlesolved7", "Clue1_saw", "task1", "task1_show"});
    EXPECT_EQ(frameOf("con"), 2);
    EXPECT_EQ(frameOf("choco"), 74);
    EXPECT_FALSE(room->roomClip()->find("taskcompl")->visible());
}

// Each puzzle: a wrong answer, or the answer without its clue, does not
// open it; wheels and cells stop at their last face; the answer does.
TEST_F(Level9, APuzzleOpensOnlyOnItsAnswerWithItsClue) {
    // The safe's shapes without the bar seen, then with it.
    resumeAt("zoom2", {});
    press("Symbol51_80", {1, 1, 2, 2, 2, 4});
    EXPECT_FALSE(flag("puzzlesolved1"));
    again();
    resumeAt("zoom2", {"Clue1_saw"});
    press("Symbol51_80", {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(frameOf("Symbol51_80/N1"), 5) << "a wheel stops at its last face";
    press("Symbol51_80", {2, 2, 2, 4});
    EXPECT_FALSE(flag("puzzlesolved1"));
    again();
    resumeAt("zoom2", {"Clue1_saw"});
    press("Symbol51_80", {1, 1, 2, 2, 2, 4});
    EXPECT_TRUE(flag("puzzlesolved1"));
    advance(400);
    EXPECT_EQ(room->scene(), "main2");
    EXPECT_EQ(frameOf("Symbol49_79"), 5);

    // The dice turn only by their buttons.
    again();
    resumeAt("zoom7", {"Clue4_saw"});
    press("Symbol39_144", {1, 2, 3});
    EXPECT_EQ(frameOf("Symbol39_144/N1"), 1);
    press("Symbol39_144", {1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4}, "M");
    EXPECT_TRUE(flag("puzzlesolved4"));

    // The grid: a cell pressed past its face spoils the showing.
    const std::initializer_list<int> grid = {1,  1,  1,  1,  3,  3,  4,  4,  6,  7,
                                             7,  7,  8,  8,  8,  9,  9,  9,  9,  10,
                                             10, 10, 10, 11, 11, 13, 14, 15, 15, 15};
    again();
    resumeAt("zoom3", {});
    press("Symbol46_142", grid);
    EXPECT_FALSE(flag("puzzlesolved2")) << "without the hatch seen";
    again();
    resumeAt("zoom3", {"Clue2_saw"});
    press("Symbol46_142", {2});
    press("Symbol46_142", grid);
    EXPECT_FALSE(flag("puzzlesolved2"));
    again();
    resumeAt("zoom3", {"Clue2_saw"});
    press("Symbol46_142", grid);
    EXPECT_TRUE(flag("puzzlesolved2"));

    // The key box: 2 1 1 1 2 fails at its fifth press, which is no new start;
    // the whole sequence before the screen was seen does nothing, and the
    // press after it is a wrong one, no new start either.
    again();
    resumeAt("zoom12", {"Clue6_saw"});
    press("Symbol8_63", {2, 1, 1, 1, 2, 1, 1, 1, 1, 2});
    EXPECT_FALSE(flag("puzzlesolved6"));
    again();
    resumeAt("zoom12", {});
    press("Symbol8_63", {2, 1, 1, 1, 1, 2});
    EXPECT_FALSE(flag("puzzlesolved6"));
    room->data().set("Clue6_saw", Value(true));  // as the mended screen does
    press("Symbol8_63", {2, 1, 1, 1, 1, 2});
    EXPECT_FALSE(flag("puzzlesolved6")) << "a press past the sequence is a wrong one";
    again();
    resumeAt("zoom12", {"Clue6_saw"});
    press("Symbol8_63", {2, 1, 1, 1, 1, 2});
    EXPECT_TRUE(flag("puzzlesolved6"));

    // The screw box's 8 takes seven presses; its 1 takes none.
    again();
    resumeAt("zoom11", {"Clue3_saw"});
    press("screw_137", {1, 2, 2, 2, 2, 2, 2, 2, 3, 4, 4, 4, 4, 4});
    EXPECT_FALSE(flag("puzzlesolved3"));
    again();
    resumeAt("zoom11", {"Clue3_saw"});
    press("screw_137", {2, 2, 2, 2, 2, 2, 2, 3, 4, 4, 4, 4, 4});
    EXPECT_TRUE(flag("puzzlesolved3"));
    advance(600);
    EXPECT_EQ(room->scene(), "zoom11");
    EXPECT_EQ(frameOf("screw_137"), 5);
    take("object8");
    EXPECT_TRUE(held(8));
}

// The sweets tray: a tile moves only into the gap beside it; the answer
// without the poster seen does not open it.
TEST_F(Level9, TheSweetsTraySlidesIntoItsGapOnly) {
    struct Case {
        int place;
        std::vector<int> after;  // the pictures of places 1 to 6
    } cases[] = {
        {1, {1, 2, 3, 4, 5, 6}}, {2, {1, 2, 3, 4, 5, 6}}, {4, {1, 2, 3, 4, 5, 6}},
        {6, {1, 2, 3, 4, 5, 6}}, {3, {1, 2, 6, 4, 5, 3}}, {5, {1, 2, 3, 4, 6, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        again();
        resumeAt("zoom6", {"Clue5_saw"});
        int clicks = played("but2");
        press("Symbol48_143", {c.place});
        EXPECT_EQ(played("but2"), clicks + 1);
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(frameOf("Symbol48_143/N" + std::to_string(p)), c.after[p - 1]);
    }
    const std::initializer_list<int> moves = {3, 2, 5, 6, 3, 2, 1, 4, 5, 2, 3, 6};
    again();
    resumeAt("zoom6", {});
    press("Symbol48_143", moves);
    EXPECT_FALSE(flag("puzzlesolved5"));
    again();
    resumeAt("zoom6", {"Clue5_saw"});
    press("Symbol48_143", moves);
    EXPECT_TRUE(flag("puzzlesolved5"));
    advance(400);
    EXPECT_EQ(room->scene(), "main5");
}

// The wiring: a wrong second pick drops the first and is not held; the
// same socket twice drops it; pairs in any order, each either way round.
TEST_F(Level9, TheWiringJoinsEachSocketToItsPlug) {
    resumeAt("zoom8", {"obj_hit8"});
    EXPECT_EQ(frameOf("screw"), 2);
    press("screw", {1});
    press("screw", {2}, "M");
    EXPECT_EQ(frameOf("screw/N1"), 1);
    press("screw", {1}, "M");
    EXPECT_EQ(frameOf("screw/N1"), 1) << "the wrong plug was not held";
    press("screw", {1});
    EXPECT_EQ(frameOf("screw/N1"), 2) << "the plug then the socket";
    press("screw", {2, 2});
    press("screw", {2}, "M");
    EXPECT_EQ(frameOf("screw/N2"), 1) << "the socket twice drops it";
    press("screw", {2});
    press("screw", {2}, "M");
    press("screw", {4}, "M");
    press("screw", {4});
    EXPECT_FALSE(flag("open1"));
    press("screw", {3});
    press("screw", {3}, "M");
    EXPECT_TRUE(flag("open1"));
    advance(400);
    EXPECT_EQ(room->scene(), "main5");
    EXPECT_FALSE(find("zoom8"));
    go("zoom9");
    EXPECT_EQ(frameOf("tv_101"), 10);
    EXPECT_TRUE(flag("Clue6_saw"));
}

// Props made afresh take the state their flags give, at once.
TEST_F(Level9, PropsShowWhatTheirFlagsSay) {
    // clang-format off
    const std::vector<PropCase> cases = {
        {"", "main1", {}, {{"Symbol31_12", 1}}},
        {"", "main2", {"obj_hit1"}, {{"door1", 5}}},
        {"", "main2", {"puzzlesolved1"}, {{"Symbol49_79", 5}}},
        {"", "main2", {"puzzlesolved2"}, {{"Symbol10copy4_76", 5}}},
        {"", "main3", {"obj_hit11", "task1", "task2", "task1_show", "task2_show"}, {{"truck", 68}}},
        {"", "main4", {"obj_hit12"}, {{"dust", 10}}},
        {"", "main4", {"obj_hit12", "obj_hit4"}, {{"dust", 55}}},
        {"", "main4", {"obj_hit3", "obj_hit6"}, {{"door2", 5}}},
        {"", "main4", {"obj_hit6"}, {{"door3", 5}}},
        {"", "main5", {"puzzlesolved4"}, {{"Symbol34_112", 5}}},
        {"", "main5", {"puzzlesolved5"}, {{"Symbol47_116", 5}}},
        {"", "main6", {"obj_hit9"}, {{"box", 5}}},
        {"", "main9", {"obj_hit7"}, {{"tap", 3}}},
        {"", "main9", {"obj_hit7", "obj_hit10"}, {{"tap", 35}}},
        {"", "main9", {"obj_hit7", "obj_hit10", "obj_hit5"}, {{"tap", 75}}},
        {"", "main9", {"puzzlesolved6"}, {{"finalkey_135", 5}}},
        {"", "zoom4", {"Clue3_saw"}, {{"Symbol11copy3_97", 5}}},
        // The cabinet in the hall as its close-up left it: shut, then open on the code.
        {"", "main4", {}, {{"cabinetview", 1}}},
        {"", "main4", {"Clue3_saw"}, {{"cabinetview", 2}}},
        {"", "main4", {"Clue3_saw", "puzzlesolved3"}, {{"cabinetview", 2}}},
        {"", "zoom8", {"obj_hit8", "open1"}, {{"screw", 5}}},
        {"", "zoom9", {}, {{"tv_101", 1}}},
        {"", "zoom11", {"puzzlesolved3"}, {{"screw_137", 5}}},
    };
    // clang-format on
    expectProps(cases);

    // What was taken from a prop does not come back.
    again();
    resumeAt("main5", {"puzzlesolved4", "obj_taken5", "obj_taken4"});
    EXPECT_FALSE(find("object5"));
    EXPECT_FALSE(find("object4"));
    EXPECT_FALSE(find("zoom7")) << "the open box offers no close-up";
    again();
    resumeAt("main9",
             {"obj_hit7", "obj_hit10", "obj_hit5", "obj_taken12", "obj_taken9", "obj_taken10"});
    EXPECT_FALSE(find("object12"));
    EXPECT_FALSE(find("object9"));
    EXPECT_FALSE(find("object10"));
    // The clean floor offers the hatch until the grid is solved.
    again();
    resumeAt("main4", {"obj_hit12", "obj_hit4"});
    EXPECT_TRUE(find("zoom5"));
    again();
    resumeAt("main4", {"obj_hit12", "obj_hit4", "puzzlesolved2"});
    EXPECT_FALSE(find("zoom5"));
    // The screen stays dark however often it is seen before the wiring.
    go("main5");
    go("zoom9");
    EXPECT_FALSE(flag("Clue6_saw"));
}

// The doormat: its Key can be taken only while it is lifted, and the mat
// still lifts once the Key is gone.
TEST_F(Level9, TheDoormatShowsTheKeyOnlyWhileLifted) {
    resumeAt("main1", {});
    EXPECT_FALSE(find("object1"));
    openOpener("Symbol31_12");
    take("object1");
    EXPECT_TRUE(held(1));
    advance(4000);
    EXPECT_EQ(frameOf("Symbol31_12"), 1);
    openOpener("Symbol31_12");
    EXPECT_GT(frameOf("Symbol31_12"), 1);
    EXPECT_FALSE(find("object1"));
}

// Scenes hide their spent close-ups; the office's chart is seen even with
// the manual gone.
TEST_F(Level9, ScenesHideWhatIsSpent) {
    struct Case {
        const char* scene;
        std::vector<std::string> flags;
        const char* hidden;
    } cases[] = {
        {"main1", {"puzzlesolved5"}, "zoom1"},  {"main4", {"puzzlesolved3"}, "zoom4"},
        {"main5", {"open1"}, "zoom8"},          {"main5", {"puzzlesolved6"}, "zoom9"},
        {"main7", {"puzzlesolved7"}, "zoom10"}, {"main10", {"obj_taken8"}, "zoom11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hidden);
        again();
        resumeAt(c.scene, {});
        EXPECT_TRUE(find(c.hidden));
        again();
        resumeAt(c.scene, c.flags);
        EXPECT_FALSE(find(c.hidden));
    }
    again();
    resumeAt("main7", {"puzzlesolved7"});
    EXPECT_TRUE(flag("Clue4_saw"));
    again();
    resumeAt("zoom5", {});
    EXPECT_TRUE(flag("Clue2_saw"));
    back("main4");
}

// A fresh level: the note closes the way on until it is read; reading it
// opens the missions panel with nothing done.
TEST_F(Level9, TheIntroNoteHoldsTheWayOn) {
    start();
    EXPECT_EQ(room->scene(), "main1");
    EXPECT_FALSE(find("main2"));
    tapVisual(find("Symbol7copy3_69")->find("btn"));
    EXPECT_TRUE(flag("open5"));
    EXPECT_TRUE(find("main2"));
    EXPECT_FALSE(find("Symbol7copy3_69"));
    closeMissions();
    EXPECT_TRUE(rec("task_show").asBool());
    EXPECT_FALSE(rec("task1_show").asBool());
    go("main2");
    go("main1");
    EXPECT_FALSE(find("Symbol7copy3_69"));
}

// The missions: the machine's bar and the van each do theirs once; a game
// left while either played finishes it at the next visit; closing the
// panel with both done shows the end, then reports 100, and the shell is
// left an empty record.
TEST_F(Level9, TheMissionsAndTheEnd) {
    resumeAt("main8", {"obj_hit20", "puzzlesolved7"});
    EXPECT_TRUE(flag("task1"));
    EXPECT_TRUE(flag("Clue1_saw"));
    closeMissions();
    EXPECT_TRUE(rec("task1_show").asBool());
    go("main7");
    go("main8");
    EXPECT_FALSE(room->roomClip()->find("taskcompl")->visible()) << "once only";

    again();
    resumeAt("main3", {"obj_hit11", "task1", "task1_show"});
    EXPECT_EQ(frameOf("truck"), 68);
    EXPECT_TRUE(flag("task2"));
    shell.calls.clear();
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
    EXPECT_EQ(lastReport(), 100);
    auto at = [&](const std::string& call) {
        return std::find(shell.calls.begin(), shell.calls.end(), call) - shell.calls.begin();
    };
    EXPECT_LT(at("shared_object 9"), at("DatabaseRequest")) << "the end comes first";
    EXPECT_EQ(room->record().size(), 0u);
    EXPECT_EQ(shell.Game(9).size(), 0u);

    // Left with the panel open and both done: it opens again at the start.
    again();
    resumeAt("main2", {"task1", "task2", "task1_show", "obj_hit11"});
    EXPECT_TRUE(room->roomClip()->find("taskcompl")->visible());
    EXPECT_EQ(room->scene(), "main2") << "the start of play never ends the level itself";
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
}

// The bar: 3.99 per milestone; a fresh start, a record without its factor,
// two flags of one slot, and all the milestones before the exit.
TEST_F(Level9, ProgressCountsTheMilestones) {
    const std::vector<std::string> ten = {
        "puzzlesolved1", "puzzlesolved2", "puzzlesolved3", "puzzlesolved4", "puzzlesolved5",
        "puzzlesolved6", "obj_taken1",    "obj_taken2",    "obj_taken3",    "obj_taken4"};
    std::vector<std::string> all = {"obj_hit1",   "obj_hit3",   "obj_hit4",      "obj_hit5",
                                    "obj_hit6",   "obj_hit20",  "Clue1_saw",     "Clue2_saw",
                                    "Clue4_saw",  "Clue5_saw",  "puzzlesolved7", "obj_taken5",
                                    "obj_taken6", "obj_taken7", "obj_taken8"};
    all.insert(all.end(), ten.begin(), ten.end());
    // clang-format off
    const std::vector<ProgressCase> cases = {
        {"", {"open1", "Clue3_saw", "Clue6_saw", "obj_taken9", "obj_hit7"}, 0},
        {"", ten, 39},
        {"", {"puzzlesolved7", "obj_hit1"}, 3},
        {"", all, 95},
    };
    // clang-format on
    expectProgress(cases, "main4");
    // The exit's drop fills the last slot; shown at a resume, it gives 99.
    auto exit = all;
    exit.insert(exit.end(), {"obj_hit11", "task1", "task1_show"});
    again();
    resumeAt("main2", exit);
    EXPECT_EQ(lastReport(), 99);

    // A record that lost its factor counts with the level's from the first
    // count on (the engine's read-back), never a 0 that misleads.
    again();
    shell.games[number] =
        Record().put("saved", Value("saved")).at("main2").with({"open5", "obj_taken1"}).value();
    start("continue_btn");
    ASSERT_EQ(shell.reports.size(), 2u);  // the set-up's count and the start of play's
    EXPECT_EQ(shell.reports[0].second, 3);
    EXPECT_EQ(shell.reports[1].second, 3);
    go("main1");
    EXPECT_EQ(lastReport(), 3);
}

// The tooltip: each language's table, English before a language is chosen;
// an empty slot shows no name box.
TEST_F(Level9, ItemNamesFollowTheLanguage) {
    resumeAt("main1", {}, {{9, 1}, {8, 1}});
    struct Case {
        const char* str3;
        const char* knife;
        const char* driver;
    } cases[] = {{"", "Knife", "Screw Driver"},
                 {"1", "Knife", "Screw Driver"},
                 {"7", "Coltello", "Cacciavite"},
                 {"5", "Messer", "Schraubenzieher"}};
    auto name = [&] {
        return room->gameMc().mcGamePlayUI()->path("textbox/name_txt")->shownText();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.str3);
        shell.str3 = c.str3;
        room->zoomin(1);
        EXPECT_EQ(name(), c.knife);
        room->zoomin(2);
        EXPECT_EQ(name(), c.driver);
        room->zoomout(2);
        room->zoomin(3);
        EXPECT_FALSE(room->gameMc().mcGamePlayUI()->child("textbox")->visible());
    }
}

// ---- hints

// A few flag states of each chain, walking its rules in order: the hint a
// press gives, the scene it is given in, and the key it is charged under.
TEST_F(Level9, EachChainGivesTheFirstRuleThatHolds) {
    auto with = [](std::vector<std::string> a, std::initializer_list<const char*> more) {
        for (const char* m : more) a.push_back(m);
        return a;
    };
    // Run X all done: the first key used, the cold store and washroom done.
    const std::vector<std::string> runX = {"obj_taken1", "Clue5_saw",  "obj_hit1",   "obj_taken10",
                                           "obj_taken9", "obj_taken4", "obj_taken6", "obj_hit6",
                                           "obj_hit9",   "obj_taken7", "obj_hit7",   "obj_hit10",
                                           "Clue4_saw",  "obj_taken5", "obj_hit5",   "obj_taken12",
                                           "obj_hit12",  "obj_hit4",   "Clue2_saw"};
    std::vector<std::string> noClue4 = runX;
    noClue4.erase(std::find(noClue4.begin(), noClue4.end(), "Clue4_saw"));
    const auto runY = with(runX, {"obj_taken2", "Clue7_saw", "obj_hit20"});
    const auto runZ =
        with(runY, {"puzzlesolved7", "obj_taken3", "Clue3_saw", "obj_hit3", "obj_taken8"});
    // clang-format off
    const std::vector<HintCase> cases = {
        {"main1", {}, {}, "main1", Spot, 2, "92"},
        {"main1", {"obj_taken1"}, {{1, 1}}, "main1", Spot, 3, "93"},
        {"main1", {"obj_taken1", "Clue5_saw"}, {{1, 1}}, "main1", Glow, 40, ""},
        {"main2", {"obj_taken1"}, {{1, 1}}, "main2", Item, 1, "91601"},
        {"main2", {"obj_taken1", "obj_hit1", "Clue5_saw"}, {}, "main2", Glow, 55, ""},
        {"main2", {"obj_taken1", "obj_hit1", "Clue5_saw", "Clue2_saw"}, {}, "main2", Spot, 4, "94"},
        {"main2", {"obj_taken1", "obj_hit1", "Clue5_saw", "Clue2_saw", "obj_taken2", "Clue1_saw"},
         {}, "main2", Spot, 5, "95"},
        {"main3", {}, {}, "main3", Glow, 43, ""},
        {"main3", {"obj_taken11"}, {{11, 1}}, "main3", Item, 11, "91611"},
        {"main4", {}, {}, "main4", Spot, 6, "96"},
        {"main4", {"Clue3_saw"}, {}, "main4", Glow, 45, ""},
        {"main4", {"Clue3_saw", "Clue5_saw", "obj_taken6"}, {{6, 1}}, "main4", Item, 6, "91606"},
        {"main4", {"Clue3_saw", "Clue5_saw", "obj_taken6", "obj_hit6", "obj_taken9"}, {}, "main4",
         Glow, 56, ""},
        {"main5", {}, {}, "main5", Spot, 26, "926"},
        {"main5", {"obj_taken4", "Clue5_saw"}, {}, "main5", Spot, 8, "98"},
        {"main6", {"puzzlesolved7"}, {}, "main6", Glow, 49, ""},
        {"main6", {"obj_taken9", "obj_hit9"}, {}, "main6", Spot, 12, "912"},
        {"main7", {}, {}, "main7", Spot, 13, "913"},
        {"main7", {"Clue7_saw", "obj_taken2"}, {{2, 1}}, "main7", Glow, 50, ""},
        {"main8", {"obj_taken2"}, {{2, 1}}, "main8", Item, 2, "91602"},
        {"main8", {"obj_taken2", "obj_hit20", "Clue7_saw"}, {}, "main8", Page, 5, "91205"},
        {"main9", {}, {}, "main9", Spot, 14, "914"},
        {"main9", {"obj_taken9", "obj_taken10", "obj_taken7", "obj_hit7"}, {{10, 1}}, "main9",
         Item, 10, "91610"},
        {"main10", {}, {}, "main10", Glow, 54, ""},
        {"main10", {"Clue3_saw"}, {}, "main10", Spot, 17, "917"},
        {"zoom1", {}, {}, "main1", Spot, 2, "92"},
        {"zoom1", {"obj_taken1", "obj_hit1", "obj_taken6"}, {}, "zoom1", Back, 0, ""},
        {"zoom2", {"obj_taken1", "Clue5_saw"}, {{1, 1}}, "main2", Item, 1, "91601"},
        {"zoom2", runY, {}, "main8", Page, 5, "91205"},
        {"zoom2", with(runY, {"puzzlesolved7"}), {}, "zoom2", Page, 6, "91206"},
        {"zoom3", with(runX, {}), {}, "zoom3", Page, 7, "91207"},
        {"zoom3", noClue4, {}, "main7", None, 0, ""},
        {"zoom4", {}, {}, "zoom4", Glow, 1, "91801"},
        {"zoom4", {"Clue3_saw"}, {}, "main1", Spot, 2, "92"},
        {"zoom5", {}, {}, "main2", Spot, 4, "94"},
        {"zoom5", {"obj_taken2"}, {}, "zoom5", Back, 0, ""},
        {"zoom6", {"Clue5_saw"}, {}, "zoom6", Page, 1, "91201"},
        {"zoom7", {"Clue5_saw", "obj_taken6"}, {{6, 1}}, "main4", Item, 6, "91606"},
        {"zoom7", {"Clue5_saw", "obj_taken6", "obj_hit6"}, {}, "main7", None, 0, ""},
        {"zoom7", {"Clue5_saw", "obj_taken6", "obj_hit6", "Clue4_saw"}, {}, "zoom7", Page, 2,
         "91202"},
        {"zoom8", with(runZ, {}), {{8, 1}}, "zoom8", Item, 8, "91608"},
        {"zoom8", with(runZ, {"obj_hit8"}), {}, "zoom8", Page, 3, "91203"},
        {"zoom9", with(runZ, {"obj_hit8", "open1"}), {}, "main9", Spot, 16, "916"},
        {"zoom10", runY, {}, "main8", None, 0, ""},
        {"zoom10", with(runY, {"puzzlesolved7"}), {}, "zoom10", Back, 0, ""},
        {"zoom11", {}, {}, "main4", Spot, 6, "96"},
        {"zoom11", {"Clue3_saw", "puzzlesolved3"}, {}, "zoom11", Glow, 7, "91807"},
        {"zoom12", with(runZ, {"obj_hit8", "open1"}), {}, "main5", Spot, 11, "911"},
        {"zoom12", with(runZ, {"obj_hit8", "open1", "Clue6_saw"}), {}, "zoom12", Page, 8, "91208"},
    };
    // clang-format on
    expectHints(cases, 700);
}

// Hints that share a key: the close-ups' glow 1 (the cabinet's and the
// safe's), and the machine's page, asked in its room or from a close-up.
// Once paid, each is drawn at once, without a charge.
TEST_F(Level9, SharedHintsShareTheirKeys) {
    const std::vector<std::string> safeDone = {
        "obj_taken1", "Clue5_saw",  "obj_hit1",  "obj_taken10", "obj_taken9", "obj_taken4",
        "obj_taken6", "obj_hit6",   "obj_hit9",  "obj_taken7",  "obj_hit7",   "obj_hit10",
        "Clue4_saw",  "obj_taken5", "obj_hit5",  "obj_taken12", "obj_hit12",  "obj_hit4",
        "Clue2_saw",  "obj_taken2", "Clue7_saw", "obj_hit20"};
    auto solved = safeDone;
    solved.insert(solved.end(), {"puzzlesolved7", "puzzlesolved1"});
    struct Case {
        const char* scene;
        std::vector<std::string> flags;
        const char* paid;
        const char* overlay;
        int picture;
        const char* after;
    } cases[] = {
        {"zoom4", {}, "91801", "FreeZoomHintpath_mc", 1, "zoom4"},
        {"zoom2", solved, "91801", "FreeZoomHintpath_mc", 1, "zoom2"},
        {"main8", {"obj_taken2", "obj_hit20", "Clue7_saw"}, "91205", "mcHintContainer", 5, "main8"},
        {"zoom12", safeDone, "91205", "mcHintContainer", 5, "main8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        again();
        shell.ZSarrShownHint.push(Value(c.paid));
        resumeAt(c.scene, c.flags);
        pressHint();
        EXPECT_TRUE(shell.hintRequests.empty()) << "already paid";
        EXPECT_EQ(room->scene(), c.after);
        EXPECT_TRUE(room->hintOverlay(c.overlay)->visible());
        EXPECT_EQ(room->hintOverlay(c.overlay)->currentFrame(), c.picture);
    }
}

// Item hints draw the hand path of the scene where the item is used; the
// floor's two steps share one, the tap's three another.
TEST_F(Level9, AnItemHintDrawsThePathOfItsScene) {
    // clang-format off
    const std::vector<PathCase> cases = {
        {"main4", {"Clue3_saw", "Clue5_saw", "obj_taken6", "obj_hit6", "obj_taken9", "obj_taken7",
         "Clue4_saw", "obj_taken12"}, {{12, 1}}, 13},
        {"main4", {"Clue3_saw", "Clue5_saw", "obj_taken6", "obj_hit6", "obj_taken9", "obj_taken7",
         "Clue4_saw", "obj_taken12", "obj_hit12", "obj_taken4"}, {{4, 1}}, 13},
        {"main9", {"obj_taken9", "obj_taken10", "obj_taken7"}, {{7, 1}}, 15},
        {"main9",
         {"obj_taken9", "obj_taken10", "obj_taken7", "obj_hit7", "obj_hit10", "obj_taken5"},
         {{5, 1}}, 15},
        {"main6", {"obj_taken9"}, {{9, 1}}, 19},
    };
    // clang-format on
    expectItemPaths(cases, 700);
}

}  // namespace
}  // namespace bv::test
