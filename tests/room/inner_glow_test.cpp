// `settings.innerGlowRestores`: a scene glow asked for in an inner view gives
// the inspected slot its item back (the default), or leaves it as the open
// view has it; a spot hint, which leaves the view for its room, restores it
// either way.
#include "tests/room/support/tiny_room.h"

namespace bv::test {
namespace {

class InnerGlow : public TinyRoom {
protected:
    void base() override {
        t.scene("iner1");
        t.level.put("views", parseJson(R"([[4, "iner1"]])").value());
        t.level.put(
            "hints",
            parseJson(R"({"iner1": [["!obj_hit1", "glow 2"], ["else", "spot 3 in main1"]]})")
                .value());
    }
    void pressHint() { tapVisual(room->gameMc().mcGamePlayUI()->child("hint_btn")); }
    // The Note held in slot 1, its inner view opened from main1.
    void inspect(std::vector<std::string> flags) {
        resume("main1", {{4, 1}}, flags);
        tapVisual(room->slotView(1));
        advance(40);
        ASSERT_EQ(room->scene(), "iner1");
    }
    int shownItem() { return room->slotView(1)->child("icon")->currentFrame(); }
};

TEST_F(InnerGlow, AGlowInTheViewRestoresTheSlotOnlyWhereTheLevelSaysSo) {
    struct Case {
        const char* setting;  // "" the default
        std::vector<std::string> flags;
        const char* scene;  // where the hint is drawn
        bool restored;
    } cases[] = {
        {"", {}, "iner1", true},
        {"true", {}, "iner1", true},
        {"false", {}, "iner1", false},
        {"false", {"obj_hit1"}, "main1", true},  // a spot hint leaves the view
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + (c.flags.empty() ? " glow" : " spot"));
        fresh();
        if (*c.setting) t.setting("innerGlowRestores", c.setting);
        shell.hintRequests.clear();
        shell.ZSarrShownHint = Value::newList();  // each case pays afresh
        inspect(c.flags);
        int blank = shownItem();
        ASSERT_NE(blank, 4) << "the inspected slot shows empty";
        pressHint();
        ASSERT_EQ(shell.hintRequests.size(), 1u);
        shell.payHint();
        advance(700);
        EXPECT_EQ(room->scene(), c.scene);
        EXPECT_EQ(shownItem(), c.restored ? 4 : blank);
        EXPECT_EQ(room->slotItem(1), 4) << "the Note stays held";
    }
}

TEST_F(InnerGlow, TheSettingTakesOnlyTrueOrFalse) {
    t.setting("innerGlowRestores", "\"no\"");
    EXPECT_NE(refusal().find("settings.innerGlowRestores"), std::string::npos) << refusal();
}

}  // namespace
}  // namespace bv::test
