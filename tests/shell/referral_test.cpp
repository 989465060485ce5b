// Referral credits against a realtime database on loopback (its REST
// protocol, version tags and conditional writes): a friend credits a sharer
// once, the sharer's popup pays what the credit really holds, and forged,
// repeated or unreachable credits change nothing.
#include <gtest/gtest.h>

#include "platform/rest_database.h"
#include "runtime/stage.h"
#include "tests/runtime/support/rest_db_server.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// The tests drive whole game launches through simulated time, then compare what the game shows and
// saves with what the database at db holds. Calling sharer() again starts the same installation
// again, while friendWith() gives every friend a directory of its own and so a separate
// installation. The usual order is sharer(), then linkReferrer(), which both returns the scrambled
// id and marks the player as having shared, then a credit written by a friend or by setNode, then
// sharer() again, because the credit is looked up at a start. Tests copy the id out of the first
// launch before they start the next.
constexpr int64_t kKey = 0x2A5;  // scrambles the id past ASCII, so the link must escape it

class Referral : public ShellTest {
protected:
    RestDbServer db;
    std::vector<std::unique_ptr<Launch>> friends;

    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(db.ok());
    }
    // The launches end first, the fixture's and then the friends', before the base class tears
    // down. db is a member, so it is still there for whatever a launch does while it ends.
    void TearDown() override {
        app.reset();
        friends.clear();
        ShellTest::TearDown();
    }
    // Must run before start(): the start already uses the address, the key and the database. The
    // key has to be the same for sharer and friend, or the friend could not unscramble the id.
    void configure(Launch& a, const std::string& databaseUrl) {
        a.settings.setText("_databaseUrl", databaseUrl);
        a.settings.setInteger("key", kKey);
        a.settings.setText("_GameUrl", "https://store.example/details?id=brisvane");
        a.services.database = std::make_shared<RestDatabase>(&a.http, a.clock, "test-token");
    }
    // The sharer's installation (the fixture's directory).
    Launch& sharer(std::string databaseUrl = "") {
        Launch& a = relaunch(realAssets());
        configure(a, databaseUrl.empty() ? db.url() : databaseUrl);
        // The sharer gets no install referrer, so its own starts bring no id to credit and only
        // its side of the exchange is exercised.
        a.fakes.installReferrer->setSupported(false);
        a.start();
        a.toHome();
        a.dismissStartPopups();
        settle(a);
        return a;
    }
    // A friend's fresh installation that came through the link with referrer.
    Launch& friendWith(const std::string& referrer, std::string databaseUrl = "") {
        // The directory is numbered by the friends so far, friend0 and then friend1, so two
        // friends never share a save or an id.
        std::string where = (dir / ("friend" + std::to_string(friends.size()))).string();
        // The vector owns the launches through pointers, so a reference returned earlier stays
        // good when another friend is added.
        friends.push_back(std::make_unique<Launch>(where, realAssets()));
        Launch& f = *friends.back();
        configure(f, databaseUrl.empty() ? db.url() : databaseUrl);
        f.fakes.installReferrer->referrer = referrer;
        f.start();
        f.toHome();
        settle(f);
        return f;
    }
    // Thirty steps of 20 make 600 on the launch's clock. Separate steps let work that needs
    // several requests in turn, such as a start or a claim, go on from one answer to the next.
    void settle(Launch& a) {
        for (int i = 0; i < 30; ++i) a.advance(20);
    }
    // Shares through the shell and cuts the referrer out of the link handed to the share sheet.
    // The 10 is the length of "&referrer=", and everything after it is returned, so the referrer
    // has to be the link's last parameter. No share or no such parameter gives an empty string.
    // Some tests call this only for its side effect, the saved isShareRefferal flag.
    std::string linkReferrer(Launch& a) {
        a.shell->ShareFunForRefferal();
        const auto& shared = a.fakes.shareSheet->shared();
        std::string link = shared.empty() ? "" : shared.back().link;
        size_t at = link.find("&referrer=");
        return at == std::string::npos ? "" : link.substr(at + 10);
    }
    // Gives a null node when nobody has credited the id, which is what the tests for refused
    // credits look for.
    nlohmann::json credit(const std::string& id) { return db.node("referrals/" + id + "/Coin"); }
    VisualPtr popup(Launch& a) { return a.shell->panel("refferalRewrdPopUp"); }
};

TEST_F(Referral, TheInviteLinkCarriesTheScrambledIdEscapedAndAFriendCreditsIt) {
    Launch& s = sharer();
    std::string own = s.shell->encrptString;
    ASSERT_EQ(own.size(), 4u + 32u);
    EXPECT_EQ(own.substr(0, 4), "BvRf");
    EXPECT_EQ(own.find(s.fakes.device->uniqueId()), std::string::npos) << "never the device's id";
    std::string referrer = linkReferrer(s);
    EXPECT_EQ(s.fakes.analytics->names().back(), "INVITE_FRENDS");
    EXPECT_EQ(s.fakes.shareSheet->shared().back().text, "Reffer and Get Reward");
    EXPECT_EQ(referrer, ShellRoot::linkEscape(ShellRoot::xorString(own, kKey)));
    // Only characters that a URL may carry unescaped, plus the percent sign, may appear. A raw "&"
    // or "=" from the scrambled bytes would cut the parameter short.
    EXPECT_EQ(referrer.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~%"),
              std::string::npos);
    EXPECT_TRUE(s.shell->isShareRefferal);
    // The flag must reach the file, since a later start decides from it whether to look for a
    // credit at all.
    EXPECT_EQ(readRecord("brisvane.conf").get("isShareRefferal"), Value(true));

    Launch& f = friendWith(referrer);
    EXPECT_EQ(f.shell->RefferalId, own);
    EXPECT_TRUE(f.shell->callOnlyOnce);
    EXPECT_EQ(credit(own), 10);
    EXPECT_EQ(db.node("status/" + f.shell->encrptString), "connected");
    for (const auto& a : db.auths) EXPECT_EQ(a, "test-token");
}

// The line shows whole tens while the claim pays the exact credit. With 25 coins the count is 25 /
// 10 = 2, so the text is "2X10=20", yet the balance goes from 50 to 75.
struct CreditCase {
    int coins;
    const char* line;
};

TEST_F(Referral, TheSharersPopupShowsTheCreditAndAClaimPaysItAllOnce) {
    for (CreditCase c :
         {CreditCase{10, "1X10=10"}, CreditCase{30, "3X10=30"}, CreditCase{25, "2X10=20"}}) {
        SCOPED_TRACE(c.line);
        // The launch is ended before its directory goes, so it cannot write into the emptied
        // folder, and each case begins with the default 50 coins.
        app.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Launch& first = sharer();
        std::string own = first.shell->encrptString;
        linkReferrer(first);
        // Writing the credit straight into the database stands for any number of friends, and
        // allows an amount such as 25 that steps of 10 would not reach.
        db.setNode("referrals/" + own + "/Coin", c.coins);
        Launch& s = sharer();  // the next start checks the credit
        ShellRoot& sh = *s.shell;
        ASSERT_TRUE(popup(s)->visibleOnStage());
        EXPECT_EQ(popup(s)->child("cointxt")->shownText(), c.line);
        EXPECT_EQ(popup(s)->child("txtCoins")->shownText(), "50");
        s.tap(popup(s)->child("claimBtn"));
        s.tap(popup(s)->child("claimBtn"));  // a second press takes nothing more
        settle(s);
        EXPECT_EQ(sh.totalCoins, 50 + c.coins);
        EXPECT_EQ(popup(s)->child("txtCoins")->shownText(), std::to_string(50 + c.coins));
        EXPECT_EQ(readRecord("brisvane.conf").get("tcoin").asInt(), 50 + c.coins);
        EXPECT_TRUE(db.node("referrals/" + own).is_null()) << "claimed: the credit is gone";
        EXPECT_EQ(s.fakes.analytics->names().back(), "REFERRAL_REWARD_CLAIMED");
        // The popup stays up for a while to show the new balance and closes by itself, so its
        // absence is checked only after this wait.
        s.advance(1500);
        EXPECT_FALSE(popup(s)->visible());
        Launch& again = sharer();
        EXPECT_FALSE(popup(again)->visible()) << "nothing left to offer";
        EXPECT_EQ(again.shell->totalCoins, 50 + c.coins);
    }
}

TEST_F(Referral, ClosingKeepsTheCreditForTheNextStart) {
    Launch& first = sharer();
    std::string own = first.shell->encrptString;
    linkReferrer(first);
    db.setNode("referrals/" + own + "/Coin", 20);
    Launch& s = sharer();
    ASSERT_TRUE(popup(s)->visibleOnStage());
    s.tap(popup(s)->child("closeBtn"));
    EXPECT_FALSE(popup(s)->visible());
    EXPECT_EQ(s.shell->totalCoins, 50);
    EXPECT_EQ(credit(own), 20);
    Launch& again = sharer();
    EXPECT_TRUE(popup(again)->visibleOnStage());
}

TEST_F(Referral, ACreditThatArrivesWhileThePopupIsUpIsPaidAndShown) {
    Launch& first = sharer();
    std::string own = first.shell->encrptString;
    linkReferrer(first);
    db.setNode("referrals/" + own + "/Coin", 10);
    Launch& s = sharer();
    ASSERT_TRUE(popup(s)->visibleOnStage());
    // The claim was offered for 10, but the stored value becomes 20 just before its write is
    // answered. The conditional write then no longer matches, so the game has to take the new
    // value and try again: 50 + 20 = 70. The flag limits the interference to one write, or each
    // retry would be upset in the same way.
    bool once = false;
    db.beforeAnswer = [&](const std::string& method, const std::string& path) {
        if (method == "PUT" && path == "referrals/" + own + "/Coin" && !once) {
            once = true;  // a friend's credit lands just before the claim's write
            db.setNodeLocked(path, 20);
        }
    };
    s.tap(popup(s)->child("claimBtn"));
    settle(s);
    EXPECT_EQ(popup(s)->child("cointxt")->shownText(), "2X10=20");
    EXPECT_EQ(s.shell->totalCoins, 70) << "nothing lost in between";
    EXPECT_TRUE(db.node("referrals/" + own).is_null());
}

TEST_F(Referral, APlayerWhoNeverInvitedIsNeverOffered) {
    Launch& first = sharer();
    std::string own = first.shell->encrptString;
    db.setNode("referrals/" + own + "/Coin", 40);
    Launch& s = sharer();
    EXPECT_FALSE(popup(s)->visible());
    // Not even a read of the credit may be sent, so the stored 40 is not merely hidden from the
    // player.
    for (const auto& r : db.seen()) EXPECT_EQ(r.find("referrals/" + own), std::string::npos) << r;
}

TEST_F(Referral, ForgedOrMalformedReferrersCreditNothing) {
    Launch& s = sharer();
    std::string own = s.shell->encrptString;
    std::string hex = own.substr(4);
    // Scrambles and escapes as a real link does, so the cases built with it can fail only because
    // of the id inside.
    auto scrambled = [](const std::string& id) {
        return ShellRoot::linkEscape(ShellRoot::xorString(id, kKey));
    };
    struct Forged {
        const char* what;
        std::string referrer;
    };
    // Apart from "too short" and "empty", the ids keep the full 36 characters, so a length check
    // alone would not refuse them. For example "00BvRf" plus 30 digits is 36 long with only the
    // marker out of place.
    const std::vector<Forged> cases = {
        {"unscrambled", "BvRf" + hex},
        {"another marker", scrambled("XyZw" + hex)},
        {"the marker elsewhere", scrambled("00BvRf" + hex.substr(2))},
        {"too short", scrambled("BvRf" + hex.substr(1))},
        {"not an installation id", scrambled("BvRf" + std::string(32, 'z'))},
        {"upper-case digits", scrambled("BvRf" + std::string(32, 'A'))},
        {"a path", scrambled("BvRf/../../status/" + hex.substr(0, 18))},
        {"database keys", scrambled("BvRf" + hex.substr(0, 30) + ".#")},
        {"empty", ""},
    };
    for (const Forged& c : cases) {
        SCOPED_TRACE(c.what);
        // Remembers where the request list stood, so the loop below judges only what this friend
        // sent. Other requests are allowed; a PUT under referrals is not.
        size_t before = db.seen().size();
        Launch& f = friendWith(c.referrer);
        EXPECT_TRUE(f.shell->callOnlyOnce) << "handled all the same";
        for (size_t i = before; i < db.seen().size(); ++i)
            EXPECT_EQ(db.seen()[i].rfind("PUT /db/referrals", 0), std::string::npos)
                << db.seen()[i];
    }
    // A friend's own id never credits itself.
    Launch& f = friendWith("");
    f.shell->vaidateUrl(scrambled(f.shell->encrptString));
    settle(f);
    EXPECT_TRUE(credit(f.shell->encrptString).is_null());
    EXPECT_TRUE(credit(own).is_null());
}

TEST_F(Referral, OneInstallationCreditsOnceEvenWhenAskedAgain) {
    Launch& s = sharer();
    std::string own = s.shell->encrptString;
    std::string referrer = linkReferrer(s);
    Launch& f = friendWith(referrer);
    ASSERT_EQ(credit(own), 10);
    // Its record loses the flag (a restored old save): the referrer is asked
    // again, and the database still knows this installation.
    f.shell->callOnlyOnce = false;
    f.shell->gettingRefferalurl();
    settle(f);
    EXPECT_EQ(credit(own), 10);
    // A second friend still counts.
    friendWith(referrer);
    EXPECT_EQ(credit(own), 20);
}

// The rules let only an id's owner zero its credit: each start binds the id,
// once, to the account its database token names.
TEST_F(Referral, TheIdIsBoundOnceToTheAccountOfTheDatabaseToken) {
    // sharer() is not used here because the token must be among the settings before start().
    auto start = [&] {
        Launch& a = relaunch(realAssets());
        configure(a, db.url());
        a.settings.setText("_databaseAuth", "eyJhbGciOiJub25lIn0.eyJ1c2VyX2lkIjoidWlkLTEifQ.c2ln");
        a.start();
        a.toHome();
        settle(a);
        return a.shell->encrptString;
    };
    std::string own = start();
    EXPECT_EQ(db.node("owners/" + own), "uid-1");
    // Another account is put in place of the bound one, so a start that wrote the owner
    // unconditionally would be noticed.
    db.setNode("owners/" + own, "someone-else");
    EXPECT_EQ(start(), own) << "the same installation";
    EXPECT_EQ(db.node("owners/" + own), "someone-else") << "never taken over";
}

TEST_F(Referral, WithoutTheDatabaseNothingIsCreditedOrOffered) {
    BareSocket refused(false);
    ASSERT_TRUE(refused.ok());
    Launch& s = sharer(refused.url("/db"));
    std::string referrer = linkReferrer(s);
    Launch& f = friendWith(referrer, refused.url("/db"));
    EXPECT_TRUE(f.shell->callOnlyOnce) << "the referrer came; the credit is lost with the network";
    Launch& again = sharer(refused.url("/db"));
    EXPECT_FALSE(popup(again)->visible());
    // db was running all along but no launch was pointed at it, so an empty request list shows
    // that nothing bypassed the configured address.
    EXPECT_TRUE(db.seen().empty());
    // Without a share sheet the invite still counts.
    again.fakes.shareSheet->setSupported(false);
    again.fakes.analytics->clear();
    again.shell->ShareFunForRefferal();
    EXPECT_EQ(again.fakes.analytics->names(), std::vector<std::string>{"INVITE_FRENDS"});
}

}  // namespace
}  // namespace bv::test
