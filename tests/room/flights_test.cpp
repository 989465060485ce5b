// The two flights of play on a tiny level: a taken object's flight lands in
// its own slot even when the row closes up under it, and no second take
// starts while one is in the air, also when a step gave the input back;
// the hint coin's flight shows the hint that was bought, whatever is asked
// while it flies.
#include "tests/room/support/tiny_room.h"

namespace bv::test {
namespace {

class Flights : public TinyRoom {
protected:
    void base() override {
        t.symbol("T_Obj", boxSymbol(1, 40, 40));
        t.place("main1", "object2", "T_Obj", 200, 200);
        t.place("main1", "object3", "T_Obj", 400, 200);
    }
    void onEntry(const std::string& steps) {
        t.level.get("scenes").at(1).at(2).put("do", parseJson(steps).value());
    }
};

TEST_F(Flights, ATakeLandsInItsOwnSlotWhenTheRowClosesUpUnderIt) {
    onEntry(R"([{"after": 200, "do": ["remove 1"]}])");
    resume("main1", {{1, 1}});
    tap("object2");
    ASSERT_TRUE(room->slotReserved(2));
    advance(200);  // item 1 leaves mid-flight: slot 1 frees and the row closes up
    EXPECT_TRUE(room->slotReserved(1));
    advance(400);
    EXPECT_EQ(room->slotItem(1), 2);
    EXPECT_EQ(room->slotItem(2), 0);
    Value inv1 = rec("inv1");
    ASSERT_TRUE(inv1.isList() && inv1.size() == 4);
    EXPECT_EQ(inv1.at(2), Value(int64_t(2)));
    EXPECT_EQ(rec("inv2").size(), 0u);
}

TEST_F(Flights, NoSecondTakeWhileOneIsInTheAirEvenWhenTheInputCameBack) {
    onEntry(R"([{"after": 150, "do": ["unlock"]}])");
    resume("main1");
    tap("object2");
    advance(150);
    ASSERT_FALSE(room->data().locked()) << "a step gave the input back mid-flight";
    tap("object3");
    EXPECT_EQ(room->flightsInAir(), 1);
    EXPECT_TRUE(find("object3"));
    advance(500);
    EXPECT_EQ(room->slotItem(1), 2);
    EXPECT_FALSE(flag("obj_taken3"));
    takeObject("object3");
    EXPECT_EQ(room->slotItem(2), 3);
}

class CoinFlight : public TinyRoom {
protected:
    void base() override {
        t.flags({"Clue1_saw"});
        t.level.put("hints", parseJson(R"({"main1": [["!Clue1_saw", "spot 1 in main1"],
                                                      ["else", "spot 2 in main1"]]})")
                                 .value());
        shell.totalCoins = 50;
        shell.effectsoundoff = true;
    }
    void pressHint() { tapVisual(room->gameMc().mcGamePlayUI()->child("hint_btn")); }
    bool spotShown() const { return room->hintOverlay("BGHintpath_mc")->visible(); }
};

// A second hint asked while the coin of the first flies: the landing shows
// the one bought last, never one the shell has not been paid for.
TEST_F(CoinFlight, TheLandingShowsTheHintBoughtLast) {
    struct Case {
        const char* what;
        bool paySecond;
        int shown;
    } cases[] = {{"the second refused", false, 1}, {"the second paid too", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        shell.hintRequests.clear();
        shell.ZSarrShownHint = Value::newList();
        resume("main1");
        pressHint();
        ASSERT_EQ(shell.hintRequests.size(), 1u);
        EXPECT_EQ(shell.hintRequests[0].key, "71");
        shell.payHint();
        advance(200);
        room->data().set("Clue1_saw", Value(true));
        pressHint();
        ASSERT_EQ(shell.hintRequests.size(), 2u);
        EXPECT_EQ(shell.hintRequests[1].key, "72");
        if (c.paySecond)
            shell.payHint();
        else
            shell.declineHint();
        EXPECT_FALSE(spotShown()) << "nothing is drawn before the coin lands";
        advance(600);
        EXPECT_TRUE(spotShown());
        EXPECT_EQ(room->hintPick().HID, c.shown);
        EXPECT_EQ(room->hintPick().ComeId, 2);
    }
}

}  // namespace
}  // namespace bv::test
