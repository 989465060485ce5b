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

bool rightToLeft(const std::string& language) {
    return language == "arabic";
}

namespace {

// Where a part lies across its row, from its own x.
struct Extent {
    double left = 0, width = 0;
};

Extent extentOf(const Visual& v) {
    const double sx = v.scaleX();
    if (const Symbol* s = v.symbol(); s && s->variants)
        for (const RangedShape& rs : s->shapes)
            if (rs.shape.kind == Shape::Kind::Text && rs.shape.style.width > 0)
                return {rs.shape.box.x * sx, rs.shape.style.width * sx};
    if (const TextField* f = v.textField(); f && f->style.width > 0)
        return {f->at.x * sx, f->style.width * sx};
    Rect b = v.bounds(v.parent());
    if (b.w <= 0) return {};  // hidden: nothing to place
    return {b.x - v.x(), b.w};
}

// The x the art gave the part, kept on it the first time it moves.
double artX(Visual& v) {
    auto& tags = v.tags();
    auto it = tags.find("ltrX");
    if (it == tags.end()) {
        tags["ltrX"] = std::to_string(v.x());
        return v.x();
    }
    return std::stod(it->second);
}

}  // namespace

void mirrorRow(const std::vector<VisualPtr>& parts, bool rtl) {
    double lo = 0, hi = 0;
    bool any = false;
    for (const VisualPtr& p : parts) {
        if (!p) continue;
        const double x = artX(*p);
        const Extent e = extentOf(*p);
        if (!any || x + e.left < lo) lo = x + e.left;
        if (!any || x + e.left + e.width > hi) hi = x + e.left + e.width;
        any = true;
    }
    for (const VisualPtr& p : parts) {
        if (!p) continue;
        const double x = artX(*p);
        if (!rtl) {
            p->setX(x);
            continue;
        }
        const Extent e = extentOf(*p);
        p->setX(lo + hi - (x + e.left + e.width) - e.left);
    }
}

void gliteronfun(const CommonCode& common) {
    if (common.rootAccess) common.rootAccess->gliteronofffun();
}

void deductWalkthroughCoins(const CommonCode& common) {
    if (common.rootAccess) common.rootAccess->deductWalkthroughCoins1();
}

void funMoregame(const CommonCode& common) {
    if (common.openUrl) common.openUrl(common.walkthroughPage);
}

void wireCommonButtons(Visual& root, CommonCode& common, const std::string& language,
                       const std::function<void(const std::string&)>& playsound) {
    CommonCode* c = &common;
    auto click = [playsound] {
        if (playsound) playsound("ClickSnd1");
    };
    std::function<void(Visual&)> visit = [&](Visual& v) {
        const Symbol* sym = v.symbol();
        const std::string kind = sym ? sym->name : std::string();
        if (sym && sym->variants) v.gotoAndStop(sym->variantFrame(language));
        if (kind == "CU_LanguageBtn") {
            v.on(EventType::Tap, "main_langfun", [c, click](Event&) {
                if (c->rootAccess) c->rootAccess->main_langfun();
                click();
            });
        } else if (kind == "CU_MainMenuBtn") {
            if (VisualPtr mc = v.child("MainMeneumc"))
                mc->on(EventType::Tap, "MainMenu", [c, click](Event&) {
                    if (c->rootAccess) c->rootAccess->MainMenu();
                    click();  // the room's player is inert once the level is gone
                });
        } else if (kind == "CU_RateBtn") {
            v.on(EventType::Press, "rFun", [c](Event&) {
                if (c->rootAccess) c->rootAccess->rFun();
            });
        } else if (kind == "BtnMoregame") {
            v.on(EventType::Press, "funMoregame", [c](Event&) { funMoregame(*c); });
        } else if (kind == "CU_NextBtn") {
            Visual* self = &v;
            v.on(EventType::Press, "btnNext", [self](Event&) {
                Visual* holder = self->parent() ? self->parent()->parent() : nullptr;
                if (holder && holder->frameOfLabel("game") > 0) holder->gotoAndStop("game");
            });
        } else if (kind == "CU_PlainBtn") {
            v.gotoAndStop(1);
        } else if (kind == "BtnHome" || kind == "CU_HomeBtn2" || kind == "Sharepop") {
            v.setVisible(false);
        } else if (kind == "PauseUI") {
            v.gotoAndStop(1);
        }
        for (const auto& child : v.children()) visit(*child);
    };
    visit(root);
}

int64_t walkthroughPrice(int64_t completed) {
    if (completed >= 75) return 50;
    if (completed >= 50) return 40;
    if (completed >= 30) return 35;
    if (completed >= 15) return 30;
    return 25;
}

std::optional<int64_t> LevelShell::walkthroughCharge() const {
    return walkthroughPrice(levels_completed_totally);
}

void showPriceTags(Visual& ui, const LevelShell& shell) {
    auto write = [&](const char* tagPath, std::optional<int64_t> price) {
        VisualPtr tag = member(ui, tagPath);
        if (!tag) return;
        tag->setVisible(price.has_value());
        if (VisualPtr t = tag->child("txt"); t && price) t->setText(std::to_string(*price));
    };
    write("hint_btn/jk", kHintPrice);
    const int64_t level = shell.ssst;
    const bool glowCharges = !listHas(shell.arrGliterEnabled, level) &&
                             !listHas(shell.arrGlitercoindeducted, level) &&
                             level != shell.freeGlow;
    write("Glow_btn/gtxt", glowCharges ? std::optional<int64_t>(kGlowPrice) : std::nullopt);
    write("walk_btn/jk", shell.walkthroughCharge());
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

void setUpGamePlayUI(Visual& ui, CommonCode& common,
                     const std::function<void(const std::string&)>& playsound) {
    ui.gotoAndStop(1);
    LevelShell* shell = common.rootAccess;
    CommonCode* c = &common;
    if (VisualPtr walk = member(ui, "walk_btn"))
        walk->on(EventType::Press, "deductWalkthroughCoins",
                 [c](Event&) { deductWalkthroughCoins(*c); });
    if (shell) {
        if (VisualPtr t = member(ui, "LevelTexT")) t->setText(std::to_string(shell->ssst));
        showGlowButton(ui, *shell);
        showPriceTags(ui, *shell);
    }
    wireCommonButtons(ui, common, shell ? shell->languge : std::string("english"), playsound);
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
        shell.TonewPromotion();
        // The hand-over may move the module on: the heading names what it shows now.
        if (VisualPtr h = member(*box, "pro_heading")) {
            h->gotoAndStop(int(shell.promocategory));
            showLanguage(*h, shell.languge);
        }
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
