// The puzzle kinds beyond dials and sequences, each on a tiny level of its
// own: keypads, boards of cells, sliding tiles, card pairs, dot patterns,
// counters and press-every-button devices, and the parameters stepped
// controls and sequences gained for them (buttons that turn with their
// wheel, lamps that play on every press).
#include "tests/room/support/room_fixture.h"
#include "tests/room/support/tiny_level.h"

namespace bv::test {
namespace {

// A child of a clip symbol: on pictures from..to (0: every picture).
struct Kid {
    std::string name, symbol;
    double x = 0, y = 0;
    // Both count from 1 and are inclusive, so {2, 2} means picture 2 alone.
    int from = 0, to = 0;
};

// Writes a clip symbol as JSON text. `stops` and `actions` are pasted in as they stand and must be
// valid JSON, and names are not escaped. The order of `kids` becomes the order of the children.
std::string clipSymbol(int frames, const std::string& stops, const std::vector<Kid>& kids,
                       const std::string& actions = "") {
    std::string s = "{\"frames\": " + std::to_string(frames) + ", \"stop\": " + stops +
                    ", \"shapes\": [{\"rect\": [0, 0, 600, 400], \"fill\": \"#2f3e4e\"}]";
    if (!actions.empty()) s += ", \"actions\": " + actions;
    s += ", \"children\": [";
    for (size_t i = 0; i < kids.size(); ++i) {
        const Kid& k = kids[i];
        s += (i ? ", " : "") + std::string("{\"name\": \"") + k.name + "\", \"symbol\": \"" +
             k.symbol + "\", \"at\": [" + std::to_string(k.x) + ", " + std::to_string(k.y) + "]";
        // With from at 0 the range is left out altogether, which puts the child on every picture.
        if (k.from)
            s += ", \"frames\": [" + std::to_string(k.from) + ", " + std::to_string(k.to) + "]";
        s += "}";
    }
    return s + "]}";
}

// Names `prefix<from>` to `prefix<to>` laid out in rows of `perRow`, 70 px apart.
std::vector<Kid> grid(const std::string& prefix, int from, int to, int perRow,
                      const std::string& symbol, double x0 = 20, double y0 = 20, int pFrom = 0,
                      int pTo = 0) {
    std::vector<Kid> out;
    // n runs through the names and i through the places, so the layout does not depend on where
    // the numbering starts. For N1 to N6 in rows of three, N4 has i = 3: column 0, row 1, at (20,
    // 90).
    for (int n = from, i = 0; n <= to; ++n, ++i)
        out.push_back({prefix + std::to_string(n), symbol, x0 + 70 * (i % perRow),
                       y0 + 70 * (i / perRow), pFrom, pTo});
    return out;
}

// Joins two groups of children into one clip. `a` is taken by value, so the caller's list is left
// as it was.
std::vector<Kid> operator+(std::vector<Kid> a, const std::vector<Kid>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PuzzleKinds : public RoomTest {
protected:
    TinyLevel t;

    void SetUp() override {
        RoomTest::SetUp();
        defineEngineSounds(sound);
        // resume() files its record under the same number.
        shell.ssst = 7;
        t.symbol("T_Key", boxSymbol(2, 60, 60));
    }
    // Plays the tiny level from a record that resumes in `scene` with the
    // flags given, holding the items given ({item, count}) from slot 1 on.
    void resume(const std::string& scene, std::vector<std::string> flags = {},
                std::vector<std::pair<int, int>> held = {}) {
        // Loads on every call, so changes a test makes to `t` between two resumes take effect, and
        // rows added later than this are missed.
        load(t.level, t.library);
        Value r = Value::newMap();
        r.put("saveCheck", Value(true));
        r.put("currentlabel", Value(scene));
        for (const auto& f : flags) r.put(f, Value(true));
        for (size_t i = 0; i < held.size(); ++i) {
            Value slot = Value::newList();
            slot.push(Value(true));
            // After the leading true come slot, item and count. Holding {{3, 4}} gives inv1 =
            // [true, 1, 3, 4].
            for (int64_t x : {int64_t(i + 1), int64_t(held[i].first), int64_t(held[i].second)})
                slot.push(Value(x));
            r.put("inv" + std::to_string(i + 1), slot);
        }
        if (!held.empty()) r.put("saved", Value("saved"));
        shell.games[7] = r;
        play("continue_btn");
        // A failed ASSERT returns from this helper alone; the calling test runs on. It also
        // requires the helper to return void.
        ASSERT_EQ(room->scene(), scene);
    }
    // Tries to load the tiny level as it stands and returns the loader's error, or an empty string
    // when the level is accepted. A room still running is unloaded first.
    std::string refusal() {
        if (room) {
            room->unload();
            room.reset();
        }
        auto r = loadRoom(packageOf(t.level, t.library), ctx);
        return r.ok() ? "" : r.error();
    }
    // The refusal of the level with one option of its last puzzle row changed.
    std::string refusalWith(const char* field, const char* json) {
        // Kept as text because a copied Value would share its contents with the level and change
        // along with it. The level is parsed anew before returning, so rows fetched from it before
        // the call no longer belong to it.
        std::string saved = toJson(t.level);
        Value rows = t.level.get("puzzles");
        rows.at(rows.size() - 1).at(2).put(field, parseJson(json).value());
        std::string r = refusal();
        t.level = parseJson(saved).value();
        return r;
    }
    VisualPtr in(const std::string& clip, const std::string& name) {
        VisualPtr c = find(clip);
        return c ? c->find(name) : nullptr;
    }
    void press(const std::string& clip, const std::string& name) { tapVisual(in(clip, name)); }
    // Pictures count from 1, so -1 for a missing clip or child cannot be mistaken for one.
    int frame(const std::string& clip, const std::string& name) {
        VisualPtr v = in(clip, name);
        return v ? v->currentFrame() : -1;
    }
    bool flag(const std::string& f) { return room->data().flag(f); }
};

// ---- keypads -----------------------------------------------------------------------------

class Keypads : public PuzzleKinds {
protected:
    void SetUp() override {
        PuzzleKinds::SetUp();
        t.symbol("T_Display", R"({"field": {"text": "", "size": 28, "at": [0, 0]}})");
        t.flags({"puzzlesolved1", "Clue1_saw", "open1"});
    }
    // A keypad of ten digits with enter and clear on the clip `pad`, from
    // picture `on` (a cover on picture 1 when on is 2).
    void keypad(const std::string& options, int on = 1) {
        // Ten digits in two rows of five, N0 to N4 above N5 to N9, present on picture `on` alone.
        // With a cover, the clip also has to stop on picture 2, or it would run on past the
        // keypad.
        std::vector<Kid> kids = grid("N", 0, 9, 5, "T_Key", 20, 100, on, on);
        kids.push_back({"E", "T_Key", 400, 100, on, on});
        kids.push_back({"C", "T_Key", 400, 170, on, on});
        kids.push_back({"txt", "T_Display", 20, 20, on, on});
        if (on > 1) kids.push_back({"mc", "T_Key", 200, 200, 1, 1});
        t.symbol("T_Pad", clipSymbol(5, on > 1 ? "[1, 2, 5]" : "[1, 5]", kids));
        t.place("main1", "pad", "T_Pad", 300, 100);
        // The options are pasted in at the end of the row, so the caller supplies "code" and
        // whatever else the test is about, without a trailing comma.
        t.row("puzzles", R"(["main1", "keypad", {"flag": "puzzlesolved1", "name": "pad",
            "digits": "N0-9", "display": "txt", "enter": "E", "clues": "Clue1_saw", )" +
                             options + "}]");
    }
    // E and C are buttons under their own names and digits get the N prefix, so "40C" presses N4,
    // N0 and C.
    void type(const std::string& keys) {
        for (char c : keys)
            press("pad", c == 'E' || c == 'C' ? std::string(1, c) : "N" + std::string(1, c));
    }
    std::string display() { return in("pad", "txt")->shownText(); }
};

TEST_F(Keypads, EnterOpensOnlyOnTheCodeTypedIntoAnEmptyDisplay) {
    // The code fills the limit of 6 exactly. In 9402131E the digits 9, 4, 0, 2, 1 and 3 fill the
    // display, the final 1 is the seventh and empties it, and enter then finds nothing to compare.
    keypad(R"("code": "402131", "limit": 6, "clear": "C")");
    struct Case {
        const char* keys;
        bool clue, solves;
        const char* shows;  // the display after the keys
    } cases[] = {
        {"402131E", true, true, "402131"},
        {"402131E", false, false, "402131"},   // the full code without its clue: kept, nothing
        {"4402131E", true, false, ""},         // the second 4 is no first digit; the 7th overflows
        {"9402131E", true, false, ""},         // any digit before the code overflows with it
        {"4021319E", true, false, ""},         // a digit past the full code: wrong, and overflow
        {"40213E", true, false, "40213"},      // enter before the last digit
        {"40C402131E", true, true, "402131"},  // clear starts afresh
        {"4021C31E", true, false, "31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        resume("main1",
               c.clue ? std::vector<std::string>{"Clue1_saw"} : std::vector<std::string>{});
        EXPECT_EQ(display(), "");
        // The sound log keeps growing over the cases, so each one counts from its own starting
        // point.
        int clicks = played("fx_but2");
        type(c.keys);
        EXPECT_EQ(flag("puzzlesolved1"), c.solves);
        EXPECT_EQ(display(), c.shows);
        EXPECT_EQ(played("fx_but2") - clicks, int(strlen(c.keys)));  // every key clicks, enter too
        room->unload();
        room.reset();
    }
}

TEST_F(Keypads, TheCluesAreTestedAtTheEnterPressAndAShowingStartsAfresh) {
    keypad(R"("code": "10033", "enterSound": false)");
    resume("main1");
    type("10033E");
    EXPECT_FALSE(flag("puzzlesolved1"));
    // The clue seen meanwhile: the same entry opens at the next enter.
    room->data().set("Clue1_saw", Value(true));
    // A full code refused for want of its clue stays on the display, so enter alone is enough the
    // second time. The five clicks counted below are the five digits.
    type("E");
    EXPECT_TRUE(flag("puzzlesolved1"));
    EXPECT_EQ(played("fx_but2"), 5) << "this enter makes no sound";
    // Without a clear button the sixth digit empties the display.
    room->data().set("puzzlesolved1", Value(false));
    // A new showing is needed after the flag is cleared by hand: the solved keypad would otherwise
    // go on as solved, and the display is emptied at the showing.
    room->showScene("main1");
    EXPECT_EQ(display(), "");
    type("12345");
    EXPECT_EQ(display(), "12345");
    type("6");
    EXPECT_EQ(display(), "");
    type("10033E");
    EXPECT_TRUE(flag("puzzlesolved1"));
    advance(400);
    EXPECT_EQ(find("pad")->currentFrame(), 5);
}

// The keypad lies behind a cover: an opener on the puzzle's own clip opens
// it onto picture 2, where the keypad listens.
TEST_F(Keypads, ACoverOnThePuzzlesClipOpensOntoTheKeypad) {
    keypad(R"("code": "42", "at": 2, "anim": [3, 4, 5], "play": 3)", 2);
    // Two rows work on one clip. The opener moves it from picture 1 to 2 and the puzzle, with
    // "at": 2, takes over there; solving then plays on from picture 3 to 5.
    t.row("props", R"(["pad", "opener", {"flag": "open1", "anim": [0, 0, 2], "once": true}])");
    resume("main1", {"Clue1_saw"});
    EXPECT_EQ(find("pad")->currentFrame(), 1);
    tap("mc");
    advance(100);
    ASSERT_EQ(find("pad")->currentFrame(), 2);
    EXPECT_TRUE(rec("open1").asBool());
    type("42E");
    EXPECT_TRUE(flag("puzzlesolved1"));
    advance(600);
    EXPECT_EQ(find("pad")->currentFrame(), 5);
    EXPECT_FALSE(room->data().locked());
    room->showScene("main1");
    EXPECT_EQ(find("pad")->currentFrame(), 5);
    // Opened but unsolved, a later showing rests on the keypad with an empty display.
    room->data().set("puzzlesolved1", Value(false));
    room->showScene("main1");
    EXPECT_EQ(find("pad")->currentFrame(), 2);
    type("4");
    EXPECT_EQ(display(), "4");
}

TEST_F(Keypads, FaultsAreRefusedAtLoad) {
    keypad(R"("code": "402131", "clear": "C")");
    // The unchanged level must load, or the refusals below could come from something other than
    // the option under test. The other load checks in this file begin the same way.
    ASSERT_EQ(refusal(), "");
    struct Case {
        const char* field;
        const char* json;
        const char* message;
    } cases[] = {
        {"code", "\"40x\"", "code: expected digits, not 40x"},
        {"digits", "\"N1-9\"", "code: no button for the digit 0"},
        {"digits", "[\"N1\", \"E\"]", "a digit button's name ends in 0 to 9, not E"},
        {"limit", "5", "limit: the display must hold the whole code"},
        {"enter", "\"OK\"", "enter: no OK in pad"},
        {"clear", "\"E\"", "clear: clear and enter are one button"},
        {"display", "\"screen\"", "display: no screen in pad"},
    };
    // refusalWith restores the level each time, so calling it again for the failure message tests
    // the same change on the same level.
    for (const auto& c : cases)
        EXPECT_NE(refusalWith(c.field, c.json).find(c.message), std::string::npos)
            << c.field << ": " << refusalWith(c.field, c.json);
}

// ---- boards of cells ------------------------------------------------------------------------

TEST_F(PuzzleKinds, ABoardSolvesWhenEveryCellShowsItsTargetRow) {
    t.symbol("T_Cell", boxSymbol(3, 60, 60));
    t.symbol("T_Board", clipSymbol(5, "[1, 5]", grid("N", 1, 6, 3, "T_Cell")));
    t.place("main1", "board", "T_Board", 300, 100);
    t.flags({"puzzlesolved2", "Clue2_saw"});
    // A target row may be a string of digits or a list of numbers. Read in cell order it gives N1
    // to N6 = 2, 1, 3, 1, 3, 2, and as each cell starts on picture 1 that takes 1, 0, 2, 0, 2 and
    // 1 presses.
    t.row("puzzles", R"(["main1", "board", {"flag": "puzzlesolved2", "name": "board",
        "cells": "N1-6", "target": ["213", [1, 3, 2]], "wrap": false, "clues": "Clue2_saw"}])");
    // Wrapping makes a cell with three pictures come round every three presses. N3 pressed five
    // times shows 2, 3, 1, 2, 3 and is right again, and N2 pressed three times is back on 1.
    struct Case {
        std::vector<int> presses;  // cells, in order
        bool wrap, solves;
    } cases[] = {
        {{1, 3, 3, 5, 5, 6}, false, true},         {{6, 5, 3, 1, 5, 3}, false, true},  // any order
        {{1, 3, 3, 3, 5, 5, 6}, false, true},       // a cell on its last picture stays
        {{2, 1, 3, 3, 5, 5, 6}, false, false},      // a target of 1 pressed: spoilt
        {{1, 3, 3, 3, 5, 5, 6}, true, false},       // a toggle wraps back to 1
        {{1, 3, 3, 3, 3, 3, 5, 5, 6}, true, true},  // ... and round again
        {{2, 2, 2, 1, 3, 3, 5, 5, 6}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.presses) + (c.wrap ? " wrap" : ""));
        // A handle into the level's own options, so the change is in place when resume() loads the
        // level.
        Value opts = t.level.get("puzzles").at(0).at(2);
        opts.put("wrap", Value(c.wrap));
        resume("main1", {"Clue2_saw"});
        for (int n : c.presses) press("board", "N" + std::to_string(n));
        EXPECT_EQ(flag("puzzlesolved2"), c.solves);
        room->unload();
        room.reset();
    }
    // Without the clue the target does nothing; the next showing starts at picture 1.
    resume("main1");
    // The same presses that solve the first case, this time refused for the missing clue.
    for (int n : {1, 3, 3, 5, 5, 6}) press("board", "N" + std::to_string(n));
    EXPECT_FALSE(flag("puzzlesolved2"));
    room->showScene("main1");
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(frame("board", "N" + std::to_string(n)), 1);
}

TEST_F(PuzzleKinds, ABoardsTargetIsCheckedAtLoad) {
    t.symbol("T_Cell", boxSymbol(3, 60, 60));
    t.symbol("T_Board", clipSymbol(5, "[1, 5]", grid("N", 1, 4, 2, "T_Cell")));
    t.place("main1", "board", "T_Board", 300, 100);
    t.flags({"puzzlesolved2"});
    t.row("puzzles", R"(["main1", "board", {"flag": "puzzlesolved2", "name": "board",
        "cells": "N1-4", "target": ["12", "21"]}])");
    ASSERT_EQ(refusal(), "");
    // Each row must be as long as the first, all rows together must cover every cell, and no
    // target may exceed the pictures its cell has. Rows are numbered from 0 in the messages and
    // cells by name.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"(["12", "2"])", "target[1]: a row of 1 cells, the first has 2"},
        {R"(["12"])", "target: the rows give 2 cells, the board has 4"},
        {R"(["12", "24"])", "target[1]: picture 4 of N4, which has 3"},
        {R"(["1a", "21"])", "target[0]: expected pictures 1 to 9"},
        {R"(["", "21"])", "target[0]: an empty row"},
    };
    for (const auto& c : cases)
        EXPECT_NE(refusalWith("target", c.json).find(c.message), std::string::npos)
            << c.json << ": " << refusalWith("target", c.json);
}

// ---- sliding tiles ---------------------------------------------------------------------------

class Sliding : public PuzzleKinds {
protected:
    void SetUp() override {
        PuzzleKinds::SetUp();
        // Six pictures for six places: a tile is known by its picture, and picture 6 stands for
        // the gap.
        t.symbol("T_Tile", boxSymbol(6, 60, 60));
        t.symbol("T_Slide", clipSymbol(5, "[1, 5]", grid("N", 1, 6, 3, "T_Tile")));
        t.place("main1", "slide", "T_Slide", 300, 100);
        t.flags({"puzzlesolved5", "Clue5_saw"});
        // Two rows of three places: 1 2 3 over 4 5 6.
        t.row("puzzles", R"(["main1", "sliding", {"flag": "puzzlesolved5", "name": "slide",
            "places": "N1-6", "gap": 6, "answer": [4, 5, 2, 3, 1, 6], "clues": "Clue5_saw",
            "neighbours": [[2, 4], [1, 3, 5], [2, 6], [1, 5], [2, 4, 6], [3, 5]]}])");
    }
    // The pictures in the order of the places, so the first entry is place 1 and the gap is
    // wherever a 6 stands.
    std::vector<int> board() {
        std::vector<int> out;
        for (int n = 1; n <= 6; ++n) out.push_back(frame("slide", "N" + std::to_string(n)));
        return out;
    }
    void pressAll(std::initializer_list<int> places) {
        for (int n : places) press("slide", "N" + std::to_string(n));
    }
};

TEST_F(Sliding, ATileNextToTheGapSlidesIntoIt) {
    resume("main1", {"Clue5_saw"});
    EXPECT_EQ(board(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Place 6 holds the gap and borders on 3 and 5, so 1, 2 and 4 have nowhere to go. The four
    // presses still click, as the next count shows.
    pressAll({1, 2, 4, 6});  // not beside the gap, or the gap itself: nothing moves
    EXPECT_EQ(board(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(played("fx_but2"), 4);
    // A move swaps the pictures of two places and the clips stay put: place 3 takes over the gap's
    // 6 and place 6 the tile 3.
    pressAll({3});
    EXPECT_EQ(board(), (std::vector<int>{1, 2, 6, 4, 5, 3}));
    pressAll({2});
    EXPECT_EQ(board(), (std::vector<int>{1, 6, 2, 4, 5, 3}));
    // These eight presses lead to 4 6 5 3 1 2. The last two bring the 5 and then the 2 home and
    // leave the gap in place 6.
    pressAll({5, 6, 3, 2, 1, 4, 5, 2});
    EXPECT_FALSE(flag("puzzlesolved5"));
    pressAll({3, 6});
    EXPECT_EQ(board(), (std::vector<int>{4, 5, 2, 3, 1, 6}));
    EXPECT_TRUE(flag("puzzlesolved5"));
    // Place 3 borders on the gap, so a live board would move here.
    pressAll({3});
    EXPECT_EQ(board(), (std::vector<int>{4, 5, 2, 3, 1, 6})) << "solved: the tiles are dead";
}

TEST_F(Sliding, TheBoardIsTestedAfterEveryPressMovedOrNot) {
    resume("main1");
    // The moves of the test above in one run. They reach the answer while the clue is still
    // missing.
    pressAll({3, 2, 5, 6, 3, 2, 1, 4, 5, 2, 3, 6});
    EXPECT_EQ(board(), (std::vector<int>{4, 5, 2, 3, 1, 6}));
    EXPECT_FALSE(flag("puzzlesolved5")) << "no clue yet";
    room->data().set("Clue5_saw", Value(true));
    // Place 1 borders on 2 and 4 and the gap is in 6. The press has no tile to move but still
    // triggers the comparison with the answer, and by now the clue is there.
    pressAll({1});  // moves nothing
    EXPECT_TRUE(flag("puzzlesolved5"));
    // A later showing without the flag starts in order again.
    room->data().set("puzzlesolved5", Value(false));
    room->showScene("main1");
    EXPECT_EQ(board(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Sliding, ANineTileBoardWithItsOwnStartAndSearchOrder) {
    // Drops the six-tile level that SetUp built; its symbols, flags and puzzle row would otherwise
    // stay beside the new ones.
    t = TinyLevel();
    t.symbol("T_Tile", boxSymbol(9, 60, 60));
    t.symbol("T_Slide", clipSymbol(5, "[1, 5]", grid("N", 1, 9, 3, "T_Tile")));
    t.place("main1", "slide", "T_Slide", 300, 100);
    t.flags({"puzzlesolved3"});
    // A ring around a centre: the gap starts in the middle.
    t.row("puzzles", R"(["main1", "sliding", {"flag": "puzzlesolved3", "name": "slide",
        "places": "N1-9", "gap": 9, "start": [1, 2, 3, 4, 9, 6, 7, 8, 5], "sound": "",
        "answer": [2, 1, 3, 4, 9, 6, 7, 8, 5],
        "neighbours": [[2, 5], [1, 3, 5], [2, 5], [5], [1, 2, 3, 4, 6, 7, 8, 9], [5], [5], [5], [5]]}])");
    resume("main1");
    EXPECT_EQ(frame("slide", "N5"), 9);
    EXPECT_EQ(frame("slide", "N9"), 5);
    // Press 1 sends tile 1 to the centre and the gap to place 1, press 2 sends tile 2 into place
    // 1, and press 5 brings tile 1 from the centre to place 2. The gap ends in the middle again,
    // as the answer has it.
    for (int n : {1, 2, 5}) press("slide", "N" + std::to_string(n));
    EXPECT_EQ(frame("slide", "N1"), 2);
    EXPECT_EQ(frame("slide", "N2"), 1);
    EXPECT_TRUE(flag("puzzlesolved3"));
    EXPECT_EQ(played("fx_but2"), 0) << "these tiles make no sound";
}

TEST_F(Sliding, TheTableIsCheckedAtLoad) {
    ASSERT_EQ(refusal(), "");
    // Messages index the lists from 0 while places count from 1, so neighbours[5] is the list of
    // place 6. Neighbourhood must be mutual, and start and answer must hold the same tiles with
    // one gap each.
    struct Case {
        const char* field;
        const char* json;
        const char* message;
    } cases[] = {
        {"neighbours", "[[2, 4], [1, 3, 5], [2, 6], [1, 5], [2, 4, 6], [3]]",
         "neighbours[5]: place 5 lists 6, but 6 does not list 5"},
        {"neighbours", "[[2, 4], [1, 3, 5], [2, 6], [1, 5], [2, 4, 6], [3, 5, 7]]",
         "neighbours[5][2]: expected 1 to 6"},
        {"neighbours", "[[1, 2], [1, 3, 5], [2, 6], [1, 5], [2, 4, 6], [3, 5]]",
         "neighbours[0][0]: a place is not its own neighbour"},
        {"neighbours", "[[2, 4], [1, 3, 5]]", "neighbours: one list per place"},
        {"answer", "[4, 5, 2, 3, 1, 1]", "answer: exactly one place shows the gap"},
        {"answer", "[4, 5, 2, 3, 3, 6]", "answer: the answer must be the start's tiles rearranged"},
        {"start", "[6, 2, 3, 4, 5, 6]", "start: exactly one place shows the gap"},
        {"answer", "[4, 5, 2, 3, 1, 7]", "answer[5]: picture 7 of N6, which has 6"},
    };
    for (const auto& c : cases)
        EXPECT_NE(refusalWith(c.field, c.json).find(c.message), std::string::npos)
            << c.field << " " << c.json << ": " << refusalWith(c.field, c.json);
}

// ---- card pairs ------------------------------------------------------------------------------

class Pairs : public PuzzleKinds {
protected:
    void SetUp() override {
        PuzzleKinds::SetUp();
        t.flags({"open4"});
    }
    // Four cards on picture 2 of the clip `rec`: the k-th of `first` pairs
    // with the k-th of `second`.
    void cards(const std::string& options, const char* first = "N1-2",
               const char* second = "N3-4") {
        // Each range is read by position, one letter, a digit, a dash and a digit, so numbers stay
        // below 10. "N1-2" with "N3-4" makes the pairs N1 and N3, N2 and N4.
        std::string a = first, b = second;
        auto prefix = [](const std::string& r) { return r.substr(0, 1); };
        t.symbol(
            "T_Rec",
            clipSymbol(5, "[1, 2, 5]",
                       grid(prefix(a), a[1] - '0', a[3] - '0', 4, "T_Key", 20, 20, 2, 2) +
                           grid(prefix(b), b[1] - '0', b[3] - '0', 4, "T_Key", 20, 160, 2, 2)));
        // The clip starts on picture 2, as the cards exist there and the puzzle listens there.
        t.place("main1", "rec", "T_Rec", 300, 100, R"({"start": 2})");
        t.row("puzzles", R"(["main1", "pairs", {"flag": "open4", "name": "rec", "at": 2,
            "pairs": [")" + a +
                             R"(", ")" + b + R"("], "anim": [3, 4, 5], "play": 3)" +
                             (options.empty() ? "" : ", " + options) + "}]");
    }
    // One digit per card in the order asked for: "2111" is the first card face up and the rest
    // face down. A missing card would show up as -1.
    std::string faces(const std::vector<std::string>& names) {
        std::string s;
        for (const auto& n : names) s += std::to_string(frame("rec", n));
        return s;
    }
    std::string faces() { return faces({"N1", "N2", "N3", "N4"}); }
};

TEST_F(Pairs, AMissTurnsBackAfterItsPauseWithTheInputLocked) {
    cards(R"("missMs": 500, "completeMs": 500)");
    resume("main1");
    ASSERT_EQ(find("rec")->currentFrame(), 2);
    press("rec", "N1");
    EXPECT_EQ(faces(), "2111");
    press("rec", "N1");  // the held card again: nothing
    press("rec", "N2");
    EXPECT_EQ(faces(), "2211") << "the second card shows before the miss turns back";
    EXPECT_TRUE(room->data().locked());
    press("rec", "N3");  // the room takes no press meanwhile
    EXPECT_EQ(faces(), "2211");
    advance(500);
    EXPECT_EQ(faces(), "1111");
    EXPECT_FALSE(room->data().locked());
    // N3 is the partner of N1, and picking the partner first matches just as well.
    press("rec", "N3");
    press("rec", "N1");
    EXPECT_EQ(faces(), "2121");
    int clicks = played("fx_but2");
    press("rec", "N1");  // matched cards take no more presses
    EXPECT_EQ(played("fx_but2"), clicks);
    press("rec", "N4");
    press("rec", "N2");
    EXPECT_EQ(faces(), "2222");
    EXPECT_TRUE(flag("open4"));
    // The completion's own wait is 500 ms. At 400 ms the clip still rests on the cards; the next
    // 600 ms cover the rest of the wait and the short run from picture 3 to 5.
    advance(400);
    EXPECT_EQ(find("rec")->currentFrame(), 2) << "the completion waits its 500 ms";
    advance(600);
    EXPECT_EQ(find("rec")->currentFrame(), 5);
}

TEST_F(Pairs, LeavingDuringAMissGivesTheInputBackAndLosesThePairs) {
    cards(R"("missMs": 500)");
    resume("main1");
    press("rec", "N1");
    press("rec", "N3");
    EXPECT_EQ(faces(), "2121");
    // Found pairs live in the showing and are not stored, so showing the scene again deals all
    // four cards face down.
    room->showScene("main1");
    EXPECT_EQ(faces(), "1111") << "the pairs found are lost";
    press("rec", "N2");
    press("rec", "N3");
    ASSERT_TRUE(room->data().locked());
    room->showScene("main1");
    EXPECT_FALSE(room->data().locked());
    // Runs past the 500 ms of the miss that was left behind: its timer must do nothing to the new
    // cards.
    advance(600);
    EXPECT_EQ(faces(), "1111");
    press("rec", "N2");
    EXPECT_EQ(faces(), "1211");
}

TEST_F(Pairs, AnInstantMissTurnsBackWithinThePress) {
    cards("");
    resume("main1");
    // N1 belongs with N3, so this is a miss. Without a missMs both cards are down again before the
    // press returns, and the lock is not needed.
    press("rec", "N1");
    press("rec", "N4");
    EXPECT_EQ(faces(), "1111");
    EXPECT_FALSE(room->data().locked());
    for (const char* n : {"N2", "N4", "N3", "N1"}) press("rec", n);
    EXPECT_TRUE(flag("open4"));
    advance(500);
    EXPECT_EQ(find("rec")->currentFrame(), 5);
    room->showScene("main1");
    EXPECT_EQ(find("rec")->currentFrame(), 5);
}

// Cards that do not turn: a pick shows nothing; a match shows the pair's
// first card on picture 2; a second pick that matches nothing drops the held
// one and is not held itself.
TEST_F(Pairs, CardsThatDoNotTurnShowOnlyTheirMatches) {
    t.symbol("T_Plate", boxSymbol(1, 60, 60));
    cards(R"("turn": false)", "N1-2", "M1-2");
    // Has to follow cards(), which builds the clip with ordinary keys for both groups, and precede
    // resume(), which loads it. The plates have a single picture, so they could not show a turned
    // face.
    t.symbol("T_Rec", clipSymbol(5, "[1, 2, 5]",
                                 grid("N", 1, 2, 4, "T_Key", 20, 20, 2, 2) +
                                     grid("M", 1, 2, 4, "T_Plate", 20, 160, 2, 2)));
    resume("main1");
    std::vector<std::string> all{"N1", "N2", "M1", "M2"};
    // N1 is held unseen, M2 misses and clears the hold, and M1 then starts a new pick. The N1 that
    // follows completes M1's pair, and N1, as the pair's first card, shows it.
    press("rec", "N1");
    EXPECT_EQ(faces(all), "1111");
    press("rec", "M2");  // drops N1
    press("rec", "M1");  // a new first pick, not a match for N1
    EXPECT_EQ(faces(all), "1111");
    press("rec", "N1");
    EXPECT_EQ(faces(all), "2111");
    press("rec", "N2");
    press("rec", "N2");  // the same card twice drops it
    press("rec", "M2");  // a first pick again
    EXPECT_EQ(faces(all), "2111");
    press("rec", "N2");
    EXPECT_EQ(faces(all), "2211");
    EXPECT_TRUE(flag("open4"));
}

TEST_F(Pairs, FaultsAreRefusedAtLoad) {
    cards("");
    ASSERT_EQ(refusal(), "");
    // An empty message marks a change that must be accepted: turning off "turn" is fine as long as
    // no missMs goes with it.
    struct Case {
        const char* field;
        const char* json;
        const char* message;
    } cases[] = {
        {"pairs", R"(["N1-2", "N3"])", "pairs: one partner per card"},
        {"pairs", R"(["N1-2", "N2-3"])", "pairs: N2 is in two pairs"},
        {"pairs", R"(["N1-4"])", "pairs: expected [cards, their partners]"},
        {"pairs", R"(["N1-2", "N4-5"])", "no N5 in rec"},
        {"turn", "false", ""},
        {"missMs", "-1", "missMs: expected 0 to 10000"},
    };
    for (const auto& c : cases) {
        std::string r = refusalWith(c.field, c.json);
        if (*c.message)
            EXPECT_NE(r.find(c.message), std::string::npos) << c.field << ": " << r;
        else
            EXPECT_EQ(r, "") << c.field;
    }
    // Changed for good this time, because the fault needs two options at once and refusalWith
    // changes one.
    t.level.get("puzzles").at(0).at(2).put("turn", Value(false));
    EXPECT_NE(refusalWith("missMs", "500").find("cards that do not turn have no miss to show"),
              std::string::npos);
}

// ---- dot patterns ----------------------------------------------------------------------------

class Patterns : public PuzzleKinds {
protected:
    void SetUp() override {
        PuzzleKinds::SetUp();
        // Two pictures: 1 is a dark dot and 2 a lit one, which is what lit() counts.
        t.symbol("T_Dot", boxSymbol(2, 40, 40));
        std::vector<Kid> dots;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                dots.push_back({"N" + std::to_string(r * 10 + c), "T_Dot", 100.0 * c, 100.0 * r});
        t.symbol("T_Phone", clipSymbol(5, "[1, 5]", dots));
        t.scene("zoom1", R"({"back": "main1"})");
        t.place("zoom1", "cell", "T_Phone", 300, 100);
        t.flags({"puzzlesolved8", "Clue8_saw"});
        // The path is cut into names of three characters. It runs over ten dots and so nine lines,
        // and N22 is on it twice, which the puzzle has to allow.
        t.row("puzzles", R"(["zoom1", "pattern", {"flag": "puzzlesolved8", "name": "cell",
            "dots": ["N11", "N12", "N13", "N21", "N22", "N23", "N31", "N32", "N33"],
            "path": "N31N21N11N22N13N23N33N32N22N12", "clues": "Clue8_saw"}])");
    }
    // Presses one dot for every three characters; a remainder shorter than that is ignored.
    void draw(const std::string& names) {
        for (size_t i = 0; i + 3 <= names.size(); i += 3) press("cell", names.substr(i, 3));
    }
    VisualPtr layer() { return in("cell", "line"); }
    // A missing layer counts as no lines as well, so a test that cares about the layer itself has
    // to check it separately.
    size_t lines() { return layer() ? layer()->ownShapes().size() : 0; }
    int lit() {
        int n = 0;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) n += frame("cell", "N" + std::to_string(r * 10 + c)) == 2;
        return n;
    }
};

TEST_F(Patterns, TheStoredPathDrawnDotByDotSolvesAtItsLastDot) {
    resume("zoom1", {"Clue8_saw"});
    ASSERT_TRUE(layer());
    // Were the layer to take the pointer, it would lie over the dots and catch the second press on
    // N22 later in the path.
    EXPECT_FALSE(layer()->takesPointer());
    EXPECT_EQ(layer().get(), find("cell")->children().back().get()) << "the layer lies on top";
    draw("N31");
    EXPECT_EQ(lit(), 1);
    EXPECT_EQ(lines(), 0u) << "the first dot draws nothing";
    draw("N21N11N22");
    ASSERT_EQ(lines(), 3u);
    // The diagonal joins the dots' reference points in the clip's space.
    const Shape& diag = layer()->ownShapes()[2];
    // The third line goes from N11 at (100, 100) to N22 at (200, 200), so the box is the start
    // point and the offset to the end, 100 each way.
    EXPECT_EQ(diag.kind, Shape::Kind::Line);
    EXPECT_DOUBLE_EQ(diag.box.x, 100);
    EXPECT_DOUBLE_EQ(diag.box.y, 100);
    EXPECT_DOUBLE_EQ(diag.box.w, 100);
    EXPECT_DOUBLE_EQ(diag.box.h, 100);
    EXPECT_DOUBLE_EQ(diag.strokeWidth, 10);
    EXPECT_EQ(diag.stroke, (Color{0, 1, 0, 1}));
    draw("N13N23N33N32N22");  // N22 again, through the lines drawn over it
    EXPECT_FALSE(flag("puzzlesolved8"));
    draw("N12");
    EXPECT_TRUE(flag("puzzlesolved8"));
    EXPECT_EQ(lines(), 9u);
    advance(300);
    EXPECT_EQ(lines(), 0u) << "the lines go when the completion starts";
}

TEST_F(Patterns, PressesThatSpoilOrResetThePath) {
    // Neighbours include diagonals. Lines count the joins and lit the different dots: the detour
    // over N12 presses eleven dots for ten lines, but N22 and N12 come twice, which leaves nine
    // lit.
    struct Case {
        const char* presses;
        size_t lines;
        int lit;
        bool solves;
    } cases[] = {
        {"N11N13", 0, 0, false},  // not neighbours: everything goes, N13 too
        {"N11N33", 0, 0, false},
        {"N11N22", 1, 2, false},  // a diagonal
        {"N31N31", 0, 1, false},  // the end dot again draws nothing
        // ... but its name counts twice, so the stored path fails until a reset.
        {"N31N31N21N11N22N13N23N33N32N22N12", 9, 9, false},
        {"N31N31N13N31N21N11N22N13N23N33N32N22N12", 9, 9, true},
        {"N31N21N12N11N22N13N23N33N32N22N12", 10, 9, false},  // a detour spoils it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses);
        resume("zoom1", {"Clue8_saw"});
        draw(c.presses);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(lit(), c.lit);
        EXPECT_EQ(flag("puzzlesolved8"), c.solves);
        room->unload();
        room.reset();
    }
    // Without the clue the path grows on; once seen, only a fresh path solves.
    resume("zoom1");
    draw("N31N21N11N22N13N23N33N32N22N12");
    EXPECT_FALSE(flag("puzzlesolved8"));
    room->data().set("Clue8_saw", Value(true));
    // N23 borders on N12, so it adds a tenth line instead of clearing the board. The path is now
    // longer than the stored one and cannot match it any more.
    draw("N23");
    EXPECT_FALSE(flag("puzzlesolved8"));
    EXPECT_EQ(lines(), 10u);
    room->showScene("zoom1");
    EXPECT_EQ(lines(), 0u);
    EXPECT_EQ(lit(), 0);
    draw("N31N21N11N22N13N23N33N32N22N12");
    EXPECT_TRUE(flag("puzzlesolved8"));
}

TEST_F(Patterns, APathThatCannotBeDrawnIsRefused) {
    ASSERT_EQ(refusal(), "");
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"("N31N13")", "path: N31 to N13 is no line (not neighbours)"},
        {R"("N31N31N21")", "path: N31 twice in a row draws no line"},
        {R"("N31N2")", "path: no dot at 'N2'"},
        {R"(["N31", "N41"])", "path: no dot N41"},
        {R"("N31")", "path: a path joins at least two dots"},
    };
    for (const auto& c : cases)
        EXPECT_NE(refusalWith("path", c.json).find(c.message), std::string::npos)
            << c.json << ": " << refusalWith("path", c.json);
    // Names are read as row and column digits, both from 1, so the 0 in N10 is refused.
    EXPECT_NE(refusalWith("dots", R"(["N11", "N10"])").find("row and column, 1 to 9 each, not N10"),
              std::string::npos);
    EXPECT_NE(refusalWith("lineColour", R"("green")").find("not a colour: green"),
              std::string::npos);
}

// ---- counters --------------------------------------------------------------------------------

TEST_F(PuzzleKinds, ACounterNeedsEveryButtonsExactCountInAnyOrder) {
    t.symbol("T_Flow", clipSymbol(2, "[1, 2]", grid("N", 1, 3, 3, "T_Key")));
    t.place("main1", "flow", "T_Flow", 300, 100);
    t.flags({"puzzlesolved4", "Clue4_saw"});
    // The counts follow the buttons: N1 must stay untouched, N2 needs two presses and N3 three.
    t.row("puzzles", R"(["main1", "counter", {"flag": "puzzlesolved4", "name": "flow",
        "controls": "N1-3", "counts": [0, 2, 3], "clues": "Clue4_saw", "anim": [0, 0, 2]}])");
    // Only the totals matter: 22333 and 32323 both solve. 132323 uses N1 once, 2233 lacks a press
    // on N3, and 233332 has four of them.
    struct Case {
        const char* presses;  // button numbers
        bool solves;
    } cases[] = {
        {"22333", true}, {"32323", true}, {"132323", false}, {"2233", false}, {"233332", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.presses);
        resume("main1", {"Clue4_saw"});
        for (const char* k = c.presses; *k; ++k) press("flow", std::string("N") + *k);
        EXPECT_EQ(flag("puzzlesolved4"), c.solves);
        room->unload();
        room.reset();
    }
    // A showing spoilt by one press too many starts from 0 the next time.
    resume("main1", {"Clue4_saw"});
    for (const char* k = "2223"; *k; ++k) press("flow", std::string("N") + *k);
    room->showScene("main1");
    for (const char* k = "23233"; *k; ++k) press("flow", std::string("N") + *k);
    EXPECT_TRUE(flag("puzzlesolved4"));
    // All zeros would ask for no press at all, so the level is refused.
    EXPECT_NE(refusalWith("counts", "[0, 0, 0]").find("every count 0"), std::string::npos);
    EXPECT_NE(refusalWith("counts", "[1, 2]").find("counts: one count per button"),
              std::string::npos);
}

// ---- press-every-button devices ----------------------------------------------------------------

// A clock whose four buttons each set its hand: a drop brings it to
// picture 5, where the buttons live; every button pressed gives the clue.
class Clock : public PuzzleKinds {
protected:
    void SetUp() override {
        PuzzleKinds::SetUp();
        t.symbol("T_Arrow", boxSymbol(12, 20, 80));
        // Buttons and hand exist on picture 5 alone, so there is nothing to press until the target
        // prop has brought the clock there.
        t.symbol("T_Clock", clipSymbol(5, "[1, 5]",
                                       grid("N", 1, 4, 4, "T_Key", 20, 200, 5, 5) +
                                           std::vector<Kid>{{"aro", "T_Arrow", 280, 40, 5, 5}}));
        t.place("main1", "clock", "T_Clock", 300, 100);
        t.flags({"Clue1_saw"});
        t.row("props", R"(["clock", "target", {"hit": "obj_hit2", "anim": [2, 4, 5]}])");
        // Each button sets the hand to a fixed picture, whatever it showed before: N1 to 6, N2 to
        // 12, N3 to 5 and N4 to 2.
        t.row("puzzles", R"(["main1", "pressAll", {"flag": "Clue1_saw", "name": "clock", "at": 5,
            "controls": "N1-4", "pointer": "aro", "shows": [6, 12, 5, 2]}])");
    }
};

TEST_F(Clock, EveryButtonPressedOnceInAShowingGivesTheClue) {
    resume("main1", {"obj_hit2"});
    ASSERT_EQ(find("clock")->currentFrame(), 5);
    // Repeats count once, so these five presses cover three of the four buttons. The hand shows 12
    // from N2, the last one pressed.
    for (int n : {3, 3, 3, 1, 2}) press("clock", "N" + std::to_string(n));
    EXPECT_EQ(frame("clock", "aro"), 12);
    EXPECT_FALSE(flag("Clue1_saw"));
    press("clock", "N4");
    EXPECT_TRUE(flag("Clue1_saw"));
    EXPECT_TRUE(rec("Clue1_saw").asBool());
    EXPECT_EQ(frame("clock", "aro"), 2);
    // It never completes: it stays on its picture and keeps listening.
    advance(1000);
    EXPECT_EQ(find("clock")->currentFrame(), 5);
    press("clock", "N3");
    EXPECT_EQ(frame("clock", "aro"), 5);
    // A later showing with the clue set listens again, from an empty list.
    room->showScene("main1");
    ASSERT_EQ(find("clock")->currentFrame(), 5);
    press("clock", "N1");
    EXPECT_EQ(frame("clock", "aro"), 6);
    // With N1 from above, N2 and N3 make three buttons in this showing, and N4, N1 and N2 follow
    // in the next. Together they would cover all four, but the list is emptied in between.
    room->data().set("Clue1_saw", Value(false));
    for (int n : {2, 3}) press("clock", "N" + std::to_string(n));
    room->showScene("main1");
    for (int n : {4, 1, 2}) press("clock", "N" + std::to_string(n));
    EXPECT_FALSE(flag("Clue1_saw")) << "three buttons of a showing before and three after";
}

TEST_F(Clock, TheButtonsLiveOnlyOnceTheDropBringsThem) {
    // Added before resume(), which loads the level. The rule asks for four of item 3 and the slot
    // holds exactly that many.
    t.row("drops", R"(["main1", 3, "clock", {"hit": "obj_hit2", "count": 4}])");
    resume("main1", {}, {{3, 4}});
    EXPECT_EQ(find("clock")->currentFrame(), 1);
    dragItem(3, "clock");
    advance(500);
    ASSERT_EQ(find("clock")->currentFrame(), 5);
    for (int n : {4, 2, 1, 3}) press("clock", "N" + std::to_string(n));
    EXPECT_TRUE(flag("Clue1_saw"));
}

TEST_F(Clock, OptionsOfACompletionAreRefused) {
    ASSERT_EQ(refusal(), "");
    for (const char* f : {"next", "then", "anim", "completeMs"}) {
        // Each value is well formed for its option, so the refusal is about the option being there
        // at all.
        const char* json = std::string(f) == "next"   ? "\"main1\""
                           : std::string(f) == "then" ? "[\"stop\"]"
                           : std::string(f) == "anim" ? "[2, 4, 5]"
                                                      : "300";
        EXPECT_NE(refusalWith(f, json).find("a press-every-button device never completes"),
                  std::string::npos)
            << f << ": " << refusalWith(f, json);
    }
    EXPECT_NE(refusalWith("shows", "[6, 12, 5]").find("shows: one picture per button"),
              std::string::npos);
    EXPECT_NE(refusalWith("shows", "[6, 12, 5, 13]").find("picture 13 of aro, which has 12"),
              std::string::npos);
}

// ---- stepped controls and sequences ---------------------------------------------------------

TEST_F(PuzzleKinds, ButtonsThatTurnWithTheirWheels) {
    t.symbol("T_Wheel", boxSymbol(5, 40, 80));
    t.symbol("T_Crank", boxSymbol(5, 60, 60));
    t.symbol("T_Wheels", clipSymbol(15, "[1, 15]",
                                    grid("M", 1, 2, 2, "T_Wheel", 20, 20) +
                                        grid("N", 1, 2, 2, "T_Crank", 20, 200)));
    t.place("main1", "wheels", "T_Wheels", 300, 100);
    t.flags({"puzzlesolved4"});
    // Wheels start on picture 1, so the answer [3, 2] takes two presses on N1 and one on N2. With
    // "buttonsStep" each button moves along with its wheel.
    t.row("puzzles", R"(["main1", "stepped", {"flag": "puzzlesolved4", "name": "wheels",
        "controls": "M1-2", "buttons": "N1-2", "buttonsStep": true, "answer": [3, 2]}])");
    resume("main1");
    press("wheels", "N1");
    EXPECT_EQ(frame("wheels", "M1"), 2);
    EXPECT_EQ(frame("wheels", "N1"), 2) << "the button turns with its wheel";
    press("wheels", "M2");  // the wheels take no presses
    EXPECT_EQ(frame("wheels", "M2"), 1);
    press("wheels", "N1");
    press("wheels", "N2");
    EXPECT_TRUE(flag("puzzlesolved4"));
    EXPECT_EQ(frame("wheels", "N2"), 2);
    // `rows` shares the level's contents, so erasing "buttons" leaves a row that asks for turning
    // buttons and has none.
    Value rows = t.level.get("puzzles");
    rows.at(0).at(2).erase("buttons");
    EXPECT_NE(refusal().find("buttonsStep: the controls have no buttons"), std::string::npos)
        << refusal();
}

TEST_F(PuzzleKinds, LampsThatPlayOnEveryPress) {
    // A lamp plays from 2 and comes back to 1 by its own pictures.
    t.symbol("T_Lamp",
             R"({"frames": 4, "stop": [1], "shapes": [{"rect": [0, 0, 30, 30], "fill": "#f2c14e"}],
        "actions": {"4": ["goto 1"]}})");
    t.symbol("T_Lock", clipSymbol(5, "[1, 5]",
                                  grid("N", 1, 3, 3, "T_Key", 20, 100) +
                                      grid("M", 1, 3, 3, "T_Lamp", 35, 20)));
    t.place("main1", "lock", "T_Lock", 300, 100);
    t.flags({"puzzlesolved1"});
    t.row("puzzles", R"(["main1", "sequence", {"flag": "puzzlesolved1", "name": "lock",
        "controls": "N1-3", "answer": [3, 1, 2], "lamps": "M1-3", "lampPlays": true}])");
    resume("main1");
    // The answer begins with 3, so this press is wrong. The right three presses further down still
    // solve, because the earlier mistake does not count against them.
    press("lock", "N2");  // wrong, and its lamp plays all the same
    EXPECT_TRUE(in("lock", "M2")->isPlaying());
    EXPECT_EQ(frame("lock", "M2"), 2);
    // The lamp needs a few pictures to get from 2 to 4, where its own script sends it back to 1,
    // its stop.
    advance(500);
    EXPECT_EQ(frame("lock", "M2"), 1);
    EXPECT_FALSE(in("lock", "M2")->isPlaying());
    for (int n : {3, 1, 2}) press("lock", "N" + std::to_string(n));
    EXPECT_TRUE(flag("puzzlesolved1"));
    EXPECT_NE(refusalWith("lampOrder", "\"order\"").find("lampPlays: a lamp per button plays"),
              std::string::npos);
}

// A press sound may be the shell's own (its name with "_1"), heard only
// while the game's effects are on.
TEST_F(PuzzleKinds, APressSoundMayBeTheShells) {
    Value recipe = Value::newMap();
    recipe.put("kind", Value("click"));
    ASSERT_TRUE(defineSound(sound, "but2_1", recipe).ok());
    t.symbol("T_Lock", clipSymbol(5, "[1, 5]", grid("N", 1, 2, 2, "T_Key")));
    t.place("main1", "lock", "T_Lock", 300, 100);
    t.flags({"open3"});
    // The "shared" form replaces the default press sound, which is why fx_but2 stays at 0. The
    // answer asks for N1 twice, so one press can be made in each state of the shell's switch.
    t.row("puzzles", R"(["main1", "sequence", {"flag": "open3", "name": "lock",
        "controls": "N1-2", "answer": [1, 1, 2], "sound": "shared but2"}])");
    // Despite its name, true is the state in which the sound is heard here: the press below counts
    // one, and the two made after it is set to false add none.
    shell.effectsoundoff = true;
    resume("main1");
    press("lock", "N1");
    EXPECT_EQ(played("but2_1"), 1);
    EXPECT_EQ(played("fx_but2"), 0);
    shell.effectsoundoff = false;
    press("lock", "N1");
    press("lock", "N2");
    EXPECT_TRUE(flag("open3")) << "a press counts whether or not it is heard";
    EXPECT_EQ(played("but2_1"), 1);
}

}  // namespace
}  // namespace bv::test
