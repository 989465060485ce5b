// Level 2 as shipped (levels/level02) on the room engine, with the real
// common UI module: a whole play-through with the progress it reports and the
// records it leaves, the drops and puzzles that must refuse, the props that
// rebuild from their flags (the exit door among them), what glitters with the
// glow, and the hint chains.
#include <functional>
#include <map>

#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

using Level2 = ShippedLevel<2>;

TEST_F(Level2, PlaysFromAFreshStartToTheLevelCompleteScreen) {
    start();
    ASSERT_EQ(room->scene(), "main1");
    ASSERT_EQ(shell.reports.size(), 2u);  // the set-up and the start of play
    EXPECT_EQ(lastReport(), 0);
    EXPECT_FALSE(find("main4")) << "the way to main4 shows once the note was read";
    tapVisual(find("Symbol7copy3_105")->find("btn"));
    closeMissions();
    ASSERT_TRUE(find("main4"));
    take("object1");
    openOpener("Symbol49copy_12");
    go("main2");
    EXPECT_EQ(lastReport(), 7) << "two milestones: the Button and the door";
    EXPECT_TRUE(flag("Clue5_saw"));
    openOpener("Symbol45_111");
    advance(500);  // twenty pictures
    take("object2");
    go("main1");
    go("main4");
    go("main5");
    go("main8");
    openOpener("Symbol10_135");
    advance(500);
    go("main9");
    openOpener("Symbol49copy4_148");
    go("zoom2");
    openOpener("board");
    back("main9");
    go("main10");
    take("object12");
    turn("Symbol33_151", {6, 0, 1, 9, 4});
    EXPECT_TRUE(flag("open6"));
    advance(600);
    take("object8");
    EXPECT_TRUE(flag("task1")) << "taking the Key is mission 1";
    closeMissions();
    go("main11");
    // Button, door, Diamond, cabinet, tower door, Button, Key: 7 x 3.7037.
    EXPECT_EQ(lastReport(), 25);
    turn("Symbol34copy_154", {3, 4, 1, 2});
    advance(600);
    takeAll({23, 13});
    go("main10");
    go("main9");
    go("main8");
    go("main5");
    use(8, "door2");
    go("main6");
    take("object11");
    EXPECT_EQ(room->countOf(1), 4);
    go("main7");
    take("object7");
    turn("Symbol36_132", {1, 7, 4, 2});
    advance(600);
    take("object6");
    go("main6");
    use(6, "box");
    take("object5");
    go("main5");
    go("main4");
    press("Symbol42_118", {2, 4, 3, 1});
    advance(600);
    take("object22");
    go("main1");
    go("main2");
    go("main3");
    use(7, "wood", 2000);
    take("object21");
    go("main2");
    go("main1");
    go("main4");
    go("main5");
    EXPECT_EQ(room->countOf(2), 4);
    use(2, "dia");
    EXPECT_EQ(room->slotOf(2), 0) << "the four Diamonds leave in one step";
    take("object4");
    go("main8");
    go("zoom1");
    use(5, "plate");
    EXPECT_TRUE(flag("Clue1_saw"));
    back("main8");
    EXPECT_EQ(frameOf("Symbol10_135"), 24);
    go("main9");
    go("zoom2");
    use(4, "board");
    EXPECT_TRUE(flag("obj_hit4"));
    back("main9");
    EXPECT_FALSE(find("zoom2"));
    EXPECT_EQ(frameOf("Symbol51_161"), 2);
    go("main8");
    go("main5");
    go("main4");
    go("main1");
    go("main2");
    go("main3");
    press("Symbol4copy9_112", {6, 7, 1, 3});
    advance(800);
    take("object3");
    go("main2");
    go("main1");
    go("main4");
    go("main5");
    go("main8");
    go("main9");
    go("main10");
    go("main11");
    go("main12");
    use(1, "hole", 200);
    EXPECT_EQ(room->slotOf(1), 0);
    press("hole", {3, 2, 4, 1, 2, 3, 4});
    advance(900);
    EXPECT_EQ(frameOf("door"), 15);
    take("object31");
    go("main11");
    go("main10");
    go("main9");
    go("main13");
    // Every milestone but the two knights': 25 x 3.7037.
    EXPECT_EQ(lastReport(), 92);
    EXPECT_EQ(room->countOf(3), 2);
    use(3, "man1", 100);
    EXPECT_EQ(frameOf("door1"), 1) << "one Shield opens nothing";
    use(3, "man2", 600);
    EXPECT_TRUE(flag("task2"));
    EXPECT_EQ(lastReport(), 92) << "no recount after the drops";
    EXPECT_EQ(room->gameMc().mcGamePlayUI()->find("lbar")->currentFrame(), 100);
    closeMissions();
    EXPECT_EQ(lastReport(), 100);
    EXPECT_EQ(room->scene(), "end");
    EXPECT_TRUE(room->gameMc().mcGameCong());
    EXPECT_EQ(shell.count("shared_object 2"), 1);
    // The level leaves an empty record behind: the next visit has no Continue.
    ASSERT_FALSE(shell.stored.empty());
    EXPECT_EQ(shell.stored.back().size(), 0u);
    EXPECT_EQ(room->record().size(), 0u);
}

// Drops that must not fit: the wrong item, target, picture or count.
TEST_F(Level2, DropsThatDoNotFitLeaveTheItemAndTheTarget) {
    // clang-format off
    const std::vector<DropCase> cases = {
        {"three Buttons in the altar", "main12", {}, {{1, 3}}, 1, "hole", "obj_hit1"},
        {"three Diamonds on the pedestal", "main5", {}, {{2, 3}}, 2, "dia", "obj_hit2"},
        {"the Fuse on the shut fuse box", "zoom2", {}, {{4, 1}}, 4, "board", "obj_hit4"},
        {"the Axe on the chest", "main6", {}, {{7, 1}}, 7, "box", "obj_hit6"},
        {"the Key on the pedestal", "main5", {}, {{8, 1}}, 8, "dia", "obj_hit8"},
        {"the Cutting Plier on the plate", "zoom1", {}, {{6, 1}}, 6, "plate", "obj_hit6"},
        {"the Shield on the gate", "main13", {}, {{3, 1}}, 3, "door1", "obj_hit3"},
        {"a second Shield on a knight that has one", "main13", {"obj_hit3"}, {{3, 1}}, 3, "man1",
         "obj_hit31"},
    };
    // clang-format on
    expectDrops(cases, 100);
    // The fuse box takes the Fuse once it is open.
    again();
    resumeAt("zoom2", {"open5"}, {{4, 1}});
    EXPECT_EQ(frameOf("board"), 10);
    use(4, "board", 300);
    EXPECT_TRUE(flag("obj_hit4"));
    EXPECT_EQ(frameOf("board"), 15);
}

// Each puzzle with a wrong answer, its answer without its clue, and its answer.
TEST_F(Level2, APuzzleOpensOnlyOnItsAnswerWithItsClue) {
    // clang-format off
    const std::vector<PuzzleCase> cases = {
        {"safe: 6, 7, 1, 3", "main3", {"Clue1_saw"}, "Symbol4copy9_112", Input::Presses,
         {6, 7, 1, 3}, "puzzlesolved1", true},
        {"safe: the answer before the plate was off", "main3", {}, "Symbol4copy9_112",
         Input::Presses, {6, 7, 1, 3}, "puzzlesolved1", false},
        {"safe: a wrong press in the middle", "main3", {"Clue1_saw"}, "Symbol4copy9_112",
         Input::Presses, {6, 7, 2, 1, 3}, "puzzlesolved1", false},
        {"gems: 2, 2, 4, 3, 1 is no start", "main4", {"Clue2_saw"}, "Symbol42_118", Input::Presses,
         {2, 2, 4, 3, 1}, "puzzlesolved2", false},
        {"gems: 2, 2, 4, 3, 1, then 2, 4, 3, 1", "main4", {"Clue2_saw"}, "Symbol42_118",
         Input::Presses, {2, 2, 4, 3, 1, 2, 4, 3, 1}, "puzzlesolved2", true},
        {"altar: 3, 2, 4, 1, 2, 3, 3", "main12", {"obj_hit1", "Clue4_saw"}, "hole", Input::Presses,
         {3, 2, 4, 1, 2, 3, 3}, "puzzlesolved4", false},
        {"altar: 3, 2, 4, 1, 2, 3, 4", "main12", {"obj_hit1", "Clue4_saw"}, "hole", Input::Presses,
         {3, 2, 4, 1, 2, 3, 4}, "puzzlesolved4", true},
        {"compass: one tile a turn short", "main7", {"Clue3_saw"}, "Symbol36_132", Input::Taps,
         {1, 7, 4, 1}, "puzzlesolved3", false},
        {"compass: the answer", "main7", {"Clue3_saw"}, "Symbol36_132", Input::Taps, {1, 7, 4, 2},
         "puzzlesolved3", true},
        {"compass: Clue3_saw1 is not its clue", "main7", {"Clue3_saw1"}, "Symbol36_132",
         Input::Taps, {1, 7, 4, 2}, "puzzlesolved3", false},
        {"compass: a tile round once more", "main7", {"Clue3_saw"}, "Symbol36_132", Input::Taps,
         {9, 7, 4, 2}, "puzzlesolved3", true},
        {"tower chest: the answer", "main11", {"Clue5_saw"}, "Symbol34copy_154", Input::Taps,
         {3, 4, 1, 2}, "puzzlesolved5", true},
        {"tower chest: without the gallery", "main11", {}, "Symbol34copy_154", Input::Taps,
         {3, 4, 1, 2}, "puzzlesolved5", false},
        {"key box: the answer", "main10", {"Clue5_saw"}, "Symbol33_151", Input::Taps,
         {6, 0, 1, 9, 4}, "open6", true},
        {"key box: the fourth dial at 9", "main10", {"Clue5_saw"}, "Symbol33_151", Input::Taps,
         {6, 0, 1, 8, 4}, "open6", false},
    };
    // clang-format on
    expectPuzzles(cases);
}

TEST_F(Level2, ASolvedPuzzleLeftWithinItsPauseShowsOpenNextTime) {
    resumeAt("main12", {"obj_hit1", "Clue4_saw"});
    press("hole", {3, 2, 4, 1, 2, 3, 4});
    ASSERT_TRUE(flag("puzzlesolved4"));
    go("main11");
    advance(2000);
    EXPECT_FALSE(room->data().locked());
    go("main12");
    EXPECT_EQ(frameOf("hole"), 5);
    EXPECT_EQ(frameOf("door"), 15);
    EXPECT_TRUE(find("object31"));
}

// Props rebuilt from their flags at every visit.
TEST_F(Level2, PropsShowWhatTheirFlagsSay) {
    // clang-format off
    const std::vector<PropCase> cases = {
        {"the cabinet shut", "main8", {}, {{"Symbol10_135", 1}}, {}, {"zoom1"}},
        {"the cabinet open, its plate on", "main8", {"open3"}, {{"Symbol10_135", 20}}, {"zoom1"}},
        {"the plate off", "main8", {"open3", "obj_hit5"}, {{"Symbol10_135", 24}}, {"zoom1"}},
        {"the safe solved: no close-up any more", "main8", {"open3", "obj_hit5", "puzzlesolved1"},
         {{"Symbol10_135", 24}}, {}, {"zoom1"}},
        {"the fuse box open", "zoom2", {"open5"}, {{"board", 10}}},
        {"the Fuse in", "main9", {"open5", "obj_hit4"}, {{"Symbol51_161", 2}}, {}, {"zoom2"}},
        {"the Diamonds set: the Fuse in its disc", "main5", {"obj_hit2"}, {{"cir2", 15}},
         {"object4"}},
        {"the Fuse taken", "main5", {"obj_hit2", "obj_taken4"}, {{"cir2", 15}}, {}, {"object4"}},
        {"the logs split", "main3", {"obj_hit7"}, {{"wood", 50}}, {"object21"}},
        {"the tower door open", "main9", {"open4"}, {{"Symbol49copy4_148", 5}}, {"main10"}},
        {"the treasury door open", "main5", {"obj_hit8"}, {{"door2", 5}}, {"main6"}},
        {"one Shield placed", "main13", {"obj_hit3"}, {{"man1", 2}}},
    };
    // clang-format on
    expectProps(cases);
    // A visit to main8 with the plate off sets the safe's clue again.
    again();
    resumeAt("main8", {"open3", "obj_hit5"});
    EXPECT_TRUE(flag("Clue1_saw"));
}

TEST_F(Level2, TheIntroNoteHidesTheWayToMain4UntilItIsRead) {
    start();
    EXPECT_TRUE(find("Symbol7copy3_105"));
    EXPECT_FALSE(find("main4"));
    tapVisual(find("Symbol7copy3_105")->find("btn"));
    EXPECT_TRUE(flag("open8"));
    EXPECT_TRUE(room->roomClip()->find("taskcompl")->visible());
    closeMissions();
    EXPECT_TRUE(find("main4"));
    // A later start resumes without it.
    again();
    resumeAt("main1", {});
    EXPECT_FALSE(find("Symbol7copy3_105"));
    EXPECT_TRUE(find("main4"));
}

// The wood's message shows on a tap while the logs stand; never after the Axe.
TEST_F(Level2, TheLogsSayWhatTheyNeed) {
    resumeAt("main3", {});
    tapVisual(find("wood")->find("hit1"));
    advance(100);
    EXPECT_GT(find("wood")->find("tx")->currentFrame(), 1);
    again();
    resumeAt("main3", {"obj_hit7"});
    EXPECT_EQ(frameOf("wood"), 50);
    EXPECT_FALSE(find("wood")->find("hit1"));
}

// The exit door rebuilt from its flags: both Shields placed and the level
// left before the door opened, it opens at the next visit and the level ends.
TEST_F(Level2, TheExitDoorLeftHalfOpenOpensAtTheNextVisit) {
    resumeAt("main13", {"task1", "task1_show", "obj_hit3"}, {{3, 1}});
    use(3, "man2", 20);
    ASSERT_TRUE(flag("obj_hit31"));
    ASSERT_GT(frameOf("door1"), 1);
    ASSERT_FALSE(flag("task2"));
    // The program goes away mid-door; the shell keeps the record.
    leaveAndComeBack();
    play("continue_btn");
    ASSERT_EQ(room->scene(), "main13");
    EXPECT_GT(frameOf("door1"), 1) << "the door plays again";
    advance(600);
    EXPECT_TRUE(flag("task2"));
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
}

// The glow switch re-enters the scene shown (through game1) while the door
// opens: the door is made afresh and opens all the same.
TEST_F(Level2, ReenteringTheGateHallMidDoorOpensItAllTheSame) {
    resumeAt("main13", {"task1", "task1_show", "obj_hit3"}, {{3, 1}});
    use(3, "man2", 40);
    ASSERT_GT(frameOf("door1"), 1);
    room->showScene("game1");
    ASSERT_EQ(room->scene(), "main13");
    EXPECT_EQ(frameOf("man2"), 2);
    EXPECT_GT(frameOf("door1"), 1);
    advance(600);
    EXPECT_TRUE(flag("task2"));
    EXPECT_EQ(frameOf("door1"), 5);
    closeMissions();
    EXPECT_EQ(room->scene(), "end");
}

// The missions panel on a resume: a mission done but not seen opens it; with
// both done, closing it ends the level; with one, it only marks it seen.
TEST_F(Level2, TheMissionsPanelOnAResume) {
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        bool opens;
        const char* after;  // the scene once the panel is closed
        const char* seen;
    } cases[] = {
        {"the Key taken, not yet seen", {"obj_taken8", "task1"}, true, "main10", "task1_show"},
        {"the gate opened, not yet seen",
         {"obj_taken8", "task1", "task1_show", "obj_hit3", "obj_hit31", "task2"},
         true,
         "end",
         ""},  // the end leaves an empty record
        {"both seen already", {"obj_taken8", "task1", "task1_show"}, false, "main10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        resumeAt("main10", c.flags);
        EXPECT_EQ(room->roomClip()->find("taskcompl")->visible(), c.opens);
        if (!c.opens) continue;
        closeMissions();
        EXPECT_EQ(room->scene(), c.after);
        if (*c.seen) {
            EXPECT_EQ(rec(c.seen), Value(true));
        } else {
            EXPECT_EQ(shell.count("shared_object 2"), 1);
        }
    }
}

// The glow: what a player may use in the scene on show carries a sparkle that
// glitters, and nothing else glitters. What may be used: a loose object, a way
// or close-up spot (named after its scene) and a prop or puzzle while it shows
// a live hit zone, handle or control.
class Level2Glow : public Level2 {
protected:
    void SetUp() override {
        Level2::SetUp();
        shell.glitter_on = true;
    }
    static void each(const VisualPtr& v, const std::function<void(const VisualPtr&)>& f) {
        for (const auto& c : v->children()) {
            f(c);
            each(c, f);
        }
    }

    static bool numbered(const std::string& name, const std::string& stem) {
        return name.size() > stem.size() && name.rfind(stem, 0) == 0 &&
               name.find_first_not_of("0123456789", stem.size()) == std::string::npos;
    }

    // The parts of each prop that take a player's taps or drops: an opener's
    // handle, a target's zones (a drop's too), a puzzle's controls (N1, N2 ...).
    std::map<std::string, std::vector<std::string>> liveParts(const Value& level) const {
        std::vector<std::string> zones = {"hit1", "hit2"};  // the engine's default
        const Value& settings = level.get("settings");
        if (settings.has("hitZones")) {
            zones.clear();
            for (const auto& z : *settings.get("hitZones").list()) zones.push_back(z.asText());
        }
        std::map<std::string, std::vector<std::string>> out;
        for (const auto& row : *level.get("props").list()) {
            std::string kind = row.at(1).asText();
            const Value& o = row.at(2);
            if (kind == "opener") {
                out[row.at(0).asText()].push_back(o.has("handle") ? o.get("handle").asText()
                                                                  : "mc");
            } else if (kind == "target" || kind == "exit") {
                auto& parts = out[row.at(0).asText()];
                if (!o.has("zones"))
                    parts.insert(parts.end(), zones.begin(), zones.end());
                else
                    for (const auto& z : *o.get("zones").list()) parts.push_back(z.asText());
            }
        }
        // An opener that takes a drop once open (a fuse box) does so on the zones.
        for (const auto& row : *level.get("drops").list()) {
            auto& parts = out[row.at(2).asText()];
            parts.insert(parts.end(), zones.begin(), zones.end());
        }
        for (const auto& row : *level.get("puzzles").list())
            out[row.at(2).get("name").asText()].push_back("N");
        return out;
    }

    void expectOnlyWhatMayBeUsedGlitters(const std::string& where) {
        SCOPED_TRACE(where);
        VisualPtr view = room->sceneVisual();
        ASSERT_TRUE(view);
        auto live = liveParts(levelJson());
        auto scene = [&](const std::string& name) {
            return name == "backbtn" || room->def().scene(name) != nullptr;
        };
        std::vector<VisualPtr> usable;
        each(view, [&](const VisualPtr& v) {
            if (!v->visibleOnStage()) return;
            const std::string& n = v->name();
            bool use = numbered(n, "object") || scene(n);
            auto parts = live.find(n);
            if (!use && parts != live.end())
                each(v, [&](const VisualPtr& part) {
                    for (const auto& p : parts->second)
                        if (part->visibleOnStage() &&
                            (part->name() == p || (p == "N" && numbered(part->name(), "N"))))
                            use = true;
                });
            if (use) usable.push_back(v);
        });
        std::vector<VisualPtr> sparkles;
        each(view, [&](const VisualPtr& v) {
            if (v->name() == "gliter" && v->visibleOnStage() && v->isPlaying())
                sparkles.push_back(v);
        });
        auto on = [](const VisualPtr& sparkle, const VisualPtr& thing) {
            return thing->bounds().contains(sparkle->localToGlobal({0, 0}));
        };
        for (const auto& thing : usable) {
            bool lit = false;
            for (const auto& s : sparkles) lit = lit || on(s, thing);
            EXPECT_TRUE(lit) << thing->name() << " does not glitter";
        }
        for (const auto& s : sparkles) {
            bool used = false;
            for (const auto& thing : usable) used = used || on(s, thing);
            EXPECT_TRUE(used) << "a sparkle under " << s->parent()->name()
                              << " is on nothing to use";
        }
    }

    void expectGlitterInEveryScene(const std::string& state) {
        for (const auto& s : room->def().scenes) {
            if (s.kind != SceneKind::Room && s.kind != SceneKind::CloseUp) continue;
            room->showScene(s.label);
            advance(40);
            expectOnlyWhatMayBeUsedGlitters(state + ", " + s.label);
        }
    }
};

TEST_F(Level2Glow, WhatMayBeUsedGlittersAndNothingElse) {
    struct Case {
        const char* what;
        std::vector<std::string> flags;
    } cases[] = {
        {"nothing done", {}},
        {"every opener open, nothing taken", {"open1", "open2", "open3", "open4", "open5"}},
        {"every lock solved, every drop made, nothing taken",
         {"open1",         "open2",         "open3",         "open4",         "open5",
          "open6",         "obj_hit1",      "obj_hit2",      "obj_hit3",      "obj_hit4",
          "obj_hit5",      "obj_hit6",      "obj_hit7",      "obj_hit8",      "obj_hit31",
          "puzzlesolved1", "puzzlesolved2", "puzzlesolved3", "puzzlesolved4", "puzzlesolved5"}},
        {"the altar's Buttons in, its lock still to do", {"obj_hit1"}},
    };
    for (const auto& c : cases) {
        again();
        resumeAt("main1", c.flags);
        expectGlitterInEveryScene(c.what);
    }
}

// What a move brings glitters as it comes (the study cabinet's close-up spot,
// the display case's Diamond, the opened fuse box's clips, the tower door's
// doorway, the altar's lock), and what it finishes stops (a knight holding
// its Shield).
TEST_F(Level2Glow, WhatAMoveBringsGlittersAsItComes) {
    struct Case {
        const char* scene;
        std::vector<std::pair<int, int>> held;
        const char* opener;  // tapped open, else the first item held is dropped on `target`
        const char* target;
    } cases[] = {
        {"main8", {}, "Symbol10_135", ""},
        {"main2", {}, "Symbol45_111", ""},
        {"zoom2", {}, "board", ""},
        {"main9", {}, "Symbol49copy4_148", ""},
        {"main12", {{1, 4}}, nullptr, "hole"},
        {"main13", {{3, 2}}, nullptr, "man1"},
    };
    for (const auto& c : cases) {
        again();
        resumeAt(c.scene, {}, c.held);
        if (c.opener) {
            openOpener(c.opener);
        } else {
            use(c.held[0].first, c.target, 300);
        }
        advance(600);
        expectOnlyWhatMayBeUsedGlitters(std::string("after a move in ") + c.scene);
    }
}

// One English table for every language, in the tooltip too.
TEST_F(Level2, ItemNamesAreEnglishInEveryLanguage) {
    resumeAt("main1", {}, {{5, 1}, {2, 3}});
    EXPECT_TRUE(room->def().itemNames.empty());
    expectItemNames({{6, "3", "Cutting Plier"}});
    for (const char* lang : {"", "1", "4", "18", "25"}) {
        SCOPED_TRACE(lang);
        shell.str3 = lang;
        room->zoomin(1);
        EXPECT_EQ(room->gameMc().mcGamePlayUI()->path("textbox/name_txt")->shownText(),
                  "Screw Driver");
        room->zoomin(2);
        EXPECT_EQ(room->gameMc().mcGamePlayUI()->path("textbox/name_txt")->shownText(), "Diamond");
    }
}

// ---- hints

class Level2Hints : public Level2 {};

// A few flag states of each chain, walking its rules in order: the hint a
// press gives, the scene it is given in, and the key it is charged under.
TEST_F(Level2Hints, EachChainGivesTheFirstRuleThatHolds) {
    // clang-format off
    const std::vector<HintCase> cases = {
        {"main1", {}, {}, "main1", Spot, 1, "21"},
        {"main1", {"obj_taken1"}, {}, "main1", Spot, 36, "236"},
        {"main1", {"obj_taken1", "open1", "Clue5_saw"}, {}, "main1", Glow, 41, ""},
        {"main1", {"obj_taken1", "open1", "Clue5_saw", "obj_taken2"}, {}, "main1", Glow, 42, ""},
        {"main2", {}, {}, "main2", Spot, 2, "22"},
        {"main2", {"obj_taken2", "obj_taken7"}, {}, "main2", Glow, 43, ""},
        {"main3", {"Clue1_saw"}, {}, "main3", Page, 1, "21201"},
        {"main3", {"obj_taken7"}, {{7, 1}}, "main3", Item, 7, "21607"},
        {"main3", {"obj_hit7"}, {}, "main3", Spot, 21, "221"},
        {"main4", {"Clue2_saw"}, {}, "main4", Page, 6, "21206"},
        {"main4", {"Clue2_saw", "puzzlesolved2", "obj_taken22"}, {}, "main4", Glow, 47, ""},
        {"main5", {"obj_taken8"}, {{8, 1}}, "main5", Item, 8, "21608"},
        {"main5", {"obj_hit8", "obj_taken2", "obj_taken21", "obj_taken22", "obj_taken23"},
         {{2, 4}}, "main5", Item, 2, "21602"},
        {"main5", {"obj_hit2"}, {}, "main5", Spot, 4, "24"},
        {"main6", {}, {}, "main6", Spot, 11, "211"},
        {"main6", {"obj_taken11", "obj_taken6"}, {{6, 1}}, "main6", Item, 6, "21606"},
        {"main7", {"obj_taken7", "Clue3_saw"}, {}, "main7", Glow, 53, ""},
        {"main7", {"obj_taken7", "Clue3_saw", "Clue3_saw1"}, {}, "main7", Page, 4, "21204"},
        {"main8", {}, {}, "main8", Spot, 30, "230"},
        {"main8", {"open3", "obj_taken5"}, {{5, 1}}, "main8", Spot, 31, "231"},
        {"main9", {"open4", "obj_taken4"}, {{4, 1}}, "main9", Spot, 37, "237"},
        {"main9", {"open4", "obj_taken12", "Clue5_saw", "obj_taken8", "obj_hit8", "obj_taken13",
         "obj_taken23", "obj_taken3", "obj_taken31"}, {}, "main9", Glow, 56, ""},
        {"main10", {"obj_taken12", "Clue5_saw"}, {}, "main10", Page, 2, "21202"},
        {"main10", {"obj_taken12", "open6"}, {}, "main10", Spot, 8, "28"},
        {"main11", {"Clue5_saw"}, {}, "main11", Page, 3, "21203"},
        {"main11", {"Clue5_saw", "puzzlesolved5", "obj_taken23"}, {}, "main11", Spot, 13, "213"},
        {"main12", {"obj_hit4", "obj_taken1", "obj_taken11", "obj_taken12", "obj_taken13"},
         {{1, 4}}, "main12", Item, 1, "21601"},
        {"main12", {"obj_hit1", "Clue4_saw"}, {}, "main12", Page, 5, "21205"},
        {"main12", {"puzzlesolved4"}, {}, "main12", Spot, 34, "234"},
        {"main13", {"obj_taken3"}, {{3, 1}}, "main13", Item, 3, "21603"},
        {"main13", {}, {}, "main13", Glow, 64, ""},
        {"main13", {"obj_taken3", "obj_taken31", "obj_hit3", "obj_hit31"}, {}, "main13", Glow, 64,
         ""},
        {"zoom1", {}, {}, "main1", Spot, 36, "236"},
        {"zoom1", {"open1"}, {}, "main2", None, 0, ""},
        {"zoom1", {"open1", "Clue5_saw", "open4"}, {}, "main10", Page, 2, "21202"},
        {"zoom1", {"open1", "Clue5_saw", "open4", "open6", "obj_taken8", "obj_hit8",
         "puzzlesolved3", "obj_taken6", "obj_hit6", "obj_taken5"}, {{5, 1}}, "zoom1", Item, 5,
         "21605"},
        {"zoom1", {"open1", "Clue5_saw", "open4", "open6", "obj_taken8", "obj_hit8",
         "puzzlesolved3", "obj_taken6", "obj_hit6", "obj_taken5", "obj_hit5", "puzzlesolved1"}, {},
         "zoom1", Back, 0, ""},
        {"zoom2", {}, {}, "zoom2", Glow, 32, "21832"},
        {"zoom2", {"open5", "open1", "obj_taken2", "open4"}, {{8, 1}}, "main5", Item, 8, "21608"},
        {"zoom2", {"open5", "open1", "obj_taken2", "open4", "obj_hit8"}, {}, "main7", Spot, 7,
         "27"},
        {"zoom2", {"open5", "open1", "obj_taken2", "open4", "obj_hit8", "obj_taken7", "obj_hit7",
         "obj_taken21"}, {}, "main9", None, 0, ""},
        {"zoom2", {"open5", "open1", "obj_taken2", "open4", "Clue5_saw", "open6", "obj_taken8",
         "obj_hit8", "obj_taken7", "obj_hit7", "obj_taken21", "Clue2_saw", "puzzlesolved2",
         "obj_taken22", "puzzlesolved5", "obj_taken23", "obj_hit2", "obj_taken4"}, {{4, 1}},
         "zoom2", Item, 4, "21604"},
    };
    // clang-format on
    expectHints(cases);
}

// A rule that shows another scene first: the jump stands when the charge
// fails, and nothing is drawn.
TEST_F(Level2Hints, AJumpBeforeAFailedChargeStands) {
    expectAJumpStandsWhenItsChargeFails("zoom1", {"open1", "Clue5_saw", "open4"}, {}, "main10",
                                        "mcHintContainer");
}

// The Shield's hand path in the gate hall goes to the knight still waiting,
// and its glow lies on that knight.
TEST_F(Level2Hints, TheShieldsPathLeadsToTheKnightStillWaiting) {
    struct Case {
        std::vector<std::string> flags;
        int path;
        const char* knight;
        const char* other;
    } cases[] = {{{"obj_taken3"}, 14, "man1", "man2"},
                 {{"obj_taken3", "obj_hit3"}, 15, "man2", "man1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        again();
        resumeAt("main13", c.flags, {{3, 1}});
        pressHint();
        shell.payHint();
        advance(600);
        VisualPtr path = room->hintOverlay("InvenHintpath_mc");
        EXPECT_EQ(path->currentFrame(), c.path);
        VisualPtr end = path->child("mcHintVis1");
        ASSERT_TRUE(end);
        Point at = end->localToGlobal({0, 0});
        EXPECT_TRUE(find(c.knight)->bounds().contains(at));
        EXPECT_FALSE(find(c.other)->bounds().contains(at));
    }
}

}  // namespace
}  // namespace bv::test
