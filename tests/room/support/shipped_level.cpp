/*
 * Runs shipped levels through tables of cases. For each case the old room is torn down, the shell
 * is reset, a saved-game record is built from flags and held items, and the level is resumed from
 * it through the Continue button. The player's moves are then made with taps and drags, and the
 * outcome is read from the room, its record, the shell's logs and the frames on show. The order
 * matters: the reset wipes the shell's records, so a record goes in after it and before the level
 * is loaded.
 */
#include "tests/room/support/shipped_level.h"

#include <algorithm>

namespace bv::test {

// The left side is taken by value, so neither operand changes. Duplicates are kept, which does no
// harm because with() just sets the same flag to true again.
Flags operator+(Flags a, const Flags& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Record& Record::at(const std::string& scene) {
    return put("currentlabel", Value(scene));
}

Record& Record::with(const Flags& flags) {
    for (const auto& f : flags) put(f, Value(true));
    return *this;
}

Record& Record::holding(const Held& held) {
    // Each list is true, the slot number from 1, the item and its count: {{4, 1}, {2, 3}} gives
    // inv1 = [true, 1, 4, 1] and inv2 = [true, 2, 2, 3].
    for (size_t i = 0; i < held.size(); ++i) {
        Value slot = Value::newList();
        slot.push(Value(true));
        slot.push(Value(int64_t(i + 1)));
        slot.push(Value(int64_t(held[i].first)));
        slot.push(Value(int64_t(held[i].second)));
        put("inv" + std::to_string(i + 1), slot);
    }
    return *this;
}

Record& Record::put(const std::string& key, Value v) {
    v_.put(key, std::move(v));
    return *this;
}

// Does not call the base SetUp: the real common module takes the place of the small test library,
// and the shell gets this level's number instead of 99.
void ShippedLevelTest::SetUp() {
    Status s = classes.loadLibrary(
        "common", readJsonFile(std::string(BRISVANE_SOURCE_DIR) + "/assets/common/library.json"));
    ASSERT_TRUE(s) << s.error();
    strings().loadDir(std::string(BRISVANE_SOURCE_DIR) + "/assets/strings");
    for (const auto& n : classes.soundNames("common"))
        ASSERT_TRUE(defineSound(sound, n, classes.soundRecipe(n)).ok()) << n;
    shell.ssst = number;
    shell.databaseprogress = true;
    common.rootAccess = &shell;
}

void ShippedLevelTest::TearDown() {
    // again() calls this in the middle of a test, when the stage lives on. The old visual is taken
    // off it first, so that find() cannot meet parts of the previous room.
    if (room) room->visual()->removeFromParent();
    RoomTest::TearDown();
}

const Value& ShippedLevelTest::levelJson() {
    // Read on first use and then kept. The cache does not look at the number again, so it holds
    // for one level per fixture.
    if (!levelJson_.isMap()) levelJson_ = readJsonFile(levelDir(number) + "/level.json");
    return levelJson_;
}

int ShippedLevelTest::viewItem(const std::string& view) {
    const Value& views = levelJson().get("views");
    // Each row is [item, view] and the first match wins: with [[4, "iner1"], [2, "iner1"]] the
    // view "iner1" gives 4. Callers read 0 as "not an inner view".
    for (size_t i = 0; i < views.size(); ++i)
        if (views.at(i).at(1).asText() == view) return int(views.at(i).at(0).asInt());
    return 0;
}

std::string ShippedLevelTest::firstRoom() {
    return levelJson().get("settings").get("first").asText("main1");
}

void ShippedLevelTest::loadLevel() {
    auto r = loadRoomFromDirectory(levelDir(number), ctx);
    ASSERT_TRUE(r.ok()) << r.error();
    room = std::move(r.value());
    room->gameMc().setObjCommon(&common);
    stage.root()->addChild(room->visual());
}

void ShippedLevelTest::start(const char* button) {
    loadLevel();
    enter();
    play(button);
}

Record ShippedLevelTest::underWay(const Held& held) {
    Record r;
    const Value& level = levelJson();
    const Value& settings = level.get("settings");
    // Levels whose resume setting is "saved" get the "saved" key alone; others get "saveCheck",
    // and "saved" as well once items are held.
    bool saved = settings.has("resume") && settings.get("resume").asText() == "saved";
    if (saved || !held.empty()) r.put("saved", Value("saved"));
    if (!saved) r.put("saveCheck", Value(true));
    // The flag of each "note" prop is set in advance, so a case need not list them. The keeps_
    // entries follow, after these defaults.
    for (const auto& row : *level.get("props").list())
        if (row.at(1).asText() == "note") r.put(row.at(2).get("flag").asText(), Value(true));
    for (const auto& [key, v] : keeps_) r.put(key, v);
    return r;
}

void ShippedLevelTest::resumeAt(const std::string& scene, const Flags& flags, const Held& held,
                                const std::string& shown, int view) {
    // The scene is checked before the view is opened, since inspect() moves the room on to the
    // inner view. A non-empty shown is for a resume that ends in another scene than the one saved.
    shell.games[number] = underWay(held).at(scene).with(flags).holding(held).value();
    start("continue_btn");
    ASSERT_EQ(room->scene(), shown.empty() ? scene : shown);
    if (view) inspect(view);
}

// The tables count requests and calls from zero, and expectHint() wants exactly one request, so
// leftovers from the last case would fail the next. Coins go back to 50 because each paid hint
// takes 5. The sound log is not cleared, so compare played() counts before and after.
void ShippedLevelTest::again() {
    TearDown();
    shell.calls.clear();
    shell.games.clear();
    shell.stored.clear();
    shell.reports.clear();
    shell.hintRequests.clear();
    shell.ZSarrShownHint = Value::newList();
    shell.hintvar = false;
    shell.totalCoins = 50;
}

void ShippedLevelTest::leaveAndComeBack() {
    // The copy must come first, as again() destroys the room that owns the record, and it goes
    // back into games only after again() has emptied them. This stops at the start menu; the
    // caller presses the button.
    Value kept = room->record().deepCopy();
    again();
    shell.games[number] = kept;
    loadLevel();
    enter();
}

void ShippedLevelTest::go(const std::string& name) {
    tap(name);
    advance(40);
    ASSERT_EQ(room->scene(), name);
}

void ShippedLevelTest::back(const std::string& to) {
    tap("backbtn");
    advance(40);
    ASSERT_EQ(room->scene(), to);
}

void ShippedLevelTest::take(const std::string& name) {
    ASSERT_TRUE(find(name)) << name << " is not on " << room->scene();
    takeObject(name);
}

void ShippedLevelTest::takeAll(std::initializer_list<int> objects) {
    for (int n : objects) take("object" + std::to_string(n));
}

void ShippedLevelTest::openOpener(const std::string& name) {
    VisualPtr v = find(name);
    ASSERT_TRUE(v) << name;
    tapVisual(v->find("mc"));
    advance(300);
}

void ShippedLevelTest::use(int item, const std::string& target, int64_t settle) {
    int slot = room->slotOf(item);
    ASSERT_NE(slot, 0) << "item " << item << " is not held";
    // Slots count from 1 and pages from 0: slot kSlotsShown is still on page 0 and the next slot
    // is on page 1. The limit of six taps ends the loop if the page does not turn.
    for (int i = 0; i < 6 && room->page() != (slot - 1) / kSlotsShown; ++i)
        tap(room->page() < (slot - 1) / kSlotsShown ? "downbtn" : "upbtn");
    dragItem(item, target);
    advance(settle);
}

void ShippedLevelTest::tapControl(const std::string& clip, const std::string& control, int times) {
    for (int i = 0; i < times; ++i) {
        // Looked up again for each tap, because the tap before may have changed what is on the
        // stage. With times 0 nothing is looked up or checked.
        VisualPtr c = find(clip);
        ASSERT_TRUE(c) << clip;
        tapVisual(c->find(control));
    }
}

void ShippedLevelTest::press(const std::string& clip, const std::vector<int>& controls,
                             const char* prefix, int64_t pause) {
    // The numbers are an order of presses: with prefix "N", {3, 1} presses N3 and then N1, and the
    // clock moves by pause after each.
    for (int n : controls) {
        tapControl(clip, prefix + std::to_string(n));
        advance(pause);
    }
}

void ShippedLevelTest::turn(const std::string& clip, const std::vector<int>& taps) {
    // Here the position names the control and the value is its number of taps: {2, 0, 1} taps N1
    // twice, leaves N2 alone and taps N3 once. The clock does not move in between.
    for (size_t i = 0; i < taps.size(); ++i) tapControl(clip, "N" + std::to_string(i + 1), taps[i]);
}

void ShippedLevelTest::inspect(int item) {
    int slot = room->slotOf(item);
    ASSERT_NE(slot, 0) << "item " << item << " is not held";
    tapVisual(room->slotView(slot));
    advance(40);
    // The level's own definition decides what an inner view is, so a tap that left the room in an
    // ordinary scene fails here.
    const SceneDef* shown = room->def().scene(room->scene());
    ASSERT_TRUE(shown && shown->kind == SceneKind::Inner) << room->scene() << " is no inner view";
}

void ShippedLevelTest::closeView() {
    tapVisual(room->roomClip()->find("closeBtn1"));
    advance(40);
}

void ShippedLevelTest::pressHint() {
    // Closing the panel also moves the clock by 1400 ms, which counts in any timing around the
    // press.
    if (panelOpen()) closeMissions();
    tapVisual(room->gameMc().mcGamePlayUI()->child("hint_btn"));
}

void ShippedLevelTest::closeMissions() {
    ASSERT_TRUE(panelOpen());
    tapVisual(room->roomClip()->find("btclose"));
    advance(1400);  // the release may start a message under the panel
}

VisualPtr ShippedLevelTest::findPart(const std::string& name) {
    // "door/lock" finds the visible clip "door" and then "lock" inside it. Only the first slash
    // splits, and without one the whole name is the clip.
    size_t cut = name.find('/');
    VisualPtr v = find(name.substr(0, cut));
    if (v && cut != std::string::npos) v = v->find(name.substr(cut + 1));
    return v;
}

int ShippedLevelTest::frameOf(const std::string& name) {
    VisualPtr v = findPart(name);
    // A missing part gives -1, so a comparison with an expected frame fails instead of reading
    // through null.
    return v ? v->currentFrame() : -1;
}

bool ShippedLevelTest::panelOpen() const {
    VisualPtr panel = room->roomClip()->find("taskcompl");
    return panel && panel->visible();
}

// ---- the tables

void ShippedLevelTest::expectDrops(const std::vector<DropCase>& cases, int64_t settle) {
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.what ? c.what : std::string(c.scene) + ": " + c.target);
        again();
        resumeAt(c.scene, c.flags, c.held, "", c.view);
        // A refused drop must leave the flag as it was, so one that the case starts with is still
        // expected to be true afterwards.
        bool had = *c.hit && std::find(c.flags.begin(), c.flags.end(), c.hit) != c.flags.end();
        // Slot, count, frame and sound count are taken before the drag; a refused drop has to
        // leave all four unchanged.
        int slot = room->slotOf(c.item), count = room->countOf(c.item);
        int frame = frameOf(c.target), fits = played("fit");
        use(c.item, c.target, settle);
        if (*c.hit) {
            EXPECT_EQ(flag(c.hit), c.fits || had) << c.hit;
        }
        // A frame of 0 means the case does not check the picture.
        if (c.frame) {
            EXPECT_EQ(frameOf(c.target), c.frame) << "the target's picture";
        }
        if (c.fits) {
            EXPECT_EQ(room->countOf(c.item), c.left) << "what is left of the item";
        } else {
            EXPECT_EQ(room->slotOf(c.item), slot) << "the item went back to its slot";
            EXPECT_EQ(room->countOf(c.item), count);
            EXPECT_EQ(frameOf(c.target), frame) << "the target stays";
            EXPECT_EQ(played("fit"), fits);
        }
    }
}

void ShippedLevelTest::expectPuzzles(const std::vector<PuzzleCase>& cases, int64_t pause,
                                     const std::function<void(const PuzzleCase&)>& also) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        resumeAt(c.scene, c.flags, c.held);
        // The same keys mean two things. {2, 1} as Taps is control 1 twice and control 2 once;
        // otherwise it is control 2 and then control 1.
        if (c.input == Input::Taps) {
            for (size_t i = 0; i < c.keys.size(); ++i)
                tapControl(c.clip, c.prefix + std::to_string(i + 1), c.keys[i]);
        } else {
            press(c.clip, c.keys, c.prefix);
        }
        // Checked before and after the pause: a right answer must count at once, in the flag and
        // in the record, and a wrong one must not open later. A key that was not set reads as a
        // default Value.
        EXPECT_EQ(flag(c.solved), c.opens);
        EXPECT_EQ(rec(c.solved), c.opens ? Value(true) : Value());
        advance(pause);
        EXPECT_EQ(flag(c.solved), c.opens);
        EXPECT_FALSE(room->data().locked());
        if (!c.opens) {
            EXPECT_EQ(room->scene(), c.scene);
        } else if (*c.next) {
            EXPECT_EQ(room->scene(), c.next);
        }
        if (also) also(c);
    }
}

void ShippedLevelTest::expectProps(const std::vector<PropCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.what ? std::string(c.what)
                             : std::string(c.scene) + (c.flags.empty() ? "" : " " + c.flags[0]));
        again();
        resumeAt(c.scene, c.flags, c.held, c.at, c.view);
        for (const auto& [name, picture] : c.frames) {
            VisualPtr v = findPart(name);
            ASSERT_TRUE(v) << name << " does not show";
            EXPECT_EQ(v->currentFrame(), picture) << name;
            // The clock has moved only as far as the resume needed, so a clip still playing here
            // is replaying its animation instead of standing on its restored picture.
            if (c.settles) {
                EXPECT_FALSE(v->isPlaying()) << name << " is shown at once";
            }
        }
        for (const auto& name : c.shown) EXPECT_TRUE(find(name)) << name << " does not show";
        for (const auto& name : c.hidden) EXPECT_FALSE(find(name)) << name << " shows";
        for (const auto& f : c.sets) EXPECT_TRUE(flag(f)) << f;
        if (c.settles) {
            EXPECT_FALSE(room->data().locked())
                << "a prop restored onto its picture holds the room";
        }
    }
}

void ShippedLevelTest::expectProgress(const std::vector<ProgressCase>& cases,
                                      const std::string& scene, const std::string& backTo) {
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.what ? std::string(c.what) : std::to_string(c.count));
        again();
        resumeAt(scene, c.flags);
        // With backTo set, the count is read after walking back from the scene, not straight after
        // the resume.
        if (!backTo.empty()) back(backTo);
        EXPECT_EQ(lastReport(), c.count);
        EXPECT_EQ(rec("pcount"), Value(c.count));
    }
}

void ShippedLevelTest::expectItemNames(const std::vector<NameCase>& cases) {
    // The names come from the level definition, so the room is loaded but need not be entered.
    if (!room) loadLevel();
    for (const auto& c : cases)
        EXPECT_EQ(room->def().itemName(c.item, c.str3), c.name)
            << "item " << c.item << " in table \"" << c.str3 << "\"";
}

void ShippedLevelTest::expectHints(const std::vector<HintCase>& cases, int64_t flight) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.view ? " view" : "") + " giving " +
                     std::to_string(c.kind) + " " + std::to_string(c.number));
        again();
        int inner = viewItem(c.scene);
        // An inner view is reached through its item: the level resumes in its first room and the
        // item's slot is tapped, so held must include that item.
        resumeAt(inner ? firstRoom() : c.scene, c.flags, c.held, "", inner ? inner : c.view);
        if (inner) {
            ASSERT_EQ(room->scene(), c.scene);
        }
        pressHint();
        expectHint(c.key, c.after, c.kind, c.number, flight);
        if (c.path) {
            EXPECT_EQ(room->hintOverlay("InvenHintpath_mc")->currentFrame(), c.path);
        }
    }
}

void ShippedLevelTest::expectItemPaths(const std::vector<PathCase>& cases, int64_t flight) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ": path " + std::to_string(c.path));
        again();
        resumeAt(c.scene, c.flags, c.held);
        pressHint();
        shell.payHint();
        advance(flight);
        EXPECT_EQ(room->hintPick().ComeId, Item);
        // The hint is expected to pick the first held item, so held must not be empty.
        EXPECT_EQ(room->hintPick().invDisNo, c.held.front().first);
        EXPECT_EQ(room->hintOverlay("InvenHintpath_mc")->currentFrame(), c.path);
        if (c.path >= 9) {
            EXPECT_EQ(shell.count("LGlowin"), 1) << "the hand travels";
        }
    }
}

void ShippedLevelTest::expectAJumpStandsWhenItsChargeFails(const std::string& scene,
                                                           const Flags& flags, const Held& held,
                                                           const std::string& shown,
                                                           const char* overlay, int64_t flight) {
    again();
    resumeAt(scene, flags, held);
    pressHint();
    ASSERT_EQ(shell.hintRequests.size(), 1u);
    // The scene has to change before the charge is answered. After the refusal the room stays
    // there, but the overlay must not show.
    EXPECT_EQ(room->scene(), shown) << "shown before the charge";
    shell.declineHint();
    advance(flight);
    EXPECT_EQ(room->scene(), shown);
    EXPECT_FALSE(room->hintOverlay(overlay)->visible());
}

}  // namespace bv::test
