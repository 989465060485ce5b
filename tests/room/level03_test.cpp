// Level 3 as shipped (levels/level03) on the room engine, with the real
// common UI module: the records its end and its resume rule leave, the
// drops and locks that must refuse, the props that rebuild from their flags,
// and the hint chains. Its play-through and its
// resume are scripts/level03.script and scripts/level03-resume.script.
#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

class Level3 : public ShippedLevel<3> {
protected:
    // The cupboards open over 15 pictures.
    void open(const std::string& opener) {
        openOpener(opener);
        advance(300);
    }
    // Keys typed on a keypad clip: digits, C (clear) and E (enter).
    void type(const std::string& clip, const std::string& keys) {
        for (char k : keys)
            tapControl(clip, k == 'C' || k == 'E' ? std::string(1, k) : "N" + std::string(1, k));
    }
    std::string display(const std::string& clip) { return find(clip)->find("txt")->shownText(); }
};

// English with no language chosen and for language 1; the others their own.
TEST_F(Level3, ItemNamesFollowTheLanguage) {
    expectItemNames({{6, "", "Liquid Bottle"},
                     {1, "1", "Battery"},
                     {7, "4", "Lentille"},
                     {5, "5", "Schlüssel"}});
}

// The exit door completes mission 2; closing the panel reports 100, shows the
// end, books the completion and leaves the shell an empty record. Level 3
// keeps no saveCheck: none of its records ever held one.
TEST_F(Level3, TheFrontDoorEndsTheLevelAndLeavesAnEmptyRecord) {
    resumeAt("main1", {"task1", "task1_show", "obj_taken3"}, {{3, 1}});
    use(3, "door1", 900);
    EXPECT_TRUE(flag("obj_hit3"));
    EXPECT_EQ(rec("task2"), Value(true));
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
    EXPECT_EQ(lastReport(), 100);
    EXPECT_EQ(shell.count("shared_object 3"), 1);
    ASSERT_FALSE(shell.stored.empty());
    EXPECT_TRUE(shell.stored.back().isMap());
    EXPECT_EQ(shell.stored.back().size(), 0u);
    for (const Value& r : shell.stored) EXPECT_FALSE(r.has("saveCheck"));
    // The end gives no hint.
    pressHint();
    EXPECT_TRUE(shell.hintRequests.empty());
}

// Left while the panel of mission 2 was open: the panel opens at the start,
// the door shows open at once and takes the room's input again, but mission 2
// is not done twice; closing the panel still ends the level.
TEST_F(Level3, TheOpenFrontDoorShownAgainDoesNotCompleteTwice) {
    resumeAt("main1", {"task1", "task1_show", "task2", "obj_taken3", "obj_hit3"});
    EXPECT_TRUE(room->roomClip()->find("taskcompl")->visible());
    EXPECT_EQ(frameOf("door1"), 21);
    size_t stored = shell.stored.size();
    tap("main2");
    advance(100);
    EXPECT_EQ(room->scene(), "main1") << "the room's input is gone";
    EXPECT_EQ(shell.stored.size(), stored);
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
}

TEST_F(Level3, BothBatteriesGoAtOnceAndTheLaterSlotsMoveUp) {
    resumeAt("main3", {"obj_taken1", "obj_taken11", "obj_taken4"}, {{1, 2}, {4, 1}});
    EXPECT_EQ(room->slotCount(1), 2);
    use(1, "wait");
    EXPECT_TRUE(flag("obj_hit1"));
    EXPECT_EQ(room->slotOf(1), 0);
    EXPECT_EQ(room->slotItem(1), 4);
    EXPECT_TRUE(flag("Clue1_saw"));
    EXPECT_TRUE(find("zoom3")) << "the lit screen is the way to its close-up";
}

// A release that no rule takes leaves the item in its slot and the target on
// its first picture (or where it was).
TEST_F(Level3, DropsThatDoNotFitChangeNothing) {
    // clang-format off
    const std::vector<DropCase> cases = {
        {"one Battery alone", "main3", {"obj_taken1"}, {{1, 1}}, 1, "wait", "obj_hit1"},
        {"another door's Key", "main1", {"obj_taken2"}, {{2, 1}}, 2, "door1", "obj_hit3"},
        {"the archive's Key on the optics door", "main4", {"obj_taken4"}, {{4, 1}}, 4, "door3",
         "obj_hit5"},
        {"the optics Key on the archive gate", "main6", {"obj_taken5"}, {{5, 1}}, 5, "door4",
         "obj_hit4"},
        {"the Liquid Bottle on the projector", "main5", {"obj_taken6"}, {{6, 1}}, 6, "lens",
         "obj_hit7"},
        {"the Lens in the tube", "main5", {"obj_taken7"}, {{7, 1}}, 7, "tube", "obj_hit6"},
        {"the front door's Key on a cupboard", "main1", {"obj_taken3"}, {{3, 1}}, 3, "Symbol1_12",
         "obj_hit3"},
        {"a door already open", "main2", {"obj_taken2", "obj_hit2"}, {{2, 1}}, 2, "door2", ""},
    };
    // clang-format on
    expectDrops(cases);
}

// The engine cancels a drag that leaves the window: the item goes back to
// its slot and a release afterwards drops nothing.
TEST_F(Level3, ADragThatLeavesTheWindowGoesBackToItsSlot) {
    resumeAt("main1", {"obj_taken3"}, {{3, 1}});
    dragTo(room->slotView(1), find("door1"), false);
    ASSERT_TRUE(room->dragging());
    stage.pointerLeft();
    EXPECT_FALSE(room->dragging());
    EXPECT_EQ(room->slotItem(1), 3);
    stage.pointerUp(find("door1")->bounds().centre());
    advance(900);
    EXPECT_FALSE(flag("obj_hit3"));
    EXPECT_EQ(frameOf("door1"), 1);
    EXPECT_EQ(room->slotItem(1), 3);
}

// The two keypads: enter opens only on the code typed into an empty display
// with nothing before it, and only with the clues seen.
TEST_F(Level3, TheKeypadsOpenOnlyOnTheirCodeTypedFromEmpty) {
    const std::vector<std::string> both = {"open4", "Clue5_saw", "Clue5_saw1"};
    struct Case {
        const char* why;
        const char* scene;
        const char* clip;
        std::vector<std::string> flags;
        const char* keys;
        bool solved;
        const char* shown;  // the display afterwards ("-": not checked)
    } cases[] = {
        {"the code with both clues", "zoom1", "Symbol11_112", both, "402131E", true, "-"},
        {"the code before main5 was seen",
         "zoom1",
         "Symbol11_112",
         {"open4", "Clue5_saw1"},
         "402131E",
         false,
         "402131"},
        {"a repeated first digit", "zoom1", "Symbol11_112", both, "4402131E", false, ""},
        {"a digit before the code", "zoom1", "Symbol11_112", both, "9402131E", false, ""},
        {"a seventh digit", "zoom1", "Symbol11_112", both, "4021319", false, ""},
        {"enter before the last digit", "zoom1", "Symbol11_112", both, "40213E", false, "40213"},
        {"clear, then the code", "zoom1", "Symbol11_112", both, "71C402131E", true, "-"},
        {"clear after the code", "zoom1", "Symbol11_112", both, "402131CE", false, ""},
        {"the five digits", "zoom5", "Symbol19copy4_105", {"Clue4_saw"}, "10033E", true, "-"},
        {"a sixth digit", "zoom5", "Symbol19copy4_105", {"Clue4_saw"}, "100333", false, ""},
        {"enter before the fifth",
         "zoom5",
         "Symbol19copy4_105",
         {"Clue4_saw"},
         "1003E",
         false,
         "1003"},
        {"the five digits before the code was seen",
         "zoom5",
         "Symbol19copy4_105",
         {},
         "10033E",
         false,
         "10033"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        again();
        resumeAt(c.scene, c.flags);
        type(c.clip, c.keys);
        bool five = std::string(c.clip) == "Symbol11_112";
        EXPECT_EQ(flag(five ? "puzzlesolved5" : "puzzlesolved4"), c.solved);
        if (std::string(c.shown) != "-") {
            EXPECT_EQ(display(c.clip), c.shown);
        }
        advance(600);
        if (five) {
            EXPECT_EQ(flag("Clue4_saw"), c.solved) << "the opened keypad shows the other's code";
        }
    }
}

// Every key of the covered keypad clicks; the five-digit keypad's enter is silent.
TEST_F(Level3, TheFiveDigitKeypadsEnterIsSilent) {
    struct Case {
        const char* scene;
        const char* clip;
        std::vector<std::string> flags;
        const char* keys;
        int clicks;
    } cases[] = {{"zoom5", "Symbol19copy4_105", {"Clue4_saw"}, "10033E", 5},
                 {"zoom1", "Symbol11_112", {"open4", "Clue5_saw", "Clue5_saw1"}, "402131CE", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        again();
        resumeAt(c.scene, c.flags);
        int before = played("but2");
        type(c.clip, c.keys);
        EXPECT_EQ(played("but2") - before, c.clicks);
    }
}

TEST_F(Level3, TheCoverOfTheKeypadOpensOnceForGood) {
    resumeAt("zoom1", {});
    EXPECT_EQ(frameOf("Symbol11_112"), 1);
    tapControl("Symbol11_112", "mc");
    advance(100);
    EXPECT_EQ(rec("open4"), Value(true));
    EXPECT_EQ(frameOf("Symbol11_112"), 2);
    back("main2");
    go("zoom1");
    EXPECT_EQ(frameOf("Symbol11_112"), 2) << "it opens on the keypad";
}

// The dial locks: each dial steps one face per tap, round from its last face
// to its first; the answer opens only with its clue seen.
TEST_F(Level3, TheDialLocksOpenOnTheirFacesWithTheirClues) {
    // clang-format off
    const std::vector<PuzzleCase> cases = {
        {"6, 5, 10", "zoom4", {"Clue7_saw"}, "Symbol37_96", Input::Taps, {5, 4, 9},
         "puzzlesolved1", true},
        {"6, 5, 10 unseen", "zoom4", {}, "Symbol37_96", Input::Taps, {5, 4, 9}, "puzzlesolved1",
         false},
        {"6, 5, 9", "zoom4", {"Clue7_saw"}, "Symbol37_96", Input::Taps, {5, 4, 8}, "puzzlesolved1",
         false},
        {"round past face 10 to 6", "zoom4", {"Clue7_saw"}, "Symbol37_96", Input::Taps, {15, 4, 9},
         "puzzlesolved1", true},
        {"colours 3, 5, 6, 2", "zoom2", {"Clue2_saw"}, "Symbol37copy_90", Input::Taps,
         {2, 4, 5, 1}, "puzzlesolved2", true},
        {"colours one short", "zoom2", {"Clue2_saw"}, "Symbol37copy_90", Input::Taps, {2, 4, 4, 1},
         "puzzlesolved2", false},
        {"shapes 3, 4, 5, 2", "zoom7", {"Clue3_saw"}, "Symbol44_145", Input::Taps, {2, 3, 4, 1},
         "puzzlesolved3", true},
        {"shapes unseen", "zoom7", {}, "Symbol44_145", Input::Taps, {2, 3, 4, 1}, "puzzlesolved3",
         false},
    };
    // clang-format on
    expectPuzzles(cases);
}

TEST_F(Level3, AnUnsolvedLockShowsEveryDialOnItsFirstFaceAgain) {
    resumeAt("zoom4", {});
    turn("Symbol37_96", {5, 4, 9});
    back("main4");
    go("zoom4");
    for (const char* n : {"N1", "N2", "N3"})
        EXPECT_EQ(find("Symbol37_96")->find(n)->currentFrame(), 1) << n;
}

// The shape lock, solved, shows the archive, whose box now stands open.
TEST_F(Level3, TheShapeLockGoesBackToTheArchiveWithItsBoxOpen) {
    resumeAt("zoom7", {"Clue3_saw", "obj_hit4"});
    turn("Symbol44_145", {2, 3, 4, 1});
    advance(600);
    ASSERT_EQ(room->scene(), "main6");
    EXPECT_EQ(frameOf("Symbol26copy4_110"), 5);
    EXPECT_TRUE(find("object7"));
}

// A solved lock shown again stands open at once, with what it kept until it
// is taken; the shape lock's close-up gives way to the archive.
TEST_F(Level3, ASolvedLockShownAgainStandsOpen) {
    struct Case {
        const char* scene;
        std::vector<std::string> flags;
        const char* clip;
        const char* object;  // "": none
        bool shows;
        const char* shown;
    } cases[] = {
        {"zoom4", {"puzzlesolved1"}, "Symbol37_96", "object5", true, "zoom4"},
        {"zoom4", {"puzzlesolved1", "obj_taken5"}, "Symbol37_96", "object5", false, "zoom4"},
        {"zoom2", {"puzzlesolved2"}, "Symbol37copy_90", "object3", true, "zoom2"},
        {"zoom5", {"puzzlesolved4"}, "Symbol19copy4_105", "object6", true, "zoom5"},
        {"zoom5", {"puzzlesolved4", "obj_taken6"}, "Symbol19copy4_105", "object6", false, "zoom5"},
        {"zoom1", {"open4", "puzzlesolved5"}, "Symbol11_112", "", false, "zoom1"},
        {"zoom7", {"puzzlesolved3"}, "", "", false, "main6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.object);
        again();
        resumeAt(c.scene, c.flags, {}, c.shown);
        if (*c.clip) {
            EXPECT_EQ(frameOf(c.clip), 5);
        }
        if (*c.object) {
            EXPECT_EQ(bool(find(c.object)), c.shows);
        }
    }
}

TEST_F(Level3, TheOpenedCoveredKeypadShowsItsCodeOnEveryVisit) {
    resumeAt("zoom1", {"open4", "puzzlesolved5"});
    EXPECT_TRUE(flag("Clue4_saw"));
    EXPECT_EQ(rec("Clue4_saw"), Value(true));
}

// What each prop and scene shows is what the flags say, from the first picture.
TEST_F(Level3, PropsAndScenesShowWhatTheirFlagsSay) {
    // clang-format off
    const std::vector<PropCase> cases = {
        {"the cupboard open", "main1", {"open1"}, {{"Symbol1_12", 15}}},
        {"its Battery there", "main1", {"open1"}, {}, {"object1"}},
        {"its Battery taken", "main1", {"open1", "obj_taken1"}, {}, {}, {"object1"}},
        {"the covered keypad's code still to use", "main2", {"puzzlesolved5"}, {}, {"zoom1"}},
        {"the code used", "main2", {"puzzlesolved4"}, {}, {}, {"zoom1"}},
        {"the door to the machine room open", "main2", {"obj_hit2"}, {}, {"main3"}},
        {"the door to the machine room shut", "main2", {}, {}, {}, {"main3"}},
        {"the machine lit", "main3", {"obj_hit1"}, {}, {"zoom3"}},
        {"its clue spent", "main3", {"obj_hit1", "puzzlesolved1"}, {}, {}, {"zoom3"}},
        {"the colour lock's Key still there", "main3", {"puzzlesolved2"}, {}, {"zoom2"}},
        {"the colour lock's Key taken", "main3", {"obj_taken3"}, {}, {}, {"zoom2"}},
        {"the number lock's Key still there", "main4", {"puzzlesolved1"}, {}, {"zoom4"}},
        {"the number lock's Key taken", "main4", {"obj_taken5"}, {}, {}, {"zoom4"}},
        {"the bench's Key taken", "main4", {"obj_taken4"}, {}, {}, {"object4"}},
        {"the tube full", "main5", {"obj_hit6"}, {{"tube", 5}}},
        {"the projector lit", "main5", {"obj_hit7"}, {}, {"zoom6"}},
        {"its clue spent", "main5", {"obj_hit7", "puzzlesolved2"}, {}, {}, {"zoom6"}},
        {"the Liquid Bottle taken", "main5", {"obj_taken6"}, {}, {}, {"zoom5"}},
        {"the box shut", "main6", {"obj_hit4"}, {{"Symbol26copy4_110", 1}}},
        {"the box open", "main6", {"obj_hit4", "puzzlesolved3"}, {}, {"object7"}},
        {"the Lens taken", "main6", {"obj_hit4", "puzzlesolved3", "obj_taken7"}, {}, {},
         {"object7"}},
    };
    // clang-format on
    expectProps(cases);
    again();
    start();
    EXPECT_FALSE(find("main2")) << "the way on waits for the note";
}

// Before the Batteries, a tap on the machine only says what it wants.
TEST_F(Level3, TheBatteryMachineSaysWhatItWants) {
    resumeAt("main3", {});
    VisualPtr tx = find("wait")->find("tx");
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->currentFrame(), 1);
    tapVisual(find("wait")->find("hit2"));
    advance(100);
    EXPECT_GT(tx->currentFrame(), 1);
    EXPECT_EQ(frameOf("wait"), 1);
    advance(1400);
    EXPECT_EQ(tx->currentFrame(), 1) << "it rests again";
}

TEST_F(Level3, TheNoteShowsTheWayOnAndTheMissions) {
    start();
    ASSERT_TRUE(find("Symbol7copy3_68"));
    tapControl("Symbol7copy3_68", "btn");
    EXPECT_EQ(rec("open8"), Value(true));
    EXPECT_TRUE(find("main2"));
    closeMissions();
    go("main2");
    go("main1");
    EXPECT_FALSE(find("Symbol7copy3_68")) << "read once";
}

// Each visit sets the clues its art shows, into the record at once.
TEST_F(Level3, VisitsSetTheirClues) {
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> flags;
        std::vector<std::string> sets;
    } cases[] = {
        {"main1", "main2", {}, {"Clue5_saw1"}},
        {"main4", "main5", {"obj_hit5"}, {"Clue5_saw", "Clue8_saw"}},
        {"main3", "zoom3", {"obj_hit1"}, {"Clue7_saw"}},
        {"main5", "zoom6", {"obj_hit7"}, {"Clue2_saw"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        again();
        resumeAt(c.from, c.flags);
        for (const auto& f : c.sets) EXPECT_FALSE(flag(f)) << f;
        go(c.to);
        for (const auto& f : c.sets) EXPECT_EQ(rec(f), Value(true)) << f;
    }
}

// Only a take makes a visit resumable: a visit that opened things but took
// nothing is forgotten; Play on a resumable record starts afresh at once.
TEST_F(Level3, OnlyATakeMakesAVisitResumable) {
    start();
    tapControl("Symbol7copy3_68", "btn");
    closeMissions();
    open("Symbol1_12");
    EXPECT_EQ(rec("open1"), Value(true));
    leaveAndComeBack();
    EXPECT_FALSE(find("continue_btn")) << "nothing was taken";
    play("play_btn");
    EXPECT_FALSE(flag("open1"));
    EXPECT_FALSE(flag("open8"));
    // A take, then a second visit: Continue resumes it, Play throws it away.
    tapControl("Symbol7copy3_68", "btn");
    closeMissions();
    open("Symbol1_12");
    take("object1");
    EXPECT_EQ(rec("saved"), Value("saved"));
    leaveAndComeBack();
    ASSERT_TRUE(find("continue_btn"));
    size_t stored = shell.stored.size();
    play("play_btn");
    ASSERT_EQ(shell.stored.size(), stored + 1) << "Play hands the shell an empty record at once";
    EXPECT_EQ(shell.stored.back().size(), 0u);
    EXPECT_EQ(room->scene(), "main1");
    EXPECT_EQ(room->slotOf(1), 0);
    EXPECT_EQ(lastReport(), 0);
}

TEST_F(Level3, OnlyTheLiquidBottleCompletesMissionOne) {
    struct Case {
        const char* scene;
        std::vector<std::string> flags;
        const char* object;
        bool mission;
    } cases[] = {
        {"zoom5", {"puzzlesolved4"}, "object6", true},
        {"main4", {}, "object4", false},
        {"zoom2", {"puzzlesolved2"}, "object3", false},
        {"main6", {"obj_hit4", "puzzlesolved3"}, "object7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object);
        again();
        resumeAt(c.scene, c.flags);
        take(c.object);
        EXPECT_EQ(flag("task1"), c.mission);
        EXPECT_EQ(room->roomClip()->find("taskcompl")->visible(), c.mission);
        if (c.mission) {
            EXPECT_EQ(
                room->roomClip()->find("taskcompl")->find("Mission1")->find("a1")->currentFrame(),
                2);
        }
    }
}

TEST_F(Level3, TheBatteriesShareOneSlotThatShowsTheirCount) {
    resumeAt("main1", {"open1", "open2"});
    take("object1");
    EXPECT_EQ(room->slotView(1)->find("txt")->shownText(), "1") << "a stackable item shows 1";
    take("object11");
    EXPECT_EQ(room->slotCount(1), 2);
    EXPECT_EQ(room->slotView(1)->find("txt")->shownText(), "2");
    EXPECT_EQ(room->slotItem(2), 0);
}

// With the glow on, what a cupboard shows as it opens glitters too.
TEST_F(Level3, WhatAnOpenerBringsGlittersWithTheGlow) {
    shell.glitter_on = true;
    resumeAt("main1", {});
    open("Symbol1_12");
    VisualPtr battery = find("object1");
    ASSERT_TRUE(battery);
    VisualPtr sparkle = battery->find("gliter");
    ASSERT_TRUE(sparkle);
    EXPECT_TRUE(sparkle->visible());
    EXPECT_TRUE(sparkle->isPlaying());
}

// ---- hints

// A few flag states of each chain, walking its rules in order: the hint a
// press gives, the scene it is given in, and the key it is charged under.
TEST_F(Level3, EachHintChainGivesTheFirstRuleThatHolds) {
    const std::vector<std::string> batteries = {"open1", "obj_taken1", "open2", "obj_taken11"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> f = batteries;
        f.insert(f.end(), more.begin(), more.end());
        return f;
    };
    // Everything up to the Key of the optics door used (zoom chains' rule 12).
    const std::vector<std::string> toMain5 =
        with({"open3", "obj_taken2", "obj_hit2", "obj_hit1", "Clue7_saw", "obj_taken4",
              "obj_taken5", "obj_hit5"});
    auto past = [&](std::vector<std::string> more) {
        std::vector<std::string> f = toMain5;
        f.insert(f.end(), more.begin(), more.end());
        return f;
    };
    // clang-format off
    const std::vector<HintCase> cases = {
        {"main1", {}, {}, "main1", Spot, 1, "31"},
        {"main1", {"open1"}, {}, "main1", Spot, 2, "32"},
        {"main1", {"open1", "obj_taken1", "open2"}, {}, "main1", Spot, 3, "33"},
        {"main1", batteries, {}, "main1", Glow, 15, ""},
        {"main1", with({"obj_taken3"}), {{3, 1}}, "main1", Item, 3, "31603"},
        {"main1", with({"obj_taken3", "obj_hit3"}), {}, "main1", None, 0, ""},
        {"main2", {}, {}, "main2", Spot, 5, "35"},
        {"main2", {"open3", "obj_taken2"}, {{2, 1}}, "main2", Item, 2, "31602"},
        {"main2", {"open3", "obj_taken2", "obj_hit2"}, {}, "main2", Glow, 16, ""},
        {"main2", with({"open3", "obj_taken2", "obj_hit2"}), {}, "main2", Glow, 18, ""},
        {"main2", with({"open3", "obj_taken2", "obj_hit2", "Clue8_saw"}), {}, "main2", Spot, 7,
         "37"},
        {"main2", with({"open3", "obj_taken2", "obj_hit2", "Clue8_saw", "Clue4_saw", "Clue3_saw"}),
         {}, "main2", Glow, 17, ""},
        {"main3", {}, {}, "main3", Glow, 19, ""},
        {"main3", batteries, {{1, 2}}, "main3", Item, 1, "31601"},
        {"main3", with({"obj_hit1"}), {}, "main3", Spot, 8, "38"},
        {"main3", with({"obj_hit1", "Clue7_saw"}), {}, "main3", Glow, 20, ""},
        {"main3",
         with({"obj_hit1", "Clue7_saw", "Clue8_saw", "Clue4_saw", "Clue3_saw", "obj_taken7", "Clue2_saw"}),
         {}, "main3", Spot, 9, "39"},
        {"main4", {}, {}, "main4", Spot, 10, "310"},
        {"main4", {"obj_taken4"}, {}, "main4", Glow, 21, ""},
        {"main4", {"obj_taken4", "Clue7_saw"}, {}, "main4", Spot, 11, "311"},
        {"main4", {"obj_taken4", "Clue7_saw", "obj_taken5"}, {{5, 1}}, "main4", Item, 5, "31605"},
        {"main4", {"obj_taken4", "Clue7_saw", "obj_taken5", "obj_hit5"}, {}, "main4", Glow, 22, ""},
        {"main5", {}, {}, "main5", Glow, 23, ""},
        {"main5", {"Clue4_saw"}, {}, "main5", Spot, 12, "312"},
        {"main5", {"Clue4_saw", "obj_taken6"}, {{6, 1}}, "main5", Item, 6, "31606"},
        {"main5", {"Clue4_saw", "obj_taken6", "obj_hit6", "obj_taken7"}, {{7, 1}}, "main5", Item,
         7, "31607"},
        {"main5", {"Clue4_saw", "obj_taken6", "obj_hit6", "obj_taken7", "obj_hit7"}, {}, "main5",
         Spot, 13, "313"},
        {"main6", {}, {}, "main6", Glow, 24, ""},
        {"main6", {"obj_taken4"}, {{4, 1}}, "main6", Item, 4, "31604"},
        {"main6", {"obj_taken4", "obj_hit4", "Clue3_saw"}, {}, "main6", Spot, 14, "314"},
        {"main6", {"obj_taken4", "obj_hit4", "Clue3_saw", "puzzlesolved3"}, {}, "main6", Spot, 15,
         "315"},
        {"zoom1", {}, {}, "zoom1", Glow, 1, "31801"},
        {"zoom1", {"open4"}, {}, "main1", Spot, 1, "31"},
        {"zoom1", with({"open4", "open3", "obj_taken2"}), {{2, 1}}, "main2", Item, 2, "31602"},
        {"zoom1", past({"open4"}), {}, "main4", Glow, 35, "31835"},
        {"zoom1", past({"open4", "Clue8_saw"}), {}, "zoom1", Page, 1, "31201"},
        {"zoom1", past({"open4", "Clue8_saw", "puzzlesolved5"}), {}, "main5", Spot, 12, "312"},
        {"zoom1", past({"open4", "Clue8_saw", "puzzlesolved5", "obj_taken6"}), {}, "zoom1", None,
         0, ""},
        {"zoom2", with({"open3", "obj_taken2", "obj_hit2", "obj_taken1"}), {{1, 2}}, "main3", Item,
         1, "31601"},
        {"zoom2", past({"Clue8_saw"}), {}, "main2", Spot, 7, "37"},
        {"zoom2", past({"Clue8_saw", "Clue4_saw", "obj_taken6", "obj_taken4"}), {{6, 1}, {4, 1}},
         "main5", Item, 6, "31606"},
        {"zoom2",
         past({"Clue8_saw", "Clue4_saw", "obj_taken6", "obj_hit6", "obj_hit4", "puzzlesolved3", "obj_taken7", "obj_hit7", "Clue2_saw"}),
         {}, "zoom2", Page, 2, "31202"},
        {"zoom2",
         past({"Clue8_saw", "Clue4_saw", "obj_taken6", "obj_hit6", "obj_hit4", "puzzlesolved3", "obj_taken7", "obj_hit7", "Clue2_saw", "puzzlesolved2"}),
         {}, "zoom2", Glow, 2, "31802"},
        {"zoom2",
         past({"Clue8_saw", "Clue4_saw", "obj_taken6", "obj_hit6", "obj_hit4", "puzzlesolved3", "obj_taken7", "obj_hit7", "Clue2_saw", "puzzlesolved2", "obj_taken3"}),
         {}, "zoom2", Back, 0, ""},
        {"zoom3", {}, {}, "main4", Spot, 11, "311"},
        {"zoom3", {"obj_taken5"}, {}, "zoom3", None, 0, ""},
        {"zoom4", with({"obj_hit1", "Clue7_saw"}), {}, "zoom4", Page, 3, "31203"},
        {"zoom4", with({"obj_hit1", "Clue7_saw", "puzzlesolved1"}), {}, "zoom4", Glow, 3, "31803"},
        {"zoom4", with({"obj_hit1", "Clue7_saw", "puzzlesolved1", "obj_taken5"}), {}, "zoom4",
         Back, 0, ""},
        {"zoom5", {}, {}, "main2", Spot, 7, "37"},
        {"zoom5", {"Clue4_saw"}, {}, "zoom5", Page, 4, "31204"},
        {"zoom5", {"Clue4_saw", "puzzlesolved4"}, {}, "zoom5", Glow, 4, "31804"},
        {"zoom5", {"Clue4_saw", "puzzlesolved4", "obj_taken6"}, {}, "zoom5", Back, 0, ""},
        {"zoom6", {}, {}, "main3", Spot, 9, "39"},
        {"zoom6", {"obj_taken3"}, {}, "zoom6", None, 0, ""},
        {"zoom7", past({"Clue8_saw", "Clue4_saw", "obj_taken6", "obj_hit6"}), {}, "zoom7", Page, 5,
         "31205"},
    };
    // clang-format on
    expectHints(cases);
}

// The cupboards that hold Batteries and the Key clear a hint showing when
// they are opened; the spare ones leave it.
TEST_F(Level3, OnlyTheCupboardsThatHoldSomethingClearTheHints) {
    struct Case {
        const char* scene;
        std::vector<std::string> flags;
        const char* opener;
        bool clears;
    } cases[] = {
        {"main1", {}, "Symbol1_12", true},
        {"main2", {}, "Symbol12_77", true},
        {"main4", {}, "Symbol42_106", false},
        {"main6", {"obj_taken4", "obj_hit4", "Clue3_saw"}, "Symbol42copy_107", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        again();
        resumeAt(c.scene, c.flags);
        pressHint();
        shell.payHint();
        advance(600);
        ASSERT_TRUE(room->hintOverlay("BGHintpath_mc")->visible());
        open(c.opener);
        EXPECT_NE(frameOf(c.opener), 1) << "it opened";
        EXPECT_EQ(room->hintOverlay("BGHintpath_mc")->visible(), !c.clears);
    }
}

// A rule that shows another scene first: the jump stands when the charge
// fails, and nothing is drawn.
TEST_F(Level3, AHintsJumpStandsWhenItsChargeFails) {
    expectAJumpStandsWhenItsChargeFails(
        "zoom1",
        {"open4", "open1", "obj_taken1", "open2", "obj_taken11", "open3", "obj_taken2", "obj_hit2",
         "obj_hit1", "Clue7_saw", "obj_taken5", "obj_hit5"},
        {}, "main4", "FreeZoomHintpath_mc");
}

// Each use-item hint in its room draws the hand's way to the item's target.
TEST_F(Level3, EachItemHintDrawsItsWayToTheTarget) {
    // clang-format off
    const std::vector<PathCase> cases = {
        {"main1", {"open1", "obj_taken1", "open2", "obj_taken11", "obj_taken3"}, {{3, 1}}, 11},
        {"main2", {"open3", "obj_taken2"}, {{2, 1}}, 12},
        {"main3", {"obj_taken1", "obj_taken11"}, {{1, 2}}, 13},
        {"main4", {"obj_taken4", "Clue7_saw", "obj_taken5"}, {{5, 1}}, 14},
        {"main5", {"Clue4_saw", "obj_taken6"}, {{6, 1}}, 15},
        {"main5", {"Clue4_saw", "obj_taken6", "obj_hit6", "obj_taken7"}, {{7, 1}}, 16},
        {"main6", {"obj_taken4"}, {{4, 1}}, 17},
    };
    // clang-format on
    expectItemPaths(cases);
}

}  // namespace
}  // namespace bv::test
