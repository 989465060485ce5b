#include "room/common_ui.h"

#include "runtime/symbols.h"

namespace bv {

namespace {

bool listHas(const Value& list, int64_t n) {
    for (size_t i = 0; i < list.size(); ++i) {
        Value v = list.at(i);
        if (v.isNumber() && v.asInt() == n) return true;
    }
    return false;
}

// Localised labels show the language the level was handed.
void showLanguage(Visual& v, const std::string& language) {
    if (v.symbol() && v.symbol()->variants) v.gotoAndStop(v.symbol()->variantFrame(language));
    for (const auto& c : v.children()) showLanguage(*c, language);
}

VisualPtr member(Visual& in, const std::string& path) {
    return in.path(path);
}

}  // namespace

CommonCode& commonInstance() {
    static CommonCode instance;
    return instance;
}

void gliteronfun(const CommonCode& common) {
    if (common.rootAccess) common.rootAccess->gliteronofffun();
}

void deductWalkthroughCoins(const CommonCode& common) {
    if (common.rootAccess) common.rootAccess->deductWalkthroughCoins1();
}

void funMoregame(const std::function<void(const std::string&)>& open, const std::string& url) {
    if (open && !url.empty()) open(url);
}

int64_t walkthroughPrice(int64_t completed) {
    if (completed >= 75) return 50;
    if (completed >= 50) return 40;
    if (completed >= 30) return 35;
    if (completed >= 15) return 30;
    return 25;
}

void showGlowButton(Visual& ui, const LevelShellFields& shell) {
    VisualPtr glow = member(ui, "Glow_btn");
    if (!glow) return;
    int64_t level = shell.ssst;
    VisualPtr tag = member(*glow, "gtxt");
    if (listHas(shell.arrGliterEnabled, level)) {
        glow->gotoAndStop(1);
        if (tag) tag->setVisible(false);
        return;
    }
    glow->gotoAndStop(2);
    bool free = listHas(shell.arrGlitercoindeducted, level) || level == shell.freeGlow;
    if (tag) tag->setVisible(!free);
}

void setUpGamePlayUI(Visual& ui, CommonCode& common) {
    ui.gotoAndStop(1);
    LevelShell* shell = common.rootAccess;
    CommonCode* c = &common;
    if (VisualPtr walk = member(ui, "walk_btn")) {
        walk->on(EventType::Press, "deductWalkthroughCoins",
                 [c](Event&) { deductWalkthroughCoins(*c); });
        if (VisualPtr t = member(*walk, "jk/txt"); t && shell)
            t->setText(std::to_string(walkthroughPrice(shell->levels_completed_totally)));
    }
    if (VisualPtr t = member(ui, "hint_btn/jk/txt")) t->setText("5");
    if (shell) {
        if (VisualPtr t = member(ui, "LevelTexT")) t->setText(std::to_string(shell->ssst));
        showGlowButton(ui, *shell);
        showLanguage(ui, shell->languge);
    }
    if (VisualPtr glow = member(ui, "Glow_btn"))
        glow->on(EventType::Press, "gliteronoff", [c](Event&) { gliteronfun(*c); });
}

void Pause_promo_init(Visual& cong, LevelShell& shell, const VisualPtr& promotion) {
    VisualPtr box = member(cong, "promo_mc");
    if (!box) return;
    box->gotoAndStop(1);
    if (shell.promoLoaded && !shell.reward_available && promotion) {
        // pauseOnline_promo
        box->gotoAndStop(2);
        if (VisualPtr holder = member(*box, "exit_promo")) {
            holder->addChild(promotion);  // a visual has one place: it leaves any other box
            holder->setVisible(true);
            holder->setScaleXY(1, 1);
            Rect b = holder->bounds(holder.get());
            if (b.w > 0 && b.h > 0) holder->setScaleXY(298 / b.w, 188 / b.h);
        }
        if (VisualPtr h = member(*box, "pro_heading")) {
            h->gotoAndStop(int(shell.promocategory));
            showLanguage(*h, shell.languge);
        }
        shell.TonewPromotion();
        return;
    }
    // pauseoffline_promo
    LevelShell* sh = &shell;
    if (VisualPtr g = member(*box, "Gplay_btn"))
        g->on(EventType::Press, "offlineGplay_btn_clicked",
              [sh](Event&) { sh->offlineGplay_btn_clicked(); });
    showLanguage(*box, shell.languge);
}

}  // namespace bv
