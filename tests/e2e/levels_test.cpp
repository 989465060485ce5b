// Every shipped level in the whole game, headless, from its scripts:
// scripts/levelNN.script plays it from a first start of the program to the
// level-complete screen, and scripts/levelNN-resume.script leaves it half way;
// each `restart` line of a resume script ends the program and starts it again
// over the same storage. A level's game test is its two scripts: every
// levels/levelNN folder is played, and one without its scripts fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "runtime/strings.h"
#include "shell/shell_root.h"
#include "tests/e2e/support/test_dir.h"
#include "tests/render/support/shipped_levels.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

std::string scriptPath(int level, const std::string& suffix) {
    return std::string(BRISVANE_SOURCE_DIR) + "/scripts/" + test::levelId(level) + suffix +
           ".script";
}

std::string readScript(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parts of a script between its `restart` lines.
std::vector<std::string> parts(const std::string& script) {
    std::vector<std::string> out(1);
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line == "restart")
            out.emplace_back();
        else
            out.back() += line + "\n";
    }
    return out;
}

class ShippedLevelRun : public ::testing::TestWithParam<int> {
protected:
    fs::path dir;

    void SetUp() override { dir = test::freshTestDir("bv-lv-"); }
    void TearDown() override {
        strings().setCurrent("english");
        fs::remove_all(dir);
    }
    // Runs each part in a program of its own over one storage folder; the
    // last program's shell must have booked the level as completed.
    void play(const std::string& path) {
        ASSERT_TRUE(fs::exists(path)) << "the level has no script " << path;
        // Screenshots go to the test's directory.
        std::string script = std::regex_replace(readScript(path), std::regex("shot build/"),
                                                "shot " + dir.string() + "/");
        std::vector<std::string> runs = parts(script);
        for (size_t i = 0; i < runs.size(); ++i) {
            HostOptions o;
            o.headless = true;
            o.storageDir = (dir / "storage").string();
            Host host(o);
            Status s = host.start();
            ASSERT_TRUE(s) << s.error();
            ScriptRunner runner(host);
            host.addCommands(runner);
            std::ostringstream out;
            RunResult r = runner.run(runs[i], out);
            ASSERT_EQ(r.exitCode, 0)
                << "part " << i + 1 << " of " << path << ": " << r.message << "\n"
                << out.str();
            if (i + 1 == runs.size()) {
                ASSERT_TRUE(host.shell());
                EXPECT_EQ(host.shell()->completedMap().get("Game" + std::to_string(GetParam())),
                          Value(true));
            }
        }
    }
};

class PlayThrough : public ShippedLevelRun {};
TEST_P(PlayThrough, FromAFirstStartToTheLevelCompleteScreen) {
    play(scriptPath(GetParam(), ""));
}
INSTANTIATE_TEST_SUITE_P(Shipped, PlayThrough, ::testing::ValuesIn(test::shippedLevels()),
                         test::levelTestName);

class Resume : public ShippedLevelRun {};
TEST_P(Resume, LeftHalfWayAndFinishedAfterARestart) {
    play(scriptPath(GetParam(), "-resume"));
}
INSTANTIATE_TEST_SUITE_P(Shipped, Resume, ::testing::ValuesIn(test::shippedLevels()),
                         test::levelTestName);

}  // namespace
}  // namespace bv
