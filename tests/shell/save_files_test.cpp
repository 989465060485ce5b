// The main save record and the level-block files across launches.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "runtime/storage.h"
#include "shell/saved_fields.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// These tests lay out or damage files in the fixture's directory, start the game on them, and
// check both the restored fields and what is written back. A start fills the shell's fields and
// its record sharedobj3 from brisvane.conf; MainStorage saves that record, and storeData1 files a
// level's record as "Game" plus its number in the block chosen by ssst. A block is also kept
// inside the main record, which serves when the block's file is unusable. Saves asked for within a
// frame are gathered, so endFrame matters where a test counts writes or needs two separate ones.
// Subclasses of FileOps handed to relaunch cut off, count or fail the disk calls.
const char* kBlocks[] = {"File1to20.conf", "File21to40.conf", "File41to60.conf", "File61to80.conf",
                         "File81to101.conf"};

class SaveFiles : public ShellTest {};

TEST_F(SaveFiles, FirstLaunchCreatesEmptyFilesAndTheChainWritesTheDefaults) {
    Launch& a = relaunch();
    a.start();
    // An empty file is a normal state after the first start. The defaults, 50 coins and session 1,
    // arrive only on the way to the home page.
    EXPECT_TRUE(readFile("brisvane.conf").empty());  // created empty at start-up
    for (const char* f : kBlocks) {
        EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
        EXPECT_TRUE(readFile(f).empty()) << f;
    }
    a.toHome();
    Value rec = readRecord("brisvane.conf");
    EXPECT_EQ(rec.get("tcoin"), Value(50));
    EXPECT_EQ(rec.get("SessionNumber"), Value(1));
    EXPECT_EQ(a.shell->positionLabel(), "title1");
}

TEST_F(SaveFiles, LaterLaunchesRestoreWhatEarlierOnesSaved) {
    {
        Launch& a = relaunch();
        a.start();
        a.toHome();
        // The balance is set on the field alone, and MainStorage carries it into the record. The
        // sound and language fields below are also put into the record by hand.
        a.shell->totalCoins = 73;
        a.shell->bgsoundoff = false;
        a.shell->languge = "french";
        a.shell->sharedobj3.put("bgsoundoff", Value(false));
        a.shell->sharedobj3.put("languge", Value("french"));
        a.shell->LevelOpenedArr.push(Value(4));  // a shared list reaches the file without a put
        a.shell->sharedobj3.put("LevelOpenedArr", a.shell->LevelOpenedArr);
        // This push comes after the put and is still expected back, so two entries are restored.
        // It works only because the record holds the same list and not a copy.
        a.shell->LevelOpenedArr.push(Value(5));
        a.shell->MainStorage();
    }
    Launch& b = relaunch();
    b.start();
    EXPECT_EQ(b.shell->totalCoins, 73);
    EXPECT_FALSE(b.shell->bgsoundoff);
    EXPECT_EQ(b.shell->languge, "french");
    // Still 1 after start(): the session is counted on the way home, as the 2 in the file shows
    // further down.
    EXPECT_EQ(b.shell->SessionNumber, 1);
    EXPECT_EQ(b.shell->LevelOpenedArr.size(), 2u);
    // The record and the field are the same list again.
    EXPECT_TRUE(b.shell->sharedobj3.get("LevelOpenedArr").sameRef(b.shell->LevelOpenedArr));
    b.toHome();
    EXPECT_EQ(readRecord("brisvane.conf").get("SessionNumber"), Value(2));
}

TEST_F(SaveFiles, ARecordWithoutABalanceIsEmptiedAndWrittenBackByTheNextSave) {
    writeFile("brisvane.conf", R"({"SessionNumber": 9, "custom": "kept"})");
    Launch& a = relaunch();
    a.start();
    // Without tcoin the fields are not restored and the file is emptied, but the record's entries
    // stay in memory. That is why "custom" is back in the file after the next save, beside the
    // default balance of 50.
    EXPECT_TRUE(readFile("brisvane.conf").empty());
    EXPECT_EQ(a.shell->SessionNumber, 0);  // nothing restored
    a.shell->MainStorage();
    Value rec = readRecord("brisvane.conf");
    EXPECT_EQ(rec.get("custom"), Value("kept"));
    EXPECT_EQ(rec.get("tcoin"), Value(50));
}

TEST_F(SaveFiles, EachSaveKeepsTheRecordItReplacesAsTheLastGoodCopy) {
    Launch& a = relaunch();
    a.start();
    a.toHome();
    ShellRoot& s = *a.shell;
    s.totalCoins = 60;
    s.MainStorage();
    // Ending the frame makes this a write of its own. Two saves within one frame would be joined,
    // and 60 would never have been in the file to become the copy.
    a.endFrame();
    s.totalCoins = 61;
    s.MainStorage();
    a.endFrame();
    EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(61));
    EXPECT_EQ(readRecord("brisvane.conf.bak").get("tcoin"), Value(60));

    // A record without a balance never becomes the copy.
    std::filesystem::remove(dir / "brisvane.conf.bak");
    writeFile("brisvane.conf", R"({"SessionNumber": 9})");
    Launch& b = relaunch();
    b.start();
    // The file this save replaces holds no balance, so no copy may be made of it. The record it
    // writes does have one, the default 50, and the save after it can therefore keep that record
    // as the copy.
    b.shell->MainStorage();
    b.endFrame();
    EXPECT_EQ(readRecord("brisvane.conf").get("SessionNumber"), Value(9));
    EXPECT_FALSE(std::filesystem::exists(dir / "brisvane.conf.bak"));
    b.shell->MainStorage();
    b.endFrame();
    EXPECT_EQ(readRecord("brisvane.conf.bak").get("tcoin"), Value(50));
}

// A process killed after its first `steps` calls that touch the disk: none
// of the calls after them happen.
class KilledOps : public FileOps {
public:
    // With steps = 2 the first two calls go through and take the counter to 0; the third takes it
    // to -1 and is refused, as are those after it.
    explicit KilledOps(int steps) : left_(steps) {}
    // True only once a call was refused. A run that needs exactly as many calls as it was given
    // ends at 0 and does not count as killed.
    bool killed() const { return left_ < 0; }
    int open(const std::string& p, int flags, mode_t mode) override {
        return step() ? FileOps::open(p, flags, mode) : -1;
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        return step() ? FileOps::write(fd, data, size) : -1;
    }
    int fsync(int fd) override { return step() ? FileOps::fsync(fd) : -1; }
    int rename(const std::string& from, const std::string& to) override {
        return step() ? FileOps::rename(from, to) : -1;
    }
    int unlink(const std::string& p) override { return step() ? FileOps::unlink(p) : -1; }
    int link(const std::string& from, const std::string& to) override {
        return step() ? FileOps::link(from, to) : -1;
    }

private:
    // Counts down before deciding and sets errno as a failed system call would, since callers get
    // only -1 from the overrides.
    bool step() {
        if (--left_ >= 0) return true;
        errno = EIO;
        return false;
    }
    int left_;
};

TEST_F(SaveFiles, AKillAtAnyStepOfARestoreLeavesTheGameToRestore) {
    const std::string good = R"({"tcoin": 77, "SessionNumber": 3})";
    // Each round allows one more disk call than the last, so the cut falls after every call of the
    // sequence in turn.
    for (int steps = 0;; ++steps) {
        SCOPED_TRACE("killed after " + std::to_string(steps) + " steps");
        app.reset();  // the last start ends, and writes, before the folder is laid out again
        for (const auto& e : std::filesystem::directory_iterator(dir))
            std::filesystem::remove_all(e.path());
        // The main record breaks off in the middle of a key, as after an interrupted write, so the
        // balance of 77 can come only from the .bak file.
        writeFile("brisvane.conf", "{\"tcoin\": 12, \"Sess");
        writeFile("brisvane.conf.bak", good);
        for (const char* f : kBlocks) writeFile(f, "");
        auto ops = std::make_shared<KilledOps>(steps);
        {
            // The launch shares ops with the test. Anything it still tries to write while it ends
            // is refused too, just as a dead process would write nothing.
            Launch& a = relaunch({}, ops);
            a.start();
            a.toHome();
            a.shell->totalCoins = 78;
            a.shell->MainStorage();
            a.endFrame();
        }
        Launch& b = relaunch();
        b.start();
        // Depending on the cut, the next start finds the restored 77 or the saved 78, and session
        // 3 or a later one. The broken record's 12, or the default 50, would mean the good copy
        // was lost.
        EXPECT_GE(b.shell->totalCoins, 77);
        EXPECT_GE(b.shell->SessionNumber, 3);
        // No call was refused, so this round ran to its end and every earlier cut has been tried.
        if (!ops->killed()) break;
        ASSERT_LT(steps, 200) << "a start that never ends its writes";
    }
}

// Counts the files each write replaces, by name.
class CountingOps : public FileOps {
public:
    std::map<std::string, int> written;
    int rename(const std::string& from, const std::string& to) override {
        ++written[std::filesystem::path(to).filename().string()];
        return FileOps::rename(from, to);
    }
};

TEST_F(SaveFiles, AFrameWritesEachFileOnceHoweverOftenItAsks) {
    auto ops = std::make_shared<CountingOps>();
    Launch& a = relaunch({}, ops);
    a.start();
    a.toHome();
    ShellRoot& s = *a.shell;
    // Drops the writes of the start and the way home, so the counts cover only the frame below.
    ops->written.clear();
    // Five rounds set balances 100 to 104 and store levels 3 to 7, which all belong to the first
    // block.
    for (int i = 0; i < 5; ++i) {
        s.totalCoins = 100 + i;
        s.MainStorage();
        s.ssst = 3 + i;
        Value rec = Value::newMap();
        s.storeData1(&rec);
    }
    a.endFrame();
    EXPECT_EQ(ops->written["brisvane.conf"], 1);
    EXPECT_EQ(ops->written["File1to20.conf"], 1);
    // Joining the requests must lose nothing: the file has the last balance, 104, and the block
    // has all five levels.
    EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(104));
    EXPECT_EQ(readRecord("File1to20.conf").size(), 5u);
    a.endFrame();  // a frame that asks for nothing writes nothing
    a.advance(100);
    EXPECT_EQ(ops->written["brisvane.conf"], 1);
    EXPECT_EQ(ops->written["File1to20.conf"], 1);
}

// The json text is a whole member, pasted after a valid balance of 60. The key is what the log
// must mention.
struct WrongType {
    const char* json;
    const char* key;
};

class SaveFileTypes : public SaveFiles, public ::testing::WithParamInterface<WrongType> {};

// Every case checks the same defaults. Only the balance and one bad member are in the record, so a
// bad value that got through would show in its field, and the 60 shows that the rest was still
// read.
TEST_P(SaveFileTypes, AValueOfTheWrongKindKeepsTheDefaultAndIsLogged) {
    writeFile("brisvane.conf", std::string(R"({"tcoin": 60, )") + GetParam().json + "}");
    Launch& a = relaunch();
    a.start();
    EXPECT_EQ(a.shell->totalCoins, 60);
    EXPECT_TRUE(a.logged(GetParam().key)) << GetParam().json;
    EXPECT_EQ(a.shell->SessionNumber, 0);
    EXPECT_TRUE(a.shell->bgsoundoff);
    EXPECT_EQ(a.shell->languge, "english");
    EXPECT_EQ(a.shell->LevelOpenedArr.size(), 0u);
    EXPECT_EQ(a.shell->Fframe, 1);
}

// A count kept as text is legal for levels_completed_totally, so its bad case is text that is no
// number. Fframe is tried with a fraction, because it holds whole numbers only.
INSTANTIATE_TEST_SUITE_P(Cases, SaveFileTypes,
                         ::testing::Values(WrongType{R"("SessionNumber": "three")", "SessionNumber"},
                                           WrongType{R"("bgsoundoff": 0)", "bgsoundoff"},
                                           WrongType{R"("languge": 5)", "languge"},
                                           WrongType{R"("LevelOpenedArr": {"a": 1})", "LevelOpenedArr"},
                                           WrongType{R"("Fframe": 1.5)", "Fframe"},
                                           WrongType{R"("levels_completed_totally": "lots")",
                                                     "levels_completed_totally"}));

// A number or text outside what its field holds is refused for that field
// alone: the field keeps its default, the rest of the record is restored.
struct BadValue {
    const char* key;
    // Raw JSON placed after the key, so a text value has to bring its own quotes.
    const char* json;
};

class SaveFileRanges : public SaveFiles, public ::testing::WithParamInterface<BadValue> {
protected:
    // The value the key restores into, as the record would hold it.
    static Value restored(ShellRoot& s, const std::string& key) {
        // These two are read straight from their members, with "L5" meaning element 5 of L. The
        // remaining keys are looked up in the table of saved fields.
        if (key == "levels_completed_totally") return Value(s.levels_completed_totally);
        if (key == "L5") return Value(s.L[5]);
        for (const auto& f : savedFields(s))
            if (f.key == key) return f.get();
        return Value();
    }
};

TEST_P(SaveFileRanges, AValueOutsideItsFieldIsRefusedAndKeepsTheDefault) {
    const BadValue& c = GetParam();
    Value before;
    {
        Launch& fresh = relaunch();
        fresh.start();
        // The default is taken from a start without a record instead of being written into the
        // cases. The deep copy keeps it independent of the launch, which is replaced below.
        before = restored(*fresh.shell, c.key).deepCopy();
    }
    std::filesystem::remove(dir / "brisvane.conf");
    // The good neighbour must be a different key from the one under test, or the record would name
    // the same key twice. It is SessionNumber except when that is the bad one, and then ssnum.
    const std::string other = std::string(c.key) == "SessionNumber" ? "ssnum" : "SessionNumber";
    writeFile("brisvane.conf", std::string("{\"tcoin\": 60, \"") + other + "\": 7, \"" + c.key +
                                   "\": " + c.json + "}");
    Launch& a = relaunch();
    a.start();
    EXPECT_EQ(restored(*a.shell, c.key), before) << c.key << " = " << c.json;
    EXPECT_TRUE(a.logged(c.key));
    EXPECT_EQ(restored(*a.shell, other), Value(7)) << "the rest of the record is taken";
    // In the tcoin cases the bad value takes the place of the 60, so there is no good balance to
    // look for.
    if (std::string(c.key) != "tcoin") {
        EXPECT_EQ(a.shell->totalCoins, 60);
    }
}

// The cases mix wrong kinds, such as "3" in quotes for a number, with values outside the range,
// such as -1 sessions. JSON has no way to write nan or infinity, so those come in as {"$real":
// ...}. Several keys appear more than once, so the index goes into the test's name to keep the
// names distinct.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFileRanges,
    ::testing::Values(
        BadValue{"tcoin", "12.5"}, BadValue{"tcoin", R"("many")"},
        BadValue{"NewTotalKeyCount", R"("3")"}, BadValue{"SessionNumber", "-1"},
        BadValue{"ssnum", "101"}, BadValue{"Fframe", "0"}, BadValue{"Fframe", "8"},
        BadValue{"loader_count1", "11"}, BadValue{"loader_count2", "-1"}, BadValue{"fpromo1", "10"},
        BadValue{"freeGlow", "-2"}, BadValue{"gift_opened_server_Time", R"({"$real": "nan"})"},
        BadValue{"gift_opened_server_Time", "-1.0"}, BadValue{"spinentry", R"({"$real": "inf"})"},
        BadValue{"spinhrstime", "-1.0"}, BadValue{"SpinWheelCount", "-2"},
        BadValue{"onlineLevel_released", "101"}, BadValue{"promoshowed", "3"},
        BadValue{"languge", R"("klingon")"}, BadValue{"str3", R"("26")"},
        BadValue{"dummyLang", R"("x")"}, BadValue{"levels_completed_totally", R"("101")"},
        BadValue{"levels_completed_totally", "-1"}, BadValue{"L5", "0"}, BadValue{"L5", "2.5"}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.key; });

TEST_F(SaveFiles, AListKeepsItsGoodEntriesAndDropsTheRest) {
    // A refused entry turns into null instead of being removed, so the entries after it keep their
    // positions: 3 stays at index 3 of SpentCount. The empty text is kept there, while the huge
    // number and -4 are not. In LevelOpenedArr -3, 500 and "x" go, and in ZSarrShownHint the 5
    // goes because it is not text.
    writeFile("brisvane.conf", R"({"tcoin": 60,
        "SpentCount": ["", 9223372036854775807, -4, 3],
        "LevelOpenedArr": [1, -3, 500, 2, "x", 4.0],
        "ZSarrShownHint": ["11200", 5]})");
    Launch& a = relaunch();
    a.start();
    ShellRoot& s = *a.shell;
    EXPECT_EQ(s.SpentCount, parseJson(R"(["", null, null, 3])").value());
    EXPECT_EQ(s.LevelOpenedArr, parseJson(R"([1, null, null, 2, null, 4.0])").value());
    EXPECT_EQ(s.ZSarrShownHint, parseJson(R"(["11200", null])").value());
    EXPECT_TRUE(a.logged("SpentCount"));
    // The level was saved as 4.0 and is asked for as 4, so the search has to compare by value and
    // not by the kind of number.
    EXPECT_TRUE(listHolds(s.LevelOpenedArr, 4));
}

// An older game wrote the balance beside tcoin as well; the restore takes
// the stray key out, whatever it held, and the next save leaves it out.
TEST_F(SaveFiles, AStrayCoinKeyOfAnOlderGameIsDroppedAtTheRestore) {
    // The two balances differ on purpose: 45 shows that tcoin was used, 35 would show that the
    // stray key was.
    writeFile("brisvane.conf", R"({"tcoin": 45, "totalCoins": 35})");
    Launch& a = relaunch();
    a.start();
    EXPECT_EQ(a.shell->totalCoins, 45);
    EXPECT_FALSE(a.shell->sharedobj3.has("totalCoins"));
    a.toHome();
    Value saved = readRecord("brisvane.conf");
    EXPECT_EQ(saved.get("tcoin"), Value(45));
    EXPECT_FALSE(saved.has("totalCoins"));
}

// The open levels the level select fills are saved, and come back.
TEST_F(SaveFiles, TheOpenLevelsAreSavedFromTheFirstLevelSelect) {
    {
        Launch& a = relaunch();
        a.start();
        a.toHome();
        // Going to the level select is what fills the list, and the end of the frame brings it to
        // the file without a save being asked for here.
        a.shell->gotoPosition("gameselection");
        a.endFrame();
        Value saved = readRecord("brisvane.conf").get("LevelOpenedArr");
        ASSERT_EQ(saved.size(), 100u);
        for (int n = 1; n <= 100; ++n) EXPECT_TRUE(listHolds(saved, n)) << n;
    }
    Launch& b = relaunch();
    b.start();
    EXPECT_EQ(b.shell->LevelOpenedArr.size(), 100u);
    EXPECT_TRUE(listHolds(b.shell->LevelOpenedArr, 100));
    b.toHome();
    // The second visit finds a list that is already full. Adding the levels again without a check
    // would take it beyond 100.
    b.shell->gotoPosition("gameselection");
    b.endFrame();
    EXPECT_EQ(readRecord("brisvane.conf").get("LevelOpenedArr").size(), 100u) << "each level once";
}

// The record a lived-in game wrote itself loads again without a single
// warning, and every saved field comes back as it was: a warning at start
// means a real fault, never the game's own data.
TEST_F(SaveFiles, TheGamesOwnRecordLoadsWithoutAWarning) {
    // Declared outside the block so that the first run's record can still be compared after that
    // launch has been replaced.
    Value file;
    {
        Launch& a = relaunch(realAssets());
        auto calls = std::make_shared<FixtureLog>();
        // The loader hands ownership of the level to the shell, and this plain pointer is kept
        // only to set up its room. It is filled when playLevel loads the level and must not be
        // used before that.
        FixtureLevel* level = nullptr;
        a.levelLoader = [&](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            auto l = std::make_unique<FixtureLevel>(calls);
            level = l.get();
            return std::unique_ptr<LevelRoot>(std::move(l));
        };
        a.start();
        a.toHome();
        a.advance(1000);
        ShellRoot& s = *a.shell;
        s.begginerFun();
        // The day's gift: a coin and a key claimed.
        s.gotoPosition("gameselection");
        s.gotoPosition("title1");
        a.advance(100);
        // The gift is claimed only if the page offers it, so the session does not depend on the
        // popup.
        if (VisualPtr gift = s.panel("Daily_Gift"); gift->visible()) {
            a.tap(gift->child("c1"));
            a.tap(gift->child("k1"));
            a.advance(1500);
            a.tap(gift->child("btnClose"));
        }
        s.selectlangugeFun2(5);  // German
        s.Titlecontinuefun15();
        s.gotoPosition("gameselection");
        // A level with a paid hint, the glow bought, its walkthrough and its completion.
        a.playLevel(3);
        level->room().label = "main1";
        level->room().holder = true;
        level->room().data.put("saved", Value(true));
        s.deductHint1PuzzleCoins([](bool) {}, 3, "31601", 2);
        s.deductHint1PuzzleCoins([](bool) {}, 3, "3", 0);
        s.deductCoinsGliter();
        s.gotoGliterOFF();
        s.gotoWalkthroughPage();
        a.endFrame();
        // The label has to be "end" before shared_object(3), so that the call finds the room at
        // its last scene.
        level->room().label = "end";
        s.shared_object(3);
        a.advance(5000);
        s.MainMenu();
        a.advance(1000);
        // A spin of the wheel, its wait begun.
        s.gotoPosition("title1");
        s.spin_fun();
        s.spinclickfun();
        a.advance(10000);
        s.closespinpanel();
        s.deActivate();  // the app goes away: everything is written
        file = readRecord("brisvane.conf");
    }
    // Guards the session above. The comparison further down skips keys that are not in the file,
    // so a step that quietly stopped saving its field would otherwise go unnoticed.
    for (const char* key :
         {"arrWalkthroughEnabled", "ZSarrShownHint", "SarrShownHint", "SpentCount",
          "arrGlitercoindeducted", "completed", "LevelOpenedArr", "FreeCoin1", "spinvalue", "str3"})
        EXPECT_TRUE(file.has(key)) << key << " was not lived in";
    Launch& b = relaunch(realAssets());
    b.start();
    // The messages for refused values are recognised by their opening "saved ", so other log lines
    // of the start do not matter here.
    for (const std::string& line : b.log) EXPECT_NE(line.rfind("saved ", 0), 0u) << line;
    for (const SavedField& f : savedFields(*b.shell))
        if (file.has(f.key)) {
            // Comparing the JSON text compares lists and maps by their content, in the form in
            // which they would be saved again.
            EXPECT_EQ(toJson(f.get()), toJson(file.get(f.key))) << f.key;
        }
}

TEST(SavedBalances, SumsStopAtTheLargestBalance) {
    struct Case {
        int64_t a, b, sum;
    };
    // The sum is kept between 0 and kMaxCoins: 3 - 10 gives 0, and kMaxCoins - 1 + 5 gives
    // kMaxCoins. INT64_MAX twice would overflow a plain signed addition, so the limit has to take
    // effect before the numbers are added.
    for (Case c :
         {Case{50, 5, 55}, Case{kMaxCoins - 1, 5, kMaxCoins}, Case{kMaxCoins, kMaxCoins, kMaxCoins},
          Case{3, -10, 0}, Case{INT64_MAX, INT64_MAX, kMaxCoins}})
        EXPECT_EQ(addCoins(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST_F(SaveFiles, TheRestoreMigratesOlderKeysAndConvertsTheCompletedCount) {
    writeFile("brisvane.conf", R"({"tcoin": 50, "levels_completed_totally": "7",
        "isAllreadyEnter_level_3": true, "isAllreadyEnter_level_7": 1,
        "isWalkthroughEnabled_level_id_2": true, "isWalkthroughEnabled_level_id_5": true})");
    Launch& a = relaunch();
    a.start();
    ShellRoot& s = *a.shell;
    EXPECT_EQ(s.levels_completed_totally, 7);
    // The old keys hold one flag per level, and both true and 1 count as set. Levels 3 and 7 are
    // listed after a leading 0, and the same two become the open levels.
    EXPECT_EQ(s.isAllreadyEnter_level, parseJson("[0, 3, 7]").value());
    EXPECT_EQ(s.LevelOpenedArr, parseJson("[3, 7]").value());
    EXPECT_TRUE(s.ArrayChecked1);
    // Unlike the list of entered levels, this one is indexed by level: 2 stands at index 2 and 5
    // at index 5, with null in the gaps.
    EXPECT_EQ(s.arrWalkthroughEnabled, parseJson("[0, null, 2, null, null, 5]").value());
    // The mark has to be in the record as well as in the field, or the next save would not carry
    // it.
    EXPECT_EQ(s.sharedobj3.get("ArrayChecked1"), Value(true));
    // A record without paid hints gets the field's list under that key.
    EXPECT_TRUE(s.sharedobj3.get("SarrShownHint").isList());
}

TEST_F(SaveFiles, LevelRecordsGoToTheBlockOfTheirLevel) {
    Launch& a = relaunch();
    a.start();
    a.toHome();
    ShellRoot& s = *a.shell;
    struct Case {
        int level;
        const char* file;
    };
    // The levels are taken from the edges, where an error of one would pick the wrong file: 20
    // ends the first block and 21 begins the second, 80 and 81 do the same further on. The last
    // block also has to take level 100.
    for (Case c : {Case{20, "File1to20.conf"}, Case{21, "File21to40.conf"}, Case{80, "File61to80.conf"},
                   Case{81, "File81to101.conf"}, Case{100, "File81to101.conf"}}) {
        // storeData1 takes no level number. It files the record under the level in ssst, so this
        // must be set first.
        s.ssst = c.level;
        Value rec = Value::newMap();
        rec.put("saveCheck", Value(true));
        rec.put("level", Value(c.level));
        s.storeData1(&rec);
        Value block = readRecord(c.file);
        EXPECT_EQ(block.get("Game" + std::to_string(c.level)).get("level"), Value(c.level)) << c.file;
        // The shell keeps the very record it was given, so later changes to it are seen through
        // Game() too.
        EXPECT_TRUE(s.Game(c.level).sameRef(rec));
    }
    EXPECT_TRUE(readFile("File41to60.conf").empty());
    // Without a record nothing is written.
    s.ssst = 50;
    // A null record is a valid call that does nothing, even though ssst names a level whose block
    // is still empty.
    s.storeData1(nullptr);
    EXPECT_TRUE(readFile("File41to60.conf").empty());
}

TEST_F(SaveFiles, StoringALevelRewritesOnlyItsBlockAndCopiesItIntoTheRecord) {
    Launch& a = relaunch();
    a.start();
    a.toHome();
    ShellRoot& s = *a.shell;
    s.ssst = 3;
    Value three = Value::newMap();
    three.put("open1", Value(true));
    s.storeData1(&three);
    s.ssst = 7;
    Value seven = Value::newMap();
    s.storeData1(&seven);
    // Storing level 7 must keep level 3 in the block, because the whole file is written anew each
    // time.
    Value block = readRecord("File1to20.conf");
    EXPECT_EQ(block.get("Game3").get("open1"), Value(true));
    EXPECT_TRUE(block.get("Game7").isMap());
    // The main record refers to the live block and not to a snapshot, so the two cannot drift
    // apart while the game runs.
    EXPECT_TRUE(s.sharedobj3.get("Object1to20").sameRef(s.Object1to20));

    // A completed level's store copies its block too.
    s.ssst = 30;
    // Marked as completed before the store, because that state is the one under test: the block
    // must still be put into the main record.
    s.completedMap().put("Game30", Value(true));
    Value thirty = Value::newMap();
    s.storeData1(&thirty);
    EXPECT_TRUE(s.sharedobj3.get("Object21to40").sameRef(s.Object21to40));
    EXPECT_TRUE(readRecord("File21to40.conf").get("Game30").isMap());
    s.MainStorage();  // the copy reaches the file with the next save
    EXPECT_TRUE(readRecord("brisvane.conf").get("Object21to40").get("Game30").isMap());
}

// The record's copy of a block follows the block in every state, across
// runs: a block file lost after a level was completed or replayed gives the
// level as it was last stored, never an older game to continue.
TEST_F(SaveFiles, ALostBlockFileAfterACompletionOrAReplayBringsBackNoOldGame) {
    // The "saved" mark is what the last check looks for, and the extra key tells one stage of play
    // from another.
    auto record = [](const char* key) {
        Value r = Value::newMap();
        r.put("saved", Value(true));
        r.put(key, Value(true));
        return r;
    };
    // Takes the record by value because storeData1 wants a pointer, which a temporary at the call
    // could not give.
    auto store = [](ShellRoot& s, Value r) { s.storeData1(&r); };
    auto complete = [](ShellRoot& s) {
        s.completedMap().put("Game4", Value(true));
        s.sharedobj3.put("completed", s.completedMap());
        s.MainStorage();
    };
    // Each case is split over two launches, so the copy is also tested after it has been read back
    // from the file and not only while both live in memory.
    struct Case {
        const char* what;
        // The first run, and the later one whose stores the copy must follow.
        std::function<void(ShellRoot&)> first, later;
    } cases[] = {
        {"completed in a later run", [&](ShellRoot& s) { store(s, record("open2")); },
         [&](ShellRoot& s) {
             complete(s);
             store(s, Value::newMap());  // the end scene clears the room
         }},
        {"replayed in a later run",
         [&](ShellRoot& s) {
             store(s, record("open2"));
             complete(s);
             store(s, Value::newMap());
             store(s, record("open3"));  // played again, left half way
         },
         [&](ShellRoot& s) { store(s, Value::newMap()); }},  // the replay's clear
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : std::filesystem::directory_iterator(dir))
            std::filesystem::remove_all(e.path());
        for (auto* step : {&c.first, &c.later}) {
            Launch& a = relaunch();
            a.start();
            a.toHome();
            // Set before the step runs, since the stores inside it go to whatever level ssst
            // names.
            a.shell->ssst = 4;
            (*step)(*a.shell);
            a.shell->deActivate();  // the app goes away: everything is written
        }
        EXPECT_EQ(readRecord("brisvane.conf").get("Object1to20"), readRecord("File1to20.conf"))
            << "the copy is the block";
        // With the block's file gone, the next start has only the copy in the main record to go
        // by.
        std::filesystem::remove(dir / "File1to20.conf");
        Launch& a = relaunch();
        a.start();
        ShellRoot& s = *a.shell;
        s.ssst = 4;
        s.handOverLevelRecord();
        // The last store in both cases was an empty record, so "saved" could come only from a copy
        // that had fallen behind.
        EXPECT_FALSE(s.Game(4).has("saved")) << toJson(s.Game(4));
    }
}

TEST_F(SaveFiles, TheHandOverGivesAStoredRecordOrAFreshOneWithoutWriting) {
    writeFile("File1to20.conf", R"({"Game4": {"saved": true, "open2": 1}})");
    Launch& a = relaunch();
    a.start();
    ShellRoot& s = *a.shell;
    s.ssst = 4;
    s.handOverLevelRecord();
    // A stored level is handed over as the block's own entry, so what the level changes is already
    // in the block when it is next written.
    EXPECT_TRUE(s.Game(4).sameRef(s.Object1to20.get("Game4")));
    s.ssst = 5;
    s.handOverLevelRecord();
    EXPECT_EQ(s.Game(5).size(), 0u);
    // Opening a level for the first time must not leave an empty entry in its block. The fresh
    // record enters it only when the level is stored.
    EXPECT_FALSE(s.Object1to20.has("Game5"));
    // Level 6 was not handed over, and asking for it must not create a record.
    EXPECT_FALSE(s.Game(6).isPresent());
}

TEST_F(SaveFiles, ABlockFileThatHoldsNoBlockFallsBackToItsCopyInTheMainRecord) {
    struct Case {
        const char* what;
        const char* bytes;  // null: no file at all
    };
    for (Case c : {Case{"broken", "{broken"}, Case{"empty", ""}, Case{"missing", nullptr},
                   Case{"not a map", "[1]"}}) {
        SCOPED_TRACE(c.what);
        for (const auto& e : std::filesystem::directory_iterator(dir))
            std::filesystem::remove_all(e.path());
        // The main record carries a copy of the 41 to 60 block and none of 61 to 80. Both files
        // get the same bad bytes, so each round tests the fallback with a copy and without one.
        writeFile("brisvane.conf", R"({"tcoin": 50, "Object41to60": {"Game45": {"saved": true}}})");
        if (c.bytes) writeFile("File41to60.conf", c.bytes);
        if (c.bytes) writeFile("File61to80.conf", c.bytes);
        // A sound block beside the bad ones shows that the fallback is decided for each file
        // separately.
        writeFile("File1to20.conf", R"({"Game2": {"x": 1}})");
        Launch& a = relaunch();
        a.start();
        ShellRoot& s = *a.shell;
        EXPECT_EQ(s.Object41to60.get("Game45").get("saved"), Value(true));
        EXPECT_EQ(s.Object61to80.size(), 0u);  // no copy: an empty block
        EXPECT_EQ(s.Object1to20.get("Game2").get("x"), Value(1));
        EXPECT_TRUE(a.logged("File41to60.conf"));
        // The level page hands the copy to the level.
        s.ssst = 45;
        s.handOverLevelRecord();
        EXPECT_EQ(s.Game(45).get("saved"), Value(true));
    }
}

// Every save fails once the switch is on; the old file must stay whole.
class FailingOps : public FileOps {
public:
    // Off at first, so that the start and the way home can write as usual and the notice is still
    // unused when the disk fills up.
    bool failing = false;
    // The failure comes when the new data is flushed to the disk, with the error number of a full
    // disk. The test expects the earlier file to be still in place at that point.
    int fsync(int fd) override {
        if (failing) {
            errno = ENOSPC;
            return -1;
        }
        return FileOps::fsync(fd);
    }
};

TEST_F(SaveFiles, AFailedSaveTellsThePlayerOnceAndLeavesThePreviousFile) {
    writeFile("brisvane.conf", R"({"tcoin": 44, "SessionNumber": 2})");
    writeFile("File1to20.conf", R"({"Game1": {"a": 1}})");
    auto ops = std::make_shared<FailingOps>();
    Launch& a = relaunch(realAssets(), ops);
    a.start();
    a.toHome();
    a.advance(1000);
    // The start popups are cleared away so that the notice can reach the stage and its button can
    // be tapped.
    a.dismissStartPopups();
    VisualPtr note = a.shell->panel("save_notice_popup");
    EXPECT_FALSE(note->visible());
    ops->failing = true;  // the disk is full from here on
    a.shell->totalCoins = 1;
    // Two different files fail here, the main record and then the first block. Both are logged,
    // but the player gets a single notice.
    a.shell->MainStorage();
    a.shell->ssst = 1;
    Value rec = Value::newMap();
    a.shell->storeData1(&rec);
    EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(44));
    EXPECT_EQ(readRecord("File1to20.conf").get("Game1").get("a"), Value(1));
    EXPECT_TRUE(a.logged("save file was not written"));
    EXPECT_TRUE(a.logged("File1to20.conf was not written"));
    ASSERT_TRUE(note->visibleOnStage());
    // The panel holds more than one text, and a failed save must show txt3 and not txt1.
    EXPECT_TRUE(note->child("txt3")->visible());
    EXPECT_FALSE(note->child("txt1")->visible());
    a.tap(note->child("ok_btn"));
    EXPECT_FALSE(note->visible());
    // Once a run: the next failure is logged only.
    a.shell->MainStorage();
    a.endFrame();
    EXPECT_FALSE(note->visible());
    // Once there is room again the next save writes the whole record.
    ops->failing = false;
    a.shell->MainStorage();
    // The balance of 1 was kept in memory through the failures, so one good save is enough to
    // bring the file up to date.
    EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(1));
    // A new run with a full disk tells again.
    ops->failing = true;
    // The disk fails from the very beginning of this launch. The game still has to get home, and
    // the notice has to appear again because the earlier one belonged to the previous run.
    Launch& b = relaunch(realAssets(), ops);
    b.start();
    b.toHome();
    b.advance(1000);
    b.dismissStartPopups();
    b.endFrame();
    EXPECT_TRUE(b.shell->panel("save_notice_popup")->visible());
}

}  // namespace
}  // namespace bv::test
