// The language panel: choosing a language, what reaches the save file when,
// and the continue button over a running level and on the home screen.
#include <gtest/gtest.h>

#include "runtime/stage.h"
#include "runtime/strings.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

class Language : public ShellTest {
protected:
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();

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
        Launch& a = home();
        ShellRoot& s = *a.shell;
        s.main_langfun();
        a.tap(button(a, c.button));
        EXPECT_EQ(s.languge, c.id);
        EXPECT_EQ(s.str3, std::to_string(c.button));
        EXPECT_EQ(s.l_str, c.button);
        EXPECT_EQ(s.dummyLang, c.dummy);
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

TEST_F(Language, ContinueOverALevelShowsTheRoomAgainWithTheNewLanguage) {
    Launch& a = home();
    a.playLevel(3);
    ShellRoot& s = *a.shell;
    VisualPtr room = s.MainRefMc->gameMc().visual();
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
    EXPECT_EQ(s.panel("txt1")->currentLabel(), "russian");
    // The next start speaks the chosen language and highlights it.
    Launch& b = home();
    EXPECT_EQ(b.shell->languge, "russian");
    EXPECT_EQ(b.shell->str3, "13");
    EXPECT_EQ(chosen(b), std::vector<int>{13});
    EXPECT_EQ(strings().current(), "russian");
}

}  // namespace
}  // namespace bv::test
