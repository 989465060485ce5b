#pragma once
// A room test on a tiny level of its own (tiny_level.h): the engine's
// effects defined, the level resumed in a scene with items held and flags
// set, and the load refusal of a level that must not load.
#include <string>
#include <utility>
#include <vector>

#include "tests/room/support/room_fixture.h"
#include "tests/room/support/tiny_level.h"

namespace bv::test {

class TinyRoom : public RoomTest {
protected:
    TinyLevel t;

    void SetUp() override {
        RoomTest::SetUp();
        defineEngineSounds(sound);
        shell.ssst = 7;
        base();
    }
    // What every level of the test holds besides the tiny level's own rows.
    virtual void base() {}
    // Loads the tiny level and plays it from a record that resumes in
    // `scene`, holding the items given ({item, count}) from slot 1 on.
    void resume(const std::string& scene, std::vector<std::pair<int, int>> held = {},
                std::vector<std::string> flags = {}) {
        load(t.level, t.library);
        Value r = Value::newMap();
        r.put("saveCheck", Value(true));
        r.put("currentlabel", Value(scene));
        for (const auto& f : flags) r.put(f, Value(true));
        for (size_t i = 0; i < held.size(); ++i) {
            Value slot = Value::newList();
            for (int64_t x :
                 {int64_t(1), int64_t(i + 1), int64_t(held[i].first), int64_t(held[i].second)})
                slot.push(Value(x));
            slot.set(0, Value(true));
            r.put("inv" + std::to_string(i + 1), slot);
        }
        if (!held.empty()) r.put("saved", Value("saved"));
        shell.games[7] = r;
        play("continue_btn");
        ASSERT_EQ(room->scene(), scene);
    }
    // The load's refusal ("" when the level loads).
    std::string refusal() { return refusalOf(t); }
    std::string refusalOf(const TinyLevel& level) {
        auto r = loadRoom(packageOf(level.level, level.library), ctx);
        return r.ok() ? "" : r.error();
    }
    // The level played so far goes, and a new tiny level is written (for the
    // next case of a table).
    void fresh() {
        if (room) {
            room->visual()->removeFromParent();
            room->unload();
            room.reset();
        }
        t = TinyLevel();
        base();
    }
    // The picture the topmost visible visual of that name shows (-1: none).
    int frame(const std::string& name) {
        VisualPtr v = find(name);
        return v ? v->currentFrame() : -1;
    }
    bool flag(const std::string& name) const { return room->data().flag(name); }
    // Shows the scene again, as a later visit does.
    void revisit(const std::string& scene) { room->showScene(scene); }
};

// A tiny level of its own (its documents are shared by reference).
inline TinyLevel copyOf(const TinyLevel& from) {
    TinyLevel to;
    to.level = from.level.deepCopy();
    to.library = from.library.deepCopy();
    return to;
}

// An animated prop of `frames` pictures that stops on `stops`, with the
// children given as JSON placements ({"name": ..., "symbol": ..., "at": [x,
// y], "frames": [from, to]}, ...).
inline std::string animSymbol(int frames, const std::string& stops,
                              const std::string& children = "", int w = 160, int h = 120) {
    return "{\"frames\": " + std::to_string(frames) + ", \"stop\": [" + stops +
           "], \"shapes\": [{\"rect\": [0, 0, " + std::to_string(w) + ", " + std::to_string(h) +
           "], \"fill\": \"#5e3b26\"}], \"children\": [" + children + "]}";
}

}  // namespace bv::test
