// Level 5 as shipped (levels/level05) on the room engine, with the real
// common UI module: the drops and puzzles that must refuse, the props that
// rebuild from their flags, the Magnet's inner view, the missions, the
// progress and the hint chains. The whole play-through is its scripts.
#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

class Level5 : public ShippedLevel<5> {
protected:
    void openMagnet() {
        inspect(14);
        ASSERT_EQ(room->scene(), "iner1");
    }
};

// Drops that must not fit leave the item, the target and the flag; those
// that fit use what the rule says.
TEST_F(Level5, ADropFitsOnlyItsTargetItsPictureItsTurnAndItsCount) {
    const std::vector<std::string> watered = {"obj_hit12", "obj_taken7", "obj_taken8"};
    // clang-format off
    const std::vector<DropCase> cases = {
        {"the Worm is not for the mound", "main1", {"obj_taken2"}, {{2, 1}}, 2, "soil", "obj_hit2",
         false, 1},
        {"the Worm feeds the crow", "main1", {"obj_taken2"}, {{2, 1}}, 2, "bird", "obj_hit2", true,
         0},
        {"a Flower before the water", "main1", {"open2", "obj_taken7"}, {{7, 1}}, 7, "pot",
         "obj_hit7", false, 1},
        {"the first Flower before the painted board", "main1", watered, {{7, 1}, {8, 1}}, 7, "pot",
         "obj_hit7", false, 1},
        {"the second Flower first", "main1", {"obj_hit12", "open2", "obj_taken8"}, {{8, 1}}, 8,
         "pot", "obj_hit8", false, 1},
        {"the first Flower after the board", "main1", {"obj_hit12", "open2", "obj_taken7"},
         {{7, 1}}, 7, "pot", "obj_hit7", true, 0},
        {"the Knife cuts and stays", "zoom4", {"obj_taken13"}, {{13, 1}}, 13, "flow1", "obj_hit21",
         true, 1},
        {"the fifth cut spends the Knife", "zoom4",
         {"obj_taken13", "obj_hit13", "obj_hit22", "obj_hit23", "obj_hit24"}, {{13, 1}}, 13,
         "flow1", "obj_hit21", true, 0},
        {"two Diamonds do not open the gate", "main3", {"obj_taken17", "obj_taken21"}, {{17, 2}},
         17, "door", "obj_hit17", false, 2},
    };
    // clang-format on
    expectDrops(cases, 100);
}

// A Flower dropped on a done rule, the pot's holes, and the fourth Flower
// that starts the pot again half a second later.
TEST_F(Level5, ThePlanterTakesItsFlowersInOrderThenGrowsThePotWithLiquid) {
    resumeAt("main1", {"obj_hit12", "open2", "obj_hit7", "obj_hit8", "obj_taken6", "obj_taken9"},
             {{6, 1}, {9, 1}});
    EXPECT_EQ(frameOf("pot"), 65);
    EXPECT_EQ(find("pot")->find("f4")->currentFrame(), 15) << "planted";
    EXPECT_EQ(find("pot")->find("f3")->currentFrame(), 15);
    EXPECT_EQ(find("pot")->find("f2")->currentFrame(), 1) << "still empty";
    use(9, "pot", 100);
    EXPECT_FALSE(flag("obj_hit9")) << "the white Flower is the last";
    use(6, "pot", 600);
    EXPECT_TRUE(flag("obj_hit6"));
    EXPECT_EQ(find("pot")->find("f2")->currentFrame(), 15);
    EXPECT_EQ(frameOf("pot"), 65) << "three Flowers: only the hole plays";
    use(9, "pot", 400);
    EXPECT_EQ(frameOf("pot"), 65) << "the pot waits half a second";
    advance(200);
    EXPECT_GT(frameOf("pot"), 65);
    advance(900);
    EXPECT_EQ(frameOf("pot"), 85);
    take("object4");
    EXPECT_EQ(room->countOf(4), 1);
}

// The three Diamonds leave together; the slots behind them move up one.
TEST_F(Level5, ThreeDiamondsOpenTheGateAndLeaveTogether) {
    resumeAt("main3",
             {"obj_taken17", "obj_taken21", "obj_taken22", "obj_taken13", "obj_taken16", "task1"},
             {{13, 1}, {17, 3}, {16, 1}});
    use(17, "door", 1600);
    EXPECT_TRUE(flag("obj_hit17"));
    EXPECT_EQ(room->slotItem(1), 13);
    EXPECT_EQ(room->slotItem(2), 16);
    EXPECT_EQ(room->slotItem(3), 0);
    EXPECT_TRUE(flag("task2"));
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
}

// Each puzzle: a wrong answer, the answer without its clue, then the answer.
TEST_F(Level5, APuzzleOpensOnlyOnItsAnswerWithItsClue) {
    // The lamps: a repeated 4 spoils the try and is no new start; each lamp
    // holds the room while it glows.
    resumeAt("zoom5", {"obj_hit10", "Clue1_saw"});
    press("Symbol57_197", {4, 3});
    EXPECT_GT(frameOf("Symbol57_197/M4"), 1);
    EXPECT_EQ(frameOf("Symbol57_197/M3"), 1) << "a press while a lamp glows is lost";
    again();
    resumeAt("zoom5", {"obj_hit10", "Clue1_saw"});
    press("Symbol57_197", {4, 4, 3, 2, 1, 5}, "N", 700);
    EXPECT_FALSE(flag("puzzlesolved1"));
    press("Symbol57_197", {4, 3, 2, 1, 5}, "N", 700);
    EXPECT_TRUE(flag("puzzlesolved1"));
    advance(800);
    EXPECT_EQ(room->scene(), "main2");
    again();
    resumeAt("zoom5", {"obj_hit10"});
    press("Symbol57_197", {4, 3, 2, 1, 5}, "N", 700);
    EXPECT_FALSE(flag("puzzlesolved1")) << "without the clue";

    // The slab: the full answer before the clue does nothing; once the clue
    // is seen the next press starts again, and a wrong press spoils a try.
    again();
    resumeAt("main2", {"Clue1_saw"});
    press("Symbol40copy3_157", {6, 5, 1, 2, 4, 3});
    EXPECT_FALSE(flag("puzzlesolved2"));
    room->data().set("Clue2_saw", Value(true));  // as the note in the herb garden does
    press("Symbol40copy3_157", {3});
    EXPECT_FALSE(flag("puzzlesolved2")) << "a press past the answer is a wrong one";
    press("Symbol40copy3_157", {6, 5, 1, 2, 4, 4, 3});
    EXPECT_FALSE(flag("puzzlesolved2"));
    press("Symbol40copy3_157", {6, 5, 1, 2, 4, 3});
    EXPECT_TRUE(flag("puzzlesolved2"));
    advance(900);
    EXPECT_EQ(frameOf("vol"), 15) << "the stump opens on the Flute";

    // The tile board: the leaves of the cloth, and not one more.
    const std::initializer_list<int> leaves = {1, 2, 3, 4, 5, 6, 7, 11, 13, 16, 19, 21, 25};
    again();
    resumeAt("zoom8", {});
    press("Symbol4_200", leaves);
    EXPECT_FALSE(flag("puzzlesolved3")) << "without the cloth seen";
    again();
    resumeAt("zoom8", {"Clue3_saw"});
    press("Symbol4_200", {8});
    press("Symbol4_200", leaves);
    EXPECT_FALSE(flag("puzzlesolved3"));
    press("Symbol4_200", {8});
    EXPECT_TRUE(flag("puzzlesolved3"));
    advance(700);
    EXPECT_EQ(room->scene(), "main3");

    // The wheels: set before the clue they stay set and do not open; each
    // crank turns with its wheel.
    again();
    resumeAt("main4", {});
    press("Symbol2_188", {1, 1, 2, 2, 2, 2, 3, 4, 4, 4});
    EXPECT_FALSE(flag("puzzlesolved4"));
    EXPECT_EQ(frameOf("Symbol2_188/M2"), 5);
    EXPECT_EQ(frameOf("Symbol2_188/N2"), 5);
    again();
    resumeAt("main4", {"Clue4_saw"});
    press("Symbol2_188", {1, 1, 2, 2, 2, 2, 3, 4, 4, 4});
    EXPECT_TRUE(flag("puzzlesolved4"));
    advance(800);
    EXPECT_EQ(frameOf("Symbol2_188"), 15);
    take("object22");
    EXPECT_EQ(room->countOf(17), 1);
    EXPECT_EQ(room->slotView(room->slotOf(17))->find("txt")->shownText(), "1")
        << "a Diamond shows its count";
}

// Props made afresh take the state their flags give; the hut and the
// gate go on where a visit left them.
TEST_F(Level5, PropsShowWhatTheirFlagsSay) {
    // clang-format off
    const std::vector<PropCase> cases = {
        {"", "main1", {"obj_hit1"}, {{"soil", 17}}},
        {"", "main1", {"obj_hit2"}, {{"bird", 92}}},
        {"", "main1", {"obj_hit12", "obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9"}, {{"pot", 85}}},
        {"", "main2", {"obj_hit10"}, {{"house", 2}}},
        {"", "main2", {"obj_hit10", "puzzlesolved1", "open1"}, {{"house", 60}}},
        {"", "main2", {"puzzlesolved2"}, {{"vol", 15}}},
        {"", "main3", {"puzzlesolved3"}, {{"Symbol73_178", 5}}},
        {"", "main3", {"obj_hit3"}, {{"deer", 140}}},
        {"", "main4", {"puzzlesolved4"}, {{"Symbol2_188", 15}}},
        {"", "zoom3", {"obj_hit5"}, {{"box", 5}}},
        {"", "zoom5", {"obj_hit10", "puzzlesolved1", "open1"}, {{"house", 60}}, {}, {}, {},
         "main2"},
        {"", "zoom8", {"puzzlesolved3"}, {{"Symbol73_178", 5}}, {}, {}, {}, "main3"},
    };
    // clang-format on
    expectProps(cases);

    // The lamps solved and the hut left before its door opened: the next
    // visit opens it again, and its end is remembered.
    again();
    resumeAt("main2", {"obj_hit10", "puzzlesolved1"});
    EXPECT_GT(frameOf("house"), 2);
    EXPECT_FALSE(flag("open1"));
    advance(2000);
    EXPECT_EQ(frameOf("house"), 60);
    EXPECT_TRUE(flag("open1"));
    EXPECT_TRUE(rec("open1").asBool());
}

// The gate left opening: the next visit shows it open, does the second
// mission and ends the level when its panel closes.
TEST_F(Level5, TheGateLeftOpeningFinishesTheLevelAtTheNextVisit) {
    resumeAt("main3", {"obj_hit17", "task1", "obj_taken3"});
    EXPECT_EQ(frameOf("door"), 43);
    EXPECT_TRUE(flag("task2"));
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
    EXPECT_FALSE(rec("saved").isPresent()) << "the end hands the shell a record without saved";
}

// The Magnet's view: the Rope tied, the Rope with Magnet taken; closing
// the view spends the Magnet, a hint that leaves it for a room does not.
TEST_F(Level5, TheMagnetLeavesWhenItsViewIsClosedSpent) {
    resumeAt("main2", {"obj_taken14", "obj_taken11", "obj_hit15", "Clue3_saw", "obj_taken15"},
             {{14, 1}, {11, 1}});
    openMagnet();
    use(11, "mag", 300);
    take("object18");
    EXPECT_EQ(room->countOf(14), 1) << "the Magnet stays while its view is open";
    tapVisual(room->roomClip()->find("closeBtn1"));
    advance(40);
    EXPECT_EQ(room->scene(), "main2");
    EXPECT_EQ(room->countOf(14), 0);
    EXPECT_EQ(room->countOf(18), 1);

    // Spent, but left by a hint: it stays until the view is closed again or
    // play starts again.
    again();
    resumeAt("main2", {"obj_taken14", "obj_taken11", "obj_hit11", "obj_taken18"},
             {{18, 1}, {14, 1}}, "main2");
    EXPECT_EQ(room->countOf(14), 0) << "the start of play removes a spent Magnet";
    again();
    resumeAt("main2", {"obj_taken14", "obj_taken11", "obj_hit11"}, {{14, 1}});
    openMagnet();
    room->data().set("obj_taken18", Value(true));  // as taking the rope does
    pressHint();
    shell.payHint();
    advance(600);
    EXPECT_EQ(room->scene(), "main1") << "the cloth's spot, drawn in the herb garden";
    EXPECT_EQ(room->countOf(14), 1);
    EXPECT_EQ(room->slotView(room->slotOf(14))->alpha(), 1);
}

// The resume key is `saved`: a record without a take offers no Continue,
// and Play starts from the defaults whatever else the record holds.
TEST_F(Level5, OnlyARecordWithATakeResumes) {
    shell.games[number] = Record().at("main3").with({"open5", "saveCheck", "obj_hit1"}).value();
    loadLevel();
    enter();
    EXPECT_FALSE(find("continue_btn"));
    play();
    EXPECT_EQ(room->scene(), "main1");
    EXPECT_FALSE(flag("open5"));
    EXPECT_TRUE(find("Symbol7copy3_146")) << "the intro note shows again";
    EXPECT_EQ(frameOf("soil"), 1);
}

// Mission 1 is the Crystal's pick-up, once; the start of play never opens
// the panel; both missions done at the start end the level.
TEST_F(Level5, TheMissions) {
    resumeAt("zoom3", {"obj_hit5"});
    take("object3");
    EXPECT_TRUE(flag("task1"));
    closeMissions();
    EXPECT_FALSE(room->roomClip()->find("taskcompl")->visible());
    EXPECT_EQ(room->scene(), "zoom3");
    EXPECT_TRUE(rec("task_show").asBool());
    EXPECT_TRUE(rec("task1_show").asBool());
    EXPECT_FALSE(rec("task2_show").asBool());
    again();
    resumeAt("zoom3", {"obj_hit5", "obj_taken3", "task1"});
    EXPECT_FALSE(room->roomClip()->find("taskcompl")->visible()) << "a mission not yet seen waits";
    again();
    resumeAt("main1", {"task1", "task2"}, {}, "end");
    EXPECT_FALSE(rec("saveCheck").asBool());
}

// The bar: each milestone is 3.33 percent, all thirty 99; and the note once
// read stays hidden.
TEST_F(Level5, ProgressCountsTheMilestones) {
    const std::vector<std::string> all = {
        "obj_hit11",  "obj_taken18", "obj_taken22", "obj_hit4",    "obj_taken21", "obj_hit24",
        "obj_taken9", "open2",       "obj_hit23",   "obj_taken8",  "obj_taken14", "obj_taken13",
        "obj_hit17",  "obj_taken15", "obj_hit3",    "Clue1_saw",   "obj_taken10", "obj_hit10",
        "obj_hit13",  "obj_taken17", "obj_hit15",   "obj_taken11", "obj_hit16",   "obj_taken12",
        "obj_hit22",  "obj_taken1",  "obj_hit1",    "obj_taken2",  "obj_hit2",    "obj_hit18"};
    // clang-format off
    const std::vector<ProgressCase> cases = {
        {"", {"open1", "puzzlesolved1"}, 0},
        {"", {"obj_taken1", "obj_hit1"}, 6},
        {"", all, 99},
    };
    // clang-format on
    expectProgress(cases, "main4");
    again();
    start();
    EXPECT_TRUE(find("Symbol7copy3_146")->visible());
    tapVisual(find("Symbol7copy3_146")->find("btn"));
    closeMissions();
    take("object1");
    EXPECT_EQ(lastReport(), 0) << "the take counts from the next computation";
    go("zoom1");
    EXPECT_EQ(lastReport(), 3);
    back("main1");
    EXPECT_FALSE(find("Symbol7copy3_146"));
}

// ---- hints

// A few flag states of each chain, walking its rules in order: the hint a
// press gives, the scene it is given in, and the key it is charged under.
TEST_F(Level5, EachChainGivesTheFirstRuleThatHolds) {
    const std::vector<std::string> start1 = {"obj_taken1", "Clue2_saw", "obj_hit1", "obj_taken2",
                                             "obj_hit2"};
    auto with = [](std::vector<std::string> a, std::initializer_list<const char*> more) {
        for (const char* m : more) a.push_back(m);
        return a;
    };
    const auto lamps = with(start1, {"Clue1_saw", "Clue2_saw", "puzzlesolved2", "obj_taken10",
                                     "obj_hit10", "puzzlesolved1", "open1"});
    const auto brook = with(lamps, {"obj_taken7"});
    const auto magnet = with(brook, {"Clue3_saw", "obj_taken15", "obj_hit15", "obj_taken11",
                                     "obj_taken14", "obj_taken18", "obj_hit18", "obj_taken5"});
    const std::vector<std::string> shrine = {"obj_taken13", "obj_taken14", "Clue4_saw",
                                             "open2",       "obj_taken8",  "Clue3_saw"};
    // clang-format off
    const std::vector<HintCase> cases = {
        {"main1", {}, {}, "main1", Spot, 42, "542"},
        {"main1", {"obj_taken1"}, {{1, 1}}, "main1", Spot, 2, "52"},
        {"main1", {"obj_taken1", "Clue2_saw"}, {{1, 1}}, "main1", Item, 1, "51601"},
        {"main1", {"obj_taken1", "Clue2_saw", "obj_taken11", "obj_taken14"}, {{1, 1}, {14, 1}},
         "main1", Item, 14, "51614"},
        {"main1", with(start1, {"obj_hit12", "open2", "obj_taken6", "obj_taken7", "obj_taken8",
         "obj_taken9", "obj_taken3", "obj_taken5"}), {{6, 1}, {7, 1}, {8, 1}, {9, 1}}, "main1",
         Item, 7, "51607"},
        {"main1", with(start1, {"obj_hit12", "open2", "obj_taken6", "obj_taken7", "obj_hit7",
         "obj_taken8", "obj_taken9", "obj_taken3", "obj_taken5"}), {{6, 1}, {8, 1}, {9, 1}},
         "main1", Item, 8, "51608"},
        {"main1", with(start1, {"obj_taken3", "obj_taken5"}), {}, "main1", Glow, 1, ""},
        {"main2", {}, {}, "main2", Spot, 6, "56"},
        {"main2", {"Clue1_saw"}, {}, "main2", Spot, 7, "57"},
        {"main2", {"Clue1_saw", "obj_taken7", "Clue2_saw"}, {}, "main2", Page, 2, "51202"},
        {"main2", brook, {}, "main2", Glow, 1, ""},
        {"main2", with(brook, {"obj_taken11"}), {{11, 1}}, "main2", Glow, 2, ""},
        {"main3", {}, {}, "main3", Spot, 34, "534"},
        {"main3", shrine, {}, "main3", Spot, 8, "58"},
        {"main3", with(shrine, {"obj_taken15", "obj_taken3"}), {{3, 1}}, "main3", Item, 3, "51603"},
        {"main3", with(shrine,
         {"obj_taken15", "obj_taken3", "obj_hit3", "obj_taken17", "obj_taken21", "obj_taken22"}),
         {{17, 3}}, "main3", Item, 17, "51617"},
        {"main3", with(shrine, {"obj_taken15"}), {}, "main3", Glow, 2, ""},
        {"main4", {}, {}, "main4", Spot, 36, "536"},
        {"main4", {"obj_taken16", "Clue4_saw"}, {}, "main4", Page, 1, "51201"},
        {"main4",
         {"obj_taken16", "Clue4_saw", "puzzlesolved4", "obj_taken22", "obj_taken9", "obj_taken4"},
         {{4, 1}}, "main4", Item, 4, "51604"},
        {"main4", {"obj_taken16", "puzzlesolved4", "obj_taken22", "obj_taken9"}, {}, "main4", Glow,
         2, ""},
        {"zoom1", {"obj_taken1"}, {{1, 1}}, "main1", Item, 1, "51601"},
        {"zoom1", with(start1, {"obj_taken10", "obj_hit10", "puzzlesolved1", "Clue3_saw"}), {},
         "main3", Spot, 8, "58"},
        {"zoom1",
         with(start1, {"obj_taken10", "obj_hit10", "puzzlesolved1", "Clue3_saw", "obj_taken15"}),
         {}, "zoom1", None, 0, ""},
        {"zoom2", {}, {}, "main1", Spot, 42, "542"},
        {"zoom3", with(magnet, {}), {{5, 1}}, "zoom3", Item, 5, "51605"},
        {"zoom3", with(magnet, {"obj_hit5"}), {}, "zoom3", Glow, 10, "51810"},
        {"zoom3", with(magnet, {"obj_hit5", "obj_taken3"}), {}, "zoom3", Back, 0, ""},
        {"zoom4", with(brook, {"obj_taken13"}), {{13, 1}}, "zoom4", Item, 13, "51613"},
        {"zoom5", {"obj_hit10"}, {}, "main2", Spot, 6, "56"},
        {"zoom5", {"obj_hit10", "Clue1_saw"}, {}, "zoom5", Page, 3, "51203"},
        {"zoom6", {"Clue2_saw"}, {}, "main2", Page, 2, "51202"},
        {"zoom7", with(lamps, {"obj_taken13", "obj_hit22"}), {{13, 1}}, "zoom7", Glow, 12, "51812"},
        {"zoom8", {}, {}, "main1", Spot, 1, "51"},
        {"zoom8", {"Clue3_saw"}, {}, "zoom8", Page, 4, "51204"},
        {"zoom9", with(magnet, {"obj_taken3", "obj_hit3", "obj_taken13", "obj_taken9",
         "obj_taken7", "obj_taken8", "obj_taken6", "obj_taken16", "obj_hit16", "obj_taken12"}),
         {{12, 1}}, "main1", Item, 12, "51612"},
        {"zoom10", with(magnet, {"obj_taken3", "obj_hit3", "Clue4_saw"}), {}, "main4", Page, 1,
         "51201"},
        {"zoom11", {}, {}, "main3", Spot, 34, "534"},
        {"zoom11", {"obj_taken13", "obj_hit23", "obj_taken8"}, {}, "zoom11", Back, 0, ""},
        {"zoom12", {"obj_taken13"}, {{13, 1}}, "zoom12", Item, 13, "51613"},
    };
    // clang-format on
    expectHints(cases);
}

// The Magnet's view: what its chain gives, and where; a hint that leaves
// the view shows the inspected slot again.
TEST_F(Level5, TheMagnetsViewHasItsOwnChain) {
    enum { Item = 1, Spot = 2, Glow = 3 };
    struct Case {
        std::vector<std::string> flags;
        std::vector<std::pair<int, int>> held;
        const char* after;
        int kind;
        int number;
        const char* key;
    } cases[] = {
        {{"obj_taken14"}, {{14, 1}}, "main1", Spot, 1, "51"},
        {{"obj_taken14", "Clue3_saw"}, {{14, 1}}, "main3", Spot, 8, "58"},
        {{"obj_taken14", "Clue3_saw", "obj_taken15"},
         {{15, 1}, {14, 1}},
         "main2",
         Item,
         15,
         "51615"},
        {{"obj_taken14", "Clue3_saw", "obj_taken15", "obj_hit15", "obj_taken11"},
         {{11, 1}, {14, 1}},
         "iner1",
         Item,
         11,
         "51611"},
        {{"obj_taken14", "Clue3_saw", "obj_taken15", "obj_hit15", "obj_taken11", "obj_hit11"},
         {{14, 1}},
         "iner1",
         Glow,
         15,
         "51815"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.after) + " " + std::to_string(c.number));
        again();
        resumeAt("main2", c.flags, c.held);
        openMagnet();
        pressHint();
        ASSERT_EQ(shell.hintRequests.size(), 1u);
        EXPECT_EQ(shell.hintRequests[0].key, c.key);
        shell.payHint();
        advance(600);
        EXPECT_EQ(room->scene(), c.after);
        EXPECT_EQ(room->hintPick().ComeId, c.kind);
        if (std::string(c.after) != "iner1") {
            EXPECT_EQ(room->slotView(room->slotOf(14))->alpha(), 1)
                << "the Magnet's slot shows again";
        }
    }
}

// Item hints draw the hand path of their scene; the Magnet's only lights its slot.
TEST_F(Level5, AnItemHintDrawsThePathOfItsScene) {
    // clang-format off
    const std::vector<PathCase> cases = {
        {"zoom4", {"Clue2_saw", "puzzlesolved2", "obj_taken10", "obj_hit10", "puzzlesolved1",
         "obj_taken1", "obj_hit1", "obj_taken2", "obj_hit2", "obj_taken13"}, {{13, 1}}, 23},
        {"main2", {"Clue1_saw", "obj_taken7", "Clue2_saw", "puzzlesolved2", "obj_taken10",
         "obj_hit10", "puzzlesolved1", "open1", "obj_taken13"}, {{13, 1}}, 16},
        {"main1", {"obj_taken1", "Clue2_saw", "obj_taken11", "obj_taken14"}, {{14, 1}}, 8},
    };
    // clang-format on
    expectItemPaths(cases);
}

// A rule that shows another scene first: the jump stands when the charge
// fails, and nothing is drawn.
TEST_F(Level5, AJumpBeforeAFailedChargeStands) {
    expectAJumpStandsWhenItsChargeFails(
        "zoom9",
        {"Clue3_saw", "obj_taken15", "obj_hit15", "obj_taken11", "obj_taken14", "obj_taken18",
         "obj_hit18", "obj_taken5", "obj_taken3", "obj_hit3", "obj_taken13", "obj_taken9",
         "obj_taken7", "obj_taken8", "obj_taken6", "obj_taken16", "obj_hit16", "obj_taken12"},
        {{12, 1}}, "main1", "InvenHintpath_mc");
}

}  // namespace
}  // namespace bv::test
