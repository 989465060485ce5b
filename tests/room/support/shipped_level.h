#pragma once
// A shipped level (levels/levelNN) with the real common UI module, on the
// room fixture: loading, a saved game resumed at a scene with flags and
// items, the player's moves (go, back, take, open, use, press, turn, the
// hint button), and runners for the tables every level's tests keep: drops
// that must refuse, puzzles on their answers, props rebuilt from their flags,
// progress, item names and the hint chains. A level's tests derive
// ShippedLevel<N> and keep only their tables and their own checks.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "room/common_ui.h"
#include "runtime/strings.h"
#include "tests/render/support/shipped_levels.h"
#include "tests/room/support/room_fixture.h"

namespace bv::test {

using Flags = std::vector<std::string>;
using Held = std::vector<std::pair<int, int>>;  // {item, count}, from slot 1 on

Flags operator+(Flags a, const Flags& b);

// A level's save record as the shell hands it back.
class Record {
public:
    Record& at(const std::string& scene);  // where play resumes
    Record& with(const Flags& flags);
    Record& holding(const Held& held);
    Record& put(const std::string& key, Value v);
    const Value& value() const { return v_; }

private:
    Value v_ = Value::newMap();
};

class ShippedLevelTest : public RoomTest {
protected:
    // `keeps`: more keys the level's records of a game under way hold.
    explicit ShippedLevelTest(int level, std::vector<std::pair<std::string, Value>> keeps = {})
        : number(level), keeps_(std::move(keeps)) {}
    int number;
    CommonCode common;  // the common UI's singleton, as the shell hands it over

    void SetUp() override;
    void TearDown() override;

    // The level's own level.json, its first room, and the item whose inner
    // view a scene is (0: none).
    const Value& levelJson();
    std::string firstRoom();
    int viewItem(const std::string& view);

    void loadLevel();
    void start(const char* button = "play_btn");
    // A game under way as the level records one: its resume key (with
    // `saved` once something is held), its intro note read, and its keeps.
    Record underWay(const Held& held = {});
    // Resumes a game under way at a scene with the flags set and the items
    // held; the room then shows `shown` (by default the scene), and with
    // `view` that held item's inner view is opened.
    void resumeAt(const std::string& scene, const Flags& flags, const Held& held = {},
                  const std::string& shown = "", int view = 0);
    // The room gone and the shell as it was: the next case starts afresh.
    void again();
    // The player leaves (the shell keeps the record) and opens the level
    // again: its start menu shows.
    void leaveAndComeBack();

    // Moves.
    void go(const std::string& name);
    void back(const std::string& to);
    void take(const std::string& name);
    void takeAll(std::initializer_list<int> objects);
    void openOpener(const std::string& name);
    // Pages the inventory to the item's slot, then drags it onto the target.
    void use(int item, const std::string& target, int64_t settle = 1600);
    void tapControl(const std::string& clip, const std::string& control, int times = 1);
    // The controls pressed in turn: prefix + number.
    void press(const std::string& clip, const std::vector<int>& controls, const char* prefix = "N",
               int64_t pause = 0);
    // Each control N1, N2 ... tapped the given number of times.
    void turn(const std::string& clip, const std::vector<int>& taps);
    // Presses the held item's slot: its inner view opens.
    void inspect(int item);
    void closeView();
    // The display's hint button, once a missions panel left open is closed.
    void pressHint();
    void closeMissions();

    // What shows.
    bool flag(const std::string& f) const { return room->data().flag(f); }
    VisualPtr findPart(const std::string& name);  // "clip/part" for a part of a clip
    int frameOf(const std::string& name);         // -1: none shows
    bool panelOpen() const;
    int64_t lastReport() const { return shell.reports.empty() ? -1 : shell.reports.back().second; }

    // ---- the tables

    // A drop, with what it must do: a drop that does not fit leaves the
    // item in its slot, the target on its picture and the rule's flag as the
    // record had it, and plays no fit; one that fits sets the flag and leaves
    // `left` of the item; with `frame`, the target then shows that picture.
    struct DropCase {
        const char* what = "";
        const char* scene = "";
        Flags flags = {};
        Held held = {};
        int item = 0;
        const char* target = "";
        const char* hit = "";  // the rule's flag ("": none to look at)
        bool fits = false;
        int left = 0;
        int frame = 0;
        int view = 0;  // the held item whose inner view it happens in
    };
    void expectDrops(const std::vector<DropCase>& cases, int64_t settle = 1600);

    // A puzzle's input and whether it opens: its flag is set in the room and
    // the record at once and stays (or is never set), and after the pause the
    // room takes input again and shows `next` once solved (when given), or
    // still the puzzle's scene when it did not open. `also`: a level's own
    // checks of each case.
    enum class Input { Presses, Taps };  // controls pressed in turn, or taps per control
    struct PuzzleCase {
        const char* what = "";
        const char* scene = "";
        Flags flags = {};
        const char* clip = "";
        Input input = Input::Presses;
        std::vector<int> keys = {};
        const char* solved = "";
        bool opens = false;
        const char* next = "";
        Held held = {};
        const char* prefix = "N";
    };
    void expectPuzzles(const std::vector<PuzzleCase>& cases, int64_t pause = 900,
                       const std::function<void(const PuzzleCase&)>& also = nullptr);

    // A scene resumed with its flags: the pictures its visuals show, what
    // shows and what does not, and the flags its props set again. A prop
    // restored onto its picture is shown there at once, and nothing plays
    // that holds the room (unless `settles` is false: it plays on).
    struct PropCase {
        const char* what = "";
        const char* scene = "";
        Flags flags = {};
        std::vector<std::pair<std::string, int>> frames = {};  // visual ("clip/part"), its picture
        std::vector<std::string> shown = {}, hidden = {};
        Flags sets = {};
        const char* at = "";  // the scene shown, when it moves on
        Held held = {};
        int view = 0;
        bool settles = true;
    };
    void expectProps(const std::vector<PropCase>& cases);

    // The bar's count for a game resumed at `scene` with the flags (after
    // going back to `backTo`, when given): its report and the record's pcount.
    struct ProgressCase {
        const char* what = "";
        Flags flags = {};
        int64_t count = 0;
    };
    void expectProgress(const std::vector<ProgressCase>& cases, const std::string& scene,
                        const std::string& backTo = "");

    // The tooltip's name of an item by the shell's language index.
    struct NameCase {
        int item = 0;
        const char* str3 = "";
        const char* name = "";
    };
    void expectItemNames(const std::vector<NameCase>& cases);

    // A press of the hint button in a scene with the flags set and the items
    // held: the charge asked for (`key`, "" none), the scene the hint is
    // drawn in, the hint (a HintPick ComeId, -1 the way back) and its number,
    // and for an item hint with `path` the hand path drawn. An inner view as
    // the scene is opened from the level's first room by its item; `view`
    // opens one from the scene.
    enum HintKind { None = 0, Item = 1, Spot = 2, Glow = 3, Page = 4, Back = -1 };
    struct HintCase {
        const char* scene = "";
        Flags flags = {};
        Held held = {};
        const char* after = "";
        int kind = None;
        int number = 0;
        const char* key = "";
        int path = 0;
        int view = 0;
    };
    void expectHints(const std::vector<HintCase>& cases, int64_t flight = 600);
    // Item hints, paid: the hint is for the first item held and draws that
    // hand path (a path from 9 on: the hand travels once).
    struct PathCase {
        const char* scene = "";
        Flags flags = {};
        Held held = {};
        int path = 0;
    };
    void expectItemPaths(const std::vector<PathCase>& cases, int64_t flight = 600);
    // A rule that shows another scene first: resumed at `scene`, the press
    // shows `shown` and asks a charge; refused, the scene stays and the
    // overlay draws nothing.
    void expectAJumpStandsWhenItsChargeFails(const std::string& scene, const Flags& flags,
                                             const Held& held, const std::string& shown,
                                             const char* overlay, int64_t flight = 600);

private:
    std::vector<std::pair<std::string, Value>> keeps_;
    Value levelJson_;
};

template <int N>
class ShippedLevel : public ShippedLevelTest {
protected:
    explicit ShippedLevel(std::vector<std::pair<std::string, Value>> keeps = {})
        : ShippedLevelTest(N, std::move(keeps)) {}
};

using Level1 = ShippedLevel<1>;

}  // namespace bv::test
