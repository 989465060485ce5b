// Level 1 as shipped (levels/level01) on the room engine, with the real
// common UI module: a whole play-through with the progress it reports, the
// puzzles' edge cases, and the in-level display's set-up.
#include "room/common_ui.h"
#include "runtime/strings.h"
#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

// The names of the items in the other 24 languages: the table the level was
// written from, but for the words that would mislead a player: a gun barrel,
// a pipe, a cylinder or a lot for the Barrel, an arrow sign for the Arrow, a
// misspelt crowbar and "iron" for the Crowbar, a word that is no plier, a
// safety pin and a tow bar for the Hitch Pin, and no Danish Fire Stick at all.
TEST_F(Level1, ItemNamesInEveryLanguage) {
    loadLevel();
    // Each list runs by item number from 1 to 11: Hitch Pin, Barrel, Arrow, Key, Key, Star,
    // Crowbar, Match Box, Pliers, Bomb, Fire Stick. Items 4 and 5 are two Keys with one name, so
    // the word has to stand twice, or the names after it would move up by one item.
    const std::map<std::string, std::vector<std::string>> names{
        {"arabic",
         {"دبوس ربط", "برميل", "سهم", "مفتاح", "مفتاح", "نجمة", "مخل", "علبة كبريت", "كماشة",
          "قنبلة", "عصا نارية"}},
        {"danish",
         {"Koblingsstift", "Tønde", "Pil", "Nøgle", "Nøgle", "Stjerne", "Brækjern", "Tændstikæske",
          "Tang", "Bombe", "Ildpind"}},
        {"french",
         {"Goupille d'attelage", "Baril", "Flèche", "Clé", "Clé", "Étoile", "Pied de biche",
          "Boîte d'allumettes", "Pince", "Bombe", "Bâton de feu"}},
        {"german",
         {"Kupplungsstift", "Fass", "Pfeil", "Schlüssel", "Schlüssel", "Stern", "Brechstange",
          "Streichholzschachtel", "Zange", "Bombe", "Feuerstab"}},
        {"greek",
         {"Πείρος ζεύξης", "Βαρέλι", "Βέλος", "Κλειδί", "Κλειδί", "Αστέρι", "Μοχλός",
          "Κουτί σπίρτων", "Πένσα", "Βόμβα", "Ραβδί φωτιάς"}},
        {"italian",
         {"Perno di traino", "Barile", "Freccia", "Chiave", "Chiave", "Stella", "Piede di porco",
          "Scatola di fiammiferi", "Pinza", "Bomba", "Bastone di fuoco"}},
        {"japanese",
         {"ヒッチピン", "樽", "矢", "鍵", "鍵", "星", "バール", "マッチ箱", "ペンチ", "爆弾",
          "火打ち棒"}},
        {"korean",
         {"히치핀", "통", "화살", "열쇠", "열쇠", "별", "쇠지렛대", "성냥갑", "펜치", "폭탄",
          "불쏘시개"}},
        {"malay",
         {"Pin Hitch", "Tong", "Anak panah", "Kunci", "Kunci", "Bintang", "Crowbar", "Kotak Mancis",
          "Playar", "Bom", "Tongkat Api"}},
        {"polish",
         {"Sworzeń zaczepu", "Beczka", "Strzała", "Klucz", "Klucz", "Gwiazda", "Łom",
          "Pudełko zapałek", "Szczypce", "Bomba", "Patyk ogniowy"}},
        {"portuguese",
         {"Pino de Engate", "Barril", "Flecha", "Chave", "Chave", "Estrela", "Pé-de-cabra",
          "Caixa de Fósforos", "Alicate", "Bomba", "Pau de Fogo"}},
        {"russian",
         {"Сцепной штифт", "Бочка", "Стрела", "Ключ", "Ключ", "Звезда", "Лом", "Спичечный коробок",
          "Плоскогубцы", "Бомба", "Огненная палка"}},
        {"spanish",
         {"Pasador de enganche", "Barril", "Flecha", "Llave", "Llave", "Estrella", "Palanca",
          "Caja de cerillas", "Alicates", "Bomba", "Palo de fuego"}},
        {"swedish",
         {"Kopplingsstift", "Tunna", "Pil", "Nyckel", "Nyckel", "Stjärna", "Kofot", "Tändsticksask",
          "Tång", "Bomb", "Eldstång"}},
        {"turkish",
         {"Bağlantı Pimi", "Varil", "Ok", "Anahtar", "Anahtar", "Yıldız", "Levye", "Kibrit Kutusu",
          "Pense", "Bomba", "Ateş Çubuğu"}},
        {"vietnamese",
         {"Chốt móc", "Thùng", "Mũi tên", "Chìa khóa", "Chìa khóa", "Ngôi sao", "Xà beng",
          "Hộp diêm", "Kìm", "Bom", "Gậy lửa"}},
        {"Chinesesimplified",
         {"挂钩销", "桶", "箭", "钥匙", "钥匙", "星星", "撬棍", "火柴盒", "钳子", "炸弹",
          "引火棒"}},
        {"Chinesetraditional",
         {"掛鉤銷", "桶", "箭", "鑰匙", "鑰匙", "星星", "撬棍", "火柴盒", "鉗子", "炸彈",
          "引火棒"}},
        {"dutch",
         {"Hitch Pin", "Vat", "Pijl", "Sleutel", "Sleutel", "Ster", "Koevoet", "Luciferdoosje",
          "Tang", "Bom", "Vuurstok"}},
        {"czech",
         {"Závěsný kolík", "Sud", "Šíp", "Klíč", "Klíč", "Hvězda", "Páčidlo", "Krabička od zápalek",
          "Kleště", "Bomba", "Ohnivá tyč"}},
        {"hindi",
         {"हिच पिन", "बैरल", "तीर", "कुंजी", "कुंजी", "तारा", "सब्बल", "माचिस", "प्लायर", "बम",
          "फायर स्टिक"}},
        {"thailand",
         {"สลักผูกปม", "ถัง", "ลูกศร", "กุญแจ", "กุญแจ", "ดาว", "ชะแลง", "กล่องไม้ขีดไฟ", "คีม", "ระเบิด",
          "ไม้ขีดไฟ"}},
        {"hungarian",
         {"Vonócsap", "Hordó", "Nyíl", "Kulcs", "Kulcs", "Csillag", "Feszítővas", "Gyufásdoboz",
          "Fogó", "Bomba", "Tűzpálca"}},
        {"indonesia",
         {"Pasak Pengait", "Tong", "Anak Panah", "Kunci", "Kunci", "Bintang", "Linggis",
          "Kotak Korek Api", "Tang", "Bom", "Tongkat Api"}},
    };
    // Compares the whole map, so a language too many or too few fails as well as a changed word.
    EXPECT_EQ(room->def().itemNames, names);
    // The second argument is the language number as text: "3" gives the last entry of the Danish
    // list above, and "1" the English name, which has no list in this map.
    EXPECT_EQ(room->def().itemName(11, "3"), "Ildpind");  // Danish
    EXPECT_EQ(room->def().itemName(11, "1"), "Fire Stick");
}

TEST_F(Level1, PlaysFromAFreshStartToTheLevelCompleteScreen) {
    // The order of the route matters, since takes, uses and solved puzzles prepare later steps.
    // Leaving one out can fail a line far below it: the 25 coins, for example, are gathered in
    // seven rooms and spent near the end.
    start();
    ASSERT_EQ(room->scene(), "main1");
    // Play reports 0 twice (the set-up and its start a moment later).
    ASSERT_EQ(shell.reports.size(), 2u);
    EXPECT_EQ(lastReport(), 0);
    EXPECT_FALSE(find("main2")) << "the way on shows only once the note was read";
    tapVisual(find("note")->find("btn"));
    closeMissions();
    // Objects 1 to 11 give the item of their own number; 31 to 54 are coins like object3, and 61
    // to 63 are Stars like object6.
    takeAll({3, 31});
    go("zoom1");
    take("object5");
    back("main1");
    // Three milestones (objects 31, 3 and 5), counted at the navigation after the takes.
    EXPECT_EQ(lastReport(), 8);
    use(5, "door1");
    EXPECT_TRUE(room->data().flag("obj_hit5"));
    go("main8");
    takeAll({7, 8, 9, 49, 50, 51, 52, 53});
    // Some close-ups on this route are only looked at, with nothing taken. Such visits are not
    // idle: the lock tests below show that a right answer is ignored while a clue flag is unset,
    // so check the clue flags before shortening the route.
    go("zoom8");
    back("main8");
    go("main1");
    go("zoom1");
    use(9, "wheel");
    take("object1");
    back("main1");
    use(1, "paral", 1400);
    take("object2");
    EXPECT_TRUE(room->data().flag("task1"));
    closeMissions();
    go("main2");
    takeAll({33, 34});
    openOpener("chest");
    take("object32");
    go("zoom2");
    back("main2");
    go("main3");
    takeAll({36, 37});
    openOpener("chest");
    take("object35");
    use(2, "stone");
    go("main5");
    takeAll({38, 39, 40});
    openOpener("cupboard");
    take("object41");
    go("zoom3");
    back("main5");
    use(7, "box");
    take("object6");
    go("main6");
    takeAll({42, 43, 44});
    openOpener("cabinet");
    take("object45");
    go("zoom4");
    back("main6");
    go("zoom5");
    back("main6");
    openOpener("hatch");
    go("main7");
    take("object46");
    openOpener("drawer1");
    take("object47");
    openOpener("drawer2");
    take("object48");
    go("zoom6");
    back("main7");
    go("zoom7");
    // The last argument is how often the dial is tapped, one picture on each time. The dials start
    // on picture 1, so 2, 1 and 3 taps leave them on 3, 2 and 4, which solves the lock.
    tapControl("lock", "N1", 2);
    tapControl("lock", "N2", 1);
    tapControl("lock", "N3", 3);
    EXPECT_TRUE(room->data().flag("puzzlesolved1"));
    // Lets the pause after the solve run out; the close-up then gives way to its room without a
    // back press.
    advance(600);
    ASSERT_EQ(room->scene(), "main7");
    take("object61");
    go("main6");
    go("main5");
    go("main3");
    go("main2");
    go("main1");
    go("main8");
    go("zoom9");
    for (const char* b : {"N6", "N1", "N3", "N4"}) tapControl("panel", b);
    advance(600);
    ASSERT_EQ(room->scene(), "main8");
    take("object62");
    go("zoom10");
    tapControl("lock", "N1", 4);
    tapControl("lock", "N2", 3);
    tapControl("lock", "N3", 2);
    tapControl("lock", "N4", 1);
    advance(600);
    ASSERT_EQ(room->scene(), "main8");
    take("object63");
    go("zoom11");
    // One Star was found in main5 and one after each of the three puzzles solved so far. The board
    // takes all four at once, so the item has no slot afterwards.
    EXPECT_EQ(room->countOf(6), 4);
    use(6, "star", 100);
    EXPECT_EQ(room->slotOf(6), 0);
    for (const char* t : {"N6", "N9", "N17", "N20"}) tapControl("star", t);
    advance(600);
    ASSERT_EQ(room->scene(), "main8");
    takeAll({10, 54});
    // The Match Box opens into its inner view; the Fire Stick lies inside.
    int box = room->slotOf(8);
    ASSERT_NE(box, 0);
    // Slots count from 1 and pages from 0: with five to a page, slot 5 is on page (5 - 1) / 5 = 0
    // and slot 6 on page 1. The limit of six presses keeps an arrow that no longer turns the page
    // from hanging the test.
    for (int i = 0; i < 6 && room->page() != (box - 1) / kSlotsShown; ++i) tap("downbtn");
    tapVisual(room->slotView(box));
    advance(40);
    ASSERT_EQ(room->scene(), "iner1");
    openOpener("matchbox");
    advance(1200);
    take("object11");
    tap("closeBtn1");
    advance(40);
    EXPECT_EQ(room->slotOf(8), 0) << "the empty Match Box leaves the inventory";
    go("main1");
    go("main2");
    // The coins come as 2 from main1, 6 from main8, 3 each from main2, main3 and main7, and 4 each
    // from main5 and main6. The man takes the whole stack or nothing, so a single coin missing
    // from the route stops it here.
    EXPECT_EQ(room->countOf(3), 25);
    use(3, "man1");
    take("object4");
    go("main3");
    use(10, "cave", 500);
    use(11, "cave", 1300);
    go("main4");
    // Every milestone but the escape itself: 34 x 2.8571.
    EXPECT_EQ(lastReport(), 97);
    // A milestone is worth 100 / 35, or 2.8571, and the reports drop the fraction: three give
    // 8.57, reported as 8, and the 34 reached by now give 97.14, reported as 97.
    use(4, "cage", 800);
    EXPECT_TRUE(room->data().flag("task2"));
    // The escape is counted by no recount; the panel shows the bar full.
    EXPECT_EQ(lastReport(), 97);
    EXPECT_EQ(room->gameMc().mcGamePlayUI()->find("lbar")->currentFrame(), 100);
    closeMissions();
    // The last report, 100, and the end screen come only once the panel is closed.
    EXPECT_EQ(lastReport(), 100);
    EXPECT_EQ(room->scene(), "end");
    EXPECT_TRUE(room->gameMc().mcGameCong());
    EXPECT_EQ(shell.count("shared_object 1"), 1);
}

// The open hatch is the way down to the cellar: a tap beside the way's arrow
// leaves it open, and only its leaf shuts it again.
TEST_F(Level1, TheOpenHatchShutsOnItsLeafNotInTheWayThrough) {
    resumeAt("main6", {"open8"});
    VisualPtr hatch = find("hatch");
    ASSERT_TRUE(hatch);
    ASSERT_EQ(hatch->currentFrame(), 5);
    // Turns a point in the hatch's own coordinates into one on the stage and sends a whole press
    // there. The exact point matters, because the result depends on which part of the hatch is
    // hit.
    auto tapAt = [&](double x, double y) {
        Point p = hatch->localToGlobal({x, y});
        stage.pointerMove(p);
        stage.pointerDown(p);
        stage.pointerUp(p);
        advance(100);
    };
    // Above the arrow and beside it, inside the opening.
    for (auto [x, y] : {std::pair{200.0, 40.0}, std::pair{190.0, 230.0}}) {
        tapAt(x, y);
        EXPECT_TRUE(room->data().flag("open8"))
            << "a tap in the way through at " << x << " leaves it open";
        EXPECT_EQ(hatch->currentFrame(), 5);
        EXPECT_EQ(room->scene(), "main6");
    }
    // The same open hatch, pressed on its leaf: the flag is cleared and the clip goes back to
    // frame 1.
    tapAt(10, 200);
    EXPECT_FALSE(room->data().flag("open8")) << "a tap on the leaf shuts it";
    EXPECT_EQ(hatch->currentFrame(), 1);
}

// Puzzle 2, the button lock, pressed in different orders.
TEST_F(Level1, TheButtonLockWantsSixOneThreeFourInARow) {
    // A wrong press sends the row back to its start and does not itself count as a first press. In
    // 6, 6, 1, 3, 4 the second 6 is wrong, so 1, 3 and 4 find nothing begun; in 2, 6, 1, 3, 4 the
    // 2 is wasted and the 6 after it begins the row.
    struct Case {
        const char* what;
        std::vector<int> presses;
        bool clues;
        bool solved;
    } cases[] = {
        {"the order", {6, 1, 3, 4}, true, true},
        {"a second 6 starts nothing", {6, 6, 1, 3, 4}, true, false},
        {"a wrong press then the order", {2, 6, 1, 3, 4}, true, true},
        {"6, 6, 1, 3, 4, then the order", {6, 6, 1, 3, 4, 6, 1, 3, 4}, true, true},
        {"the order without the clues", {6, 1, 3, 4}, false, false},
        {"without the clues, a press more, the clues too late",
         {6, 1, 3, 4, 6, 1, 3, 4},
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        Flags flags{"Clue2_saw", "Clue2_saw1", "Clue2_saw2"};
        // Only this one of the four clue flags is held back: a single unseen clue keeps the lock
        // shut, even with the right order pressed twice.
        if (c.clues) flags.push_back("Clue2_saw3");
        resumeAt("zoom9", flags);
        for (int p : c.presses) tapControl("panel", "N" + std::to_string(p));
        EXPECT_EQ(room->data().flag("puzzlesolved2"), c.solved);
        // The scene is read after the pause: a solved lock has gone on to main8, while an unsolved
        // one must still be in zoom9 with input free.
        advance(600);
        EXPECT_EQ(room->scene(), c.solved ? "main8" : "zoom9");
        EXPECT_FALSE(room->data().locked());
    }
}

TEST_F(Level1, TheDialLockNeedsItsCluesSeenBeforeTheAnswer) {
    // Clue1_saw alone is not enough, as Clue1_saw1 is set by showing main8. The right turns made
    // before that leave the lock unsolved and are not kept: the dials start again on the next
    // visit and must be turned once more.
    resumeAt("zoom7", {"Clue1_saw"});  // main8 never shown
    tapControl("lock", "N1", 2);
    tapControl("lock", "N2", 1);
    tapControl("lock", "N3", 3);
    EXPECT_FALSE(room->data().flag("puzzlesolved1"));
    back("main7");
    go("main6");
    go("main5");
    go("main3");
    go("main2");
    go("main1");
    // The walk from main7 to main1 does not pass through main8, so the second clue is still unset
    // here.
    EXPECT_FALSE(room->data().flag("Clue1_saw1"));
    room->showScene("main8");
    EXPECT_TRUE(room->data().flag("Clue1_saw1"));
    room->showScene("zoom7");
    // The close-up starts again with every dial on its first picture.
    for (const char* n : {"N1", "N2", "N3"}) EXPECT_EQ(find("lock")->find(n)->currentFrame(), 1);
    tapControl("lock", "N1", 2);
    tapControl("lock", "N2", 1);
    tapControl("lock", "N3", 3);
    EXPECT_TRUE(room->data().flag("puzzlesolved1"));
    EXPECT_EQ(room->record().get("puzzlesolved1"), Value(true));
}

TEST_F(Level1, DialsWrapFromTheirLastPictureToTheFirst) {
    resumeAt("zoom10", {});
    VisualPtr dial = find("lock")->find("N1");
    // Six taps from picture 1 pass through 2 to 6 and come back to 1; the seventh, below, gives 2.
    tapControl("lock", "N1", 6);  // six digits
    EXPECT_EQ(dial->currentFrame(), 1);
    tapControl("lock", "N1", 1);
    EXPECT_EQ(dial->currentFrame(), 2);
}

TEST_F(Level1, ThePauseAfterASolveBelongsToTheCloseUp) {
    resumeAt("zoom10", {"Clue4_saw"});
    tapControl("lock", "N1", 4);
    tapControl("lock", "N2", 3);
    tapControl("lock", "N3", 2);
    tapControl("lock", "N4", 1);
    ASSERT_TRUE(room->data().flag("puzzlesolved4"));
    // Solved, then input taken away at once: the flag alone carries the result.
    for (const char* n : {"N1", "N2"}) {
        VisualPtr d = find("lock")->find(n);
        int f = d->currentFrame();
        tapVisual(d);
        EXPECT_EQ(d->currentFrame(), f) << n << " still turned after the solve";
    }
    // Leaves before the pause after the solve has run out, then waits well past it. A pause that
    // outlived its close-up would show here as a change of scene or as input left locked.
    back("main8");
    advance(2000);
    EXPECT_EQ(room->scene(), "main8");
    EXPECT_FALSE(room->data().locked());
    // The reveal shows it, and the close-up button is gone.
    EXPECT_EQ(find("rev10")->currentFrame(), find("rev10")->totalFrames());
    EXPECT_TRUE(find("object63"));
    EXPECT_FALSE(find("zoom10"));
}

// The saved game stands in the close-up with puzzlesolved3 already set, so the resume must end in
// main8, the scene named by the last argument. Without that step the player would be left in front
// of a finished puzzle.
TEST_F(Level1, ASolvedPuzzlesCloseUpGoesOnToItsRoom) {
    // Shown for an instant, then the room that follows the puzzle.
    resumeAt("zoom11", {"obj_hit6", "puzzlesolved3"}, {}, "main8");
    EXPECT_EQ(find("rev11")->currentFrame(), 3);
    EXPECT_TRUE(find("object10"));
}

TEST_F(Level1, TheArcherAndTheStarBoardTakeOnlyTheWholeStack) {
    struct Case {
        int item, have;
        const char* scene;
        const char* target;
        const char* hit;
    } cases[] = {{3, 24, "main2", "man1", "obj_hit3"}, {6, 3, "zoom11", "star", "obj_hit6"}};
    // Each stack is one short: 24 coins of 25 and 3 Stars of 4. A refused drop must change
    // nothing, so both the hit flag and the count are read afterwards.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        again();
        resumeAt(c.scene, {}, {{c.item, c.have}});
        ASSERT_EQ(room->countOf(c.item), c.have);
        use(c.item, c.target, 100);
        EXPECT_FALSE(room->data().flag(c.hit));
        EXPECT_EQ(room->countOf(c.item), c.have);
    }
}

TEST_F(Level1, TheDisplayShowsLevelPricesAndGlow) {
    // The price on walk_btn goes with the completed levels: 25 at 0 and still at 14, 30 at 15 and
    // 50 at 75, while the hint shows 5 in each case. Glow_btn shows picture 1 when the glow is on,
    // and its tag only when the glow is neither on, paid nor free.
    struct Case {
        const char* what;
        int64_t completed;
        bool on, paid, free;
        int picture;
        bool tag;
        const char* price;
    } cases[] = {
        {"glow on", 0, true, false, false, 1, false, "25"},
        {"paid but off", 14, false, true, false, 2, false, "25"},
        {"the free glow", 15, false, false, true, 2, false, "30"},
        {"any other", 75, false, false, false, 2, true, "50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        again();
        shell.levels_completed_totally = c.completed;
        shell.arrGliterEnabled = Value::newList();
        shell.arrGlitercoindeducted = Value::newList();
        // Both lists hold level numbers, so pushing 1 marks this level as switched on or paid.
        if (c.on) shell.arrGliterEnabled.push(Value(int64_t(1)));
        if (c.paid) shell.arrGlitercoindeducted.push(Value(int64_t(1)));
        shell.freeGlow = c.free ? 1 : 0;
        start();
        VisualPtr ui = room->gameMc().mcGamePlayUI();
        ASSERT_TRUE(ui);
        // A name with slashes leads down through nested clips and needs path. Asking for all of
        // them first makes a missing clip fail by name, before the lines below would use a null.
        for (const char* m : {"LevelTexT", "hint_btn/jk/txt", "walk_btn/jk/txt", "Glow_btn/gtxt"})
            ASSERT_TRUE(ui->find(m) || ui->path(m)) << m;
        EXPECT_EQ(ui->find("LevelTexT")->shownText(), "1");
        EXPECT_EQ(ui->path("hint_btn/jk/txt")->shownText(), "5");
        EXPECT_EQ(ui->path("walk_btn/jk/txt")->shownText(), c.price);
        EXPECT_EQ(ui->find("Glow_btn")->currentFrame(), c.picture);
        EXPECT_EQ(ui->path("Glow_btn/gtxt")->visible(), c.tag);
    }
}

// The module's language and main-menu buttons on the display reach the shell
// and click; the main-menu click is taken by its inner MainMeneumc.
TEST_F(Level1, TheDisplaysLanguageAndMainMenuButtonsReachTheShell) {
    shell.effectsoundoff = true;  // effects on
    start();
    VisualPtr ui = room->gameMc().mcGamePlayUI();
    ASSERT_TRUE(ui->find("langbtn") && ui->find("MainMeneumc"));
    // Counted before the press, so that clicks from the start of the level do not matter and the
    // press has to add exactly one.
    int clicks = played("ClickSnd1_1");
    tapVisual(ui->find("langbtn"));
    EXPECT_EQ(shell.count("main_langfun"), 1);
    EXPECT_EQ(played("ClickSnd1_1"), clicks + 1);
    EXPECT_EQ(shell.count("MainMenu"), 0);
    tapVisual(ui->find("MainMeneumc"));
    EXPECT_EQ(shell.count("MainMenu"), 1);
    EXPECT_EQ(room->scene(), "main1") << "the fake shell leaves the level in place";
}

// A language handed over mid-level reaches the missions panel's lines the
// next time it opens.
TEST_F(Level1, TheMissionsPanelSpeaksTheLanguageTheLevelWasHanded) {
    start();
    // Called on a level that is already running. The panel is opened only afterwards, by
    // FinishAll, and each of its lines must then stand on the frame labelled with the new
    // language.
    room->getAccess(shell, Value::newMap(), "french");
    room->FinishAll();
    VisualPtr panel = room->roomClip()->find("taskcompl");
    for (const char* line : {"txt", "txt1"}) {
        ASSERT_TRUE(panel->child(line)) << line;
        EXPECT_EQ(panel->child(line)->currentLabel(), "french") << line;
    }
}

// The module's other buttons, wherever a level places them.
TEST_F(Level1, TheModulesSmallButtonsDoWhatTheySay) {
    start();
    std::vector<std::string> opened;
    common.walkthroughPage = "https://example.com/walkthrough";
    // The callback writes into the local list `opened`, so it has to be cleared before the test
    // ends; left in `common`, it would refer to a list that is gone.
    common.openUrl = [&](const std::string& u) { opened.push_back(u); };
    // A screen with a "game" picture, a holder, and the next button inside.
    Value lib = parseJson(R"({"name": "t", "symbols": {
        "Screen": {"frames": 2, "labels": {"game": 2}, "stop": [1, 2],
                   "children": [{"name": "holder", "symbol": "Holder", "at": [0, 0]}]},
        "Holder": {"children": [{"name": "btnNext", "symbol": "CU_NextBtn", "at": [100, 100]}]},
        "Flat": {"children": [{"name": "btnNext", "symbol": "CU_NextBtn", "at": [300, 100]}]}}})")
                    .value();
    ASSERT_TRUE(classes.loadLibrary("t", lib));
    VisualPtr screen = classes.getClass("Screen");
    VisualPtr flat = classes.getClass("Flat");
    VisualPtr more = classes.getClass("BtnMoregame");
    VisualPtr rate = classes.getClass("CU_RateBtn");
    VisualPtr home = classes.getClass("BtnHome");
    VisualPtr label = classes.getClass("CU_HomeLabel");
    // An x of 0 leaves a clip where it is, its button placed by the library above. The other four
    // get places 100 apart at y 300, to keep their taps from landing on one another.
    for (auto [v, x] : {std::pair{screen, 0.0},
                        {flat, 0.0},
                        {more, 500.0},
                        {rate, 600.0},
                        {home, 700.0},
                        {label, 800.0}}) {
        if (x > 0) {
            v->setX(x);
            v->setY(300);
        }
        stage.root()->addChild(v);
    }
    shell.languge = "german";
    for (const auto& v : {screen, flat, more, rate, home, label})
        wireCommonButtons(*v, common, "german", {});
    // The next button acts on the clip two levels above it. In Flat it lies only one level down,
    // so nothing moves; in Screen the holder lies between, and the screen goes to its "game"
    // frame.
    tapVisual(flat->find("btnNext"));
    EXPECT_EQ(flat->currentFrame(), 1) << "no game picture two levels up: nothing";
    tapVisual(screen->find("btnNext"));
    EXPECT_EQ(screen->currentLabel(), "game");
    tapVisual(more);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/walkthrough"});
    tapVisual(rate);
    EXPECT_EQ(shell.count("rFun"), 1);
    // The wiring alone does this, without a tap: the home button is hidden, and the home label
    // goes to the frame of the language it was given.
    EXPECT_FALSE(home->visible());
    EXPECT_EQ(label->currentLabel(), "german");
    size_t before = shell.calls.size();
    tapVisual(label);
    EXPECT_EQ(shell.calls.size(), before) << "a home label does nothing";
    // Without an address the shell is still asked: it tells the player none is set.
    common.walkthroughPage.clear();
    tapVisual(more);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/walkthrough", ""}));
    common.openUrl = nullptr;
    classes.unloadLibrary("t");
}

}  // namespace
}  // namespace bv::test
