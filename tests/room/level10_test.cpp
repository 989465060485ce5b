// Level 10 as shipped (levels/level10) on the room engine, with the real
// common UI module. Its play-through and its resume are its scripts; these
// are the tables around them: the start and the record, drops and answers
// that must refuse, the missions and the escape, the inner views, the
// progress and the hint chains.
#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

std::vector<std::string> range(const std::string& prefix, int a, int b,
                               const std::string& suffix = "") {
    std::vector<std::string> out;
    for (int k = a; k <= b; ++k) out.push_back(prefix + std::to_string(k) + suffix);
    return out;
}

// Every flag of the level set, but those named.
std::vector<std::string> allBut(std::initializer_list<const char*> except) {
    std::vector<std::string> out;
    for (auto part :
         {range("puzzlesolved", 1, 8), range("obj_taken", 1, 21), range("obj_taken", 31, 40),
          range("obj_hit", 1, 21), range("Clue", 1, 8, "_saw"), range("open", 1, 10)})
        for (const auto& f : part)
            if (std::find_if(except.begin(), except.end(), [&](const char* e) { return f == e; }) ==
                except.end())
                out.push_back(f);
    return out;
}

// Its records of a game under way hold the bar's factor.
class Level10 : public ShippedLevel<10> {
protected:
    Level10() : ShippedLevel({{"incval", Value(2.94)}}) {}
};

// The escape first, then mission 1 as main4 shows its opened box: the
// panel shows both done and the bar is full, though the return's own count
// comes after the panel.
TEST_F(Level10, MissionOneAfterTheEscapeFillsTheBar) {
    resumeAt("zoom13", {"task2", "task2_show", "puzzlesolved5", "obj_taken16"});
    EXPECT_FALSE(flag("task1"));
    tap("backbtn");
    advance(40);
    ASSERT_EQ(room->scene(), "main4");
    EXPECT_TRUE(flag("task1"));
    EXPECT_TRUE(panelOpen());
    EXPECT_EQ(room->roomClip()->find("Mission1")->find("a1")->currentFrame(), 2);
    EXPECT_EQ(room->roomClip()->find("Mission2")->find("a1")->currentFrame(), 2);
    EXPECT_EQ(room->gameMc().mcGamePlayUI()->find("lbar")->currentFrame(), 100);
}

TEST_F(Level10, AFirstStartAndWhatTheRecordKeeps) {
    start();
    ASSERT_EQ(room->scene(), "main1");
    EXPECT_EQ(lastReport(), 0);
    EXPECT_FALSE(room->record().has("saved"));
    EXPECT_FALSE(room->record().has("saveCheck"));
    tapVisual(find("Symbol7copy3_102")->find("btn"));
    EXPECT_TRUE(flag("open10"));
    EXPECT_TRUE(panelOpen());
    closeMissions();
    // A clue seen, nothing taken: the next entry starts afresh, Play only.
    go("zoom3");
    EXPECT_TRUE(flag("Clue4_saw"));
    leaveAndComeBack();
    EXPECT_FALSE(find("continue_btn"));
    play();
    EXPECT_FALSE(flag("Clue4_saw"));
    EXPECT_FALSE(flag("open10"));
    EXPECT_TRUE(find("Symbol7copy3_102")->visible()) << "the note shows again";
    // One take: Continue resumes where the player was; Play discards the record.
    tapVisual(find("Symbol7copy3_102")->find("btn"));
    closeMissions();
    take("object2");
    go("zoom2");
    Value kept = room->record();
    EXPECT_EQ(rec("saved"), Value("saved"));
    EXPECT_EQ(rec("currentlabel"), Value("zoom2"));
    again();
    shell.games[10] = kept;
    loadLevel();
    enter();
    ASSERT_TRUE(find("continue_btn"));
    play("continue_btn");
    EXPECT_EQ(room->scene(), "zoom2");
    EXPECT_EQ(room->countOf(2), 1);
    EXPECT_FALSE(find("Symbol7copy3_102")) << "read once, the note stays away";
    again();
    shell.games[10] = kept;
    start("play_btn");
    EXPECT_EQ(room->scene(), "main1");
    EXPECT_EQ(room->countOf(2), 0);
    EXPECT_FALSE(flag("obj_taken2"));
}

// Drops that must not fit: the wrong item, target, picture, count or scene.
TEST_F(Level10, DropsThatDoNotFitLeaveTheItemAndTheTarget) {
    // clang-format off
    const std::vector<DropCase> cases = {
        {"three Buttons in the clock", "zoom9", {"obj_taken2", "obj_taken37", "obj_taken38"},
         {{2, 3}}, 2, "clock", "obj_hit2"},
        {"one white Flower in the cupboard", "zoom12", {"obj_taken3"}, {{3, 1}}, 3, "cub",
         "obj_hit3"},
        {"Key 9 in the cupboard before its Flowers", "zoom12", {"obj_taken9"}, {{9, 1}}, 9, "cub",
         "obj_hit9"},
        {"six Diamonds in the panel", "zoom16", {"obj_taken1", "obj_taken31", "obj_taken32"},
         {{1, 6}}, 1, "diam", "obj_hit1"},
        {"Diamond 15 in the panel", "zoom16", {"obj_taken15"}, {{15, 1}}, 15, "diam", "obj_hit1"},
        {"Key 8 in the attic door", "main2", {"obj_taken8", "obj_hit8"}, {{8, 1}}, 8, "door2",
         "obj_hit8"},
        {"Key 13 in the library door", "main1", {"obj_taken13"}, {{13, 1}}, 13, "door1",
         "obj_hit13"},
        {"the Heart on the shut carved box", "zoom5", {"obj_taken19"}, {{19, 1}}, 19, "wood",
         "obj_hit19"},
        {"the Knife on the flat rug", "main4", {"obj_taken10", "obj_hit13"}, {{10, 1}}, 10, "mat",
         "obj_hit10"},
        {"the Pencil on the shut book", "zoom6", {"obj_taken14"}, {{14, 1}}, 14, "book",
         "obj_hit14"},
        {"the Candle on the pipe", "main3", {"obj_taken21"}, {{21, 1}}, 21, "pipe", "obj_hit21"},
    };
    // clang-format on
    expectDrops(cases);
    // In the first three rooms a drop must touch its target; elsewhere a release anywhere does.
    again();
    resumeAt("main1", {"obj_taken8"}, {{8, 1}});
    use(8, "zoom3");
    EXPECT_FALSE(flag("obj_hit8"));
    use(8, "door1");
    EXPECT_TRUE(flag("obj_hit8"));
    EXPECT_EQ(frameOf("door1"), 5);
    again();
    resumeAt("zoom5", {"obj_taken19", "open5"}, {{19, 1}});
    use(19, "backbtn", 0);
    EXPECT_TRUE(flag("obj_hit19"));
}

// Each lock with its answer and its clue, with a wrong answer, and with the clue missing.
TEST_F(Level10, APuzzleOpensOnlyOnItsAnswerWithItsClue) {
    // clang-format off
    const std::vector<PuzzleCase> cases = {
        {"dials 5, 12, 2, 6", "zoom4", {"Clue1_saw"}, "Symbol2copy5_172", Input::Taps,
         {4, 11, 1, 5}, "puzzlesolved1", true, "main1", {}, "M"},
        {"dials without the clock", "zoom4", {}, "Symbol2copy5_172", Input::Taps, {4, 11, 1, 5},
         "puzzlesolved1", false, "", {}, "M"},
        {"a dial one too far", "zoom4", {"Clue1_saw"}, "Symbol2copy5_172", Input::Taps,
         {5, 11, 1, 5}, "puzzlesolved1", false, "", {}, "M"},
        {"arrows 7, 4, 2, 5", "zoom1", {"Clue2_saw"}, "directionpuz_169", Input::Taps,
         {6, 3, 1, 4}, "puzzlesolved2", true, "main1"},
        {"arrows without the niche", "zoom1", {}, "directionpuz_169", Input::Taps, {6, 3, 1, 4},
         "puzzlesolved2", false},
        {"the mosaic", "zoom7", {"Clue3_saw"}, "cluecolors_182", Input::Taps,
         {2, 2, 1, 1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 2, 1, 1}, "puzzlesolved3", true, "main2"},
        {"the mosaic with one bare tile pressed", "zoom7", {"Clue3_saw"}, "cluecolors_182",
         Input::Taps, {2, 2, 1, 1, 2, 1, 0, 1, 2, 0, 0, 1, 2, 2, 1, 1}, "puzzlesolved3", false},
        {"symbols 5, 3, 7, 6", "zoom15", {"Clue5_saw"}, "symbol_187", Input::Taps, {4, 2, 6, 5},
         "puzzlesolved5", true, "main4"},
        {"symbols before the book", "zoom15", {}, "symbol_187", Input::Taps, {4, 2, 6, 5},
         "puzzlesolved5", false},
        {"panes 4, 3, 6, 7, 3", "zoom14", {"Clue6_saw"}, "colo_186", Input::Taps, {3, 2, 5, 6, 2},
         "puzzlesolved6", true, "main4"},
        {"arrows 2, 1, 1, 2, 1", "zoom13", {"Clue7_saw"}, "lrpuz_185", Input::Presses,
         {2, 1, 1, 2, 1}, "puzzlesolved7", true, "main4"},
        {"2, 1, 2 then 2, 1, 1, 2, 1", "zoom13", {"Clue7_saw"}, "lrpuz_185", Input::Presses,
         {2, 1, 2, 2, 1, 1, 2, 1}, "puzzlesolved7", true, "main4"},
        {"arrows before the wall", "zoom13", {}, "lrpuz_185", Input::Presses, {2, 1, 1, 2, 1},
         "puzzlesolved7", false},
        {"diamonds 2, 5, 7, 4, 1, 3, 6", "zoom16", {"obj_hit1", "Clue8_saw", "obj_taken18"},
         "diam", Input::Presses, {2, 5, 7, 4, 1, 3, 6}, "puzzlesolved8", true, "main4", {{18, 1}}},
        {"diamonds before the Scroll", "zoom16", {"obj_hit1", "obj_taken18"}, "diam",
         Input::Presses, {2, 5, 7, 4, 1, 3, 6}, "puzzlesolved8", false, "", {{18, 1}}},
        {"vases 0, 5, 8, 4", "zoom11",
         {"obj_hit4", "obj_hit5", "obj_hit6", "obj_hit7", "Clue4_saw"}, "flow", Input::Taps,
         {0, 5, 8, 4}, "puzzlesolved4", true, "main3"},
        {"vases with the red button pressed", "zoom11",
         {"obj_hit4", "obj_hit5", "obj_hit6", "obj_hit7", "Clue4_saw"}, "flow", Input::Taps,
         {1, 5, 8, 4}, "puzzlesolved4", false},
        {"vases before the painting", "zoom11", {"obj_hit4", "obj_hit5", "obj_hit6", "obj_hit7"},
         "flow", Input::Taps, {0, 5, 8, 4}, "puzzlesolved4", false},
    };
    // clang-format on
    expectPuzzles(cases, 600, [&](const PuzzleCase& c) {
        if (std::string(c.clip) == "diam") {
            EXPECT_EQ(room->slotOf(18) == 0, c.opens) << "the Scroll goes with it";
        }
    });
}

// The clock: every one of its four buttons, in any order, shows the clue;
// each showing starts with none pressed.
TEST_F(Level10, TheClockGivesItsClueOnceEveryButtonWasPressed) {
    resumeAt("zoom9", {"obj_hit2"});
    EXPECT_EQ(frameOf("clock"), 5);
    press("clock", {3, 3, 3, 1, 2});
    EXPECT_FALSE(flag("Clue1_saw"));
    EXPECT_EQ(frameOf("aro"), 12);
    back("main2");
    go("zoom9");
    press("clock", {4});
    EXPECT_FALSE(flag("Clue1_saw")) << "the three before were forgotten";
    EXPECT_EQ(frameOf("aro"), 2);
    press("clock", {1, 2, 3});
    EXPECT_TRUE(flag("Clue1_saw"));
    EXPECT_EQ(frameOf("aro"), 5);
}

// Mission 1 is marked when main4 shows the Candle's cabinet again, not at the
// take; mission 2 first leaves the level open until mission 1 is marked.
TEST_F(Level10, TheMissionsAndTheWayOut) {
    resumeAt("main4", {"puzzlesolved5", "obj_taken13", "obj_hit13"});
    take("object16");
    advance(600);
    EXPECT_FALSE(flag("task1")) << "not at the take";
    go("zoom16");
    back("main4");
    EXPECT_TRUE(flag("task1"));
    EXPECT_TRUE(panelOpen());
    closeMissions();
    EXPECT_EQ(room->scene(), "main4");
    // The escape before mission 1: the panel shows mission 2 only.
    again();
    resumeAt("zoom5",
             {"obj_taken19", "open5", "puzzlesolved5", "obj_taken16", "obj_hit8", "obj_hit13"},
             {{19, 1}, {16, 1}});
    use(19, "wood");
    EXPECT_EQ(frameOf("wood"), 17);
    EXPECT_TRUE(flag("task2"));
    EXPECT_FALSE(flag("task1"));
    EXPECT_TRUE(panelOpen());
    closeMissions();
    EXPECT_EQ(room->scene(), "zoom5") << "one mission still to do";
    // The inventory is dead now; the rooms still answer their taps.
    tapVisual(room->slotView(room->slotOf(16)));
    advance(40);
    EXPECT_EQ(room->scene(), "zoom5");
    back("main2");
    go("main4");
    EXPECT_TRUE(flag("task1"));
    EXPECT_TRUE(panelOpen());
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
    EXPECT_EQ(lastReport(), 100);
}

TEST_F(Level10, TheInnerViews) {
    // The Matchbox: its Fire Stick taken, closing the view spends it.
    resumeAt("main3", {"obj_taken12"}, {{2, 1}, {12, 1}});
    inspect(12);
    ASSERT_EQ(room->scene(), "iner1");
    openOpener("Symbol183_190");
    advance(1600);
    take("object20");
    advance(600);
    EXPECT_NE(room->slotOf(12), 0);
    tap("closeBtn1");
    advance(40);
    EXPECT_EQ(room->scene(), "main3");
    EXPECT_EQ(room->slotOf(12), 0);
    EXPECT_EQ(room->slotOf(20), 2) << "the row closed up";
    // Left with the Fire Stick taken and the view open: the next start spends it.
    again();
    resumeAt("main3", {"obj_taken12", "obj_taken20"}, {{12, 1}, {20, 1}});
    EXPECT_EQ(room->slotOf(12), 0);
    // In the Candle's view: the Matchbox's slot gets its look back, the Candle's stays blank.
    again();
    resumeAt("main4", {"obj_taken12", "obj_taken16"}, {{12, 1}, {16, 1}, {20, 1}});
    inspect(16);
    ASSERT_EQ(room->scene(), "iner3");
    VisualPtr candle = room->slotView(2)->find("icon");
    EXPECT_EQ(candle->currentFrame(), candle->totalFrames());
    inspect(12);
    EXPECT_EQ(room->scene(), "iner3");
    EXPECT_EQ(room->slotView(1)->find("icon")->currentFrame(), 12);
    inspect(16);
    EXPECT_EQ(candle->currentFrame(), candle->totalFrames()) << "the viewed slot stays blank";
    use(20, "can");
    EXPECT_TRUE(flag("obj_hit20"));
    take("object21");
    advance(600);
    tap("closeBtn1");
    advance(40);
    EXPECT_EQ(room->scene(), "main4");
    EXPECT_EQ(room->slotOf(16), 0) << "the spent Candle goes";
    // The Scroll's view is its clue.
    again();
    resumeAt("main2", {"obj_taken18"}, {{18, 1}});
    inspect(18);
    EXPECT_EQ(room->scene(), "iner2");
    EXPECT_TRUE(flag("Clue8_saw"));
    EXPECT_EQ(rec("currentlabel"), Value("main2")) << "an inner view is not recorded";
}

// Every value is the marks times 2.94, cut to a whole number; a take counts
// from the next navigation.
TEST_F(Level10, ProgressFollowsTheMilestones) {
    // clang-format off
    const std::vector<ProgressCase> cases = {
        {"", {"obj_taken8"}, 2},
        {"", {"obj_taken4"}, 5},
        {"", {"obj_taken39", "obj_taken40"}, 2},
        {"", allBut({}), 99},
        {"", allBut({"obj_hit19"}), 97},
    };
    // clang-format on
    expectProgress(cases, "zoom10", "main3");
    again();
    resumeAt("main1", {});
    take("object4");
    advance(600);
    EXPECT_EQ(lastReport(), 0) << "counted before the Flower landed";
    go("zoom2");
    EXPECT_EQ(lastReport(), 5) << "Flower 4 marks two slots";
}

// ---- hints

// A few flag states of each chain, walking its rules in order: the hint a
// press gives, the scene it is given in and the key it is charged under.
TEST_F(Level10, EachChainGivesTheFirstRuleThatHolds) {
    // clang-format off
    const std::vector<HintCase> cases = {
        {"main1", {}, {}, "main1", Spot, 20, "1020"},
        {"main2", {}, {}, "main2", Spot, 24, "1024"},
        {"main3", {}, {}, "main3", Spot, 28, "1028"},
        {"main4", {}, {}, "main4", Spot, 32, "1032"},
        {"main1", allBut({}), {}, "main1", Glow, 46, ""},
        {"main2", allBut({}), {}, "main2", Glow, 1, ""},
        {"main3", allBut({}), {}, "main3", Glow, 2, ""},
        {"main4", allBut({}), {}, "main4", Glow, 1, ""},
        {"main4", {"obj_taken35"}, {}, "main4", Spot, 13, "1013"},
        {"main4", {"obj_taken35", "open4"}, {}, "main4", Spot, 13, "1013"},
        {"main4", {"obj_taken12", "obj_taken18"}, {{12, 1}, {18, 1}}, "main4", Item, 18, "101618"},
        {"main2", {"obj_taken12"}, {{12, 1}}, "main2", Item, 12, "101612"},
        {"main4", allBut({"obj_taken17"}), {}, "main4", Glow, 40, ""},
        {"zoom15", allBut({"obj_taken17", "puzzlesolved5"}), {}, "main4", Glow, 40, "101840"},
        {"zoom2", {}, {}, "zoom2", Glow, 5, "101805"},
        {"zoom5", {}, {}, "zoom5", Glow, 10, "101810"},
        {"zoom6", {}, {}, "zoom6", Glow, 11, "101811"},
        {"zoom8", {}, {}, "main1", Spot, 1, "101"},
        {"zoom9", {}, {}, "main1", Spot, 2, "102"},
        {"zoom9", {"obj_taken37", "obj_taken39", "obj_taken2", "obj_taken38"}, {{2, 4}}, "zoom9",
         Item, 2, "101602"},
        {"zoom9", {"obj_taken37", "obj_taken39", "obj_taken2", "obj_taken38", "obj_hit2"}, {},
         "zoom9", Page, 4, "101204"},
        {"zoom13", {}, {}, "main3", Spot, 10, "1010"},
        {"zoom14", {}, {}, "main1", Spot, 2, "102"},
        {"zoom1", allBut({"puzzlesolved2"}), {}, "zoom1", Page, 1, "101201"},
        {"zoom4", allBut({"puzzlesolved1"}), {}, "zoom4", Page, 2, "101202"},
        {"zoom3", allBut({"puzzlesolved4"}), {}, "main3", Spot, 11, "1011"},
        {"zoom5", allBut({"obj_hit19"}), {{19, 1}}, "zoom5", Item, 19, "101619"},
        {"zoom5", allBut({"obj_hit19", "obj_taken19"}), {}, "main3", Spot, 12, "1012"},
        {"zoom12", allBut({"obj_taken19"}), {}, "zoom12", Glow, 13, "101813"},
        {"zoom16", allBut({"obj_hit1", "puzzlesolved8"}), {{1, 7}}, "zoom16", Item, 1, "101601"},
        {"zoom2", allBut({}), {}, "zoom2", Back, 0, ""},
        {"zoom8", allBut({}), {}, "zoom8", Back, 0, ""},
        {"zoom16", allBut({"puzzlesolved8"}), {}, "zoom16", Page, 9, "101209"},
        {"iner1", {"obj_taken12"}, {{12, 1}}, "iner1", Glow, 7, "101807"},
        {"iner1", {"obj_taken12", "open7"}, {{12, 1}}, "iner1", Glow, 8, "101808"},
        {"iner2", {"obj_taken18"}, {{18, 1}}, "main1", Spot, 20, "1020"},
        {"iner3", allBut({"obj_hit17", "obj_taken21"}), {{16, 1}, {17, 1}}, "main3", Item, 17,
         "101617"},
        {"iner3", allBut({"obj_taken21"}), {{16, 1}}, "iner3", Glow, 9, "101809"},
    };
    // clang-format on
    expectHints(cases);
}

// zoom7 sends the player to see the cellar's mosaic first, charging nothing;
// a hint asked in the end scene gives nothing.
TEST_F(Level10, ShowingARoomOnlyChargesNothing) {
    resumeAt("zoom7", {"obj_taken37", "obj_taken39", "obj_taken1", "obj_taken2", "obj_taken8",
                       "obj_hit8", "obj_taken38", "Clue1_saw", "puzzlesolved1"});
    pressHint();
    EXPECT_EQ(room->scene(), "main3");
    EXPECT_TRUE(flag("Clue3_saw"));
    EXPECT_TRUE(shell.hintRequests.empty());
    EXPECT_EQ(shell.totalCoins, 50);
}

// A spot hint asked in an inner view leaves it for the spot's room and gives
// the inspected slot its look back; a way hint keeps the view and the blank slot.
TEST_F(Level10, HintsFromAnInnerViewAndTheInspectedSlot) {
    resumeAt("main1", {"obj_taken18"}, {{18, 1}});
    inspect(18);
    ASSERT_EQ(room->scene(), "iner2");
    VisualPtr icon = room->slotView(1)->find("icon");
    ASSERT_EQ(icon->currentFrame(), icon->totalFrames());
    pressHint();
    shell.payHint();
    advance(600);
    EXPECT_EQ(room->scene(), "main1");
    EXPECT_EQ(icon->currentFrame(), 18);
    again();
    resumeAt("main1", {"obj_taken12"}, {{12, 1}});
    inspect(12);
    icon = room->slotView(1)->find("icon");
    pressHint();
    shell.payHint();
    advance(600);
    EXPECT_EQ(room->scene(), "iner1");
    EXPECT_TRUE(room->hintOverlay("FreeZoomHintpath_mc")->visible());
    EXPECT_EQ(icon->currentFrame(), icon->totalFrames());
}

}  // namespace
}  // namespace bv::test
