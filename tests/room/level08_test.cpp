// Level 8 as shipped (levels/level08) on the room engine, with the real
// common UI module: drops that must refuse, locks that open only on their
// answer and clue (and never wrap), the cell grid and the phone's pattern,
// the circuit's Buttons, props rebuilt from their flags, the inner views,
// the missions and the end, and the hint chains. Its play-through and its
// resume are scripts/level08.script and scripts/level08-resume.script.
#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

using Level8 = ShippedLevel<8>;

// Controls pressed in the order given: {control, times}.
std::vector<int> inOrder(std::initializer_list<std::pair<int, int>> presses) {
    std::vector<int> out;
    // Each pair becomes k copies of n, so {{1, 3}, {2, 1}} gives 1, 1, 1, 2. A count of 0 adds
    // nothing. A count must not be negative, because the cast to size_t would turn it into a huge
    // one.
    for (const auto& [n, k] : presses) out.insert(out.end(), size_t(k), n);
    return out;
}

// The four Flowers, the Key and both doors up to the case room.
const Flags kOpening = {"open1",       "obj_taken1", "obj_taken31", "obj_taken4",
                        "obj_taken32", "obj_taken5", "open5",       "open7"};

// The second field of each row is the language code handed to itemName, so the rows mix languages
// as well as items. Number 24 checks the edge just past the item list, which must give an empty
// name and not fail.
TEST_F(Level8, ItemNamesFollowTheLanguage) {
    expectItemNames({{16, "", "FingerPrint power"},
                     {23, "1", "Cellotape"},
                     {14, "5", "Messer"},
                     {18, "5", "Taschenmesser"},
                     {24, "", ""}});  // no item past the last
    // The two items share one name in this language, so they are compared with each other and the
    // text itself is not spelled out here.
    EXPECT_EQ(room->def().itemName(21, "4"), room->def().itemName(22, "4"));
}

// Each row gives the scene, the flags already set, the items held, the item dropped, its target
// and the flag that must stay unset. The flags stop one step short of what the drop needs: three
// Flowers are held where four are wanted, or the Brush comes before obj_hit16 has put the powder
// on. Rows ending in 2 or 14 aim at a prop inside the inner view of that item.
TEST_F(Level8, DropsThatDoNotFitChangeNothing) {
    // clang-format off
    const std::vector<DropCase> cases = {
        {"the Wet Cloth before the Wire", "zoom1", {"obj_taken19"}, {{19, 1}}, 19, "fan",
         "obj_hit19"},
        {"three Flowers", "zoom5", {"obj_taken1", "obj_taken31", "obj_taken32"}, {{1, 3}}, 1,
         "flow", "obj_hit1"},
        {"the Hammer on the rug not yet rolled back", "main6", {"obj_taken12"}, {{12, 1}}, 12,
         "mat", "obj_hit12"},
        {"the Mobile on the folded paper", "zoom3", {"obj_taken20"}, {{20, 1}}, 20, "paper",
         "obj_hit20"},
        {"the Battery on the phone's cover", "main1", {"obj_taken6", "obj_taken2"},
         {{2, 1}, {6, 1}}, 6, "cell", "obj_hit6", false, 0, 0, 2},
        {"the Brush before the powder", "main6", {"obj_taken14", "obj_taken17"},
         {{14, 1}, {17, 1}}, 17, "knife", "obj_hit17", false, 0, 0, 14},
        {"the Magnifier before the Brush", "main6",
         {"obj_taken14", "obj_taken16", "obj_hit16", "obj_taken15"}, {{14, 1}, {15, 1}}, 15,
         "knife", "obj_hit15", false, 0, 0, 14},
        {"the bedroom's Key on the kitchen drawer", "main3", {"obj_taken8"}, {{8, 1}}, 8, "draw1",
         "obj_hit8"},
        {"the hall's Key on the bin", "main6", {"obj_taken4"}, {{4, 1}}, 4, "draw3", "obj_hit4"},
        {"the Knob on the kitchen drawer", "main3", {"obj_taken7"}, {{7, 1}}, 7, "draw1",
         "obj_hit7"},
        {"a Button on the fan", "zoom1", {"obj_taken9"}, {{9, 1}}, 9, "fan", "obj_hit9"},
        {"the Pocket Knife on the knife", "main6", {"obj_taken14", "obj_taken18"},
         {{14, 1}, {18, 1}}, 18, "knife", "obj_hit18", false, 0, 0, 14},
    };
    // clang-format on
    expectDrops(cases);
}

// Four separate pick-ups (1, 31, 32 and 33) are held as one stack of item 1, so the slot count
// matters here and not just the item's presence.
TEST_F(Level8, TheFourFlowersGoInTogetherAndTheLaterSlotsMoveUp) {
    // The stack fills slot 1 and the Key slot 2. The Key is there so that the closing of the gap
    // can be seen after the stack has gone.
    resumeAt("zoom5", {"obj_taken1", "obj_taken31", "obj_taken32", "obj_taken33", "obj_taken4"},
             {{1, 4}, {4, 1}});
    EXPECT_EQ(room->slotView(1)->find("txt")->shownText(), "4");
    // A single drop has to spend all four Flowers. The same drop with three is one of the refused
    // cases above.
    use(1, "flow");
    EXPECT_TRUE(flag("obj_hit1"));
    EXPECT_EQ(room->slotOf(1), 0) << "the whole stack";
    // The Key was in slot 2. Slots have no holes, so emptying slot 1 moves it down to 1, and code
    // that remembers a slot number across a drop would then point at the wrong item.
    EXPECT_EQ(room->slotItem(1), 4);
    EXPECT_TRUE(find("object6")) << "the Mobile Battery shows";
}

// Every lock: its answer with its clue opens it and the room shows the box
// it kept; without the clue, or with a wheel pressed past its face, it stays
// shut. No wheel goes round: one pressed past its last face stays there.
TEST_F(Level8, LocksOpenOnlyOnTheirAnswerWithTheirClue) {
    // The circuit has no wheels until these three Buttons are in, so its cases start with them
    // set. In the number locks a wheel starts on 1 and a press adds one: 4 2 8 1 takes 3, 1, 7 and
    // 0 presses, and the dice 6 4 3 take 5, 3 and 2. A wheel with 0 presses is left out of the
    // list, which is why one press on it is enough to spoil the answer.
    const Flags buttons = {"obj_hit9", "obj_hit10", "obj_hit11"};
    // clang-format off
    std::vector<PuzzleCase> cases = {
        {"4 2 8 1", "zoom2", {"Clue1_saw"}, "Symbol5_182", Input::Presses,
         inOrder({{1, 3}, {2, 1}, {3, 7}}), "puzzlesolved1", true, "main1"},
        {"4 2 8 1 unseen", "zoom2", {}, "Symbol5_182", Input::Presses,
         inOrder({{1, 3}, {2, 1}, {3, 7}}), "puzzlesolved1", false},
        {"the last wheel pressed off 1 first", "zoom2", {"Clue1_saw"}, "Symbol5_182",
         Input::Presses, inOrder({{4, 1}, {1, 3}, {2, 1}, {3, 7}}), "puzzlesolved1", false},
        {"a wheel pressed past 9 stays on 9", "zoom2", {"Clue1_saw"}, "Symbol5_182",
         Input::Presses, inOrder({{3, 12}, {1, 3}, {2, 1}}), "puzzlesolved1", false},
        {"blue, white, yellow", "zoom11", {"Clue3_saw"}, "Symbol12_190", Input::Presses,
         inOrder({{1, 3}, {2, 5}, {3, 1}}), "puzzlesolved3", true, "main5"},
        {"the eight wheels", "zoom7", {"Clue4_saw"}, "Symbol5copy3_188", Input::Presses,
         inOrder({{1, 2}, {2, 6}, {3, 7}, {4, 4}, {5, 5}, {6, 1}, {8, 3}}), "puzzlesolved4", true,
         "main4"},
        {"the eight wheels, the seventh pressed", "zoom7", {"Clue4_saw"}, "Symbol5copy3_188",
         Input::Presses, inOrder({{7, 1}, {1, 2}, {2, 6}, {3, 7}, {4, 4}, {5, 5}, {6, 1}, {8, 3}}),
         "puzzlesolved4", false},
        {"levers I and IV up", "zoom15", {"Clue5_saw"}, "Symbol24_192", Input::Presses,
         inOrder({{1, 1}, {4, 1}}), "puzzlesolved5", true, "main6"},
        {"a lever pressed again stays up", "zoom15", {"Clue5_saw"}, "Symbol24_192", Input::Presses,
         inOrder({{1, 2}, {4, 1}}), "puzzlesolved5", true, "main6"},
        {"lever II up too", "zoom15", {"Clue5_saw"}, "Symbol24_192", Input::Presses,
         inOrder({{2, 1}, {1, 1}, {4, 1}}), "puzzlesolved5", false},
        {"circle, square, star, triangle", "zoom13", {"Clue6_saw"}, "Symbol22_191", Input::Presses,
         inOrder({{2, 2}, {3, 3}, {4, 1}}), "puzzlesolved6", true, "main5"},
        {"the circle turned first", "zoom13", {"Clue6_saw"}, "Symbol22_191", Input::Presses,
         inOrder({{1, 1}, {2, 2}, {3, 3}, {4, 1}}), "puzzlesolved6", false},
        {"six, four, three", "zoom20", {"Clue7_saw"}, "Symbol36_171", Input::Presses,
         inOrder({{1, 5}, {2, 3}, {3, 2}}), "puzzlesolved7", true, "main7"},
        {"a die pressed past six stays on six", "zoom20", {"Clue7_saw"}, "Symbol36_171",
         Input::Presses, inOrder({{1, 9}, {2, 3}, {3, 2}}), "puzzlesolved7", true, "main7"},
        {"the circuit's 3 6 9", "zoom16", buttons + Flags{"Clue1_saw"}, "cir", Input::Presses,
         inOrder({{1, 2}, {2, 5}, {3, 8}}), "open11", true, "main6"},
        {"the circuit unseen", "zoom16", buttons, "cir", Input::Presses,
         inOrder({{1, 2}, {2, 5}, {3, 8}}), "open11", false},
    };
    // clang-format on
    for (auto& c : cases) c.flags = c.flags + Flags{"open9", "obj_hit12"};
    // By now each case also has the rug rolled back and the board knocked out (open9 and
    // obj_hit12), the two stages that come before open11 in the hatch. Twelve presses on a wheel
    // of nine faces leave it on 9 and not on the wanted 8, while nine presses on a die leave it on
    // 6, which is the answer, so that case opens.
    expectPuzzles(cases, 600);
}

// Leaving within the pause after the answer keeps the flag and drops the
// scene change; a solved lock shown again gives way to its room at once.
TEST_F(Level8, ALockSolvedAndLeftInItsPauseStaysSolved) {
    // The clue is set, since without it the right colours would not solve the lock and there would
    // be no pause to leave in.
    resumeAt("zoom11", {"Clue3_saw"});
    // The list holds one press count per wheel, in wheel order, the same 3, 5 and 1 that open this
    // lock in the table of locks above.
    turn("Symbol12_190", {3, 5, 1});
    // No time passes between the last press and this tap, so the scene change is still pending
    // when the close-up is left.
    tap("backbtn");
    // This is long enough for the pending change to have fired. Had it survived the exit, it would
    // show up in the scene checked next.
    advance(600);
    EXPECT_EQ(room->scene(), "main5");
    EXPECT_TRUE(flag("puzzlesolved3"));
    EXPECT_TRUE(find("object11")) << "the cash box stands open";
    // With its lock solved the box has no further use for the close-up, so the room must not offer
    // the way in again.
    EXPECT_FALSE(find("zoom11"));
}

// The lock wants an exact colour in each cell and the Cloth's clue seen. A cell stops at its last
// colour, so pressing too often does harm just where the answer is an earlier colour.
TEST_F(Level8, TheCellGridOpensOnTheClothsPattern) {
    // Read as five rows of five: a border of cells pressed once, a ring pressed twice (red) and a
    // centre left alone. The thirteenth entry, 0, is that centre.
    const std::vector<int> right = {1, 1, 1, 1, 1, 1, 2, 2, 2, 1, 1, 2, 0,
                                    2, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1};
    // Cells are counted from 1 and the vector from 0, hence the minus one. The answer is copied
    // first, so the cases do not affect each other: with(7, 2) presses a ring cell 2 + 2 = 4
    // times, and with(1, 1) presses a corner twice.
    auto with = [&](int cell, int more) {
        std::vector<int> p = right;
        p[cell - 1] += more;
        return p;
    };
    struct Case {
        const char* why;
        Flags flags;
        std::vector<int> presses;
        bool opens;
    } cases[] = {
        {"the Cloth's pattern", {"Clue2_saw"}, right, true},
        {"the Cloth not yet looked at", {}, right, false},
        {"the centre pressed", {"Clue2_saw"}, with(13, 1), false},
        {"a border cell pressed twice", {"Clue2_saw"}, with(1, 1), false},
        {"a ring cell pressed past red stays red", {"Clue2_saw"}, with(7, 2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases differ in what they leave set, so each one starts from a fresh level.
        // Otherwise the puzzlesolved2 of the first case would make the second look open.
        again();
        // The Cloth is both taken and held, so that its removal on solving can be told from its
        // never having been there.
        resumeAt("zoom4", c.flags + Flags{"obj_taken3"}, {{3, 1}});
        turn("puzbox_187", c.presses);
        EXPECT_EQ(flag("puzzlesolved2"), c.opens);
        // A wrong pattern must leave the Cloth in its slot, because the player still needs to look
        // at it.
        EXPECT_EQ(room->slotOf(3) == 0, c.opens) << "solving takes the Cloth";
        advance(600);
        // The flag and the slot are checked at once, but the scene changes after a pause, so time
        // has to pass before this check.
        EXPECT_EQ(room->scene(), c.opens ? "main2" : "zoom4");
        if (c.opens) {
            EXPECT_TRUE(find("object9"));
        }
    }
}

// The dots form a three by three grid. What a tap does depends on the dot before it: a neighbour
// extends the path, while a dot further off starts a new one.
TEST_F(Level8, ThePhoneOpensOnlyOnTheDrawnPath) {
    // Ten taps, each on a neighbour of the dot before, diagonals included (N11 to N22). N22 comes
    // twice, so a dot already on the path has to be accepted again.
    const std::vector<std::string> path = {"N31", "N21", "N11", "N22", "N13",
                                           "N23", "N33", "N32", "N22", "N12"};
    // Puts extra taps in front of the full path. The argument is taken by value, so it can be
    // extended and returned.
    auto before = [&](std::vector<std::string> first) {
        first.insert(first.end(), path.begin(), path.end());
        return first;
    };
    struct Case {
        const char* why;
        Flags flags;
        std::vector<std::string> dots;
        bool opens;
    } cases[] = {
        {"the path", {"Clue8_saw"}, path, true},
        {"the path before its note was seen", {}, path, false},
        {"a start pressed twice", {"Clue8_saw"}, before({"N31"}), false},
        {"a far dot first: the path starts afresh", {"Clue8_saw"}, before({"N11", "N33"}), true},
        {"a neighbour first: the path is spoilt", {"Clue8_saw"}, before({"N32"}), false},
    };
    // With N11 and N33 first, N33 is two dots from N11 and N31 is two from N33, so the path begins
    // afresh at N31 and then matches. With N32 first, N31 is its neighbour, so the path carries
    // one dot too many and fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        again();
        // The phone is ready for its pattern: cover off (open12), Battery in (obj_hit6), and its
        // inner view open through the last argument, since the dots are part of that view.
        resumeAt("main1", c.flags + Flags{"obj_taken2", "open12", "obj_hit6"}, {{2, 1}}, "", 2);
        // Frame 10 is the stage that takes the pattern. The taps below would mean nothing on
        // another one, hence ASSERT and not EXPECT.
        ASSERT_EQ(frameOf("cell"), 10);
        for (const auto& d : c.dots) tapControl("cell", d);
        EXPECT_EQ(flag("puzzlesolved8"), c.opens);
        // The flag is set by the last tap, but the prop needs time to run from frame 10 to 15,
        // where object20 can be taken.
        advance(800);
        EXPECT_EQ(frameOf("cell"), c.opens ? 15 : 10);
        EXPECT_EQ(bool(find("object20")), c.opens);
    }
}

// The wheels belong to frame 5 of the circuit, reached a moment after the third Button. Until then
// the prop stays on frame 1 and each Button shows through its own child clip.
TEST_F(Level8, TheCircuitTakesItsButtonsInAnyOrderThenShowsItsWheels) {
    // Button 9 is already in through its flag and the other two are held, which tests a
    // half-filled circuit rebuilt from the record along with the live drops.
    resumeAt("zoom16", {"obj_taken10", "obj_taken11", "obj_hit9"}, {{10, 1}, {11, 1}});
    EXPECT_EQ(frameOf("cir"), 1);
    EXPECT_EQ(find("cir")->find("s9")->currentFrame(), 5) << "a Button put in earlier sits there";
    EXPECT_FALSE(find("N1")) << "no wheels yet";
    // 11 goes in before 10 to show that the order is free. This is the second Button, so even
    // after the wait the circuit must stay on frame 1.
    use(11, "cir", 300);
    EXPECT_EQ(find("cir")->find("s11")->currentFrame(), 5);
    EXPECT_EQ(frameOf("cir"), 1);
    use(10, "cir", 100);
    EXPECT_EQ(frameOf("cir"), 1) << "it waits a moment";
    // Together with the 100 waited during the drop this makes 500, past the pause before the
    // change to frame 5.
    advance(400);
    EXPECT_EQ(frameOf("cir"), 5);
    EXPECT_TRUE(find("N1"));
    // Left within the pause after the third Button: the next visit shows the wheels.
    again();
    // Here the third Button is the last one held. The rug and board flags are added because this
    // half goes back in from the room, where the circuit lies under them.
    resumeAt("zoom16", {"obj_taken11", "obj_hit9", "obj_hit10", "open9", "obj_hit12"}, {{11, 1}});
    use(11, "cir", 50);
    tap("backbtn");
    advance(400);
    // The pause was cut short, so nothing played the change to frame 5. The new showing has to
    // work it out from the three Button flags.
    go("zoom16");
    EXPECT_EQ(frameOf("cir"), 5);
    EXPECT_TRUE(find("N1"));
}

// Each row starts a scene from flags alone, with no play before it, and gives the frames, then
// what must show, then what must not. Many rows come in pairs that differ in one flag, to pin down
// which flag decides. The desk drawer stands on 10 with obj_hit7, on 40 with Clue5_saw as well,
// and on 1 with Clue5_saw alone. The case board's spot needs both puzzlesolved7 and open11 before
// it goes.
TEST_F(Level8, PropsShowWhatTheirFlagsSay) {
    // clang-format off
    const std::vector<PropCase> cases = {
        {"the sideboard shut", "main1", {}, {{"Symbol42_23", 1}}},
        {"the sideboard open", "main1", {"open1"}, {{"Symbol42_23", 5}}},
        {"its Flower taken", "main1", {"open1", "obj_taken1"}, {}, {}, {"object1"}},
        {"the phone box open", "main1", {"puzzlesolved1"}, {}, {"object2"}},
        {"its spot gone", "main1", {"puzzlesolved1"}, {}, {}, {"zoom2"}},
        {"the kitchen door open", "main3", {"open5"}, {}, {"main4"}},
        {"the kitchen door shut", "main3", {}, {}, {}, {"main4"}},
        {"the drawer's note", "main3", {"obj_hit4"}, {}, {"zoom6"}},
        {"the note spent", "main3", {"obj_hit4", "puzzlesolved3"}, {}, {}, {"zoom6"}},
        {"the pot planted", "main3", {"obj_hit1"}, {}, {"object6"}},
        {"the pot's spot gone", "main3", {"obj_hit1"}, {}, {}, {"zoom5"}},
        {"the Battery taken", "main3", {"obj_hit1", "obj_taken6"}, {}, {}, {"object6"}},
        {"the bedside lamp's spot, always", "main4", {}, {}, {}, {"zoom9"}},
        {"the lamp's Key taken", "main4", {"obj_taken8"}, {}, {}, {"zoom8"}},
        {"the desk drawer with its Knob", "main5", {"obj_hit7"}, {{"draw2", 10}}},
        {"the desk drawer pulled", "main5", {"obj_hit7", "Clue5_saw"}, {{"draw2", 40}}},
        {"the wiring sheet read before the Knob", "main5", {"Clue5_saw"}, {{"draw2", 1}}},
        {"the pattern note spent", "main5", {"obj_hit7", "Clue5_saw", "puzzlesolved8"}, {}, {},
         {"zoom12"}},
        {"the wiring sheet spent", "main5", {"puzzlesolved5"}, {}, {}, {"zoom10"}},
        {"the case board still needed", "main5", {"puzzlesolved7"}, {}, {"zoom14"}},
        {"the case board spent", "main5", {"puzzlesolved7", "open11"}, {}, {}, {"zoom14"}},
        {"the rug rolled back", "main6", {"open9"}, {{"mat", 5}}},
        {"the board knocked out", "main6", {"open9", "obj_hit12"}, {{"mat", 35}}},
        {"the hatch open", "main6", {"open9", "obj_hit12", "open11"}, {{"mat", 39}}},
        {"the Knife there", "main6", {"open9", "obj_hit12", "open11"}, {}, {"object14"}},
        {"the Knife taken", "main6", {"open9", "obj_hit12", "open11", "obj_taken14"}, {}, {},
         {"object14"}},
        {"the bin open", "main6", {"obj_hit8", "obj_taken16"}, {}, {"object17"}},
        {"the scanner used", "main6", {"obj_hit21"}, {}, {}, {"zoom17"}},
        {"the chalk board spent", "main7", {"puzzlesolved6"}, {}, {}, {"zoom19"}},
        {"the Cellotape taken", "main7", {"obj_taken23"}, {}, {}, {"object23"}},
        {"the fan mended", "zoom1", {"obj_hit5"}, {{"fan", 10}}},
        {"the fan open", "zoom1", {"obj_hit5", "obj_hit19"}, {}, {"object3"}},
        {"the paper open", "zoom3", {"open3"}, {{"paper", 2}}},
        {"the paper lit", "zoom3", {"open3", "obj_hit20"}, {{"paper", 35}}},
        {"the scanner shown again", "zoom17", {"obj_hit21"}, {{"scan", 55}}},
        {"the phone face down", "main1", {"obj_taken2"}, {{"cell", 1}}, {}, {}, {}, "", {{2, 1}},
         2},
        {"its cover off", "main1", {"obj_taken2", "open12"}, {{"cell", 5}}, {}, {}, {}, "",
         {{2, 1}}, 2},
        {"its Battery in", "main1", {"obj_taken2", "open12", "obj_hit6"}, {{"cell", 10}}, {}, {},
         {}, "", {{2, 1}}, 2},
        {"unlocked", "main1", {"obj_taken2", "open12", "obj_hit6", "puzzlesolved8"}, {},
         {"object20"}, {}, {}, "", {{2, 1}}, 2},
        {"the knife dusted", "main6", {"obj_taken14", "obj_hit16"}, {{"knife", 15}}, {}, {}, {},
         "", {{14, 1}}, 14},
        {"the knife brushed", "main6", {"obj_taken14", "obj_hit16", "obj_hit17"}, {{"knife", 40}},
         {}, {}, {}, "", {{14, 1}}, 14},
        {"its print taken", "main6",
         {"obj_taken14", "obj_hit16", "obj_hit17", "obj_hit15", "obj_hit22"}, {}, {"object21"}, {},
         {}, "", {{14, 1}}, 14},
        {"the Tape cut", "main7", {"obj_taken23", "obj_hit18"}, {}, {"object22"}, {}, {}, "",
         {{23, 1}}, 23},
    };
    // clang-format on
    expectProps(cases);
}

// Doors and the rug are opened by the same helper but differ on the second tap: a door goes back
// to frame 1 and the rug stays on 5.
TEST_F(Level8, TheRugTogglesNotButTheDoorsDo) {
    resumeAt("main3", {});
    openOpener("door_105");
    EXPECT_EQ(rec("open5"), Value(true));
    // Once open, the door is shut by a tap on its inner mc clip and not on the whole prop.
    tapVisual(find("door_105")->find("mc"));
    advance(100);
    // The record keeps the key with the value false and does not drop it, so a later visit finds
    // the door shut.
    EXPECT_EQ(rec("open5"), Value(false)) << "a tap on the open leaf shuts it";
    EXPECT_EQ(frameOf("door_105"), 1);
    again();
    resumeAt("main6", {});
    openOpener("mat");
    EXPECT_EQ(frameOf("mat"), 5);
    // This is the same kind of second tap that has just shut the door. Both the frame and open9
    // must survive it, as the later stages of the hatch build on the rug being rolled back.
    tapVisual(find("mat"));
    advance(100);
    EXPECT_EQ(frameOf("mat"), 5);
    EXPECT_TRUE(flag("open9"));
}

// The wiring sheet read first (zoom10 sets the drawer's own clue): the
// drawer still waits for its Knob, and only once the Knob is on does it
// pull straight out.
TEST_F(Level8, TheDeskDrawerWaitsForItsKnobWhateverWasReadBefore) {
    // The clue for the later stage is set while the Knob is still in the inventory. A drawer that
    // looked at Clue5_saw alone would already stand on 40 here.
    resumeAt("main5", {"obj_taken7", "Clue5_saw"}, {{7, 1}});
    EXPECT_EQ(frameOf("draw2"), 1);
    // Leaving and returning makes the room build the drawer again from its flags, a different path
    // from the first showing after a resume.
    go("zoom10");
    back("main5");
    EXPECT_EQ(frameOf("draw2"), 1) << "a return visit walks the stages in order";
    use(7, "draw2");
    EXPECT_TRUE(flag("obj_hit7"));
    EXPECT_EQ(room->slotOf(7), 0) << "the Knob is used";
    // Frame 10 is the stop for a drawer with a Knob and no clue. The clue is already there, so the
    // drop carries on through to 40 in one go.
    EXPECT_EQ(frameOf("draw2"), 40);
    // The input must be given back once the drawer has run out, or the player could do nothing
    // more in the room.
    EXPECT_FALSE(room->data().locked());
}

// An open door shuts on its leaf (and the frame beside it), never on a tap in
// the way through beside the doorway's arch; the arch leads on.
TEST_F(Level8, AnOpenDoorShutsOnItsLeafNotInTheWayThrough) {
    struct Case {
        const char* scene;
        const char* door;
        const char* flag;
        const char* way;
    } cases[] = {{"main3", "door_105", "open5", "main4"},
                 {"main4", "doorcopy_119", "open7", "main5"},
                 {"main5", "door8", "open8", "main6"}};
    // The door starts open from its flag, and each position is tried on that same door, so a tap
    // that wrongly shut it would also upset the checks after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.door);
        again();
        resumeAt(c.scene, {c.flag});
        VisualPtr door = find(c.door);
        ASSERT_EQ(door->currentFrame(), 5);
        // The point is given in the door's own coordinates and turned into a stage point, then
        // sent as move, down and up. The stage's own hit test picks the receiver, which is the
        // matter tested here; a tap sent straight to a clip would skip it.
        auto tapAt = [&](double x, double y) {
            Point p = door->localToGlobal({x, y});
            stage.pointerMove(p);
            stage.pointerDown(p);
            stage.pointerUp(p);
            advance(100);
        };
        // In the opening, left of the arch and right of it.
        for (double x : {36.0, 160.0}) {
            // The scene is checked too, because a tap beside the arch must neither shut the door
            // nor lead on.
            tapAt(x, 150);
            EXPECT_TRUE(flag(c.flag)) << "a tap in the way through at " << x << " leaves it open";
            EXPECT_EQ(door->currentFrame(), 5);
            EXPECT_EQ(room->scene(), c.scene);
        }
        tapAt(12, 150);  // the leaf
        EXPECT_FALSE(flag(c.flag)) << "a tap on the leaf shuts it";
        EXPECT_EQ(door->currentFrame(), 1);
        // The door was shut by the tap on its leaf, so it has to be opened again before the arch
        // can lead to the next room.
        openOpener(c.door);
        go(c.way);
    }
}

// The hat is a prop that comes down by itself, and raising it again replays the frames that hold
// the Flower. The flag of the pick-up has to win over those frames.
TEST_F(Level8, AFlowerTakenFromALiftStaysTaken) {
    resumeAt("main2", {});
    tapControl("Symbol10_104", "mc");
    // The Flower can be reached once the hat has gone up, and must be taken before it falls again.
    advance(300);
    take("object31");
    // Long enough for the hat to come down by itself. The second lift below then starts from frame
    // 1 like the first.
    advance(3000);
    EXPECT_EQ(frameOf("Symbol10_104"), 1) << "the hat came down again";
    tapControl("Symbol10_104", "mc");
    advance(300);
    EXPECT_FALSE(find("object31"));
    // Flower 31 is held as item 1, so the count is looked up through that number. A second pick-up
    // would show here as 2.
    EXPECT_EQ(room->slotCount(room->slotOf(1)), 1);
}

// A new game has no open13, and while the note is unread the room offers no way to main2.
TEST_F(Level8, TheNoteKeepsTheHallShutUntilItIsRead) {
    start();
    EXPECT_FALSE(find("main2"));
    tapControl("Symbol7copy3_92", "btn");
    EXPECT_EQ(rec("open13"), Value(true));
    EXPECT_TRUE(find("main2"));
    // Reading the note brings up the missions panel, which has to be closed before the walk to the
    // next room.
    closeMissions();
    go("main2");
    // Going out and back builds the room again, so the missing note is the work of its record and
    // not of the clip having been hidden.
    go("main1");
    EXPECT_FALSE(find("Symbol7copy3_92")) << "read once";
}

// The clues are what the locks ask for besides their answer, so a visit that failed to set its
// clue would leave a lock shut for good. Not all of them come from close-ups: walking into main1
// is enough for Clue7_saw.
TEST_F(Level8, VisitsSetTheirClues) {
    struct Case {
        const char* from;
        Flags flags;
        Held held;
        const char* to;  // a scene, or "iner2" for the Cloth's view
        const char* clue;
    } cases[] = {
        {"main3", {"obj_hit4"}, {}, "zoom6", "Clue3_saw"},
        {"main5", {}, {}, "zoom10", "Clue5_saw"},
        {"main5", {"obj_hit7", "Clue5_saw"}, {}, "zoom12", "Clue8_saw"},
        {"main5", {}, {}, "zoom14", "Clue1_saw"},
        {"main7", {}, {}, "zoom19", "Clue6_saw"},
        {"main2", {}, {}, "main1", "Clue7_saw"},
        {"main1", {"obj_taken3"}, {{3, 1}}, "iner2", "Clue2_saw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        again();
        // The flags given are those that make the way in available, such as the Knob and
        // Clue5_saw, which together pull out the drawer holding zoom12.
        resumeAt(c.from, c.flags, c.held);
        // Checked before the visit as well, since a clue already set by the resume would make the
        // check after it prove nothing.
        EXPECT_FALSE(flag(c.clue));
        // The Cloth's view is opened from its slot and has no spot in a room, so it needs inspect
        // and not go.
        if (std::string(c.to) == "iner2")
            inspect(3);
        else
            go(c.to);
        EXPECT_EQ(rec(c.clue), Value(true));
    }
}

// Two moments can take a spent item away: the start of play, when its product was taken earlier,
// and the closing of its view, when the product was taken inside it. The loop covers the first
// along with items that must stay, and the last part covers the second.
TEST_F(Level8, ClosingAnInnerViewTakesItsItemOnlyOnceItsProductIsTaken) {
    struct Case {
        int item;
        Flags flags;
        bool leaves;
    } cases[] = {
        {2, {}, false},
        {2, {"open12", "obj_hit6", "puzzlesolved8", "obj_taken20"}, true},
        {14, {"obj_hit16"}, false},
        {23, {"obj_hit18", "obj_taken22"}, true},
        {3, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        again();
        // The flag name is built from the item number, so item 14 gives obj_taken14.
        Flags taken = {"obj_taken" + std::to_string(c.item)};
        resumeAt("main7", taken + c.flags, {{c.item, 1}});
        // The inventory keeps a product taken while its view was open (the start took it away
        // otherwise).
        if (c.leaves) {
            // The item is gone before its view could be opened, so there is nothing to close and
            // the rest of the loop body does not apply.
            EXPECT_EQ(room->slotOf(c.item), 0) << "gone at the start of play";
            continue;
        }
        inspect(c.item);
        // The slot of the item under inspection is pressed a second time. This must not close the
        // view or open another over it.
        tapVisual(room->slotView(room->slotOf(c.item)));
        advance(40);
        // rfind with position 0 asks whether the name starts with iner, which holds whichever
        // item's view is open.
        EXPECT_EQ(room->scene().rfind("iner", 0), 0u) << "pressed again inside, the view stays";
        tap("closeBtn1");
        advance(40);
        EXPECT_EQ(room->scene(), "main7");
        EXPECT_NE(room->slotOf(c.item), 0);
    }
    // Taken while the view is open: closing it takes the Mobile Phone away.
    again();
    // The phone is unlocked but its product not yet taken, so it outlives the resume and its view
    // opens.
    resumeAt("main1", {"obj_taken2", "open12", "obj_hit6", "puzzlesolved8"}, {{2, 1}}, "", 2);
    take("object20");
    tap("closeBtn1");
    advance(40);
    EXPECT_EQ(room->scene(), "main1");
    // The phone has given all it had and goes, while the product just taken must stay in the
    // inventory.
    EXPECT_EQ(room->slotOf(2), 0);
    EXPECT_NE(room->slotOf(20), 0);
}

// The pointer over a slot shows the item's name; pressing the slot of an
// item with an inner view opens the view, and the name box goes with the
// room (on a touch screen no pointer leaves the slot to hide it).
TEST_F(Level8, TheItemNameBoxGoesWhenAnInnerViewOpens) {
    // These four items have an inner view. Each is held alone, so the box can come from no other
    // slot.
    for (int item : {2, 3, 14, 23}) {
        SCOPED_TRACE(item);
        again();
        resumeAt("main7", {"obj_taken" + std::to_string(item)}, {{item, 1}});
        VisualPtr box = room->gameMc().mcGamePlayUI()->child("textbox");
        ASSERT_NE(box, nullptr);
        // The pointer is moved and not pressed. It then stays over the slot, as inspect opens the
        // view without a move away that would hide the box.
        stage.pointerMove(room->slotView(room->slotOf(item))->bounds().centre());
        EXPECT_TRUE(box->visible()) << "the name shows over the slot";
        inspect(item);
        EXPECT_FALSE(box->visible()) << "the name box stays over " << room->scene();
        tap("closeBtn1");
        advance(40);
        // Coming back to the room must not bring the old name back either.
        EXPECT_FALSE(box->visible());
    }
}

// The Battery can be taken both in the close-up and in the room behind it, and both must complete
// the mission. The other two rows take ordinary items, which must leave the flag and the notice
// alone.
TEST_F(Level8, OnlyTheMobileBatteryCompletesMissionOne) {
    struct Case {
        const char* scene;
        Flags flags;
        const char* object;
        bool mission;
    } cases[] = {
        {"zoom5", {"obj_hit1"}, "object6", true},
        {"main3", {"obj_hit1"}, "object6", true},
        {"main7", {}, "object23", false},
        {"main2", {"open2"}, "object4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.object);
        again();
        resumeAt(c.scene, c.flags);
        take(c.object);
        EXPECT_EQ(flag("task1"), c.mission);
        EXPECT_EQ(room->roomClip()->find("taskcompl")->visible(), c.mission);
    }
}

// The print on the scanner shows the steel door, which opens by itself,
// completes mission 2 once and, its panel closed, ends the level with an
// empty record and no resume marker.
TEST_F(Level8, TheScannerOpensTheSteelDoorAndTheLevelEnds) {
    // Mission 1 is marked both done and shown, so its panel cannot come up in place of the one for
    // mission 2.
    resumeAt("zoom17", {"task1", "task1_show", "obj_taken21"}, {{21, 1}});
    use(21, "scan", 2000);
    EXPECT_EQ(room->scene(), "zoom18");
    EXPECT_TRUE(room->data().locked()) << "the door's animation holds the input";
    // Time for the door to reach its last checked frame, 80. Mission 2 must be recorded by then.
    advance(3000);
    EXPECT_EQ(frameOf("Symbol56_154"), 80);
    EXPECT_EQ(rec("task2"), Value(true));
    // The end waits for this panel to be closed, so the scene must not be checked before it.
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
    EXPECT_EQ(lastReport(), 100);
    EXPECT_EQ(shell.count("shared_object 8"), 1);
    ASSERT_FALSE(shell.stored.empty());
    // The last record stored is the one a later start would find, and an empty one makes that
    // start a new game.
    EXPECT_EQ(shell.stored.back().size(), 0u);
    // Left during the door's animation: it opens again at the next showing.
    again();
    // The print is scanned but task2 is missing, which is the state left by quitting while the
    // door was moving. The door has to play again, because mission 2 and the end follow from it.
    resumeAt("zoom18", {"task1", "task1_show", "obj_hit21"});
    EXPECT_TRUE(find("Symbol56_154")->isPlaying());
    EXPECT_FALSE(flag("task2"));
    advance(3000);
    EXPECT_TRUE(flag("task2"));
}

// Slot 20 is the door of the case room (open8): with every milestone the bar
// stands at 99 before the end.
TEST_F(Level8, ProgressCountsTheDoorToThePrintLab) {
    // clang-format off
    const std::vector<ProgressCase> cases = {
        {"", {}, 0},
        {"", {"obj_taken1", "obj_taken4", "obj_taken31", "obj_hit4", "obj_taken6", "obj_taken5",
         "obj_taken7", "puzzlesolved4", "obj_hit13", "obj_hit7"}, 27},
        {"", {"open8"}, 2},
        {"", {"puzzlesolved3", "puzzlesolved5", "obj_hit11", "obj_hit19", "Clue1_saw"}, 0},
    };
    // clang-format on
    expectProgress(cases, "main5");
    // The rows above start from flags. This part reaches the same 2 by play, opening the door and
    // walking through, to show that the count is also kept up during a game.
    again();
    resumeAt("main5", {});
    openOpener("door8");
    go("main6");
    EXPECT_EQ(rec("pcount"), Value(int64_t(2)));
    Flags all;
    // The milestones are read from the level's own data, so a mark added there is covered here
    // without a change to the test.
    Value marks = levelJson().get("milestones").get("marks");
    for (size_t i = 0; i < marks.size(); ++i) all.push_back(marks.at(i).asText());
    again();
    resumeAt("main5", all);
    // All marks together stop at 99. The 100 is reported when the level ends, as the scanner test
    // shows.
    EXPECT_EQ(rec("pcount"), Value(int64_t(99)));
}

// ---- hints

TEST_F(Level8, EachHintChainGivesTheFirstRuleThatHolds) {
    // Up to the case room with every room's goals met along the way.
    const Flags toMain5 = kOpening + Flags{"obj_hit4", "Clue3_saw", "obj_taken7"};
    // clang-format off
    const std::vector<HintCase> cases = {
        {"main1", {}, {}, "main1", Spot, 21, "821"},
        {"main1", {"obj_taken1", "Clue1_saw"}, {}, "main1", Spot, 2, "82"},
        {"main1", {"obj_taken1"}, {}, "main1", Glow, 41, ""},
        {"main1", {"obj_taken1", "obj_taken23", "obj_taken18"}, {{23, 1}}, "main1", Item, 23,
         "81623"},
        {"main2", {"obj_taken31", "obj_taken4"}, {}, "main2", Glow, 43, ""},
        {"main2", {"obj_taken31", "obj_taken4", "obj_taken1"}, {}, "main2", Glow, 42, ""},
        {"main2", {"obj_taken31", "obj_taken4", "obj_taken1", "Clue2_saw"}, {}, "main2", Spot, 4,
         "84"},
        {"main3", {"obj_taken32", "obj_taken5", "obj_taken4"}, {{4, 1}}, "main3", Item, 4, "81604"},
        {"main3", kOpening + Flags{"obj_hit4", "Clue3_saw"}, {}, "main3", Glow, 44, ""},
        {"main4", toMain5, {}, "main4", Glow, 46, ""},
        {"main4", toMain5 + Flags{"obj_taken33"}, {}, "main4", Glow, 47, ""},
        {"main4", {"obj_taken7", "open7"}, {}, "main4", Glow, 47, ""},
        {"main5", toMain5 + Flags{"Clue5_saw", "Clue1_saw", "obj_hit7", "Clue8_saw"}, {}, "main5",
         Spot, 11, "811"},
        {"main5",
         toMain5 + Flags{"Clue5_saw", "Clue1_saw", "obj_hit7", "Clue8_saw", "obj_taken11"}, {},
         "main5", Spot, 30, "830"},
        {"main5", {"Clue5_saw", "Clue1_saw", "obj_taken7"}, {{7, 1}}, "main5", Item, 7, "81607"},
        {"main6", {"obj_taken33", "obj_taken12", "open9"}, {{12, 1}}, "main6", Item, 12, "81612"},
        {"main6", {"obj_taken33", "obj_hit21", "open9"}, {}, "main6", Glow, 51, ""},
        {"main7", {}, {}, "main7", Spot, 35, "835"},
        {"zoom1", {"obj_taken5"}, {{5, 1}}, "zoom1", Item, 5, "81605"},
        {"zoom1", {"obj_taken5", "obj_hit5"}, {}, "main3", Spot, 25, "825"},
        {"zoom2", {"open5", "open7", "Clue1_saw"}, {}, "zoom2", Page, 1, "81201"},
        {"zoom5", kOpening + Flags{"open8", "obj_taken33", "obj_hit1"}, {}, "zoom5", Back, 0, ""},
        {"zoom3", {}, {}, "zoom3", Glow, 1, "81801"},
        {"zoom9", {}, {}, "zoom9", None, 0, ""},
        {"zoom11", {"obj_taken4"}, {{4, 1}}, "main3", Item, 4, "81604"},
        {"zoom16", {"obj_taken9", "obj_taken10"}, {{9, 1}, {10, 1}}, "zoom16", Item, 9, "81609"},
        {"zoom16", {"obj_taken9", "obj_taken10", "obj_hit9"}, {{10, 1}}, "zoom16", Item, 10,
         "81610"},
        {"zoom17", {"obj_taken21"}, {{21, 1}}, "main5", Spot, 14, "814"},
        {"zoom17", {"Clue1_saw", "obj_taken21"}, {{21, 1}}, "main1", Spot, 2, "82"},
        {"main1", {"obj_taken2"}, {{2, 1}}, "iner1", Glow, 2, "81802", 0, 2},
        {"main1", {"obj_taken2", "open12"}, {{2, 1}}, "main1", Spot, 21, "821", 0, 2},
        {"main2", {"obj_taken3"}, {{3, 1}}, "main2", Spot, 4, "84", 0, 3},
    };
    // clang-format on
    expectHints(cases, 700);
    // The zoom9 row above expects no hint. An empty result could also come from a chain whose
    // rules all fail, so this checks that there is no chain at all.
    EXPECT_FALSE(room->def().hints.count("zoom9")) << "the bedside lamp's spot has no chain";
}

// With every goal met, the chains that end in the free way back glow it and
// the others give nothing; every room gives its own last marker, free.
TEST_F(Level8, AllGoalsMetEachChainEndsAsItsTableDoes) {
    Flags all;
    // The flag list belongs to the level's definition, so the level has to be loaded before it can
    // be read.
    loadLevel();
    // Takes all the flags the level declares except those whose names start with task, and
    // saveCheck. The goals are thus met while the missions stay open.
    for (const auto& f : room->def().flags)
        if (f.rfind("task", 0) != 0 && f != "saveCheck") all.push_back(f);
    struct Case {
        const char* scene;
        int glow;  // a room's marker; 0: a close-up
        bool back;
    } cases[] = {
        {"main1", 41, false}, {"main4", 46, false}, {"main7", 52, false}, {"zoom1", 0, true},
        {"zoom3", 0, false},  {"zoom19", 0, false}, {"zoom17", 0, false}, {"zoom14", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        again();
        resumeAt(c.scene, all);
        pressHint();
        // No request reached the shell, so whatever is shown next was given without a charge.
        EXPECT_TRUE(shell.hintRequests.empty());
        // The two overlays stand for the two free answers: the way back and a room's marker. A
        // close-up with neither, such as zoom3, must show none of them.
        EXPECT_EQ(room->hintOverlay("DownHintpath_mc")->visible(), c.back);
        EXPECT_EQ(room->hintOverlay("FreeZoomHintpath_mc")->visible(), c.glow != 0);
        if (c.glow) {
            EXPECT_EQ(room->hintPick().DummyNo, c.glow);
        }
    }
    // With only the print still to scan, the scanner and the door differ.
    Flags noScan;
    // Taking out obj_hit21 alone, with the print held, leaves exactly one step to do. Zoom17 then
    // asks for item 21, whose number ends its key, while zoom18 gives a key of its own.
    for (const auto& f : all)
        if (f != "obj_hit21") noScan.push_back(f);
    for (const auto& [scene, key] : {std::pair{"zoom17", "81621"}, std::pair{"zoom18", "817"}}) {
        SCOPED_TRACE(scene);
        again();
        resumeAt(scene, noScan, {{21, 1}});
        pressHint();
        ASSERT_EQ(shell.hintRequests.size(), 1u);
        EXPECT_EQ(shell.hintRequests[0].key, key);
    }
}

// A row that shows a room first keeps it shown when the charge is refused;
// the knife's view is left for the room it was opened from before the
// Cellotape is hinted, without the close button's sound.
TEST_F(Level8, RowsThatChangeTheSceneFirstKeepItWhenTheChargeIsRefused) {
    // The Key held in zoom11 is wanted on the bin's neighbour scene main3, so the row moves there
    // before asking to be paid. The refusal must not send the player back.
    expectAJumpStandsWhenItsChargeFails("zoom11", {"obj_taken4"}, {{4, 1}}, "main3",
                                        "InvenHintpath_mc", 700);

    again();
    // The knife has been dusted, brushed and looked at with the Magnifier, but obj_hit18 is
    // missing, so the Tape is not cut yet and the next step needs the Cellotape.
    const Flags knifeReady = {
        "open7",       "open8",       "Clue6_saw",   "puzzlesolved6", "obj_taken13", "obj_taken8",
        "obj_hit8",    "obj_taken16", "obj_hit16",   "obj_taken17",   "obj_hit17",   "Clue5_saw",
        "obj_taken15", "obj_hit15",   "obj_taken23", "obj_taken18",   "obj_taken14"};
    resumeAt("main6", knifeReady, {{14, 1}, {23, 1}}, "", 14);
    // The sound count is taken after the view has opened, so a difference later can come just from
    // the hint leaving it.
    int closes = played("close");
    pressHint();
    // No payment has been made at this point, so the change of scene must have come before the
    // charge.
    EXPECT_EQ(room->scene(), "main6");
    EXPECT_EQ(played("close"), closes);
    EXPECT_NE(room->slotOf(14), 0) << "the Knife stays";
    ASSERT_EQ(shell.hintRequests.size(), 1u);
    EXPECT_EQ(shell.hintRequests[0].key, "81623");
}

// A glow asked for in an inner view leaves the view and its inspected slot
// as they are; a spot hint leaves the view with the slot restored.
TEST_F(Level8, AGlowInAnInnerViewLeavesTheInspectedSlotAsItIs) {
    // The phone sits in slot 1 with its view open, and its cover is still on, so the next step
    // lies inside this view and the hint is a glow there.
    resumeAt("main1", {"obj_taken2"}, {{2, 1}}, "", 2);
    VisualPtr icon = room->slotView(1)->child("icon");
    int blank = icon->currentFrame();
    // Frame 2 is the phone's normal icon, the one expected at the end of this test. If the
    // inspected slot already showed it, the comparisons below could not tell the two states apart.
    ASSERT_NE(blank, 2);
    pressHint();
    // This hint is charged for, so the glow appears after the payment and a short wait.
    shell.payHint();
    advance(700);
    EXPECT_EQ(room->scene(), "iner1");
    EXPECT_TRUE(room->hintOverlay("FreeZoomHintpath_mc")->visible());
    EXPECT_EQ(icon->currentFrame(), blank);
    again();
    // With the cover off the phone waits for its Battery, which has to be found outside. The hint
    // therefore points at a spot in the room and must leave the view to show it.
    resumeAt("main1", {"obj_taken2", "open12"}, {{2, 1}}, "", 2);
    pressHint();
    shell.payHint();
    advance(700);
    EXPECT_EQ(room->scene(), "main1");
    // Leaving through a hint has to put the icon back just as the close button does, or the slot
    // would stay blank while the phone is still held.
    EXPECT_EQ(room->slotView(1)->child("icon")->currentFrame(), 2);
}

}  // namespace
}  // namespace bv::test
