// The program's saves as a player meets them: quitting, signals, a second
// game on the same storage folder, files in the wrong shape, a lock held in
// the games folder, and a kill at any moment of a level.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "levelflow/levelflow.h"
#include "platform/local_game_services.h"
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

// ---- damaged files: what the player finds at the next start ---------------------------

// What the home screen says about the saves, once.
enum class Said { Nothing, Restored, NotRestored, CannotSave };

// One storage folder in a wrong shape, laid out before a start, and what that
// start must come to.
struct Damage {
    const char* name = "";
    std::function<void(const fs::path& storage)> lay = {};
    Said said = Said::Nothing;
    // The start is a first start: the beginner question comes before the note.
    bool fresh = false;
    // Script lines checked on the home screen once the note is closed.
    std::vector<std::string> expect = {};
    // What the error output holds, and a line it holds exactly once.
    std::vector<std::string> logged = {};
    std::string loggedOnce = {};
    // Looks at the folder after the run.
    std::function<void(const fs::path& storage)> after = {};
    bool readOnly = false;       // a folder this player may only read
    bool secondRefused = false;  // a second game on the folder is refused meanwhile
};

void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Whether this process may hand a child the right to read and search every
// folder (CAP_DAC_READ_SEARCH, bit 2 of the bounding set) without the right
// to write them.
bool mayGrantReadingAnywhere() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("CapBnd:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> 2) & 1;
    return false;
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string damageName(const ::testing::TestParamInfo<Damage>& info) {
    std::string n;
    for (const char* c = info.param.name; *c; ++c) n += std::isalnum(uint8_t(*c)) ? *c : '_';
    return n;
}

// A saved game whose start opens nothing by itself over the home screen.
const std::string kGame =
    R"({"tcoin": 77, "SessionNumber": 3, "Begpop_var": true,
        "Beginner_var": true, "dummyvar24": true, "gift_Timer_checked": false)";
std::string game(const std::string& more = "") {
    return kGame + (more.empty() ? "" : ", " + more) + "}";
}
const std::vector<std::string> kRestored = {"expect record tcoin 77",
                                            "expect record SessionNumber 4"};
const std::vector<std::string> kFresh = {"expect record tcoin 50", "expect record SessionNumber 1"};
// Level 2 resumes where its copy in the main record left it.
const std::vector<std::string> kLevelTwoResumes = {"tap play_mc", "wait 500", "tap L2", "wait 4000",
                                                   "expect visible continue_btn"};

std::function<void(const fs::path&)> mainIs(std::string bytes, bool withCopy) {
    return [bytes, withCopy](const fs::path& st) {
        put(st / "brisvane.conf", bytes);
        if (withCopy) put(st / "brisvane.conf.bak", game());
    };
}
std::function<void(const fs::path&)> copyOnly(std::function<void(const fs::path&)> main) {
    return [main](const fs::path& st) {
        main(st);
        put(st / "brisvane.conf.bak", game());
    };
}
std::function<void(const fs::path&)> keptAside(std::string bytes) {
    return [bytes](const fs::path& st) {
        EXPECT_EQ(fileText(st / "brisvane.conf.damaged"), bytes) << "kept, never written over";
        EXPECT_EQ(parseJson(fileText(st / "brisvane.conf")).value().get("tcoin"), Value(77));
    };
}
std::function<void(const fs::path&)> levelTwoBlock(std::string entry) {
    return [entry](const fs::path& st) {
        put(st / "brisvane.conf", game(R"("LevelOpenedArr": [1, 2],
                    "Object1to20": {"Game2": {"saveCheck": true, "currentlabel": "main1"}})"));
        put(st / "File1to20.conf", R"({"Game2": )" + entry + "}");
    };
}
std::function<void(const fs::path&)> balances(std::string coins, std::string keys) {
    return [coins, keys](const fs::path& st) {
        // A repeated key keeps its last value.
        put(st / "brisvane.conf", game("\"tcoin\": " + coins + ", \"NewTotalKeyCount\": " + keys));
    };
}
std::function<void(const fs::path&)> analyticsIs(std::function<void(const fs::path&)> shape) {
    return [shape](const fs::path& st) { shape(st / "analytics.jsonl"); };
}
void analyticsSetAside(const fs::path& st) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(st / "analytics.jsonl")))
        << "the events start a new file";
    EXPECT_NE(fileText(st / "analytics.jsonl").find("\"name\""), std::string::npos);
    EXPECT_TRUE(fs::exists(fs::symlink_status(st / "analytics.jsonl.damaged")));
}

std::string nestedMaps(int depth) {
    std::string d;
    for (int i = 0; i < depth; ++i) d += "{\"a\": ";
    return d + "1" + std::string(size_t(depth), '}');
}

const std::string kCutShort = "{\"tcoin\": 12, \"Sess";
const std::string kDeep = std::string(250, '[') + std::string(250, ']');

const Damage kDamages[] = {
    // The main record: whatever keeps it from giving a game, the last good
    // copy takes its place; only without one is it a first start.
    {.name = "main record cut short",
     .lay = mainIs(kCutShort, true),
     .said = Said::Restored,
     .expect = kRestored,
     .logged = {"restored from brisvane.conf.bak"},
     .after = keptAside(kCutShort)},
    {.name = "main record binary",
     .lay = mainIs(std::string("\x00\x01garbage", 9), true),
     .said = Said::Restored,
     .expect = kRestored,
     .after = keptAside(std::string("\x00\x01garbage", 9))},
    {.name = "main record a list",
     .lay = mainIs("[1, 2, 3]", true),
     .said = Said::Restored,
     .expect = kRestored,
     .after = keptAside("[1, 2, 3]")},
    {.name = "main record missing",
     .lay = [](const fs::path& st) { put(st / "brisvane.conf.bak", game()); },
     .said = Said::Restored,
     .expect = kRestored,
     .logged = {"it is missing"}},
    {.name = "main record empty",
     .lay = mainIs("", true),
     .said = Said::Restored,
     .expect = kRestored},
    {.name = "main record null",
     .lay = mainIs("null", true),
     .said = Said::Restored,
     .expect = kRestored},
    {.name = "main record without a balance",
     .lay = mainIs(R"({"SessionNumber": 9})", true),
     .said = Said::Restored,
     .expect = kRestored,
     .logged = {"holds no balance"},
     .after = keptAside(R"({"SessionNumber": 9})")},
    {.name = "main record a dangling link",
     .lay = copyOnly([](const fs::path& st) { fs::create_symlink("gone", st / "brisvane.conf"); }),
     .said = Said::Restored,
     .expect = kRestored},
    {.name = "main record nested too deep",
     .lay = mainIs("{\"tcoin\": 5, \"x\": " + kDeep + "}", true),
     .said = Said::Restored,
     .expect = kRestored,
     .logged = {"nesting deeper"}},
    {.name = "main record a directory",
     .lay = copyOnly([](const fs::path& st) { fs::create_directory(st / "brisvane.conf"); }),
     .said = Said::Restored,
     .expect = kRestored,
     .logged = {"not a regular file"}},
    {.name = "main record a text, no copy",
     .lay = mainIs("\"text\"", false),
     .said = Said::NotRestored,
     .fresh = true,
     .expect = kFresh,
     .logged = {"no good copy"}},
    {.name = "main record cut short, no copy",
     .lay = mainIs(kCutShort, false),
     .said = Said::NotRestored,
     .fresh = true,
     .expect = kFresh},
    {.name = "main record missing, copy damaged",
     .lay = [](const fs::path& st) { put(st / "brisvane.conf.bak", kCutShort); },
     .said = Said::NotRestored,
     .fresh = true,
     .expect = kFresh,
     .logged = {"cannot be used"},
     .after =
         [](const fs::path& st) {
             EXPECT_EQ(fileText(st / "brisvane.conf.bak.damaged"), kCutShort);
         }},
    {.name = "no main record and no copy",
     .lay = [](const fs::path&) {},
     .fresh = true,
     .expect = kFresh},

    // The analytics file: set aside, said once, and the game plays on.
    {.name = "analytics file a directory",
     .lay = analyticsIs([](const fs::path& p) { fs::create_directory(p); }),
     .fresh = true,
     .expect = kFresh,
     .loggedOnce = "analytics.jsonl: not a regular file; set aside",
     .after = analyticsSetAside},
    {.name = "analytics file a pipe",
     .lay = analyticsIs([](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }),
     .fresh = true,
     .expect = kFresh,
     .loggedOnce = "analytics.jsonl: not a regular file; set aside",
     .after = analyticsSetAside},
    {.name = "analytics file a link to a device",
     .lay = analyticsIs([](const fs::path& p) { fs::create_symlink("/dev/zero", p); }),
     .fresh = true,
     .expect = kFresh,
     .loggedOnce = "analytics.jsonl: not a regular file; set aside",
     .after = analyticsSetAside},

    // The folder's lock: a game starts whatever lies in the lock file's
    // place, or in a folder it may only read, and a second is still refused.
    {.name = "lock file a directory",
     .lay = [](const fs::path& st) { fs::create_directory(st / ".brisvane.lock"); },
     .fresh = true,
     .expect = kFresh,
     .secondRefused = true},
    {.name = "lock file a link",
     .lay = [](const fs::path& st) { fs::create_symlink("/nowhere", st / ".brisvane.lock"); },
     .fresh = true,
     .expect = kFresh,
     .secondRefused = true},
    {.name = "storage folder read-only",
     .lay = mainIs(game(), false),
     .said = Said::CannotSave,
     .expect = {"expect record tcoin 77"},
     .logged = {"the save file was not written"},
     .after = [](const fs::path& st) { EXPECT_EQ(fileText(st / "brisvane.conf"), game()); },
     .readOnly = true,
     .secondRefused = true},

    // A level block entry of the wrong type: the copy in the main record.
    {.name = "level block entry a list",
     .lay = levelTwoBlock("[]"),
     .expect = kLevelTwoResumes,
     .logged = {"using its copy"}},
    {.name = "level block entry a text", .lay = levelTwoBlock("\"x\""), .expect = kLevelTwoResumes},
    {.name = "level block entry nested too deep",
     .lay = levelTwoBlock(nestedMaps(150)),
     .expect = kLevelTwoResumes},

    // Balances out of range: past the largest loads as the largest, below 0
    // as 0, NaN as the default.
    {.name = "balances too large",
     .lay = balances("2e9", "1e12"),
     .expect = {"expect record tcoin 1000000000", "expect record NewTotalKeyCount 1e9"}},
    {.name = "balances far too large",
     .lay = balances("9223372036854775807", R"({"$real": "inf"})"),
     .expect = {"expect record tcoin 1000000000", "expect record NewTotalKeyCount 1e9"}},
    {.name = "balances negative",
     .lay = balances("-100", R"({"$real": "-inf"})"),
     .expect = {"expect record tcoin 0", "expect record NewTotalKeyCount 0.0"}},
    {.name = "balances NaN",
     .lay = balances(R"({"$real": "nan"})", R"({"$real": "nan"})"),
     .expect = {"expect record tcoin 50", "expect record NewTotalKeyCount 0.0"}},
};

class DamagedFiles : public Saving, public ::testing::WithParamInterface<Damage> {
protected:
    void TearDown() override {
        std::error_code ec;
        fs::permissions(storage(), fs::perms::owner_all, fs::perm_options::add, ec);
        Saving::TearDown();
    }
};

TEST_P(DamagedFiles, TheGameStartsWithWhatCanBeSavedAndSaysWhatWasLost) {
    const Damage& d = GetParam();
    const fs::path st = storage();
    fs::create_directories(st);
    d.lay(st);
    std::vector<std::string> prefix;
    if (d.readOnly) {
        fs::permissions(st, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
        // The superuser writes anywhere: the game then runs as a user who may
        // not. It keeps the right to read everywhere, as the checkout holding
        // the game's files may be closed to other users.
        if (::geteuid() == 0) {
            prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
            if (mayGrantReadingAnywhere())
                prefix.insert(prefix.end(),
                              {"--inh-caps=+dac_read_search", "--ambient-caps=+dac_read_search"});
        }
    }
    std::vector<std::string> lines;
    if (d.fresh) {
        // The home screen's own question comes first; the note waits its turn.
        lines = {"wait 7500", "expect visible beginner_pop", "expect hidden save_notice_popup",
                 "tap beginer", "wait 1500"};
    } else {
        lines = {"wait 8500"};
    }
    const char* texts[] = {"txt1", "txt2", "txt3"};
    if (d.said == Said::Nothing) {
        lines.push_back("expect hidden save_notice_popup");
    } else {
        for (int i = 0; i < 3; ++i)
            lines.push_back(std::string(i == int(d.said) - 1 ? "expect visible" : "expect hidden") +
                            " save_notice_popup/" + texts[i]);
        // Once: closed, it stays closed.
        for (const char* l :
             {"tap save_notice_popup/ok_btn", "wait 1000", "expect hidden save_notice_popup"})
            lines.push_back(l);
    }
    lines.insert(lines.end(), d.expect.begin(), d.expect.end());

    Program p(piped(), (dir / "err.txt").string(), prefix);
    ASSERT_TRUE(p.started());
    for (const std::string& l : lines) ASSERT_TRUE(p.send(l));
    // Every line up to the answer has run; what they printed is kept.
    std::string out, line, answer;
    ASSERT_TRUE(p.send("print record tcoin"));
    while (answer.empty() && p.readLine(line)) {
        out += line + "\n";
        if (line.rfind("tcoin = ", 0) == 0) answer = line;
    }
    if (d.secondRefused) {
        EXPECT_EQ(
            Program::run({"--headless", "--storage", st.string()}, (dir / "err2.txt").string()), 2);
        EXPECT_NE(fileText(dir / "err2.txt").find("already running"), std::string::npos)
            << fileText(dir / "err2.txt");
    }
    p.send("quit");
    p.closeInput();
    while (p.readLine(line)) out += line + "\n";
    EXPECT_EQ(p.wait(), 0) << out << errors();
    EXPECT_NE(answer, "") << "the run ended early:\n" << out << errors();
    EXPECT_EQ(out.find("FAILED"), std::string::npos) << out << errors();
    const std::string err = errors();
    for (const std::string& phrase : d.logged)
        EXPECT_NE(err.find(phrase), std::string::npos) << err;
    if (!d.loggedOnce.empty()) {
        size_t first = err.find(d.loggedOnce);
        EXPECT_NE(first, std::string::npos) << err;
        EXPECT_EQ(err.find(d.loggedOnce, first + 1), std::string::npos) << "said once\n" << err;
    }
    if (d.after) d.after(st);
    if (d.readOnly) return;
    // The next start finds what this one saved and has nothing to say.
    EXPECT_EQ(Program::run({"--headless", "--storage", st.string()}, (dir / "err3.txt").string()),
              0);
    const std::string next = fileText(dir / "err3.txt");
    for (const char* quiet : {"save file", "last good copy", "set aside", "not written"})
        EXPECT_EQ(next.find(quiet), std::string::npos) << next;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFiles, ::testing::ValuesIn(kDamages), damageName);

// ---- a lock held in the shared game-services folder -----------------------------------

// Another game, hung, holds the locks of the games folder: this one starts,
// says once that the game services are busy and plays on signed out.
TEST_F(Saving, ALockHeldInTheGamesFolderNeverHoldsUpTheStart) {
    const fs::path st = storage();
    const std::string id = LocalGameServices::playerIdOf("Ada");
    fs::create_directories(st / "games" / "leaderboards");
    fs::create_directories(st / "games" / "players" / id);
    // A sign-in remembered from earlier starts: this start confirms it and
    // submits its score at once.
    put(st / "brisvane.conf", game());
    put(st / LocalGameServices::kSessionFile, R"({"signedIn": true, "player": ")" + id + "\"}");
    std::vector<int> held;
    for (const fs::path& d : {st / "games" / "leaderboards", st / "games" / "players" / id}) {
        int fd = ::open((d / "saves.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        held.push_back(fd);
    }
    std::vector<std::string> args = piped();
    args.insert(args.end(), {"--player", "Ada"});
    Program p(args, (dir / "err.txt").string());
    ASSERT_TRUE(p.started());
    EXPECT_EQ(p.ask("wait 8500\nprint record tcoin", "tcoin = "), "tcoin = 77") << errors();
    // Past the few seconds a lock is waited for; the settings show the login.
    EXPECT_EQ(p.ask("wait 5000\ntap set_mc\nwait 1500\nexpect visible settMC/gplayLogin\n"
                    "expect hidden settMC/switchAcc\nprint record tcoin",
                    "tcoin = "),
              "tcoin = 77")
        << errors();
    p.send("quit");
    EXPECT_EQ(p.wait(), 0) << errors();
    const std::string err = errors();
    const std::string busy = "the game services are busy";
    size_t first = err.find(busy);
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find(busy, first + 1), std::string::npos) << "said once\n" << err;
    for (int fd : held) ::close(fd);
    // The sign-in stays remembered: with the folder free the next start is signed in.
    Program next(args, (dir / "err2.txt").string());
    EXPECT_EQ(next.ask("wait 8500\ntap set_mc\nwait 1500\nexpect visible settMC/switchAcc\n"
                       "print record tcoin",
                       "tcoin = "),
              "tcoin = 77")
        << fileText(dir / "err2.txt");
    next.send("quit");
    EXPECT_EQ(next.wait(), 0);
}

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
        EXPECT_EQ(toJson(restored), toJson(before))
            << "the level's record as it was before the kill";
    } else {
        EXPECT_FALSE(restored.isMap() && restored.size() > 0);
    }
    bool entered = before.get("saveCheck").asBool();
    // Into level 1 from the level select.
    for (const char* pop : {"beginner_pop", "Daily_Gift"}) s.panel(pop)->setVisible(false);
    s.gotoPosition("gameselection");
    s.levelFlow().drawGridPage(1);
    VisualPtr cell = s.levelFlow().grid()->child("L1");
    ASSERT_TRUE(cell && cell->visibleOnStage());
    Point at = cell->bounds().centre();
    host.stage().pointerDown(at);
    host.stage().pointerUp(at);
    auto room = [&] { return host.room(); };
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
