// The level's entry, flag store, start menu, set-up, resume, end and replay,
// and the record the shell receives.
#include <algorithm>

#include "tests/room/support/room_fixture.h"

namespace bv::test {
namespace {

// Value maps are shared by reference, so a test that keeps the record it gave the shell sees later
// writes through its own variable. savedGame() builds a new map on each call, which lets a test
// edit its copy without touching another's.
class Lifecycle : public RoomTest {
protected:
    // A game left in zoom1 with the Key and four coins taken.
    Value savedGame() {
        Value r = Value::newMap();
        r.put("saveCheck", Value(true));
        r.put("saved", Value("saved"));
        r.put("currentlabel", Value("zoom1"));
        r.put("pcount", Value(int64_t(25)));
        r.put("incval", Value(12.5));
        r.put("obj_taken1", Value(true));
        // The coins are item 3 with four flags: the item's own number for one coin and 31 to 33
        // for the others. They must agree with the count of 4 that inv2 holds below.
        for (int n : {3, 31, 32, 33}) r.put("obj_taken" + std::to_string(n), Value(true));
        // A filled slot is a list of four in fixed order: true, slot number, item, count. slot(2,
        // 3, 4) gives [true, 2, 3, 4], four of item 3 in the second slot.
        auto slot = [](int n, int item, int count) {
            Value l = Value::newList();
            l.push(Value(true));
            l.push(Value(n));
            l.push(Value(item));
            l.push(Value(count));
            return l;
        };
        r.put("inv1", slot(1, 1, 1));
        r.put("inv2", slot(2, 3, 4));
        // The empty slots are written too, as empty lists, so the record has a key for all thirty.
        for (int n = 3; n <= 30; ++n) r.put("inv" + std::to_string(n), Value::newList());
        return r;
    }
};

// With no record in the shell, the start menu has Play but no Continue, and pressing Play creates
// the room's own record with saveCheck set and the first room as its label.
TEST_F(Lifecycle, FirstVisitStartsAfreshAndKeepsTheShellsRecordUntilAHandOver) {
    load();
    enter();
    EXPECT_EQ(shell.count("responseFun"), 1);
    EXPECT_EQ(room->scene(), "start");
    EXPECT_FALSE(find("continue_btn"));
    EXPECT_TRUE(find("play_btn"));
    play();
    EXPECT_EQ(room->scene(), "main1");
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(room->slotItem(n), 0) << n;
    EXPECT_EQ(rec("saveCheck"), Value(true));
    EXPECT_EQ(rec("currentlabel"), Value("main1"));
    // The shell's own Game99 is untouched: the room writes a record of its own.
    EXPECT_EQ(shell.count("storeData1"), 0);
    EXPECT_EQ(shell.Game(99).size(), 0u);
    // Set-up and start of play each report, both 0.
    EXPECT_EQ(shell.reports, (std::vector<std::pair<int64_t, int64_t>>{{99, 0}, {99, 0}}));
}

TEST_F(Lifecycle, ContinueResumesInTheCloseUpWithTheInventoryOfTheRecord) {
    shell.games[99] = savedGame();
    load();
    enter();
    ASSERT_TRUE(find("continue_btn"));
    play("continue_btn");
    EXPECT_EQ(room->scene(), "zoom1");
    EXPECT_EQ(room->backstr(), "main1");
    EXPECT_EQ(room->slotItem(1), 1);
    EXPECT_EQ(room->slotItem(2), 3);
    EXPECT_EQ(room->slotCount(2), 4);
    EXPECT_EQ(room->slotView(1)->find("txt")->shownText(), "");  // a single item shows no count
    EXPECT_EQ(room->slotView(2)->find("txt")->shownText(), "4");
    // The taken Key is not in the close-up any more.
    EXPECT_FALSE(find("object1"));
    // A resumed game writes into the very record the shell holds.
    EXPECT_TRUE(room->record().sameRef(shell.games[99]));
    // Because room and shell share one map here, the new label is readable through the shell as
    // soon as the scene changes, with no store call needed.
    tap("backbtn");
    EXPECT_EQ(shell.games[99].get("currentlabel"), Value("main1"));
    // The restored incval counts from the first recount on.
    EXPECT_EQ(room->data().incval(), 12.5);
}

// Two records are tried: one that offers Continue, and one with saveCheck but without the saved
// marker. Play must discard both, flags and inventory alike.
TEST_F(Lifecycle, PlayOnASavedGameAlwaysStartsAfresh) {
    Value withoutTake = savedGame();
    withoutTake.erase("saved");  // play was started, nothing taken
    for (const Value& record : {savedGame(), withoutTake}) {
        shell.games[99] = record;
        // Emptied for each pass, so that the single store counted below belongs to this start.
        shell.stored.clear();
        load();
        enter();
        play();
        EXPECT_EQ(room->scene(), "main1");
        EXPECT_EQ(room->slotItem(1), 0);
        EXPECT_FALSE(room->data().flag("obj_taken1"));
        // The shell received an empty record at once.
        ASSERT_EQ(shell.stored.size(), 1u);
        EXPECT_FALSE(shell.stored[0].has("saved"));
        EXPECT_FALSE(shell.stored[0].has("obj_taken1"));
        EXPECT_FALSE(room->record().sameRef(record));
        // The room is unloaded before it is destroyed, since unloading is what takes the level's
        // library and sounds out of the fixture's shared registries; the next pass then loads the
        // level again.
        room->unload();
        room.reset();
    }
}

// task2_show is left out on purpose, so the resume has to pass through the missions panel before
// it reaches the end scene.
TEST_F(Lifecycle, ARecordWithBothMissionsDoneGoesStraightToTheEnd) {
    Value r = savedGame();
    r.put("task1", Value(true));
    r.put("task2", Value(true));
    r.put("task1_show", Value(true));
    shell.games[99] = r;
    load();
    enter();
    play("continue_btn");
    // Mission 2 was not seen: the panel opened, then the level ended.
    EXPECT_EQ(room->scene(), "end");
    EXPECT_EQ(shell.count("shared_object 99"), 1);
    // r still refers to the map the shell was first given, so this sees the end clearing the
    // marker in the old record, apart from the empty one handed over afterwards.
    EXPECT_EQ(r.get("saveCheck"), Value(false));
    ASSERT_TRUE(room->gameMc().mcGameCong());
    EXPECT_EQ(room->gameMc().mcGameCong()->name(), "fgameCong");
    // The shell now holds an empty record: the next visit starts afresh.
    ASSERT_FALSE(shell.stored.empty());
    EXPECT_EQ(shell.stored.back().size(), 0u);
    EXPECT_FALSE(room->data().flag("task1"));
    EXPECT_FALSE(room->data().locked());
}

// The exit left opening: its scene restores it, the last mission opens its
// panel over the scene, and closing the panel ends the level.
TEST_F(Lifecycle, AMissionTheResumedSceneCompletesOpensItsPanelFirst) {
    // The record has both hits but not task2, so the flag can come only from resuming into main2.
    // With task2_show missing as well, the panel has to open.
    Value r = savedGame();
    r.put("currentlabel", Value("main2"));
    r.put("task1", Value(true));
    r.put("task1_show", Value(true));
    r.put("obj_hit2", Value(true));
    r.put("obj_hit3", Value(true));
    shell.games[99] = r;
    load();
    enter();
    play("continue_btn");
    EXPECT_EQ(room->scene(), "main2");
    EXPECT_TRUE(room->data().flag("task2"));
    ASSERT_TRUE(room->roomClip()->find("taskcompl")->visible());
    // The end must wait for the panel: no call while it is open, exactly one once it is closed.
    EXPECT_EQ(shell.count("shared_object 99"), 0);
    tapVisual(room->roomClip()->find("btclose"));
    EXPECT_EQ(room->scene(), "end");
    EXPECT_EQ(shell.count("shared_object 99"), 1);
}

// Same finished record as would otherwise end the level at the start, here with both missions
// already shown. With the setting off, the saved scene zoom1 is resumed instead.
TEST_F(Lifecycle, ALevelThatNeverEndsAtTheStartStaysInPlay) {
    Value r = savedGame();
    r.put("task1", Value(true));
    r.put("task2", Value(true));
    r.put("task1_show", Value(true));
    r.put("task2_show", Value(true));
    shell.games[99] = r;
    Value level = levelJson();
    // get() hands back the same settings map, not a copy, so put() changes the level that is
    // loaded next.
    level.get("settings").put("startEndsWhenDone", Value(false));
    load(level, libraryJson());
    enter();
    play("continue_btn");
    EXPECT_EQ(room->scene(), "zoom1");
    EXPECT_EQ(shell.count("shared_object 99"), 0);
}

// The lock is a state and not a counter: two calls of enablefalse() are undone by one
// enabletrue(). Code that nests locks therefore can't rely on the outer one surviving the inner
// unlock.
TEST_F(Lifecycle, OneUnlockUndoesAnyNumberOfLocks) {
    play();
    room->data().enablefalse();
    room->data().enablefalse();
    tap("zoom1");
    EXPECT_EQ(room->scene(), "main1");
    tap("mutebtn");  // the heads-up display is locked with the room
    EXPECT_FALSE(room->pausesound());
    room->data().enabletrue();
    tap("zoom1");
    EXPECT_EQ(room->scene(), "zoom1");
}

TEST_F(Lifecycle, ResetsKeepsTheLockTargetAndTheGlowSetting) {
    shell.glitter_on = true;
    play();
    tap("zoom1");
    takeObject("object1");
    tap("backbtn");
    Data& d = room->data();
    ASSERT_TRUE(d.flag("obj_taken1"));
    ASSERT_EQ(d.incval(), 12.5);
    d.resets();
    EXPECT_FALSE(d.flag("obj_taken1"));
    EXPECT_EQ(d.currentlabel(), "main1");
    // 1.78 is the value incval has before the level's own percent, 12.5 here, is applied; a record
    // with an unusable incval falls back to it too.
    EXPECT_EQ(d.incval(), 1.78);
    EXPECT_EQ(d.pcount(), 0);
    EXPECT_TRUE(d.flag("glitter_on"));
    EXPECT_EQ(d.seeHintArr4.size(), 0u);
    // A recount straight after the reset must still give 0, which shows that no milestone flag was
    // left behind.
    room->hintloadfun();
    EXPECT_EQ(d.pcount(), 0);
    d.enablefalse();
    EXPECT_FALSE(room->roomClip()->takesPointer());
    d.enabletrue();
    EXPECT_TRUE(room->roomClip()->takesPointer());
}

// The second getAccess() passes an empty map, yet scene, inventory and record must stay as they
// are. It is answered with another responseFun and changes the language.
TEST_F(Lifecycle, ASecondEntryOnlyRenewsTheLanguageAndReferences) {
    play();
    tap("zoom1");
    takeObject("object1");
    Value before = room->record();
    room->getAccess(shell, Value::newMap(), "french");
    advance(100);
    EXPECT_EQ(shell.count("responseFun"), 2);
    EXPECT_EQ(room->language(), "french");
    EXPECT_EQ(room->scene(), "zoom1");
    EXPECT_EQ(room->slotItem(1), 1);
    EXPECT_TRUE(room->record().sameRef(before));
    // Texts opened afterwards use the new language.
    room->showScene("start");
    VisualPtr title = find("title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->currentLabel(), "french");
}

TEST_F(Lifecycle, TheLevelNumberIsTheOneTheShellSet) {
    Value r = savedGame();
    r.put("task1", Value(true));
    r.put("task2", Value(true));
    r.put("task1_show", Value(true));
    r.put("task2_show", Value(true));
    // The number differs from the 99 used elsewhere in these tests, so a level that reported a
    // fixed number of its own would fail the two counts below.
    shell.ssst = 7;
    shell.games[7] = r;
    load();
    enter();  // the shell sets WalkThrough_url_no to its level first
    ASSERT_TRUE(find("continue_btn"));
    play("continue_btn");
    EXPECT_EQ(shell.count("shared_object 7"), 1);
    EXPECT_EQ(shell.count("shared_object 99"), 0);
}

// Each bad value has its own fallback: the scene zoom9 becomes main1, a flag holding text counts
// as not set, incval holding a list takes its default, and a slot with a bad item is left empty.
TEST_F(Lifecycle, ADamagedRecordResumesSafely) {
    Value r = savedGame();
    r.put("currentlabel", Value("zoom9"));
    r.put("obj_taken1", Value("yes"));
    r.put("pcount", Value("7"));
    r.put("incval", Value::newList());
    Value bad = Value::newList();
    bad.push(Value(true));
    bad.push(Value(1));
    // The item is text where a number belongs; the rest of the slot is well formed, so this entry
    // alone must empty it.
    bad.push(Value("1"));
    bad.push(Value(1));
    r.put("inv1", bad);
    Value unknownItem = Value::newList();
    for (int v : {1, 2, 77, 1}) unknownItem.push(Value(v));
    r.put("inv2", unknownItem);
    shell.games[99] = r;
    load();
    enter();
    play("continue_btn");
    EXPECT_EQ(room->scene(), "main1");
    EXPECT_FALSE(room->data().flag("obj_taken1"));
    EXPECT_EQ(room->data().incval(), 12.5);  // 1.78 at restore, then the level's percent
    for (int n = 1; n <= 30; ++n) EXPECT_EQ(room->slotItem(n), 0) << n;
}

TEST_F(Lifecycle, ReplayOffersPlayOnlyAndStartsInTheFirstRoom) {
    shell.games[99] = savedGame();
    play("continue_btn");
    RoomClip& clip = room->gameMc();
    // What the shell's play-again button does.
    clip.saveData().erase("saved");
    clip.clearSave();
    room->bbj = Value::newMap();
    // The menu is shown last, after the marker and the save are gone, because its buttons depend
    // on the record as it stands when the scene is built.
    clip.showScene("start");
    EXPECT_EQ(clip.currentLabel(), "start");
    EXPECT_FALSE(find("continue_btn"));
    play();
    EXPECT_EQ(room->scene(), "main1");
    EXPECT_EQ(room->slotItem(1), 0);
}

// Nothing is pressed after entry: the saved record must already be bound while the menu is
// showing, so that leaving from there hands over the player's game and not an empty one.
TEST_F(Lifecycle, LeavingOnTheStartMenuHandsOverTheBoundRecord) {
    Value saved = savedGame();
    shell.games[99] = saved;
    load();
    enter();
    EXPECT_TRUE(room->gameMc().hasSaveHolder());
    EXPECT_TRUE(room->gameMc().saveData().sameRef(saved));
}

TEST_F(Lifecycle, TheBackgroundHooksLeaveHandlersAttachedOnce) {
    play();
    room->gameMc().removel();
    tap("zoom1");
    EXPECT_EQ(room->scene(), "main1");
    room->gameMc().rehookInput();
    room->gameMc().rehookInput();
    tap("zoom1");
    EXPECT_EQ(room->scene(), "zoom1");
    // One sound for two taps: the tap while detached was silent, and a handler attached twice
    // would have played it twice.
    EXPECT_EQ(played("short"), 1);
}

TEST_F(Lifecycle, UnloadCancelsWhatTheLevelScheduled) {
    play();
    tap("zoom1");
    tap("object1");  // a flight in the air
    ASSERT_EQ(room->flightsInAir(), 1);
    size_t stores = shell.stored.size();
    room->unload();
    // Time runs on well after the tap, so a landing still scheduled would set the flag or store
    // the record.
    advance(2000);
    EXPECT_FALSE(room->data().flag("obj_taken1"));
    EXPECT_EQ(shell.stored.size(), stores);
    EXPECT_FALSE(classes.hasLibrary("testlevel"));
    EXPECT_FALSE(sound.has("bgSound"));
    // What the shell may still call after unload does nothing.
    room->gameMc().showScene("main2");
    EXPECT_EQ(room->scene(), "zoom1");
    room.reset();
    // Time advances once more with the room destroyed, to catch a callback that still refers to
    // it.
    advance(100);
}

TEST_F(Lifecycle, ALevelMayResumeByItsSavedMarker) {
    Value level = levelJson();
    level.get("settings").put("resume", Value("saved"));
    level.get("settings").put("startSetsSaveCheck", Value(false));
    // The saved marker decides alone: saved without saveCheck resumes, saveCheck without saved
    // does not.
    struct Case {
        bool saveCheck, saved;
        bool resumes;
    } cases[] = {{false, true, true}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        Value r = savedGame();
        if (!c.saveCheck) r.erase("saveCheck");
        if (!c.saved) r.erase("saved");
        shell.games[99] = r;
        load(level, libraryJson());
        enter();
        EXPECT_EQ(find("continue_btn") != nullptr, c.resumes) << c.saveCheck << c.saved;
        play(c.resumes ? "continue_btn" : "play_btn");
        EXPECT_EQ(room->scene(), c.resumes ? "zoom1" : "main1");
        // This level never writes the other marker.
        if (!c.saveCheck) {
            EXPECT_FALSE(room->record().has("saveCheck"));
        }
        room->unload();
        room.reset();
    }
}

TEST_F(Lifecycle, ClosingTheMissionsPanelFollowsTheLevelsOrder) {
    struct Case {
        const char* steps;
        bool reportFirst;
    } cases[] = {{"[\"saveCheck\", \"report\", \"end\"]", true}, {"[\"end\", \"report\"]", false}};
    for (const auto& c : cases) {
        Value level = levelJson();
        level.get("settings").put("closeMissions", parseJson(c.steps).value());
        load(level, libraryJson());
        play();
        room->data().set("task1", Value(true));
        room->data().set("task2", Value(true));
        // Calls made while starting are dropped, so the positions compared below come from
        // finishing and closing the panel.
        shell.calls.clear();
        room->FinishAll();
        room->taskclose_Fun();
        EXPECT_EQ(room->scene(), "end") << c.steps;
        // Gives the position of the first matching call, or the length of the list if there is
        // none, so a missing call counts as later than one that was made.
        auto at = [&](const std::string& call) {
            return std::find(shell.calls.begin(), shell.calls.end(), call) - shell.calls.begin();
        };
        EXPECT_EQ(at("DatabaseRequest") < at("shared_object 99"), c.reportFirst) << c.steps;
        EXPECT_EQ(shell.reports.back().second, 100);
        // The finished level's new record stays empty, whatever the order; a
        // report after the end puts its 100 into the flag store alone.
        EXPECT_EQ(room->record().size(), 0u) << c.steps;
        if (!c.reportFirst) {
            EXPECT_EQ(room->data().pcount(), 100) << c.steps;
        }
        room->unload();
        room.reset();
    }
}

TEST_F(Lifecycle, ALevelWithoutEndArtStillEnds) {
    Value level = levelJson();
    Value scenes = Value::newList();
    // A scene entry's first element is its label; all entries but "end" are copied into a new
    // list, which then replaces the level's own.
    for (size_t k = 0; k < level.get("scenes").size(); ++k)
        if (level.get("scenes").at(k).at(0).asText() != "end")
            scenes.push(level.get("scenes").at(k));
    level.put("scenes", scenes);
    Value r = savedGame();
    r.put("task1", Value(true));
    r.put("task2", Value(true));
    shell.games[99] = r;
    load(level, libraryJson());
    play("continue_btn");
    // The room still names its scene "end" although the level no longer defines one, and the shell
    // is told once as usual.
    EXPECT_EQ(room->scene(), "end");
    EXPECT_EQ(shell.count("shared_object 99"), 1);
}

}  // namespace
}  // namespace bv::test
