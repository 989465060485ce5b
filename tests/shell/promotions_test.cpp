// The promotion modules and the new-game popup against a module host on
// loopback: versions and downloads with their fallback, the signature check
// before anything is written, the boxes of the host panels with their events,
// and the campaign's session rules.
#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "online/promotion_module.h"
#include "room/common_ui.h"
#include "runtime/package.h"
#include "runtime/stage.h"
#include "tests/runtime/support/loopback_server.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

using Event = FakeAnalytics::Event;

// The launch is given only the public half of good, so a package signed with other reaches the
// shell intact but has to fail its signature check.
struct Keys {
    KeyPair good = generateKeyPair();
    KeyPair other = generateKeyPair();
    // Gives the 32 raw bytes of the good public key as 64 hex digits, the form in which start()
    // puts it into the settings.
    std::string publicHex() const {
        return hexEncode(
            std::string_view(reinterpret_cast<const char*>(good.publicKey.bytes.data()), 32));
    }
};

// Builds a package and signs it with the given key. An empty argument leaves its entry out
// altogether: the promotion modules pass no strings, and the popup modules pass "" for the
// promotion and carry only a library and strings.
std::string signedModule(const KeyPair& key, const std::string& promotion,
                         const std::string& library, const std::string& strings = "") {
    std::vector<PackageEntry> entries;
    if (!promotion.empty()) entries.push_back({"promotion.json", EntryKind::Data, promotion});
    if (!library.empty()) entries.push_back({"library.json", EntryKind::Library, library});
    if (!strings.empty()) entries.push_back({"strings.json", EntryKind::Data, strings});
    auto pkg = buildPackage(entries);
    return signPackage(pkg.value(), key.secretKey).value();
}

const char* kExitGames = R"({"games": [
  {"category": "newrelease", "title": "Moon Tower", "link": "https://store.example/moon", "picture": "PromoExitMoon"},
  {"category": "recommended", "title": "Old Mill", "link": "https://store.example/mill", "picture": "PromoExitMill"},
  {"category": "recommended", "title": "Clocktower", "link": "https://store.example/clock", "picture": "PromoExitMill"},
  {"category": "trending", "title": "Lighthouse", "link": "market://details?id=lighthouse", "picture": "PromoExitMoon"}]})";
const char* kRewardGames = R"({"games": [
  {"category": "newrelease", "title": "Moon Tower", "link": "https://store.example/moon-reward", "picture": "PromoRewardMoon"}]})";
const char* kPictures = R"({"symbols": {
  "PromoExitMoon": {"shapes": [{"rect": [0, 0, 200, 120], "fill": "#336699"}]},
  "PromoExitMill": {"shapes": [{"rect": [0, 0, 160, 120], "fill": "#996633"}]}}})";
const char* kRewardPictures = R"({"symbols": {
  "PromoRewardMoon": {"shapes": [{"rect": [0, 0, 200, 120], "fill": "#336699"}]}}})";

// The promotion host (its documents and modules), its fallback, the
// campaign storage and the maker's host, all on one loopback server.
class ModuleHost {
public:
    // One catch-all route answers every GET. The path is noted before the lookup, so a request
    // that ends in a 404 is in the list as well, which the tests of the fallback order need. The
    // keys of files start with a slash because req.path does. The lock is there because httplib
    // runs this handler on its own threads while the test changes the maps.
    ModuleHost() {
        server.http().Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> l(m);
            hits.push_back(req.path);
            auto it = files.find(req.path);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        EXPECT_TRUE(server.start());
    }
    // The handler uses the mutex and both containers. They are declared after server and so are
    // destroyed before it, which is why the server has to stop here first.
    ~ModuleHost() { server.stop(); }
    // Adds or replaces what a path serves, from the next request on. A test can therefore change a
    // host between two launches, or in the middle of one.
    void put(const std::string& path, const std::string& bytes) {
        std::lock_guard<std::mutex> l(m);
        files[path] = bytes;
    }
    void drop(const std::string& path) {
        std::lock_guard<std::mutex> l(m);
        files.erase(path);
    }
    // Returns a copy made under the lock, so the caller can search it while the server goes on
    // adding to the original.
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> l(m);
        return hits;
    }
    // Clears the requests but keeps the served files, so that what seen() gives afterwards belongs
    // to the launch that follows.
    void forget() {
        std::lock_guard<std::mutex> l(m);
        hits.clear();
    }
    LoopbackServer server;

private:
    std::mutex m;
    std::map<std::string, std::string> files;
    std::vector<std::string> hits;
};

// For example, ("Exitpromo_version", 2) gives <promotion><Exitpromo_version id="2"/></promotion>.
std::string versionDoc(const char* element, int v) {
    return std::string("<promotion><") + element + " id=\"" + std::to_string(v) +
           "\"/></promotion>";
}

// The keys and the host live as long as the test, while start() may replace the launch several
// times. A later launch thus meets the same host and the same files on disk, as a second run of
// the game would.
class Promotions : public ShellTest {
protected:
    Keys keys;
    ModuleHost host;
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();

    // Brings up a new launch against the loopback host and takes it to the home screen with its
    // start popups closed. With sessionsBefore above 0 the saved record is set to that many past
    // sessions first, so start(3) plays session 4. With 0 the record on disk is left as it is.
    Launch& start(int64_t sessionsBefore = 0) {
        if (sessionsBefore > 0) {
            Value rec = readRecord("brisvane.conf");
            // A wiped directory has no record to read, so a new map takes its place. A record that
            // is there keeps its other fields, such as the remind-later counters, and only the two
            // below are overwritten.
            if (!rec.isMap()) rec = Value::newMap();
            rec.put("tcoin", Value(int64_t(50)));
            rec.put("SessionNumber", Value(sessionsBefore));
            writeFile("brisvane.conf", toJson(rec));
        }
        Launch& a = relaunch(realAssets());
        // The settings go in between relaunch() and a.start(), so that the launch already has the
        // key and the loopback addresses when it starts.
        a.settings.setText("modulePublicKey", keys.publicHex());
        a.settings.setText("promotionHost", host.server.url("/promo/"));
        a.settings.setText("exitPromoPath", host.server.url("/promo/android/Exit_promo"));
        // The names ending in 1 are the fallback, asked after the promotion host has given a 404.
        // Both belong to the same server and differ only in their path, which is how seen() tells
        // them apart.
        a.settings.setText("exitPromoPath1", host.server.url("/maker/promo/Exit_promo"));
        a.settings.setText("RewardPromoPath", host.server.url("/promo/android/Reward_promo"));
        a.settings.setText("RewardPromoPath1", host.server.url("/maker/promo/Reward_promo"));
        a.settings.setText("campaignStorage", host.server.url("/store/"));
        a.settings.setText("makerWebHost", host.server.url("/maker/"));
        a.settings.setText("offlinePromoLink", "https://store.example/offline-exit");
        a.settings.setText("offlinePromoTitle", "Offline Exit Game");
        a.settings.setText("rewardOfflinePromoLink", "https://store.example/offline-reward");
        a.settings.setText("rewardOfflinePromoTitle", "Offline Reward Game");
        // Whatever level is asked for, the loader hands out a fixture level, so playing and
        // leaving levels needs no real level content.
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            return std::unique_ptr<LevelRoot>(std::make_unique<FixtureLevel>(levelLog));
        };
        a.start();
        a.toHome();
        a.dismissStartPopups();
        // The tests read promoLoaded and the versions as soon as start() returns, so the version
        // check, the download and the loading have to be through within these steps.
        for (int i = 0; i < 20; ++i) a.advance(20);
        return a;
    }
    // The app member belongs to the base class and would outlive host, which is destroyed with
    // this class. Dropping the launch here ends it while its server is still up.
    void TearDown() override {
        app.reset();
        ShellTest::TearDown();
    }
    // Publishes the version document and a well-signed module together. A fresh record counts as
    // version 1, so a test that serves version 2 gets a download.
    void serveExit(int version, const std::string& where = "/promo/android/Exit_promo") {
        host.put("/promo/android/Exitpromotion.xml", versionDoc("Exitpromo_version", version));
        host.put(where, signedModule(keys.good, kExitGames, kPictures));
    }
    void serveReward(int version) {
        host.put("/promo/android/Rewardpromotion.xml", versionDoc("Rewardpromo_version", version));
        host.put("/promo/android/Reward_promo",
                 signedModule(keys.good, kRewardGames, kRewardPictures));
    }
    // Copies the events of one name in the order they were logged. The copies stay valid when the
    // analytics are cleared afterwards.
    std::vector<Event> events(Launch& a, const std::string& name) {
        std::vector<Event> out;
        for (const auto& e : a.fakes.analytics->events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    // Checks that a touch would land on the visual before making it: the hit test at its centre
    // must give the visual or something inside it, found by walking up the parents. A popup lying
    // over the box therefore fails here, with the chain of names in the message. The ASSERT leaves
    // only this helper, not the test that called it.
    void tapModule(Launch& a, const VisualPtr& visual) {
        ASSERT_TRUE(visual && visual->visibleOnStage());
        Visual* hit = a.stage.root()->hitTest(visual->bounds().centre());
        std::string chain;
        for (Visual* v = hit; v; v = v->parent()) chain += v->name() + "<";
        EXPECT_NE(chain.find(visual->name()), std::string::npos) << chain;
        a.tap(visual);
    }
};

// One launch from a wiped directory: what the disk and the hosts hold beforehand, and what must be
// loaded and counted afterwards.
struct VersionCase {
    const char* what;
    // This is 1 in each case because that is what a launch without a record starts from. It is not
    // written anywhere; the test uses it to tell whether a download was due.
    int storedVersion;
    int listedVersion;
    bool onPrimary;  // else only on the fallback
    bool cached;     // a module file is there from before
    bool signedWell;
    // The expected promoLoaded. With nothing newer listed it depends on the cached file alone, so
    // the first two cases differ only in that.
    bool loaded;
    // Expected both in the running shell and in the saved record. It moves to the listed version
    // only if the module was accepted: a listed 2 with a bad signature leaves 1, so a later run
    // still sees a newer version.
    int storedAfter;
};

TEST_F(Promotions, ANewerModuleIsDownloadedCheckedWrittenAndOnlyThenCounted) {
    const std::vector<VersionCase> cases = {
        {"the listed version is the stored one, nothing cached", 1, 1, true, false, true, false, 1},
        {"the listed version is the stored one, cached", 1, 1, true, true, true, true, 1},
        {"a newer version", 1, 2, true, false, true, true, 2},
        {"a newer version after a 404", 1, 2, false, false, true, true, 2},
        {"a newer version signed with another key", 1, 2, true, true, false, false, 1},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The old launch goes before its directory is wiped, so that it can neither hold nor write
        // files there while the next case is set up.
        app.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The host outlives the cases. A module left on the promotion host by an earlier one would
        // keep the fallback case from getting its 404.
        host.drop("/promo/android/Exit_promo");
        host.drop("/maker/promo/Exit_promo");
        std::string cachedBytes = signedModule(keys.good, kExitGames, kPictures);
        // The cached copy lies under the name the shell itself stores the module by, so it counts
        // as one downloaded earlier.
        if (c.cached) writeFile("Exit_promo", cachedBytes);
        host.put("/promo/android/Exitpromotion.xml",
                 versionDoc("Exitpromo_version", c.listedVersion));
        std::string served =
            signedModule(c.signedWell ? keys.good : keys.other, kExitGames, kPictures);
        host.put(c.onPrimary ? "/promo/android/Exit_promo" : "/maker/promo/Exit_promo", served);
        host.forget();
        Launch& a = start();
        EXPECT_EQ(a.shell->promoLoaded, c.loaded);
        EXPECT_EQ(a.shell->ExitPromotion_version, c.storedAfter);
        // Saving shows that the record gets the same version as the shell. The default of 1 stands
        // for a record without the field.
        a.shell->MainStorage();
        EXPECT_EQ(readRecord("brisvane.conf").get("ExitPromotion_version").asInt(1), c.storedAfter);
        if (!c.signedWell) {
            EXPECT_EQ(readFile("Exit_promo"), cachedBytes) << "the old module stays";
        }
        // Only here were both hosts asked. The first request for each path is compared by its
        // place in the list, which proves that the maker's host came second.
        if (c.listedVersion > c.storedVersion && !c.onPrimary) {
            auto seen = host.seen();
            auto first = std::find(seen.begin(), seen.end(), "/promo/android/Exit_promo");
            auto second = std::find(seen.begin(), seen.end(), "/maker/promo/Exit_promo");
            EXPECT_TRUE(first != seen.end() && second != seen.end() && first < second);
        }
    }
}

// The failed run leaves version 1 and no file, so the second run finds the listed 2 still newer
// and downloads it. It begins again with the promotion host and does not remember that the
// fallback was used last.
TEST_F(Promotions, A404OnBothHostsWritesNothingAndTheNextRunAsksThePromotionHostFirst) {
    host.put("/promo/android/Exitpromotion.xml", versionDoc("Exitpromo_version", 2));
    Launch& a = start();
    EXPECT_FALSE(a.shell->promoLoaded);
    EXPECT_FALSE(a.storage->exists("Exit_promo"));
    EXPECT_EQ(a.shell->ExitPromotion_version, 1);
    host.forget();
    serveExit(2);
    Launch& b = start();
    EXPECT_TRUE(b.shell->promoLoaded);
    auto seen = host.seen();
    // The module was found at the first address, so the fallback must not have been asked at all.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "/maker/promo/Exit_promo"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "/promo/android/Exitpromotion.xml"), 1)
        << "once a run";
}

TEST_F(Promotions, TheExitModuleShowsInTheExitPanelAndItsTapsNameTheGameShown) {
    serveExit(2);
    Launch& a = start();
    ShellRoot& s = *a.shell;
    ASSERT_TRUE(s.promoLoaded);
    // Categories count from 1. The first showing of a run keeps the category it finds, so setting
    // 2 here makes the first game a recommended one.
    s.promocategory = 2;  // recommended
    a.stage.fireApp(AppEvent::Back);
    VisualPtr box = s.panel("exit_panel")->child("promo_mc");
    ASSERT_TRUE(box->visibleOnStage());
    // Frame 2 of the box is the online one with the module in it, frame 1 the offline one.
    EXPECT_EQ(box->currentFrame(), 2);
    VisualPtr holder = box->child("exit_promo");
    ASSERT_EQ(holder->children().size(), 1u);
    VisualPtr module = holder->children()[0];
    // The pictures are 200 by 120 and 160 by 120, yet the module has to be fitted to about 300 by
    // 189 in its box.
    EXPECT_NEAR(module->bounds().w, 300, 1);
    EXPECT_NEAR(module->bounds().h, 189, 1);
    EXPECT_EQ(box->child("pro_heading")->currentFrame(), 2);
    // These flags record which panel the module is in, and the event logged by a tap follows from
    // them: EXIT_PROMO here, CONG_PROMO in the reward box.
    EXPECT_TRUE(s.Exit_promo);
    EXPECT_FALSE(s.congrate_promo);
    EXPECT_EQ(s.promoGameShown(false)->title, "Old Mill");
    a.fakes.urlOpener->clear();
    a.fakes.analytics->clear();
    tapModule(a, module);
    EXPECT_EQ(a.fakes.urlOpener->opened(), std::vector<std::string>{"https://store.example/mill"});
    EXPECT_EQ(a.fakes.analytics->events(),
              (std::vector<Event>{
                  {"EXIT_PROMO", {{"LEVEL_NAME", "Old Mill"}, {"CONTENT_TYPE", "EXIT_PROMO"}}}}));
    // The next showing moves on and the counters reach the record.
    a.stage.fireApp(AppEvent::Back);
    // The Back before this one closed the panel; this one opens it again, and that second showing
    // moves the category from 2 to 3.
    a.stage.fireApp(AppEvent::Back);
    EXPECT_EQ(s.promocategory, 3);
    EXPECT_EQ(s.promoGameShown(false)->title, "Lighthouse");
    EXPECT_EQ(s.sharedobj3.get("promocategory").asInt(), 3);
    a.fakes.analytics->clear();
    // It is still the visual fetched at the first showing. Its link and its logged title have to
    // follow the game shown now, not the one it was first opened with.
    tapModule(a, module);
    EXPECT_EQ(a.fakes.urlOpener->opened().back(), "market://details?id=lighthouse");
    EXPECT_EQ(events(a, "EXIT_PROMO").at(0).params.at("LEVEL_NAME"), "Lighthouse");
}

// One place that shows the exit module. Each show() leaves its host closed again, so that the next
// host starts from a showing of its own.
struct HeadingHost {
    const char* what;
    std::function<VisualPtr()> show;  // shows the host, closes it, gives its exit-module box
};

// Handing the module the shell moves it on to its next game: every heading
// is set after that, so it names the category of the game its box shows.
TEST_F(Promotions, EveryExitModuleHeadingNamesTheCategoryOfTheGameItShows) {
    serveExit(2);
    Launch& a = start();
    ShellRoot& s = *a.shell;
    ASSERT_TRUE(s.promoLoaded);
    // The level-complete screen is taken straight from the class library and filled by
    // Pause_promo_init, so no level has to be played for it.
    VisualPtr cong = a.classes.getClass("fgameCong");
    ASSERT_TRUE(cong);
    const std::vector<HeadingHost> hosts = {
        {"the exit panel",
         [&] {
             a.stage.fireApp(AppEvent::Back);
             VisualPtr box = s.panel("exit_panel")->child("promo_mc");
             a.stage.fireApp(AppEvent::Back);
             return box;
         }},
        {"the daily gift",
         [&] {
             s.openDailyGift();
             s.panel("Daily_Gift")->setVisible(false);
             return s.panel("Daily_Gift")->child("promo_mc");
         }},
        {"the level-complete screen",
         [&] {
             Pause_promo_init(*cong, s, s.exitPromoLoader());
             return cong->child("promo_mc");
         }},
        {"the level-end reward box",
         [&] {
             s.newrewardfun();
             s.panel("RewardBox")->setVisible(false);
             return s.panel("RewardBox")->child("promo_mc");
         }},
    };
    // Twice round: the run's first showing keeps the module's game, every
    // later one moves it on.
    std::set<std::string> categories;
    // Two rounds over four hosts make eight showings, enough for the three categories to come
    // round while each host meets more than one game.
    for (int round = 1; round <= 2; ++round) {
        for (const HeadingHost& h : hosts) {
            SCOPED_TRACE(std::string(h.what) + ", round " + std::to_string(round));
            VisualPtr box = h.show();
            ASSERT_TRUE(box);
            ASSERT_EQ(box->currentFrame(), 2) << "the online box";
            const PromotionGame* game = s.promoGameShown(false);
            ASSERT_TRUE(game);
            // The heading's frame is the category's place in the list plus one: "recommended"
            // stands at index 1 and needs frame 2. Working it out from the game shown catches a
            // heading that was set before the module moved on.
            auto at = std::find(std::begin(kPromoCategories), std::end(kPromoCategories),
                                std::string_view(game->category));
            EXPECT_EQ(box->child("pro_heading")->currentFrame(),
                      int(at - std::begin(kPromoCategories)) + 1)
                << game->title << " is a " << game->category << " game";
            categories.insert(game->category);
        }
    }
    EXPECT_EQ(categories.size(), 3u) << "every category with games came up";
}

// Counters within a category also start at 1, and there are two recommended games. Showing the
// module turns the stored 99 into 1, which is Old Mill. The click handler alone makes no such
// correction, so the second half gives it a bad counter directly.
TEST_F(Promotions, ACounterFromAnOldSaveIsBroughtBackIntoItsList) {
    serveExit(2);
    Launch& a = start();
    ShellRoot& s = *a.shell;
    s.promocategory = 2;
    s.Recomanded_promo_count = 99;
    a.stage.fireApp(AppEvent::Back);
    EXPECT_EQ(s.Recomanded_promo_count, 1);
    EXPECT_EQ(s.promoGameShown(false)->title, "Old Mill");
    a.fakes.analytics->clear();
    s.Gplay_btn_clicked_Recomanded("https://store.example/mill");
    EXPECT_EQ(events(a, "EXIT_PROMO").at(0).params.at("LEVEL_NAME"), "Old Mill");
    // No showing comes between this and the click, so the handler meets -4 itself. It still logs
    // the event, with an empty name.
    s.Recomanded_promo_count = -4;
    a.fakes.analytics->clear();
    s.Gplay_btn_clicked_Recomanded("https://store.example/mill");
    EXPECT_EQ(events(a, "EXIT_PROMO").at(0).params.at("LEVEL_NAME"), "")
        << "named nowhere, never read past the list";
}

// There is one visual for the exit module, and each panel that shows it takes it from the one
// before. The test puts it in the exit panel first, then completes a level and checks that the
// reward box has it and that the old holder is empty.
TEST_F(Promotions, TheRewardBoxShowsBothModulesAndTakesTheExitModuleAway) {
    serveExit(2);
    serveReward(2);
    Launch& a = start();
    ShellRoot& s = *a.shell;
    ASSERT_TRUE(s.promoLoaded && s.RewardpromoLoaded);
    a.stage.fireApp(AppEvent::Back);  // the exit panel shows the exit module first
    VisualPtr exitHolder = s.panel("exit_panel")->path("promo_mc/exit_promo");
    ASSERT_EQ(exitHolder->children().size(), 1u);
    a.stage.fireApp(AppEvent::Back);
    a.playLevel(3);
    // Completing level 3 this way opens the reward box, with the reward module in promo_mc1 and
    // the exit module in promo_mc.
    s.shared_object(3);
    VisualPtr box = s.panel("RewardBox");
    ASSERT_TRUE(box->visible());
    VisualPtr reward = box->child("promo_mc1"), exit = box->child("promo_mc");
    EXPECT_EQ(reward->currentFrame(), 2);
    EXPECT_EQ(exit->currentFrame(), 2);
    EXPECT_EQ(exit->child("pro_heading")->currentFrame(), 2)
        << "the module moved on from the exit panel's game to a recommended one";
    EXPECT_TRUE(exitHolder->children().empty()) << "the one visual moved";
    // The exit panel set Exit_promo a moment ago. It has to be cleared again, or a tap in this box
    // would be logged for the wrong place.
    EXPECT_TRUE(s.congrate_promo && s.Levelendreward_promo && !s.Exit_promo &&
                !s.Dailyreward_promo);
    // The popups the completion opens over the box are answered first.
    for (const char* p : {"socialPopUps", "ratemepanel"}) s.panel(p)->setVisible(false);
    a.fakes.analytics->clear();
    tapModule(a, reward->child("exit_promo")->children().at(0));
    tapModule(a, exit->child("exit_promo")->children().at(0));
    // The names come in the order of the taps. Each module logs under its own context, although
    // both sit in the same box.
    EXPECT_EQ(a.fakes.analytics->names(),
              (std::vector<std::string>{"LEVELENDREWARD_PROMO", "CONG_PROMO"}));
    EXPECT_EQ(a.fakes.urlOpener->opened().back(), "https://store.example/mill")
        << "the next category's first game";
}

// Nothing is put on the host, so every request ends in a 404 and the boxes fall back to the links
// and titles from the settings.
TEST_F(Promotions, OfflineBoxesOpenTheirGameAndOnlyTheRewardsAlwaysLog) {
    Launch& a = start();
    ShellRoot& s = *a.shell;
    ASSERT_FALSE(s.promoLoaded);
    a.stage.fireApp(AppEvent::Back);
    VisualPtr box = s.panel("exit_panel")->child("promo_mc");
    EXPECT_EQ(box->currentFrame(), 1);
    Point p = box->child("Gplay_btn")->bounds().centre();
    a.stage.pointerDown(p);  // it acts on the touch-down
    a.stage.pointerUp(p);
    EXPECT_EQ(a.fakes.urlOpener->opened(),
              std::vector<std::string>{"https://store.example/offline-exit"});
    // The exit box still opens its link, but it logs only in a context that an online showing
    // sets. The reward's handler below logs without one.
    EXPECT_TRUE(events(a, "OFFLINE_PROMO").empty()) << "no exit context was ever set";
    s.RewardofflineGplay_btn_clicked();
    ASSERT_EQ(events(a, "OFFLINE_PROMO").size(), 1u);
    EXPECT_EQ(events(a, "OFFLINE_PROMO")[0].params.at("LEVEL_NAME"), "Offline Reward Game");
}

// The exit module is served here, so the offline box comes from the level standing in its end
// scene and not from a failed download.
TEST_F(Promotions, AtALevelsEndTheExitPanelShowsItsOfflineBox) {
    serveExit(2);
    Launch& a = start();
    ShellRoot& s = *a.shell;
    a.playLevel(2);
    s.MainRefMc->gameMc().showScene("end");
    a.stage.fireApp(AppEvent::Back);
    EXPECT_EQ(s.panel("exit_panel")->child("promo_mc")->currentFrame(), 1);
    EXPECT_FALSE(s.Exit_promo);
}

// ---- the new-game popup

const char* kPopupLibrary = R"({"symbols": {
  "NewGamePopup": {"children": [
    {"name": "txt", "symbol": "NewGameMessage", "at": [400, 200]},
    {"name": "newReleaseButton_mc", "symbol": "NewGameAnim", "at": [500, 320]},
    {"name": "remind_mc", "symbol": "NewGameRemind", "at": [400, 450]},
    {"name": "close_mc", "symbol": "NewGameClose", "at": [700, 150]},
    {"name": "dont_mc", "symbol": "NewGameDont", "at": [700, 450]}]},
  "NewGameMessage": {"variants": "newgame.message", "text": {"size": 24, "width": 400}},
  "NewGameAnim": {"frames": 6, "children": [{"name": "newReleaseButton", "symbol": "NewGameGet", "frames": [1, 6]}]},
  "NewGameGet": {"variants": "newgame.get", "text": {"size": 24, "width": 200}, "hand": true,
                 "shapes": [{"rect": [0, 0, 200, 60], "fill": "#3fb6a8"}]},
  "NewGameRemind": {"variants": "newgame.remind", "text": {"size": 24, "width": 200}, "hand": true,
                    "shapes": [{"rect": [0, 0, 200, 60], "fill": "#555555"}]},
  "NewGameClose": {"variants": "newgame.close", "text": {"size": 24, "width": 60}, "hand": true,
                   "shapes": [{"rect": [0, 0, 60, 60], "fill": "#e4572e"}]},
  "NewGameDont": {"variants": "newgame.dont", "text": {"size": 24, "width": 200}, "hand": true,
                  "shapes": [{"rect": [0, 0, 200, 60], "fill": "#777777"}]}}})";
// The keys are the names the library's symbols give under "variants", so a text in the library and
// its entry here have to be renamed together.
const char* kPopupStrings = R"({
  "newgame.message": {"english": "Moon Tower is out!", "german": "Moon Tower ist da!"},
  "newgame.get": {"english": "Get it", "german": "Holen"},
  "newgame.remind": {"english": "Later", "german": "Später"},
  "newgame.close": {"english": "X", "german": "X"},
  "newgame.dont": {"english": "No thanks", "german": "Nein danke"}})";

// Writes the campaign document the exit check reads. The id tells one campaign from the next,
// maxSessions sets how long a remind-later waits, and version decides whether the module is
// downloaded anew. The link already has a query, so what the popup adds to it follows an "&".
std::string campaign(const std::string& launch, const std::string& id, int maxSessions, int version,
                     const std::string& promoId = "com.example.moontower") {
    return "<campaign><NewGameLaunch id=\"" + launch +
           "\"/><NewGamelink id=\"https://store.example/moon?id=mt\"/>" + "<ChangeId id=\"" + id +
           "\"/><NewGameName id=\"Moon Tower\"/><MaxsessionId id=\"" + std::to_string(maxSessions) +
           "\"/><PromoID id=\"" + promoId + "\"/><Brisvane id=\"" + std::to_string(version) +
           "\"/></campaign>";
}

// Uses the launch and host of Promotions. Its start() already points campaignStorage at /store/
// and makerWebHost at /maker/, which the paths below have to match.
class NewGame : public Promotions {
protected:
    const std::string doc = "/store/externaloffers/multipleoffers/newGamePromotion.xml";
    // The module is asked for here first. The storage path below is the fallback after a 404.
    const std::string maker = "/maker/tarvokin/ingamepromotion/newGamepromotionsize1new";
    const std::string storage = "/store/externaloffers/multipleoffers/newGamepromotionsize1new";
    void serveModule(const std::string& where) {
        host.put(where, signedModule(keys.good, "", kPopupLibrary, kPopupStrings));
    }
    // The player leaves a level through the exit panel.
    void leaveThroughTheExitPanel(Launch& a) {
        // Back opens the exit panel over the level, and its exit button sets off the campaign
        // check. The steps at the end give the documents and the module time to arrive before the
        // popups are counted.
        a.playLevel(2);
        a.stage.fireApp(AppEvent::Back);
        a.tap(a.shell->panel("exit_panel")->child("exit_btn"));
        for (int i = 0; i < 20; ++i) a.advance(20);
    }
    // Gives the child added last to the NG panel, or null when no popup is up.
    VisualPtr popup(Launch& a) {
        VisualPtr ng = a.shell->panel("NG");
        return ng->children().empty() ? nullptr : ng->children().back();
    }
    int popups(Launch& a) { return int(a.shell->panel("NG")->children().size()); }
};

// Follows one player through four sessions on a single record. Each launch is saved with
// MainStorage() before the next, since the session count and the answers reach the next launch
// only through the file.
TEST_F(NewGame, FromTheThirdSessionAnExitCheckOffersTheGameAndItsAnswersAreKept) {
    host.put(doc, campaign("YES", "5", 0, 1));
    serveModule(maker);
    Launch& one = start(0);
    leaveThroughTheExitPanel(one);
    EXPECT_EQ(popups(one), 0) << "session 1";
    EXPECT_TRUE(one.storage->exists("newGamepromotionsize1new")) << "downloaded all the same";
    EXPECT_EQ(events(one, "PALVEN_GAME_SERVER").at(0).params.at("LEVEL_NAME"), "ingamepromotion");
    one.shell->MainStorage();
    Launch& two = start();
    leaveThroughTheExitPanel(two);
    EXPECT_EQ(popups(two), 0) << "session 2";
    two.shell->MainStorage();

    Launch& three = start();
    // The language is set before the check, so the popup has to come up with its German text.
    three.shell->languge = "german";
    leaveThroughTheExitPanel(three);
    ASSERT_EQ(popups(three), 1);
    VisualPtr p = popup(three);
    EXPECT_EQ(p->child("txt")->shownText(), "Moon Tower ist da!");
    EXPECT_EQ(three.shell->promoshowed, 1);
    EXPECT_EQ(three.shell->ChangeIdNewCheck, "5");
    std::vector<std::string> texts;
    for (const auto& e : events(three, "TITLE_MOREGAMES")) texts.push_back(e.params.at("ITEM_ID"));
    EXPECT_EQ(texts, (std::vector<std::string>{"Moon Tower DAY promotionshow", "sucess"}));
    three.advance(300);  // the get button's animation ends: remind-later is offered
    EXPECT_TRUE(p->child("remind_mc")->visible());
    EXPECT_FALSE(p->child("close_mc")->visible());
    three.fakes.analytics->clear();
    three.tap(p->child("newReleaseButton_mc")->child("newReleaseButton"));
    // The campaign's link already ends in "?id=mt", so the added part is joined with "&".
    EXPECT_EQ(three.fakes.urlOpener->opened().back(), "https://store.example/moon?id=mt&Brisvane");
    EXPECT_EQ(popups(three), 0);
    // Both flags are saved with the record. Session 4 finds the same campaign id answered and
    // offers nothing.
    EXPECT_TRUE(three.shell->get_now && three.shell->dont_showN);
    EXPECT_EQ(events(three, "TITLE_MOREGAMES").at(0).params.at("ITEM_ID"),
              "Moon Tower DAY  installed remindme0 time");
    three.shell->MainStorage();
    Launch& four = start();
    leaveThroughTheExitPanel(four);
    EXPECT_EQ(popups(four), 0) << "answered for this campaign";
}

// A list of later sessions that each have an exit check, and those among them in which the popup
// must come up.
struct RemindCase {
    const char* what;
    std::vector<int64_t> sessionsWithAnExit;  // after the remind-later in session 4
    std::vector<int64_t> offeredIn;
};

// The remind-later is given in session 4 and the campaign asks for 2 sessions between, so 5 and 6
// pass and the popup returns in 4 + 2 + 1 = 7. The match is exact: when session 7 has no exit
// check, 8 and 9 offer nothing.
TEST_F(NewGame, ARemindLaterComesBackInExactlyTheSessionItWaitsFor) {
    host.put(doc, campaign("YES", "7", 2, 1));
    serveModule(maker);
    for (const RemindCase& c : {RemindCase{"every session has an exit check", {5, 6, 7}, {7}},
                                RemindCase{"session 7 goes by without one", {5, 6, 8, 9}, {}}}) {
        SCOPED_TRACE(c.what);
        app.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The module is on disk before the launch, so whether the popup comes up depends on the
        // session rules and not on a download.
        writeFile("newGamepromotionsize1new",
                  signedModule(keys.good, "", kPopupLibrary, kPopupStrings));
        Launch& a = start(3);  // session 4
        leaveThroughTheExitPanel(a);
        ASSERT_EQ(popups(a), 1);
        a.advance(300);
        a.tap(popup(a)->child("remind_mc"));
        EXPECT_EQ(popups(a), 0);
        EXPECT_TRUE(a.shell->glitter_mc) << "the sparkle plays as the popup goes";
        EXPECT_EQ(a.shell->remind_me, 1);
        // The session of the answer is kept, and the wait is counted from it.
        EXPECT_EQ(a.shell->SessionCheckFull, 4);
        EXPECT_EQ(events(a, "TITLE_MOREGAMES").back().params.at("ITEM_ID"),
                  "Moon Tower DAY remind_later 1");
        a.shell->MainStorage();
        std::vector<int64_t> offered;
        for (int64_t session : c.sessionsWithAnExit) {
            // Rewrites only the session number and coins in the saved record, so the remind-later
            // survives while sessions can be skipped: start(7) after session 6 goes straight to 8.
            Launch& b = start(session - 1);
            leaveThroughTheExitPanel(b);
            if (popups(b) == 1) offered.push_back(session);
            b.shell->MainStorage();
        }
        EXPECT_EQ(offered, c.offeredIn);
    }
}

// Two checks are made back to back, before any step in which the first could finish, and must
// still end in one popup.
TEST_F(NewGame, ChecksInQuickSuccessionShowOnePopupAndAnUnansweredOneCountsAsLater) {
    host.put(doc, campaign("YES", "9", 0, 1));
    serveModule(maker);
    writeFile("newGamepromotionsize1new",
              signedModule(keys.good, "", kPopupLibrary, kPopupStrings));
    Launch& a = start(4);
    a.shell->newGamePromotion();
    a.shell->newGamePromotion();
    for (int i = 0; i < 20; ++i) a.advance(20);
    EXPECT_EQ(popups(a), 1);
    EXPECT_EQ(a.shell->remind_me, 0);
    // Leaving a level while it stands unanswered counts it as a remind-later.
    leaveThroughTheExitPanel(a);
    EXPECT_EQ(a.shell->remind_me, 1);
    EXPECT_EQ(popups(a), 1) << "it stays where it is";
}

// The ids are compared character by character: "10" is below "9" because '1' sorts before '9', so
// the earlier refusal still holds. "95" sorts after "9" and would be a new campaign, but there the
// promoted id is the app's own.
TEST_F(NewGame, CampaignIdsCompareAsTextAndThePromotedAppNeverShowsIt) {
    host.put(doc, campaign("YES", "10", 0, 1));
    serveModule(maker);
    // The record is written by hand and start() is called without a count, so the launch keeps
    // these fields as they stand.
    writeFile("brisvane.conf",
              R"({"tcoin":50,"SessionNumber":5,"ChangeIdNewCheck":"9","dont_showN":true})");
    Launch& a = start();
    leaveThroughTheExitPanel(a);
    EXPECT_EQ(popups(a), 0) << "\"10\" sorts before \"9\": no new campaign";
    EXPECT_TRUE(a.shell->dont_showN);

    host.put(doc, campaign("YES", "95", 0, 2, "air.brisvane"));
    a.shell->MainStorage();
    Launch& b = start();
    leaveThroughTheExitPanel(b);
    EXPECT_EQ(popups(b), 0);
    EXPECT_TRUE(b.shell->dont_showN) << "no reset in the promoted app";
    // The version is handled apart from the offer: the listed 2 is fetched and counted even though
    // no popup may follow.
    EXPECT_EQ(b.shell->FullPromotion, 2) << "its module is still downloaded";
}

// Nothing is put at the maker's path at first, so the module comes from the storage host, and the
// event logged names the host that delivered it. Then a newer version 3 with a foreign signature
// is served at the maker's path; the file and version 2 must both stay.
TEST_F(NewGame, AModuleFromTheStorageHostAfterA404AndABadOneKeepsTheOld) {
    host.put(doc, campaign("YES", "5", 0, 2));
    host.put(storage, signedModule(keys.good, "", kPopupLibrary, kPopupStrings));
    Launch& a = start(4);
    leaveThroughTheExitPanel(a);
    EXPECT_EQ(a.shell->FullPromotion, 2);
    EXPECT_EQ(events(a, "CLOUD_SERVER").size(), 1u);
    EXPECT_TRUE(events(a, "PALVEN_GAME_SERVER").empty());
    std::string good = readFile("newGamepromotionsize1new");
    host.put(doc, campaign("YES", "6", 0, 3));
    host.put(maker, signedModule(keys.other, "", kPopupLibrary, kPopupStrings));
    a.shell->promoshowed = 2;
    // This second check runs in the same launch and is called directly, without leaving another
    // level.
    a.shell->newGamePromotion();
    for (int i = 0; i < 20; ++i) a.advance(20);
    EXPECT_EQ(readFile("newGamepromotionsize1new"), good);
    EXPECT_EQ(a.shell->FullPromotion, 2);
}

}  // namespace
}  // namespace bv::test
