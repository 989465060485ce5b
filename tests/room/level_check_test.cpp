// The level author's check: every fault of a level at once, and the warnings
// of a level that loads (flags nothing sets, scenes nothing leads to, scenes
// without hints).
#include "room/level_check.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "tests/render/support/shipped_levels.h"
#include "tests/room/support/room_fixture.h"
#include "tests/room/support/tiny_level.h"

namespace bv::test {
namespace {

class LevelCheckTest : public RoomTest {
protected:
    TinyLevel t;
    void SetUp() override {
        RoomTest::SetUp();
        defineEngineSounds(sound);
    }
};

TEST_F(LevelCheckTest, EveryFaultOfALevelIsReportedAtOnce) {
    t.row("drops", R"(["main1", 9, "nothing", {"hit": "obj_hit1"}])");
    t.row("drops", R"(["main9", 1, "nothing", {"hit": "obj_hit1"}])");
    t.level.put("hints",
                parseJson(R"({"main1": [["obj_taken1 &&", "none"], ["else", "glow"]]})").value());
    auto r = loadRoom(packageOf(t.level, t.library), ctx);
    ASSERT_FALSE(r.ok());
    for (const char* fault :
         {"level.json: drops[0][1]: unknown item 9", "level.json: drops[1][0]: unknown scene main9",
          "level.json: hints.main1[0][0]: condition ends too early",
          "level.json: hints.main1[1][1]: unknown hint 'glow'"})
        EXPECT_NE(r.error().find(fault), std::string::npos) << fault << "\n  got: " << r.error();
    EXPECT_FALSE(classes.hasLibrary("tiny"));
}

TEST_F(LevelCheckTest, AHundredFaultsAreEnough) {
    for (int i = 0; i < 150; ++i) t.row("drops", R"(["main1", 9, "nothing", {"hit": "obj_hit1"}])");
    auto r = loadRoom(packageOf(t.level, t.library), ctx);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("drops[99][1]: unknown item 9\nlevel.json: ... and more"),
              std::string::npos);
    EXPECT_EQ(r.error().find("drops[100]"), std::string::npos);
}

TEST_F(LevelCheckTest, WarnsOfWhatLoadsButIsLikelyASlip) {
    t.scene("main2");
    t.scene("zoom1", R"({"back": "main2"})");
    t.scene("main3");
    t.symbol("T_Arrow", boxSymbol(1));
    t.place("main1", "main2", "T_Arrow", 1180, 300);
    t.place("main2", "zoom1", "T_Arrow", 600, 300);
    t.flags({"Clue1_saw", "Clue2_saw"});
    t.level.get("scenes").at(2).set(2, parseJson(R"({"sets": ["Clue1_saw"]})").value());
    t.level.put("hints", parseJson(R"({"main1": [["else", "glow 1 free"]]})").value());
    load(t.level, t.library);
    LevelCheck c = checkLevel(*room, classes);
    EXPECT_EQ(c.rooms, 3);
    EXPECT_EQ(c.closeUps, 1);
    EXPECT_EQ(c.hintRules, 1);
    auto warned = [&](const std::string& w) {
        return std::find(c.warnings.begin(), c.warnings.end(), w) != c.warnings.end();
    };
    EXPECT_TRUE(warned("flag Clue2_saw: nothing sets it"));
    EXPECT_FALSE(warned("flag Clue1_saw: nothing sets it"));
    EXPECT_TRUE(warned("scene main3: nothing leads to it"));
    EXPECT_FALSE(warned("scene zoom1: nothing leads to it"));
    EXPECT_TRUE(warned("scene main2: no hints"));
    EXPECT_FALSE(warned("scene main1: no hints"));
    EXPECT_EQ(describeCheck(c).rfind("ok: 3 rooms, 1 close-up, 0 inner views, 4 items", 0), 0u)
        << describeCheck(c);
}

// A way between rooms is answered in the room it leads to by the way back
// on the opposite side, read from where each way stands on the stage: the
// side margins are left and right, the floor between them is down (back),
// the wall above it up (a door, a passage). A way inside a prop's later
// picture (a door's passage) counts where it stands; a passage with no way
// back at all only goes on.
TEST_F(LevelCheckTest, WarnsOfAWayTheRoomItLeadsToDoesNotAnswer) {
    for (const char* label : {"main2", "main3", "main4", "main5"}) t.scene(label);
    t.symbol("T_Arrow", boxSymbol(1, 60, 100));
    t.symbol("T_Door", R"({"frames": 2, "shapes": [{"rect": [0, 0, 160, 260], "fill": "#5e3b26"}],
        "children": [{"name": "main3", "symbol": "T_Arrow", "at": [50, 80], "frames": [2, 2]}]})");
    t.place("main1", "main2", "T_Arrow", 1180, 300);  // right, answered on the left
    t.place("main2", "main1", "T_Arrow", 20, 300);
    t.place("main1", "door", "T_Door", 500, 100);  // up through the door, answered on the right
    t.place("main3", "main1", "T_Arrow", 1180, 300);
    t.place("main2", "main4", "T_Arrow", 600, 560);  // down, answered up
    t.place("main4", "main2", "T_Arrow", 600, 100);
    t.place("main4", "main5", "T_Arrow", 20, 300);  // a passage with no way back
    t.level.put("hints", parseJson(R"({"main1": [["else", "glow 1 free"]]})").value());
    load(t.level, t.library);
    std::vector<std::string> ways;
    for (const auto& w : checkLevel(*room, classes).warnings)
        if (w.find(" way ") != std::string::npos) ways.push_back(w);
    EXPECT_EQ(ways,
              (std::vector<std::string>{
                  "scene main1: its up way to main3 is answered right, not down, by the way back",
                  "scene main3: its right way to main1 is answered up, not left, by the way back",
              }));
}

// The shipped levels keep one map: every way between their rooms is
// answered by the way back on the opposite side.
TEST_F(LevelCheckTest, EveryShippedLevelAnswersItsWays) {
    for (int n : shippedLevels()) {
        std::string dir = levelDir(n);
        SCOPED_TRACE(dir);
        auto r = loadRoomFromDirectory(dir, ctx);
        ASSERT_TRUE(r.ok()) << r.error();
        for (const auto& w : checkLevel(*r.value(), classes).warnings)
            EXPECT_EQ(w.find(" way "), std::string::npos) << w;
        r.value()->unload();
    }
}

// The tool as an author runs it on a shipped level.
TEST(LevelTool, ChecksAndShootsAShippedLevel) {
    std::string tool = std::string(BRISVANE_BINARY_DIR) + "/bvlevel";
    std::string level = std::string(BRISVANE_SOURCE_DIR) + "/levels/level01";
    auto run = [](const std::string& cmd, std::string& out) {
        FILE* p = popen((cmd + " 2>&1").c_str(), "r");
        char buf[4096];
        size_t n;
        while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        return p ? WEXITSTATUS(pclose(p)) : -1;
    };
    std::string out;
    EXPECT_EQ(run(tool + " check " + level, out), 0) << out;
    EXPECT_EQ(out.rfind("ok: 12 rooms, 15 close-ups, 1 inner view, 11 items", 0), 0u) << out;
    std::string shots = ::testing::TempDir() + "/bvlevel-shots";
    out.clear();
    EXPECT_EQ(run(tool + " shots " + level + " " + shots, out), 0) << out;
    for (const char* f : {"main1.png", "zoom7.png", "iner1.png", "contact.png"})
        EXPECT_TRUE(std::filesystem::exists(shots + "/" + f)) << f;
    out.clear();
    EXPECT_EQ(run(tool + " check /nonexistent", out), 1) << out;
    EXPECT_EQ(run(tool + " bogus", out), 2);
}

}  // namespace
}  // namespace bv::test
