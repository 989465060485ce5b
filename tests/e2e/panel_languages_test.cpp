// Every text of every panel speaks the player's language: after a start in
// German and after a change to Arabic on the home screen, each localised text
// under the shell shows that language, open or not. And every panel's rows
// read in the language's direction: from the left in English, from the right
// in Arabic, whether chosen before the start or on the home screen, with no
// text drawn backwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "economy/economy.h"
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
    RoomRuntime* room() { return host->room(); }
    // A start over a saved record (and the level files given), to the home screen.
    void boot(const std::string& record, const std::vector<int>& levelFiles = {}) {
        fs::create_directories(dir / "storage");
        std::ofstream((dir / "storage" / "brisvane.conf").string()) << record;
        for (int n : levelFiles)
            std::ofstream((dir / "storage" / ("Game" + std::to_string(n))).string()) << "x";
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
    static bool drawsText(const Visual& v) {
        if (v.textField() && !v.textField()->text.empty()) return true;
        for (const Shape* s : v.drawnShapes())
            if (s->kind == Shape::Kind::Text) return true;
        return false;
    }
    // Every text that shows under v reads forwards, whatever its row did.
    static void noTextBackwards(const Visual& v, const std::string& at) {
        if (!v.visible()) return;
        if (drawsText(v)) {
            EXPECT_GT(v.stageMatrix().a, 0) << at << " is drawn backwards";
        }
        for (const VisualPtr& c : v.children()) noTextBackwards(*c, at + "/" + c->name());
    }
};

// A panel as a player meets it: how it shows from the home screen, the
// panel itself, its rows with their parts (paths under the panel) in reading
// order, and the parts that read along the row themselves (a bar filling, a
// switch, the next arrow), drawn from the reading's start.
struct PanelRows {
    const char* name;
    std::function<void(PanelLanguages&)> open;
    std::function<VisualPtr(PanelLanguages&)> panel;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> fromReadingStart;
    const char* close;
};

std::vector<std::string> packRow(int k) {
    const std::string n = std::to_string(k);
    std::vector<std::string> row = {"p_txt" + n, "loader" + n, "txt" + n};
    if (k == 1) row.push_back("delete_btn1");  // its files are all there
    row.push_back("down_btn" + n);
    return row;
}

VisualPtr shellPanel(PanelLanguages& t, const char* name) {
    return t.shell().panel(name);
}

// The script of level 1 from the missions panel to the level-complete
// screen, then the reward claimed and the rate-me question put off.
std::string restOfLevelOne() {
    std::ifstream in(std::string(BRISVANE_SOURCE_DIR) + "/scripts/level01.script");
    std::string line, script;
    bool after = false;
    while (std::getline(in, line)) {
        if (after && line.rfind("shot ", 0) != 0) script += line + "\n";
        if (line == "tap note/btn") after = true;
    }
    return script + "tap clm\nwait 2500\ntap no\nwait 500\n";
}

const std::vector<PanelRows>& panels() {
    static const std::vector<PanelRows> table = {
        {"daily gift",
         [](PanelLanguages& t) {
             // Open at the start; on a later day the check opens it again.
             if (!t.shell().panel("Daily_Gift")->visible()) {
                 t.shell().economy().gift_Timer_checked = true;
                 t.shell().economy().dailyreward();
                 t.host->clock().advance(100);
             }
             // Today's coins claimed: tomorrow's slot is the next one read.
             t.run("tap c1\nwait 1500\n");
         },
         [](PanelLanguages& t) { return shellPanel(t, "Daily_Gift"); },
         {{"c1", "c2", "c3", "c4", "c5"}, {"k1", "k2", "k3", "k4", "k5"}},
         {"coinloader", "keyloader"},
         "tap btnClose\nwait 100\n"},
        {"download popup",
         [](PanelLanguages& t) { t.run("tap downlolad_btn1\nwait 300\n"); },
         [](PanelLanguages& t) { return shellPanel(t, "download_popup"); },
         {{"chk_box", "txt6"}, packRow(1), packRow(2), packRow(3), packRow(4), packRow(5)},
         {"loader1", "loader2", "loader3", "loader4", "loader5", "down_text1", "down_text2",
          "down_text3", "down_text4", "down_text5"},
         "tap closeBtn\nwait 300\n"},
        {"settings panel",
         // A switch turned and the contact page left again, which makes the
         // page's controls anew.
         [](PanelLanguages& t) {
             t.run(
                 "tap set_mc\nwait 300\ntap btnSound\nwait 100\ntap contact\nwait 100\ntap "
                 "btnClose\nwait 100\n");
         },
         [](PanelLanguages& t) { return shellPanel(t, "settMC"); },
         {{"btnSound/icon", "btnSound/txt1"}, {"btnMute/icon", "btnMute/contact"}},
         {"btnSound", "btnMute"},
         "tap btnSound\nwait 100\ntap clos\nwait 300\n"},
        {"missions panel",
         [](PanelLanguages& t) {
             t.run(
                 "tap play_mc\nwait 500\ntap L1\nwait 3000\ntap play_btn\nwait 300\ntap "
                 "note/btn\nwait 100\n");
         },
         [](PanelLanguages& t) {
             return t.room() ? t.room()->gameMc().visual()->find("taskcompl") : nullptr;
         },
         {{"Mission1", "txt"}, {"Mission2", "txt1"}},
         {},
         ""},
        {"level-complete screen",
         [](PanelLanguages& t) { t.run(restOfLevelOne()); },
         [](PanelLanguages& t) { return t.room() ? t.room()->gameMc().mcGameCong() : nullptr; },
         {{"levelplate", "promo_mc"},
          {"scorelbl", "score1"},
          {"earnbtn1", "promo_mc"},
          {"m1", "m1lbl", "promo1", "moreg", "moreg1"},
          {"moreg/icon", "moreg/p1"},
          {"moreg1/icon", "moreg1/lbl"},
          {"CongHome", "playagnbtn2", "mcNext1", "CongRate", "sharebtn", "support"}},
         {"mcNext1/icon"},
         ""},
    };
    return table;
}

// Each panel of the table, in the order a player meets them from the home
// screen, read in the shell's current language.
void walkPanels(PanelLanguages& t) {
    const bool rtl = t.shell().languge == "arabic";
    SCOPED_TRACE(t.shell().languge);
    for (const PanelRows& p : panels()) {
        SCOPED_TRACE(p.name);
        p.open(t);
        if (::testing::Test::HasFatalFailure()) return;
        VisualPtr panel = p.panel(t);
        ASSERT_TRUE(panel && panel->visibleOnStage());
        for (const auto& row : p.rows)
            for (size_t i = 0; i + 1 < row.size(); ++i) {
                VisualPtr a = panel->path(row[i]), b = panel->path(row[i + 1]);
                ASSERT_TRUE(a && b) << row[i] << " " << row[i + 1];
                ASSERT_TRUE(a->visibleOnStage() && b->visibleOnStage());
                auto [a0, a1] = PanelLanguages::span(a);
                auto [b0, b1] = PanelLanguages::span(b);
                if (rtl)
                    EXPECT_GE(a0, b1 - 1) << row[i] << " " << a0 << "-" << a1 << " reads before "
                                          << row[i + 1] << " " << b0 << "-" << b1;
                else
                    EXPECT_LE(a1, b0 + 1) << row[i] << " " << a0 << "-" << a1 << " reads before "
                                          << row[i + 1] << " " << b0 << "-" << b1;
            }
        for (const std::string& part : p.fromReadingStart) {
            VisualPtr v = panel->path(part);
            ASSERT_TRUE(v) << part;
            EXPECT_EQ(v->stageMatrix().a < 0, rtl) << part << " is drawn from the wrong end";
        }
        PanelLanguages::noTextBackwards(*panel, p.name);
        if (*p.close) t.run(p.close);
    }
}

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
}

// Every panel's rows, read from the left in English and from the right in
// Arabic, the language given at the start or chosen on the home screen with
// the settings open; the pack of levels 11-20 is on the device, so its row
// shows all of its buttons.
TEST_F(PanelLanguages, EveryPanelReadsInTheLanguagesDirection) {
    std::vector<int> pack1;
    for (int n = 11; n <= 20; ++n) pack1.push_back(n);
    struct Case {
        const char* language;
        const char* str3;
        bool chosenAtHome;
    };
    for (const Case& c :
         {Case{"english", "1", false}, Case{"arabic", "2", false}, Case{"english", "1", true}}) {
        SCOPED_TRACE(std::string(c.language) + (c.chosenAtHome ? ", then Arabic at home" : ""));
        TearDown();
        SetUp();
        boot(std::string(R"({"tcoin": 50, "Begpop_var": true, "Beginner_var": true, )") +
                 R"("dummyvar24": true, "languge": ")" + c.language + R"(", "str3": ")" + c.str3 +
                 R"(", "dummyLang": ")" + c.language + R"("})",
             pack1);
        if (HasFatalFailure()) return;
        if (c.chosenAtHome) {
            run("tap btnClose\nwait 100\ntap set_mc\nwait 300\ntap languag\nwait 300\ntap "
                "l2\nwait 100\ntap Titlecontinue5\nwait 300\n");
            // The settings panel, open beneath the language panel, reads from the right.
            VisualPtr settings = shell().panel("settMC");
            ASSERT_TRUE(settings->visibleOnStage());
            EXPECT_LT(settings->child("btnSound")->stageMatrix().a, 0);
            run("tap clos\nwait 300\n");
        }
        walkPanels(*this);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace bv
