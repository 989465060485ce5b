#pragma once
// A shipped level (levels/levelNN) with the real common UI module, on the
// room fixture: loading, resuming at a scene with flags, and the player's
// moves (go, back, take, open, use). Level1 is level 1's; a later level's
// tests derive ShippedLevel<N>.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "room/common_ui.h"
#include "runtime/strings.h"
#include "tests/room/support/room_fixture.h"

namespace bv::test {

inline std::string levelDir(int n = 1) {
    std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
    return std::string(BRISVANE_SOURCE_DIR) + "/levels/level" + nn;
}

class ShippedLevelTest : public RoomTest {
protected:
    explicit ShippedLevelTest(int level) : number(level) {}
    int number;

    void SetUp() override {
        Status s = classes.loadLibrary("common", readJsonFile(std::string(BRISVANE_SOURCE_DIR) +
                                                              "/assets/common/library.json"));
        ASSERT_TRUE(s) << s.error();
        strings().loadDir(std::string(BRISVANE_SOURCE_DIR) + "/assets/strings");
        for (const auto& n : classes.soundNames("common"))
            ASSERT_TRUE(defineSound(sound, n, classes.soundRecipe(n)).ok()) << n;
        shell.ssst = number;
        shell.databaseprogress = true;
        common.rootAccess = &shell;
    }

    CommonCode common;  // the common UI's singleton, as the shell hands it over

    void loadLevel() {
        auto r = loadRoomFromDirectory(levelDir(number), ctx);
        ASSERT_TRUE(r.ok()) << r.error();
        room = std::move(r.value());
        room->gameMc().setObjCommon(&common);
        stage.root()->addChild(room->visual());
    }

    void start(const char* button = "play_btn") {
        loadLevel();
        enter();
        play(button);
    }

    // Resumes a saved game at a scene with the given flags set and, from
    // slot 1 on, the given items held ({item, count}).
    void resumeAt(const std::string& scene, std::vector<std::string> flags, std::string shown = "",
                  std::vector<std::pair<int, int>> held = {}) {
        Value r = Value::newMap();
        r.put("saveCheck", Value(true));
        r.put("open10", Value(true));
        r.put("currentlabel", Value(scene));
        for (const auto& f : flags) r.put(f, Value(true));
        for (size_t i = 0; i < held.size(); ++i) {
            Value slot = Value::newList();
            slot.push(Value(true));
            slot.push(Value(int64_t(i + 1)));
            slot.push(Value(int64_t(held[i].first)));
            slot.push(Value(int64_t(held[i].second)));
            r.put("inv" + std::to_string(i + 1), slot);
        }
        if (!held.empty()) r.put("saved", Value("saved"));
        shell.games[number] = r;
        start("continue_btn");
        ASSERT_EQ(room->scene(), shown.empty() ? scene : shown);
    }

    void go(const std::string& name) {
        tap(name);
        advance(40);
        ASSERT_EQ(room->scene(), name);
    }
    void back(const std::string& to) {
        tap("backbtn");
        advance(40);
        ASSERT_EQ(room->scene(), to);
    }
    void take(const std::string& name) {
        ASSERT_TRUE(find(name)) << name << " is not on " << room->scene();
        takeObject(name);
    }
    void takeAll(std::initializer_list<int> objects) {
        for (int n : objects) take("object" + std::to_string(n));
    }
    void openOpener(const std::string& name) {
        VisualPtr v = find(name);
        ASSERT_TRUE(v) << name;
        tapVisual(v->find("mc"));
        advance(300);
    }
    // Pages the inventory to the item's slot, then drags it onto the target.
    void use(int item, const std::string& target, int64_t settle = 1600) {
        int slot = room->slotOf(item);
        ASSERT_NE(slot, 0) << "item " << item << " is not held";
        for (int i = 0; i < 6 && room->page() != (slot - 1) / kSlotsShown; ++i)
            tap(room->page() < (slot - 1) / kSlotsShown ? "downbtn" : "upbtn");
        dragItem(item, target);
        advance(settle);
    }
    void tapControl(const std::string& clip, const std::string& control, int times = 1) {
        for (int i = 0; i < times; ++i) {
            VisualPtr c = find(clip);
            ASSERT_TRUE(c) << clip;
            tapVisual(c->find(control));
        }
    }
    int64_t lastReport() const { return shell.reports.empty() ? -1 : shell.reports.back().second; }
    void closeMissions() {
        ASSERT_TRUE(room->roomClip()->find("taskcompl")->visible());
        tapVisual(room->roomClip()->find("btclose"));
        advance(1400);  // the release may start a message under the panel
    }
};

template <int N>
class ShippedLevel : public ShippedLevelTest {
protected:
    ShippedLevel() : ShippedLevelTest(N) {}
};

using Level1 = ShippedLevel<1>;

}  // namespace bv::test
