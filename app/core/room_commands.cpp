/*
 * Adds script commands that check and play a room level: expectations and a printer for its save
 * record, scene and items, and commands that tap or drag an inventory item. Each has an argument
 * check and an action that returns "" on success or the reason for failure. The level is looked up
 * through a callback at every use, since it changes while a script runs. Item commands first page
 * the inventory to the right slot, then send pointer events to the stage as a player's hand would.
 */
#include "app/core/room_commands.h"

#include <cstdlib>

#include "room/room_runtime.h"
#include "runtime/stage.h"

namespace bv {

namespace {

bool number(const std::string& s, int64_t& out) {
    // Nine characters at most, so the largest value is 999999999, which fits an int; the callers'
    // casts rely on this.
    if (s.empty() || s.size() > 9) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // The whole text must be a number: "12" and "-5" pass, "12x" does not. On failure out is left
    // as it was.
    if (*end) return false;
    out = v;
    return true;
}

// The text after the first word.
std::string afterFirstWord(const std::string& s) {
    // Drops the key in front of a value: "key  [1, 2]" gives "[1, 2]", with the spaces inside the
    // value kept. A lone word gives "".
    size_t i = s.find_first_of(" \t");
    if (i == std::string::npos) return "";
    size_t j = s.find_first_not_of(" \t", i);
    return j == std::string::npos ? "" : s.substr(j);
}

bool centreOf(const VisualPtr& v, Point& p) {
    if (!v) return false;
    Rect b = v->bounds();
    // A visual with empty bounds has no point to aim at, so it fails like a missing one, and p
    // stays unchanged.
    if (b.empty()) return false;
    p = b.centre();
    return true;
}

// Pages the inventory as a player would, tapping the arrows until the item's
// slot shows; "" when it does (with the slot's centre), else why not.
std::string showSlot(ScriptRunner& runner, RoomRuntime* level, const std::string& itemText,
                     Point& at) {
    int slot = 0;
    // Checked here for both item commands, which use the level only after this function has
    // succeeded.
    if (!level) return "no level is being played";
    int64_t item = 0;
    number(itemText, item);
    slot = level->slotOf(int(item));
    // Slots count from 1; 0 means the item is not held.
    if (!slot) return "item " + itemText + " is not in the inventory";
    Stage* stage = level->roomClip()->stage();
    if (!stage) return "the level is not on the stage";
    // At most eight taps, so an arrow that does not bring the slot into view cannot hold the
    // script for ever.
    for (int tries = 0; tries < 8 && !level->slotView(slot)->visibleOnStage(); ++tries) {
        // Pages count from 0, hence the minus one: slots 1 to kSlotsShown lie on page 0 and the
        // next slot begins page 1. A page beyond the current one needs the down arrow, otherwise
        // the up arrow.
        int page = (slot - 1) / kSlotsShown;
        Point p;
        if (!centreOf(runner.resolve(page > level->page() ? "downbtn" : "upbtn"), p))
            return "the inventory's page arrows are not on screen";
        stage->pointerDown(p);
        stage->pointerUp(p);
        // Integer division gives 33 ms, about one frame, for the game to act on the tap.
        runner.wait(1000 / 30);
        // The game runs during the wait and the item may have moved or gone, so its slot is looked
        // up again.
        slot = level->slotOf(int(item));
        if (!slot) return "item " + itemText + " left the inventory while paging";
    }
    // The loop can also end by running out of tries, so visibility is tested once more before the
    // centre is handed out.
    if (!level->slotView(slot)->visibleOnStage() || !centreOf(level->slotView(slot), at))
        return "the slot of item " + itemText + " does not show";
    return "";
}

}  // namespace

// Either function may be empty: the commands then report that no level is played or that there is
// no record.
void addRoomCommands(ScriptRunner& runner, std::function<RoomRuntime*()> currentLevel,
                     std::function<Value(int level)> levelRecord) {
    runner.addExpectation(
        "level-record",
        {[](const std::vector<std::string>& a) {
             int64_t n;
             // Takes a level number, a key and at least one word of JSON. The JSON may contain
             // spaces, so words from the third on are joined before the trial parse.
             if (a.size() < 3 || !number(a[0], n)) return false;
             std::string json;
             for (size_t i = 2; i < a.size(); ++i) json += (i > 2 ? " " : "") + a[i];
             return parseJson(json).ok();
         },
         [levelRecord](const std::vector<std::string>& a, const std::string& rest) -> std::string {
             int64_t n = 0;
             number(a[0], n);
             // The rest begins with the key here, which has to go before the value is parsed.
             auto want = parseJson(afterFirstWord(rest));
             if (!want) return "bad JSON: " + want.error();
             Value record = levelRecord ? levelRecord(int(n)) : Value();
             // Tells a level without a record apart from a record that lacks the key; the latter
             // is reported below as found "nothing".
             if (!record.isMap()) return "level " + a[0] + " has no save record";
             Value found = record.get(a[1]);
             if (found == want.value()) return "";
             return "expected " + a[1] + " = " + toJson(want.value()) + ", found " +
                    (found.isUndefined() ? std::string("nothing") : toJson(found));
         }});

    // The whole record on one line, as the shell holds it now.
    runner.addPrinter("level-record",
                      {[](const std::vector<std::string>& a) {
                           int64_t n;
                           return a.size() == 1 && number(a[0], n);
                       },
                       [levelRecord](const std::vector<std::string>& a, const std::string&) {
                           int64_t n = 0;
                           number(a[0], n);
                           Value record = levelRecord ? levelRecord(int(n)) : Value();
                           return "level-record " + a[0] + " = " +
                                  (record.isUndefined() ? std::string("nothing") : toJson(record));
                       }});

    runner.addExpectation(
        "scene",
        {[](const std::vector<std::string>& a) { return a.size() == 1; },
         [currentLevel](const std::vector<std::string>& a, const std::string&) -> std::string {
             RoomRuntime* level = currentLevel ? currentLevel() : nullptr;
             if (!level) return "no level is being played";
             if (level->scene() == a[0]) return "";
             return "expected scene " + a[0] + ", found " +
                    (level->scene().empty() ? std::string("none") : level->scene());
         }});

    runner.addExpectation(
        "item",
        {[](const std::vector<std::string>& a) {
             int64_t n, c;
             // A count of 0 is allowed and asserts that the item is not held.
             return a.size() == 2 && number(a[0], n) && number(a[1], c) && c >= 0;
         },
         [currentLevel](const std::vector<std::string>& a, const std::string&) -> std::string {
             RoomRuntime* level = currentLevel ? currentLevel() : nullptr;
             if (!level) return "no level is being played";
             int64_t item = 0, count = 0;
             number(a[0], item);
             number(a[1], count);
             int held = level->countOf(int(item));
             if (held == count) return "";
             // Zero is put into words on both sides: wanting 2 of item 4 with none held gives
             // "expected item 4 held 2 times, found it not held".
             return "expected item " + a[0] + " " +
                    (count ? "held " + a[1] + " times" : "not held") + ", found " +
                    (held ? "it held " + std::to_string(held) + " times" : "it not held");
         }});

    runner.addCommand(
        "drag-item",
        {[](const std::vector<std::string>& a) {
             int64_t n;
             return a.size() == 2 && number(a[0], n);
         },
         [&runner, currentLevel](const std::vector<std::string>& a,
                                 const std::string&) -> std::string {
             RoomRuntime* level = currentLevel ? currentLevel() : nullptr;
             Point from, to;
             // Paging comes first, because it lets time pass; the target is resolved and measured
             // afterwards, where it stands when the drag begins.
             if (std::string why = showSlot(runner, level, a[0], from); !why.empty()) return why;
             Stage* stage = level->roomClip()->stage();
             VisualPtr target = runner.resolve(a[1]);
             if (!target) return "no visual named " + a[1];
             if (!centreOf(target, to)) return a[1] + " has nothing drawn to point at";
             stage->pointerDown(from);
             const int steps = 8;
             for (int i = 1; i <= steps; ++i) {
                 // Eight moves with 33 ms before each make a drag of 264 ms. The pointer goes in a
                 // straight line: t is 0.125 at the first move and exactly 1 at the last, so the
                 // release happens where the pointer already is.
                 runner.wait(1000 / 30);
                 double t = double(i) / steps;
                 stage->pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
             }
             stage->pointerUp(to);
             return "";
         }});

    // A tap on an item's slot (the inspectable items open their inner view).
    runner.addCommand("tap-item", {[](const std::vector<std::string>& a) {
                                       int64_t n;
                                       return a.size() == 1 && number(a[0], n);
                                   },
                                   [&runner, currentLevel](const std::vector<std::string>& a,
                                                           const std::string&) -> std::string {
                                       RoomRuntime* level = currentLevel ? currentLevel() : nullptr;
                                       Point p;
                                       if (std::string why = showSlot(runner, level, a[0], p);
                                           !why.empty())
                                           return why;
                                       Stage* stage = level->roomClip()->stage();
                                       // Press and release come at the same point with no wait
                                       // between them, so the game sees a tap and not a drag.
                                       stage->pointerDown(p);
                                       stage->pointerUp(p);
                                       return "";
                                   }});
}

}  // namespace bv
