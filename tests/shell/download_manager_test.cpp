// The download manager's single-level way: the grid's download icons, the
// queue fetching one signed level file at a time from loopback hosts, the
// two confirmations with their switches, deletion and the no-internet popup.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "runtime/stage.h"
#include "tests/shell/support/level_hosts.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Drives the level select's download icons against two local hosts and checks what ends up in
// storage, in the queue and on the icons. A test signs level files with `signer`, puts them on a
// host, opens a grid page with `atLevelSelect`, taps, and lets `waitFor` run the requests to their
// end. Hosts and signer belong to the test, so they serve each launch in it, and the list of
// requests seen grows across launches. Stored files and saved switches also survive a relaunch,
// which is why looping tests clean up after each case.
class DownloadManager : public ShellTest {
protected:
    Signer signer;
    Hosts hosts;

    Launch& atLevelSelect(int page = 1) {
        Launch& a = relaunch(realAssets());
        // The signer's public key is what the app checks level files against, so files from this
        // signer are accepted and those from another are refused. Key and hosts are set before
        // `start`.
        a.settings.setText("modulePublicKey", signer.publicHex());
        a.settings.setText("server_path", hosts.primary.url("/"));
        a.settings.setText("new_server_path", hosts.fallback.url("/"));
        a.settings.setText("probePage", hosts.primary.url("/probe"));
        a.start();
        a.toHome();
        a.dismissStartPopups();
        // Taps made while the connection still counts as failed would bring up the no-internet
        // popup instead of queueing, so the probe has to succeed first.
        waitFor(a, [&] { return !a.shell->economy().isNetworkFailed; });
        showPage(a, page);
        return a;
    }
    void showPage(Launch& a, int page) {
        ShellRoot& s = *a.shell;
        // The page is chosen before the screen is entered, since entering is what brings the grid
        // to it. The cases in this file have level 15 on page 1, 16 on page 2 and 91 on page 7.
        s.levelFlow().Fframe = page;
        s.gotoPosition("gameselection");
        ASSERT_EQ(s.levelFlow().grid()->currentFrame(), page);
    }
    // Gives the frame of a level's icon: 1 offers the download, 2 is queued, 3 is stored and 4 is
    // shipped with the game. A level without an icon gives 0, which matches none of them.
    int icon(Launch& a, int n) {
        VisualPtr d = a.shell->levelFlow().downloadIcon(n);
        return d ? d->currentFrame() : 0;
    }
    void tapIcon(Launch& a, int n) { a.tap(a.shell->levelFlow().downloadIcon(n)); }
    void tapIn(Launch& a, const std::string& popup, const std::string& child) {
        a.tap(a.shell->panel(popup)->child(child));
    }
    // Lets the queue's requests run until done() holds.
    void waitFor(Launch& a, const std::function<bool()>& done) {
        // Each round moves the app's clock by 50 and then, if a request is open, gives the sockets
        // real time. The 200 rounds bound a fetch that hangs. The assertion after the loop marks
        // the test as failed but leaves only this helper, so the caller's next lines still run.
        for (int i = 0; i < 200 && !done(); ++i) {
            a.advance(50);
            if (a.http.busy()) pumpUntil(a.http, done, 200);
        }
        ASSERT_TRUE(done());
    }
    std::vector<std::string> levelDownloadItems(Launch& a) {
        std::vector<std::string> items;
        for (const auto& e : a.fakes.analytics->events())
            if (e.name == "LEVEL_DOWNLOAD") {
                EXPECT_EQ(e.params.at("CONTENT_TYPE"), "LEVEL_DOWNLOAD");
                items.push_back(e.params.at("ITEM_ID"));
            }
        return items;
    }
    // Counts over the whole sound log, so a test compares against a count taken earlier rather
    // than expecting an exact number.
    size_t clicks(Launch& a) {
        const auto& log = a.sound.log();
        return size_t(std::count_if(log.begin(), log.end(), [](const SoundEvent& e) {
            return e.type == SoundEvent::Type::Play && e.name == "clickingSnd";
        }));
    }
    static std::vector<int64_t> ints(const Value& list) {
        std::vector<int64_t> out;
        for (size_t i = 0; i < list.size(); ++i) out.push_back(list.at(i).asInt());
        return out;
    }
};

// The stored file decides before the lists do: level 14 is queued and yet shows as stored, and
// level 15 is listed as completed but offers its download because its file is missing.
TEST_F(DownloadManager, IconsShowEachLevelsState) {
    Launch& a = atLevelSelect();
    ShellRoot& s = *a.shell;
    for (int n : {11, 14, 91})
        ASSERT_TRUE(a.storage->writeBytes("Game" + std::to_string(n), signer.level(n)));
    for (int n : {12, 14}) s.levelFlow().download_progressArr.push(Value(n));
    s.levelFlow().download_completedArr.push(Value(15));  // listed, but its file has gone since
    struct Case {
        int page, level, variant;
    } cases[] = {
        {1, 3, 4},  {1, 10, 4},  // shipped with the game
        {1, 11, 3},              // stored
        {1, 12, 2},              // queued
        {1, 13, 1}, {1, 15, 1},  // no file
        {1, 14, 3},              // queued, but its file is there
        {7, 91, 3}, {7, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The icon is first set to a frame that differs from the expected one, 1 where 2 is
        // expected and 2 otherwise. The check can then pass only if `levelinitialState` repaints
        // it.
        s.levelFlow().drawGridPage(c.page);
        // A stale variant is painted over.
        if (VisualPtr d = s.levelFlow().downloadIcon(c.level))
            d->gotoAndStop(c.variant == 2 ? 1 : 2);
        s.levelFlow().levelinitialState();
        EXPECT_EQ(s.levelFlow().pageNumber, c.page);
        EXPECT_EQ(icon(a, c.level), c.variant);
    }
}

TEST_F(DownloadManager, ConfirmedTapsQueueLevelsAndFetchThemOneAtATime) {
    hosts.put(true, 11, signer.level(11));
    hosts.put(true, 12, signer.level(12));
    Launch& a = atLevelSelect();
    ShellRoot& s = *a.shell;
    // Gives level 11 a version to be recorded with its download. Level 12 gets none, so after the
    // fetches `L` holds 4 for the first and 1 for the second.
    s.levelFlow().LevelVersionCheck[11] = 4;

    tapIcon(a, 11);
    VisualPtr ask = s.panel("level_load_popup");
    ASSERT_TRUE(ask->visibleOnStage());
    EXPECT_EQ(ask->child("chk_box")->currentFrame(), 1);
    // Opening the question only notes the level in `d_level_num`; it joins the queue when the
    // answer is yes.
    EXPECT_TRUE(s.levelFlow().download_progressArr.size() == 0);
    EXPECT_EQ(s.levelFlow().d_level_num, 11);
    tapIn(a, "level_load_popup", "yes_btn");
    EXPECT_FALSE(ask->visible());
    EXPECT_TRUE(s.levelFlow().leveldownload_proccesing);
    EXPECT_EQ(s.levelFlow().level_download, 11);
    EXPECT_EQ(icon(a, 11), 2);

    // A second tap while the first runs only joins the queue.
    tapIcon(a, 12);
    tapIn(a, "level_load_popup", "yes_btn");
    // The level being fetched stays in the queue until it is finished, so both are listed while
    // `level_download` still names 11.
    EXPECT_EQ(ints(s.levelFlow().download_progressArr), (std::vector<int64_t>{11, 12}));
    EXPECT_EQ(s.levelFlow().level_download, 11);
    EXPECT_EQ(icon(a, 12), 2);

    waitFor(a, [&] {
        return s.levelFlow().download_progressArr.size() == 0 &&
               !s.levelFlow().leveldownload_proccesing;
    });
    EXPECT_TRUE(a.storage->exists("Game11"));
    EXPECT_TRUE(a.storage->exists("Game12"));
    EXPECT_EQ(icon(a, 11), 3);
    EXPECT_EQ(icon(a, 12), 3);
    EXPECT_EQ(ints(s.levelFlow().download_completedArr), (std::vector<int64_t>{11, 12}));
    EXPECT_EQ(ints(s.sharedobj3.get("download_completedArr")), (std::vector<int64_t>{11, 12}));
    EXPECT_EQ(s.levelFlow().L[11], 4);
    EXPECT_EQ(s.levelFlow().L[12], 1);
    // The order shows that one file was fetched after the other, and that the fallback host is
    // left alone when the primary one has the file.
    EXPECT_EQ(hosts.seen(), (std::vector<std::string>{"primary /Game11", "primary /Game12"}));
    EXPECT_EQ(levelDownloadItems(a),
              (std::vector<std::string>{"level_download :11", "level_download :12"}));

    // What was fetched is there at the next start; the queue is not.
    Launch& b = relaunch(realAssets());
    b.start();
    b.toHome();
    EXPECT_EQ(ints(b.shell->levelFlow().download_completedArr), (std::vector<int64_t>{11, 12}));
    EXPECT_EQ(b.shell->levelFlow().download_progressArr.size(), 0u);
}

TEST_F(DownloadManager, TheFallbackHostServesAfterA404) {
    hosts.put(false, 21, signer.level(21));
    Launch& a = atLevelSelect(2);
    ShellRoot& s = *a.shell;
    // With this switch on, a tap queues the level without the question.
    s.levelFlow().level_download_conform = true;
    tapIcon(a, 21);
    EXPECT_FALSE(s.panel("level_load_popup")->visible());
    waitFor(a, [&] { return !s.levelFlow().leveldownload_proccesing; });
    EXPECT_TRUE(a.storage->exists("Game21"));
    EXPECT_EQ(icon(a, 21), 3);
    // Level 21 is on the fallback host alone, so the primary one is asked first and answers 404.
    // Two requests still make one download, and one analytics event.
    EXPECT_EQ(hosts.seen(), (std::vector<std::string>{"primary /Game21", "fallback /Game21"}));
    EXPECT_EQ(levelDownloadItems(a), std::vector<std::string>{"level_download :21"});
}

// The tick and the answer are independent: the switch is stored when the box is tapped, even
// though the answer that follows is no.
TEST_F(DownloadManager, TickingTheBoxAndAnsweringNoDownloadsNothingButStopsTheQuestion) {
    hosts.put(true, 13, signer.level(13));
    Launch& a = atLevelSelect();
    ShellRoot& s = *a.shell;
    tapIcon(a, 13);
    tapIn(a, "level_load_popup", "chk_box");
    EXPECT_EQ(s.panel("level_load_popup")->child("chk_box")->currentFrame(), 2);
    EXPECT_TRUE(s.levelFlow().level_download_conform);
    tapIn(a, "level_load_popup", "no_btn");
    EXPECT_FALSE(s.panel("level_load_popup")->visible());
    EXPECT_EQ(s.levelFlow().download_progressArr.size(), 0u);
    EXPECT_EQ(icon(a, 13), 1);
    a.advance(200);
    EXPECT_TRUE(hosts.seen().empty());

    // The switch is saved at once and holds at the next start.
    Launch& b = relaunch(realAssets());
    b.settings.setText("modulePublicKey", signer.publicHex());
    b.settings.setText("server_path", hosts.primary.url("/"));
    b.settings.setText("probePage", hosts.primary.url("/probe"));
    b.start();
    b.toHome();
    b.dismissStartPopups();
    waitFor(b, [&] { return !b.shell->economy().isNetworkFailed; });
    ShellRoot& t = *b.shell;
    EXPECT_TRUE(t.levelFlow().level_download_conform);
    showPage(b, 1);
    tapIcon(b, 13);
    EXPECT_FALSE(t.panel("level_load_popup")->visible());
    EXPECT_EQ(icon(b, 13), 2);
    waitFor(b, [&] { return !t.levelFlow().leveldownload_proccesing; });
    EXPECT_TRUE(b.storage->exists("Game13"));
    EXPECT_EQ(icon(b, 13), 3);

    // Unticking it brings the question back.
    t.levelFlow().downloadIcon(14)->gotoAndStop(1);
    // The popup is called up directly because a tap on the icon would skip it while the switch is
    // on. The box must show its ticked frame, taken from the saved switch.
    t.levelFlow().level_load_popupshow();
    EXPECT_EQ(t.panel("level_load_popup")->child("chk_box")->currentFrame(), 2);
    tapIn(b, "level_load_popup", "chk_box");
    EXPECT_FALSE(t.levelFlow().level_download_conform);
    EXPECT_EQ(t.sharedobj3.get("level_download_conform").asBool(), false);
}

TEST_F(DownloadManager, TapsOnQueuedShippedOrAlreadyStoredLevelsQueueNothing) {
    Launch& a = atLevelSelect();
    ShellRoot& s = *a.shell;
    s.levelFlow().level_download_conform = true;
    s.levelFlow().download_progressArr.push(Value(12));
    // Queue and flag are set by hand, so the app believes a fetch is running although none was
    // started. That is why the hosts must have seen no request at the end.
    s.levelFlow().leveldownload_proccesing = true;  // 12 is being fetched
    s.levelFlow().levelinitialState();
    // 14's file appears after the icons were painted.
    ASSERT_TRUE(a.storage->writeBytes("Game14", signer.level(14)));
    size_t clicks = this->clicks(a);
    for (int n : {3, 12, 14}) {
        SCOPED_TRACE(n);
        // Level 14's icon still offers a download, as it was painted before the file appeared. The
        // tap therefore has to look at the storage itself, and must neither fetch the file again
        // nor take the tap as a wish to delete it.
        tapIcon(a, n);
        EXPECT_FALSE(s.panel("level_load_popup")->visible());
        EXPECT_FALSE(s.panel("level_delete_popup")->visible());
    }
    // Each of the three taps must still click, so that it is felt even where nothing follows.
    EXPECT_GE(this->clicks(a), clicks + 3);
    EXPECT_EQ(ints(s.levelFlow().download_progressArr), std::vector<int64_t>{12});
    EXPECT_TRUE(a.storage->exists("Game14"));
    a.advance(200);
    EXPECT_TRUE(hosts.seen().empty());
}

TEST_F(DownloadManager, DeletingAStoredLevelAsksFirstUnlessSwitchedOff) {
    struct Case {
        const char* what;
        bool switchOn;
        const char* answer;  // the button tapped on the confirmation, or none
        bool deleted;
    } cases[] = {
        {"asked, yes", false, "yes_btn", true},
        {"asked, no", false, "no_btn", false},
        {"switched off", true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = atLevelSelect(2);
        ShellRoot& s = *a.shell;
        ASSERT_TRUE(a.storage->writeBytes("Game20", signer.level(20)));
        s.levelFlow().download_completedArr.push(Value(20));
        // Level 22 is listed beside 20 to show that a deletion takes out the tapped level and
        // leaves the others in the list.
        s.levelFlow().download_completedArr.push(Value(22));
        s.levelFlow().level_delete_conform = c.switchOn;
        s.levelFlow().levelinitialState();
        ASSERT_EQ(icon(a, 20), 3);
        tapIcon(a, 20);
        VisualPtr ask = s.panel("level_delete_popup");
        // The question appears exactly in the cases that name a button to answer it with. With the
        // switch on, the tap deletes at once.
        EXPECT_EQ(ask->visible(), c.answer != nullptr);
        if (c.answer) {
            EXPECT_TRUE(ask->child("txt1")->visible());
            EXPECT_FALSE(ask->child("txt5")->visible());
            EXPECT_EQ(ask->child("chk_box")->currentFrame(), 1);
            tapIn(a, "level_delete_popup", c.answer);
            EXPECT_FALSE(ask->visible());
        }
        EXPECT_EQ(a.storage->exists("Game20"), !c.deleted);
        EXPECT_EQ(icon(a, 20), c.deleted ? 1 : 3);
        std::vector<int64_t> left =
            c.deleted ? std::vector<int64_t>{22} : std::vector<int64_t>{20, 22};
        EXPECT_EQ(ints(s.levelFlow().download_completedArr), left);
        // The saved list must equal the one in memory after either answer, or a deleted level
        // would be listed again at the next start.
        EXPECT_EQ(ints(s.sharedobj3.get("download_completedArr")),
                  ints(s.levelFlow().download_completedArr));
        // The next case starts from nothing stored.
        for (int n : {20, 22}) s.levelFlow().Deletelevel(n);
        // The deletions are written out, because the next case relaunches on the same storage.
        s.MainStorage();
    }
}

TEST_F(DownloadManager, TheDeleteBoxIsSavedAtOnceAndThePackWordingShowsForPacks) {
    Launch& a = atLevelSelect(2);
    ShellRoot& s = *a.shell;
    ASSERT_TRUE(a.storage->writeBytes("Game25", signer.level(25)));
    s.levelFlow().levelinitialState();
    tapIcon(a, 25);
    tapIn(a, "level_delete_popup", "chk_box");
    EXPECT_TRUE(s.levelFlow().level_delete_conform);
    tapIn(a, "level_delete_popup", "no_btn");
    EXPECT_TRUE(a.storage->exists("Game25"));
    Launch& b = relaunch(realAssets());
    b.start();
    b.toHome();
    EXPECT_TRUE(b.shell->levelFlow().level_delete_conform);

    // The same popup serves single levels and packs, and `bulk_delete` picks the wording: `txt1`
    // for one level, `txt5` for a pack. The box is shared as well and shows the tick saved by the
    // earlier launch.
    b.shell->levelFlow().bulk_delete = true;
    b.shell->levelFlow().level_delete_popupshow();
    VisualPtr ask = b.shell->panel("level_delete_popup");
    EXPECT_FALSE(ask->child("txt1")->visible());
    EXPECT_TRUE(ask->child("txt5")->visible());
    EXPECT_EQ(ask->child("chk_box")->currentFrame(), 2);
}

// Being offline comes before the question, so the result is the same with the switch on or off:
// the popup shows, the queue stays empty and the icon keeps offering the download.
TEST_F(DownloadManager, OfflineATapShowsTheNoInternetPopupAndQueuesNothing) {
    for (bool switchOn : {false, true}) {
        SCOPED_TRACE(switchOn ? "asks no question" : "asks first");
        Launch& a = atLevelSelect();
        ShellRoot& s = *a.shell;
        s.levelFlow().level_download_conform = switchOn;
        // The launch has already waited for a working connection, so the loss is reported to the
        // economy by hand.
        s.economy().onConnection(false);
        tapIcon(a, 15);
        VisualPtr note = s.panel("nointernet_popup");
        ASSERT_TRUE(note->visibleOnStage());
        EXPECT_TRUE(note->child("txtInfo1")->visible());
        EXPECT_FALSE(s.panel("level_load_popup")->visible());
        EXPECT_EQ(s.levelFlow().download_progressArr.size(), 0u);
        EXPECT_EQ(icon(a, 15), 1);
        tapIn(a, "nointernet_popup", "close_btn");
        EXPECT_FALSE(note->visible());
        // Back online the popup is no longer shown.
        s.economy().onConnection(true);
        // Calling the popup while online does nothing, so a late call cannot bring it back.
        s.levelFlow().nointernet_popup_show();
        EXPECT_FALSE(note->visible());
    }
    EXPECT_TRUE(hosts.seen().empty());
}

TEST_F(DownloadManager, ALevelThatCannotBeHadLeavesTheQueueAndTheNextOneGoesOn) {
    Signer stranger;
    std::string tampered = signer.level(16);
    // An exclusive or with a nonzero value always changes the byte, so the file keeps its length
    // but no longer matches its signature.
    tampered[tampered.size() / 2] ^= 0x5a;
    struct Case {
        const char* what;
        std::string bytes;  // on the primary host; empty: on neither host
        const char* logged;
    } cases[] = {
        {"tampered", tampered, "download of level 16 failed: refused"},
        {"another key", stranger.level(16), "download of level 16 failed: refused"},
        {"on neither host", "", "download of level 16 failed: status 404"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case without bytes puts nothing up for level 16, so both hosts answer 404. In the
        // other two the file does arrive and is refused on its signature.
        if (!c.bytes.empty()) hosts.put(true, 16, c.bytes);
        hosts.put(true, 17, signer.level(17));
        Launch& a = atLevelSelect(2);
        ShellRoot& s = *a.shell;
        s.levelFlow().level_download_conform = true;
        tapIcon(a, 16);
        tapIcon(a, 17);
        EXPECT_EQ(ints(s.levelFlow().download_progressArr), (std::vector<int64_t>{16, 17}));
        waitFor(a, [&] {
            return s.levelFlow().download_progressArr.size() == 0 &&
                   !s.levelFlow().leveldownload_proccesing;
        });
        // A refused file must not reach the storage, where its mere presence would make the icon
        // show the level as stored.
        EXPECT_FALSE(a.storage->exists("Game16"));
        EXPECT_TRUE(a.logged(c.logged));
        // The failed level offers its download again; the one behind it came.
        EXPECT_EQ(icon(a, 16), 1);
        EXPECT_TRUE(a.storage->exists("Game17"));
        EXPECT_EQ(icon(a, 17), 3);
        EXPECT_EQ(ints(s.levelFlow().download_completedArr), std::vector<int64_t>{17});
        // The failed level is left out of the analytics, so an event stands for a file that was
        // kept.
        EXPECT_EQ(levelDownloadItems(a), std::vector<std::string>{"level_download :17"});
        // Asked again once the host has a good file, it comes.
        hosts.put(true, 16, signer.level(16));
        // A failure leaves no mark that blocks another try: the icon is back at frame 1, and the
        // same tap queues the level again.
        tapIcon(a, 16);
        waitFor(a, [&] {
            return s.levelFlow().download_progressArr.size() == 0 &&
                   !s.levelFlow().leveldownload_proccesing;
        });
        EXPECT_EQ(icon(a, 16), 3);
        // The next case starts from nothing stored and nothing served.
        for (int n : {16, 17}) {
            hosts.drop(n);
            s.levelFlow().Deletelevel(n);
        }
        s.MainStorage();
    }
}

TEST_F(DownloadManager, AFailureKeepsTheFileTheLevelPageWroteMeanwhile) {
    Launch& a = atLevelSelect(2);
    ShellRoot& s = *a.shell;
    s.levelFlow().level_download_conform = true;
    // Holding the reply keeps the request open, which gives the test time to change the storage
    // while the fetch is under way.
    hosts.hold(18);  // on neither host: the request will fail
    tapIcon(a, 18);
    // The request must have reached the host before the file is written. Written earlier, the file
    // could be found by the tap, and no fetch would be running to fail.
    waitFor(a, [&] { return hosts.asked("primary /Game18"); });
    // Meanwhile the level page fetched level 18 itself.
    ASSERT_TRUE(a.storage->writeBytes("Game18", signer.level(18)));
    hosts.release(18);
    waitFor(a, [&] { return !s.levelFlow().leveldownload_proccesing; });
    EXPECT_TRUE(a.logged("download of level 18 failed"));
    EXPECT_TRUE(a.storage->exists("Game18"));
    // The icon follows the file that is there, not the failed request, so it shows stored.
    // Clearing up after the failure must therefore leave a file alone that came from elsewhere.
    EXPECT_EQ(icon(a, 18), 3);
    EXPECT_EQ(s.levelFlow().download_progressArr.size(), 0u);
}

}  // namespace
}  // namespace bv::test
