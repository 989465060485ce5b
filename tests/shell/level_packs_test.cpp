// Level packs in the download popup: whole packs of signed level files
// fetched one at a time from loopback hosts, packs waiting their turn, failed
// levels that hold nothing up, deleting a pack, and the completed-levels box.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "runtime/stage.h"
#include "runtime/strings.h"
#include "tests/shell/support/level_hosts.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

class LevelPacks : public ShellTest {
protected:
    // One key for the whole test, so files kept in storage still verify in a second launch.
    Signer signer;
    Hosts hosts;

    // Tests may switch the language, and strings() is reached from outside the fixture. Setting it
    // back keeps the next test from starting in German.
    void TearDown() override {
        strings().setCurrent("english");
        ShellTest::TearDown();
    }
    // Can be called more than once in a test: storage and the hosts' request list carry over from
    // one launch to the next, which some tests use and others must clean up after.
    Launch& atHome() {
        Launch& a = relaunch(realAssets());
        a.settings.setText("modulePublicKey", signer.publicHex());
        a.settings.setText("server_path", hosts.primary.url("/"));
        a.settings.setText("new_server_path", hosts.fallback.url("/"));
        a.settings.setText("probePage", hosts.primary.url("/probe"));
        a.start();
        a.toHome();
        a.dismissStartPopups();
        // A press while the network counts as failed fetches nothing, so the tests wait here until
        // the probe page has answered.
        waitFor(a, [&] { return !a.shell->economy().isNetworkFailed; });
        return a;
    }
    // Puts the levels on the primary host; the fallback stays empty unless a test fills it.
    void serve(int first, int last) {
        for (int n = first; n <= last; ++n) hosts.put(true, n, signer.level(n));
    }
    // Writes the files straight into storage, without a download, from first to last inclusive.
    void store(Launch& a, int first, int last) {
        for (int n = first; n <= last; ++n)
            ASSERT_TRUE(a.storage->writeBytes("Game" + std::to_string(n), signer.level(n)));
    }
    VisualPtr popup(Launch& a) { return a.shell->panel("download_popup"); }
    // The rows are looked up afresh on each call, since turning a page of the popup changes which
    // children it has.
    VisualPtr row(Launch& a, const std::string& part, int k) {
        return popup(a)->child(part + std::to_string(k));
    }
    void open(Launch& a) {
        // The home screen and the level select each have their own button for the same popup.
        a.tap(a.shell->panel(a.shell->positionLabel() == "title1" ? "downlolad_btn1"
                                                                  : "downlolad_btn"));
        ASSERT_TRUE(popup(a)->visibleOnStage());
    }
    void press(Launch& a, int k) { a.tap(row(a, "down_btn", k)); }
    // Frame 1 offers the download, 2 means the whole pack is there, 3 means it is being fetched or
    // waiting its turn.
    int status(Launch& a, int k) { return row(a, "down_text", k)->currentFrame(); }
    std::string count(Launch& a, int k) { return row(a, "txt", k)->shownText(); }
    // The bar's frame follows the number of levels present, but an empty pack stands on frame 1,
    // as there is no frame 0.
    int bar(Launch& a, int k) { return row(a, "loader", k)->currentFrame(); }
    // All three must hold. With a second pack still queued, the end of the first alone would let a
    // wait stop too early.
    bool idle(Launch& a) {
        return !a.shell->levelFlow().downloadproceesing && a.shell->levelFlow().end_limit == 0 &&
               a.shell->levelFlow().downloadQueArray.size() == 0;
    }
    // Up to 600 rounds of 20 ms, so 12 s of virtual time. A timeout is reported here by the last
    // line, and the caller need not check again, though its test does run on.
    void waitFor(Launch& a, const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            a.advance(20);
            if (a.http.busy()) pumpUntil(a.http, done, 100);
        }
        ASSERT_TRUE(done());
    }
    // The requests expected for a run of levels, in rising order. Comparing it with the hosts'
    // list checks the order and that nothing was asked twice.
    std::vector<std::string> fetched(int first, int last) {
        std::vector<std::string> out;
        for (int n = first; n <= last; ++n) out.push_back("primary /Game" + std::to_string(n));
        return out;
    }
    // The item ids of the events with this name, in the order they were sent. at() throws if such
    // an event carries no ITEM_ID.
    std::vector<std::string> events(Launch& a, const std::string& name) {
        std::vector<std::string> items;
        for (const auto& e : a.fakes.analytics->events())
            if (e.name == name) items.push_back(e.params.at("ITEM_ID"));
        return items;
    }
    static std::vector<int64_t> ints(const Value& list) {
        std::vector<int64_t> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(list.at(i).asInt());
        return out;
    }
};

TEST_F(LevelPacks, APackIsFetchedFileByFileWithItsRowShowingTheWay) {
    serve(11, 20);
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    // Level 12 is listed with version 3 and level 13 is not set here. After the download L[12]
    // must be 3, while L[13] stays at 1.
    s.levelFlow().LevelVersionCheck[12] = 3;
    open(a);
    EXPECT_EQ(status(a, 1), 1);
    EXPECT_EQ(count(a, 1), "0");
    EXPECT_FALSE(row(a, "delete_btn", 1)->visible());
    EXPECT_FALSE(popup(a)->child("txtInfo1")->visible());

    press(a, 1);
    // Nothing has been pumped since the press, so these values are what the tap itself set up:
    // pack 1, next level 11, last level 20.
    EXPECT_TRUE(s.levelFlow().downloadproceesing);
    EXPECT_EQ(s.levelFlow().download_limit, 1);
    EXPECT_EQ(s.levelFlow().download_count, 11);
    EXPECT_EQ(s.levelFlow().end_limit, 20);
    EXPECT_EQ(status(a, 1), 3);
    EXPECT_EQ(ints(s.levelFlow().downloadQueArray), std::vector<int64_t>{1});
    EXPECT_EQ(ints(s.levelFlow().bulkdownloadprocessArray), std::vector<int64_t>{1});
    EXPECT_EQ(events(a, "LEVEL_BULK_DOWNLOAD"), std::vector<std::string>{"level_bulk_download :1"});

    // Half way the row counts what has come, still downloading.
    waitFor(a, [&] { return s.levelFlow().loader_count[1] >= 5; });
    EXPECT_TRUE(s.levelFlow().downloadproceesing);
    EXPECT_EQ(status(a, 1), 3);
    EXPECT_EQ(count(a, 1), std::to_string(s.levelFlow().loader_count[1]));
    EXPECT_EQ(bar(a, 1), s.levelFlow().loader_count[1]);

    waitFor(a, [&] { return idle(a); });
    for (int n = 11; n <= 20; ++n) EXPECT_TRUE(a.storage->exists("Game" + std::to_string(n))) << n;
    EXPECT_EQ(hosts.seen(), fetched(11, 20));
    EXPECT_EQ(status(a, 1), 2);
    EXPECT_EQ(count(a, 1), "10");
    EXPECT_EQ(bar(a, 1), 10);
    EXPECT_TRUE(row(a, "delete_btn", 1)->visible());
    EXPECT_EQ(s.levelFlow().bulkdownloadprocessArray.size(), 0u);
    EXPECT_EQ(s.levelFlow().L[12], 3);
    // The version goes into the record too, as a 64-bit integer.
    EXPECT_EQ(s.sharedobj3.get("L12"), Value(int64_t(3)));
    EXPECT_EQ(s.levelFlow().L[13], 1);
    // A pack is not the single-level queue: no per-level events, no list entries.
    EXPECT_TRUE(events(a, "LEVEL_DOWNLOAD").empty());
    EXPECT_EQ(s.levelFlow().download_completedArr.size(), 0u);

    // Closing writes the counts; the next start works the rows out from storage.
    a.tap(popup(a)->child("closeBtn"));
    EXPECT_EQ(readRecord("brisvane.conf").get("loader_count1"), Value(int64_t(10)));
    Launch& b = atHome();
    open(b);
    EXPECT_EQ(status(b, 1), 2);
    EXPECT_EQ(count(b, 1), "10");
    EXPECT_TRUE(idle(b));
}

TEST_F(LevelPacks, APackWhoseFilesAreAllThereEndsAtOnceWithoutARequest) {
    struct Case {
        int pack, first, last;
    } cases[] = {{1, 11, 20}, {2, 21, 40}, {5, 81, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pack " + std::to_string(c.pack));
        Launch& a = atHome();
        store(a, c.first, c.last);
        open(a);
        EXPECT_EQ(status(a, c.pack), 2);
        EXPECT_TRUE(row(a, "delete_btn", c.pack)->visible());
        EXPECT_EQ(count(a, c.pack), std::to_string(c.last - c.first + 1));
        press(a, c.pack);
        // Checked with no time passed: the tap walks over the stored files and ends the pack
        // within itself.
        EXPECT_TRUE(idle(a));
        EXPECT_EQ(status(a, c.pack), 2);
        EXPECT_EQ(a.shell->levelFlow().bulkdownloadprocessArray.size(), 0u);
        // Time for a stray request to reach the hosts before the list is found empty.
        a.advance(200);
        EXPECT_TRUE(hosts.seen().empty());
        // Storage outlives the launch, so each case removes its files before the next one starts.
        for (int n = c.first; n <= c.last; ++n) a.shell->levelFlow().Deleteleve2(n);
    }
}

TEST_F(LevelPacks, ASecondPackWaitsAndStartsWhenTheFirstEnds) {
    serve(11, 20);
    serve(21, 40);
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    // 14 of the 20 files are stored, which leaves 21 to 24, 39 and 40 to fetch.
    store(a, 25, 38);  // most of pack 2 is there already
    open(a);
    press(a, 1);
    press(a, 2);
    // The running pack stays at the head of the queue until it ends; the one that waits stands
    // behind it.
    EXPECT_EQ(ints(s.levelFlow().downloadQueArray), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(ints(s.levelFlow().bulkdownloadprocessArray), (std::vector<int64_t>{1, 2}));
    // The running pack keeps its row; the waiting one says it is on its way.
    EXPECT_EQ(s.levelFlow().download_limit, 1);
    EXPECT_EQ(status(a, 1), 3);
    EXPECT_EQ(status(a, 2), 3);

    waitFor(a, [&] { return s.levelFlow().download_limit == 2; });
    EXPECT_EQ(status(a, 1), 2);
    EXPECT_EQ(status(a, 2), 3);
    EXPECT_EQ(ints(s.levelFlow().downloadQueArray), std::vector<int64_t>{2});
    EXPECT_EQ(ints(s.levelFlow().bulkdownloadprocessArray), std::vector<int64_t>{2});
    waitFor(a, [&] { return idle(a); });
    std::vector<std::string> want = fetched(11, 20);
    // Stored levels are passed over without a request, and pack 2 asks for its first file after
    // the last of pack 1.
    for (int n : {21, 22, 23, 24, 39, 40}) want.push_back("primary /Game" + std::to_string(n));
    EXPECT_EQ(hosts.seen(), want);
    EXPECT_EQ(status(a, 2), 2);
    // The count takes in the 14 files stored before as well as the 6 just fetched.
    EXPECT_EQ(count(a, 2), "20");
    EXPECT_EQ(events(a, "LEVEL_BULK_DOWNLOAD"),
              (std::vector<std::string>{"level_bulk_download :1", "level_bulk_download :2"}));
}

TEST_F(LevelPacks, ALevelThatFailsMidPackIsSkippedAndNothingWaitsOnIt) {
    Signer stranger;
    struct Case {
        const char* what;
        bool onFallback;    // where level 14 lies (nowhere when bytes is empty)
        std::string bytes;  // what is served as Game14
        // The requests for level 14, in order. A 404 on the primary moves on to the fallback,
        // while a bad signature ends the attempt on the host that sent it.
        std::vector<std::string> asked14;
    } cases[] = {
        {"404 on both hosts", false, "", {"primary /Game14", "fallback /Game14"}},
        {"another key's signature", false, stranger.level(14), {"primary /Game14"}},
        {"bad signature from the fallback",
         true,
         stranger.level(14),
         {"primary /Game14", "fallback /Game14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        serve(11, 20);
        hosts.drop(14);
        // Level 14 was taken off the hosts just before, so it now lies on one host, or on neither
        // when there are no bytes.
        if (!c.bytes.empty()) hosts.put(!c.onFallback, 14, c.bytes);
        serve(21, 40);
        Launch& a = atHome();
        ShellRoot& s = *a.shell;
        // All of pack 2 but level 40 is stored, so one request is enough to show that the pack
        // behind the failure still ran.
        store(a, 21, 39);
        // The hosts keep their list through all cases. Remembering its length lets each comparison
        // look at the new requests alone.
        size_t before = hosts.seen().size();
        open(a);
        press(a, 1);
        press(a, 2);
        waitFor(a, [&] { return idle(a); });
        EXPECT_TRUE(a.logged("download of level 14 failed"));
        EXPECT_FALSE(a.storage->exists("Game14"));
        for (int n : {13, 15, 20, 40})
            EXPECT_TRUE(a.storage->exists("Game" + std::to_string(n))) << n;
        // Every level was asked once; 14 as its failure went.
        std::vector<std::string> want;
        for (int n = 11; n <= 20; ++n) {
            if (n == 14)
                want.insert(want.end(), c.asked14.begin(), c.asked14.end());
            else
                want.push_back("primary /Game" + std::to_string(n));
        }
        want.push_back("primary /Game40");
        auto seen = hosts.seen();
        EXPECT_EQ(std::vector<std::string>(seen.begin() + long(before), seen.end()), want);
        // Pack 1 offers its download again; pack 2 behind it finished.
        EXPECT_EQ(status(a, 1), 1);
        // Ten levels less the failed 14.
        EXPECT_EQ(count(a, 1), "9");
        EXPECT_FALSE(row(a, "delete_btn", 1)->visible());
        EXPECT_EQ(status(a, 2), 2);
        EXPECT_EQ(s.levelFlow().bulkdownloadprocessArray.size(), 0u);

        // Pressed again with level 14 on the host, only 14 is fetched.
        hosts.put(true, 14, signer.level(14));
        // Measured again, as the second press must add exactly one request.
        before = hosts.seen().size();
        press(a, 1);
        waitFor(a, [&] { return idle(a); });
        seen = hosts.seen();
        EXPECT_EQ(std::vector<std::string>(seen.begin() + long(before), seen.end()),
                  std::vector<std::string>{"primary /Game14"});
        EXPECT_EQ(status(a, 1), 2);
        // Clears the hosts and storage for the next case, in which pack 1 must again be fetched in
        // full.
        for (int n = 11; n <= 40; ++n) {
            hosts.drop(n);
            s.levelFlow().Deleteleve2(n);
        }
    }
}

TEST_F(LevelPacks, AFailureKeepsAFileThatAnotherRequestWroteMeanwhile) {
    serve(11, 20);
    hosts.drop(12);
    // The answer for level 12 is held back, so the test can act while the request is out. With the
    // file dropped, that answer will be a failure.
    hosts.hold(12);
    Launch& a = atHome();
    open(a);
    press(a, 1);
    // The request must have reached the host before the file is written; otherwise the pack would
    // find level 12 stored and not ask for it.
    waitFor(a, [&] { return hosts.asked("primary /Game12"); });
    // The level page fetched level 12 while the pack's request was out.
    ASSERT_TRUE(a.storage->writeBytes("Game12", signer.level(12)));
    hosts.release(12);
    waitFor(a, [&] { return idle(a); });
    EXPECT_TRUE(a.logged("download of level 12 failed"));
    EXPECT_TRUE(a.storage->exists("Game12"));
    // Nine levels came from the pack and one from elsewhere: the count goes by what is in storage,
    // not by downloads that succeeded.
    EXPECT_EQ(count(a, 1), "10");
}

TEST_F(LevelPacks, TheHomeScreenDropsThePacksWaitingBehindTheRunningOne) {
    serve(11, 20);
    // Packs 2 and 3 are on the host as well, so if they were started wrongly their requests would
    // succeed and be seen.
    serve(21, 60);
    // Keeps pack 1 on its first file, so that it is still running during all the moves between
    // screens.
    hosts.hold(11);
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    s.gotoPosition("gameselection");
    open(a);
    press(a, 1);
    press(a, 2);
    press(a, 3);
    EXPECT_EQ(ints(s.levelFlow().downloadQueArray), (std::vector<int64_t>{1, 2, 3}));
    a.tap(popup(a)->child("closeBtn"));
    a.tap(s.panel("hme"));
    a.advance(100);
    ASSERT_EQ(s.positionLabel(), "title1");
    EXPECT_FALSE(popup(a)->visible());
    // The head of the queue is the pack being fetched and stays; 2 and 3 behind it are gone.
    EXPECT_EQ(ints(s.levelFlow().downloadQueArray), std::vector<int64_t>{1});
    EXPECT_EQ(ints(s.levelFlow().bulkdownloadprocessArray), std::vector<int64_t>{1});
    hosts.release(11);
    // The pack being fetched runs on while the player moves between screens.
    a.tap(s.panel("play_mc"));
    waitFor(a, [&] { return idle(a); });
    // An exact list, so it also shows that neither dropped pack asked for anything.
    EXPECT_EQ(hosts.seen(), fetched(11, 20));
    EXPECT_FALSE(a.storage->exists("Game21"));
    open(a);
    EXPECT_EQ(status(a, 1), 2);
    // The dropped packs no longer say they are on their way but offer their download again.
    EXPECT_EQ(status(a, 2), 1);
    EXPECT_EQ(status(a, 3), 1);
}

TEST_F(LevelPacks, DeletingPackThreeRemovesExactlyItsFiles) {
    struct Case {
        const char* what;
        bool switchOff;      // level_delete_conform: no question asked
        const char* answer;  // the confirmation's button, or none
        bool deleted;
    } cases[] = {
        {"asked, yes", false, "yes_btn", true},
        {"asked, no", false, "no_btn", false},
        {"switched off", true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = atHome();
        ShellRoot& s = *a.shell;
        // Pack 3 is levels 41 to 60. Two more files on either side show whether the deletion keeps
        // to its bounds.
        store(a, 39, 62);
        // 41 and 60 are the pack's edges, 40 and 61 their neighbours outside. A bound that is off
        // by one would show in this list too.
        for (int n : {40, 41, 50, 60, 61}) s.levelFlow().download_completedArr.push(Value(n));
        s.levelFlow().level_delete_conform = c.switchOff;
        // This grid page has levels 40 and 41 side by side, one outside the pack and one inside,
        // for the icon checks at the end.
        s.levelFlow().Fframe = 3;  // levels 31-45
        s.gotoPosition("gameselection");
        open(a);
        ASSERT_EQ(status(a, 3), 2);
        a.tap(row(a, "delete_btn", 3));
        // Tells the confirmation that a whole pack is meant and which one, so it shows txt5 in
        // place of txt1.
        EXPECT_TRUE(s.levelFlow().bulk_delete);
        EXPECT_EQ(s.levelFlow().bulk_delete_num, 3);
        VisualPtr ask = s.panel("level_delete_popup");
        // With the switch on there is no question, and the files are already gone when the tap
        // returns.
        EXPECT_EQ(ask->visible(), c.answer != nullptr);
        if (c.answer) {
            EXPECT_TRUE(ask->child("txt5")->visible());
            EXPECT_FALSE(ask->child("txt1")->visible());
            a.tap(ask->child(c.answer));
            EXPECT_FALSE(ask->visible());
        }
        for (int n = 39; n <= 62; ++n) {
            bool inPack = n >= 41 && n <= 60;
            EXPECT_EQ(a.storage->exists("Game" + std::to_string(n)), !(inPack && c.deleted)) << n;
        }
        std::vector<int64_t> left =
            c.deleted ? std::vector<int64_t>{40, 61} : std::vector<int64_t>{40, 41, 50, 60, 61};
        EXPECT_EQ(ints(s.levelFlow().download_completedArr), left);
        // The record must hold the same list as the live array, or the deleted levels would come
        // back with the next start.
        EXPECT_EQ(ints(s.sharedobj3.get("download_completedArr")), left);
        EXPECT_EQ(status(a, 3), c.deleted ? 1 : 2);
        EXPECT_EQ(count(a, 3), c.deleted ? "0" : "20");
        EXPECT_EQ(bar(a, 3), c.deleted ? 1 : 20);
        EXPECT_EQ(row(a, "delete_btn", 3)->visible(), !c.deleted);
        EXPECT_EQ(status(a, 2), 1);  // 39 and 40 of pack 2 stay as they were
        EXPECT_EQ(count(a, 2), "2");
        // The grid shows the deleted levels as downloadable once the popup closes.
        a.tap(popup(a)->child("closeBtn"));
        EXPECT_FALSE(s.levelFlow().bulk_delete);
        // Frame 1 of the icon offers the level for download, frame 3 shows it as stored.
        EXPECT_EQ(s.levelFlow().downloadIcon(41)->currentFrame(), c.deleted ? 1 : 3);
        EXPECT_EQ(s.levelFlow().downloadIcon(40)->currentFrame(), 3);
        for (int n = 39; n <= 62; ++n) s.levelFlow().Deleteleve2(n);
        s.MainStorage();
    }
}

TEST_F(LevelPacks, UntickingTheBoxKeepsCompletedLevelsFilesAcrossAStart) {
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    open(a);
    VisualPtr box = popup(a)->child("chk_box");
    // Frame 2 is ticked and frame 1 unticked; a fresh player starts with it ticked.
    EXPECT_EQ(box->currentFrame(), 2);
    a.tap(box);
    EXPECT_FALSE(s.levelFlow().completed_levels_delete);
    EXPECT_EQ(box->currentFrame(), 1);
    // Written when the popup closes.
    EXPECT_NE(readRecord("brisvane.conf").get("completed_levels_delete"), Value(false));
    a.tap(popup(a)->child("closeBtn"));
    EXPECT_EQ(readRecord("brisvane.conf").get("completed_levels_delete"), Value(false));

    Launch& b = atHome();
    ShellRoot& t = *b.shell;
    EXPECT_FALSE(t.levelFlow().completed_levels_delete);
    store(b, 12, 13);
    // Level 12 stands as completed earlier; the two lines below then complete level 13, the moment
    // at which older completed files may be cleared.
    t.levelFlow().DeleteCheckArray.push(Value(12));
    t.ssst = 13;
    t.shared_object(13);
    EXPECT_TRUE(b.storage->exists("Game12"));
    EXPECT_TRUE(b.storage->exists("Game13"));

    // Ticked again, the next completion clears the other completed level.
    t.levelFlow().Downloadlevelpopup();
    b.tap(popup(b)->child("chk_box"));
    EXPECT_TRUE(t.levelFlow().completed_levels_delete);
    b.tap(popup(b)->child("closeBtn"));
    t.ssst = 13;
    t.shared_object(13);
    // The level just completed keeps its file; the one completed before it goes.
    EXPECT_FALSE(b.storage->exists("Game12"));
    EXPECT_TRUE(b.storage->exists("Game13"));
}

TEST_F(LevelPacks, OfflineThePopupSaysSoAndAPressFetchesNothing) {
    serve(11, 20);
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    open(a);
    VisualPtr note = popup(a)->child("txtInfo1");
    EXPECT_FALSE(note->visible());
    // Reports the lost connection directly, without waiting for a probe to fail. The open popup
    // must follow at once.
    s.economy().onConnection(false);
    EXPECT_TRUE(note->visibleOnStage());
    press(a, 1);
    // The press must leave no trace: no queue entry, no changed row and no analytics event, so
    // nothing starts by itself later.
    EXPECT_TRUE(idle(a));
    EXPECT_EQ(s.levelFlow().bulkdownloadprocessArray.size(), 0u);
    EXPECT_EQ(status(a, 1), 1);
    EXPECT_TRUE(events(a, "LEVEL_BULK_DOWNLOAD").empty());
    a.advance(200);
    EXPECT_TRUE(hosts.seen().empty());
    // A refresh while offline keeps the note; the network back hides it,
    // and the same button now fetches the pack.
    a.tap(popup(a)->child("nextBtn"));
    a.tap(popup(a)->child("prevBtn"));
    EXPECT_TRUE(popup(a)->child("txtInfo1")->visible());
    s.economy().onConnection(true);
    EXPECT_FALSE(popup(a)->child("txtInfo1")->visible());
    press(a, 1);
    waitFor(a, [&] { return idle(a); });
    EXPECT_EQ(status(a, 1), 2);
}

TEST_F(LevelPacks, EveryTextOfThePopupSpeaksTheLanguageChosenMeanwhile) {
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    // Opened once in English and closed again, so the texts have already been set in one language
    // and must be set anew in the other.
    open(a);
    a.tap(popup(a)->child("closeBtn"));
    s.levelFlow().selectlangugeFun2(5);  // german
    s.levelFlow().Titlecontinuefun15();
    // The offline note is one of the texts checked, and this brings it up.
    s.economy().onConnection(false);
    open(a);
    std::vector<std::string> page1 = {"h_txt1", "conform_txt1", "txt6", "txtInfo1"};
    for (int k = 1; k <= 5; ++k) page1.push_back("p_txt" + std::to_string(k));
    for (const auto& t : page1) EXPECT_EQ(popup(a)->child(t)->currentLabel(), "german") << t;
    // The row's state is a frame of down_text, and its wording sits one level deeper in mc, so
    // both can change independently.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(row(a, "down_text", k)->child("mc")->currentLabel(), "german");
    a.tap(popup(a)->child("nextBtn"));
    for (const char* t : {"h_txt2", "conform_txt2", "txt7", "txt8"})
        EXPECT_EQ(popup(a)->child(t)->currentLabel(), "german") << t;
}

TEST_F(LevelPacks, ThePagesTurnWithinTheirBoundsAndKeepThePackRows) {
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    store(a, 11, 20);
    open(a);
    EXPECT_EQ(s.levelFlow().page_num, 1);
    // On the first page the button does not exist, as opposed to being hidden, so the lookup gives
    // null.
    EXPECT_FALSE(popup(a)->child("prevBtn"));
    a.tap(popup(a)->child("nextBtn"));
    EXPECT_EQ(popup(a)->currentFrame(), 2);
    EXPECT_EQ(s.levelFlow().page_num, 2);
    EXPECT_TRUE(popup(a)->child("h_txt2")->visibleOnStage());
    EXPECT_FALSE(popup(a)->child("nextBtn"));
    // Called directly because page 2 has no button for it.
    s.levelFlow().Downloadlevel_next();  // no page past the last
    EXPECT_EQ(popup(a)->currentFrame(), 2);
    a.tap(popup(a)->child("prevBtn"));
    EXPECT_EQ(s.levelFlow().page_num, 1);
    // The rows of page 1 are built again on the way back and must show the stored pack as before.
    EXPECT_EQ(status(a, 1), 2);
    EXPECT_TRUE(row(a, "delete_btn", 1)->visible());
    // The home screen puts it back on its first page.
    a.tap(popup(a)->child("nextBtn"));
    a.tap(popup(a)->child("closeBtn"));
    s.gotoPosition("title1");
    open(a);
    EXPECT_EQ(popup(a)->currentFrame(), 1);
}

}  // namespace
}  // namespace bv::test
