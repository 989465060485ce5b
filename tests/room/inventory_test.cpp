// The 30-slot inventory: takes and their flights, stacks, pages, names,
// inner views, compaction and the slot records.
#include "tests/room/support/room_fixture.h"

namespace bv::test {
namespace {

// A filled slot as the saved game keeps it: the list [true, slot number, item, count], so
// slotRecord(1, 3, 25) is 25 of item 3 in slot 1. An empty slot is saved as an empty list, which
// is why the tests ask for a size of 0 there.
Value slotRecord(int n, int item, int count) {
    Value l = Value::newList();
    l.push(Value(true));
    l.push(Value(n));
    l.push(Value(item));
    l.push(Value(count));
    return l;
}

// A saved game in a scene whose slots hold {item, count} from slot 1 on.
Value game(const std::string& scene, std::vector<std::pair<int, int>> held) {
    Value r = Value::newMap();
    r.put("saveCheck", Value(true));
    r.put("saved", Value("saved"));
    r.put("currentlabel", Value(scene));
    // Writes a key for each slot from inv1 to inv30, so those past the end of `held` are present
    // as empty lists. Slots count from 1 and `held` from 0, hence n - 1; a thirty-first pair would
    // be left out.
    for (int n = 1; n <= 30; ++n)
        r.put("inv" + std::to_string(n),
              n <= int(held.size())
                  ? slotRecord(n, held[size_t(n - 1)].first, held[size_t(n - 1)].second)
                  : Value::newList());
    return r;
}

class Inventory : public RoomTest {
protected:
    // Loads the shared level only while there is no room. A test with a level of its own therefore
    // calls load first, and one that resumes again must unload and reset the room before it, or
    // the second record would be entered in the old room.
    void resume(const Value& record) {
        shell.games[99] = record;
        if (!room) load();
        enter();
        play("continue_btn");
    }
    std::string countText(int slot) { return room->slotView(slot)->find("txt")->shownText(); }
    // A held item shows on the icon frame of its own number. The last frame is the empty look,
    // used for an empty slot and for the slot whose item is open in an inner view.
    int iconFrame(int slot) { return room->slotView(slot)->find("icon")->currentFrame(); }
    // Extends the level to `items` items with one object each in room 2,
    // object<N> giving item N (the coins included).
    void loadWithItems(int items) {
        Value level = levelJson(), lib = libraryJson();
        Value list = Value::newList();
        for (int i = 1; i <= items; ++i) {
            Value row = Value::newList();
            row.push(Value(i));
            row.push(Value("Thing " + std::to_string(i)));
            list.push(row);
        }
        level.put("items", list);
        // With the objects table cleared, object31 gives item 31 and not one more coin for the
        // stack of item 3.
        if (items >= 31) level.put("objects", Value::newList());  // each coin its own item
        level.put("views", Value::newList());
        level.put(
            "flags",
            parseJson("[\"obj_taken1-60\", \"obj_hit1-5\", \"open1-3\", \"Clue1-2_saw\"]").value());
        level.get("drops").at(3).at(3).erase("count");
        level.get("settings").put("tooltipBound", Value(items));
        // One frame for each item and a last one for the empty slot: 6 items need 7.
        lib.get("symbols").get("TL_Items").put("frames", Value(items + 1));
        // Adds only numbers 6 to 30, since the shared library already places the coins from 31 on.
        // The new objects all lie on one spot of room 2.
        for (int n = 6; n <= items && n < 31; ++n) {
            auto c = parseJson("{\"name\": \"object" + std::to_string(n) +
                               "\", \"symbol\": \"TL_CoinObj\", \"at\": [760, 480]}");
            lib.get("symbols").get("TL_Main2").get("children").push(c.value());
        }
        load(level, lib);
    }
};

TEST_F(Inventory, CoinsStackIntoOneSlotThatShowsItsCountFromOne) {
    play();
    room->showScene("main2");
    takeObject("object3");
    EXPECT_EQ(room->slotItem(1), 3);
    EXPECT_EQ(countText(1), "1");
    for (int n = 31; n <= 54; ++n) takeObject("object" + std::to_string(n));
    EXPECT_EQ(room->slotCount(1), 25);
    EXPECT_EQ(countText(1), "25");
    EXPECT_EQ(rec("inv1"), slotRecord(1, 3, 25));
    EXPECT_EQ(room->slotItem(2), 0);
}

TEST_F(Inventory, AStackRuleTakesTwentyFiveAndRefusesTwentyFour) {
    // Tries the rule on both sides of its limit. With 24 coins the stack, the flag and the machine
    // stay as they were; with 25 the whole stack goes, inv1 is saved empty, obj_hit3 is set and
    // saved, and the machine moves from frame 6 to 7.
    for (int count : {24, 25}) {
        Value r = game("main2", {{3, count}});
        r.put("obj_hit2", Value(true));  // the machine already has its gear
        resume(r);
        VisualPtr machine = find("machine");
        ASSERT_EQ(machine->currentFrame(), 6);
        sound.clearLog();
        dragItem(3, "machine");
        if (count == 24) {
            EXPECT_EQ(room->slotCount(1), 24);
            EXPECT_EQ(machine->currentFrame(), 6);
            EXPECT_FALSE(room->data().flag("obj_hit3"));
            EXPECT_EQ(played("fit"), 0);
        } else {
            EXPECT_EQ(room->slotItem(1), 0);
            EXPECT_EQ(rec("inv1").size(), 0u);
            EXPECT_TRUE(room->data().flag("obj_hit3"));
            EXPECT_EQ(rec("obj_hit3"), Value(true));
            EXPECT_EQ(played("fit"), 1);
            EXPECT_EQ(machine->currentFrame(), 7);
        }
        room->unload();
        room.reset();
    }
}

TEST_F(Inventory, ASixthItemFliesToItsHiddenSlotAndThePageStays) {
    loadWithItems(6);
    // Five slots fit on the bar, so slot 6 is the first of page 1 and out of sight while page 0
    // shows.
    resume(game("main2", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    double firstPlace = room->slotView(1)->x();
    tap("object6");
    advance(510);
    EXPECT_EQ(room->page(), 0);
    EXPECT_EQ(room->slotItem(6), 6);
    EXPECT_FALSE(room->slotView(6)->visibleOnStage());
    tap("downbtn");
    EXPECT_EQ(room->page(), 1);
    EXPECT_TRUE(room->slotView(6)->visibleOnStage());
    EXPECT_TRUE(room->slotView(7)->visibleOnStage());
    EXPECT_EQ(iconFrame(7), room->slotView(7)->find("icon")->totalFrames());  // an empty slot
    EXPECT_FALSE(room->slotView(1)->visibleOnStage());
    // The slot sits on the first place of the bar.
    EXPECT_EQ(room->slotView(6)->x(), firstPlace);
}

TEST_F(Inventory, ArrowsThatCannotMoveOnlyClick) {
    // A full first page with nothing behind it: upbtn has no page to go back to, and downbtn does
    // not turn to a page that would start with an empty slot. Both presses still click, so `but1`
    // counts 2.
    resume(game("main1", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}));
    sound.clearLog();
    tap("upbtn");
    tap("downbtn");  // slot 6 is empty
    EXPECT_EQ(room->page(), 0);
    EXPECT_EQ(played("but1"), 2);
    EXPECT_TRUE(room->slotView(1)->visibleOnStage());
}

TEST_F(Inventory, UsingTheItemInSlotTwoOfFourClosesTheRow) {
    resume(game("main1", {{2, 1}, {1, 1}, {4, 1}, {5, 1}}));
    // The Key leaves slot 2 and the items behind it move one place forward: 2, 1, 4, 5 becomes 2,
    // 4, 5. The records follow, each with its new slot number, and inv4 is saved empty.
    dragItem(1, "door");
    EXPECT_TRUE(room->data().flag("obj_hit1"));
    EXPECT_EQ(room->slotItem(1), 2);
    EXPECT_EQ(room->slotItem(2), 4);
    EXPECT_EQ(room->slotItem(3), 5);
    EXPECT_EQ(room->slotItem(4), 0);
    EXPECT_EQ(rec("inv1"), slotRecord(1, 2, 1));
    EXPECT_EQ(rec("inv2"), slotRecord(2, 4, 1));
    EXPECT_EQ(rec("inv3"), slotRecord(3, 5, 1));
    EXPECT_EQ(rec("inv4").size(), 0u);
    // Resuming rebuilds the row without the used item.
    Value saved = room->record();
    room->unload();
    room.reset();
    resume(saved);
    EXPECT_EQ(room->slotOf(1), 0);
    EXPECT_EQ(room->slotItem(3), 5);
}

TEST_F(Inventory, CountsShowForStacksAndForSinglesAboveOne) {
    // Item 3 stacks and shows its count even at 1; the Key shows one only from 2 on.
    struct Case {
        int item, count;
        const char* text;
    } cases[] = {{3, 1, "1"}, {3, 7, "7"}, {1, 1, ""}, {1, 2, "2"}};
    for (const auto& c : cases) {
        resume(game("main1", {{c.item, c.count}}));
        EXPECT_EQ(countText(1), c.text) << c.item << " x" << c.count;
        EXPECT_EQ(iconFrame(1), c.item);
        room->unload();
        room.reset();
    }
}

TEST_F(Inventory, UsingOneUnitCountsDown) {
    // A rule that takes one coin at a time, and the Key held twice.
    Value level = levelJson();
    level.get("drops").push(
        parseJson(R"(["main1", 3, "lamp", {"hit": "obj_hit4", "use": "one", "play": null}])")
            .value());
    // Each drop takes one unit and the slot stays held with count - 1. From 2 coins the text reads
    // "1", but from 2 Keys it goes blank, since a single Key shows no count.
    struct Case {
        int item, count;
        const char* target;
        const char* after;
    } cases[] = {{3, 3, "lamp", "2"}, {3, 2, "lamp", "1"}, {1, 2, "door", ""}};
    for (const auto& c : cases) {
        // The changed level is loaded first, so that resume finds a room and does not load the
        // shared level in its place.
        load(level, libraryJson());
        resume(game("main1", {{c.item, c.count}}));
        dragItem(c.item, c.target);
        EXPECT_EQ(room->slotCount(1), c.count - 1) << c.item;
        EXPECT_EQ(countText(1), c.after) << c.item;
        EXPECT_EQ(rec("inv1"), slotRecord(1, c.item, c.count - 1));
        room->unload();
        room.reset();
    }
}

TEST_F(Inventory, NamesFollowTheChosenLanguageAndFallBackToEnglish) {
    resume(game("main1", {{1, 1}, {5, 1}}));
    struct Case {
        const char* str3;
        int slot;
        const char* name;
    } cases[] = {
        {"", 1, "Key"},          // no language chosen: English
        {"13", 1, "Ключ"},       // Russian
        {"4", 1, "Clé"},         // French
        {"4", 2, "Fire Stick"},  // the French table is shorter: English
        {"5", 1, "Key"},         // German has no table here
        {"99", 1, "Key"},        // no such language
        {"x", 1, "Key"},
    };
    VisualPtr box = find("textbox");
    for (const auto& c : cases) {
        // Set while the level runs: the name is looked up when zoomin is called, so a new language
        // shows without a reload.
        shell.str3 = c.str3;
        room->zoomin(c.slot);
        VisualPtr textbox = room->gameMc().mcGamePlayUI()->find("textbox");
        ASSERT_TRUE(textbox->visible()) << c.str3;
        EXPECT_EQ(textbox->find("name_txt")->shownText(), c.name) << c.str3;
        room->zoomout(c.slot);
        EXPECT_FALSE(textbox->visible());
    }
    // An empty slot shows no name, nor does an item past the tooltip bound.
    room->zoomin(3);
    EXPECT_FALSE(room->gameMc().mcGamePlayUI()->find("textbox")->visible());
    Value level = levelJson();
    // With the bound at 4, item 5 is one too far, though it is held and has a name.
    level.get("settings").put("tooltipBound", Value(4));
    room->unload();
    room.reset();
    load(level, libraryJson());
    resume(game("main1", {{5, 1}}));
    room->zoomin(1);
    EXPECT_FALSE(room->gameMc().mcGamePlayUI()->find("textbox")->visible());
}

TEST_F(Inventory, ThePointerOverASlotShowsItsName) {
    resume(game("main1", {{4, 1}}));
    stage.pointerMove(room->slotView(1)->bounds().centre());
    VisualPtr textbox = room->gameMc().mcGamePlayUI()->find("textbox");
    EXPECT_TRUE(textbox->visible());
    EXPECT_EQ(textbox->find("name_txt")->shownText(), "Match Box");
    stage.pointerMove({640, 300});
    EXPECT_FALSE(textbox->visible());
}

TEST_F(Inventory, TheMatchBoxOpensItsInnerViewAndGoesOnceEmptied) {
    resume(game("main2", {{1, 1}, {4, 1}}));
    tapVisual(room->slotView(2));
    EXPECT_EQ(room->scene(), "iner1");
    EXPECT_EQ(room->lastFrame(), "main2");
    EXPECT_EQ(room->lastobj(), "pos2");
    // The Match Box is still held in slot 2 while it is viewed; only its look is the empty one.
    // That is why the Fire Stick taken below lands in slot 3.
    EXPECT_EQ(iconFrame(2), room->slotView(2)->find("icon")->totalFrames());
    EXPECT_FALSE(room->slotView(2)->find("txt")->visible());
    tap("mc");  // the lid
    advance(400);
    ASSERT_TRUE(find("object5"));
    takeObject("object5");
    // A take that lands while the view is open leaves the viewed slot alone.
    EXPECT_EQ(room->slotItem(3), 5);
    EXPECT_EQ(room->lastobj(), "pos2");
    EXPECT_EQ(iconFrame(2), room->slotView(2)->find("icon")->totalFrames());
    // Pressed again inside the view, it only gets its look back.
    tapVisual(room->slotView(2));
    EXPECT_EQ(room->scene(), "iner1");
    EXPECT_EQ(iconFrame(2), 4);
    // Closing finds the Match Box emptied and removes it, so the Fire Stick moves from slot 3 to
    // slot 2 and inv3 is saved empty.
    tap("closeBtn1");
    EXPECT_EQ(room->scene(), "main2");
    EXPECT_EQ(played("close"), 1);
    EXPECT_EQ(room->slotOf(4), 0);
    EXPECT_EQ(room->slotItem(2), 5);
    EXPECT_EQ(rec("inv2"), slotRecord(2, 5, 1));
    EXPECT_EQ(rec("inv3").size(), 0u);
}

TEST_F(Inventory, TheViewedSlotKeepsItsPlaceWhenTheRowCloses) {
    resume(game("main2", {{1, 1}, {4, 1}}));
    tapVisual(room->slotView(2));
    ASSERT_EQ(room->scene(), "iner1");
    // Empties slot 1 directly, which closes the row while the view is open. The viewed item moves
    // from slot 2 to 1, and both lastobj and the empty look must move with it, or the close would
    // give the icon back to the wrong slot.
    room->visiblefalse(1);
    EXPECT_EQ(room->slotItem(1), 4);
    EXPECT_EQ(room->lastobj(), "pos1");
    EXPECT_EQ(iconFrame(1), room->slotView(1)->find("icon")->totalFrames());
    tap("closeBtn1");
    EXPECT_EQ(iconFrame(1), 4);  // the Match Box is not empty yet: it stays
    EXPECT_EQ(room->slotItem(1), 4);
}

TEST_F(Inventory, AStartOfPlayRemovesAnEmptiedViewedItem) {
    Value r = game("main2", {{4, 1}, {5, 1}});
    // The Fire Stick is already taken but the record still holds its box, as if the game had been
    // left before the view was closed. The resume removes the box and item 5 moves up to slot 1.
    r.put("obj_taken5", Value(true));
    resume(r);
    EXPECT_EQ(room->slotOf(4), 0);
    EXPECT_EQ(room->slotItem(1), 5);
}

TEST_F(Inventory, EachTakeReservesItsOwnSlot) {
    play();
    room->showScene("main2");
    // Taps that reach the router while a flight is in the air (as if the
    // lock had failed) are refused: one take at a time.
    auto tapRouter = [&](const std::string& name) {
        VisualPtr v = find(name);
        ASSERT_TRUE(v) << name;
        Event e;
        e.type = EventType::Tap;
        e.target = v.get();
        room->zoomfun(e);
    };
    tapRouter("object3");
    tapRouter("object31");
    tapRouter("object4");
    EXPECT_EQ(room->flightsInAir(), 1);
    EXPECT_TRUE(room->slotReserved(1));
    EXPECT_FALSE(room->slotReserved(2));
    EXPECT_TRUE(find("object31")) << "a refused take leaves its object";
    advance(510);
    // One after the other they go onto their stack or to a slot of their own.
    tapRouter("object31");
    // Refused again, because object31 is in the air. Only the tap after the landing takes object4,
    // and slot 2 is reserved for it as the coins hold slot 1.
    tapRouter("object4");
    advance(510);
    tapRouter("object4");
    EXPECT_TRUE(room->slotReserved(2));
    advance(510);
    EXPECT_EQ(room->flightsInAir(), 0);
    EXPECT_EQ(room->slotItem(1), 3);
    EXPECT_EQ(room->slotCount(1), 2);
    EXPECT_EQ(room->slotItem(2), 4);
    EXPECT_EQ(room->slotItem(3), 0);
    EXPECT_EQ(rec("inv1"), slotRecord(1, 3, 2));
    EXPECT_EQ(rec("inv2"), slotRecord(2, 4, 1));
    EXPECT_FALSE(room->data().locked());
}

TEST_F(Inventory, ATakeWithNoFreeSlotIsRefused) {
    loadWithItems(54);
    // Items 1 to 30 fill all the slots and object31 gives item 31, so it has neither a stack to
    // join nor a free slot.
    std::vector<std::pair<int, int>> held;
    for (int i = 1; i <= 30; ++i) held.push_back({i, 1});
    resume(game("main2", held));
    sound.clearLog();
    tap("object31");
    EXPECT_TRUE(find("object31"));
    EXPECT_EQ(room->flightsInAir(), 0);
    EXPECT_FALSE(room->data().locked());
    EXPECT_EQ(played("itemcollect"), 0);
    advance(600);
    EXPECT_FALSE(room->data().flag("obj_taken31"));
    EXPECT_FALSE(rec("obj_taken31").isPresent());
}

TEST_F(Inventory, LeavingTheWindowCancelsADrag) {
    resume(game("main1", {{1, 1}}));
    dragTo(room->slotView(1), find("door"), false);
    EXPECT_TRUE(room->dragging());
    stage.pointerLeft();
    EXPECT_FALSE(room->dragging());
    EXPECT_EQ(iconFrame(1), 1);
    EXPECT_EQ(stage.dragging(), nullptr);
    // A release over the door after the pointer has left the window must not count as a drop: the
    // flag stays unset and the Key stays held.
    stage.pointerUp(find("door")->bounds().centre());
    EXPECT_FALSE(room->data().flag("obj_hit1"));
    EXPECT_EQ(room->slotItem(1), 1);
}

TEST_F(Inventory, ClosingAnInnerViewRecountsOnlyWhereTheLevelSaysSo) {
    for (bool recounts : {false, true}) {
        Value level = levelJson();
        level.get("settings").put("innerCloseRecounts", Value(recounts));
        load(level, libraryJson());
        resume(game("main2", {{4, 1}}));
        tapVisual(room->slotView(1));
        ASSERT_EQ(room->scene(), "iner1");
        // Drops the reports sent by the start of play, so that the count below comes from closing
        // the view alone.
        shell.reports.clear();
        tap("closeBtn1");
        EXPECT_EQ(room->scene(), "main2");
        EXPECT_EQ(shell.reports.size(), recounts ? 1u : 0u) << recounts;
        room->unload();
        room.reset();
    }
}

}  // namespace
}  // namespace bv::test
