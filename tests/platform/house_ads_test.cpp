// The desktop's house ads, drawn with the shell's own art on a stage: when
// they are ready, what shows, when they can be closed, and what they report.
#include "platform/house_ads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "runtime/clock.h"
#include "runtime/stage.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"

namespace bv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so a wrong path only shows in what the caller makes of the text.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The art library is loaded once for the whole suite and shared through classes_, while each test
// gets its own clock, stage and event list. The callbacks given to the ads point back into the
// fixture, so the ads must not outlive it; the tests hold them as locals.
class HouseAdsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        strings().loadDir(BRISVANE_SOURCE_DIR "/assets/strings");
        classes_ = new ClassSpace;
        ASSERT_TRUE(classes_->loadLibraryJson(
            "shell", readFile(BRISVANE_SOURCE_DIR "/assets/shell/library.json")));
    }
    static void TearDownTestSuite() { delete classes_; }

    // Everything an ad needs to appear, with the mode as the usual variation; tests change single
    // fields of the result before passing it to make(). The language is read through the fixture,
    // so a test that sets it is heard without building new options.
    HouseAds::Options options(HouseAds::Mode mode = HouseAds::Mode::Ready) {
        HouseAds::Options o;
        o.mode = mode;
        o.stage = &stage;
        o.makePanel = [] { return classes_->getClass("ShellHouseAd"); };
        o.language = [this] { return language; };
        return o;
    }
    // A service with every report noted in `seen`, in order.
    std::unique_ptr<HouseAds> make(HouseAds::Options o) {
        auto ads = std::make_unique<HouseAds>(clock, std::move(o));
        // The handlers run long after make() has returned, so they keep their own copy of the text
        // and only a pointer to the fixture.
        auto note = [this](std::string what) { return [this, what] { seen.push_back(what); }; };
        auto noteWhy = [this](std::string what) {
            return [this, what](const std::string& why) { seen.push_back(what + ":" + why); };
        };
        ads->setInterstitialEvents({.ready = note("ready"),
                                    .loadFailed = noteWhy("loadFailed"),
                                    .opened = note("opened"),
                                    .closed = note("closed"),
                                    .showSucceeded = note("shown"),
                                    .showFailed = noteWhy("showFailed"),
                                    .clicked = note("clicked")});
        // The "video" prefix keeps the two kinds of ad apart in the shared list, except for
        // "rewarded", which only a video reports.
        ads->setRewardedVideoEvents(
            {.opened = note("video opened"),
             .closed = note("video closed"),
             .availabilityChanged =
                 [this](bool a) { seen.push_back(a ? "video available" : "video used"); },
             .rewarded = note("rewarded"),
             .showFailed = noteWhy("video showFailed"),
             .clicked = note("video clicked")});
        // Comes after the handlers are set. A video becomes available without being asked for, and
        // that report would otherwise have nowhere to go.
        ads->initialise("k");
        return ads;
    }
    void tap(const VisualPtr& v) {
        // Checks first that the player could see the target, then presses and releases at its
        // centre through the stage. A failed assertion leaves only this helper and not the test
        // that called it.
        ASSERT_TRUE(v && v->visibleOnStage()) << (v ? v->name() : "null");
        Point p = v->bounds().centre();
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    // Gives null when nothing of that name is on the stage, which is how the tests see that an ad
    // has gone.
    VisualPtr onStage(const char* name) const { return stage.root()->find(name); }

    static ClassSpace* classes_;
    Clock clock;
    Stage stage{clock};
    std::string language = "english";
    std::vector<std::string> seen;
};

ClassSpace* HouseAdsTest::classes_ = nullptr;

TEST(HouseAdsModes, SettingsWordsNameTheModes) {
    struct Case {
        const char* word;
        bool known;
        HouseAds::Mode mode;
    } cases[] = {{"", true, HouseAds::Mode::Ready},
                 {"ready", true, HouseAds::Mode::Ready},
                 {"unsupported", true, HouseAds::Mode::Unsupported},
                 {"never-ready", true, HouseAds::Mode::NeverReady},
                 {"failing", true, HouseAds::Mode::Failing},
                 {"Ready", false, HouseAds::Mode::Failing},
                 {"off", false, HouseAds::Mode::Failing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Starts from Failing so that a refused word can be seen to leave the mode untouched. The
        // words are case-sensitive, so "Ready" is refused, while an empty setting is accepted and
        // means Ready.
        HouseAds::Mode m = HouseAds::Mode::Failing;
        EXPECT_EQ(HouseAds::parseMode(c.word, m), c.known);
        EXPECT_EQ(m, c.mode);
    }
}

// What each mode makes of a load and of both kinds of show.
TEST_F(HouseAdsTest, EachModeLoadsAndShowsAsItsNameSays) {
    // The two shows are asked for in the same turn. In Ready mode the interstitial takes the stage
    // and the video is refused because an ad is showing. In Failing mode the interstitial never
    // loaded, whereas the video was offered and fails only when it is asked to play.
    struct Case {
        HouseAds::Mode mode;
        bool supported;
        std::vector<std::string> afterLoad;  // reports in the first 10 s
        bool videoAvailable;
        std::vector<std::string> afterShows;  // an interstitial, then a video
    } cases[] = {
        {HouseAds::Mode::Ready,
         true,
         {"video available", "ready"},
         true,
         {"opened", "shown", "video showFailed:an ad is already showing"}},
        {HouseAds::Mode::Unsupported, false, {}, false, {}},
        {HouseAds::Mode::NeverReady,
         true,
         {},
         false,
         {"showFailed:no interstitial ready", "video showFailed:no rewarded video available"}},
        {HouseAds::Mode::Failing,
         true,
         {"video available", "loadFailed:no fill"},
         true,
         {"showFailed:no interstitial ready", "video showFailed:the video could not play"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        seen.clear();
        auto ads = make(options(c.mode));
        EXPECT_EQ(ads->supported(), c.supported);
        ads->loadInterstitial();
        // One millisecond short of the 1500 ms that a load takes, as the other tests here rely on.
        clock.advance(1499);
        EXPECT_FALSE(ads->interstitialReady()) << "ready only after its delay";
        clock.advance(10000);
        EXPECT_EQ(seen, c.afterLoad);
        EXPECT_EQ(ads->rewardedVideoAvailable(), c.videoAvailable);
        seen.clear();
        ads->showInterstitial();
        ads->showRewardedVideo();
        EXPECT_THAT(seen, IsEmpty()) << "nothing is reported inside a call";
        clock.advance(0);
        EXPECT_EQ(seen, c.afterShows);
    }
}

TEST_F(HouseAdsTest, WithoutAStageOrArtThereAreNoAds) {
    // The first pass takes away the stage and the second the panel art. Lacking either one is
    // enough to turn Ready mode into no ads at all, without so much as a loadFailed.
    for (int without = 0; without < 2; ++without) {
        HouseAds::Options o = options();
        if (without == 0) o.stage = nullptr;
        if (without == 1) o.makePanel = nullptr;
        auto ads = make(std::move(o));
        ads->loadInterstitial();
        clock.advance(5000);
        EXPECT_FALSE(ads->supported());
        EXPECT_FALSE(ads->interstitialReady());
        EXPECT_FALSE(ads->rewardedVideoAvailable());
        EXPECT_THAT(seen, IsEmpty());
    }
}

// An interstitial lies over everything and can be closed once its countdown
// has run out; its close is reported on the next turn.
TEST_F(HouseAdsTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    // Something has to be on the stage already, or finding the panel last among the children would
    // not show that it lies on top.
    VisualPtr game = Visual::make("game");
    stage.root()->addChild(game);
    auto ads = make(options());
    ads->loadInterstitial();
    clock.advance(1500);
    ads->showInterstitial();
    EXPECT_FALSE(ads->interstitialReady()) << "a shown ad is used up";
    clock.advance(0);
    VisualPtr panel = onStage(HouseAds::kPanelName);
    ASSERT_TRUE(panel && panel->visibleOnStage());
    EXPECT_EQ(stage.root()->children().back(), panel) << "over the game";
    // Frame 1 of the panel is the interstitial's layout; the video's is frame 2.
    EXPECT_EQ(panel->currentFrame(), 1);
    EXPECT_EQ(panel->find("adTag")->currentLabel(), "english");
    VisualPtr close = panel->find(HouseAds::kCloseName);
    VisualPtr timer = panel->find("adTimer");
    // The count reads 5 as the ad opens and drops by one each second, so the checks fall at 0, 1,
    // 2, 3 and 4 seconds. The last advance in the loop reaches 5000 ms, when the close button
    // takes the timer's place.
    for (int left = 5; left > 0; --left) {
        SCOPED_TRACE(left);
        EXPECT_EQ(timer->shownText(), std::to_string(left));
        EXPECT_FALSE(close->visible());
        // A tap where the close button will be reaches only the ad.
        Point at = close->localToGlobal({0, 0});
        // Pressed by hand because tap() refuses a target that is not visible.
        stage.pointerDown(at);
        stage.pointerUp(at);
        clock.advance(1000);
    }
    EXPECT_TRUE(close->visibleOnStage());
    EXPECT_FALSE(timer->visible());
    // There is no "clicked" or "closed" here, which shows that the five early taps had no effect.
    EXPECT_THAT(seen, ElementsAre("video available", "ready", "opened", "shown"));
    tap(close);
    // The panel leaves the stage within the tap itself; only the report waits for the clock.
    EXPECT_EQ(onStage(HouseAds::kPanelName), nullptr);
    EXPECT_EQ(seen.back(), "shown") << "the close comes on the next turn";
    clock.advance(0);
    EXPECT_EQ(seen.back(), "closed");
    // The next one loads as the first did.
    ads->loadInterstitial();
    clock.advance(1500);
    EXPECT_TRUE(ads->interstitialReady());
}

// "Free to play" opens the advertised game's store page, as an ad's button
// does; with no page set, or none that opens, the ad says so for a moment.
TEST_F(HouseAdsTest, FreeToPlayOpensTheGamesPageOrSaysWhyNot) {
    struct Case {
        const char* what;
        std::string link;
        // What the open callback returns, standing for whether anything on the machine took the
        // link.
        bool opens;
        const char* note;  // the note's line shown, "" for none
    } cases[] = {
        {"the page opens", "https://store.example/tidewatch", true, ""},
        {"nothing takes it", "https://store.example/tidewatch", false, "txt1"},
        {"no page is set", "", true, "txt2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        std::vector<std::string> opened;
        HouseAds::Options o = options();
        o.gameLink = c.link;
        o.open = [&](const std::string& url) {
            opened.push_back(url);
            return c.opens;
        };
        auto ads = make(std::move(o));
        ads->loadInterstitial();
        clock.advance(1500);
        ads->showInterstitial();
        clock.advance(0);
        VisualPtr panel = onStage(HouseAds::kPanelName);
        ASSERT_TRUE(panel);
        VisualPtr note = panel->find("adLinkNote");
        ASSERT_TRUE(note);
        EXPECT_FALSE(note->visible());
        tap(panel->find(HouseAds::kGameName));
        EXPECT_EQ(seen.back(), "clicked");
        // With no link the callback must not be called at all, so the expected list is empty
        // although that row's opens is true.
        EXPECT_EQ(opened,
                  c.link.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.link});
        // Tests the first character of the text, which is 0 for the empty string that stands for
        // no note.
        EXPECT_EQ(note->visibleOnStage(), *c.note != 0);
        if (*c.note) {
            EXPECT_TRUE(note->child(c.note)->visible());
            clock.advance(3000);
            EXPECT_FALSE(note->visible()) << "it goes by itself";
        }
        // By itself longer than the countdown, so the close button is up whether or not the note
        // was waited for. The rows share one stage, so each closes its ad before the next begins.
        clock.advance(5000);
        tap(panel->find(HouseAds::kCloseName));
        clock.advance(0);
    }
}

// A rewarded video rewards once, when it has run to its end; closed before
// that it rewards nothing. Either way the next video is ready a little later.
TEST_F(HouseAdsTest, AVideoRewardsOnlyWhenItRanToItsEnd) {
    struct Case {
        // How long the video has been on when it is closed. It runs for 15,000 ms, so 14,000 earns
        // nothing, exactly 15,000 does, and staying until 40,000 must not earn a second reward.
        int64_t closeAfterMs;
        bool rewards;
    } cases[] = {{15000, true}, {14000, false}, {1000, false}, {40000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeAfterMs);
        seen.clear();
        // Differs from the fixture's default, so the label check below proves that the panel
        // follows the language it is given.
        language = "german";
        auto ads = make(options());
        clock.advance(1500);
        ASSERT_TRUE(ads->rewardedVideoAvailable());
        ads->showRewardedVideo();
        EXPECT_FALSE(ads->rewardedVideoAvailable());
        clock.advance(0);
        VisualPtr panel = onStage(HouseAds::kPanelName);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->currentFrame(), 2);
        EXPECT_EQ(panel->find("adWatch")->currentLabel(), "german");
        VisualPtr close = panel->find(HouseAds::kCloseName);
        EXPECT_TRUE(close->visibleOnStage()) << "a video can always be left";
        // The wait is split in two so that the progress bar can be checked midway. For 14,000 that
        // is at 7,000 ms, where the bar should be at 7,000 / 15,000, about 0.47. For 40,000 it is
        // at 20,000, which is cut to 15,000 and gives a full bar. The tolerance is one second's
        // worth of bar.
        clock.advance(c.closeAfterMs / 2);
        EXPECT_NEAR(panel->find("adBar")->scaleX(),
                    std::min(c.closeAfterMs / 2, int64_t(15000)) / 15000.0, 1.0 / 15);
        clock.advance(c.closeAfterMs - c.closeAfterMs / 2);
        EXPECT_EQ(panel->find("adEarned")->visible(), c.rewards);
        tap(close);
        // Time enough for the next video to load. The list must then hold at most one "rewarded",
        // placed before the close, and end with a video available again.
        clock.advance(60000);
        std::vector<std::string> want = {"video available", "video used", "video opened"};
        if (c.rewards) want.push_back("rewarded");
        want.push_back("video closed");
        want.push_back("video available");
        EXPECT_EQ(seen, want);
        EXPECT_TRUE(ads->rewardedVideoAvailable());
    }
}

// Back while an ad shows is the ad's: it closes the ad as the close button
// would once that loses nothing, and otherwise leaves it showing. With no ad
// on show the key is not taken.
TEST_F(HouseAdsTest, BackClosesAnAdOnlyOnceItsTimeHasRunOut) {
    struct Case {
        const char* what;
        bool video;
        // The limits are those of the close button for an interstitial, 5000 ms, and of the reward
        // for a video, 15,000 ms. A video can be left early from its button, but Back does not do
        // so, since that would lose the reward.
        int64_t backAfterMs;  // after the show request
        bool closes;
    } cases[] = {
        {"an interstitial still coming up", false, 0, false},
        {"an interstitial counting down", false, 4000, false},
        {"an interstitial whose countdown ran out", false, 5000, true},
        {"a video playing", true, 14000, false},
        {"a video that ran to its end", true, 15000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        auto ads = make(options());
        EXPECT_FALSE(ads->backPressed()) << "no ad: the key is the game's";
        ads->loadInterstitial();
        clock.advance(1500);
        if (c.video) {
            ads->showRewardedVideo();
        } else {
            ads->showInterstitial();
        }
        clock.advance(c.backAfterMs);
        // Leaves only what Back brings about. For the video that ran out, the reward has been
        // reported by now, at its end and not at its close, so the close is the first entry
        // afterwards.
        seen.clear();
        // The key counts as taken even when the ad stays up, so that it does not also act on the
        // game underneath.
        EXPECT_TRUE(ads->backPressed());
        clock.advance(0);
        if (!c.closes) {
            EXPECT_THAT(seen, IsEmpty());
            clock.advance(0);
            ASSERT_TRUE(onStage(HouseAds::kPanelName)) << "the ad shows on";
            // It still closes from its button once it may.
            clock.advance(20000);
            // The wait just before outlasts both the countdown and the video, so a reward may have
            // been reported during it. Clearing again makes the close the first entry, and both
            // paths can share the checks that follow.
            seen.clear();
            tap(onStage(HouseAds::kPanelName)->find(HouseAds::kCloseName));
            clock.advance(0);
        }
        EXPECT_EQ(onStage(HouseAds::kPanelName), nullptr);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), c.video ? "video closed" : "closed");
        EXPECT_FALSE(ads->backPressed()) << "closed: the key is the game's again";
    }
}

}  // namespace
}  // namespace bv
