// Links out of the game: the link confirmation's yes by link code, its no,
// the credits' promotion entries, and the social-links popup of every
// seventh level.
#include <gtest/gtest.h>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "runtime/stage.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Taps the game's ways out and compares the addresses the fake opener recorded. home() gives every
// link setting its own address, so a wrong choice shows up as a wrong text. A link with a
// confirmation first stores its code in promoval and shows the promoyes popup, whose yes then
// opens the address for that code. The social popup opens its pages directly and keeps flags in
// the save file, which a second launch reads back. Sounds are counted from the log, so tests empty
// it just before the tap they measure.
class Links : public ShellTest {
protected:
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();

    Launch& home() {
        Launch& a = relaunch(realAssets());
        for (const char* k : {"promoGameLink4", "promoGameLink5", "promoGameLink6",
                              "promoGameLink15", "promoGameLink70"})
            a.settings.setText(k, std::string("https://store.example/") + k);
        a.settings.setText("newReleaseLink", "https://store.example/new");
        a.settings.setText("developerPage", "https://store.example/dev");
        a.settings.setText("_GameUrl", "https://store.example/app?id=brisvane");
        a.settings.setText("_appId", "com.example.brisvane");
        a.settings.setText("facebookPage", "https://facebook.example/maker");
        a.settings.setText("twitterPage", "https://twitter.example/maker");
        a.settings.setText("instagramPage", "https://instagram.example/maker");
        a.settings.setText("whatsappChat", "https://chat.example/maker");
        // The loader ignores which level is asked for and hands out a FixtureLevel, so no real
        // level content is needed. It captures this, so the launch must not load levels after the
        // test object is gone.
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            return std::unique_ptr<LevelRoot>(std::make_unique<FixtureLevel>(levelLog));
        };
        a.start();
        a.toHome();
        a.dismissStartPopups();
        return a;
    }
    // Counts the clicks played since the log was last emptied. Other sounds and other event types
    // are passed over, so they cannot disturb the expected numbers.
    int clicks(Launch& a) {
        int n = 0;
        for (const auto& e : a.sound.log())
            if (e.type == SoundEvent::Type::Play && e.name == "clickingSnd") ++n;
        return n;
    }
    std::vector<std::string> opened(Launch& a) { return a.fakes.urlOpener->opened(); }
};

// One row for a code given to palvenClick. The link and the popup's fate are kept apart because
// they are independent: code 66 opens a link and stays up, while code 8 opens nothing and closes.
struct LinkCase {
    int64_t code;
    std::string link;  // "" opens nothing
    bool staysShown;
};

// All rows run in one launch, so each must leave the popup closed for the next. Rows that keep it
// up after yes are closed with no.
TEST_F(Links, YesOpensTheLinkOfItsCodeAndUnknownCodesLeaveThePopupUp) {
    const std::vector<LinkCase> cases = {
        {1, "https://x.example/url-string", false},
        {3, "market://details?id=com.example.brisvane", false},
        {4, "https://store.example/promoGameLink4", false},
        {5, "https://store.example/promoGameLink5", false},
        {6, "https://store.example/promoGameLink6", false},
        {15, "https://store.example/promoGameLink15", false},
        {70, "https://store.example/promoGameLink70", false},
        {98, "https://store.example/new", false},
        {7, "https://store.example/tile", false},
        {65, "https://store.example/tile", false},
        {8, "", false},
        {10, "", false},
        {11, "", false},
        {9, "https://x.example/promo-url", false},
        {66, "https://x.example/url-string", true},
        {99, "https://store.example/app?id=brisvane", false},
        {500, "https://store.example/dev", false},
        {1101, "https://store.example/dev", false},
        {1103, "https://store.example/dev", false},
        {1104, "https://store.example/dev", false},
        {0, "", true},
        {2, "", true},
        {1102, "", true},
    };
    Launch& a = home();
    ShellRoot& s = *a.shell;
    // These three addresses come from fields, not from the settings. Codes 1 and 66 are expected
    // to use the first, 9 the second, and 7 and 65 the third.
    s.online()._urlString = "https://x.example/url-string";
    s.online().PromoURL = "https://x.example/promo-url";
    s.levelFlow()._morestr1 = "https://store.example/tile";
    VisualPtr pop = s.panel("promoyes");
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Both records are emptied before the popup opens, so the single click expected below also
        // shows that opening it makes none.
        a.fakes.urlOpener->clear();
        a.sound.clearLog();
        s.online().palvenClick(c.code);
        ASSERT_TRUE(pop->visibleOnStage());
        EXPECT_EQ(pop->currentFrame(), 1);
        a.tap(pop->child("yes"));
        EXPECT_EQ(clicks(a), 1);
        // The whole list is compared, so a code without a link fails if anything opens, and one
        // with a link fails if it opens twice.
        EXPECT_EQ(opened(a),
                  c.link.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.link});
        EXPECT_EQ(pop->visible(), c.staysShown);
        if (c.staysShown) {
            // Its no still closes it, and opens nothing.
            a.tap(pop->child("no"));
            EXPECT_FALSE(pop->visible());
            // The record still holds what yes opened: one address for code 66, none for 0, 2 and
            // 1102. A second entry would mean that no had opened something.
            EXPECT_EQ(opened(a).size(), c.link.empty() ? 0u : 1u);
        }
    }
}

TEST_F(Links, NoClosesWithAClickAndOpensNothing) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.online().palvenClick(6);
    // Emptied after the popup is up, so the one click counted below is that of the no button.
    a.sound.clearLog();
    a.tap(s.panel("promoyes")->child("no"));
    EXPECT_FALSE(s.panel("promoyes")->visible());
    EXPECT_TRUE(opened(a).empty());
    EXPECT_EQ(clicks(a), 1);
    EXPECT_EQ(s.online().promoval, 6) << "kept until the next caller sets it";
}

// clicksOnTap is the number of clicks the entry's own tap makes, before the popup's yes or no. It
// differs between entries: one for Symbol19_769, none for the other two.
struct EntryCase {
    const char* name;
    int64_t code;
    int clicksOnTap;
};

TEST_F(Links, TheCreditsPromotionEntriesAskBeforeTheirGameOpens) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    // Set before the screens are entered, so the entries' text labels below can be checked against
    // it.
    s.languge = "german";
    s.levelFlow().gamestart_fun();
    a.tap(s.panel("Credit"));
    VisualPtr credits = s.panel("Credit_popup");
    ASSERT_TRUE(credits->visibleOnStage());
    for (EntryCase c : {EntryCase{"Symbol18_767", 6, 0}, EntryCase{"Symbol19_769", 15, 1},
                        EntryCase{"Symbol20_771", 4, 0}}) {
        SCOPED_TRACE(c.name);
        VisualPtr entry = credits->child(c.name);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->child("txt")->currentLabel(), "german");
        a.fakes.urlOpener->clear();
        a.sound.clearLog();
        a.tap(entry);
        EXPECT_EQ(clicks(a), c.clicksOnTap);
        EXPECT_EQ(s.online().promoval, c.code);
        EXPECT_TRUE(s.online().promopos);
        VisualPtr pop = s.panel("promoyes");
        ASSERT_TRUE(pop->visibleOnStage());
        // The tap on an entry may only ask. The address must not be opened until yes is tapped.
        EXPECT_TRUE(opened(a).empty());
        a.tap(pop->child("yes"));
        // The record was emptied before the entry was tapped, so its last address comes from this
        // row. For code 15 it ends in promoGameLink15.
        EXPECT_EQ(opened(a).back(), "https://store.example/promoGameLink" + std::to_string(c.code));
    }
}

// Walks through levels 3, 7, 14 and 21 in one launch, opening pages in between, so each step
// depends on the flags left by the one before.
TEST_F(Links, TheSocialPopupComesEverySeventhLevelUntilTheThreePagesWereOpened) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    VisualPtr pop = s.panel("socialPopUps");
    // The completion's other popups (reward, rating) are behind the player.
    s.economy().ratemeshowyes = true;
    // Completes level n by calling shared_object directly. Above 10 it plays level 7 but sets ssst
    // to the real number, so complete(14) plays 7 and reports 14. The "Rew" entry has to be in the
    // map before the call, to keep the reward popup away.
    auto complete = [&](int n) {
        a.playLevel(n > 10 ? 7 : n);
        s.ssst = n;
        s.completedMap().put("Rew" + std::to_string(n), Value(true));
        s.shared_object(n);
    };
    complete(3);
    EXPECT_FALSE(pop->visible());
    complete(7);
    ASSERT_TRUE(pop->visibleOnStage());

    // flag points to the member of Online that remembers the page as opened. The chat button has a
    // null one, and the check below then passes for it without following the pointer.
    struct Button {
        const char* name;
        const char* link;
        bool Online::*flag;
    };
    // Each page opens at once; the popup stays until its close.
    for (Button b : {Button{"fbBtn", "https://facebook.example/maker", &Online::socA},
                     Button{"whatBtn", "https://chat.example/maker", nullptr},
                     Button{"twitBtn", "https://twitter.example/maker", &Online::socB}}) {
        SCOPED_TRACE(b.name);
        a.fakes.urlOpener->clear();
        a.sound.clearLog();
        a.tap(pop->child(b.name));
        EXPECT_EQ(opened(a), std::vector<std::string>{b.link});
        EXPECT_EQ(clicks(a), 1);
        EXPECT_TRUE(!b.flag || s.online().*b.flag);
        EXPECT_TRUE(pop->visibleOnStage());
    }
    a.sound.clearLog();
    a.tap(pop->child("mcClose"));
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(clicks(a), 1);
    // Writes the flags to the save file, which is what the next two lines read.
    s.MainStorage();
    EXPECT_EQ(readRecord("brisvane.conf").get("socA"), Value(true));
    EXPECT_EQ(readRecord("brisvane.conf").get("socB"), Value(true));
    // Instagram was left out on purpose: with one of the three flags still false, the popup has to
    // return.
    EXPECT_FALSE(s.online().socC);

    // Instagram is still unopened: level 14 asks again.
    complete(14);
    ASSERT_TRUE(pop->visibleOnStage());
    a.tap(pop->child("instaBtn"));
    a.tap(pop->child("mcClose"));
    EXPECT_TRUE(s.online().socC);
    // 21 is a multiple of seven too, so the popup stays away here because of the three flags and
    // not because of the level number.
    complete(21);
    EXPECT_FALSE(pop->visible());

    // The flags live on in the save file.
    s.MainStorage();
    // A new launch whose flags have to come from the file written just above.
    Launch& b = home();
    EXPECT_TRUE(b.shell->online().socA && b.shell->online().socB && b.shell->online().socC);
}

}  // namespace
}  // namespace bv::test
