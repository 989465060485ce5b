// The language panel: choosing a language, what reaches the save file when,
// and the continue button over a running level and on the home screen.
#include <gtest/gtest.h>

#include "levelflow/levelflow.h"
#include "runtime/stage.h"
#include "runtime/strings.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Follows a language choice from the tap to the next start: a tap on one of the 25 buttons changes
// the fields at once, and Titlecontinue5 then saves the language and updates the texts or the
// running level. languge, l_str and dummyLang hold the same choice in different forms and have to
// agree after a restart. Calling home() again is that restart, over the record already saved. The
// fixture levels write their calls to levelLog, which shows whether a level was touched.
class Language : public ShellTest {
protected:
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();

    // strings() belongs to no Launch, so a language chosen here would still be current in the next
    // test; English is put back for it.
    void TearDown() override {
        strings().setCurrent("english");
        ShellTest::TearDown();
    }
    Launch& home() {
        Launch& a = relaunch(realAssets());
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            return std::unique_ptr<LevelRoot>(std::make_unique<FixtureLevel>(levelLog));
        };
        a.start();
        a.toHome();
        a.dismissStartPopups();
        return a;
    }
    VisualPtr button(Launch& a, int n) {
        return a.shell->panel("languagePanel")->child("l" + std::to_string(n));
    }
    // The buttons in their chosen state.
    std::vector<int> chosen(Launch& a) {
        // Gathers every lit button in rising order, so comparing with a list of one also proves
        // that the button chosen before went dark.
        std::vector<int> out;
        for (int n = 1; n <= 25; ++n)
            if (button(a, n)->currentFrame() == 2) out.push_back(n);
        return out;
    }
};

TEST_F(Language, AFirstStartHighlightsEnglishThoughNothingWasChosen) {
    Launch& a = home();
    EXPECT_EQ(a.shell->str3, "");
    EXPECT_EQ(a.shell->languge, "english");
    EXPECT_EQ(chosen(a), std::vector<int>{1});
}

// button is the n of the button's name, id the value languge takes and dummy the one dummyLang
// takes. The last two differ for Chinese, as Chinesesimplified and chineses, and are equal for
// french.
struct ChoiceCase {
    int button;
    const char* id;
    const char* dummy;
};

TEST_F(Language, ATapChoosesAtOnceAndSavesOnlyTheIndexAndVariantName) {
    for (ChoiceCase c :
         {ChoiceCase{18, "Chinesesimplified", "chineses"},
          ChoiceCase{19, "Chinesetraditional", "chineseT"}, ChoiceCase{4, "french", "french"}}) {
        SCOPED_TRACE(c.id);
        // Each round starts over the record of the round before, so neighbouring cases need
        // different ids: the check that languge is not saved yet relies on it.
        Launch& a = home();
        ShellRoot& s = *a.shell;
        s.main_langfun();
        a.tap(button(a, c.button));
        EXPECT_EQ(s.languge, c.id);
        EXPECT_EQ(s.str3, std::to_string(c.button));
        EXPECT_EQ(s.levelFlow().l_str, c.button);
        EXPECT_EQ(s.levelFlow().dummyLang, c.dummy);
        EXPECT_EQ(chosen(a), std::vector<int>{c.button});
        EXPECT_EQ(s.panel("Titlecontinue5")->currentFrame(), c.button);
        EXPECT_EQ(s.panel("languagePanel")->child("lang_btn")->currentLabel(), c.id);
        Value rec = readRecord("brisvane.conf");
        EXPECT_EQ(rec.get("l_str"), Value(int64_t(c.button)));
        EXPECT_EQ(rec.get("dummyLang"), Value(c.dummy));
        // The language itself reaches the file with the continue button.
        EXPECT_NE(rec.get("languge"), Value(c.id));
        a.tap(s.panel("Titlecontinue5"));
        rec = readRecord("brisvane.conf");
        EXPECT_EQ(rec.get("languge"), Value(c.id));
        EXPECT_EQ(rec.get("str3"), Value(std::to_string(c.button)));
        EXPECT_FALSE(s.panel("languagePanel")->visible());
        EXPECT_FALSE(s.panel("Titlecontinue5")->visible());
    }
}

TEST_F(Language, AChoiceNotContinuedBeforeTheAppEndedLeavesTheFieldsInStep) {
    // In the first case the tap has already saved l_str 18 and dummyLang chineses, while the
    // language was never continued. The next start has to go by the language and take the other
    // two back to 1 and english.
    struct Case {
        const char* what;
        int button;
        bool continued;
        const char* languge;
        const char* str3;
        const char* dummy;
        int64_t index;
    } cases[] = {
        {"Chinese chosen, killed before Continue", 18, false, "english", "", "english", 1},
        {"Chinese continued", 18, true, "Chinesesimplified", "18", "chineses", 18},
        {"traditional Chinese continued", 19, true, "Chinesetraditional", "19", "chineseT", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the third case would begin with the simplified Chinese saved by the second,
        // not as a first start.
        std::filesystem::remove(dir / "brisvane.conf");
        Launch& a = home();
        a.shell->main_langfun();
        a.tap(button(a, c.button));
        if (c.continued) a.tap(a.shell->panel("Titlecontinue5"));
        // The app is killed here; the next start reads what reached the file.
        Launch& b = home();
        ShellRoot& t = *b.shell;
        EXPECT_EQ(t.languge, c.languge);
        EXPECT_EQ(t.str3, c.str3);
        EXPECT_EQ(t.levelFlow().dummyLang, c.dummy);
        EXPECT_EQ(t.levelFlow().l_str, c.index);
        EXPECT_EQ(t.levelFlow().dummyLang, LevelFlow::dummyLangOf(t.languge));
        // The file has to agree as well, not just the fields in memory, or the mismatch would be
        // there again at the following start.
        Value rec = readRecord("brisvane.conf");
        EXPECT_EQ(rec.get("dummyLang"), Value(c.dummy));
        EXPECT_EQ(rec.get("l_str"), Value(c.index));
        EXPECT_EQ(chosen(b), std::vector<int>{int(c.index)});
    }
}

TEST_F(Language, ContinueOverALevelShowsTheRoomAgainWithTheNewLanguage) {
    Launch& a = home();
    a.playLevel(3);
    ShellRoot& s = *a.shell;
    // Held from before the panel opens, so the checks below see one and the same room hidden by
    // main_langfun() and shown again by Continue.
    VisualPtr room = s.levelFlow().MainRefMc->gameMc().visual();
    a.sound.play("bgSnd", {});
    ASSERT_FALSE(a.sound.channels().empty());
    levelLog->calls.clear();
    s.main_langfun();
    EXPECT_FALSE(room->visible());
    EXPECT_TRUE(s.panel("languagePanel")->visibleOnStage());
    a.tap(button(a, 5));
    EXPECT_TRUE(levelLog->calls.empty()) << "choosing alone leaves the level alone";
    a.tap(s.panel("Titlecontinue5"));
    EXPECT_TRUE(room->visible());
    EXPECT_TRUE(a.sound.channels().empty());
    // One call and no more, and the level already sees german in it: the new language has to be
    // set before getAccess runs.
    ASSERT_EQ(levelLog->calls, std::vector<std::string>{"getAccess"});
    EXPECT_EQ(levelLog->seenLanguage, "german");
}

TEST_F(Language, ContinueOnTheHomeScreenSwitchesItsTextsAndNoLevel) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.panel("languagePanel")->setVisible(true);
    s.panel("Titlecontinue5")->setVisible(true);
    a.tap(button(a, 13));
    a.tap(s.panel("Titlecontinue5"));
    EXPECT_TRUE(levelLog->calls.empty());
    // Every text on the screen at once, the offline line too.
    for (const char* t : {"txt1", "txt2", "offlinemode"})
        EXPECT_EQ(s.panel(t)->currentLabel(), "russian") << t;
    EXPECT_EQ(s.panel("spwheel")->child("sptxt")->currentLabel(), "russian");
    // The next start speaks the chosen language and highlights it.
    Launch& b = home();
    EXPECT_EQ(b.shell->languge, "russian");
    EXPECT_EQ(b.shell->str3, "13");
    EXPECT_EQ(chosen(b), std::vector<int>{13});
    EXPECT_EQ(strings().current(), "russian");
}

TEST_F(Language, ContinueOnTheEndPageSwitchesItsTexts) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    // Set before gotoPosition(), which shows the grid at this page; the texts checked below are
    // children of page 15.
    s.levelFlow().Fframe = 15;
    s.gotoPosition("gameselection");
    ASSERT_EQ(s.levelFlow().grid()->currentFrame(), 15);
    s.main_langfun();
    a.tap(button(a, 7));
    a.tap(s.panel("Titlecontinue5"));
    // The grid's own texts and the panels around it are separate groups, and both have to change
    // in place, without another gotoPosition().
    for (const char* t : {"mg", "s", "d", "f"})
        EXPECT_EQ(s.levelFlow().grid()->child(t)->currentLabel(), "italian") << t;
    for (const char* t : {"mcgameSelect", "offlinemode", "earntxt"})
        EXPECT_EQ(s.panel(t)->currentLabel(), "italian") << t;
}

}  // namespace
}  // namespace bv::test
