// Every text of every panel speaks the player's language: after a start in
// German and after a change to Arabic on the home screen, each localised text
// under the shell shows that language, open or not; and Arabic, read from the
// right, puts each check box and each mission's mark at the right end of its
// line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "room/room_runtime.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "shell/shell_root.h"
#include "tests/e2e/support/test_dir.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

struct PanelLanguages : ::testing::Test {
    fs::path dir;
    std::unique_ptr<Host> host;
    std::unique_ptr<ScriptRunner> runner;
    std::ostringstream out;

    void SetUp() override { dir = test::freshTestDir("bv-lang-"); }
    void TearDown() override {
        runner.reset();
        host.reset();
        strings().setCurrent("english");
        fs::remove_all(dir);
    }
    ShellRoot& shell() { return *host->shell(); }
    // A start over a saved record, to the home screen.
    void boot(const std::string& record) {
        fs::create_directories(dir / "storage");
        std::ofstream((dir / "storage" / "brisvane.conf").string()) << record;
        HostOptions o;
        o.headless = true;
        o.storageDir = (dir / "storage").string();
        host = std::make_unique<Host>(o);
        Status s = host->start();
        ASSERT_TRUE(s) << s.error();
        runner = std::make_unique<ScriptRunner>(*host);
        host->addCommands(*runner);
        host->clock().advance(8000);
    }
    void run(const std::string& script) {
        RunResult r = runner->run(script, out);
        ASSERT_EQ(r.exitCode, 0) << r.message << "\n" << out.str();
    }
    // Every localised text under v that does not show the language, by path.
    static void strays(const Visual& v, const std::string& language, const std::string& at,
                       std::vector<std::string>& out) {
        if (const Symbol* s = v.symbol();
            s && s->variants && v.currentFrame() != s->variantFrame(language))
            out.push_back(at + " shows " + v.currentLabel());
        for (const VisualPtr& c : v.children()) strays(*c, language, at + "/" + c->name(), out);
    }
    void everyPanelSpeaks(const std::string& language) {
        SCOPED_TRACE(language);
        std::vector<std::string> wrong;
        int panels = 0;
        for (const VisualPtr& p : shell().view()->children()) {
            if (!p->symbol() || p->symbol()->name.rfind("Shell", 0) != 0) continue;
            ++panels;
            strays(*p, language, p->name(), wrong);
        }
        EXPECT_GT(panels, 40);
        for (const std::string& w : wrong) ADD_FAILURE() << w;
    }
    // The part's left and right edge on the stage: a text by its layout box.
    static std::pair<double, double> span(const VisualPtr& v) {
        Rect b = v->bounds();
        if (const Symbol* s = v->symbol(); s && s->variants)
            for (const RangedShape& rs : s->shapes)
                if (rs.shape.kind == Shape::Kind::Text && rs.shape.style.width > 0) {
                    Point o = v->localToGlobal({rs.shape.box.x, 0});
                    return {o.x, o.x + rs.shape.style.width};
                }
        return {b.x, b.x + b.w};
    }
    // The mark or box reads after its line: on its right in a right-to-left
    // language, on its left otherwise.
    static void rowReads(const VisualPtr& mark, const VisualPtr& line, bool rightToLeft) {
        ASSERT_TRUE(mark && line);
        auto [m0, m1] = span(mark);
        auto [t0, t1] = span(line);
        if (rightToLeft)
            EXPECT_GE(m0, t1 - 1) << "mark " << m0 << "-" << m1 << " line " << t0 << "-" << t1;
        else
            EXPECT_LE(m1, t0 + 1) << "mark " << m0 << "-" << m1 << " line " << t0 << "-" << t1;
    }
};

TEST_F(PanelLanguages, EveryPanelSpeaksTheLanguageAtStartAndAfterAChange) {
    // A player who chose German, on a later day: the gift opens by itself.
    boot(R"({"tcoin": 50, "languge": "german", "str3": "5", "dummyLang": "german",
             "Begpop_var": true, "Beginner_var": true, "dummyvar24": true})");
    ASSERT_TRUE(shell().panel("Daily_Gift")->visibleOnStage());
    everyPanelSpeaks("german");
    // The gift's promotion boxes beside their German buttons.
    for (const char* box : {"promo_mc1", "promo_mc"})
        EXPECT_EQ(
            shell().panel("Daily_Gift")->path(std::string(box) + "/catagory_text")->currentLabel(),
            "german");
    run("tap btnClose\nwait 100\n");
    // Arabic, chosen on the home screen.
    run("tap set_mc\nwait 300\ntap languag\nwait 300\ntap l2\nwait 100\ntap Titlecontinue5\nwait "
        "300\n");
    ASSERT_EQ(shell().languge, "arabic");
    everyPanelSpeaks("arabic");
    // The lucky wheel's own title too, its panel made before the change.
    run("tap clos\nwait 300\ntap spwheel\nwait 300\n");
    ASSERT_TRUE(shell().panel("spinmc")->visibleOnStage());
    ASSERT_TRUE(shell().panel("spinmc")->find("txt1"));
    std::vector<std::string> wrong;
    strays(*shell().panel("spinmc"), "arabic", "spinmc", wrong);
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    // Read from the right: each check box after its line.
    rowReads(shell().panel("level_load_popup")->child("chk_box"),
             shell().panel("level_load_popup")->child("txt3"), true);
    rowReads(shell().panel("level_delete_popup")->child("chk_box"),
             shell().panel("level_delete_popup")->child("txt3"), true);
    // The download popup's box, and its rows' counts left where they are.
    // Closing the wheel opens the earn panel; it closes too.
    run("tap sbtnClose\nwait 300\ntap btnClose\nwait 300\ntap downlolad_btn1\nwait 300\n");
    VisualPtr popup = shell().panel("download_popup");
    ASSERT_TRUE(popup->visibleOnStage());
    rowReads(popup->child("chk_box"), popup->child("txt6"), true);
    for (int k = 1; k <= 5; ++k) {
        VisualPtr count = popup->child("txt" + std::to_string(k));
        EXPECT_FALSE(count->tags().count("ltrX"))
            << "the count of pack " << k << " is no check-box line";
    }
}

TEST_F(PanelLanguages, TheMissionsPanelReadsFromTheRightInArabic) {
    for (const char* language : {"arabic", "english"}) {
        SCOPED_TRACE(language);
        TearDown();
        SetUp();
        const bool rtl = std::string(language) == "arabic";
        boot(
            std::string(
                R"({"tcoin": 50, "Begpop_var": true, "Beginner_var": true, "gift_Timer_checked": false, "languge": ")") +
            language + R"(", "str3": ")" + (rtl ? "2" : "1") + R"("})");
        run("tap play_mc\nwait 500\ntap L1\nwait 3000\ntap play_btn\nwait 300\ntap note/btn\nwait "
            "100\n");
        auto* room = dynamic_cast<RoomRuntime*>(shell().MainRefMc.get());
        ASSERT_TRUE(room);
        VisualPtr panel = room->gameMc().visual()->find("taskcompl");
        ASSERT_TRUE(panel && panel->visibleOnStage());
        rowReads(panel->child("Mission1"), panel->child("txt"), rtl);
        rowReads(panel->child("Mission2"), panel->child("txt1"), rtl);
        // The pause panel's texts, in the level's language.
        std::vector<std::string> wrong;
        strays(*shell().panel("pauseMc"), language, "pauseMc", wrong);
        EXPECT_TRUE(wrong.empty()) << wrong.front();
    }
}

}  // namespace
}  // namespace bv
