// Level 7 as shipped (levels/level07) on the room engine, with the real
// common UI module. Its play-through and its resume are its scripts; these
// are the tables around them: the start and the record, drops and answers
// that must refuse, props rebuilt from their flags, the missions, the inner
// views, the tooltips, the progress and the hint chains.
#include "runtime/strings.h"
#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

// The track board from 1..9 to its picture, one tap a place.
const std::vector<int> kTrackSolution = {1, 2, 9, 3, 4, 5, 6, 8, 9, 3, 4, 8, 9, 7, 6, 8, 4, 3, 9};

// Its records of a game under way hold saveCheck besides `saved`.
class Level7 : public ShippedLevel<7> {
protected:
    Level7() : ShippedLevel({{"saveCheck", Value(true)}}) {}
};

TEST_F(Level7, AFirstStartAndWhatTheRecordKeeps) {
    start();
    ASSERT_EQ(room->scene(), "main1");
    EXPECT_EQ(rec("saveCheck"), Value(true));
    EXPECT_EQ(lastReport(), 0);
    for (int item = 1; item <= 18; ++item) EXPECT_EQ(room->slotOf(item), 0) << "item " << item;
    EXPECT_FALSE(find("main2")) << "the way on shows once the note was read";
    tapVisual(find("Symbol7copy3_106")->find("btn"));
    EXPECT_TRUE(panelOpen());
    EXPECT_TRUE(find("main2")) << "usable at once, without leaving main1";
    closeMissions();
    // Clues read, nothing taken: the next entry starts afresh, Play only.
    go("zoom8");
    tapVisual(find("s1")->find("mc"));
    advance(300);
    EXPECT_TRUE(flag("Clue1_saw"));
    leaveAndComeBack();
    EXPECT_FALSE(find("continue_btn"));
    play();
    EXPECT_FALSE(flag("Clue1_saw"));
    EXPECT_FALSE(flag("open5"));
    // One take: Continue resumes where the player was; Play discards the record.
    tapVisual(find("Symbol7copy3_106")->find("btn"));
    closeMissions();
    take("object1");
    go("main2");
    Value kept = room->record();
    EXPECT_EQ(rec("saved"), Value("saved"));
    again();
    shell.games[7] = kept;
    loadLevel();
    enter();
    ASSERT_TRUE(find("continue_btn"));
    play("continue_btn");
    EXPECT_EQ(room->scene(), "main2");
    EXPECT_EQ(room->countOf(1), 1);
    again();
    shell.games[7] = kept;
    start("play_btn");
    EXPECT_EQ(room->scene(), "main1");
    EXPECT_EQ(room->countOf(1), 0);
    EXPECT_FALSE(flag("obj_taken1"));
}

// Drops that must not fit: the wrong item, target, picture, count or scene.
TEST_F(Level7, DropsThatDoNotFitLeaveTheItemAndTheTarget) {
    // clang-format off
    const std::vector<DropCase> cases = {
        {"three Buttons on the card box", "zoom20", {"obj_taken1", "obj_taken21", "obj_taken22"},
         {{1, 3}}, 1, "rec", "obj_hit1"},
        {"Key 15 in the safe", "main4", {"obj_taken15"}, {{15, 1}}, 15, "hole2", "obj_hit17"},
        {"Key 17 in the cupboard's keyhole", "zoom9", {"obj_taken17"}, {{17, 1}}, 17, "hole1",
         "obj_hit15"},
        {"Key 15 in the front door", "main5", {"obj_taken15"}, {{15, 1}}, 15, "door", "obj_hit18"},
        {"the Tap on the chair", "main4", {"obj_taken16"}, {{16, 1}}, 16, "cher", "obj_hit12"},
        {"the Tongs on the tray seen from the room", "main4", {"obj_taken6"}, {{6, 1}}, 6,
         "Symbol85_154", "obj_hit6"},
        {"the Body on the box", "main3", {"obj_taken12"}, {{12, 1}}, 12, "box", "obj_hit2"},
        {"a Button on the box's place it filled", "main3", {"obj_taken2", "obj_hit2"}, {{2, 1}}, 2,
         "box", ""},
    };
    // clang-format on
    expectDrops(cases, 100);
    // Button 3 shows only its own place; the last of the four opens the buttons.
    again();
    resumeAt("main3", {"obj_taken3", "obj_taken5", "obj_hit5"}, {{3, 1}, {2, 1}});
    use(3, "box", 100);
    EXPECT_TRUE(find("box")->find("b3")->visible());
    EXPECT_FALSE(find("box")->find("b2")->visible());
    EXPECT_EQ(frameOf("box"), 1);
    EXPECT_EQ(room->slotOf(3), 0);
    room->data().set("obj_hit4", Value(true));
    use(2, "box", 100);
    EXPECT_EQ(frameOf("box"), 2);
    // All four Buttons leave the card box's slot in one step.
    again();
    resumeAt("zoom20", {"obj_taken1", "obj_taken21", "obj_taken22", "obj_taken23"}, {{1, 4}});
    use(1, "rec", 100);
    EXPECT_TRUE(flag("obj_hit1"));
    EXPECT_EQ(room->slotOf(1), 0);
    EXPECT_EQ(frameOf("rec"), 2);
}

// Each lock with its answer and its clues, with a wrong answer, and with a clue missing.
TEST_F(Level7, APuzzleOpensOnlyOnItsAnswerWithItsClues) {
    // clang-format off
    const std::vector<PuzzleCase> cases = {
        {"cupboard: 6, 3, 5, 2, 4, 1", "zoom9", {"obj_hit15", "Clue2_saw"}, "hole1",
         Input::Presses, {6, 3, 5, 2, 4, 1}, "puzzlesolved2", true},
        {"cupboard: 6, 6, 3 is no start", "zoom9", {"obj_hit15", "Clue2_saw"}, "hole1",
         Input::Presses, {6, 6, 3, 5, 2, 4, 1}, "puzzlesolved2", false},
        {"cupboard: 6, 6, then 6, 3, 5, 2, 4, 1", "zoom9", {"obj_hit15", "Clue2_saw"}, "hole1",
         Input::Presses, {6, 6, 6, 3, 5, 2, 4, 1}, "puzzlesolved2", true},
        {"cupboard: Scroll 14 unread", "zoom9", {"obj_hit15"}, "hole1", Input::Presses,
         {6, 3, 5, 2, 4, 1}, "puzzlesolved2", false},
        {"button box: 1, 4, 2, 3", "main3",
         {"obj_hit2", "obj_hit3", "obj_hit4", "obj_hit5", "Clue5_saw"}, "box", Input::Presses,
         {1, 4, 2, 3}, "puzzlesolved5", true},
        {"button box: Scroll 13 unread", "main3",
         {"obj_hit2", "obj_hit3", "obj_hit4", "obj_hit5", "Clue2_saw"}, "box", Input::Presses,
         {1, 4, 2, 3}, "puzzlesolved5", false},
        {"wheels: 9, 7, 2, 4, 8", "zoom10", {}, "Symbol30_177", Input::Taps, {8, 6, 1, 3, 7},
         "open6", true},
        {"wheels: the last one short", "zoom10", {}, "Symbol30_177", Input::Taps, {8, 6, 1, 3, 6},
         "open6", false},
        {"wheels: a wheel past 9 stays there", "zoom10", {}, "Symbol30_177", Input::Taps,
         {12, 6, 1, 3, 7}, "open6", true},
        {"dials: 4, 3, 2, 5", "zoom17", {"Clue4_saw", "Clue4_saw1"}, "Symbol47_182", Input::Taps,
         {3, 2, 1, 4}, "puzzlesolved4", true},
        {"dials: the blueprint unseen", "zoom17", {"Clue4_saw"}, "Symbol47_182", Input::Taps,
         {3, 2, 1, 4}, "puzzlesolved4", false},
        {"gauges: 4 and 5", "zoom15", {"Clue1_saw", "Clue1_saw1"}, "Symbol63_181", Input::Presses,
         {1, 1, 1, 2, 2, 2, 2}, "puzzlesolved1", true},
        {"gauges: the poster unseen", "zoom15", {"Clue1_saw"}, "Symbol63_181", Input::Presses,
         {1, 1, 1, 2, 2, 2, 2}, "puzzlesolved1", false},
        {"gauges: one step too far", "zoom15", {"Clue1_saw", "Clue1_saw1"}, "Symbol63_181",
         Input::Presses, {1, 1, 1, 1, 2, 2, 2, 2}, "puzzlesolved1", false},
        {"the shelf's gauges: the music box is enough", "zoom3", {"Clue1_saw"}, "Symbol63copy_126",
         Input::Presses, {1, 1, 1, 2, 2, 2, 2}, "puzzlesolved1", true},
        {"the shelf's gauges: without the music box", "zoom3", {"Clue1_saw1"}, "Symbol63copy_126",
         Input::Presses, {1, 1, 1, 2, 2, 2, 2}, "puzzlesolved1", false},
        {"track board: its picture", "zoom14", {"Clue3_saw"}, "Symbol36_180", Input::Presses,
         kTrackSolution, "puzzlesolved3", true},
        {"track board: the picture unseen", "zoom14", {}, "Symbol36_180", Input::Presses,
         kTrackSolution, "puzzlesolved3", false},
        {"the shelf's track board", "zoom2", {"Clue3_saw"}, "Symbol36copy_123", Input::Presses,
         kTrackSolution, "puzzlesolved3", true},
    };
    // clang-format on
    expectPuzzles(cases);
}

// A whole answer before the clue, then the clue: the press after a full
// count is a wrong one, and the answer has to be pressed again.
TEST_F(Level7, AnAnswerEnteredBeforeItsClueMustBeEnteredAgain) {
    resumeAt("main3", {"obj_hit2", "obj_hit3", "obj_hit4", "obj_hit5"}, {{13, 1}});
    press("box", {1, 4, 2, 3});
    ASSERT_FALSE(flag("puzzlesolved5"));
    room->data().set("Clue5_saw", Value(true));
    press("box", {3});
    EXPECT_FALSE(flag("puzzlesolved5"));
    press("box", {1, 4, 2, 3});
    EXPECT_TRUE(flag("puzzlesolved5"));
    EXPECT_EQ(room->slotOf(13), 0) << "the Scroll that carried the clue leaves";
    advance(600);
    EXPECT_EQ(frameOf("box"), 5);
    EXPECT_TRUE(find("object6"));
}

TEST_F(Level7, CardPairsTurnBackOnAMissAndLoseThePairsWhenLeft) {
    resumeAt("zoom20", {"obj_hit1"});
    VisualPtr box = find("rec");
    auto face = [&](int n) { return box->find("N" + std::to_string(n))->currentFrame(); };
    press("rec", {1, 2});
    EXPECT_EQ(face(2), 2) << "the second card shows";
    EXPECT_TRUE(room->data().locked());
    advance(520);
    EXPECT_FALSE(room->data().locked());
    EXPECT_EQ(face(1), 1);
    EXPECT_EQ(face(2), 1);
    press("rec", {3, 11, 11, 3});
    EXPECT_EQ(face(3), 2);
    EXPECT_EQ(face(11), 2) << "a pair keeps its faces";
    back("main4");
    go("zoom20");
    box = find("rec");
    EXPECT_EQ(face(3), 1) << "leaving loses the pairs found";
    // The shelf's copy turns a miss back within the tap.
    again();
    resumeAt("zoom4", {"obj_hit1"});
    box = find("Symbol6copy_161");
    press("Symbol6copy_161", {1, 2});
    EXPECT_EQ(face(2), 1);
    EXPECT_FALSE(room->data().locked());
    for (int n = 1; n <= 8; ++n) press("Symbol6copy_161", {n, n + 8});
    EXPECT_TRUE(flag("open4"));
    advance(600);
    EXPECT_EQ(room->scene(), "zoom4") << "the copy's room stays";
}

// A solved close-up, entered again, shows its room at once; the shelf's copies stay.
TEST_F(Level7, ASolvedCloseUpLeadsStraightBackToItsRoom) {
    struct Case {
        const char* scene;
        std::vector<std::string> flags;
        const char* shown;
    } cases[] = {
        {"zoom10", {"open6"}, "main2"},
        {"zoom14", {"puzzlesolved3"}, "main3"},
        {"zoom15", {"puzzlesolved1"}, "main3"},
        {"zoom17", {"puzzlesolved4"}, "main4"},
        {"zoom20", {"obj_hit1", "open4"}, "main4"},
        {"zoom19",
         {"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9", "obj_hit10", "obj_hit11"},
         "main4"},
        {"zoom9", {"obj_hit15", "puzzlesolved2"}, "main1"},
        {"zoom2", {"puzzlesolved3"}, "zoom2"},
        {"zoom3", {"puzzlesolved1"}, "zoom3"},
        {"zoom4", {"obj_hit1", "open4"}, "zoom4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        again();
        resumeAt(c.scene, c.flags, {}, c.shown);
    }
    // Solved and left within its pause: the room the player went to stays.
    again();
    resumeAt("zoom10", {});
    tapControl("Symbol30_177", "N1", 8);
    tapControl("Symbol30_177", "N2", 6);
    tapControl("Symbol30_177", "N3", 1);
    tapControl("Symbol30_177", "N4", 3);
    tapControl("Symbol30_177", "N5", 7);
    ASSERT_TRUE(flag("open6"));
    back("main2");
    advance(1000);
    EXPECT_EQ(room->scene(), "main2");
    EXPECT_FALSE(room->data().locked());
    EXPECT_EQ(frameOf("scsacsacsa_115"), 5);
    EXPECT_TRUE(find("object7"));
}

// Props rebuilt from their flags at every visit.
TEST_F(Level7, PropsShowWhatTheirFlagsSay) {
    // clang-format off
    const std::vector<PropCase> cases = {
        {"the chair empty", "main4", {}, {{"cher", 1}}, {}, {"object18"}},
        {"the Body on the chair", "main4", {"obj_hit12"}, {{"cher", 2}}, {}, {"object18"}},
        {"the tools on the tray, no Body", "main4",
         {"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9", "obj_hit10", "obj_hit11"}, {{"cher", 1}},
         {}, {"object18"}},
        {"the Body and the tools: the Key", "main4",
         {"obj_hit12", "obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9", "obj_hit10", "obj_hit11"},
         {{"cher", 5}}, {"object18"}, {"zoom19"}},
        {"two tools on the tray", "main4", {"obj_hit6", "obj_hit9"}, {{"Symbol85_154", 1}}, {"o9"},
         {"o7"}},
        {"the safe open", "main4", {"obj_hit17"}, {{"hole2", 5}}, {"object11"}},
        {"the Hammer taken", "main4", {"obj_hit17", "obj_taken11"}, {{"hole2", 5}}, {},
         {"object11"}},
        {"the dials solved", "main4", {"puzzlesolved4"}, {{"cszcscvascv_143", 5}}, {"object10"},
         {"zoom17"}},
        {"the drawer open", "main4", {"open3"}, {{"Symbol88_152", 5}}, {"object16"}},
        {"the gauges solved: no poster", "main4", {"puzzlesolved1"}, {{"cher", 1}}, {}, {"zoom18"}},
        {"the Tap fitted", "zoom13", {"obj_hit16"}, {{"sink", 2}}, {}, {"object17"}},
        {"the sink run", "zoom13", {"obj_hit16", "open7"}, {{"sink", 20}}, {"object17"}},
        {"two Buttons on the box", "main3", {"obj_hit2", "obj_hit4"}, {{"box", 1}}, {"b4"}, {"b3"}},
        {"four Buttons: the box's buttons", "main3",
         {"obj_hit2", "obj_hit3", "obj_hit4", "obj_hit5"}, {{"box", 2}}},
        {"the box solved", "main3",
         {"obj_hit2", "obj_hit3", "obj_hit4", "obj_hit5", "puzzlesolved5"}, {{"box", 5}},
         {"object6"}},
        {"the Key taken: no basin", "main3", {"obj_taken17"}, {{"box", 1}}, {"zoom15"}, {"zoom13"}},
        {"the dials solved: no blueprint", "main3", {"puzzlesolved4"}, {{"box", 1}}, {"zoom13"},
         {"zoom16"}},
        {"the tiles solved", "main3", {"puzzlesolved3"}, {{"Symbol45_125", 5}}, {"object8"},
         {"zoom14"}},
        {"the gauges solved", "main3", {"puzzlesolved1"}, {{"SDSDFSFCSFS_131", 5}}, {"object15"},
         {"zoom15"}},
        {"the wheels solved", "main2", {"open6"}, {{"scsacsacsa_115", 5}}, {"object7"}, {"zoom10"}},
        {"the basket open", "main2", {"open1"}, {{"Symbol60_118", 5}}, {"object13"}},
        {"the tiles solved: no picture", "main2", {"puzzlesolved3"}, {{"Symbol69_120", 1}},
         {"zoom12"}, {"zoom11"}},
        {"the Key in the cupboard", "main1", {"obj_hit15"}, {{"erfsdfdsvdv_20", 2}}, {"zoom9"},
         {"object12"}},
        {"the cupboard open", "main1", {"obj_hit15", "puzzlesolved2"}, {{"erfsdfdsvdv_20", 3}},
         {"object12"}},
        {"the gauges solved: no music box", "main1", {"puzzlesolved1"}, {{"erfsdfdsvdv_20", 1}},
         {}, {"zoom8"}},
        {"the music box shut again", "zoom8", {"Clue1_saw"}, {{"s1", 1}}},
        {"the cupboard's lock behind its plate", "zoom9", {"obj_hit15"}, {{"hole1", 5}}, {"N6"}},
        {"the front door", "main5", {"task1", "task1_show", "obj_hit18", "task2", "task2_show"},
         {{"door", 27}}},
    };
    // clang-format on
    expectProps(cases);
}

// Mission 1: the second Gloves, either one, completes it when it lands;
// a Gloves cupboard shown with both taken completes it too.
TEST_F(Level7, BothGlovesAreMissionOne) {
    struct Case {
        const char* what;
        const char* scene;
        std::vector<std::string> flags;
        std::vector<std::pair<int, int>> held;
        const char* take;  // "": none
    } cases[] = {
        {"Gloves 8 after 7", "main3", {"puzzlesolved3", "obj_taken7"}, {{7, 1}}, "object8"},
        {"Gloves 7 after 8", "main2", {"open6", "obj_taken8"}, {{8, 1}}, "object7"},
        {"both taken, the mission not yet done",
         "main2",
         {"open6", "obj_taken7", "obj_taken8"},
         {{7, 1}, {8, 1}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        resumeAt(c.scene, c.flags, c.held);
        if (*c.take) {
            EXPECT_FALSE(flag("task1"));
            tap(c.take);
            advance(200);
            EXPECT_FALSE(flag("task1")) << "the Gloves is still in flight";
            advance(400);
        }
        EXPECT_TRUE(flag("task1"));
        EXPECT_EQ(rec("task1"), Value(true));
        EXPECT_TRUE(panelOpen());
        closeMissions();
        EXPECT_EQ(rec("task1_show"), Value(true));
        EXPECT_NE(room->scene(), "end");
    }
}

// The front door left while it opened: the next start finds it open and the
// missions panel ends the level; later visits set mission 2 only once.
TEST_F(Level7, TheFrontDoorLeftMidWayIsOpenAtTheNextStart) {
    resumeAt("main5", {"task1", "task1_show", "obj_taken18"}, {{18, 1}});
    use(18, "door", 100);
    ASSERT_TRUE(flag("obj_hit18"));
    ASSERT_TRUE(room->data().locked());
    ASSERT_FALSE(flag("task2"));
    leaveAndComeBack();
    play("continue_btn");
    ASSERT_EQ(room->scene(), "main5");
    EXPECT_EQ(frameOf("door"), 27);
    EXPECT_TRUE(flag("task2"));
    EXPECT_EQ(room->gameMc().mcGamePlayUI()->find("lbar")->currentFrame(), 100);
    closeMissions();
    EXPECT_EQ(lastReport(), 100);
    EXPECT_EQ(room->scene(), "end");
    EXPECT_EQ(shell.count("shared_object 7"), 1);
    EXPECT_EQ(room->record().size(), 0u) << "the next visit starts afresh";
    // The glow switch re-enters the hall mid-door: the door is made afresh, open.
    again();
    resumeAt("main5", {"task1", "task1_show", "obj_taken18"}, {{18, 1}});
    use(18, "door", 100);
    room->showScene("game1");
    ASSERT_EQ(room->scene(), "main5");
    EXPECT_EQ(frameOf("door"), 27);
    EXPECT_TRUE(flag("task2"));
    EXPECT_TRUE(panelOpen());
    // Both missions done and seen: main5 shows the door open and opens no panel.
    again();
    resumeAt("main5", {"task1", "task1_show", "obj_hit18", "task2", "task2_show"});
    EXPECT_FALSE(panelOpen());
    EXPECT_EQ(shell.count("shared_object 7"), 0);
}

TEST_F(Level7, TheScrollsAreReadInTheirInnerViews) {
    resumeAt("main2", {"obj_taken13", "obj_taken14"}, {{13, 1}, {14, 1}});
    size_t reports = shell.reports.size();
    tapVisual(room->slotView(room->slotOf(13)));
    ASSERT_EQ(room->scene(), "iner1");
    EXPECT_EQ(rec("Clue5_saw"), Value(true));
    EXPECT_EQ(rec("currentlabel"), Value("main2")) << "an inner view is never where play resumes";
    // The other Scroll pressed meanwhile: the view stays, its slot as it was.
    tapVisual(room->slotView(room->slotOf(14)));
    EXPECT_EQ(room->scene(), "iner1");
    EXPECT_FALSE(flag("Clue2_saw"));
    tap("closeBtn1");
    EXPECT_EQ(room->scene(), "main2");
    EXPECT_EQ(room->countOf(13), 1) << "the Scroll is back in its slot";
    EXPECT_GT(shell.reports.size(), reports) << "closing the view counts progress";
}

TEST_F(Level7, ObjectsOfTheButtonStackAndTheItemNames) {
    resumeAt("main3", {"obj_taken1", "obj_taken21"}, {{1, 2}, {6, 1}, {3, 1}});
    take("object22");
    EXPECT_EQ(room->countOf(1), 3) << "objects 21 to 23 are Buttons of the one stack";
    EXPECT_TRUE(flag("obj_taken22"));
    struct Case {
        const char* str3;
        int slot;
        const char* name;
    } cases[] = {
        {"", 2, "Tongs"},  {"1", 2, "Tongs"},  {"3", 2, "Tang"},      {"5", 1, "Knopf"},
        {"18", 2, "钳子"}, {"14", 3, "Botón"}, {"25", 2, "Penjepit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.str3);
        shell.str3 = c.str3;
        room->zoomin(c.slot);
        EXPECT_EQ(room->gameMc().mcGamePlayUI()->path("textbox/name_txt")->shownText(), c.name);
    }
}

// Every value is the marks times 2.222, cut to a whole number; a take counts
// from the next navigation.
TEST_F(Level7, ProgressFollowsTheMilestones) {
    start();
    EXPECT_EQ(lastReport(), 0);
    EXPECT_DOUBLE_EQ(rec("incval").asReal(), 2.222);
    tapVisual(find("Symbol7copy3_106")->find("btn"));
    closeMissions();
    take("object1");
    EXPECT_EQ(lastReport(), 0) << "the tap counts before the Button lands";
    go("main2");
    EXPECT_EQ(lastReport(), 2);
    // A resume shows the restored flags' value at once.
    again();
    resumeAt("main2", {"obj_taken1", "obj_taken2", "obj_taken3", "obj_taken21", "obj_taken13",
                       "open1", "obj_taken14", "open2", "Clue3_saw", "Clue4_saw"});
    EXPECT_EQ(lastReport(), 22);
    EXPECT_EQ(rec("pcount"), Value(int64_t(22)));
}

// ---- hints

// A few flag states of each chain, walking its rules in order: the hint a
// press gives, the scene it is given in and the key it is charged under.
TEST_F(Level7, EachChainGivesTheFirstRuleThatHolds) {
    // clang-format off
    const std::vector<HintCase> cases = {
        {"main1", {}, {}, "main1", Spot, 1, "71"},
        {"main1", {"obj_taken1", "obj_taken2"}, {}, "main1", Spot, 3, "73"},
        {"main1", {"obj_taken1", "obj_taken2", "Clue1_saw", "puzzlesolved2"}, {}, "main1", Spot,
         35, "735"},
        {"main1", {"obj_taken1", "obj_taken2", "Clue1_saw", "puzzlesolved2", "obj_taken12"}, {},
         "main1", Glow, 4, ""},
        {"main1", {"obj_taken13"}, {{13, 1}}, "main1", Item, 13, "71613"},
        {"main2", {"obj_taken21", "obj_taken3", "open1", "obj_taken13", "Clue5_saw"}, {}, "main2",
         Spot, 9, "79"},
        {"main2", {"obj_taken14"}, {{14, 1}}, "main2", Item, 14, "71614"},
        {"main2", {"obj_taken21", "obj_taken3", "open1", "obj_taken13", "Clue5_saw", "open2",
         "obj_taken14", "Clue2_saw", "Clue3_saw", "Clue4_saw", "open6", "obj_taken7"}, {}, "main2",
         Glow, 4, ""},
        {"main2", {"obj_taken21", "obj_taken3", "open1", "obj_taken13", "Clue5_saw", "open2",
         "obj_taken14", "Clue2_saw", "Clue3_saw", "Clue4_saw", "open6", "obj_taken7",
         "obj_taken15"}, {}, "main2", Glow, 5, ""},
        {"main3", {"obj_taken22", "obj_taken4", "Clue4_saw1", "puzzlesolved3", "obj_taken8",
         "puzzlesolved1", "obj_taken15", "obj_taken17", "obj_taken3"}, {{3, 1}}, "main3", Item, 3,
         "71603"},
        // The four Buttons on the box, Scroll 14 not taken: no page, the way back (the Body).
        {"main3", {"obj_taken22", "obj_taken4", "Clue4_saw1", "puzzlesolved3", "obj_taken8",
         "puzzlesolved1", "obj_taken15", "obj_taken17", "obj_taken2", "obj_taken3", "obj_taken5",
         "obj_hit2", "obj_hit3", "obj_hit4", "obj_hit5"}, {}, "main3", Glow, 5, ""},
        {"main3", {"obj_taken22", "obj_taken4", "Clue4_saw1", "puzzlesolved3", "obj_taken8",
         "puzzlesolved1", "obj_taken15", "obj_taken17", "obj_hit2", "obj_hit3", "obj_hit4",
         "obj_hit5", "Clue2_saw"}, {}, "main3", Page, 7, "71207"},
        {"main4", {"obj_taken23", "obj_taken5"}, {}, "main4", Spot, 26, "726"},
        {"main4", {"obj_taken23", "obj_taken5", "open3"}, {}, "main4", Spot, 26, "726"},
        {"main4", {"obj_taken23", "obj_taken5", "open3", "obj_taken16", "puzzlesolved1",
         "puzzlesolved4", "obj_taken10", "open4", "obj_taken9", "obj_hit17", "obj_taken11",
         "obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9", "obj_hit10", "obj_hit11"}, {}, "main4",
         Glow, 5, ""},
        {"main5", {"obj_taken18"}, {{18, 1}}, "main5", Item, 18, "71618"},
        {"main5", {}, {}, "main5", Glow, 5, ""},
        {"zoom8", {}, {}, "zoom8", Glow, 1, "71801"},
        {"zoom8", {"Clue1_saw"}, {}, "zoom8", Glow, 1, "71801"},
        {"zoom9", {"Clue1_saw", "Clue1_saw1", "puzzlesolved1", "obj_taken15"}, {{15, 1}}, "zoom9",
         Item, 15, "71615"},
        {"zoom9", {"Clue1_saw", "Clue1_saw1", "puzzlesolved1", "obj_taken15", "obj_hit15", "open2",
         "obj_taken14", "Clue2_saw"}, {}, "zoom9", Page, 2, "71202"},
        {"zoom10", {}, {}, "zoom10", Page, 3, "71203"},
        {"zoom11", {}, {}, "main3", Spot, 18, "718"},
        {"zoom13", {}, {}, "main4", Spot, 26, "726"},
        {"zoom13", {"open3", "obj_taken16", "obj_hit16"}, {}, "zoom13", Glow, 2, "71802"},
        {"zoom13", {"open3", "obj_taken16", "obj_hit16", "open7"}, {}, "zoom13", Glow, 3, "71803"},
        {"zoom13", {"open3", "obj_taken16", "obj_hit16", "open7", "obj_taken17"}, {}, "zoom13",
         Back, 0, ""},
        {"zoom14", {}, {}, "main2", Spot, 11, "711"},
        {"zoom15", {"Clue1_saw"}, {}, "main4", Spot, 27, "727"},
        {"zoom17", {"Clue4_saw", "Clue4_saw1"}, {}, "zoom17", Page, 5, "71205"},
        {"zoom19", {"obj_taken6"}, {{6, 1}}, "zoom19", Item, 6, "71606"},
        {"zoom19",
         {"obj_taken2", "obj_taken3", "obj_taken4", "obj_taken5", "obj_hit5", "obj_hit2"},
         {{3, 1}, {4, 1}}, "main3", Item, 3, "71603"},
        {"zoom20", {"obj_taken1", "obj_taken21", "obj_taken22", "obj_taken23"}, {{1, 4}}, "zoom20",
         Item, 1, "71601"},
        {"zoom20", {"obj_taken1", "obj_taken21", "obj_taken22", "obj_taken23", "obj_hit1"}, {},
         "zoom20", Page, 6, "71206"},
        {"iner1", {"obj_taken13", "obj_taken5"}, {{13, 1}, {5, 1}}, "main3", Item, 5, "71605"},
        {"iner1", {"obj_taken13"}, {{13, 1}}, "main1", Spot, 2, "72"},
        {"iner2", {"obj_taken14", "Clue1_saw"}, {{14, 1}}, "main4", Spot, 27, "727"},
        {"zoom1", {}, {}, "zoom1", None, 0, ""},
    };
    // clang-format on
    expectHints(cases);
}

// A close-up whose goals are all met gives nothing and costs nothing (its
// goals met while it shows: solved and not yet left); zoom1 has no chain.
TEST_F(Level7, AChainWhoseGoalsAreMetGivesNothing) {
    struct Case {
        const char* scene;
        std::vector<std::string> met;
    } cases[] = {
        {"zoom1", {}},
        {"zoom10", {"open6"}},
        {"zoom12", {"Clue4_saw1", "puzzlesolved4"}},
        {"zoom15", {"Clue1_saw", "Clue1_saw1", "puzzlesolved1"}},
        {"zoom18", {"Clue1_saw", "puzzlesolved1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        again();
        resumeAt(c.scene, {});
        for (const auto& f : c.met) room->data().set(f, Value(true));
        pressHint();
        advance(600);
        EXPECT_TRUE(shell.hintRequests.empty());
        EXPECT_EQ(room->scene(), c.scene);
        for (const char* o : {"BGHintpath_mc", "FreeZoomHintpath_mc", "DownHintpath_mc",
                              "InvenHintpath_mc", "mcHintContainer"})
            EXPECT_FALSE(room->hintOverlay(o)->visible()) << o;
    }
}

// The music box's chain reads its lid: shut, the charged glow on it; opened
// in this visit, the next clue's spot.
TEST_F(Level7, TheMusicBoxChainReadsItsLid) {
    struct Case {
        std::vector<std::string> flags;
        bool open;
        const char* after;
        int kind;  // 2 spot, 3 glow
        int number;
    } cases[] = {
        {{"Clue1_saw"}, false, "zoom8", 3, 1},
        {{"Clue1_saw"}, true, "main4", 2, 27},
        {{"Clue1_saw", "Clue1_saw1"}, true, "main3", 2, 20},
        {{"Clue1_saw", "Clue1_saw1", "puzzlesolved1"}, true, "zoom8", 3, 1},
    };
    for (const auto& c : cases) {
        again();
        resumeAt("zoom8", c.flags);
        if (c.open) {
            tapVisual(find("s1")->find("mc"));
            advance(300);
            ASSERT_EQ(frameOf("s1"), 5);
        }
        pressHint();
        ASSERT_EQ(shell.hintRequests.size(), 1u);
        shell.payHint();
        advance(600);
        EXPECT_EQ(room->scene(), c.after);
        EXPECT_EQ(room->hintPick().ComeId, c.kind);
        EXPECT_EQ(c.kind == 2 ? room->hintPick().HID : room->hintPick().DummyNo, c.number);
    }
}

// A rule that leaves the inner view first: the Scroll's slot shows it again,
// the room is shown before the charge, and stays when the charge fails.
TEST_F(Level7, AnInnerViewRuleLeavesTheViewBeforeTheCharge) {
    resumeAt("main2", {"obj_taken13", "obj_taken5"}, {{13, 1}, {5, 1}});
    int slot = room->slotOf(13);
    tapVisual(room->slotView(slot));
    ASSERT_EQ(room->scene(), "iner1");
    pressHint();
    ASSERT_EQ(shell.hintRequests.size(), 1u);
    EXPECT_EQ(room->scene(), "main3");
    EXPECT_EQ(room->slotView(slot)->child("icon")->currentFrame(), 13)
        << "the Scroll shows in its slot again";
    shell.declineHint();
    advance(600);
    EXPECT_EQ(room->scene(), "main3");
    EXPECT_FALSE(room->hintOverlay("InvenHintpath_mc")->visible());
    // Paid once, spot 27 is free from every scene that names it.
    again();
    resumeAt("main4", {"obj_taken23", "obj_taken5", "open3", "obj_taken16"});
    pressHint();
    shell.payHint();
    advance(600);
    ASSERT_EQ(room->hintPick().HID, 27);
    for (const char* s : {"zoom15", "zoom9"}) {
        room->data().set("Clue1_saw", Value(true));
        room->showScene(s);
        shell.hintRequests.clear();
        pressHint();
        EXPECT_TRUE(shell.hintRequests.empty()) << s;
        EXPECT_EQ(room->hintPick().HID, 27) << s;
        EXPECT_EQ(room->scene(), "main4") << s;
    }
}

}  // namespace
}  // namespace bv::test
