// Panels a room opens over itself (the missions panel, the intro note):
// while one shows, taps, presses and drags reach only the panel; the room
// behind it (its ways, its objects, its targets, the display under the
// missions panel) hears nothing until the panel is left by its own button.
#include "room/names.h"
#include "tests/room/support/shipped_level.h"
#include "tests/room/support/tiny_room.h"

namespace bv::test {
namespace {

class PanelsOverTheRoom : public TinyRoom {
protected:
    void base() override {
        t.symbol("T_Btn", boxSymbol(1, 80, 60));
        t.symbol("T_Box", boxSymbol(2, 160, 120));
        // The panels as the levels draw them: a dim over the whole room that
        // takes no touches itself, and a button.
        t.symbol("T_Missions", R"({"children": [
            {"at": [0, 0], "pointer": false, "shapes": [{"rect": [0, 0, 1280, 720], "fill": "#0b1016b3"}]},
            {"name": "btclose", "symbol": "T_Btn", "at": [900, 120]}]})");
        t.symbol("T_Note", R"({"children": [
            {"at": [0, 0], "pointer": false, "shapes": [{"rect": [0, 0, 1280, 720], "fill": "#0b1016b3"}]},
            {"name": "btn", "symbol": "T_Btn", "at": [600, 400]}]})");
        t.setting("missions", R"("T_Missions")");
        t.scene("main2");
        t.place("main1", "main2", "T_Btn", 40, 300);
        t.place("main1", "object2", "T_Btn", 300, 100);
        t.place("main1", "box", "T_Box", 700, 200);
        t.row("props", R"(["box", "target", {"hit": "obj_hit1", "anim": [0, 0, 2]}])");
        t.row("drops", R"(["main1", 1, "box", {"hit": "obj_hit1"}])");
    }
    // Every way into the room behind: its way on, an object, a drop.
    void expectRoomDeaf(const char* why) {
        SCOPED_TRACE(why);
        tap("main2");
        advance(40);
        EXPECT_EQ(room->scene(), "main1") << "its way on";
        tapVisual(room->findAnyOnScene("object2"));
        advance(600);
        EXPECT_FALSE(flag("obj_taken2")) << "its object";
        EXPECT_EQ(room->slotOf(2), 0);
        dragItem(1, "box");
        advance(100);
        EXPECT_FALSE(flag("obj_hit1")) << "its target";
        EXPECT_NE(room->slotOf(1), 0) << "the item went back to its slot";
        EXPECT_EQ(frame("box"), 1);
    }
    void expectRoomHears() {
        dragItem(1, "box");
        advance(100);
        EXPECT_TRUE(flag("obj_hit1"));
        takeObject("object2");
        EXPECT_TRUE(flag("obj_taken2"));
        tap("main2");
        advance(40);
        EXPECT_EQ(room->scene(), "main2");
    }
};

TEST_F(PanelsOverTheRoom, TheMissionsPanelTakesEveryTouchUntilItsCloseButton) {
    resume("main1", {{1, 1}});
    room->FinishAll();
    expectRoomDeaf("the missions panel open");
    EXPECT_TRUE(find("taskcompl"));
    tap("btclose");
    advance(40);
    EXPECT_FALSE(find("taskcompl"));
    expectRoomHears();
}

TEST_F(PanelsOverTheRoom, AnUnreadNoteTakesEveryTouchUntilItsButton) {
    t.place("main1", "note", "T_Note", 0, 0);
    t.row("props", R"(["note", "note", {"flag": "obj_hit4"}])");
    resume("main1", {{1, 1}});
    expectRoomDeaf("the note unread");
    tap("btn");
    EXPECT_TRUE(flag("obj_hit4"));
    expectRoomHears();
}

TEST_F(PanelsOverTheRoom, APanelOpenedDuringADragTakesItsRelease) {
    resume("main1", {{1, 1}});
    VisualPtr slot = room->slotView(room->slotOf(1));
    dragTo(slot, find("box"), false);
    room->FinishAll();
    stage.pointerUp(find("box")->bounds().centre());
    advance(100);
    EXPECT_FALSE(flag("obj_hit1"));
    EXPECT_NE(room->slotOf(1), 0);
}

// A level without a panel of its own draws none: its stand-in covers nothing.
TEST_F(PanelsOverTheRoom, AMissionsPanelTheLevelDoesNotDrawCoversNothing) {
    Value s = Value::newMap();
    for (const auto& [k, v] : *t.level.get("settings").map())
        if (k != "missions") s.put(k, v);
    t.level.put("settings", s);
    resume("main1", {{1, 1}});
    room->FinishAll();
    expectRoomHears();
}

// Every shipped level: the first room under its intro note, then under the
// missions panel the note opens, keeps its ways, its objects and its
// display's hint button shut; once the panel is closed they act again.
class ShippedPanels : public ShippedLevelTest, public ::testing::WithParamInterface<int> {
protected:
    ShippedPanels() : ShippedLevelTest(GetParam()) {}
    // What the scene shown offers a tap: its visible room and close-up
    // buttons and its objects.
    std::vector<VisualPtr> ways() {
        std::vector<VisualPtr> out;
        std::function<void(const VisualPtr&)> walk = [&](const VisualPtr& v) {
            for (const auto& c : v->children()) {
                if (!c->visible()) continue;
                NameKind k = classifyName(c->name());
                if (((k == NameKind::Room || k == NameKind::CloseUp) &&
                     room->def().scene(c->name())) ||
                    k == NameKind::Object)
                    out.push_back(c);
                walk(c);
            }
        };
        walk(room->sceneVisual());
        return out;
    }
    void expectDeaf(const VisualPtr& w) {
        tapVisual(w);
        advance(40);
        EXPECT_EQ(room->scene(), "main1") << w->name();
        EXPECT_EQ(room->flightsInAir(), 0) << w->name();
    }
    VisualPtr note() {
        for (const PropDef& p : room->def().props)
            if (p.kindName == "note")
                if (VisualPtr v = find(p.name)) return v;
        return nullptr;
    }
    void expectShut(const char* why) {
        SCOPED_TRACE(why);
        for (const VisualPtr& w : ways()) expectDeaf(w);
        tapVisual(room->gameMc().mcGamePlayUI()->child("hint_btn"));
        advance(40);
        EXPECT_TRUE(shell.hintRequests.empty()) << "the hint button under it";
        EXPECT_EQ(room->hintPick().ComeId, 0);
    }
};

TEST_P(ShippedPanels, TheNoteAndTheMissionsPanelShutTheRoomBehindThem) {
    start();
    ASSERT_EQ(room->scene(), "main1");
    VisualPtr n = note();
    ASSERT_TRUE(n) << "the intro note shows on a first start";
    {
        SCOPED_TRACE("under the note");
        for (const VisualPtr& w : ways()) expectDeaf(w);
    }
    tapVisual(n->find("btn"));
    advance(40);
    ASSERT_TRUE(room->roomClip()->find("taskcompl")->visible());
    std::vector<VisualPtr> open = ways();
    ASSERT_FALSE(open.empty());
    expectShut("under the missions panel");
    EXPECT_TRUE(room->roomClip()->find("taskcompl")->visible());
    closeMissions();
    VisualPtr w = open.front();
    tapVisual(w);
    advance(600);
    if (classifyName(w->name()) == NameKind::Object)
        EXPECT_TRUE(room->data().flag("obj_taken" + std::to_string(objectNumber(w->name()))));
    else
        EXPECT_EQ(room->scene(), w->name());
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedPanels, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace bv::test
