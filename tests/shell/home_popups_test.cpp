// The popups that open by themselves on the home screen (the daily gift, the
// key converter, the beginner question) come one at a time: the next waits
// until the one up has closed, as at a level's end.
#include <gtest/gtest.h>

#include "runtime/stage.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

class HomePopups : public ShellTest {
protected:
    // A start over a saved record with these fields.
    Launch& homeWith(const std::string& fields) {
        writeFile("brisvane.conf", "{\"tcoin\": 40, " + fields + "}");
        Launch& a = relaunch(realAssets());
        a.start();
        a.toHome();
        return a;
    }
    VisualPtr gift(Launch& a) { return a.shell->panel("Daily_Gift"); }
    VisualPtr converter(Launch& a) { return a.shell->panel("key_converter_popup"); }
    VisualPtr question(Launch& a) { return a.shell->panel("beginner_pop"); }
    // Converts and waits for the converter to close itself.
    void convert(Launch& a) {
        a.tap(converter(a)->child("convert_btn"));
        a.advance(14 * 1000 / 30 + 100);
        a.advance(1500);
    }
};

TEST_F(HomePopups, TheKeyConverterWaitsForTheDailyGiftToClose) {
    Launch& a = homeWith("\"Begpop_var\": true, \"dummyvar24\": true, \"NewTotalKeyCount\": 3");
    ASSERT_TRUE(gift(a)->visibleOnStage());
    EXPECT_FALSE(converter(a)->visible());
    a.advance(5000);
    EXPECT_FALSE(converter(a)->visible()) << "nothing comes while the gift is up";
    a.tap(gift(a)->child("btnClose"));
    a.advance(1);
    EXPECT_FALSE(gift(a)->visible());
    ASSERT_TRUE(converter(a)->visibleOnStage());
    EXPECT_EQ(converter(a)->child("txtKeys")->shownText(), "3");
    convert(a);
    EXPECT_FALSE(converter(a)->visible());
    EXPECT_EQ(a.shell->totalCoins, 55);
}

TEST_F(HomePopups, TheBeginnerQuestionWaitsForTheKeyConverter) {
    Launch& a = homeWith("\"NewTotalKeyCount\": 2");
    ASSERT_TRUE(converter(a)->visibleOnStage());
    a.advance(2000);
    EXPECT_FALSE(question(a)->visible()) << "the question waits its turn";
    EXPECT_FALSE(a.shell->Begpop_var);
    convert(a);
    EXPECT_FALSE(converter(a)->visible());
    ASSERT_TRUE(question(a)->visibleOnStage());
    EXPECT_TRUE(a.shell->Begpop_var);
    EXPECT_TRUE(a.shell->Beginner_var);
    a.tap(question(a)->child("expert"));
    EXPECT_FALSE(question(a)->visible());
    EXPECT_TRUE(a.shell->Expert_var);
}

TEST_F(HomePopups, OnlyOneIsUpAtAnyMomentOfTheFirstMinute) {
    Launch& a = homeWith("\"Begpop_var\": true, \"dummyvar24\": true, \"NewTotalKeyCount\": 1");
    for (int ms = 0; ms < 60000; ms += 250) {
        int up = gift(a)->visible() + converter(a)->visible() + question(a)->visible();
        ASSERT_LE(up, 1) << "at " << ms << " ms";
        if (ms == 3000) a.tap(gift(a)->child("btnClose"));
        if (ms == 6000 && converter(a)->visible()) a.tap(converter(a)->child("convert_btn"));
        a.advance(250);
    }
    EXPECT_FALSE(gift(a)->visible());
    EXPECT_FALSE(converter(a)->visible());
    EXPECT_EQ(a.shell->NewTotalKeyCount, 0);
}

}  // namespace
}  // namespace bv::test
