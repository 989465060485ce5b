// The headless runner driving the demo scene: every script command, its exit
// codes, and what a run leaves behind (screenshots, recorded sounds).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "runtime/sound.h"
#include "runtime/strings.h"
#include "tests/e2e/support/test_dir.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

// Drives the demo scene through script text and judges each run by its exit code, the text written
// to the output stream and the state left on the host. The fixture builds a fresh headless host
// and a runner for each test, and its run helper adds to one stream, which the failure messages
// print. A parameterised variant feeds short failing scripts through the same setup. The last test
// leaves the fixture aside and starts the built program through the system shell.
struct DemoRun : ::testing::Test {
    fs::path dir;
    std::unique_ptr<Host> host;
    std::unique_ptr<ScriptRunner> runner;
    std::ostringstream out;

    void SetUp() override {
        dir = test::freshTestDir("bv-demo-");
        HostOptions o;
        o.headless = true;
        o.demo = true;
        o.storageDir = (dir / "storage").string();
        host = std::make_unique<Host>(o);
        Status s = host->start();
        // A fatal failure here skips the test body, but TearDown still runs, with the runner still
        // null.
        ASSERT_TRUE(s) << s.error();
        runner = std::make_unique<ScriptRunner>(*host);
    }
    void TearDown() override {
        // The runner was built on the host, so it goes first.
        runner.reset();
        host.reset();
        // The current language is not part of the host, so the language a test tapped its way to
        // would otherwise carry over into the next one.
        strings().setCurrent("english");
        fs::remove_all(dir);
    }
    RunResult run(const std::string& script) { return runner->run(script, out); }
};

TEST_F(DemoRun, EveryCommandPlaysAgainstTheDemo) {
    std::string shot = (dir / "demo.png").string();
    // The door starts shut on frame 1: press and release open it, and the later tap shuts it
    // again. The spinner tap and the tap at 180 180 each count once, which gives 2. The door is
    // still visible at the end, so the last expectation would fail if quit did not stop the script
    // before it.
    RunResult r = run(R"(
# comments and blank lines are fine

wait 100
expect visible door
expect label door shut
expect frame door 1
press door
release door          # press and release on the same visual make a tap
wait 500
expect label door open
tap door
expect label door shut
move spinner
tap spinner
tapat 180 180         # the star's centre, by coordinates
expect text counter Star taps: 2
expect text demo/hint Tap the door to open it
tap languageButton
expect label title arabic
expect label demo/showcase/ko korean
drag spinner door
key back
deactivate
activate
shot )" + shot + R"(
print tree showcase
quit
wait 100000
expect hidden door
)");
    EXPECT_EQ(r.exitCode, 0) << r.message << "\n" << out.str();
    EXPECT_TRUE(fs::exists(shot));
    // An empty or cut-off file would pass the existence check alone.
    EXPECT_GT(fs::file_size(shot), 10000u);
    EXPECT_NE(out.str().find("ko [LanguageLine] frame 9/25 'korean'"), std::string::npos)
        << out.str();
    EXPECT_TRUE(host->quitRequested());
}

TEST_F(DemoRun, SoundsAreRecordedHeadless) {
    ASSERT_EQ(run("tap door\nwait 100\ntap spinner\n").exitCode, 0) << out.str();
    auto* rec = dynamic_cast<RecordingSoundSystem*>(&host->sound());
    ASSERT_TRUE(rec);
    // Only Play events are kept; comparing whole vectors then checks the order as well, and an
    // extra sound fails too.
    std::vector<std::string> played;
    for (const auto& e : rec->log())
        if (e.type == SoundEvent::Type::Play) played.push_back(e.name);
    EXPECT_EQ(played, (std::vector<std::string>{"door", "click"}));
}

// The code is 1 when a well-formed line fails while running and 2 when a line cannot be parsed;
// the text need only occur somewhere in the output.
struct Failing {
    const char* script;
    int code;
    const char* says;
};

class DemoFailures : public DemoRun, public ::testing::WithParamInterface<Failing> {};

TEST_P(DemoFailures, EndWithTheirCodeAndSayWhy) {
    RunResult r = run(GetParam().script);
    EXPECT_EQ(r.exitCode, GetParam().code) << out.str();
    EXPECT_NE(out.str().find(GetParam().says), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DemoFailures,
    ::testing::Values(Failing{"wait 10\nexpect label door open\n", 1,
                              "expected label 'open', found 'shut'"},
                      Failing{"expect hidden door\n", 1, "expected hidden, found visible"},
                      Failing{"expect frame door 3\n", 1, "expected frame 3, found 1"},
                      Failing{"expect text counter nope\n", 1, "found \"Star taps: 0\""},
                      Failing{"tap nosuchthing\n", 1, "no visual named nosuchthing"},
                      Failing{"expect visible demo/nope\n", 1, "no visual named demo/nope"},
                      // A bad line anywhere stops the script before anything runs.
                      Failing{"tap door\nwait soon\n", 2, "line 2: bad command"},
                      Failing{"fly away\n", 2, "bad command"},
                      Failing{"key home\n", 2, "bad command"},
                      Failing{"expect frame door x\n", 2, "bad command"}));

TEST_F(DemoRun, AFailedExpectationStopsTheScript) {
    RunResult r = run("expect label door open\ntap door\n");
    EXPECT_EQ(r.exitCode, 1);
    // Had the tap still run, the door would now be open.
    EXPECT_EQ(host->stage().root()->find("door")->currentLabel(), "shut");
}

TEST_F(DemoRun, ASingleNameMeansTheTopmostVisibleOne) {
    auto root = host->stage().root();
    auto under = Visual::make("twin");
    auto over = Visual::make("twin");
    auto hidden = Visual::make("twin");
    hidden->setVisible(false);
    root->addChild(under);
    root->addChild(over);
    // Added last, the hidden twin lies above the others, so finding the middle one shows that
    // visibility counts before stacking order.
    root->addChild(hidden);
    EXPECT_EQ(runner->resolve("twin"), over);
    over->setVisible(false);
    EXPECT_EQ(runner->resolve("twin"), under);
    under->setVisible(false);
    EXPECT_NE(runner->resolve("twin"), nullptr);  // a hidden one, so `expect hidden` can hold
}

// A path may start at the topmost visible visual of its first name, so two
// controls with one name are told apart by what holds them.
TEST_F(DemoRun, APathStartsFromTheRootOrFromItsFirstName) {
    auto root = host->stage().root();
    auto loose = Visual::make("btn");
    auto box = Visual::make("note");
    auto inner = Visual::make("btn");
    box->addChild(inner);
    root->addChild(box);
    root->addChild(loose);  // on top
    EXPECT_EQ(runner->resolve("btn"), loose);
    EXPECT_EQ(runner->resolve("note/btn"), inner);
    EXPECT_EQ(runner->resolve("note/missing"), nullptr);
    // A btn does exist, but a path whose first name is unknown does not fall back to its last
    // name.
    EXPECT_EQ(runner->resolve("nothing/btn"), nullptr);
}

// The program itself: exit status and the script from standard input.
TEST(BrisvaneProgram, ExitStatusFollowsTheScript) {
    std::string bin = std::string(BRISVANE_BINARY_DIR) + "/brisvane";
    // The process id keeps test processes running side by side out of each other's storage.
    fs::path store = fs::temp_directory_path() / ("bv-prog-" + std::to_string(::getpid()));
    std::string common =
        bin + " --headless --demo --storage " + store.string() + " --script - >/dev/null 2>&1";
    auto status = [&](const std::string& script) {
        // The shell's printf turns each backslash-n into a line break, so scripts here must hold
        // no single quote or percent sign. A pipeline's status is that of its last command, here
        // the program.
        int rc = std::system(("printf '" + script + "' | " + common).c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    };
    EXPECT_EQ(status("tap door\\nwait 600\\nexpect label door open\\n"), 0);
    EXPECT_EQ(status("expect label door open\\n"), 1);
    EXPECT_EQ(status("jump\\n"), 2);
    int rc = std::system((bin + " --headless --demo --bogus >/dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(rc), 2);
    fs::remove_all(store);
}

}  // namespace
}  // namespace bv
