// The privacy popup: its two pages and the slide between them, closing and
// opening again, its language, and the mail link.
#include <gtest/gtest.h>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "runtime/stage.h"
#include "runtime/strings.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Opens the privacy popup from the settings panel and follows it through its buttons. Both pages
// lie side by side in the part "mc", which moves left by one page width to show the second, so its
// x tells which page is up. Tests move the clock by hand to look into the slide or past its end.
// Handlers are checked by name after closing, since opening has to attach them again.
constexpr double kPage1 = LevelFlow::kPrivacyPage1X;
constexpr double kPage2 = LevelFlow::kPrivacyPage1X - LevelFlow::kPrivacyPageW;

class Privacy : public ShellTest {
protected:
    // The current language is held outside the launch, so it is put back for the tests that
    // follow.
    void TearDown() override {
        strings().setCurrent("english");
        ShellTest::TearDown();
    }
    // The settings panel open on the home screen.
    Launch& settings() {
        Launch& a = relaunch(realAssets());
        a.start();
        a.toHome();
        a.dismissStartPopups();
        a.shell->levelFlow().settingmcfun();
        return a;
    }
    VisualPtr pop(Launch& a) { return a.shell->panel("privacy"); }
    VisualPtr part(Launch& a, const std::string& name) { return pop(a)->child(name); }
    // Needs the settings panel on the screen, as the popup is opened by its button. The ASSERT
    // ends this helper but not the calling test, which goes on with its own checks.
    void open(Launch& a) {
        a.tap(a.shell->panel("settMC")->child("privacy"));
        ASSERT_TRUE(pop(a)->visibleOnStage());
    }
    // Also demands that the close button shows, so a popup reopened after a close is checked for
    // it too.
    void expectPage1(Launch& a) {
        EXPECT_DOUBLE_EQ(part(a, "mc")->x(), kPage1);
        EXPECT_TRUE(part(a, "nxt")->visible());
        EXPECT_FALSE(part(a, "prev")->visible());
        EXPECT_TRUE(part(a, "cls")->visible());
    }
};

TEST_F(Privacy, OpensOnPageOneWithAClickAndSlidesToPageTwoAndBack) {
    Launch& a = settings();
    // Emptied here so that the single entry expected below is the click of the opening tap.
    a.sound.clearLog();
    open(a);
    expectPage1(a);
    ASSERT_EQ(a.sound.log().size(), 1u);
    EXPECT_EQ(a.sound.log()[0].name, "clickingSnd");
    a.tap(part(a, "nxt"));
    // During the slide neither page button shows.
    for (int step = 0; step < 4; ++step) {
        a.advance(100);
        EXPECT_FALSE(part(a, "nxt")->visible());
        EXPECT_FALSE(part(a, "prev")->visible());
        EXPECT_LT(part(a, "mc")->x(), kPage1);
        EXPECT_GT(part(a, "mc")->x(), kPage2);
    }
    a.advance(100);
    EXPECT_DOUBLE_EQ(part(a, "mc")->x(), kPage2);
    EXPECT_TRUE(part(a, "prev")->visible());
    EXPECT_FALSE(part(a, "nxt")->visible());
    a.tap(part(a, "prev"));
    EXPECT_FALSE(part(a, "prev")->visible());
    EXPECT_FALSE(part(a, "nxt")->visible());
    a.advance(500);
    expectPage1(a);
}

// The slide takes 500 ms, so 600 closes the popup after it has ended and 200 in the middle of it.
struct ReopenCase {
    const char* what;
    int64_t closeAfterMs;  // after the tap on next
};

TEST_F(Privacy, ClosingOnPageTwoOrMidSlideOpensOnPageOneAgain) {
    for (ReopenCase c : {ReopenCase{"on page 2", 600}, ReopenCase{"during the slide", 200}}) {
        SCOPED_TRACE(c.what);
        Launch& a = settings();
        open(a);
        a.tap(part(a, "nxt"));
        a.advance(c.closeAfterMs);
        a.sound.clearLog();
        a.tap(part(a, "cls"));
        EXPECT_FALSE(pop(a)->visible());
        EXPECT_TRUE(a.sound.log().empty()) << "closing makes no click";
        // Closing takes the handlers off these three buttons, while the mail link keeps its own.
        EXPECT_FALSE(part(a, "cls")->hasHandler(EventType::Tap, "ClsPopup"));
        EXPECT_FALSE(part(a, "nxt")->hasHandler(EventType::Tap, "NextPage"));
        EXPECT_FALSE(part(a, "prev")->hasHandler(EventType::Tap, "PrevPage"));
        EXPECT_TRUE(part(a, "mc")->child("ct")->hasHandler(EventType::Tap, "PrivacyCtFun"));
        a.advance(100);
        open(a);
        // Twice the length of a slide, so one left running from before the close would have moved
        // the part away from page one by now.
        a.advance(1000);  // a slide cut short must not finish now
        expectPage1(a);
        // Wired again: next works.
        a.tap(part(a, "nxt"));
        a.advance(500);
        EXPECT_DOUBLE_EQ(part(a, "mc")->x(), kPage2);
    }
}

TEST_F(Privacy, OpeningAfterALanguageChangeSpeaksTheNewLanguage) {
    Launch& a = settings();
    ShellRoot& s = *a.shell;
    // The language is changed through its panel and the continue button, not by setting languge,
    // so the whole change is run as a player would do it.
    a.tap(s.panel("settMC")->child("languag"));
    a.tap(s.panel("languagePanel")->child("l13"));
    a.tap(s.panel("Titlecontinue5"));
    open(a);
    VisualPtr mc = part(a, "mc");
    for (const VisualPtr& v :
         {part(a, "txt1"), part(a, "nxt"), part(a, "prev"), mc->child("pages"), mc->child("ct")})
        EXPECT_EQ(v->currentLabel(), "russian") << v->name();
}

TEST_F(Privacy, TheMailLinkCarriesTheMailRebuiltInTheCurrentLanguage) {
    // Does not use settings(), because that starts the app itself and the mail addresses are set
    // here before the start.
    Launch& a = relaunch(realAssets());
    ASSERT_TRUE(a.settings.setText("supportMail", "help@example.org"));
    ASSERT_TRUE(a.settings.setList("supportMailCc", {"a@example.org", "b@example.org"}));
    a.start();
    a.toHome();
    ShellRoot& s = *a.shell;
    // The beginner question is closed only if it came up.
    if (VisualPtr p = s.panel("beginner_pop"); p->visible()) s.economy().begginerFun();
    s.levelFlow().settingmcfun();
    std::string englishSubject = s.levelFlow().subj;
    ASSERT_FALSE(englishSubject.empty());
    // The language moved on without the mail texts being rebuilt.
    s.languge = "german";
    open(a);
    a.tap(part(a, "nxt"));
    a.advance(500);
    a.fakes.urlOpener->clear();
    a.sound.clearLog();
    a.tap(part(a, "mc")->child("ct"));
    ASSERT_EQ(a.fakes.urlOpener->opened().size(), 1u);
    const std::string& link = a.fakes.urlOpener->opened()[0];
    EXPECT_NE(s.levelFlow().subj, englishSubject);
    EXPECT_EQ(link, s.levelFlow().supportMailLink());
    // rfind with position 0 matches at the very start or not at all. This fixes the order of the
    // parts: address, both copies joined with a comma, then the subject.
    EXPECT_EQ(link.rfind("mailto:help@example.org?cc=a@example.org,b@example.org&subject=", 0), 0u)
        << link;
    EXPECT_NE(link.find("&body="), std::string::npos);
    EXPECT_TRUE(pop(a)->visible()) << "the popup stays open";
}

TEST_F(Privacy, EveryEntryOfTheScreensHidesItAndTheLevelSelectLocalisesIt) {
    Launch& a = settings();
    ShellRoot& s = *a.shell;
    open(a);
    s.levelFlow().gamestart_fun();
    EXPECT_FALSE(pop(a)->visible());
    // Changed while the popup is hidden, and it is not opened again. The labels below must
    // therefore have been set by entering the level select.
    s.languge = "french";
    s.levelFlow().GotoTitle();
    s.levelFlow().gamestart_fun();
    EXPECT_EQ(part(a, "txt1")->currentLabel(), "french");
    EXPECT_EQ(part(a, "mc")->child("pages")->currentLabel(), "french");
}

}  // namespace
}  // namespace bv::test
