// Timelines of symbol visuals: when picture scripts run, placed children and
// their keyframes, localised variants, and the library loader's refusals.
#include <gtest/gtest.h>

#include "runtime/stage.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"

namespace bv {
namespace {

// The tests lean on the numbers in here. Pictures count from 1. Anim has six and stops on the
// last; its knob is there on pictures 3 to 5 only, moving from x 10 to x 30, while its lid is
// there on all six. Wide sets the template's w and leaves colour at its default.
const char* kLibrary = R"({
  "templates": {
    "box": {"params": {"w": 10, "colour": "#ff0000"},
            "symbol": {"shapes": [{"rect": [0, 0, "$w", 10], "fill": "$colour"}]}}
  },
  "symbols": {
    "Knob": {"shapes": [{"circle": [0, 0, 5], "fill": "#c9a24a"}]},
    "Anim": {"frames": 6, "labels": {"start": 1, "mid": 3, "end": 6}, "stop": [6],
             "children": [
               {"name": "knob", "symbol": "Knob", "frames": [3, 5], "at": [10, 0],
                "keys": [[3, {"x": 10}], [5, {"x": 30, "tween": 1}]]},
               {"name": "lid", "symbol": "Knob", "frames": [1, 6]}]},
    "Wide": {"use": "box", "with": {"w": 40}},
    "Greeting": {"variants": "t.hello", "text": {"size": 20}}
  }
})";

struct TimelineTest : ::testing::Test {
    // Declared before stage, which is constructed with it; members are built in the order they are
    // declared.
    Clock clock;
    Stage stage{clock};
    ClassSpace classes;
    std::vector<std::string> log;

    void SetUp() override {
        Status s = classes.loadLibraryJson("test", kLibrary);
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // against a half-filled class space.
        ASSERT_TRUE(s) << s.error();
    }
    VisualPtr makeAnim() {
        auto v = classes.getClass("Anim", "anim");
        stage.root()->addChild(v);
        // Each script logs its picture number, with a k if the knob is there at that moment, so
        // the log also shows that children are placed before the script runs. The scripts hold
        // this, so the visual must not play on after the fixture is gone.
        for (int f = 1; f <= 6; ++f)
            v->addFrameScript(f, [this, f](Visual& self) {
                log.push_back(std::to_string(f) + (self.child("knob") ? "k" : ""));
            });
        return v;
    }
};

TEST_F(TimelineTest, AJumpRunsOnlyTheTargetScriptAndAgainOnTheSamePicture) {
    auto v = makeAnim();
    // Going from 5 back to 3 passes picture 4, and no 4 may appear in the log.
    v->gotoAndStop(5);
    v->gotoAndStop("mid");
    v->gotoAndStop("mid");
    EXPECT_EQ(log, (std::vector<std::string>{"5k", "3k", "3k"}));
    EXPECT_EQ(v->currentLabel(), "mid");
    v->gotoAndStop(4);
    EXPECT_EQ(v->currentLabel(), "mid");  // the label before it
}

TEST_F(TimelineTest, PlayingRunsEachScriptOnceAndStopsWhereTheSymbolSays) {
    auto v = makeAnim();
    v->gotoAndPlay(2);
    // Far longer than the four steps from 2 to 6 take, so a missed stop would show as more entries
    // from a second round.
    clock.advance(2000);
    EXPECT_EQ(log, (std::vector<std::string>{"2", "3k", "4k", "5k", "6"}));
    EXPECT_FALSE(v->isPlaying());
    EXPECT_EQ(v->currentFrame(), 6);
}

TEST_F(TimelineTest, PlayingWithoutAStopWrapsToTheFirstPicture) {
    auto v = makeAnim();
    v->gotoAndStop(6);
    // Clears the stop the library set on picture 6 along with the logging script; play can then go
    // on past the end.
    v->addFrameScript(6, nullptr);
    v->play();
    // Integer division makes this 33 * 2 + 1 = 67 ms, just over two pictures at 30 a second (66.7
    // ms): from 6 to 1, then to 2.
    clock.advance(1000 / 30 * 2 + 1);
    EXPECT_EQ(v->currentFrame(), 2);
    EXPECT_TRUE(v->isPlaying());
    v->stop();
    clock.advance(1000);
    EXPECT_EQ(v->currentFrame(), 2);
}

TEST_F(TimelineTest, PlacedChildrenKeepTheirIdentityOnlyWhileInRange) {
    auto v = makeAnim();
    v->gotoAndStop(3);
    auto knob = v->child("knob");
    ASSERT_TRUE(knob);
    int taps = 0;
    knob->on(EventType::Tap, "t", [&](Event&) { ++taps; });
    v->gotoAndStop(5);
    // Pictures 3 and 5 lie in one range, so it must be the same object, with the handler added on
    // 3 still in place.
    EXPECT_EQ(v->child("knob"), knob);
    EXPECT_TRUE(knob->hasHandler(EventType::Tap, "t"));
    v->gotoAndStop(6);
    EXPECT_FALSE(v->child("knob"));
    v->gotoAndStop(4);
    ASSERT_TRUE(v->child("knob"));
    // Leaving the range drops the child and coming back makes a new one. The test still holds the
    // old knob, so its address can't have been reused and the comparison means something.
    EXPECT_NE(v->child("knob"), knob);
    // The symbol's depth order holds: knob is placed before lid.
    EXPECT_LT(v->childIndex(v->child("knob").get()), v->childIndex(v->child("lid").get()));
}

TEST_F(TimelineTest, KeyframesInterpolateWhenTweenedAndHoldOtherwise) {
    auto v = makeAnim();
    v->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(v->child("knob")->x(), 10);
    v->gotoAndStop(4);
    // Halfway between the keys: 10 + (4 - 3) / (5 - 3) * (30 - 10) = 20. The tween mark sits on
    // the later key and governs the stretch leading up to it; without it x would hold at 10.
    EXPECT_DOUBLE_EQ(v->child("knob")->x(), 20);
    v->gotoAndStop(5);
    EXPECT_DOUBLE_EQ(v->child("knob")->x(), 30);
}

TEST_F(TimelineTest, TemplatesExpandWithTheirParameters) {
    auto w = classes.getClass("Wide");
    ASSERT_TRUE(w);
    Rect b = w->bounds();
    // 40 comes from the symbol's own argument; the template's default would give 10.
    EXPECT_NEAR(b.w, 40, 0.01);
}

TEST_F(TimelineTest, LocalisedTextShowsTheCurrentLanguageAndFallsBackToEnglish) {
    // strings() is shared by the whole process, which is why the language is put back to English
    // at the end.
    strings().set("english", "t.hello", "Hello");
    strings().set("french", "t.hello", "Bonjour");
    strings().setCurrent("french");
    auto g = classes.getClass("Greeting");
    // A symbol with variants has one picture per language, labelled with the language's name, and
    // starts on the current one.
    EXPECT_EQ(g->currentLabel(), "french");
    EXPECT_EQ(g->shownText(), "Bonjour");
    g->gotoAndStop("german");  // no German string: English stands in
    EXPECT_EQ(g->shownText(), "Hello");
    strings().setCurrent("english");
}

TEST_F(TimelineTest, UnknownNamesAreEmptyAndUnloadingRemovesSymbols) {
    EXPECT_EQ(classes.getClass("Nope"), nullptr);
    auto keep = classes.getClass("Anim");
    classes.unloadLibrary("test");
    EXPECT_FALSE(classes.has("Anim"));
    EXPECT_EQ(classes.getClass("Anim"), nullptr);
    keep->gotoAndStop(4);  // a visual made before the unload still works
    // Picture 4 needs a knob that was not there before, so the visual can still create children of
    // a symbol whose library is gone.
    EXPECT_TRUE(keep->child("knob"));
}

struct BadLibrary {
    const char* json;
    const char* place;  // the message must name it
};

class LibraryRefusal : public ::testing::TestWithParam<BadLibrary> {};

// Each library in the table also holds a valid symbol, Fine. Its absence afterwards shows that
// nothing is registered until the whole library has passed.
TEST_P(LibraryRefusal, IsRefusedWholeWithTheBadPlaceNamed) {
    ClassSpace classes;
    Status s = classes.loadLibraryJson("bad", GetParam().json);
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().find(GetParam().place), std::string::npos) << s.error();
    EXPECT_FALSE(classes.has("Fine"));
    EXPECT_FALSE(classes.hasLibrary("bad"));
}

// The place is a path from the top of the library down to the faulty entry, with list positions
// counted from 0. Ranges are checked against the symbol's own frames: [2, 9] in a symbol of three
// pictures and label x on 3 in one of two both fail. A and B placing each other would never finish
// building. The last row is cut-off JSON, where only the library's name can be given.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibraryRefusal,
    ::testing::Values(
        BadLibrary{
            R"({"symbols": {"Fine": {}, "A": {"children": [{"name": "x", "symbol": "Missing"}]}}})",
            "symbols.A.children[0].symbol"},
        BadLibrary{R"({"symbols": {"Fine": {}, "A": {"shapes": [{"rect": [0, 0, 10]}]}}})",
                   "symbols.A.shapes[0].rect"},
        BadLibrary{R"({"symbols": {"Fine": {}, "A": {"shapes": [{"blob": 1}]}}})",
                   "symbols.A.shapes[0]"},
        BadLibrary{
            R"({"symbols": {"Fine": {}, "A": {"shapes": [{"rect": [0,0,1,1], "fill": "red"}]}}})",
            "symbols.A.shapes[0].fill"},
        BadLibrary{
            R"({"symbols": {"Fine": {}, "A": {"frames": 3, "shapes": [{"rect": [0,0,1,1], "frames": [2, 9]}]}}})",
            "symbols.A.shapes[0].frames"},
        BadLibrary{R"({"symbols": {"Fine": {}, "A": {"children": [{"name": "b", "symbol": "B"}]},
                                   "B": {"children": [{"name": "a", "symbol": "A"}]}}})",
                   "contains itself"},
        BadLibrary{R"({"symbols": {"Fine": {}, "A": {"use": "nothing"}}})", "symbols.A.use"},
        BadLibrary{
            R"({"templates": {"t": {"params": {}, "symbol": {"shapes": [{"circle": [0, 0, "$r"]}]}}},
                       "symbols": {"Fine": {}, "A": {"use": "t"}}})",
            "unknown template parameter r"},
        BadLibrary{R"({"symbols": {"Fine": {}, "A": {"frames": 2, "labels": {"x": 3}}}})",
                   "symbols.A.labels.x"},
        BadLibrary{R"({"symbols": {"Fine": {}}, "extra": 1})", "library.extra"},
        BadLibrary{R"({"symbols": {"Fine": {}, )", "bad"}));

TEST(ClassSpaceTest, ANameTakenByAnotherLibraryIsRefused) {
    ClassSpace classes;
    ASSERT_TRUE(classes.loadLibraryJson("shell", R"({"symbols": {"Panel": {}}})"));
    // Panel belongs to shell, so the whole of level is refused, Own included. The refusal leaves
    // no trace, and the name level can be loaded again below.
    Status s = classes.loadLibraryJson("level", R"({"symbols": {"Panel": {}, "Own": {}}})");
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().find("symbols.Panel"), std::string::npos);
    EXPECT_FALSE(classes.has("Own"));
    // A library may place symbols of one loaded before it.
    EXPECT_TRUE(classes.loadLibraryJson(
        "level", R"({"symbols": {"Own": {"children": [{"name": "p", "symbol": "Panel"}]}}})"));
}

}  // namespace
}  // namespace bv
