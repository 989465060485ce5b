// The program's saves as a player meets them: quitting, signals, a second
// game on the same storage folder, and a kill at any moment of a level.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "room/loader.h"
#include "room/room_runtime.h"
#include "runtime/storage.h"
#include "runtime/strings.h"
#include "shell/shell_root.h"
#include "tests/e2e/support/program.h"
#include "tests/e2e/support/test_dir.h"

namespace bv {
namespace {

namespace fs = std::filesystem;
using test::Program;

class Saving : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override { dir = test::freshTestDir("bv-save-"); }
    void TearDown() override {
        strings().setCurrent("english");
        fs::remove_all(dir);
    }
    std::string storage() const { return (dir / "storage").string(); }
    std::vector<std::string> piped() const {
        return {"--headless", "--storage", storage(), "--script", "-"};
    }
    std::string errors() const {
        std::ifstream in(dir / "err.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    Value mainRecord() const {
        auto bytes = readWholeFile(storage() + "/brisvane.conf", FileLimit::kSaveRecord);
        auto v = parseJson(bytes ? bytes.value() : std::string());
        return v ? v.value() : Value();
    }
};

TEST_F(Saving, APipedScriptRunsEachLineAsItArrives) {
    Program p(piped(), (dir / "err.txt").string());
    ASSERT_TRUE(p.started());
    // Answers come while the pipe is still open: each line runs on arrival,
    // and what it prints is written at once.
    EXPECT_EQ(p.ask("print record tcoin", "tcoin = "), "tcoin = nothing");
    EXPECT_EQ(p.ask("wait 8000\nprint record tcoin", "tcoin = "), "tcoin = 50");
    // A bad line ends the run after the lines before it.
    p.send("jump");
    std::string line;
    EXPECT_TRUE(p.readLine(line));
    EXPECT_NE(line.find("bad command: jump"), std::string::npos) << line;
    EXPECT_EQ(p.wait(), 2);
    EXPECT_EQ(mainRecord().get("SessionNumber"), Value(1));
}

TEST_F(Saving, OneGamePerStorageFolder) {
    Program first(piped(), (dir / "err1.txt").string());
    ASSERT_TRUE(first.started());
    ASSERT_EQ(first.ask("print record tcoin", "tcoin = "), "tcoin = nothing");
    // The second says why and ends, touching nothing of the first's.
    EXPECT_EQ(Program::run({"--headless", "--storage", storage()}, (dir / "err.txt").string()), 2);
    EXPECT_NE(errors().find("already running with the storage folder " + storage()),
              std::string::npos)
        << errors();
    EXPECT_EQ(first.ask("print record tcoin", "tcoin = "), "tcoin = nothing")
        << "the first runs on";
    // A killed game never blocks the next start.
    first.signal(SIGKILL);
    EXPECT_EQ(first.wait(), 128 + SIGKILL);
    Program next(piped(), (dir / "err3.txt").string());
    EXPECT_EQ(next.ask("print record tcoin", "tcoin = "), "tcoin = nothing");
    next.send("quit");
    EXPECT_EQ(next.wait(), 0);
}

TEST_F(Saving, ASignalToEndTakesTheBackgroundPathFirst) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        fs::remove_all(storage());
        Program p(piped(), (dir / "err.txt").string());
        ASSERT_TRUE(p.started());
        // On the home screen, waiting for the next line.
        ASSERT_EQ(p.ask("wait 8000\nprint record tcoin", "tcoin = "), "tcoin = 50");
        EXPECT_FALSE(mainRecord().has("effectsoundoff")) << "only the background path puts it in";
        p.signal(sig);
        EXPECT_EQ(p.wait(), 0);
        Value rec = mainRecord();
        EXPECT_EQ(rec.get("effectsoundoff"), Value(true));
        EXPECT_EQ(rec.get("languge"), Value("english"));
        EXPECT_EQ(rec.get("SessionNumber"), Value(1));
    }
}

TEST_F(Saving, QuitWritesBeforeTheProgramEnds) {
    Program p(piped(), (dir / "err.txt").string());
    ASSERT_EQ(p.ask("wait 8000\nprint record tcoin", "tcoin = "), "tcoin = 50");
    p.send("quit");
    EXPECT_EQ(p.wait(), 0);
    EXPECT_EQ(mainRecord().get("effectsoundoff"), Value(true));
}

// ---- files read within the limit of their kind ---------------------------------------

// What lies in a file's place: too much to read, a device, or a pipe that no
// one writes. Each is refused at once with a message that names the file.
enum class Bad { TooLarge, Device, Pipe };

void putInPlace(const fs::path& p, Bad bad, uint64_t limit) {
    fs::remove(p);
    switch (bad) {
        case Bad::TooLarge:
            std::ofstream(p) << "{}";
            fs::resize_file(p, limit + 1);  // sparse: costs no disk
            break;
        case Bad::Device:
            fs::create_symlink("/dev/zero", p);
            break;
        case Bad::Pipe:
            ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
            break;
    }
}

class FileLimits : public Saving, public ::testing::WithParamInterface<Bad> {};

TEST_P(FileLimits, EveryKindOfFileIsRefusedBeforeItIsRead) {
    const Bad bad = GetParam();
    // A level folder: its tables, its symbols and one language's texts.
    const fs::path level = dir / "level";
    fs::create_directories(level / "strings");
    struct Part {
        const char* file;
        size_t limit;
    };
    for (Part part : {Part{"level.json", FileLimit::kLevelTables},
                      Part{"library.json", FileLimit::kSymbolLibrary},
                      Part{"strings/french.json", FileLimit::kStringTable}}) {
        SCOPED_TRACE(part.file);
        for (const char* f : {"level.json", "library.json", "strings/french.json"}) {
            fs::remove(level / f);
            std::ofstream(level / f) << "{}";
        }
        putInPlace(level / part.file, bad, part.limit);
        auto pkg = readLevelDirectory(level);
        ASSERT_FALSE(pkg.ok());
        EXPECT_NE(pkg.error().find((level / part.file).string()), std::string::npos) << pkg.error();
    }
    // A string table of the game's own texts.
    fs::create_directories(dir / "texts");
    putInPlace(dir / "texts" / "german.json", bad, FileLimit::kStringTable);
    Status texts = Strings().loadDir((dir / "texts").string());
    ASSERT_FALSE(texts);
    EXPECT_NE(texts.error().find("german.json"), std::string::npos) << texts.error();

    // The settings, the device id, the main record and a level block: the
    // game starts all the same, with what it would have without them.
    fs::create_directories(storage());
    putInPlace(dir / "settings.json", bad, FileLimit::kSettings);
    putInPlace(storage() + "/device-id", bad, FileLimit::kDeviceId);
    putInPlace(storage() + "/brisvane.conf", bad, FileLimit::kSaveRecord);
    putInPlace(storage() + "/File21to40.conf", bad, FileLimit::kSaveRecord);
    int status = Program::run(
        {"--headless", "--storage", storage(), "--settings", (dir / "settings.json").string()},
        (dir / "err.txt").string());
    EXPECT_EQ(status, 0) << errors();
    for (const std::string& named : {std::string("settings.json"), storage() + "/brisvane.conf",
                                     storage() + "/File21to40.conf"})
        EXPECT_NE(errors().find(named), std::string::npos) << named << " in\n" << errors();
    EXPECT_EQ(mainRecord().get("SessionNumber"), Value(1));  // a fresh start
}

std::string badName(const ::testing::TestParamInfo<Bad>& info) {
    static const char* names[] = {"TooLarge", "Device", "Pipe"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, FileLimits,
                         ::testing::Values(Bad::TooLarge, Bad::Device, Bad::Pipe), badName);

// ---- a kill at any moment of a level ------------------------------------------------

// The play-through's commands, without its screenshots.
std::vector<std::string> levelOneCommands() {
    std::ifstream in(std::string(BRISVANE_SOURCE_DIR) + "/scripts/level01.script");
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        std::string body = line.substr(0, line.find('#'));
        auto words = splitWords(body);
        if (words.empty() || words[0] == "shot") continue;
        out.push_back(body);
    }
    return out;
}

class KilledInLevelOne : public Saving, public ::testing::WithParamInterface<int> {};

TEST_P(KilledInLevelOne, RestartsWithEverythingBeforeTheLastLine) {
    const std::vector<std::string> commands = levelOneCommands();
    ASSERT_GT(commands.size(), 100u) << "scripts/level01.script is missing or short";
    // Kill points spread over the play-through, from the level select to the end.
    const size_t stop = std::min(commands.size(), size_t(GetParam()) * commands.size() / 12 + 9);
    std::string levelRecord, coins;
    {
        Program p(piped(), (dir / "err.txt").string());
        ASSERT_TRUE(p.started());
        for (size_t i = 0; i < stop; ++i) {
            ASSERT_TRUE(p.send(commands[i]));
            // Each answer means the line before it has run to its end.
            ASSERT_NE(p.ask("print record tcoin", "tcoin = "), "")
                << "the run ended at line " << i + 1 << ": " << commands[i] << "\n"
                << errors();
        }
        levelRecord = p.ask("print level-record 1", "level-record 1 = ");
        coins = p.ask("print record tcoin", "tcoin = ");
        ASSERT_NE(levelRecord, "");
        p.signal(SIGKILL);
        ASSERT_EQ(p.wait(), 128 + SIGKILL);
    }
    const std::string prefix = "level-record 1 = ";
    Value before;
    if (levelRecord != prefix + "nothing") {
        auto parsed = parseJson(levelRecord.substr(prefix.size()));
        ASSERT_TRUE(parsed) << levelRecord;
        before = parsed.value();
    }

    // The next start, as a player makes it.
    HostOptions o;
    o.headless = true;
    o.storageDir = storage();
    Host host(o);
    ASSERT_TRUE(host.start());
    ScriptRunner runner(host);
    host.addCommands(runner);
    host.clock().advance(8000);
    ShellRoot& s = *host.shell();
    EXPECT_EQ("tcoin = " + toJson(Value(s.totalCoins)), coins);
    Value restored = s.Object1to20.get("Game1");
    if (before.isMap()) {
        EXPECT_EQ(toJson(restored), toJson(before)) << "the level's record as it was before the kill";
    } else {
        EXPECT_FALSE(restored.isMap() && restored.size() > 0);
    }
    bool entered = before.get("saveCheck").asBool();
    // Into level 1 from the level select.
    for (const char* pop : {"beginner_pop", "Daily_Gift"}) s.panel(pop)->setVisible(false);
    s.gotoPosition("gameselection");
    s.drawGridPage(1);
    VisualPtr cell = s.grid()->child("L1");
    ASSERT_TRUE(cell && cell->visibleOnStage());
    Point at = cell->bounds().centre();
    host.stage().pointerDown(at);
    host.stage().pointerUp(at);
    auto room = [&] { return dynamic_cast<RoomRuntime*>(s.MainRefMc.get()); };
    for (int i = 0; i < 400 && !(room() && room()->scene() == "start"); ++i)
        host.clock().advance(50);
    ASSERT_TRUE(room() && room()->scene() == "start") << "the level loads";
    EXPECT_EQ(room()->findOnScene("continue_btn")->visible(), entered)
        << "Continue where play had started";
    if (!entered) return;
    std::ostringstream out;
    RunResult r = runner.run("tap continue_btn\nwait 300\n", out);
    ASSERT_EQ(r.exitCode, 0) << out.str();
    // Every item held before the kill is held again.
    for (int n = 1; n <= 30; ++n) {
        Value slot = before.get("inv" + std::to_string(n));
        if (!before.has("saved") || slot.size() < 4 || !slot.at(0).asBool()) continue;
        int item = int(slot.at(2).asInt());
        EXPECT_EQ(room()->countOf(item), slot.at(3).asInt()) << "item " << item;
    }
}

INSTANTIATE_TEST_SUITE_P(Points, KilledInLevelOne, ::testing::Range(0, 12));

}  // namespace
}  // namespace bv
