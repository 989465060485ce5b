/*
 * Drives a room in tests from both sides. A level is loaded into the shared context and its visual
 * hung on the stage; taps and drags then go through that stage while the test moves the virtual
 * clock by hand. On the other side the fake shell logs calls, keeps stored records and holds hint
 * charges until the test pays or declines them. Loading comes before entering, and entering before
 * a press on the start menu; play() does whichever of these steps are still due.
 */
#include "tests/room/support/room_fixture.h"

#include <fstream>
#include <sstream>

namespace bv::test {

std::string testLevelDir() {
    return std::string(BRISVANE_TEST_DATA) + "/levels/testlevel";
}

// A parse failure is recorded with EXPECT, since ASSERT cannot be used in a function that returns
// a value; the caller then goes on with a default Value.
Value readJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    auto v = parseJson(ss.str());
    EXPECT_TRUE(v.ok()) << path << ": " << v.error();
    return v.ok() ? v.value() : Value();
}

int FakeShell::count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
}

// The call is logged before the null check, so a call without a record still counts but stores
// nothing. The deep copy keeps this moment's contents even if the level goes on changing its
// record.
void FakeShell::storeData1(const Value* record) {
    calls.push_back("storeData1");
    if (!record) return;
    stored.push_back(record->deepCopy());
    games[ssst] = *record;
}

void FakeShell::LGlowin(const VisualPtr& clip, double x, double y,
                        std::function<void()> onComplete) {
    calls.push_back("LGlowin");
    // Without a stage the completion callback is dropped, so whatever the level does on landing
    // does not happen.
    if (!stage) return;
    TweenTarget to;
    to.x = x;
    to.y = y;
    stage->tween(clip, to, 900, token, std::move(onComplete));
}

void FakeShell::payHint() {
    ASSERT_FALSE(hintRequests.empty()) << "no charge was asked for";
    // Copied, not referenced: done may ask for another charge, and growing the vector would leave
    // a reference dangling. Coins, key and hintvar change before done runs, so the callback sees
    // the paid state. The request stays in the list, which lets tests check how many were made.
    HintRequest r = hintRequests.back();
    totalCoins -= 5;
    ZSarrShownHint.push(Value(r.key));
    hintvar = true;
    if (r.done) r.done(true);
}

void FakeShell::declineHint() {
    ASSERT_FALSE(hintRequests.empty()) << "no charge was asked for";
    HintRequest r = hintRequests.back();
    if (r.done) r.done(false);
}

Value FakeShell::Game(int64_t level) const {
    // A stored record wins. The stand-by one lives in made_, so games holds just what a test or
    // storeData1 put there.
    auto it = games.find(level);
    if (it != games.end()) return it->second;
    // The shell always holds a record for the level it loads.
    auto& m = made_[level];
    if (!m.isMap()) m = Value::newMap();
    return m;
}

Package packageOf(const Value& level, const Value& library, std::vector<PackageEntry> extra) {
    std::vector<PackageEntry> entries = std::move(extra);
    entries.push_back({"level.json", EntryKind::Data, toJson(level)});
    entries.push_back({"library.json", EntryKind::Library, toJson(library)});
    auto bytes = buildPackage(entries);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    auto pkg = openPackage(bytes.value(), VerifyPolicy::trusted());
    EXPECT_TRUE(pkg.ok()) << pkg.error();
    return pkg.value();
}

void RoomTest::SetUp() {
    Status s = classes.loadLibrary(
        "commonui-test",
        readJsonFile(std::string(BRISVANE_SOURCE_DIR) + "/tests/room/data/common_ui.json"));
    ASSERT_TRUE(s) << s.error();
    shell.ssst = 99;
    shell.databaseprogress = true;
}

void RoomTest::TearDown() {
    if (room) room->unload();
    room.reset();
}

Value RoomTest::levelJson() const {
    return readJsonFile(testLevelDir() + "/level.json");
}
Value RoomTest::libraryJson() const {
    return readJsonFile(testLevelDir() + "/library.json");
}

void RoomTest::load() {
    auto r = loadRoomFromDirectory(testLevelDir(), ctx);
    ASSERT_TRUE(r.ok()) << r.error();
    room = std::move(r.value());
    stage.root()->addChild(room->visual());
}

void RoomTest::load(const Value& level, const Value& library) {
    auto r = loadRoom(packageOf(level, library), ctx);
    ASSERT_TRUE(r.ok()) << r.error();
    room = std::move(r.value());
    stage.root()->addChild(room->visual());
}

void RoomTest::enter() {
    room->WalkThrough_url_no = shell.ssst;
    room->getAccess(shell, Value::newMap(), "english");
    advance(1);
}

void RoomTest::play(const char* button) {
    if (!room) load();
    if (room->scene().empty()) enter();
    ASSERT_EQ(room->scene(), "start");
    tap(button);
    advance(60);
}

// Children are searched before their parent and from last to first, so of two siblings with one
// name the later is returned. A hidden visual ends the search of its whole branch, even if its
// children are visible themselves.
VisualPtr RoomTest::find(const std::string& name) const {
    std::function<VisualPtr(const VisualPtr&)> walk = [&](const VisualPtr& v) -> VisualPtr {
        if (!v->visible()) return nullptr;
        const auto& kids = v->children();
        for (size_t i = kids.size(); i-- > 0;)
            if (auto f = walk(kids[i])) return f;
        return v->name() == name ? v : nullptr;
    };
    return walk(stage.root());
}

void RoomTest::tapVisual(const VisualPtr& v) {
    ASSERT_TRUE(v);
    Point p = v->bounds().centre();
    stage.pointerMove(p);
    stage.pointerDown(p);
    stage.pointerUp(p);
}

void RoomTest::tap(const std::string& name) {
    VisualPtr v = find(name);
    ASSERT_TRUE(v) << "no visible " << name;
    tapVisual(v);
}

void RoomTest::dragTo(const VisualPtr& from, const VisualPtr& to, bool release) {
    ASSERT_TRUE(from && to);
    // Both centres are read once, before the press. From x 100 to x 500 the moves go to 200, 300,
    // 400 and 500, so the pointer is on the target before any release.
    Point a = from->bounds().centre(), b = to->bounds().centre();
    stage.pointerMove(a);
    stage.pointerDown(a);
    for (int i = 1; i <= 4; ++i) {
        advance(33);
        stage.pointerMove({a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4});
    }
    if (release) stage.pointerUp(b);
}

void RoomTest::dragItem(int item, const std::string& target) {
    int slot = room->slotOf(item);
    ASSERT_NE(slot, 0) << "item " << item << " is not held";
    VisualPtr t = find(target);
    ASSERT_TRUE(t) << "no visible " << target;
    dragTo(room->slotView(slot), t);
}

void RoomTest::takeObject(const std::string& name) {
    tap(name);
    advance(510);
}

// Counts over the whole log, so to check a single step take the count before and after it.
int RoomTest::played(const std::string& name) const {
    int n = 0;
    for (const auto& e : sound.log())
        if (e.type == SoundEvent::Type::Play && e.name == name) ++n;
    return n;
}

void RoomTest::expectHint(const char* key, const std::string& after, int kind, int number,
                          int64_t flight) {
    enum { None = 0, Item = 1, Spot = 2, Glow = 3, Back = -1 };
    // Exactly one request is expected, so earlier ones must have been cleared. The scene is
    // checked after paying, because the hint may change it.
    if (*key) {
        ASSERT_EQ(shell.hintRequests.size(), 1u);
        EXPECT_EQ(shell.hintRequests[0].key, key);
        shell.payHint();
        advance(flight);
    } else {
        EXPECT_TRUE(shell.hintRequests.empty());
    }
    EXPECT_EQ(room->scene(), after) << "the scene the hint is drawn in";
    if (kind == None) {
        for (const char* o : {"BGHintpath_mc", "FreeZoomHintpath_mc", "DownHintpath_mc",
                              "InvenHintpath_mc", "mcHintContainer"})
            EXPECT_FALSE(room->hintOverlay(o)->visible()) << o;
        return;
    }
    if (kind == Back) {
        EXPECT_TRUE(room->hintOverlay("DownHintpath_mc")->visible());
        return;
    }
    const HintPick& p = room->hintPick();
    EXPECT_EQ(p.ComeId, kind);
    int n = kind == Spot ? p.HID : kind == Item ? p.invDisNo : kind == Glow ? p.DummyNo : p.hintId;
    EXPECT_EQ(n, number);
}

}  // namespace bv::test
