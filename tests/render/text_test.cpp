// Measuring text with pango: sizes, wrapping, direction and the scripts the
// game speaks.
#include "runtime/text.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

// The default width of 0 sets no limit, so the text stays on one line unless it has newlines of
// its own.
TextStyle style(double size = 24, double width = 0, TextAlign align = TextAlign::Left) {
    TextStyle s;
    s.size = size;
    s.width = width;
    s.align = align;
    return s;
}

TEST(MeasureText, GrowsWithLengthSizeAndWeight) {
    double prev = 0;
    // Each text extends the one before it, and prev starts at 0, so the first must also have a
    // real width.
    for (const char* t : {"K", "Key", "Key found", "Key found in the drawer"}) {
        SCOPED_TRACE(t);
        double w = measureText(t, style()).width;
        EXPECT_GT(w, prev);
        prev = w;
    }
    TextMetrics small = measureText("Coins", style(18)), big = measureText("Coins", style(36));
    EXPECT_NEAR(big.width / small.width, 2.0, 0.1);
    EXPECT_NEAR(big.height / small.height, 2.0, 0.1);
    // Both sides are measured at size 28, so weight alone has to account for the wider text.
    TextStyle bold = style(28);
    bold.bold = true;
    EXPECT_GT(measureText("Coins", bold).width, measureText("Coins", style(28)).width);
}

// Pango gives even an empty layout the height of a line, so the exact zeros are a rule of
// measureText itself.
TEST(MeasureText, EmptyTextHasNoSize) {
    TextMetrics m = measureText("", style());
    EXPECT_EQ(m.width, 0);
    EXPECT_EQ(m.height, 0);
}

TEST(MeasureText, NewlinesAndWrappingAddLines) {
    TextMetrics one = measureText("Open the box", style());
    TextMetrics two = measureText("Open the\nbox", style());
    EXPECT_NEAR(two.height, 2 * one.height, 2);
    EXPECT_LT(two.width, one.width);

    const std::string longText = "The key is hidden under the blue carpet next to the door";
    TextMetrics free = measureText(longText, style(24));
    TextMetrics wrapped = measureText(longText, style(24, 200));
    // The half unit over 200 allows for rounding, as does the 2 taken off the three line heights
    // below.
    EXPECT_LE(wrapped.width, 200.5);
    EXPECT_GE(wrapped.height, 3 * one.height - 2);
    // Shows that the text really needed wrapping: were it narrower than 200 on one line, the
    // checks above would say little.
    EXPECT_GT(free.width, 200);
    // A word longer than the width breaks inside the word.
    TextMetrics word = measureText("Supercalifragilisticexpialidocious", style(24, 120));
    EXPECT_LE(word.width, 120.5);
    EXPECT_GT(word.height, one.height * 1.5);
}

TEST(TextBox, AlignmentPlacesTheLinesInTheWidth) {
    double w = measureText("Next", style()).width;
    // The expected x is the share of the spare width on the left: none, half or all of it. A text
    // 60 wide in 300 would start at 0, 120 or 240.
    const std::pair<TextAlign, double> cases[] = {
        {TextAlign::Left, 0}, {TextAlign::Centre, (300 - w) / 2}, {TextAlign::Right, 300 - w}};
    for (auto [align, x] : cases) {
        SCOPED_TRACE(int(align));
        Rect b = textBox("Next", style(24, 300, align));
        EXPECT_NEAR(b.x, x, 1);
        EXPECT_NEAR(b.w, w, 1);
    }
}

TEST(TextBox, ArabicRunsRightToLeft) {
    // With a width and the default alignment an Arabic paragraph starts at
    // the right edge; English starts at the left.
    Rect ar = textBox("افتح الباب", style(24, 600));
    Rect en = textBox("Open the door", style(24, 600));
    EXPECT_NEAR(en.x, 0, 0.5);
    // A start beyond 300 puts the whole text in the right half, and the next check puts its right
    // edge at the full width of 600.
    EXPECT_GT(ar.x, 300);
    EXPECT_NEAR(ar.x + ar.w, 600, 1);
}

TEST(MeasureText, EveryScriptShapesWithAFont) {
    const std::pair<const char*, const char*> texts[] = {
        {"english", "Level complete"},
        {"arabic", "اكتمل المستوى"},
        {"hindi", "स्तर पूरा हुआ"},
        {"thai", "ผ่านด่านแล้ว"},
        {"japanese", "レベルクリア"},
        {"chinese", "关卡完成"},
        {"korean", "레벨 완료"},
        {"russian", "Уровень пройден"},
        {"greek", "Το επίπεδο ολοκληρώθηκε"},
        {"vietnamese", "Hoàn thành màn chơi"},
    };
    for (auto [lang, text] : texts) {
        SCOPED_TRACE(lang);
        TextMetrics m = measureText(text, style(28));
        EXPECT_GT(m.width, 20);
        EXPECT_GT(m.height, 20);
        // Size alone proves nothing about the font, since the box drawn for an unknown character
        // has a width too. The machine running the test therefore needs fonts for each of these
        // scripts.
        EXPECT_EQ(missingGlyphs(text, style(28)), 0);
    }
}

TEST(MeasureText, TextIsPlainNotMarkup) {
    // Markup would make "<b>x</b>" one bold x and "&amp;" one ampersand.
    EXPECT_GT(measureText("<b>x</b>", style()).width, 4 * measureText("x", style()).width);
    EXPECT_GT(measureText("&amp;", style()).width, 3 * measureText("&", style()).width);
    // A bare < or & is an error in pango markup, so a text read as markup could fail here instead
    // of being measured.
    EXPECT_GT(measureText("a < b & c", style()).width, 0);
}

TEST(MeasureText, BadInputMeasuresWithoutTrouble) {
    // The lengths are given because a string built from a plain literal would stop at the first
    // zero byte: "nul\0inside" has 10 bytes, but only 3 would be kept.
    const std::string cases[] = {
        std::string("\xff\xfe broken", 9), std::string("nul\0inside", 10),
        std::string("\xe0\xa4", 2),  // a cut-off character
    };
    for (const auto& t : cases) {
        TextMetrics m = measureText(t, style());
        EXPECT_GT(m.width, 0);
    }
    // Sizes and widths from bad data are kept in range.
    for (double size : {0.0, -5.0, std::nan(""), 1e12}) {
        SCOPED_TRACE(size);
        // The width is NaN in each round, so a bad size and a bad width have to be handled
        // together.
        TextMetrics m = measureText("Hi", style(size, std::nan("")));
        EXPECT_GT(m.width, 0);
        // Infinity would pass the check for more than 0, so it is ruled out separately.
        EXPECT_TRUE(std::isfinite(m.width));
    }
    EXPECT_GT(measureText("Hi", style(24, -100)).width, 0);
}

TEST(MeasureText, RepeatedMeasuresAgreeAcrossCacheEvictions) {
    TextStyle s = style(26);
    TextMetrics first = measureText("Settings", s);
    // Far more distinct texts than the cache keeps.
    for (int i = 0; i < 3000; ++i) measureText("label " + std::to_string(i), s);
    TextMetrics again = measureText("Settings", s);
    EXPECT_DOUBLE_EQ(again.width, first.width);
    EXPECT_DOUBLE_EQ(again.height, first.height);
    // Styles that differ only in colour share a layout and measure alike.
    TextStyle gold = s;
    gold.color = {0.95, 0.76, 0.31, 1};
    EXPECT_DOUBLE_EQ(measureText("Settings", gold).width, first.width);
}

}  // namespace
}  // namespace bv
