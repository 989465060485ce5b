// A link the game cannot open is told on the screen, once for each press:
// no browser or mail program took it, or no link is set. And the desktop's
// stand-ins: a share shows the link to send, a review opens the store page.
#include <gtest/gtest.h>

#include "platform/desktop.h"
#include "runtime/stage.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Drives the shell's link buttons and reads back what the player is told. home() starts a launch
// with or without links in the settings and, on request, puts the desktop share and review objects
// in the services. Those objects call back into the shell through shellOf, which is filled once
// the shell has started and emptied at teardown. The tests tap panels, then use said() to turn the
// notice's two texts into a word they can compare.
class LinkWords : public ShellTest {
protected:
    Launch& home(bool links, bool standIns = false) {
        Launch& a = relaunch(realAssets());
        if (links) {
            a.settings.setText("_GameUrl", "https://store.example/app?id=brisvane");
            a.settings.setText("facebookPage", "https://facebook.example/maker");
            a.settings.setText("supportMail", "help@example.com");
        }
        if (standIns) {
            // The callbacks hold the address of shellOf, not its value, because the pointer is
            // filled after start() below. In a test's first launch it is null until then, and the
            // && makes a callback answer false instead of following it.
            ShellRoot** shell = &shellOf;
            a.services.shareSheet = std::make_shared<DesktopShareSheet>(
                a.clock, [shell](const std::string& text, const std::string& link) {
                    return *shell && (*shell)->showShareSheet(text, link);
                });
            // The store address is looked up in the settings here, so the block that sets the
            // links has to run first.
            a.services.reviewPrompt = std::make_shared<DesktopReviewPrompt>(
                [shell](const std::string& url) { return *shell && (*shell)->openLink(url); },
                a.settings.text("_GameUrl"));
        }
        a.start();
        shellOf = a.shell.get();
        a.toHome();
        a.advance(1000);  // the beginner question has come
        a.dismissStartPopups();
        return a;
    }
    // Emptied before the base teardown, so a callback that still runs during it finds null and
    // answers false.
    void TearDown() override {
        shellOf = nullptr;
        ShellTest::TearDown();
    }
    VisualPtr note(Launch& a) { return a.shell->panel("link_notice"); }
    // Which words the note shows: "cannot", "none" or "" while it is away.
    std::string said(Launch& a) {
        // The note itself is checked first, because a hidden note may still have a child marked
        // visible. A note that shows neither text gives "?", which matches no expected word and so
        // fails the test.
        if (!note(a)->visibleOnStage()) return "";
        if (note(a)->child("txt1")->visible()) return "cannot";
        if (note(a)->child("txt2")->visible()) return "none";
        return "?";
    }
    ShellRoot* shellOf = nullptr;
};

// Each case gets one launch, and the four presses follow one another in it. Pressing in the same
// launch shows that an earlier notice does not keep a later one from coming.
TEST_F(LinkWords, ALinkNoProgramTookOrNoLinkAtAllIsToldOnTheScreen) {
    struct Press {
        const char* what;
        std::function<void(Launch&)> press;
    } presses[] = {
        {"the contact panel's mail",
         [](Launch& a) {
             a.shell->contactfn();
             a.tap(a.shell->panel("mailpop")->child("mailostrel"));
         }},
        {"the contact panel's social page",
         [](Launch& a) {
             a.shell->contactfn();
             a.tap(a.shell->panel("mailpop")->child("fbostrel"));
         }},
        {"the settings' rate", [](Launch& a) { a.shell->Ratingfun1(); }},
        {"the level-complete screen's rate", [](Launch& a) { a.shell->rFun1(); }},
    };
    // The two switches are separate. The second row has no link but an opener that would accept
    // one, so its "none" can only come from the missing link and not from a refusal.
    struct Case {
        const char* what;
        bool links, accept;
        const char* words;
    } cases[] = {
        {"no program takes the link", true, false, "cannot"},
        {"no link is set", false, true, "none"},
        {"the link opens", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = home(c.links);
        // The opener's answer belongs to the launch just made, so it is set again for every case.
        a.fakes.urlOpener->accept = c.accept;
        for (const Press& p : presses) {
            SCOPED_TRACE(p.what);
            p.press(a);
            // In the third case the expected word is "", so the same line demands that no notice
            // comes when the link opens.
            EXPECT_EQ(said(a), c.words);
            // It goes by itself; the next press that fails says it again.
            a.advance(3100);
            EXPECT_EQ(said(a), "");
            // Two of the presses open the contact panel themselves. It is put away by hand so that
            // the next press starts without it.
            a.shell->panel("mailpop")->setVisible(false);
        }
    }
}

// The order on the screen is read from the shell view's list of children, in which a later child
// is drawn over an earlier one.
TEST_F(LinkWords, TheNoteLiesOverThePanelThatAskedForTheLink) {
    Launch& a = home(true);
    a.fakes.urlOpener->accept = false;
    a.shell->contactfn();
    VisualPtr mail = a.shell->panel("mailpop")->child("mailostrel");
    // The refused tap has to come before the comparison, as it is what brings the notice up.
    a.tap(mail);
    const auto& kids = a.shell->view()->children();
    auto index = [&](const VisualPtr& v) {
        return std::find(kids.begin(), kids.end(), v) - kids.begin();
    };
    EXPECT_GT(index(note(a)), index(a.shell->panel("mailpop")));
    EXPECT_GT(index(note(a)), index(a.shell->panel("settMC")));
}

TEST_F(LinkWords, TheDesktopsShareSheetShowsTheLinkToSend) {
    Launch& a = home(true, true);
    ShellRoot& s = *a.shell;
    a.tap(s.panel("sharebtn"));
    VisualPtr sheet = s.panel("share_sheet");
    ASSERT_TRUE(sheet->visibleOnStage());
    EXPECT_EQ(sheet->child("link")->shownText(), "https://store.example/app?id=brisvane");
    a.tap(sheet->child("btnClose"));
    EXPECT_FALSE(sheet->visible());
    // An invite carries the player's referral id, and its finished share is logged.
    a.tap(s.panel("inviteshare"));
    a.tap(s.panel("Invitepopup")->child("invitebtn"));
    ASSERT_TRUE(sheet->visibleOnStage());
    // Looks for the referrer part alone, so the test does not depend on the id's value.
    EXPECT_NE(sheet->child("link")->shownText().find("&referrer="), std::string::npos);
    // The desktop sheet was built with the launch's clock, so the clock is moved on a little
    // before the log is searched for the finished share.
    a.advance(10);
    // A local copy, so that begin() and end() below belong to the same vector.
    auto names = a.fakes.analytics->names();
    EXPECT_NE(std::find(names.begin(), names.end(), "SHARE_COMPLETE"), names.end());
}

TEST_F(LinkWords, WithNoStoreLinkSetAShareSaysSoAndShowsNoSheet) {
    Launch& a = home(false, true);
    ShellRoot& s = *a.shell;
    a.tap(s.panel("sharebtn"));
    EXPECT_FALSE(s.panel("share_sheet")->visible());
    EXPECT_EQ(said(a), "none");
    // An invite's link would be its referrer alone: the same.
    a.advance(3100);
    a.tap(s.panel("inviteshare"));
    a.tap(s.panel("Invitepopup")->child("invitebtn"));
    EXPECT_FALSE(s.panel("share_sheet")->visible());
    EXPECT_EQ(said(a), "none");
}

// The yes tap reaches the review object's callback, which passes the store address to openLink.
// With an address the fake opener records it; without one the opener is not called and the notice
// says so.
TEST_F(LinkWords, TheDesktopsReviewPromptOpensTheStorePage) {
    for (bool links : {true, false}) {
        SCOPED_TRACE(links ? "store link set" : "no store link");
        Launch& a = home(links, true);
        ShellRoot& s = *a.shell;
        // Emptied after the launch has reached home, so the comparison below sees what this tap
        // opened and nothing earlier.
        a.fakes.urlOpener->clear();
        s.ratemepopfun();
        a.tap(s.panel("ratemepanel")->child("yes"));
        if (links) {
            EXPECT_EQ(a.fakes.urlOpener->opened(),
                      std::vector<std::string>{"https://store.example/app?id=brisvane"});
            EXPECT_EQ(said(a), "");
        } else {
            EXPECT_TRUE(a.fakes.urlOpener->opened().empty());
            EXPECT_EQ(said(a), "none");
        }
        // Asked once on a device whose review works: not again.
        EXPECT_TRUE(s.ratemeshowyes);
    }
}

}  // namespace
}  // namespace bv::test
