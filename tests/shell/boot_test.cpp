// From launch to the home screen: the logo, the timed chain, what each step
// starts, and that nothing in the chain can keep the home screen away.
#include <gtest/gtest.h>

#include "levelflow/levelflow.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Adds nothing to ShellTest but a suite name. The tests prepare a Launch between relaunch() and
// start(), then move its clock to the moment they want to look at.
class Boot : public ShellTest {};

TEST_F(Boot, TheLogoLeadsIntoTheChainAndTheHomeScreenOpens4000MsLater) {
    Launch& a = relaunch();
    a.start();
    ShellRoot& s = *a.shell;
    EXPECT_EQ(s.position(), 1);
    EXPECT_TRUE(s.panel("Ostrel")->isPlaying());
    std::vector<std::pair<int, int64_t>> arrivals;
    // Notes the clock on arrival at position 2, then calls position2() itself so that the step's
    // work is done.
    s.view()->addFrameScript(2, [&](Visual&) {
        arrivals.push_back({2, a.clock.now()});
        s.position2();
    });
    // Stops 40 ms short of the logo's end to show that it does not leave early; the next 40 ms
    // complete it.
    a.advance(kLogoMs - 40);
    EXPECT_EQ(s.position(), 1);
    a.advance(40);
    ASSERT_EQ(s.position(), 2);
    // Times below count from the arrival at position 2, not from start(). at() throws if the
    // script never ran.
    int64_t chainStart = arrivals.at(0).second;
    struct Step {
        int64_t at;
        int position;
    };
    // The steps last 500, 500, 500, 1000, 1000 and 500 ms. The entries at 499 and 3999 sit one
    // millisecond before a change, to catch a step that comes early.
    for (Step st : {Step{499, 2}, Step{500, 3}, Step{1000, 4}, Step{1500, 5}, Step{2500, 6},
                    Step{3500, 7}, Step{3999, 7}}) {
        // Advances by the distance to an absolute time, so going from 499 to 500 moves 1 ms and no
        // error adds up.
        a.advance(chainStart + st.at - a.clock.now());
        EXPECT_EQ(s.position(), st.position) << "at " << st.at;
    }
    // 3999 + 1 = 4000 ms, the moment the home screen is due.
    a.advance(1);
    EXPECT_EQ(s.positionLabel(), "title1");
}

// With no reply from any server the country is the text "Null" and the released level count is 10.
TEST_F(Boot, WithoutNetworkTheChainKeepsItsTimeAndTheCountryStaysNull) {
    Launch& a = relaunch();
    // Every address points at a port nothing listens on.
    a.settings.setText("geoLocationUrl", "http://127.0.0.1:9/geo");
    a.settings.setText("databaseURL_login", "http://127.0.0.1:9/login");
    a.settings.setText("server_path", "http://127.0.0.1:9/");
    a.start();
    a.toHome();
    EXPECT_EQ(a.shell->positionLabel(), "title1");
    EXPECT_EQ(a.shell->country_Name, "Null");
    EXPECT_EQ(a.shell->onlineLevel_released, 10);
}

TEST_F(Boot, AStepThatFailsStillReachesTheHomeScreen) {
    Launch& a = relaunch();
    // Throws in a middle step and in position 7, the last one before the home screen.
    a.shell->beforeStepWork = [](int p) {
        if (p == 4 || p == 7) throw std::runtime_error("injected");
    };
    a.start();
    a.toHome();
    EXPECT_EQ(a.shell->positionLabel(), "title1");
    // Shows that the exception was really thrown and was reported, not silently dropped.
    EXPECT_TRUE(a.logged("injected"));
}

TEST_F(Boot, ServicesAreStartedOnlyWhenSupported) {
    Launch& a = relaunch();
    a.fakes.device->setSupported(false);
    a.fakes.analytics->setSupported(false);
    a.start();
    a.toHome();
    EXPECT_EQ(a.shell->DeviceId, "");
    EXPECT_EQ(a.fakes.device->immersiveCalls(), 0);
    EXPECT_TRUE(a.fakes.analytics->events().empty());

    // A second launch with the fakes left as they come, which is the supported state.
    Launch& b = relaunch();
    b.settings.setText("_appId", "brisvane.store.id");
    b.start();
    b.toHome();
    EXPECT_EQ(b.shell->DeviceId, b.fakes.device->uniqueId());
    EXPECT_EQ(b.fakes.device->immersiveCalls(), 1);
    // The whole list: boot logs this one event and no other.
    EXPECT_EQ(b.fakes.analytics->names(), std::vector<std::string>{"APP_OPEN"});
    EXPECT_EQ(b.fakes.reviewPrompt->applicationId(), b.settings.text("_appId"));
}

TEST_F(Boot, TheAppUpdateStartsOnlyWhenTheStoreReportsOne) {
    // The three flags set up the fake update service; checks and starts are the expected numbers
    // of calls.
    struct Case {
        const char* what;
        bool supported, checkOk, available;
        int checks, starts;
    } cases[] = {
        {"an update is there", true, true, true, 1, 1},
        {"the app is up to date", true, true, false, 1, 0},
        {"the check fails", true, false, false, 1, 0},
        {"no update service", false, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = relaunch();
        a.fakes.appUpdate->setSupported(c.supported);
        a.fakes.appUpdate->updateAvailable = c.available;
        FakeReply reply;
        reply.ok = c.checkOk;
        a.fakes.appUpdate->checks.then(reply);
        a.start();
        a.toHome();
        // One reply was queued. If the check took it, 1 - 0 = 1; if no check was made, 1 - 1 = 0.
        // The cast keeps the subtraction signed.
        EXPECT_EQ(1 - int(a.fakes.appUpdate->checks.queued()), c.checks);
        EXPECT_EQ(a.fakes.appUpdate->starts(), c.starts);
        // A failure is logged only where a check was possible, so a missing service leaves no
        // message.
        EXPECT_EQ(a.logged("app update check failed"), c.supported && !c.checkOk);
    }
}

TEST_F(Boot, LevelsMayReportProgressFromTheAdmobStepOn) {
    Launch& a = relaunch();
    a.start();
    a.toPosition2();
    EXPECT_FALSE(a.shell->databaseprogress);
    // 3000 ms falls between position 6 at 2500 ms and position 7 at 3500 ms.
    a.advance(3000);  // past "admob"
    EXPECT_GE(a.shell->position(), 6);
    EXPECT_TRUE(a.shell->databaseprogress);
}

TEST_F(Boot, DeveloperControlsExistOnlyInDebugBuilds) {
    Launch& a = relaunch(realAssets());
    a.start();
    a.toHome();
#ifdef BRISVANE_DEBUG_TOOLS
    // Settled when the test is compiled: with the macro both controls must exist, without it
    // neither may.
    const bool debugBuild = true;
#else
    const bool debugBuild = false;
#endif
    for (const char* name : {"btn", "bt1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(a.shell->view()->child(name) != nullptr, debugBuild);
    }
    // The level select's server switch is not in the art of any build.
    EXPECT_EQ(a.shell->view()->find("servbtn"), nullptr);
}

TEST_F(Boot, TheNewReleaseGroupShowsFromTheThirdLaunchOnceLevelSelectWasSeen) {
    // Each call is one more launch on the same stored data, so the order of the four calls below
    // matters.
    auto groupShownAt4 = [&](bool enteredBefore) {
        Launch& a = relaunch();
        a.start();
        // Set before position 4 is reached, where the group's visibility is read.
        if (enteredBefore) a.shell->levelFlow().IEntered = true;
        a.toPosition2();
        a.advance(1000);  // position 4
        EXPECT_EQ(a.shell->position(), 4);
        bool shown = a.shell->panel("newReleaseButton")->visible();
        a.advance(kChainMs);
        EXPECT_FALSE(a.shell->panel("newReleaseButton")->visible());  // the home screen hides it
        return shown;
    };
    EXPECT_FALSE(groupShownAt4(true));  // first launch
    EXPECT_FALSE(groupShownAt4(true));  // second: one earlier start
    EXPECT_TRUE(groupShownAt4(true));   // third
    // The fourth launch has enough starts behind it; what differs is that the level select was not
    // entered.
    EXPECT_FALSE(groupShownAt4(false));
}

TEST_F(Boot, TheStartCountersRiseOncePerLaunch) {
    // Five launches take the second counter through its wrap: 1, 2, 3, 0, 1, while SessionNumber
    // goes on to 5.
    for (int launch = 1; launch <= 5; ++launch) {
        Launch& a = relaunch();
        a.start();
        a.toHome();
        EXPECT_EQ(a.shell->SessionNumber, launch);
        EXPECT_EQ(a.shell->Loadstaticcount, launch % 4);
        a.shell->MainStorage();  // the counter reaches the file with the next save
    }
}

}  // namespace
}  // namespace bv::test
