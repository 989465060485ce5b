// Every socket target of the shipped levels shows what was put into it on a
// resume and on a return visit, as live play left it: a filled socket rests
// on its filled picture (or shows, for a socket hidden while empty), also on
// the later picture its target goes on to once every socket is filled.
#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

class SocketsOnReturn : public ShippedLevelTest {
protected:
    SocketsOnReturn() : ShippedLevelTest(1) {}

    // The flag each level's intro note sets once read.
    static const char* noteRead(int level) {
        switch (level) {
            case 2:
            case 3:
                return "open8";
            case 4:
            case 5:
            case 7:
            case 9:
                return "open5";
            case 8:
                return "open13";
            default:
                return "open10";
        }
    }
    // A game under way in the level, at the scene with the flags set.
    void resume(int level, const std::string& scene, std::vector<std::string> flags) {
        if (room) room->visual()->removeFromParent();
        TearDown();
        number = level;
        shell.ssst = level;
        shell.games.clear();
        Value r = Value::newMap();
        r.put("saveCheck", Value(true));
        r.put("saved", Value("saved"));
        r.put("currentlabel", Value(scene));
        r.put(noteRead(level), Value(true));
        for (const auto& f : flags) r.put(f, Value(true));
        shell.games[level] = r;
        start("continue_btn");
        ASSERT_EQ(room->scene(), scene);
    }
};

TEST_F(SocketsOnReturn, EverySocketTargetShowsWhatWasPutIn) {
    const int hidden = -1;  // a socket hidden while empty, hidden
    const int shown = -2;   // ... shown
    struct Case {
        const char* what;
        int level;
        const char* scene;
        const char* target;
        std::vector<std::string> flags;
        int picture;  // the target's
        std::vector<std::pair<const char*, int>>
            sockets;  // each socket's picture (or shown, hidden)
    } cases[] = {
        {"the chest with one Diamond",
         4,
         "zoom12",
         "box",
         {"obj_hit5"},
         1,
         {{"d1", 10}, {"d2", 1}}},
        {"the chest with the other", 4, "zoom12", "box", {"obj_hit12"}, 1, {{"d1", 1}, {"d2", 10}}},
        {"the pot with two flowers",
         5,
         "main1",
         "pot",
         {"obj_hit12", "obj_hit7", "obj_hit8", "open2"},
         65,
         {{"f4", 15}, {"f3", 15}, {"f2", 1}, {"f1", 1}}},
        {"the mushroom chest with two",
         6,
         "main1",
         "mash",
         {"obj_hit1", "obj_hit3"},
         1,
         {{"m1", 10}, {"m2", 1}, {"m3", 10}, {"m4", 1}}},
        {"the ball box with two",
         6,
         "zoom8",
         "box",
         {"obj_hit16", "obj_hit19"},
         1,
         {{"b1", 10}, {"b2", 1}, {"b3", 1}, {"b4", 10}}},
        {"the egg box with two",
         7,
         "main3",
         "box",
         {"obj_hit2", "obj_hit4"},
         1,
         {{"b2", shown}, {"b3", hidden}, {"b4", shown}, {"b5", hidden}}},
        {"the tray with one",
         7,
         "zoom19",
         "tray",
         {"obj_hit7"},
         1,
         {{"o6", hidden}, {"o7", shown}}},
        {"the tray full, seen from its room",
         7,
         "main4",
         "Symbol85_154",
         {"obj_hit6", "obj_hit7", "obj_hit8", "obj_hit9", "obj_hit10", "obj_hit11"},
         5,
         {{"o6", shown}, {"o11", shown}}},
        {"the circuit with one Button",
         8,
         "zoom16",
         "cir",
         {"obj_hit10"},
         1,
         {{"s9", 1}, {"s10", 5}, {"s11", 1}}},
        {"the circuit with its three Buttons",
         8,
         "zoom16",
         "cir",
         {"obj_hit9", "obj_hit10", "obj_hit11", "open9", "obj_hit12"},
         5,
         {{"s9", 5}, {"s10", 5}, {"s11", 5}}},
        {"the flower lock with two",
         10,
         "zoom11",
         "flow",
         {"obj_hit4", "obj_hit6"},
         1,
         {{"s4", shown}, {"s5", hidden}, {"s6", shown}, {"s7", hidden}}},
        {"the crate open with one flower",
         10,
         "main3",
         "box",
         {"obj_hit11", "obj_hit5"},
         35,
         {{"s4", hidden}, {"s5", shown}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resume(c.level, c.scene, c.flags);
        for (const char* visit : {"on the resume", "on a return visit"}) {
            SCOPED_TRACE(visit);
            VisualPtr target = find(c.target);
            ASSERT_TRUE(target);
            EXPECT_EQ(target->currentFrame(), c.picture);
            for (const auto& [name, picture] : c.sockets) {
                VisualPtr s = target->find(name);
                ASSERT_TRUE(s) << name;
                if (picture == shown || picture == hidden)
                    EXPECT_EQ(s->visible(), picture == shown) << name;
                else
                    EXPECT_EQ(s->currentFrame(), picture) << name;
            }
            room->showScene(room->def().settings.first);
            room->showScene(c.scene);
        }
    }
}

}  // namespace
}  // namespace bv::test
