// Hint chains that share runs of rows: a whole run, chosen rows with
// ranges in the order written, and one row with a hint of its own, on a
// tiny level; and the load checks of run references.
#include "tests/room/support/tiny_room.h"

namespace bv::test {
namespace {

// Builds a level whose main1 hint chain borrows rows from two shared runs, then presses the hint
// button under different held items and flags to see which row answers. The fixture's base() sets
// up the runs and the chain, and both tests start from that level. The first reads the result from
// the charge key, the free glow and the scene; the second swaps in broken references and looks at
// the load refusal.
class HintRuns : public TinyRoom {
protected:
    void base() override {
        t.flags({"Clue1_saw"});
        t.scene("zoom1", R"({"back": "main1"})");
        t.level.put("hintRuns", parseJson(R"({
            "items": [["holds 1", "item 1"], ["holds 2", "item 2"]],
            "goals": [["!obj_taken1", "spot 1 in main1"], ["!obj_taken2", "spot 2 in main1"],
                      ["!obj_taken3", "spot 3 in main1"], ["!obj_taken4", "spot 4 in main1"]]})")
                                    .value());
        // Rows are tried from the top and the first whose condition holds gives the hint. "run
        // goals 3-4, 1" puts in rows 3, 4 and 1 in that order, counted from 1. "run goals 2" keeps
        // that row's condition, !obj_taken2, but gives the hint written beside it instead of spot
        // 2.
        chain(R"([["Clue1_saw", "glow 9 free"], "run items", "run goals 3-4, 1",
                  ["run goals 2", "show zoom1; item 2"], ["else", "glow 8 free"]])");
    }
    // Replaces the whole hints map, so main1 is left as the one scene with a chain.
    void chain(const std::string& rows) {
        Value h = Value::newMap();
        h.put("main1", parseJson(rows).value());
        t.level.put("hints", h);
    }
    void pressHint() { tapVisual(room->gameMc().mcGamePlayUI()->child("hint_btn")); }
};

TEST_F(HintRuns, AChainWalksTheRowsOfItsRunsInTheOrderWritten) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> held;
        std::vector<std::string> flags;
        const char* key;  // the charge asked for ("" none)
        int glow;         // a free glow drawn instead
        const char* scene;
    } cases[] = {
        {"its own row first", {{2, 1}}, {"Clue1_saw"}, "", 9, "main1"},
        {"a whole run", {{2, 1}}, {}, "71602", 0, "main1"},
        {"chosen rows: 3 before 1", {}, {}, "73", 0, "main1"},
        {"... then 4", {}, {"obj_taken3"}, "74", 0, "main1"},
        {"... then 1", {}, {"obj_taken3", "obj_taken4"}, "71", 0, "main1"},
        {"a run's row with a hint of its own",
         {},
         {"obj_taken1", "obj_taken3", "obj_taken4"},
         "71602",
         0,
         "zoom1"},
        {"every goal met",
         {},
         {"obj_taken1", "obj_taken2", "obj_taken3", "obj_taken4"},
         "",
         8,
         "main1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        shell.hintRequests.clear();
        resume("main1", c.held, c.flags);
        // Runs are spread out at load: 1 own row + 2 items + 3 chosen goals + 1 goal with its own
        // hint + 1 else = 8.
        ASSERT_EQ(room->def().hints.at("main1").size(), 8u);
        pressHint();
        if (*c.key) {
            ASSERT_EQ(shell.hintRequests.size(), 1u);
            EXPECT_EQ(shell.hintRequests[0].key, c.key);
        } else {
            EXPECT_TRUE(shell.hintRequests.empty());
            // A free glow is picked at the press itself, so there is no payment or coin flight to
            // wait for.
            EXPECT_EQ(room->hintPick().DummyNo, c.glow);
        }
        // Two cases ask for the same key, 71602; the scene tells them apart, since only the goals
        // 2 row shows zoom1 first.
        EXPECT_EQ(room->scene(), c.scene);
    }
}

TEST_F(HintRuns, BadRunReferencesAreRefusedWithTheirPlace) {
    struct Case {
        const char* rows;
        const char* message;
    } cases[] = {
        {R"(["run nope"])", "hints.main1[0]: unknown run nope (goals, items)"},
        {R"(["run goals 5"])", "row 5 of a run of 4 rows"},
        {R"(["run goals 4-2"])", "the range 4-2 runs backwards"},
        {R"(["run goals 1, x"])", "expected a row number, found 'x'"},
        {R"([["run goals 1-2", "item 1"]])",
         "hints.main1[0][0]: a run's row with a hint of its own names one row"},
        {R"([["run goals 1", "item 9"]])", "hints.main1[0][1]: unknown item 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // Each case edits its own copy, so one bad reference cannot cause the next case's refusal.
        TinyLevel tl = copyOf(t);
        Value h = Value::newMap();
        h.put("main1", parseJson(c.rows).value());
        tl.level.put("hints", h);
        std::string why = refusalOf(tl);
        // A part of the message is enough, so a case can check the place, the reason or both.
        EXPECT_NE(why.find(c.message), std::string::npos) << why;
    }
    struct RunCase {
        const char* runs;
        const char* message;
    } runCases[] = {
        {R"({"items": ["run goals"]})", "hintRuns.items[0]: a run's rows are its own"},
        {R"({"two words": []})", "hintRuns.two words: a run's name is one word"},
        {R"({"items": [["holds 9", "item 1"]]})", "hintRuns.items[0][0]"},
    };
    for (const auto& c : runCases) {
        SCOPED_TRACE(c.runs);
        TinyLevel tl = copyOf(t);
        tl.level.put("hintRuns", parseJson(c.runs).value());
        // The fixture's chain names items and goals, which these runs replace; left in, it could
        // be refused for an unknown run and hide the fault under test.
        tl.level.put("hints", Value::newMap());
        std::string why = refusalOf(tl);
        EXPECT_NE(why.find(c.message), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace bv::test
