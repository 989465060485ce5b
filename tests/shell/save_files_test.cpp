// The main save record and the level-block files across launches.
#include <gtest/gtest.h>

#include "runtime/storage.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

const char* kBlocks[] = {"File1to20.conf", "File21to40.conf", "File41to60.conf", "File61to80.conf",
                         "File81to101.conf"};

class SaveFiles : public ShellTest {};

TEST_F(SaveFiles, FirstLaunchCreatesEmptyFilesAndTheChainWritesTheDefaults) {
    Launch& a = relaunch();
    a.start();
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
        a.shell->totalCoins = 73;
        a.shell->bgsoundoff = false;
        a.shell->languge = "french";
        a.shell->sharedobj3.put("bgsoundoff", Value(false));
        a.shell->sharedobj3.put("languge", Value("french"));
        a.shell->LevelOpenedArr.push(Value(4));  // a shared list reaches the file without a put
        a.shell->sharedobj3.put("LevelOpenedArr", a.shell->LevelOpenedArr);
        a.shell->LevelOpenedArr.push(Value(5));
        a.shell->MainStorage();
    }
    Launch& b = relaunch();
    b.start();
    EXPECT_EQ(b.shell->totalCoins, 73);
    EXPECT_FALSE(b.shell->bgsoundoff);
    EXPECT_EQ(b.shell->languge, "french");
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
    EXPECT_TRUE(readFile("brisvane.conf").empty());
    EXPECT_EQ(a.shell->SessionNumber, 0);  // nothing restored
    a.shell->MainStorage();
    Value rec = readRecord("brisvane.conf");
    EXPECT_EQ(rec.get("custom"), Value("kept"));
    EXPECT_EQ(rec.get("tcoin"), Value(50));
}

TEST_F(SaveFiles, ADamagedFileNeverStopsTheStartAndIsReplacedByTheFirstSave) {
    using namespace std::string_literals;
    for (const std::string& bad : {"{\"tcoin\": 12, \"Sess"s, "\x00\x01garbage"s, "[1, 2, 3]"s, "\"text\""s}) {
        writeFile("brisvane.conf", bad);
        Launch& a = relaunch();
        a.start();
        EXPECT_EQ(a.shell->totalCoins, 50) << bad;
        a.toHome();
        EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(50)) << bad;
        EXPECT_TRUE(a.logged("save file")) << bad;
    }
}

TEST_F(SaveFiles, AWriteCutShortByAKillLeavesThePreviousRecordWhole) {
    writeFile("brisvane.conf", R"({"tcoin": 31, "SessionNumber": 4})");
    // What a kill in the middle of a save leaves: a temporary file beside the record.
    writeFile(".brisvane.conf.4242-1.tmp", R"({"tcoin": 99, "Sess)");
    Launch& a = relaunch();
    a.start();
    EXPECT_EQ(a.shell->totalCoins, 31);
    EXPECT_EQ(a.shell->SessionNumber, 4);
    EXPECT_FALSE(std::filesystem::exists(dir / ".brisvane.conf.4242-1.tmp"));
}

struct WrongType {
    const char* json;
    const char* key;
};

class SaveFileTypes : public SaveFiles, public ::testing::WithParamInterface<WrongType> {};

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

INSTANTIATE_TEST_SUITE_P(Cases, SaveFileTypes,
                         ::testing::Values(WrongType{R"("SessionNumber": "three")", "SessionNumber"},
                                           WrongType{R"("bgsoundoff": 0)", "bgsoundoff"},
                                           WrongType{R"("languge": 5)", "languge"},
                                           WrongType{R"("LevelOpenedArr": {"a": 1})", "LevelOpenedArr"},
                                           WrongType{R"("Fframe": 1.5)", "Fframe"},
                                           WrongType{R"("levels_completed_totally": "lots")",
                                                     "levels_completed_totally"}));

TEST_F(SaveFiles, TheRestoreMigratesOlderKeysAndConvertsTheCompletedCount) {
    writeFile("brisvane.conf", R"({"tcoin": 50, "levels_completed_totally": "7",
        "isAllreadyEnter_level_3": true, "isAllreadyEnter_level_7": 1,
        "isWalkthroughEnabled_level_id_2": true, "isWalkthroughEnabled_level_id_5": true})");
    Launch& a = relaunch();
    a.start();
    ShellRoot& s = *a.shell;
    EXPECT_EQ(s.levels_completed_totally, 7);
    EXPECT_EQ(s.isAllreadyEnter_level, parseJson("[0, 3, 7]").value());
    EXPECT_EQ(s.LevelOpenedArr, parseJson("[3, 7]").value());
    EXPECT_TRUE(s.ArrayChecked1);
    EXPECT_EQ(s.arrWalkthroughEnabled, parseJson("[0, null, 2, null, null, 5]").value());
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
    for (Case c : {Case{20, "File1to20.conf"}, Case{21, "File21to40.conf"}, Case{80, "File61to80.conf"},
                   Case{81, "File81to101.conf"}, Case{100, "File81to101.conf"}}) {
        s.ssst = c.level;
        Value rec = Value::newMap();
        rec.put("saveCheck", Value(true));
        rec.put("level", Value(c.level));
        s.storeData1(&rec);
        Value block = readRecord(c.file);
        EXPECT_EQ(block.get("Game" + std::to_string(c.level)).get("level"), Value(c.level)) << c.file;
        EXPECT_TRUE(s.Game(c.level).sameRef(rec));
    }
    EXPECT_TRUE(readFile("File41to60.conf").empty());
    // Without a record nothing is written.
    s.ssst = 50;
    s.storeData1(nullptr);
    EXPECT_TRUE(readFile("File41to60.conf").empty());
}

TEST_F(SaveFiles, StoringALevelRewritesOnlyItsBlockAndCopiesItUnlessCompleted) {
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
    Value block = readRecord("File1to20.conf");
    EXPECT_EQ(block.get("Game3").get("open1"), Value(true));
    EXPECT_TRUE(block.get("Game7").isMap());
    EXPECT_TRUE(s.sharedobj3.get("Object1to20").sameRef(s.Object1to20));

    // A completed level's store does not put its block into the main record.
    s.ssst = 30;
    s.completedMap().put("Game30", Value(true));
    Value thirty = Value::newMap();
    s.storeData1(&thirty);
    EXPECT_FALSE(s.sharedobj3.get("Object21to40").isPresent());
    EXPECT_TRUE(readRecord("File21to40.conf").get("Game30").isMap());
}

TEST_F(SaveFiles, TheHandOverGivesAStoredRecordOrAFreshOneWithoutWriting) {
    writeFile("File1to20.conf", R"({"Game4": {"saved": true, "open2": 1}})");
    Launch& a = relaunch();
    a.start();
    ShellRoot& s = *a.shell;
    s.ssst = 4;
    s.handOverLevelRecord();
    EXPECT_TRUE(s.Game(4).sameRef(s.Object1to20.get("Game4")));
    s.ssst = 5;
    s.handOverLevelRecord();
    EXPECT_EQ(s.Game(5).size(), 0u);
    EXPECT_FALSE(s.Object1to20.has("Game5"));
    EXPECT_FALSE(s.Game(6).isPresent());
}

TEST_F(SaveFiles, ADamagedBlockFileFallsBackToItsCopyInTheMainRecord) {
    writeFile("brisvane.conf", R"({"tcoin": 50, "Object41to60": {"Game45": {"saved": true}}})");
    writeFile("File41to60.conf", "{broken");
    writeFile("File61to80.conf", "{broken");
    writeFile("File1to20.conf", R"({"Game2": {"x": 1}})");
    Launch& a = relaunch();
    a.start();
    ShellRoot& s = *a.shell;
    EXPECT_EQ(s.Object41to60.get("Game45").get("saved"), Value(true));
    EXPECT_EQ(s.Object61to80.size(), 0u);  // no copy: an empty block
    EXPECT_EQ(s.Object1to20.get("Game2").get("x"), Value(1));
    EXPECT_TRUE(a.logged("File41to60.conf"));
}

// Every save fails once the switch is on; the old file must stay whole.
class FailingOps : public FileOps {
public:
    bool failing = false;
    int fsync(int fd) override {
        if (failing) {
            errno = ENOSPC;
            return -1;
        }
        return FileOps::fsync(fd);
    }
};

TEST_F(SaveFiles, AFailedSaveIsLoggedAndLeavesThePreviousFile) {
    writeFile("brisvane.conf", R"({"tcoin": 44, "SessionNumber": 2})");
    writeFile("File1to20.conf", R"({"Game1": {"a": 1}})");
    auto ops = std::make_shared<FailingOps>();
    Launch& a = relaunch({}, ops);
    a.start();
    ops->failing = true;  // the disk is full from here on
    a.shell->totalCoins = 1;
    a.shell->MainStorage();
    a.shell->ssst = 1;
    Value rec = Value::newMap();
    a.shell->storeData1(&rec);
    EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(44));
    EXPECT_EQ(readRecord("File1to20.conf").get("Game1").get("a"), Value(1));
    EXPECT_TRUE(a.logged("save file was not written"));
    EXPECT_TRUE(a.logged("File1to20.conf was not written"));
    // Once there is room again the next save writes the whole record.
    ops->failing = false;
    a.shell->MainStorage();
    EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(1));
}

}  // namespace
}  // namespace bv::test
