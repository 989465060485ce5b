// The language panel: a tap on a language makes it current at once; the
// continue button saves it and brings the open screen (or the running level)
// to it.
#include "room/common_ui.h"
#include "runtime/sound.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

// Moves a localised visual to the language's variant; a missing one is skipped.
void switchTo(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

// Every localised text under v, to the language (under either Chinese naming).
void localiseTree(Visual& v, const std::string& language) {
    if (const Symbol* s = v.symbol(); s && s->variants) {
        const int f = s->variantFrame(language);
        if (v.currentFrame() != f) v.gotoAndStop(f);
    }
    for (const VisualPtr& c : v.children()) localiseTree(*c, language);
}

}  // namespace

const std::vector<std::string>& ShellRoot::langugeArray() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> t{""};
        for (const auto& id : languageIds()) t.push_back(id);
        return t;
    }();
    return table;
}

std::string ShellRoot::dummyLangOf(const std::string& id) {
    if (id == "Chinesesimplified") return "chineses";
    if (id == "Chinesetraditional") return "chineseT";
    return id;
}

void ShellRoot::resetFrames2() {
    VisualPtr p = panel("languagePanel");
    for (int n = 1; n <= 25; ++n)
        if (VisualPtr b = p->child("l" + std::to_string(n))) b->gotoAndStop(1);
}

void ShellRoot::langugeStart2() {
    VisualPtr p = panel("languagePanel");
    resetFrames2();
    for (int n = 1; n <= 25; ++n) {
        VisualPtr b = p->child("l" + std::to_string(n));
        if (!b) continue;
        b->on(EventType::Tap, "selectlangugeFun2", [this, n](Event&) { selectlangugeFun2(n); });
    }
    int chosen = 1;
    if (!str3.empty()) {
        try {
            chosen = std::stoi(str3);
        } catch (...) {
            chosen = 1;
        }
        if (chosen < 1 || chosen > 25) chosen = 1;
    }
    if (VisualPtr b = p->child("l" + std::to_string(chosen))) b->gotoAndStop(2);
    switchTo(p->child("lang_btn"), languge);
    if (VisualPtr c = panel("Titlecontinue5")) c->gotoAndStop(chosen);
}

void ShellRoot::selectlangugeFun2(int n) {
    if (n < 1 || n > 25) return;
    VisualPtr p = panel("languagePanel");
    str3 = std::to_string(n);
    l_str = n;
    sharedobj3.put("l_str", Value(l_str));
    languge = langugeArray()[size_t(n)];
    resetFrames2();
    if (VisualPtr b = p->child("l" + std::to_string(n))) b->gotoAndStop(2);
    switchTo(p->child("lang_btn"), languge);
    if (VisualPtr c = panel("Titlecontinue5")) c->gotoAndStop(n);
    GAnalytics_Langage_Select(languge);
    ContactDetails();
    dummyLang = dummyLangOf(languge);
    sharedobj3.put("dummyLang", Value(dummyLang));
    ClickSoundFun();
    MainStorage();
}

void ShellRoot::localise(const VisualPtr& v) {
    if (v) localiseTree(*v, languge);
}

void ShellRoot::localiseShell() {
    localise(view_);
    // The panels the shell keeps off the stage between their showings.
    localise(spinmcPanel);
    localise(adload);
    for (const char* p : {"level_load_popup", "level_delete_popup", "download_popup",
                          "mcWalkthrough", "settMC", "Daily_Gift"})
        mirrorPanelRows(panel(p));
}

void ShellRoot::mirrorPanelRows(const VisualPtr& pop) {
    if (!pop) return;
    const bool rtl = rightToLeft(languge);
    // A check box and its line: the text the art puts beside it. The
    // download popup's lines up with the packs' rows above it.
    const bool packs = pop == panel("download_popup");
    if (VisualPtr box = pop->child("chk_box"))
        mirrorRow({packs ? pop->child("row1") : nullptr, box, pop->child(packs ? "txt6" : "txt3")},
                  rtl);
    if (packs) {
        // A pack's row: its words at the right end, the bar filling from
        // there, the count, then the buttons at the left.
        for (int k = 1; k <= 5; ++k) {
            auto part = [&](const char* name) { return pop->child(name + std::to_string(k)); };
            mirrorRow({part("row"), part("p_txt"), RowPiece({part("down_text")}, true),
                       RowPiece({part("loader")}, true), part("txt"), part("delete_btn"),
                       part("down_btn")},
                      rtl);
        }
    } else if (pop == panel("settMC")) {
        // A switch row: its icon, its words, then the switch, which turns
        // over as the row does.
        for (const char* sw : {"btnSound", "btnMute"})
            if (VisualPtr v = pop->child(sw)) mirrorRow({RowPiece({v}, true)}, rtl);
    } else if (pop == panel("Daily_Gift")) {
        // Today's slot first, each row's bar filling from the same end.
        for (const char* row : {"c", "k"}) {
            std::vector<RowPiece> slots;
            for (int i = 1; i <= 5; ++i) slots.emplace_back(pop->child(row + std::to_string(i)));
            mirrorRow(slots, rtl);
        }
        for (const char* bar : {"coinloader", "keyloader"})
            mirrorRow({RowPiece({pop->child(bar)}, true)}, rtl);
    }
}

void ShellRoot::languageFieldsInStep() {
    // languge and str3 are saved together on Continue; the two written at the
    // choice itself follow them.
    int n = 1;
    for (size_t i = 1; i < langugeArray().size(); ++i)
        if (langugeArray()[i] == languge) n = int(i);
    l_str = n;
    dummyLang = dummyLangOf(languge);
    sharedobj3.put("l_str", Value(l_str));
    sharedobj3.put("dummyLang", Value(dummyLang));
}

void ShellRoot::Titlecontinuefun15() {
    sharedobj3.put("languge", Value(languge));
    sharedobj3.put("str3", Value(str3));
    MainStorage();
    ClickSoundFun();
    panel("Titlecontinue5")->setVisible(false);
    panel("languagePanel")->setVisible(false);
    dummyLang = dummyLangOf(languge);
    // Texts made from now on speak the new language.
    strings().setCurrent(languge);
    const std::string at = positionLabel();
    if (at != "title1" && at != "gameselection" && MainRefMc) {
        ctx_.sound.stopAll();
        if (VisualPtr room = MainRefMc->gameMc().visual()) room->setVisible(true);
        // The level goes on where it stands and takes the new id from here.
        MainRefMc->getAccess(*this, obj, languge);
        if (!MainRefMc) return;
    }
    VisualPtr settings = panel("settMC");
    auto settingsLabels = [&] {
        for (const char* t : {"txt1", "contact", "txt101", "playbtn", "languag", "privacy",
                              "LoadcloudSave", "gplayLogin", "switchAcc", "rateus"})
            switchTo(settings->child(t), languge);
        if (VisualPtr m = settings->child("btnMute")) switchTo(m->child("contact"), languge);
        if (VisualPtr s = settings->child("btnSound")) switchTo(s->child("txt1"), languge);
    };
    if (at == "gameselection") {
        settingsLabels();
        for (const char* t : {"earntxt", "mcgameSelect", "offlinemode"})
            switchTo(panel(t), languge);
        if (VisualPtr g = grid(); g && g->currentFrame() == 15) {
            switchTo(g->child("mg"), languge);
            // The end page's texts are localised themselves, or hold one as txt.
            for (const char* t : {"s", "d", "f"})
                if (VisualPtr b = g->child(t)) {
                    switchTo(b, languge);
                    switchTo(b->child("txt"), languge);
                }
        }
    }
    if (at == "title1") {
        settingsLabels();
        // The offline line too: every text on the screen speaks the new language at once.
        for (const char* t : {"txt1", "txt2", "offlinemode"}) switchTo(panel(t), languge);
    }
    panel("socialPopUps")->gotoAndStop(2);
    if (VisualPtr earn = panel("mcEarnCoins")) switchTo(earn->child("coin_btn"), languge);
    if (VisualPtr hc = panel("mcHint11PuzzleContainer"))
        if (VisualPtr h = hc->child("mcHint11Puzzle")) {
            switchTo(h->child("txt"), languge);
            switchTo(h->child("txt2"), languge);
        }
    panel("mcSkipPuzzleContainer")->gotoAndStop(2);
    langh();
    ContactDetails();
    if (at == "title1")
        if (VisualPtr w = panel("spwheel")) switchTo(w->child("sptxt"), languge);
    // And every other text of the shell's panels, open or not, so none keeps
    // the old language until its owner next opens it.
    localiseShell();
}

}  // namespace bv
