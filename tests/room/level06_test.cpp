// Level 6 as shipped (levels/level06) on the room engine, with the real
// common UI module: the drops and puzzles that must refuse, the props that
// rebuild from their flags, the inner views, the missions, the progress, the
// item names and the hint chains. The whole play-through is its scripts.
#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

class Level6 : public ShippedLevel<6> {
protected:
    // Each wheel turned from picture 1 to the one given.
    void setWheels(const std::string& clip, std::initializer_list<int> faces) {
        int n = 1;
        for (int f : faces) tapControl(clip, "N" + std::to_string(n++), f - 1);
    }
    using ShippedLevelTest::inspect;
    void inspect(int item, const std::string& view) {
        inspect(item);
        ASSERT_EQ(room->scene(), view);
    }
};

// Drops that must not fit leave the item, the target and the flag; those
// that fit use what the rule says.
TEST_F(Level6, ADropFitsOnlyItsTargetItsPictureAndItsCount) {
    const std::vector<std::string> apples = {"obj_taken7", "obj_taken71", "obj_taken72",
                                             "obj_taken73", "obj_taken74"};
    // clang-format off
    const std::vector<DropCase> cases = {
        {"four Apples are too few for the basket", "main3", {}, {{7, 4}}, 7, "tree", "obj_hit7",
         false, 4},
        {"five Apples go in together", "main3", apples, {{7, 5}}, 7, "tree", "obj_hit7", true, 0},
        {"the Magnet before the Leaf", "main3", {"obj_taken9"}, {{9, 1}}, 9, "well", "obj_hit9",
         false, 1},
        {"the Magnet after the Leaf", "main3", {"obj_hit10"}, {{9, 1}}, 9, "well", "obj_hit9",
         true, 0},
        {"the Knife is not for the well", "main3", {}, {{8, 1}}, 8, "well", "obj_hit8", false, 1},
        {"the orchard's Key does not open the clearing's gate", "main1", {}, {{11, 1}}, 11,
         "gate1", "obj_hit11", false, 1},
        {"a Mushroom is not the hedgehog's", "main1", {}, {{1, 1}}, 1, "app", "obj_hit1", false, 1},
        {"the Apple is", "main1", {}, {{5, 1}}, 5, "app", "obj_hit5", true, 0},
        {"the empty Flask does not put out the fire", "main9", {}, {{20, 1}}, 20, "fire",
         "obj_hit20", false, 1},
        {"the Flask with Water does", "main9", {}, {{24, 1}}, 24, "fire", "obj_hit24", true, 0},
        {"the lake's Key is not the locker's", "main8", {}, {{26, 1}}, 26, "self", "obj_hit26",
         false, 1},
    };
    // clang-format on
    expectDrops(cases, 100);
}

// The chest of main1: each Mushroom shows in its own hollow, the lock waits
// for all four and opens 300 ms after the fourth; a wrong press is no first press.
TEST_F(Level6, TheMushroomChestFillsThenOpensOnItsSequence) {
    resumeAt("main1", {"obj_taken1", "obj_taken3"}, {{1, 1}, {3, 1}});
    use(1, "mash", 400);
    use(3, "mash", 400);
    EXPECT_EQ(frameOf("mash/m1"), 10);
    EXPECT_EQ(frameOf("mash/m2"), 1);
    EXPECT_EQ(frameOf("mash/m3"), 10);
    EXPECT_EQ(frameOf("mash"), 1) << "two of four";
    EXPECT_FALSE(find("mash")->find("N1")) << "no buttons before every Mushroom is in";

    again();
    resumeAt("main1", {"obj_hit1", "obj_hit2", "obj_hit3", "obj_taken4"}, {{4, 1}});
    EXPECT_EQ(frameOf("mash/m2"), 10);
    use(4, "mash", 250);
    EXPECT_EQ(frameOf("mash"), 1) << "the chest waits 300 ms";
    advance(100);
    EXPECT_EQ(frameOf("mash"), 2);
    press("mash", {4, 1, 2, 1, 2, 3, 4, 4});
    advance(400);
    EXPECT_FALSE(flag("open1"));
    press("mash", {1, 2, 1, 2, 3, 4, 3});
    advance(400);
    EXPECT_FALSE(flag("open1")) << "the repeated 4 started nothing";
    press("mash", {4, 1, 2, 1, 2, 3, 4, 3});
    EXPECT_TRUE(flag("open1"));
    advance(1000);
    EXPECT_EQ(frameOf("mash"), 20);
    EXPECT_TRUE(find("object5"));
}

// The lamp tablet lights a lamp per right press, in order, whatever the
// button; a wrong press puts them all out and a press past the answer is wrong.
TEST_F(Level6, TheLampTabletLightsInOrderAndGoesDarkOnAWrongPress) {
    resumeAt("main2", {});
    press("Symbol20copy4_183", {4, 5});
    EXPECT_EQ(frameOf("Symbol20copy4_183/l1"), 2);
    EXPECT_EQ(frameOf("Symbol20copy4_183/l2"), 2);
    EXPECT_EQ(frameOf("Symbol20copy4_183/l3"), 1);
    press("Symbol20copy4_183", {8});
    for (int l = 1; l <= 8; ++l)
        EXPECT_EQ(frameOf("Symbol20copy4_183/l" + std::to_string(l)), 1) << "lamp " << l;
    press("Symbol20copy4_183", {4, 5, 3, 6, 1, 8, 2, 7});
    EXPECT_TRUE(flag("open2"));
    advance(1000);
    EXPECT_EQ(frameOf("Symbol20copy4_183"), 20);
    go("main3");
}

// Wheels at their answer do nothing before their clue; the clue seen, the
// wheels start from 1 again. Each lock's own answer and clue.
TEST_F(Level6, AWheelLockOpensOnlyOnItsAnswerWithItsClue) {
    struct Case {
        const char* scene;
        const char* clip;
        std::initializer_list<int> answer;
        const char* clue;  // "": none
        const char* solved;
        const char* object;
    } cases[] = {
        {"zoom1", "Symbol22copy11_193", {6, 4, 7, 2}, "Clue1_saw", "puzzlesolved1", "object8"},
        {"zoom3", "Symbol6copy17_297", {4, 2, 5, 6, 3, 8}, "Clue2_saw", "puzzlesolved2", ""},
        {"zoom4", "Symbol22copy12_221", {3, 2, 3, 2, 3, 2}, "", "open9", "object13"},
        {"zoom5", "Symbol70_251", {5, 6, 7, 2, 3, 4}, "Clue3_saw", "puzzlesolved3", "object16"},
        {"zoom6", "Symbol11copy3_264", {5, 7, 2, 4}, "Clue5_saw", "puzzlesolved5", "object17"},
        {"zoom7", "Symbol30copy4_259", {7, 6, 4, 2}, "Clue4_saw", "puzzlesolved4", "object21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        if (*c.clue) {
            again();
            resumeAt(c.scene, {});
            setWheels(c.clip, c.answer);
            advance(600);
            EXPECT_FALSE(flag(c.solved)) << "without the clue";
        }
        again();
        resumeAt(c.scene, *c.clue ? std::vector<std::string>{c.clue} : std::vector<std::string>{});
        setWheels(c.clip, {1, 2});  // a wrong try first
        EXPECT_FALSE(flag(c.solved));
        again();
        resumeAt(c.scene, *c.clue ? std::vector<std::string>{c.clue} : std::vector<std::string>{});
        setWheels(c.clip, c.answer);
        EXPECT_TRUE(flag(c.solved));
        advance(600);
        if (*c.object) {
            EXPECT_TRUE(find(c.object)) << "the lock opens on what it keeps";
        } else {
            EXPECT_EQ(room->scene(), "main5") << "the gate's close-up gives way to the gate";
        }
    }
    // Set before the carved stone was seen, the knife box's wheels start
    // again after it.
    again();
    resumeAt("main3", {});
    go("zoom1");
    setWheels("Symbol22copy11_193", {6, 4, 7, 2});
    back("main3");
    go("zoom2");
    back("main3");
    go("zoom1");
    EXPECT_EQ(frameOf("Symbol22copy11_193/N1"), 1);
    tapControl("Symbol22copy11_193", "N4");
    EXPECT_FALSE(flag("puzzlesolved1"));
}

// The sea chest takes the Wallet the moment it opens, before its animation.
TEST_F(Level6, TheSeaChestTakesTheWallet) {
    resumeAt("zoom5", {"Clue3_saw", "obj_taken22", "open8", "obj_taken20"}, {{22, 1}, {20, 1}});
    setWheels("Symbol70_251", {5, 6, 7, 2, 3, 4});
    EXPECT_EQ(room->countOf(22), 0);
    EXPECT_EQ(room->slotItem(1), 20) << "the row closes up";
}

// The gate of main5 and its close-up share puzzle 2; the twin flower box
// does what the first does, and only one of them is heard.
TEST_F(Level6, TheGardenGateOpensFromEitherSide) {
    resumeAt("main5", {"open4", "Clue2_saw"});
    setWheels("Symbol6copy5_217", {4, 2, 5, 6, 3, 8});
    EXPECT_TRUE(flag("puzzlesolved2"));
    advance(400);
    EXPECT_TRUE(room->data().locked()) << "the gate opens with the room held";
    advance(600);
    EXPECT_FALSE(room->data().locked());
    EXPECT_EQ(frameOf("Symbol6copy5_217"), 15);
    go("main6");

    again();
    resumeAt("zoom3", {"puzzlesolved2"}, {}, "main5");
    EXPECT_EQ(frameOf("Symbol6copy5_217"), 15);

    again();
    resumeAt("main5", {});
    press("Symbol6copy24_115", {2, 6, 3, 4, 1, 3, 6, 5});
    EXPECT_TRUE(flag("open4"));
    advance(700);
    EXPECT_EQ(frameOf("Symbol6copy24_115"), 5);
    EXPECT_TRUE(flag("Clue2_saw"));
    for (const char* companion : {"worm", "b1", "b2"}) {
        VisualPtr v = find(companion);
        EXPECT_EQ(v->currentFrame(), v->totalFrames()) << companion;
    }
    press("Symbol6_210", {2, 6, 3, 4, 1, 3, 6, 5});
    advance(700);
    EXPECT_EQ(frameOf("Symbol6_210"), 1) << "the other box no longer listens";
}

// The two flower boxes are one lock: solved on one, the other stops
// sparkling at once, though it stays shut until main5 shows again.
TEST_F(Level6, ASolvedFlowerBoxsCopyStopsSparkling) {
    shell.glitter_on = true;
    resumeAt("main5", {});
    auto sparkles = [&](const char* box) {
        VisualPtr g = find(box)->find("glint")->find("gliter");
        return g->visible() && g->isPlaying();
    };
    EXPECT_TRUE(sparkles("Symbol6_210"));
    EXPECT_TRUE(sparkles("Symbol6copy24_115"));
    press("Symbol6copy24_115", {2, 6, 3, 4, 1, 3, 6, 5});
    ASSERT_TRUE(flag("open4"));
    EXPECT_FALSE(sparkles("Symbol6_210"));
    advance(700);
    EXPECT_EQ(frameOf("Symbol6_210"), 1);
    EXPECT_FALSE(sparkles("Symbol6_210"));
}

// Props made afresh take the state their flags give.
TEST_F(Level6, PropsShowWhatTheirFlagsSay) {
    // clang-format off
    const std::vector<PropCase> cases = {
        {"", "main1", {"obj_hit1", "obj_hit2", "obj_hit3", "obj_hit4"}, {{"mash", 2}}},
        {"", "main1", {"obj_hit1", "obj_hit2", "obj_hit3", "obj_hit4", "open1"}, {{"mash", 20}}},
        {"", "main1", {"obj_hit5"}, {{"app", 5}}},
        {"", "main1", {"obj_hit5"}, {{"pat", 13}}},
        {"", "main1", {"obj_hit6"}, {{"gate1", 15}}},
        {"", "main2", {"open2"}, {{"Symbol20copy4_183", 20}}},
        {"", "main3", {"obj_hit7"}, {{"tree", 18}}},
        {"", "main3", {"obj_hit8"}, {{"leaf", 5}}},
        {"", "main3", {"obj_hit10"}, {{"well", 2}}},
        {"", "main3", {"obj_hit10", "obj_hit9"}, {{"well", 10}}},
        {"", "main3", {"obj_hit11"}, {{"gate2", 15}}},
        {"", "main4", {"open3", "task1"}, {{"Symbol5_203", 15}}},
        {"", "main5", {"open4"}, {{"Symbol6_210", 5}}},
        {"", "main5", {"open4"}, {{"Symbol6copy24_115", 5}}},
        {"", "main5", {"open4"}, {{"worm", 10}}},
        {"", "main5", {"open4"}, {{"b2", 3}}},
        {"", "main5", {"puzzlesolved2"}, {{"Symbol6copy5_217", 15}}},
        {"", "main6", {"open3"}, {{"Symbol5copy24_103", 15}}},
        {"", "main6", {"obj_hit14"}, {{"soil", 5}}},
        {"", "main6", {"obj_hit15"}, {{"gate3", 15}}},
        {"", "main8", {"open6"}, {{"Symbol65_255", 10}}},
        {"", "main8", {"obj_hit23"}, {{"self", 5}}},
        {"", "main9", {"obj_hit24"}, {{"fire", 5}}},
        {"", "main9", {"open7"}, {{"Symbol72_272", 10}}},
        {"", "main10", {"obj_hit20"}, {{"jug", 10}}},
        {"", "main10", {"obj_hit27"}, {{"lake", 20}}},
        {"", "zoom8", {"obj_hit16", "obj_hit18"}, {{"box/b1", 10}}},
        {"", "zoom8", {"obj_hit16", "obj_hit18"}, {{"box/b2", 1}}},
        {"", "zoom8", {"obj_hit16", "obj_hit17", "obj_hit18", "obj_hit19"}, {{"box", 5}}},
        {"", "zoom1", {"puzzlesolved1"}, {{"Symbol22copy11_193", 5}}},
    };
    // clang-format on
    expectProps(cases);
    // Spent close-up spots go; a taken object stays gone inside its prop.
    again();
    resumeAt("main3", {"puzzlesolved1", "obj_taken8", "obj_hit11", "obj_taken11"});
    EXPECT_FALSE(find("zoom1")) << "hidden";
    EXPECT_FALSE(find("zoom2")) << "hidden";
    EXPECT_TRUE(find("gate2"));
    again();
    resumeAt("main1", {"obj_hit5", "obj_taken6"});
    EXPECT_FALSE(find("object6"));
    // A tap on an open tent sets nothing new and leaves it open.
    again();
    resumeAt("main9", {"open7", "obj_taken19"});
    tapVisual(find("Symbol72_272"));
    advance(400);
    EXPECT_EQ(frameOf("Symbol72_272"), 10);
    EXPECT_FALSE(flag("open6")) << "nothing else was opened";
}

// The Stick's and the Diving Cylinder's views spend their item on closing
// once what they give was taken; pressed again inside its view, an item
// only gets its look back.
TEST_F(Level6, TheInnerViewsSpendTheirItemsWhenClosed) {
    resumeAt("zoom4", {"obj_taken12", "obj_taken13", "open9"}, {{12, 1}, {13, 1}});
    inspect(12, "iner1");
    tapVisual(room->slotView(room->slotOf(12)));
    advance(40);
    EXPECT_EQ(room->scene(), "iner1");
    use(13, "stick", 300);
    take("object14");
    EXPECT_EQ(room->countOf(12), 1) << "the Stick stays while its view is open";
    closeView();
    EXPECT_EQ(room->scene(), "zoom4") << "back where the view was opened";
    EXPECT_EQ(room->countOf(12), 0);
    EXPECT_EQ(room->countOf(14), 1);

    again();
    resumeAt("main10", {"obj_taken21", "obj_taken25"}, {{21, 1}, {25, 1}});
    inspect(21, "iner3");
    use(25, "pipe", 300);
    take("object27");
    closeView();
    EXPECT_EQ(room->scene(), "main10");
    EXPECT_EQ(room->countOf(21), 0);
    EXPECT_EQ(room->countOf(27), 1);

    // Spent when play starts: the Stick and the Cylinder leave at once.
    again();
    resumeAt("main6", {"obj_taken12", "obj_taken14", "obj_taken21", "obj_taken27"},
             {{12, 1}, {14, 1}, {21, 1}, {27, 1}});
    EXPECT_EQ(room->countOf(12), 0);
    EXPECT_EQ(room->countOf(21), 0);
    EXPECT_EQ(room->slotItem(1), 14);
    EXPECT_EQ(room->slotItem(2), 27);

    // The Wallet's view keeps the Wallet; its card is the sea chest's clue.
    again();
    resumeAt("main8", {"obj_taken22"}, {{22, 1}});
    inspect(22, "iner2");
    tapVisual(find("Symbol23copy_302")->find("mc"));
    advance(300);
    EXPECT_TRUE(flag("open8"));
    EXPECT_TRUE(flag("Clue3_saw"));
    closeView();
    EXPECT_EQ(room->countOf(22), 1);
}

// Mission 1 is the sun and moon arch, once; left while it opened, the next
// visit finishes it; the trail gate is mission 2 and ends the level.
TEST_F(Level6, TheMissions) {
    resumeAt("main4", {});
    press("Symbol5_203", {1, 1, 2, 1, 2, 2});
    EXPECT_TRUE(flag("open3"));
    EXPECT_FALSE(flag("task1"));
    advance(1000);
    EXPECT_TRUE(flag("task1"));
    closeMissions();
    EXPECT_TRUE(rec("task1_show").asBool());
    go("main5");
    room->showScene("main4");
    EXPECT_FALSE(panelOpen()) << "no second panel";

    again();
    resumeAt("main4", {"open3"});
    EXPECT_TRUE(flag("task1")) << "the arch left opening finishes its mission";
    EXPECT_TRUE(panelOpen());

    again();
    resumeAt("main9", {"open3", "task1", "task1_show", "obj_taken26"}, {{26, 1}});
    use(26, "gate4", 1200);
    EXPECT_TRUE(flag("task2"));
    ASSERT_TRUE(panelOpen());
    EXPECT_EQ(room->roomClip()->find("taskcompl")->find("Mission2")->find("a1")->currentFrame(), 2);
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
    EXPECT_EQ(lastReport(), 100);
    EXPECT_FALSE(rec("saveCheck").asBool());

    // Left while the trail gate opened: the next visit shows it open and
    // does the second mission.
    again();
    resumeAt("main9", {"open3", "task1", "task1_show", "obj_hit26"});
    EXPECT_EQ(frameOf("gate4"), 30);
    EXPECT_TRUE(flag("task2"));
    closeMissions();
    EXPECT_EQ(room->scene(), "end");

    // Both missions done but the panel never closed: the start of play
    // ends the level, once.
    again();
    shell.calls.clear();
    resumeAt("main9", {"open3", "task1", "task1_show", "obj_hit26", "task2"}, {}, "end");
    advance(500);
    EXPECT_EQ(room->scene(), "end");
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "shared_object 6"), 1);
}

// The bar: floor(marks x 1.53); Ball 17 counts twice; the uses that no
// milestone names do not move it.
TEST_F(Level6, ProgressCountsTheMilestones) {
    const std::vector<std::string> mushrooms = {"obj_taken1", "obj_taken2", "obj_taken3",
                                                "obj_taken4", "obj_hit1",   "obj_hit2",
                                                "obj_hit3",   "obj_hit4"};
    std::vector<std::string> all = mushrooms;
    for (const char* f :
         {"obj_taken5",    "obj_hit5",      "obj_taken6",    "obj_hit6",      "open2",
          "obj_taken7",    "obj_taken71",   "obj_taken72",   "obj_taken73",   "obj_taken74",
          "obj_hit7",      "obj_taken9",    "obj_hit8",      "obj_taken10",   "obj_hit10",
          "obj_hit9",      "obj_taken11",   "obj_hit11",     "open3",         "open4",
          "puzzlesolved2", "puzzlesolved1", "obj_taken8",    "obj_taken12",   "open9",
          "obj_taken13",   "obj_hit15",     "puzzlesolved3", "obj_taken16",   "obj_taken20",
          "obj_taken18",   "puzzlesolved4", "obj_taken21",   "puzzlesolved5", "obj_taken17",
          "obj_hit23",     "obj_taken22",   "obj_taken19",   "obj_taken23",   "obj_hit26",
          "obj_hit16",     "obj_hit17",     "obj_hit18",     "obj_hit19",     "obj_taken25",
          "obj_hit13",     "obj_taken14",   "open8",         "obj_hit25",     "obj_taken27"})
        all.push_back(f);
    // clang-format off
    const std::vector<ProgressCase> cases = {
        {"no milestone",
         {"open1", "open6", "open7", "Clue1_saw", "obj_hit20", "obj_hit24", "obj_hit27"}, 0},
        {"the four Mushrooms in the chest", mushrooms, 12},
        {"Ball 17 in the chest", {"obj_hit17"}, 3},
        {"every milestone", all, 90},
    };
    // clang-format on
    expectProgress(cases, "main3");
    // A take counts from the next computation.
    again();
    start();
    tapVisual(find("Symbol7copy3_177")->find("btn"));
    closeMissions();
    take("object1");
    EXPECT_EQ(lastReport(), 0);
    take("object2");
    EXPECT_EQ(lastReport(), 1);
}

// The tooltip's names by the shell's language index: the English table
// without a language chosen, the English language's own table (Mashroom, as
// it stands), and each language's words.
TEST_F(Level6, ItemNamesFollowTheLanguage) {
    expectItemNames({
        {1, "", "Mushroom"},
        {4, "1", "Mashroom"},
        {5, "1", "Apple"},
        {27, "", "Oxygen Masks"},
        {1, "18", "蘑菇"},
        {21, "5", "Taucherflasche"},
        {26, "4", "Clé"},
        {16, "19", "球"},
    });
}

// ---- hints

// A few flag states of each chain, walking its rules in order: the hint a
// press gives, the scene it is given in, and the key it is charged under.
TEST_F(Level6, EachChainGivesTheFirstRuleThatHolds) {
    auto with = [](std::vector<std::string> a, std::initializer_list<const char*> more) {
        for (const char* m : more) a.push_back(m);
        return a;
    };
    const std::vector<std::string> taken = {"obj_taken1", "obj_taken2", "obj_taken3", "obj_taken4"};
    const auto placed = with(taken, {"obj_hit1", "obj_hit2", "obj_hit3", "obj_hit4"});
    const auto clearing =
        with(placed, {"open1", "obj_taken5", "obj_hit5", "obj_taken6", "obj_hit6"});
    const std::vector<std::string> orchard = {"obj_taken7",  "obj_taken71", "obj_taken72",
                                              "obj_taken73", "obj_taken74", "obj_hit7",
                                              "obj_taken9"};
    // Every goal of the hub but the Flask's chain and the Wallet.
    const std::vector<std::string> hub = {"obj_taken20", "open6",       "obj_taken18",
                                          "open7",       "obj_taken19", "Clue5_saw",
                                          "Clue4_saw",   "obj_taken17", "obj_taken21"};
    // clang-format off
    const std::vector<HintCase> cases = {
        {"main1", {}, {}, "main1", Spot, 20, "620"},
        {"main1", {"obj_taken1", "obj_taken2"}, {{1, 1}, {2, 1}}, "main1", Spot, 22, "622"},
        {"main1", taken, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, "main1", Item, 1, "61601"},
        {"main1", placed, {}, "main1", Page, 1, "61201"},
        {"main1", with(placed, {"open1"}), {}, "main1", Spot, 24, "624"},
        {"main1", with(placed, {"open1", "obj_taken5", "obj_hit5"}), {}, "main1", Spot, 25, "625"},
        {"main1", clearing, {}, "main1", Glow, 50, ""},
        {"main2", {}, {}, "main2", Page, 2, "61202"},
        {"main2", {"open2"}, {}, "main2", Glow, 50, ""},
        {"main3", {"obj_taken7", "obj_taken71"}, {{7, 2}}, "main3", Spot, 29, "629"},
        {"main3", with(orchard, {}), {}, "main3", Spot, 2, "62"},
        {"main3", with(orchard, {"Clue1_saw"}), {}, "main3", Spot, 1, "61"},
        {"main3", with(orchard, {"Clue1_saw", "obj_taken8"}), {{9, 1}, {8, 1}}, "main3", Item, 8,
         "61608"},
        {"main3", with(orchard, {"Clue1_saw", "obj_taken8", "obj_hit8", "obj_taken10"}),
         {{9, 1}, {10, 1}}, "main3", Item, 10, "61610"},
        {"main3",
         with(orchard, {"Clue1_saw", "obj_taken8", "obj_hit8", "obj_taken10", "obj_hit10"}),
         {{9, 1}}, "main3", Item, 9, "61609"},
        {"main3", with(orchard, {"Clue1_saw", "obj_taken8", "obj_hit8", "obj_taken10", "obj_hit10",
         "obj_hit9", "obj_taken11", "obj_hit11"}), {}, "main3", Glow, 50, ""},
        {"main4", {}, {}, "main4", Page, 4, "61204"},
        {"main5", {}, {}, "main5", Page, 5, "61205"},
        {"main5", {"open4"}, {}, "main5", Spot, 3, "63"},
        {"main6", {}, {}, "main6", Spot, 40, "640"},
        {"main6", {"obj_taken12", "obj_taken13"}, {{12, 1}, {13, 1}}, "main6", Item, 12, "61612"},
        {"main6", {"obj_taken12", "obj_taken13", "obj_taken14", "obj_hit14"}, {}, "main6", Spot,
         41, "641"},
        {"main7", {}, {}, "main7", Spot, 5, "65"},
        {"main7", {"obj_taken16", "obj_taken22"}, {{22, 1}}, "main7", Item, 22, "61622"},
        {"main7", {"obj_taken16"}, {}, "main7", Spot, 59, "659"},
        {"main8", {}, {}, "main8", Spot, 42, "642"},
        {"main8", {"obj_taken20", "open6", "obj_taken18", "obj_taken23"}, {{23, 1}}, "main8", Item,
         23, "61623"},
        {"main8", {"obj_taken20", "open6", "obj_taken18", "obj_hit23"}, {}, "main8", Spot, 60,
         "660"},
        {"main8", with(hub, {"obj_hit23", "obj_taken22", "open8"}), {}, "main8", Glow, 51, ""},
        {"main9", {}, {}, "main9", Spot, 45, "645"},
        {"main9", {"open7", "obj_taken19", "obj_hit24"}, {}, "main9", Spot, 47, "647"},
        {"main9", {"open7", "obj_taken19", "obj_taken26"}, {{26, 1}}, "main9", Item, 26, "61626"},
        {"main9", {"open7", "obj_taken19"}, {}, "main9", Spot, 55, "655"},
        {"main10", {"obj_taken20"}, {{20, 1}}, "main10", Item, 20, "61620"},
        {"main10", {"obj_hit20"}, {}, "main10", Spot, 50, "650"},
        {"main10", {"obj_taken25", "obj_taken27"}, {{27, 1}}, "main10", Item, 27, "61627"},
        {"main10", {"obj_taken25", "obj_taken21"}, {{21, 1}}, "main10", Item, 21, "61621"},
        {"main10", {"obj_taken25"}, {}, "main10", Glow, 51, ""},
        {"zoom1", {}, {}, "main3", Spot, 2, "62"},
        {"zoom1", {"Clue1_saw"}, {}, "zoom1", Page, 3, "61203"},
        {"zoom1", {"Clue1_saw", "puzzlesolved1"}, {}, "zoom1", Glow, 1, "61801"},
        {"zoom1", {"Clue1_saw", "puzzlesolved1", "obj_taken8"}, {}, "zoom1", Back, 0, ""},
        {"zoom2", {}, {}, "main3", Spot, 1, "61"},
        {"zoom3", {}, {}, "main5", Page, 5, "61205"},
        {"zoom3", {"open4"}, {}, "zoom3", Page, 6, "61206"},
        {"zoom4", {}, {}, "zoom4", Page, 7, "61207"},
        {"zoom4", {"open9"}, {}, "zoom4", Glow, 2, "61802"},
        {"zoom5", {}, {}, "main8", Spot, 42, "642"},
        {"zoom5", {"obj_taken20"}, {{20, 1}}, "main10", Item, 20, "61620"},
        {"zoom5", {"obj_taken20", "obj_hit20", "obj_taken24", "obj_hit24", "obj_taken23"},
         {{23, 1}}, "main8", Item, 23, "61623"},
        {"zoom5", {"obj_taken20", "obj_hit20", "obj_taken24", "obj_hit24", "obj_taken23",
         "obj_hit23", "obj_taken22", "open8"}, {}, "zoom5", Page, 9, "61209"},
        {"zoom6", {}, {}, "main9", None, 0, ""},
        {"zoom6", {"Clue5_saw"}, {}, "zoom6", Page, 8, "61208"},
        {"zoom7", {"Clue4_saw", "puzzlesolved4"}, {}, "zoom7", Glow, 7, "61807"},
        {"zoom8", {"obj_taken17", "obj_taken19"}, {{19, 1}, {17, 1}}, "zoom8", Item, 17, "61617"},
        {"zoom8", {}, {}, "main9", Spot, 45, "645"},
        {"zoom8", {"open7", "obj_taken19", "open6", "obj_taken18", "obj_hit19", "obj_hit18"}, {},
         "main9", None, 0, ""},
        {"zoom8", with(hub, {"obj_taken20", "obj_hit20", "obj_taken24", "obj_hit24", "obj_taken23",
         "obj_hit23", "obj_taken22", "open8", "obj_taken16"}), {}, "zoom8", Glow, 10, "61810"},
    };
    // clang-format on
    expectHints(cases);
}

// The free way on is glow 50 (51 in main8 and main10), each room's own picture.
TEST_F(Level6, TheWayOnGlowsWhereEachRoomHasIt) {
    struct Case {
        const char* scene;
        std::vector<std::string> flags;
        int number;
    } cases[] = {
        {"main2", {"open2"}, 50},
        {"main4", {"open3", "task1", "task1_show"}, 50},
        {"main8",
         {"obj_taken20", "open6", "obj_taken18", "obj_hit23", "obj_taken22", "open8", "obj_taken17",
          "obj_taken21"},
         51},
        {"main10", {"obj_taken25"}, 51},
    };
    std::set<int> pictures;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        again();
        resumeAt(c.scene, c.flags);
        pressHint();
        EXPECT_TRUE(shell.hintRequests.empty());
        VisualPtr glows = room->hintOverlay("FreeZoomHintpath_mc");
        ASSERT_TRUE(glows->visible());
        EXPECT_EQ(room->hintPick().DummyNo, c.number);
        pictures.insert(glows->currentFrame());
    }
    EXPECT_EQ(pictures.size(), 4u) << "four rooms, four places marked";
}

// The pointer leaving the window leaves a hint's glow lit, and a drag that
// leaves it goes back to its slot.
TEST_F(Level6, LeavingTheWindowKeepsTheGlowAndCancelsADrag) {
    resumeAt("main2", {"open2", "obj_taken20"}, {{20, 1}});
    pressHint();
    VisualPtr glows = room->hintOverlay("FreeZoomHintpath_mc");
    ASSERT_TRUE(glows->visible());
    stage.pointerLeft();
    EXPECT_TRUE(glows->visible());
    dragTo(room->slotView(1), find("Symbol20copy4_183"), false);
    ASSERT_TRUE(room->dragging());
    stage.pointerLeft();
    EXPECT_FALSE(room->dragging());
    EXPECT_EQ(room->slotItem(1), 20);
}

// The inner views' chains: the Diving Cylinder's leaves the view before it
// shows another room; the Wallet's glow leaves the inspected slot blank.
TEST_F(Level6, TheInnerViewsHaveTheirOwnChains) {
    resumeAt("main10",
             {"obj_taken21", "obj_taken25", "open7", "obj_taken19", "open6", "obj_taken18",
              "Clue5_saw", "obj_taken17", "obj_taken20"},
             {{21, 1}, {25, 1}, {20, 1}});
    inspect(21, "iner3");
    pressHint();
    ASSERT_EQ(shell.hintRequests.size(), 1u);
    EXPECT_EQ(shell.hintRequests[0].key, "61620");
    EXPECT_EQ(room->scene(), "main10") << "the view is left before the Flask's hint";
    EXPECT_EQ(room->slotView(room->slotOf(21))->find("icon")->currentFrame(), 21)
        << "the Cylinder's slot shows it again";
    shell.payHint();
    advance(600);
    EXPECT_EQ(room->hintOverlay("InvenHintpath_mc")->currentFrame(), 22);

    again();
    resumeAt("main10", {"obj_taken21", "open7", "obj_taken19", "open6", "obj_taken18"}, {{21, 1}});
    inspect(21, "iner3");
    pressHint();
    EXPECT_EQ(room->scene(), "main9") << "the clue boards first, nothing charged";
    EXPECT_TRUE(shell.hintRequests.empty());
    EXPECT_EQ(room->countOf(21), 1);

    again();
    resumeAt("main8", {"obj_taken22"}, {{22, 1}});
    inspect(22, "iner2");
    pressHint();
    ASSERT_EQ(shell.hintRequests.size(), 1u);
    EXPECT_EQ(shell.hintRequests[0].key, "61822");
    shell.payHint();
    advance(600);
    EXPECT_EQ(room->scene(), "iner2");
    EXPECT_TRUE(room->hintOverlay("FreeZoomHintpath_mc")->visible());
    EXPECT_NE(room->slotView(room->slotOf(22))->find("icon")->currentFrame(), 22)
        << "the Wallet's slot stays blank while its view is open";

    // The Stick's view sends the player to the tool chest's spot.
    again();
    resumeAt("main6", {"obj_taken12"}, {{12, 1}});
    inspect(12, "iner1");
    pressHint();
    shell.payHint();
    advance(600);
    EXPECT_EQ(room->scene(), "main6");
    EXPECT_EQ(room->hintPick().HID, 4);
    EXPECT_EQ(room->slotView(room->slotOf(12))->find("icon")->currentFrame(), 12);
}

// Item hints draw the hand path of their scene; an inspected item's only
// lights its slot.
TEST_F(Level6, AnItemHintDrawsThePathOfItsScene) {
    // clang-format off
    const std::vector<PathCase> cases = {
        {"main1", {"obj_taken1", "obj_taken2", "obj_taken3", "obj_taken4", "obj_hit1"},
         {{2, 1}, {3, 1}, {4, 1}}, 10},
        {"main3", {"obj_taken7", "obj_taken71", "obj_taken72", "obj_taken73", "obj_taken74"},
         {{7, 5}}, 14},
        {"zoom8", {"obj_taken19"}, {{19, 1}}, 30},
        {"main7", {"obj_taken16", "obj_taken22"}, {{22, 1}}, 8},
    };
    // clang-format on
    expectItemPaths(cases);
}

// One key for spot 2 whether asked in the orchard or at the knife box:
// paid once, free the second time.
TEST_F(Level6, ASpotNamedInTwoScenesIsPaidOnce) {
    resumeAt("main3", {"obj_taken7", "obj_taken71", "obj_taken72", "obj_taken73", "obj_taken74",
                       "obj_hit7", "obj_taken9"});
    pressHint();
    ASSERT_EQ(shell.hintRequests.size(), 1u);
    EXPECT_EQ(shell.hintRequests[0].key, "62");
    shell.payHint();
    advance(600);
    go("zoom1");
    pressHint();
    EXPECT_EQ(shell.hintRequests.size(), 1u) << "no second charge";
    EXPECT_EQ(room->scene(), "main3");
    EXPECT_EQ(room->hintPick().HID, 2);
}

}  // namespace
}  // namespace bv::test
