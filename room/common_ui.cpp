#include "room/common_ui.h"

#include "runtime/symbols.h"
#include "runtime/text.h"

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

// What a visual draws across its own x axis, before its own transform: a text
// by its layout box, not the ink it happens to draw. Children count as they
// show; the visual itself counts hidden too, so a row keeps its places while
// one of its buttons is away.
struct Span {
    double lo = 0, hi = 0;
    bool any = false;
    void add(double a, double b) {
        if (a > b) std::swap(a, b);
        if (!any || a < lo) lo = a;
        if (!any || b > hi) hi = b;
        any = true;
    }
};

void spanOf(const Visual& v, const Matrix& m, Span& out) {
    auto add = [&](Rect r) {
        if (r.w <= 0 && r.h <= 0) return;
        Rect t = m.apply(r);
        out.add(t.x, t.right());
    };
    const std::string lang = v.language();
    for (const Shape* s : v.drawnShapes()) {
        if (s->kind == Shape::Kind::Text && s->style.width > 0)
            add({s->box.x, s->box.y, s->style.width, 1});
        else
            add(s->bounds(lang));
    }
    if (const TextField* f = v.textField(); f && (f->style.width > 0 || !f->text.empty()))
        add({f->at.x, f->at.y,
             f->style.width > 0 ? f->style.width : measureText(f->text, f->style).width, 1});
    for (const VisualPtr& c : v.children())
        if (c->visible()) spanOf(*c, m * c->localMatrix(), out);
}

// The art's own place of a part, kept on it the first time it moves.
struct ArtPlace {
    double x, scaleX;
};

ArtPlace artPlace(Visual& v) {
    auto& tags = v.tags();
    if (!tags.count("ltrX")) {
        tags["ltrX"] = std::to_string(v.x());
        tags["ltrScaleX"] = std::to_string(v.scaleX());
    }
    return {std::stod(tags["ltrX"]), std::stod(tags["ltrScaleX"])};
}

// Where a part lies across its parent in the art's layout.
Span artSpan(Visual& v) {
    const ArtPlace a = artPlace(v);
    Span local, out;
    spanOf(v, Matrix::compose(0, 0, 1, 1, 0), local);
    if (local.any) out.add(a.x + a.scaleX * local.lo, a.x + a.scaleX * local.hi);
    return out;
}

void place(Visual& v, double x, double scaleX) {
    v.setX(x);
    if (v.scaleX() != scaleX) v.setScaleXY(scaleX, v.scaleY());
}

bool drawsText(const Visual& v) {
    if (v.textField()) return true;
    for (const Shape* s : v.drawnShapes())
        if (s->kind == Shape::Kind::Text) return true;
    return false;
}

// Inside a turned piece every text and every icon is turned back where it
// lies, so that it reads; its own parts come with it.
void turnTextsBack(Visual& v) {
    for (const VisualPtr& c : v.children()) {
        if (!drawsText(*c) && c->name() != "icon") {
            turnTextsBack(*c);
            continue;
        }
        const Span s = artSpan(*c);
        const ArtPlace a = artPlace(*c);
        if (s.any) place(*c, s.lo + s.hi - a.x, -a.scaleX);
    }
}

// Back where the art put it, and every part inside that moved.
void restore(Visual& v) {
    if (v.tags().count("ltrX")) {
        const ArtPlace a = artPlace(v);
        place(v, a.x, a.scaleX);
    }
    if (auto it = v.tags().find("ltrAlign"); it != v.tags().end() && v.textField()) {
        TextField f = *v.textField();
        f.style.align = TextAlign(std::stoi(it->second));
        v.setTextField(f);
    }
    for (const VisualPtr& c : v.children()) restore(*c);
}

// A number alone in its box hugs the other end of it; a localised text's
// words already do, their direction turning its alignment round.
void mirrorAlignment(Visual& v) {
    const TextField* f = v.textField();
    if (!f || !v.drawnShapes().empty() || !v.children().empty()) return;
    if (!v.tags().count("ltrAlign")) v.tags()["ltrAlign"] = std::to_string(int(f->style.align));
    const auto art = TextAlign(std::stoi(v.tags()["ltrAlign"]));
    TextField t = *f;
    t.style.align = art == TextAlign::Left    ? TextAlign::Right
                    : art == TextAlign::Right ? TextAlign::Left
                                              : art;
    v.setTextField(t);
}

}  // namespace

void mirrorRow(const std::vector<RowPiece>& pieces, bool rtl) {
    if (!rtl) {
        for (const RowPiece& piece : pieces)
            for (const VisualPtr& p : piece.parts)
                if (p) restore(*p);
        return;
    }
    Span row;
    std::vector<Span> spans;
    for (const RowPiece& piece : pieces) {
        Span s;
        for (const VisualPtr& p : piece.parts)
            if (p)
                if (Span a = artSpan(*p); a.any) s.add(a.lo, a.hi);
        if (s.any) row.add(s.lo, s.hi);
        spans.push_back(s);
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        const RowPiece& piece = pieces[i];
        if (!spans[i].any) continue;
        // Its mirror image across the row, or the same piece moved to where
        // that image lies.
        const double shift = row.lo + row.hi - spans[i].hi - spans[i].lo;
        for (const VisualPtr& p : piece.parts) {
            if (!p) continue;
            const ArtPlace a = artPlace(*p);
            if (piece.turned) {
                place(*p, row.lo + row.hi - a.x, -a.scaleX);
                turnTextsBack(*p);
            } else {
                place(*p, a.x + shift, a.scaleX);
                if (piece.parts.size() == 1) mirrorAlignment(*p);
            }
        }
    }
}

void mirrorCompleteScreen(Visual& cong, bool rtl) {
    auto part = [&](const char* name) { return cong.child(name); };
    auto turned = [&](const char* name) { return RowPiece({part(name)}, true); };
    // The level's numbers beside the promotion box; in the score's plate its
    // word and its number trade ends, the coin plate keeps its number by its coin.
    mirrorRow({RowPiece({part("levelplate"), part("levellbl"), part("leveltxt")}),
               part("scoreplate"), part("scorelbl"), part("score1"),
               RowPiece({part("earnbtn1"), part("txtCoins")}), part("promo_mc")},
              rtl);
    // More games: each tile with its words on its far side, in the frame.
    mirrorRow({part("moreplate"), part("morelbl"), part("m1"), part("m1lbl"), turned("promo1"),
               turned("moreg"), turned("moreg1")},
              rtl);
    // The buttons in reading order; next points the way the row reads.
    mirrorRow({part("CongHome"), part("playagnbtn2"), part("mcNext1"), part("CongRate"),
               part("sharebtn"), part("support")},
              rtl);
    if (VisualPtr next = part("mcNext1")) mirrorRow({RowPiece({next->child("icon")}, true)}, rtl);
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
