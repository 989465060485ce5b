// The level page's error view says why a level cannot be played, in words
// that are true: the network, a game without a level host, a level that is
// not there, a damaged file, or a file the device could not save.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "levelflow/levelflow.h"
#include "runtime/stage.h"
#include "runtime/strings.h"
#include "tests/shell/support/level_hosts.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Refuses to create the temporary file of one level's download: the disk is full.
class NoRoomFor : public FileOps {
public:
    // The dots on both sides keep the match exact: "Game15" becomes ".Game15.", which is not found
    // in a name holding ".Game1." or ".Game150.".
    explicit NoRoomFor(std::string level) : part_("." + std::move(level) + ".") {}
    int open(const std::string& path, int flags, mode_t mode) override {
        if (path.find(part_) != std::string::npos) {
            errno = ENOSPC;
            return -1;
        }
        // Every other path opens as usual, so the launch itself and its other files are not
        // disturbed by the refusal.
        return FileOps::open(path, flags, mode);
    }

private:
    std::string part_;
};

// Each case starts a launch with atLevelSelect, then open taps a level and waits for the error
// card. The signer's public key goes into the launch's settings, so a level signed by another key
// does not match it.
class LevelPageWords : public ShellTest {
protected:
    Signer signer;
    Hosts hosts;

    // The language is set back here because a test may change it through strings(), which outlives
    // the launch.
    void TearDown() override {
        strings().setCurrent("english");
        ShellTest::TearDown();
    }
    Launch& atLevelSelect(const std::string& primary, std::shared_ptr<FileOps> ops = nullptr) {
        Launch& a = relaunch(realAssets(), std::move(ops));
        a.settings.setText("modulePublicKey", signer.publicHex());
        a.settings.setText("server_path", primary);
        // An empty primary clears the second address too, which gives a game with no host at all;
        // otherwise the fallback host stays available.
        a.settings.setText("new_server_path", primary.empty() ? "" : hosts.fallback.url("/"));
        // This loader fails for every level, so no case can end in play, even when a level's files
        // are found.
        a.levelLoader = [](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            return Result<std::unique_ptr<LevelRoot>>::fail("cannot read level.json");
        };
        a.start();
        a.toHome();
        a.dismissStartPopups();
        a.shell->gotoPosition("gameselection");
        return a;
    }
    void open(Launch& a, int n) {
        // Pages hold 15 levels and count from 1: level 15 gives 29 / 15 = 1, level 16 gives 30 /
        // 15 = 2.
        a.shell->levelFlow().drawGridPage(int((n + 14) / 15));
        a.tap(a.shell->levelFlow().grid()->child("L" + std::to_string(n)));
        // The wait ends after 400 steps of 20 ms stage time. Stage time alone does not finish a
        // transfer, so a busy client is pumped as well. Running out is not reported here; the
        // caller must check the card.
        for (int i = 0; i < 400 && !a.shell->panel("txtInfo1")->visible(); ++i) {
            a.advance(20);
            if (a.http.busy())
                pumpUntil(
                    a.http, [&] { return a.shell->panel("txtInfo1")->visible(); }, 100);
        }
    }
};

TEST_F(LevelPageWords, EachTroubleHasItsOwnWords) {
    Signer stranger;
    hosts.put(true, 14, stranger.level(14));
    hosts.put(true, 15, signer.level(15));
    LoopbackServer closed;  // started and stopped: nothing answers on its port
    ASSERT_TRUE(closed.start());
    std::string nobody = closed.url("/");
    closed.stop();
    // The values are compared with the frame number of "why", so their order must follow its
    // frames, starting at 1.
    enum Trouble { Network = 1, Offline, Missing, Damaged, NotSaved };
    struct Case {
        const char* what;
        int level;
        std::string host;
        bool shippedFolder;  // the folder of a shipped level is there
        std::shared_ptr<FileOps> ops;
        Trouble words;
    } cases[] = {
        {"no level host is set", 12, "", false, nullptr, Offline},
        {"on neither host", 13, hosts.primary.url("/"), false, nullptr, Missing},
        {"signed with another key", 14, hosts.primary.url("/"), false, nullptr, Damaged},
        {"the write fails", 15, hosts.primary.url("/"), false,
         std::make_shared<NoRoomFor>("Game15"), NotSaved},
        {"nobody answers", 16, nobody, false, nullptr, Network},
        {"a shipped level this build lacks", 2, "", false, nullptr, Missing},
        {"a shipped level that cannot be read", 3, "", true, nullptr, Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = atLevelSelect(c.host, c.ops);
        ShellRoot& s = *a.shell;
        // The folder is left empty: being there is what separates level 3 (Damaged) from level 2
        // (Missing), as neither has a host.
        if (c.shippedFolder) std::filesystem::create_directories(a.levelsDir + "/level03");
        open(a, c.level);
        VisualPtr card = s.panel("txtInfo1");
        ASSERT_TRUE(card->visibleOnStage());
        EXPECT_EQ(card->child("why")->currentFrame(), int(c.words));
        EXPECT_EQ(card->child("why")->child("txt")->currentLabel(), "english");
        EXPECT_TRUE(s.panel("refresBtn")->visibleOnStage());
        EXPECT_TRUE(s.panel("Homebtn")->visibleOnStage());
        EXPECT_FALSE(s.panel("loadTxt")->visible());
        // A failed attempt must leave no entry under the level's name in storage.
        EXPECT_FALSE(a.storage->exists("Game" + std::to_string(c.level)));
    }
}

TEST_F(LevelPageWords, TheWordsFollowTheChosenLanguage) {
    Launch& a = atLevelSelect("");
    ShellRoot& s = *a.shell;
    // The language is chosen before the card opens, so the card has to pick it up when shown.
    s.levelFlow().selectlangugeFun2(4);  // french
    s.levelFlow().Titlecontinuefun15();
    open(a, 12);
    VisualPtr txt = s.panel("txtInfo1")->child("why")->child("txt");
    EXPECT_EQ(txt->currentLabel(), "french");
}

}  // namespace
}  // namespace bv::test
