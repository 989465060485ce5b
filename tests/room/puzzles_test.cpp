// Puzzle rows as later levels write them: the fields the engine plays are
// checked at load, and a control that does not wrap stays on its last picture.
#include "tests/room/support/room_fixture.h"

namespace bv::test {
namespace {

std::string level1() {
    return std::string(BRISVANE_SOURCE_DIR) + "/levels/level01";
}

class Puzzles : public RoomTest {
protected:
    // GoogleTest builds a new fixture for each test, so both files are read afresh and edits stay
    // within one test.
    Value level = readJsonFile(level1() + "/level.json");
    Value library = readJsonFile(level1() + "/library.json");

    // The options of the four-dial lock of level 1 (zoom10).
    Value fourDials() {
        // The returned options share storage with level, so a put on them changes what is later
        // loaded.
        Value rows = level.get("puzzles");
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows.at(i).at(0).asText() == "zoom10") return rows.at(i).at(2);
        return Value();
    }
};

TEST_F(Puzzles, FieldsTheEnginePlaysAreCheckedAtLoad) {
    // Each path depends on the row order in level.json: puzzles[3] is the fourth row, which must
    // be the zoom10 one, and [2] is its options.
    struct Case {
        const char* field;
        const char* json;
        const char* message;
    } cases[] = {
        {"answer", "[5, \"4\", 3, 2]", "puzzles[3][2].answer[1]: expected an integer"},
        {"anim", "[2, 4]", "puzzles[3][2].anim: expected [lock, release, last]"},
        {"play", "0", "puzzles[3][2].play: expected 1 to 10000"},
        {"wrap", "\"yes\"", "puzzles[3][2].wrap: expected true or false"},
        {"pictures", "1", "puzzles[3][2].pictures: expected 2 to 1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Writing out and parsing back gives a deep copy. Otherwise the bad answer of the first
        // case would still be there when anim is tried, and the loader could report the wrong
        // field.
        Value lv = parseJson(toJson(level)).value();
        Value opts;
        Value rows = lv.get("puzzles");
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows.at(i).at(0).asText() == "zoom10") opts = rows.at(i).at(2);
        ASSERT_TRUE(opts.isMap());
        opts.put(c.field, parseJson(c.json).value());
        auto r = loadRoom(packageOf(lv, library), ctx);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
}

TEST_F(Puzzles, AControlThatDoesNotWrapStaysOnItsLastPicture) {
    fourDials().put("wrap", Value(false));
    load(level, library);
    shell.ssst = 1;
    Value r = Value::newMap();
    r.put("saveCheck", Value(true));
    r.put("open10", Value(true));
    r.put("currentlabel", Value("zoom10"));
    shell.games[1] = r;
    enter();
    play("continue_btn");
    ASSERT_EQ(room->scene(), "zoom10");
    VisualPtr dial = find("lock")->find("N1");
    // The taps must outnumber the steps to the last picture, so that the extra ones show the dial
    // staying there.
    for (int i = 0; i < 8; ++i) tapVisual(dial);
    EXPECT_EQ(dial->currentFrame(), dial->totalFrames());
}

}  // namespace
}  // namespace bv::test
