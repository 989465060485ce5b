// The game's own house ads in a headless run of the whole program: a player
// watches a video from the level-end reward box and collects what it paid,
// closes an interstitial after its countdown, leaves a video early, and
// presses Back while an ad shows.
#include "platform/house_ads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "runtime/stage.h"
#include "runtime/strings.h"
#include "shell/shell_root.h"
#include "tests/e2e/support/test_dir.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

struct HouseAdsRun : ::testing::Test {
    fs::path dir;
    std::unique_ptr<Host> host;
    std::unique_ptr<ScriptRunner> runner;

    void SetUp() override {
        dir = test::freshTestDir("bv-ads-");
        HostOptions o;
        o.headless = true;
        o.storageDir = (dir / "storage").string();
        host = std::make_unique<Host>(o);
        Status s = host->start();
        ASSERT_TRUE(s) << s.error();
        runner = std::make_unique<ScriptRunner>(*host);
        host->addCommands(*runner);
    }
    void TearDown() override {
        runner.reset();
        host.reset();
        strings().setCurrent("english");
        fs::remove_all(dir);
    }
    void run(const std::string& script) {
        std::ostringstream out;
        RunResult r = runner->run(script, out);
        ASSERT_EQ(r.exitCode, 0) << r.message << "\n" << out.str();
    }
    static std::string level1Script() {
        std::ifstream in(std::string(BRISVANE_SOURCE_DIR) + "/scripts/level01.script");
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        // Its screenshot is not needed here.
        for (size_t at; (at = s.find("shot ")) != std::string::npos;)
            s.erase(at, s.find('\n', at) - at);
        return s;
    }
};

TEST_F(HouseAdsRun, AVideoFromTheRewardBoxThenAnInterstitialOnReplay) {
    run(level1Script() + R"(
wait 1000
expect visible RewardBox
expect hidden ratemepanel
tap watchAD
wait 100
expect visible houseAd
expect visible adClose
expect visible adWatch
wait 15000
expect visible adEarned
tap adClose
wait 100
expect visible rewardpop
expect text rewardpop/xtxt 5
tap clm1
wait 1500
expect hidden rewardpop
expect visible RewardBox
expect text RewardBox/coinTxt 55
tap clm
wait 2000
expect hidden RewardBox
expect visible ratemepanel
)");
    ShellRoot& s = *host->shell();
    ASSERT_TRUE(s.levelFlow().MainRefMc);
    EXPECT_EQ(s.totalCoins, 60);
    EXPECT_EQ(s.levelFlow().MainRefMc->gameMc().mcGameCong()->child("txtCoins")->shownText(), "60");
    EXPECT_EQ(s.economy().ads_count, 0);
    run(R"(
tap no
tap playagnbtn2
wait 100
expect visible houseAd
expect hidden adClose
expect text houseAd/adTimer 5
wait 5000
expect visible adClose
tap adClose
wait 100
expect visible play_btn
expect hidden popupMc
)");
    EXPECT_FALSE(s._isAppInBackground);
    EXPECT_EQ(s.sharedobj3.get("tcoin"), Value(int64_t(60)));
}

TEST_F(HouseAdsRun, AVideoLeftEarlyPaysNothing) {
    run(R"(
wait 7500
tap beginer
wait 200
tap earncoin_mc
wait 100
tap mcWatchVideo
wait 100
expect visible houseAd
wait 5000
tap adClose
wait 60000
expect hidden rewardpop
expect visible mcEarnCoins
expect text mcEarnCoins/txtCoins 50
)");
    EXPECT_EQ(host->shell()->totalCoins, 50);
}

// Back (Escape) while a house ad shows reaches neither the exit panel nor the
// game under the ad: during the video it does nothing, once the video has run
// to its end it closes the ad as its close button does, and then it is the
// game's again.
TEST_F(HouseAdsRun, BackDuringAnAdStaysWithTheAd) {
    run(R"(
wait 7500
tap beginer
wait 200
tap earncoin_mc
wait 100
tap mcWatchVideo
wait 100
expect visible houseAd
key back
wait 100
expect visible houseAd
expect hidden exit_panel
wait 15000
expect visible adEarned
key back
wait 100
expect hidden exit_panel
expect visible rewardpop
)");
    EXPECT_EQ(host->stage().root()->find(HouseAds::kPanelName), nullptr) << "Back closed the ad";
    run(R"(
key back
wait 100
expect visible exit_panel
)");
    EXPECT_TRUE(host->shell()->levelFlow().MainRefMc == nullptr);
}

}  // namespace
}  // namespace bv
