// Level 4 as shipped (levels/level04) on the room engine, with the real
// common UI module: the drops and answers that must refuse, the props that
// rebuild from their flags (the mirrors, the chest, the gate among them), the
// Paper's view, the Diamond chest's pause and the hint chains. The whole way
// through is the level's scripts (scripts/level04*.script).
#include "runtime/strings.h"
#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

using Level4 = ShippedLevel<4>;

// Four starts follow one another, and each depends on what the one before left: a blank first
// start, a return with a clue seen but nothing taken, then one kept record started twice, by
// Continue and by Play. The steps can't be reordered, because main5 is not on show until the note
// has been read, and both the clue and object9 are reached through main5.
TEST_F(Level4, AFirstStartAndWhatTheRecordKeeps) {
    start();
    ASSERT_EQ(room->scene(), "main1");
    EXPECT_EQ(rec("saveCheck"), Value(true));
    EXPECT_EQ(lastReport(), 0);
    EXPECT_FALSE(find("main5")) << "the ways on show once the note was read";
    EXPECT_FALSE(find("main8"));
    // One tap on the note does two things at once: it brings up the missions panel and puts the
    // ways to main5 and main8 on show. Mission 1 must still be undone at this point, so the panel
    // opening is no sign that a mission was completed.
    tapVisual(find("Symbol7copy3_83")->find("btn"));
    EXPECT_TRUE(room->roomClip()->find("taskcompl")->visible()) << "the note opens the missions";
    EXPECT_FALSE(flag("task1"));
    EXPECT_TRUE(find("main5"));
    EXPECT_TRUE(find("main8"));
    closeMissions();
    EXPECT_EQ(rec("open5"), Value(true));
    // A clue seen, nothing taken: Continue is there; Play is a new game, the
    // note to read again (the engine's Play always starts afresh).
    go("main5");
    EXPECT_EQ(rec("Clue1_saw"), Value(true));
    // The record holds Clue1_saw and open5 by now, so the checks after play() show that Play drops
    // them. On a record that was still blank the same checks would pass without proving anything.
    leaveAndComeBack();
    ASSERT_TRUE(find("continue_btn"));
    play();
    EXPECT_FALSE(flag("Clue1_saw"));
    EXPECT_FALSE(flag("open5"));
    EXPECT_TRUE(find("Symbol7copy3_83")->visible());
    // One take: Continue resumes where the player was; Play discards the record.
    tapVisual(find("Symbol7copy3_83")->find("btn"));
    closeMissions();
    go("main5");
    take("object9");
    // A taken item needs time to land before its effects can be read. In the next test the Plier
    // is still in flight at 200 ms and its mission is done at 600 ms, so this wait covers the
    // whole flight before the record is looked at.
    advance(600);
    EXPECT_EQ(rec("saved"), Value("saved"));
    // The record is fetched before again() and then put into shell.games[4] before each of the
    // next two starts, so both begin from the same state. The results differ by the button alone:
    // Continue gives main5 with one of item 9, Play gives main1 with none and its flags cleared.
    Value kept = room->record();
    again();
    shell.games[4] = kept;
    start("continue_btn");
    EXPECT_EQ(room->scene(), "main5");
    EXPECT_EQ(room->countOf(9), 1);
    again();
    shell.games[4] = kept;
    start("play_btn");
    EXPECT_EQ(room->scene(), "main1");
    EXPECT_EQ(room->countOf(9), 0);
    EXPECT_FALSE(flag("obj_taken9"));
    EXPECT_FALSE(flag("Clue1_saw"));
}

// Taking the Plier is mission 1, when it lands; a record left between the
// take and its mission has it done at the next start. Neither ends the level.
TEST_F(Level4, ThePlierIsMissionOne) {
    // puzzlesolved1 makes the drawers open from the start, so object3 can be taken without working
    // the puzzle. The take is a bare tap followed by two separate waits, 200 ms and then 400 ms,
    // so that the state halfway through the flight can be checked as well as the state after it.
    resumeAt("zoom4", {"puzzlesolved1"});
    tap("object3");
    advance(200);
    EXPECT_FALSE(flag("task1")) << "the Plier is still in flight";
    advance(400);
    EXPECT_TRUE(flag("task1"));
    EXPECT_EQ(rec("task1"), Value(true));
    closeMissions();
    // task1_show is checked after the panel has been closed, while task1 is in the record as soon
    // as the item lands. The pair lets a later start tell a mission that is done from one whose
    // panel the player has also dismissed.
    EXPECT_EQ(rec("task1_show"), Value(true));
    EXPECT_EQ(room->scene(), "zoom4");

    again();
    // This record has the item and obj_taken3 but no task1, which is what an exit during the
    // flight would leave. The start itself must complete the mission and write it to the record.
    // Since task2 is not done, closing the panel leaves the player in main2 and does not lead to
    // the end.
    resumeAt("main2", {"puzzlesolved1", "obj_taken3"}, {{3, 1}});
    EXPECT_TRUE(flag("task1"));
    EXPECT_EQ(rec("task1"), Value(true));
    closeMissions();
    EXPECT_EQ(room->scene(), "main2");
}

TEST_F(Level4, ItemsObjectsAndTheirNames) {
    // The level is loaded but not started: these checks read the definition alone and need no
    // scene, record or play.
    loadLevel();
    const LevelDef& d = room->def();
    // The three gate Keys are one stack; the other Keys each their own item.
    EXPECT_EQ(d.itemForObject(7), 7);
    // Objects 7, 71 and 72 lie in different places and have their own obj_taken flags, yet all of
    // them add to item 7. Taking the three gives a count of 3 in one slot, which is the count the
    // gate asks for. A separate item for any of them would leave the gate shut for good.
    EXPECT_EQ(d.itemForObject(71), 7);
    EXPECT_EQ(d.itemForObject(72), 7);
    EXPECT_EQ(d.itemForObject(14), 14);
    EXPECT_TRUE(d.item(7)->stack);
    EXPECT_FALSE(d.item(14)->stack);
    // The middle value picks the language in which the name is given: "1" is English here, "2"
    // Arabic, "5" German and "18" Chinese. The rows sample different items, so a table shifted by
    // one item or one language would show up.
    expectItemNames({{7, "", "Key"},
                     {7, "1", "Key"},
                     {9, "1", "Barrel Opener"},
                     {13, "2", "مغناطيس"},
                     {10, "5", "Schraubenzieher"},
                     {11, "18", "纸条"}});
}

// Each row gives the scene, the flags set, the items held, the item dropped, its target and the
// flag that must stay unset. In the opened barrel row obj_hit9 is already set and could show
// nothing, so the row watches obj_hit13, the flag of the next step on the same barrel. The gate is
// tried with one Key and with two, to hold the limit at exactly three; the door rows swap Keys 2
// and 4 between the two doors, so that a rule accepting any Key would fail.
TEST_F(Level4, DropsThatDoNotFitLeaveTheItemAndTheTarget) {
    // clang-format off
    const std::vector<DropCase> cases = {
        {"the Magnet on the barrel still shut", "zoom1", {"obj_taken13"}, {{13, 1}}, 13, "parel",
         "obj_hit13"},
        {"the Barrel Opener on the opened barrel", "zoom1", {"obj_hit9"}, {{9, 1}}, 9, "parel",
         "obj_hit13"},
        {"two gate Keys on the gate", "main9", {}, {{7, 2}}, 7, "gate", "obj_hit7"},
        {"one gate Key on the gate", "main9", {}, {{7, 1}}, 7, "gate", "obj_hit7"},
        {"the granary Key on the mill door", "zoom3", {}, {{2, 1}}, 2, "door3", "obj_hit4"},
        {"the mill Key on the granary door", "zoom2", {}, {{4, 1}}, 4, "door2", "obj_hit2"},
        {"the Hammer on the soil", "main8", {}, {{8, 1}}, 8, "soil", "obj_hit1"},
        {"a gate Key in the key cupboard", "zoom11", {}, {{7, 1}}, 7, "self1", "obj_hit14"},
        {"the Shovel in the chest", "zoom12", {}, {{1, 1}}, 1, "box", "obj_hit5"},
    };
    // clang-format on
    expectDrops(cases, 200);
    // Three in one stack open it, and one of them is used.
    again();
    resumeAt("main9", {}, {{7, 3}});
    // The record has neither the Plier nor task1, so the gate and mission 2 do not wait for
    // mission 1. The 700 ms cover the drop and the booking of task2, which comes without any
    // further tap.
    use(7, "gate", 700);
    EXPECT_TRUE(flag("obj_hit7"));
    EXPECT_EQ(room->countOf(7), 2);
    EXPECT_TRUE(flag("task2"));
}

// The same message clip is followed through three moments: playing after a wrong drop, back at
// rest, and still at rest after the right drop. Frame 1 is its resting state, so any higher frame
// means that the message is showing.
TEST_F(Level4, AClosedPropSaysWhatItNeedsButNotWhenItOpens) {
    struct Case {
        const char* scene;
        const char* prop;
        const char* message;
        int item;  // the item that opens it
    } cases[] = {{"main8", "soil", "soil/tx", 1},
                 {"zoom2", "door2", "door2/tx", 2},
                 {"zoom3", "door3", "door3/tx", 4},
                 {"zoom1", "parel", "ttx", 9}};
    // Each prop gets a fresh room, because the right drop at the end of a turn opens the prop and
    // sets its flag. Both items are held from the start, so the wrong and the right drop happen in
    // one visit and on the same clip.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prop);
        again();
        resumeAt(c.scene, {}, {{c.item, 1}, {14, 1}});
        use(14, c.prop, 100);  // a Key that fits nothing here
        // The part after the slash is the name looked up in the scene. For "soil/tx" the slash is
        // at 4, so the name starts at 5 and is "tx". "ttx" has no slash: find returns npos, adding
        // 1 wraps it to 0, and the whole string is kept.
        VisualPtr m = room->sceneVisual()->find(
            std::string(c.message).substr(std::string(c.message).find('/') + 1));
        ASSERT_TRUE(m);
        EXPECT_GT(m->currentFrame(), 1) << "the wrong drop shows the message";
        // The message has to run out before the right item is dropped. Otherwise a frame above 1
        // in the last check could be the old message still playing, and not one raised by the drop
        // that opens the prop.
        advance(2000);
        EXPECT_EQ(m->currentFrame(), 1);
        use(c.item, c.prop, 100);
        EXPECT_EQ(m->currentFrame(), 1) << "the drop that opens it shows none";
    }
}

// Each puzzle with a wrong answer, its answer without its clue, and its answer.
TEST_F(Level4, APuzzleOpensOnlyOnItsAnswerWithItsClue) {
    // clang-format off
    const std::vector<PuzzleCase> cases = {
        {"drawers 4, 6, 2", "zoom4", {"Clue1_saw"}, "draw1_88", Input::Taps, {3, 5, 1},
         "puzzlesolved1", true, "", {{11, 1}}},
        {"drawers 4, 6, 2 before the kitchen", "zoom4", {}, "draw1_88", Input::Taps, {3, 5, 1},
         "puzzlesolved1", false, "", {{11, 1}}},
        {"drawers 4, 6, 1", "zoom4", {"Clue1_saw"}, "draw1_88", Input::Taps, {3, 5, 0},
         "puzzlesolved1", false, "", {{11, 1}}},
        {"drawers: past the last face back to 1", "zoom4", {"Clue1_saw"}, "draw1_88", Input::Taps,
         {12, 14, 10}, "puzzlesolved1", true, "", {{11, 1}}},
        {"toolbox 3, 8, 5", "zoom6", {"Clue4_saw"}, "Symbol11_97", Input::Taps, {2, 7, 4},
         "puzzlesolved4", true, "", {{11, 1}}},
        {"toolbox without the plate's code", "zoom6", {}, "Symbol11_97", Input::Taps, {2, 7, 4},
         "puzzlesolved4", false, "", {{11, 1}}},
        {"cabinet 4, 10, 6, 3", "zoom7", {"Clue5_saw"}, "Symbol11copy2_102", Input::Taps,
         {3, 9, 5, 2}, "puzzlesolved5", true, "", {{11, 1}}},
        {"cabinet 4, 1, 6, 3", "zoom7", {"Clue5_saw"}, "Symbol11copy2_102", Input::Taps,
         {3, 0, 5, 2}, "puzzlesolved5", false, "", {{11, 1}}},
        {"post box 7, 3, 5, 6", "zoom13", {"Clue6_saw"}, "Symbol11copy4_138", Input::Taps,
         {6, 2, 4, 5}, "open2", true, "", {{11, 1}}},
        {"post box before the back yard", "zoom13", {}, "Symbol11copy4_138", Input::Taps,
         {6, 2, 4, 5}, "open2", false, "", {{11, 1}}},
        {"board as the sampler", "main2", {"Clue2_saw"}, "Symbol26_91", Input::Presses,
         {5, 6, 7, 8, 11, 12, 14, 16, 17, 20}, "puzzlesolved2", true, "", {{11, 1}}},
        {"board as the sampler, before the loft", "main2", {}, "Symbol26_91", Input::Presses,
         {5, 6, 7, 8, 11, 12, 14, 16, 17, 20}, "puzzlesolved2", false, "", {{11, 1}}},
        {"board with one tile too many", "main2", {"Clue2_saw"}, "Symbol26_91", Input::Presses,
         {1, 5, 6, 7, 8, 11, 12, 14, 16, 17, 20}, "puzzlesolved2", false, "", {{11, 1}}},
        {"board with a tile turned back", "main2", {"Clue2_saw"}, "Symbol26_91", Input::Presses,
         {9, 5, 6, 7, 8, 11, 12, 14, 16, 17, 9, 20}, "puzzlesolved2", true, "", {{11, 1}}},
        {"control box 2, 3, 6, 7, 9", "zoom8", {"Clue3_saw"}, "Symbol11copy3_109", Input::Presses,
         {2, 3, 6, 7, 9}, "puzzlesolved3", true, "", {{11, 1}}},
        {"control box: a wrong press starts nothing", "zoom8", {"Clue3_saw"}, "Symbol11copy3_109",
         Input::Presses, {2, 3, 1, 6, 7, 9}, "puzzlesolved3", false, "", {{11, 1}}},
        {"control box: 10 is not 1", "zoom8", {"Clue3_saw"}, "Symbol11copy3_109", Input::Presses,
         {2, 3, 6, 7, 10}, "puzzlesolved3", false, "", {{11, 1}}},
        {"control box: after a wrong press, from the start", "zoom8", {"Clue3_saw"},
         "Symbol11copy3_109", Input::Presses, {10, 2, 3, 6, 7, 9}, "puzzlesolved3", true, "",
         {{11, 1}}},
        {"control box before the board", "zoom8", {}, "Symbol11copy3_109", Input::Presses,
         {2, 3, 6, 7, 9}, "puzzlesolved3", false, "", {{11, 1}}},
        {"chest: 2, 1, 2, 2 then 1, 2, 1, 2", "zoom12", {"obj_hit5", "obj_hit12", "Clue8_saw"},
         "box", Input::Presses, {2, 1, 2, 2, 1, 2, 1, 2}, "puzzlesolved6", false, "", {{11, 1}}},
        {"chest: 2, 1, 2, 1, 2", "zoom12", {"obj_hit5", "obj_hit12", "Clue8_saw"}, "box",
         Input::Presses, {2, 1, 2, 1, 2}, "puzzlesolved6", true, "", {{11, 1}}},
        {"chest before the plaque", "zoom12", {"obj_hit5", "obj_hit12"}, "box", Input::Presses,
         {2, 1, 2, 1, 2}, "puzzlesolved6", false, "", {{11, 1}}},
        {"shed 5, 1, 4, 2, 3", "main8", {"Clue7_saw"}, "Symbol2_130", Input::Presses,
         {5, 1, 4, 2, 3}, "puzzlesolved7", true, "", {{11, 1}}},
        {"shed before the Paper was read", "main8", {}, "Symbol2_130", Input::Presses,
         {5, 1, 4, 2, 3}, "puzzlesolved7", false, "", {{11, 1}}},
        {"shed: a press past the answer", "main8", {}, "Symbol2_130", Input::Presses,
         {5, 1, 4, 2, 3, 5}, "puzzlesolved7", false, "", {{11, 1}}},
    };
    // clang-format on
    expectPuzzles(cases, 1000, [&](const PuzzleCase& c) {
        // Runs for the table's rows after their input. In Taps rows the numbers are taps on each
        // dial in turn, counted from face 1, so 3, 5, 1 show 4, 6, 2. The drawers have nine faces:
        // 12, 14 and 10 taps go once round and show 4, 6, 2 again. In Presses rows the numbers are
        // the buttons themselves. On the tile board a second press turns a tile back, so the two
        // presses of 9 cancel out.
        VisualPtr clip = find(c.clip);
        ASSERT_TRUE(clip);
        // An opened clip rests on its last frame, and a refused one must stop short of it; the
        // comparison covers both through c.opens. The first chest row shows how strict a refusal
        // is: 2, 1, 2, 2, 1, 2, 1, 2 ends in the full answer 2, 1, 2, 1, 2 and still fails. The
        // fourth press is wrong and does not count as the first of a new try, so the last three
        // presses are just the beginning of one.
        EXPECT_EQ(clip->currentFrame() == clip->totalFrames(), c.opens) << "opened";
        // Only the shed's lock takes the Paper.
        EXPECT_EQ(room->countOf(11), c.opens && std::string(c.clip) == "Symbol2_130" ? 0 : 1);
    });
}

// Each row enters a scene with flags already set and expects the finished look at once, with no
// animation to wait for. After the frames come the names that must be absent and the flags that
// the visit itself sets. A door swaps its ways: in main1 main2 is absent until obj_hit2 is set,
// and then zoom2 is absent instead. The chestview frames separate the two half-filled states, 2
// for obj_hit5 alone and 3 for obj_hit12 alone, before 4 for both, 5 for solved and 6 for emptied.
TEST_F(Level4, PropsShowWhatTheirFlagsSay) {
    // clang-format off
    const std::vector<PropCase> cases = {
        {"", "main1", {}, {{"doorcopy_11", 1}, {"milldoorcopy2_20", 1}}, {}, {"main2", "main4"}},
        {"", "main1", {"obj_hit2"}, {{"doorcopy_11", 5}, {"milldoorcopy2_20", 1}}, {},
         {"zoom2", "main4"}},
        {"", "main1", {"obj_hit4", "obj_taken2"}, {{"doorcopy_11", 1}, {"milldoorcopy2_20", 5}},
         {}, {"zoom3", "zoom1"}},
        {"", "zoom1", {"obj_hit9"}, {{"parel", 5}}},
        {"", "zoom1", {"obj_hit9", "obj_hit13"}, {{"parel", 31}}},
        {"", "zoom1", {"obj_hit9", "obj_hit13", "obj_taken2"}, {{"parel", 31}}, {}, {"object2"}},
        {"", "zoom2", {"obj_hit2"}, {{"door2", 5}}},
        {"", "main6", {"obj_hit6"}, {{"door1", 5}}},
        {"", "main6", {"puzzlesolved6"}, {}, {}, {"zoom10"}},
        {"", "main8", {"obj_hit1", "obj_taken12"}, {{"soil", 5}}, {}, {"object12"}},
        {"", "main3", {"obj_hit8"}, {{"self", 5}}},
        {"", "zoom5", {"obj_hit3", "obj_taken4"}, {{"fan", 5}}, {}, {"object4"}},
        {"", "zoom9", {"obj_hit10"}, {{"plate", 5}}, {}, {}, {"Clue4_saw"}},
        {"", "zoom11", {"obj_hit14"}, {{"self1", 5}}, {}, {}, {"Clue5_saw"}},
        {"", "main5", {"open1"}, {{"Symbol2_112", 5}}},
        {"", "main2", {"puzzlesolved2"}, {{"Symbol26_91", 5}}, {}, {}, {"Clue3_saw"}},
        {"", "main8", {"puzzlesolved7", "obj_taken72"}, {{"Symbol2_130", 15}}, {}, {"object72"}},
        {"", "zoom13", {"open2"}, {{"Symbol11copy4_138", 5}}},
        {"", "main4", {"puzzlesolved4", "obj_taken8"}, {}, {}, {"zoom9", "zoom8"}},
        {"", "main7", {"puzzlesolved5", "obj_taken71"}, {}, {}, {"zoom11", "zoom12"}},
        // The chest: each Diamond seated shows at once; both, its buttons; solved, open.
        {"", "zoom12", {"obj_hit5"}, {{"box", 1}, {"d1", 10}, {"d2", 1}}},
        {"", "zoom12", {"obj_hit12"}, {{"box", 1}, {"d1", 1}, {"d2", 10}}},
        {"", "zoom12", {"obj_hit5", "obj_hit12"}, {{"box", 3}}},
        {"", "zoom12", {"obj_hit5", "obj_hit12", "puzzlesolved6"}, {{"box", 5}}},
        // What stands under a room's spot follows play, and stays when the spot goes.
        {"", "main2", {}, {{"drawersview", 1}}},
        {"", "main2", {"puzzlesolved1"}, {{"drawersview", 2}}},
        {"", "main2", {"puzzlesolved1", "obj_taken3"}, {{"drawersview", 3}}, {}, {"zoom4"}},
        {"", "main4", {}, {{"plateview", 1}}},
        {"", "main4", {"obj_hit10"}, {{"plateview", 2}}},
        {"", "main4", {"obj_hit10", "puzzlesolved4"}, {{"plateview", 2}}, {}, {"zoom9"}},
        {"", "main7", {}, {{"chestview", 1}}},
        {"", "main7", {"obj_hit5"}, {{"chestview", 2}}},
        {"", "main7", {"obj_hit12"}, {{"chestview", 3}}},
        {"", "main7", {"obj_hit5", "obj_hit12"}, {{"chestview", 4}}},
        {"", "main7", {"obj_hit5", "obj_hit12", "puzzlesolved6"}, {{"chestview", 5}}},
        {"", "main7", {"obj_hit5", "obj_hit12", "puzzlesolved6", "obj_taken71"},
         {{"chestview", 6}}, {}, {"zoom12"}},
    };
    // clang-format on
    expectProps(cases);
}

// Diamonds in either order: the first plays its socket only, the chest turns
// to its buttons 300 ms after the second; left within the pause, it does so
// at the next visit, and nothing locks.
TEST_F(Level4, TheChestTurnsToItsButtonsAfterTheSecondDiamond) {
    // The two cases differ in which socket the first Diamond fills: item 5 belongs to d1 and item
    // 12 to d2, whatever the order of the drops.
    struct Case {
        int first, second;
        const char* firstSocket;
    } cases[] = {{5, 12, "d1"}, {12, 5, "d2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        again();
        resumeAt("zoom12", {}, {{c.first, 1}, {c.second, 1}});
        // The wait is longer than the 300 ms pause on purpose. If the first Diamond alone started
        // the turn, the box would have left frame 1 by 400 ms. Its socket has reached frame 10 in
        // that time.
        use(c.first, "box", 400);
        EXPECT_EQ(frameOf("box"), 1);
        EXPECT_EQ(room->sceneVisual()->find(c.firstSocket)->currentFrame(), 10);
        // The pause is caught from both sides: at 250 ms the box must still be at 1, and 200 ms
        // later, at 450 ms in all, it must be at 3. A change to the pause in the level has to stay
        // between these two times or move them as well.
        use(c.second, "box", 250);
        EXPECT_EQ(frameOf("box"), 1) << "the pause";
        advance(200);
        EXPECT_EQ(frameOf("box"), 3);
        EXPECT_FALSE(room->data().locked());
    }
    again();
    // One Diamond is already seated by its flag, so a single drop starts the pause. The scene is
    // left at 250 ms, before the turn is due, and the 1000 ms in main7 run well past that moment.
    // The room must be unlocked there, or the player could do nothing more. On return the box gets
    // frame 3 from its two flags and not from the turn that was cut short.
    resumeAt("zoom12", {"obj_hit5"}, {{12, 1}});
    use(12, "box", 250);
    back("main7");
    advance(1000);
    EXPECT_FALSE(room->data().locked());
    go("zoom12");
    EXPECT_EQ(frameOf("box"), 3);
}

// The gate opened and the level left before the missions panel was closed:
// the next start ends the level. Left during the gate's opening, the next
// start finds it open and its panel up; closing it ends the level.
TEST_F(Level4, TheGateOpenedLastTimeEndsTheLevelAtTheNextStart) {
    // The last argument is the scene expected after the start, which here is "end" although the
    // record says main9. With task2 already in the record no panel comes up again: the level
    // closes straight away, books its completion once and clears the record.
    resumeAt("main9", {"task1", "task1_show", "obj_hit7", "task2"}, {}, "end");
    EXPECT_EQ(shell.count("shared_object 4"), 1) << "the completion is booked";
    EXPECT_EQ(rec("saveCheck"), Value()) << "and the record emptied";

    again();
    // The first half has already booked one completion. The list of calls is emptied so that the
    // count of 1 at the end belongs to this second start alone.
    shell.calls.clear();
    // Here obj_hit7 is set but task2 is not, as when the player leaves while the gate is moving.
    // The start shows the gate at frame 16, its open state, and completes the mission itself. This
    // time the end waits for the panel to be closed.
    resumeAt("main9", {"task1", "task1_show", "obj_hit7"});
    EXPECT_EQ(frameOf("gate"), 16);
    EXPECT_TRUE(flag("task2"));
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
    EXPECT_EQ(shell.count("shared_object 4"), 1);
}

// The Paper read from any scene: its view gives clue 7, takes no drop and
// returns to the scene it was opened from, the Paper back in its slot.
TEST_F(Level4, ThePaperIsReadWhereverItIsHeld) {
    // The mill Key is held as well because zoom3 is where it fits. That makes it a fair item to
    // try in the Paper's view, where even a Key wanted by the room underneath must be refused.
    resumeAt("zoom3", {}, {{11, 1}, {4, 1}});
    inspect(11);
    ASSERT_EQ(room->scene(), "iner1");
    EXPECT_TRUE(flag("Clue7_saw"));
    // Pressed again while read, the Paper's slot keeps its empty look.
    VisualPtr paper = room->slotView(room->slotOf(11))->find("icon");
    EXPECT_EQ(paper->currentFrame(), paper->totalFrames());
    inspect(11);
    EXPECT_EQ(room->scene(), "iner1");
    EXPECT_EQ(paper->currentFrame(), paper->totalFrames()) << "the Paper's slot stays blank";
    EXPECT_EQ(rec("Clue7_saw"), Value(true));
    // While the view is open the record still names zoom3 as the player's place. The view is a
    // layer over the room and is not saved as a scene to resume in.
    EXPECT_EQ(rec("currentlabel"), Value("zoom3"));
    // The drop lands on the close button, the one target this test uses in the view. It must
    // neither use up the Key nor count as a tap, since the tap that follows is what closes the
    // view.
    use(4, "closeBtn1", 200);
    EXPECT_EQ(room->countOf(4), 1) << "nothing is used in the Paper's view";
    tap("closeBtn1");
    advance(40);
    EXPECT_EQ(room->scene(), "zoom3");
    EXPECT_TRUE(room->slotView(room->slotOf(11))->visible());
    // Three things have to come back together when the view closes: the slot is visible, its icon
    // leaves the blank frame, and the count is still 1. Reading the Paper does not spend it.
    EXPECT_EQ(paper->currentFrame(), 11) << "and shows the Paper again once closed";
    EXPECT_EQ(room->countOf(11), 1);
}

// The solved cabinet alone reports 0, so it is the take that counts. The report goes from 0 to 6
// with this single take, at about 3 percent for each milestone; a result near 3 would mean that
// one of the two had been lost.
TEST_F(Level4, TheFirstGateKeyIsTwoMilestones) {
    resumeAt("zoom7", {"puzzlesolved5"});
    EXPECT_EQ(lastReport(), 0);
    take("object7");
    EXPECT_EQ(lastReport(), 6);
}

// ---- hints

class Level4Hints : public Level4 {};

// A few flag states of each chain, walking its rules in order: the hint a
// press gives, the scene it is given in, and the key it is charged under.
TEST_F(Level4Hints, EachChainGivesTheFirstRuleThatHolds) {
    using Flags = std::vector<std::string>;
    // Rows give the scene of the press, the flags, the items held, the scene the hint ends in, its
    // kind, its number and its key. Keys are built from the level and the number: Spot 14 is
    // "414", Page 1 "41201", Item 11 "41611" and a charged Glow 17 "41817". Item rows end with one
    // more number that follows the scene of the hint and not the item: 13 for both items 9 and 13
    // in zoom1.
    const Flags toGranary{"obj_taken9", "obj_taken13", "obj_taken2", "obj_hit2"};
    // The two lists are shared starting points for chains whose early rules concern other parts of
    // the level. Since the first rule that holds wins, those rules must be satisfied before a
    // later one can be reached. The lists hold just the flags that matter to the chains and are
    // not complete states of play: toGranary has obj_taken2 without obj_hit9.
    const Flags toToolbox{"Clue1_saw", "obj_taken3", "obj_taken4", "obj_hit4", "obj_taken10"};
    // The first list is taken by value, so the flags are added to a copy and the shared lists stay
    // as they are for the other rows. Calls can be nested, as in the zoom10 row that joins both
    // lists and adds more.
    auto with = [](Flags a, const Flags& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // clang-format off
    const std::vector<HintCase> cases = {
        {"main1", {}, {}, "main1", Spot, 14, "414"},
        {"main1", {"obj_taken1"}, {}, "main1", Glow, 1, ""},
        {"main1", {"obj_taken1", "obj_taken10", "obj_taken13"}, {}, "main1", Spot, 1, "41"},
        {"main1", {"obj_taken1", "obj_taken2"}, {{2, 1}}, "main1", Spot, 2, "42"},
        {"main1", {"obj_taken1", "obj_taken11"}, {{11, 1}}, "main1", Item, 11, "41611", 8},
        {"main1",
         {"obj_taken1", "obj_taken12", "obj_taken13", "obj_taken2", "obj_hit2", "Clue1_saw"}, {},
         "main1", Glow, 3, ""},
        {"main1", {"obj_taken1", "obj_taken12", "obj_taken13", "obj_taken2", "obj_hit2",
         "obj_taken4", "obj_hit4", "Clue3_saw"}, {}, "main1", Glow, 4, ""},
        {"main1", {"obj_taken1", "obj_taken12", "obj_taken13"}, {}, "main1", Glow, 2, ""},
        {"main2", {"Clue1_saw"}, {}, "main2", Spot, 4, "44"},
        {"main2", {"obj_taken3", "Clue2_saw"}, {}, "main2", Page, 1, "41201"},
        {"main2", {"obj_taken3"}, {}, "main2", Glow, 5, ""},
        {"main2", {}, {}, "main2", Glow, 6, ""},
        {"main3", {"obj_taken3"}, {}, "main3", Spot, 5, "45"},
        {"main3", {"obj_taken8"}, {{8, 1}}, "main3", Item, 8, "41608", 9},
        {"main3", {"obj_hit8"}, {}, "main3", Spot, 15, "415"},
        {"main3", {}, {}, "main3", Glow, 7, ""},
        {"main4", {"Clue3_saw"}, {}, "main4", Spot, 8, "48"},
        {"main4", {"obj_taken10"}, {}, "main4", Spot, 9, "49"},
        {"main4", {}, {}, "main4", Glow, 8, ""},
        {"main5", {}, {}, "main5", Spot, 16, "416"},
        {"main5", {"obj_taken9", "obj_taken10"}, {}, "main5", Spot, 18, "418"},
        {"main5", {"obj_taken9", "obj_taken10", "obj_taken11", "Clue7_saw"}, {}, "main5", Glow, 9,
         ""},
        {"main5", {"obj_taken9", "obj_taken10", "obj_taken11", "Clue7_saw", "Clue8_saw",
         "obj_taken14", "obj_hit6", "Clue5_saw"}, {}, "main5", Glow, 10, ""},
        {"main6", {}, {}, "main6", Spot, 10, "410"},
        {"main6", {"Clue8_saw", "obj_taken6"}, {{6, 1}}, "main6", Item, 6, "41606", 10},
        {"main6", {"Clue8_saw"}, {}, "main6", Glow, 11, ""},
        {"main6", {"Clue8_saw", "obj_taken14", "obj_hit6"}, {}, "main6", Glow, 12, ""},
        {"main6", {"Clue8_saw", "obj_taken14", "obj_hit6", "Clue5_saw", "obj_taken7",
         "obj_taken71", "obj_taken72"}, {}, "main6", Glow, 11, ""},
        {"main6", {"Clue8_saw", "obj_taken14", "obj_hit6", "Clue5_saw", "obj_hit7"}, {}, "main6",
         Glow, 13, ""},
        {"main7", {"obj_taken14"}, {}, "main7", Spot, 11, "411"},
        {"main7", {"obj_taken12", "obj_taken5"}, {}, "main7", Spot, 12, "412"},
        {"main7", {}, {}, "main7", Glow, 14, ""},
        {"main8", {}, {}, "main8", Spot, 19, "419"},
        {"main8", {"obj_taken13", "obj_taken1"}, {{1, 1}}, "main8", Item, 1, "41601", 11},
        {"main8", {"obj_taken13", "obj_hit1"}, {}, "main8", Spot, 20, "420"},
        {"main8", {"obj_taken13", "obj_hit1", "obj_taken12", "Clue7_saw"}, {}, "main8", Page, 2,
         "41202"},
        {"main8", {"obj_taken13", "obj_hit1", "obj_taken12", "puzzlesolved7"}, {}, "main8", Spot,
         21, "421"},
        {"main8", {"obj_taken13", "obj_hit1", "obj_taken12", "puzzlesolved7", "obj_taken72"}, {},
         "main8", Glow, 15, ""},
        {"main9", {}, {}, "main9", Glow, 16, ""},
        {"main9", {"Clue6_saw"}, {}, "main9", Spot, 13, "413"},
        {"main9", {"Clue6_saw", "obj_taken14", "obj_taken7", "obj_taken71", "obj_taken72"},
         {{7, 3}}, "main9", Item, 7, "41607", 12},
        {"main9", {"Clue6_saw", "obj_taken14"}, {}, "main9", Glow, 16, ""},
        {"zoom1", {}, {}, "main5", Spot, 16, "416"},
        {"zoom1", {"obj_taken9"}, {{9, 1}}, "zoom1", Item, 9, "41609", 13},
        {"zoom1", {"obj_taken9", "obj_hit9", "obj_taken13"}, {{13, 1}}, "zoom1", Item, 13, "41613",
         13},
        {"zoom1", {"obj_taken9", "obj_hit9", "obj_taken13", "obj_hit13"}, {}, "zoom1", Glow, 17,
         "41817"},
        {"zoom1", {"obj_taken9", "obj_hit9", "obj_taken13", "obj_hit13", "obj_taken2"}, {},
         "zoom1", Back, 0, ""},
        {"zoom2", {"obj_taken9", "obj_taken13"}, {}, "main1", Spot, 1, "41"},
        {"zoom2", {"obj_taken9", "obj_taken13", "obj_taken2"}, {{2, 1}}, "zoom2", Item, 2, "41602",
         14},
        {"zoom2", toGranary, {}, "zoom2", Glow, 18, "41818"},
        {"zoom3", toGranary, {}, "main5", None, 0, ""},
        {"zoom3", with(toGranary, {"Clue1_saw", "obj_taken3"}), {}, "main3", Spot, 5, "45"},
        {"zoom3", with(toGranary, {"Clue1_saw", "obj_taken3", "obj_taken4"}), {{4, 1}}, "zoom3",
         Item, 4, "41604", 15},
        {"zoom3", with(toGranary, {"Clue1_saw", "obj_taken3", "obj_taken4", "obj_hit4"}), {},
         "zoom3", Glow, 19, "41819"},
        {"zoom4", {}, {}, "main5", None, 0, ""},
        {"zoom4", {"Clue1_saw"}, {}, "zoom4", Page, 3, "41203"},
        {"zoom4", {"Clue1_saw", "puzzlesolved1"}, {}, "zoom4", Glow, 20, "41820"},
        {"zoom4", {"Clue1_saw", "puzzlesolved1", "obj_taken3"}, {}, "zoom4", Back, 0, ""},
        {"zoom5", {"Clue1_saw"}, {}, "main2", Spot, 4, "44"},
        {"zoom5", {"Clue1_saw", "obj_taken3"}, {{3, 1}}, "zoom5", Item, 3, "41603", 16},
        {"zoom5", {"Clue1_saw", "obj_taken3", "obj_hit3"}, {}, "zoom5", Glow, 21, "41821"},
        {"zoom6", toToolbox, {}, "main4", Spot, 9, "49"},
        {"zoom6", with(toToolbox, {"Clue4_saw"}), {}, "zoom6", Page, 4, "41204"},
        {"zoom6", with(toToolbox, {"Clue4_saw", "puzzlesolved4"}), {}, "zoom6", Glow, 22, "41822"},
        {"zoom7", with(toToolbox, {"Clue4_saw", "obj_taken6"}), {{6, 1}}, "main6", Item, 6,
         "41606", 10},
        {"zoom7", with(toToolbox, {"Clue4_saw", "obj_taken6", "obj_hit6"}), {}, "main6", None, 0,
         ""},
        {"zoom7", with(toToolbox, {"Clue4_saw", "obj_taken6", "obj_hit6", "Clue6_saw"}), {},
         "main9", Spot, 13, "413"},
        {"zoom7", with(toToolbox,
         {"Clue4_saw", "obj_taken6", "obj_hit6", "Clue6_saw", "obj_taken14", "Clue5_saw"}), {},
         "zoom7", Page, 5, "41205"},
        {"zoom8", {"obj_taken10", "Clue4_saw", "obj_taken6", "obj_hit6"}, {}, "main7", None, 0, ""},
        {"zoom8", {"obj_taken10", "Clue4_saw", "obj_taken6", "obj_hit6", "Clue2_saw"}, {}, "main2",
         Page, 1, "41201"},
        {"zoom8", {"obj_taken10", "Clue4_saw", "obj_taken6", "obj_hit6", "Clue2_saw", "Clue3_saw"},
         {}, "zoom8", Page, 6, "41206"},
        {"zoom8", {"obj_taken10", "Clue4_saw", "obj_taken6", "obj_hit6", "Clue2_saw", "Clue3_saw",
         "puzzlesolved3"}, {}, "zoom8", Glow, 24, "41824"},
        {"zoom9", {}, {}, "main5", Spot, 17, "417"},
        {"zoom9", {"obj_taken10"}, {{10, 1}}, "zoom9", Item, 10, "41610", 17},
        {"zoom9", {"obj_taken10", "obj_hit10"}, {}, "main3", Spot, 6, "46"},
        {"zoom10", {}, {}, "main1", Spot, 14, "414"},
        {"zoom10", {"obj_taken1"}, {{1, 1}}, "main8", Item, 1, "41601", 11},
        {"zoom10", {"obj_taken1", "obj_hit1"}, {}, "main8", Spot, 20, "420"},
        {"zoom10", with(with(toGranary, toToolbox), {"obj_taken1", "obj_hit1", "obj_taken12",
         "Clue4_saw", "obj_taken6", "obj_hit6", "Clue2_saw", "Clue3_saw", "obj_taken8", "obj_hit8",
         "obj_taken5"}), {}, "main7", Spot, 12, "412"},
        {"zoom11", {}, {}, "main6", None, 0, ""},
        {"zoom11", {"Clue6_saw", "obj_taken14"}, {{14, 1}}, "zoom11", Item, 14, "41614", 18},
        {"zoom11", {"Clue6_saw", "obj_taken14", "obj_hit14"}, {}, "main3", Spot, 7, "47"},
        {"zoom12", {"obj_taken12", "obj_taken5"}, {{12, 1}, {5, 1}}, "zoom12", Item, 12, "41612",
         19},
        {"zoom12", {"obj_taken12", "obj_hit12", "obj_taken5"}, {{5, 1}}, "zoom12", Item, 5,
         "41605", 19},
        {"zoom12", {"obj_taken1", "obj_hit1"}, {}, "main8", Spot, 20, "420"},
        {"zoom12", {"obj_taken12", "obj_hit12", "obj_taken5", "obj_hit5", "obj_taken1", "obj_hit1",
         "Clue2_saw", "Clue3_saw", "obj_taken8", "obj_hit8", "Clue8_saw"}, {}, "zoom12", Page, 8,
         "41208"},
        {"zoom12", {"obj_taken12", "obj_hit12", "obj_taken5", "obj_hit5", "obj_taken1", "obj_hit1",
         "Clue2_saw", "Clue3_saw", "obj_taken8", "obj_hit8", "Clue8_saw", "puzzlesolved6"}, {},
         "zoom12", Glow, 25, "41825"},
        {"zoom13", {}, {}, "main6", None, 0, ""},
        {"zoom13", {"Clue6_saw"}, {}, "zoom13", Page, 7, "41207"},
        {"zoom13", {"Clue6_saw", "open2"}, {}, "zoom13", Glow, 26, "41826"},
        {"zoom13", {"Clue6_saw", "open2", "obj_taken14"}, {}, "zoom13", Back, 0, ""},
        {"zoom14", {}, {}, "zoom14", None, 0, ""},
        {"zoom15", {}, {}, "zoom15", None, 0, ""},
    };
    // clang-format on
    expectHints(cases);
}

// A rule that shows another scene first: the jump stands when the charge
// fails, and nothing is drawn.
TEST_F(Level4Hints, AJumpBeforeAFailedChargeStands) {
    // The state is the same as that of a zoom7 row in the table above, which ends in main6 with
    // the hint for item 6. Here the charge fails instead: the room must stay in main6, and
    // InvenHintpath_mc, the overlay of the hand path, must not appear.
    expectAJumpStandsWhenItsChargeFails("zoom7",
                                        {"Clue1_saw", "obj_taken3", "obj_taken4", "obj_hit4",
                                         "obj_taken10", "Clue4_saw", "obj_taken6"},
                                        {{6, 1}}, "main6", "InvenHintpath_mc");
}

// In the Paper's view, whatever the flags: the Paper's slot comes back, the
// view gives way to the garden, and the shed lock's page is asked for.
TEST_F(Level4Hints, ThePapersViewLeadsToTheShedLock) {
    // An empty set of flags and one from far into the level must give the same result, which shows
    // that this view does not walk the ordinary chain. The first element spells out its type
    // because the list's element type is deduced from it; the bare list after it could not supply
    // one.
    for (const std::vector<std::string>& flags :
         {std::vector<std::string>{}, {"puzzlesolved2", "obj_hit7"}}) {
        again();
        resumeAt("main3", flags, {{8, 1}, {11, 1}});
        inspect(11);
        ASSERT_EQ(room->scene(), "iner1");
        // The press alone already changes the scene, gives the slot back and sends the request, so
        // all of that is checked before anything is paid. The hint itself is drawn after
        // payHint().
        pressHint();
        EXPECT_EQ(room->scene(), "main8");
        EXPECT_TRUE(room->slotView(room->slotOf(11))->visible());
        // This has to stop the test when it fails, because the next line reads the first request.
        // Exactly one is expected: leaving the view and asking for the page must not be charged
        // separately. Key "41202" is Page 2, the same one that main8 asks for in the table.
        ASSERT_EQ(shell.hintRequests.size(), 1u);
        EXPECT_EQ(shell.hintRequests[0].key, "41202");
        shell.payHint();
        advance(600);
        EXPECT_TRUE(room->hintOverlay("mcHintContainer")->visible());
    }
}

}  // namespace
}  // namespace bv::test
