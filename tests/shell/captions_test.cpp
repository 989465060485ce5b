// What the screens say has to be true whatever the player did: the note
// under Play (offline by settings, no connection, or nothing while online),
// the download popup's note, the gift button's note, the level select's end
// page, the beginner's promise, and what a run without a level host writes to
// the log.
#include <gtest/gtest.h>

#include "runtime/stage.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "tests/shell/support/level_hosts.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

class Captions : public ShellTest {
protected:
    Hosts hosts;

    void SetUp() override {
        ShellTest::SetUp();
        // The words themselves are looked at here.
        ASSERT_TRUE(strings().loadDir(realAssets() + "/strings"));
    }
    void TearDown() override {
        strings().setCurrent("english");
        ShellTest::TearDown();
    }
    // host: a level host is set; probe: the network answers.
    Launch& home(bool host, bool probe) {
        Launch& a = relaunch(realAssets());
        if (host) a.settings.setText("server_path", hosts.primary.url("/"));
        if (probe) a.settings.setText("probePage", hosts.primary.url("/probe"));
        a.start();
        a.toHome();
        a.dismissStartPopups();
        // The monitor's first answer has come.
        for (int i = 0; i < 300 && a.shell->isNetworkFailed == probe; ++i) {
            a.advance(20);
            if (a.http.busy())
                pumpUntil(
                    a.http, [&] { return a.shell->isNetworkFailed != probe; }, 100);
        }
        EXPECT_EQ(a.shell->isNetworkFailed, !probe);
        return a;
    }
    std::string words(const VisualPtr& v) { return v ? v->shownText() : std::string(); }
};

TEST_F(Captions, TheNoteUnderPlaySaysOfflineBySettingsNoConnectionOrNothing) {
    struct Case {
        const char* what;
        bool host, probe;
        bool bySettings, noConnection;
    } cases[] = {
        {"no level host is set", false, false, true, false},
        {"no level host, but a network", false, true, true, false},
        {"a host and no network", true, false, false, true},
        {"a host and a network", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = home(c.host, c.probe);
        ShellRoot& s = *a.shell;
        for (const char* screen : {"title1", "gameselection"}) {
            SCOPED_TRACE(screen);
            s.gotoPosition(screen);
            EXPECT_EQ(s.panel("offlinemode")->visibleOnStage(), c.bySettings);
            EXPECT_EQ(s.panel("nonetmode")->visibleOnStage(), c.noConnection);
        }
    }
}

TEST_F(Captions, TheNoteFollowsTheNetworkAsItComesAndGoes) {
    Launch& a = home(true, true);
    ShellRoot& s = *a.shell;
    EXPECT_FALSE(s.panel("nonetmode")->visible());
    s.onConnection(false);
    EXPECT_TRUE(s.panel("nonetmode")->visibleOnStage());
    EXPECT_FALSE(s.panel("offlinemode")->visible());
    s.onConnection(true);
    EXPECT_FALSE(s.panel("nonetmode")->visible());
}

TEST_F(Captions, TheOfflineNoteNamesNoLevelsSoMoreOnTheDeviceKeepItTrue) {
    Launch& a = home(false, false);
    ShellRoot& s = *a.shell;
    // Levels 11 to 15 came earlier from a host this build no longer names.
    for (int n = 11; n <= 15; ++n)
        ASSERT_TRUE(a.storage->writeBytes("Game" + std::to_string(n), "x"));
    VisualPtr note = s.panel("offlinemode");
    ASSERT_TRUE(note->visibleOnStage());
    for (const std::string& id : languageIds()) {
        SCOPED_TRACE(id);
        note->gotoAndStop(id);
        std::string t = words(note);
        EXPECT_FALSE(t.empty());
        EXPECT_EQ(t.find("10"), std::string::npos) << t;
    }
}

TEST_F(Captions, TheDownloadPopupBlamesNoConnectionOnlyWhenAHostIsSet) {
    struct Case {
        const char* what;
        bool host, probe;
        bool noHostNote, noConnectionNote;
    } cases[] = {
        {"no level host is set", false, false, true, false},
        {"a host and no network", true, false, false, true},
        {"a host and a network", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = home(c.host, c.probe);
        ShellRoot& s = *a.shell;
        a.tap(s.panel("downlolad_btn1"));
        VisualPtr popup = s.panel("download_popup");
        ASSERT_TRUE(popup->visibleOnStage());
        EXPECT_EQ(popup->child("txtInfo2")->visibleOnStage(), c.noHostNote);
        EXPECT_EQ(popup->child("txtInfo1")->visibleOnStage(), c.noConnectionNote);
        // A press on a pack says the same and fetches nothing while it cannot.
        a.tap(popup->child("down_btn1"));
        EXPECT_EQ(popup->child("txtInfo2")->visibleOnStage(), c.noHostNote);
        if (c.noHostNote || c.noConnectionNote) {
            EXPECT_TRUE(hosts.seen().empty());
            EXPECT_EQ(s.downloadQueArray.size(), 0u);
        }
    }
}

TEST_F(Captions, ALevelsDownloadIconSaysWhyNothingCanBeFetched) {
    struct Case {
        const char* what;
        bool host, probe;
        const char* title;
        const char* text;
    } cases[] = {
        {"no level host is set", false, true, "title2", "txtInfo2"},
        {"a host and no network", true, false, "title", "txtInfo1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = home(c.host, c.probe);
        ShellRoot& s = *a.shell;
        a.tap(s.panel("play_mc"));
        a.tap(s.panel("nextBtn"));  // levels 16 to 30
        a.tap(s.downloadIcon(16));
        VisualPtr pop = s.panel("nointernet_popup");
        ASSERT_TRUE(pop->visibleOnStage());
        for (const char* t : {"title", "txtInfo1", "title2", "txtInfo2"})
            EXPECT_EQ(pop->child(t)->visible(),
                      t == std::string(c.title) || t == std::string(c.text))
                << t;
        EXPECT_EQ(s.download_progressArr.size(), 0u) << "nothing is queued";
        EXPECT_TRUE(hosts.seen().empty());
    }
}

TEST_F(Captions, TheGiftButtonsNoteTellsWhereTheDailyGiftComesFrom) {
    Launch& a = home(false, false);
    ShellRoot& s = *a.shell;
    // A first day: no gift was ever given.
    ASSERT_FALSE(s.FreeCoin[1] || s.FreeKey[1]);
    a.tap(s.panel("bonus"));
    VisualPtr note = s.panel("mcGiftNotFound");
    ASSERT_TRUE(note->visibleOnStage());
    std::string t = words(note->child("txt"));
    EXPECT_EQ(t.find("tomorrow"), std::string::npos) << t;
    EXPECT_NE(t.find("home screen"), std::string::npos) << t;
    EXPECT_NE(t.find("once a day"), std::string::npos) << t;
}

TEST_F(Captions, TheEndPageOfTheLevelSelectClaimsNothingAboutThePlayer) {
    Launch& a = home(false, false);
    ShellRoot& s = *a.shell;
    a.tap(s.panel("play_mc"));
    ASSERT_EQ(s.positionLabel(), "gameselection");
    for (int i = 0; i < 7; ++i) a.tap(s.panel("nextBtn"));
    VisualPtr grid = s.grid();
    ASSERT_EQ(grid->currentFrame(), 15);
    std::vector<std::string> english;
    for (const char* t : {"s", "d", "f"}) english.push_back(words(grid->child(t)));
    EXPECT_NE(words(grid->child("mg")), "Well done!");
    // A fresh installation has seen no room and played nothing yet.
    for (const std::string& t : english) {
        SCOPED_TRACE(t);
        EXPECT_EQ(t.find("seen"), std::string::npos);
        EXPECT_EQ(t.find("Thank you for playing"), std::string::npos);
    }
    EXPECT_NE(english[1].find("as they are released"), std::string::npos) << english[1];
    // In every language, in its own words.
    for (const std::string& id : languageIds()) {
        SCOPED_TRACE(id);
        for (size_t i = 0; i < 3; ++i) {
            VisualPtr v = grid->child(std::string(1, "sdf"[i]));
            v->gotoAndStop(id);
            EXPECT_FALSE(words(v).empty());
            if (id != "english") {
                EXPECT_NE(words(v), english[i]);
            }
        }
    }
}

TEST_F(Captions, ARunWithoutALevelHostReportsNoFailedDownload) {
    Launch& a = home(false, false);
    ShellRoot& s = *a.shell;
    // The prefetch after level 10 and a level page of level 11.
    s.ssst = 10;
    s.CheckNextlevelValidate();
    a.advance(100);
    s.ssst = 11;
    s.gotoPosition("game page");
    a.advance(500);
    for (const std::string& line : a.log) EXPECT_EQ(line.find("failed"), std::string::npos) << line;
    // The page still says why the level cannot be played: offline mode.
    EXPECT_TRUE(s.panel("txtInfo1")->visibleOnStage());
    EXPECT_EQ(s.panel("txtInfo1")->child("why")->currentFrame(),
              int(ShellRoot::LevelTrouble::Offline));
}

// The beginner is promised level 1's free video only in a game that has a
// video for it; otherwise the words beside the beginner's button tell of the
// hints, in every language.
TEST_F(Captions, TheBeginnerIsPromisedLevelOnesVideoOnlyWhereThereIsOne) {
    struct Case {
        const char* what;
        std::vector<std::string> links;
        const char* shown;
        const char* hidden;
    } cases[] = {
        {"level 1 has a walkthrough link", {"", "https://example.com/walk/1"}, "txt2", "txt4"},
        {"no walkthrough link at all", {}, "txt4", "txt2"},
        {"links for later levels only", {"", "", "https://example.com/walk/2"}, "txt4", "txt2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = relaunch(realAssets());
        ASSERT_TRUE(a.settings.setList("arrWalkthroughUrl_Russia", c.links));
        a.start();
        a.toHome();
        a.advance(1000);  // the question comes 800 ms after the home screen
        VisualPtr pop = a.shell->panel("beginner_pop");
        ASSERT_TRUE(pop->visibleOnStage());
        VisualPtr shown = pop->child(c.shown);
        ASSERT_TRUE(shown && shown->visibleOnStage());
        EXPECT_FALSE(pop->child(c.hidden)->visibleOnStage());
        EXPECT_EQ(words(shown).find("video") != std::string::npos, std::string(c.shown) == "txt2")
            << words(shown);
        for (const std::string& id : languageIds()) {
            SCOPED_TRACE(id);
            shown->gotoAndStop(id);
            EXPECT_FALSE(words(shown).empty());
            pop->child(c.hidden)->gotoAndStop(id);
            EXPECT_NE(words(shown), words(pop->child(c.hidden)));
        }
    }
}

}  // namespace
}  // namespace bv::test
