// The reward and exit promotion modules: once a run the version document of
// each is read; a newer module is downloaded (the fallback host after a 404),
// checked with the module key before anything is written, written whole and
// only then is its stored version raised. A loaded module is data: the shell
// draws its game's picture and title in the boxes of its host panels and
// opens the game's link when the player taps it.
#include <algorithm>

#include "online/promotion_module.h"
#include "online/replies.h"
#include "runtime/http.h"
#include "runtime/settings.h"
#include "runtime/shape.h"
#include "runtime/storage.h"
#include "runtime/symbols.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

void switchTo(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

// The size a module's visual is drawn at; hosts scale it to their boxes.
constexpr double kPromoW = 300, kPromoH = 190;

// Text that is not a whole number counts as version 0, which is below the starting version 1, so a
// garbled version document leads to the cached module and not to a download.
int64_t versionOf(const std::string& text) {
    return wholeNumber(text).value_or(0);
}

}  // namespace

// One table per module, holding names and pointers to the ShellRoot members its steps use. The
// steps below take only the reward flag and read or write through this->*c.member, so both modules
// share one code path. The tables are static, so a reference to one stays good for the whole run.
const ShellRoot::PromoChain& ShellRoot::promoChain(bool reward) {
    static const PromoChain exitChain{"android/Exitpromotion.xml",
                                      "Exitpromo_version",
                                      "Exit_promo",
                                      "promo-exit",
                                      &ShellRoot::ExitPromotion_version,
                                      &ShellRoot::ExitPromotionVersion,
                                      &ShellRoot::exitPromoPath,
                                      &ShellRoot::exitPromoPath1,
                                      &ShellRoot::Exitpromo_load_error,
                                      &ShellRoot::promoLoaded};
    static const PromoChain rewardChain{"android/Rewardpromotion.xml",
                                        "Rewardpromo_version",
                                        "Reward_promo",
                                        "promo-reward",
                                        &ShellRoot::RewardPromotion_version,
                                        &ShellRoot::RewardPromotionVersion,
                                        &ShellRoot::RewardPromoPath,
                                        &ShellRoot::RewardPromoPath1,
                                        &ShellRoot::Rewardpromo_load_error,
                                        &ShellRoot::RewardpromoLoaded};
    return reward ? rewardChain : exitChain;
}

void ShellRoot::RewardpromotionHandler() {
    fetchPromotion(true);
}
void ShellRoot::ExitpromotionHandler() {
    fetchPromotion(false);
}

// Only a reply is handled: a fetch that fails ends the chain for this run.
void ShellRoot::fetchPromotion(bool reward) {
    const std::string& host = ctx_.settings.text("promotionHost");
    // Without a host no request goes out, and the cached module is not loaded along this path
    // either.
    if (host.empty()) return;
    const PromoChain& c = promoChain(reward);
    HttpHandlers h;
    h.onComplete = [this, reward](HttpResponse r) {
        if (r.status >= 200 && r.status < 300) promotionVersionCheck(reward, r.body);
    };
    HttpOptions o;
    o.timeoutMs = 30000;
    o.maxBodyBytes = kMaxReplyBytes;
    ctx_.http.get(host + c.document, std::move(h), token_, o);
}

void ShellRoot::promotionVersionCheck(bool reward, const std::string& xml) {
    pugi::xml_document doc;
    if (!parseReplyXml(xml, doc)) return;  // not XML: neither downloaded nor loaded
    const PromoChain& c = promoChain(reward);
    // Kept in a member, not a local, because the download answers later and promotionDownloaded
    // reads the number from here.
    this->*c.versionText = idOf(doc, c.element);
    // With 3 stored, a document saying 4 starts a download, while 3 or 2 goes straight to the
    // module already in storage.
    if (this->*c.version < versionOf(this->*c.versionText))
        downloadPromotion(reward);
    else
        loadPromotion(reward);
}

void ShellRoot::downloadPromotion(bool reward) {
    const PromoChain& c = promoChain(reward);
    // loadError doubles as the mark of the second attempt: false picks the main address, true the
    // fallback.
    const std::string& url = this->*c.loadError ? this->*c.fallback : this->*c.path;
    HttpHandlers h;
    h.onComplete = [this, reward](HttpResponse r) {
        const PromoChain& c = promoChain(reward);
        // A first 404 sets the mark and asks again. A second 404 finds the mark set, falls
        // through, is logged and ends the chain, so one download makes at most two requests.
        if (r.status == 404 && !(this->*c.loadError)) {
            this->*c.loadError = true;  // once more, on the fallback host
            downloadPromotion(reward);
            return;
        }
        // Cleared after the last answer, good or bad, so that a later download starts at the main
        // address again.
        this->*c.loadError = false;
        if (r.status < 200 || r.status >= 300) {
            log("promotion module: the host answered " + std::to_string(r.status));
            return;
        }
        promotionDownloaded(reward, r.body);
    };
    h.onError = [this, reward](const std::string& why) {
        // A transport error is not retried on the fallback host, but the mark still has to go, or
        // the next download would begin there.
        this->*promoChain(reward).loadError = false;
        log("promotion module not downloaded: " + why);
    };
    HttpOptions o;
    o.timeoutMs = 60000;
    // 8 << 20 is 8,388,608 bytes, or 8 MiB.
    o.maxBodyBytes = 8 << 20;
    ctx_.http.get(url, std::move(h), token_, o);
}

// Nothing of a file that fails the check is written; the module cached
// before stays for another run.
void ShellRoot::promotionDownloaded(bool reward, const std::string& bytes) {
    const PromoChain& c = promoChain(reward);
    if (Status ok = checkLevelBytes(bytes); !ok) {
        log(std::string(c.file) + " refused: " + ok.error());
        return;
    }
    if (Status w = ctx_.storage.writeBytes(c.file, bytes); !w) {
        log(std::string(c.file) + " not written: " + w.error());
        return;
    }
    // Raised only after the write succeeded. Were it raised first and the write then failed, the
    // next version check would find nothing newer and keep loading the old file.
    this->*c.version = versionOf(this->*c.versionText);
    sharedobj3.put(reward ? "RewardPromotion_version" : "ExitPromotion_version",
                   Value(this->*c.version));
    // The new file is read back from storage, so a fresh module and a cached one pass through the
    // same checks.
    loadPromotion(reward);
}

void ShellRoot::LoadRewardPromo() {
    loadPromotion(true);
}
void ShellRoot::LoadexitPromo() {
    loadPromotion(false);
}

// Makes the stored module the current one. Each step that can fail comes before the slot is
// replaced, so a missing, refused or unreadable file leaves a module loaded earlier in place.
// Loading again builds a new visual and, for the exit module, new title lists.
void ShellRoot::loadPromotion(bool reward) {
    const PromoChain& c = promoChain(reward);
    if (!ctx_.storage.exists(c.file)) return;
    auto bytes = ctx_.storage.readBytes(c.file);
    if (!bytes) return;
    auto key = parsePublicKey(ctx_.settings.text("modulePublicKey"));
    if (!key) return;
    // The signature is checked at every load, not just after a download, because the file may have
    // lain in storage since an earlier run.
    auto package = openPackage(bytes.value(), VerifyPolicy::requireKey(key.value()));
    if (!package) {
        log(std::string(c.file) + " not loaded: " + package.error());
        return;
    }
    // Each module names its art apart, so the two never stand on each other.
    auto module =
        readPromotionModule(package.value(), "promo.", reward ? "PromoReward" : "PromoExit", false);
    if (!module) {
        log(std::string(c.file) + " not loaded: " + module.error());
        return;
    }
    if (!module->library.empty()) {
        // The art goes in before the module becomes current, since drawPromotion looks its
        // pictures up by class name as soon as a box shows the module.
        if (Status s = ctx_.loadLibrary(c.libraryId, module->library); !s) {
            log(std::string(c.file) + " art not loaded: " + s.error());
            return;
        }
    }
    auto& slot = reward ? rewardModule : exitModule;
    // Replacing the slot can free the previous module and its games, so a PromotionGame pointer
    // from of() or promoGameShown must not be kept across a load.
    slot = std::make_shared<PromotionModule>(std::move(module.value()));
    VisualPtr& visual = reward ? rewardPromoVisual : exitPromoVisual;
    visual = Visual::make(reward ? "RewardPromoLoader" : "exitPromoLoader");
    visual->setHandCursor(true);
    // The handler holds only the reward flag and looks the game up at the tap, so moving on to
    // another game needs no new handler.
    visual->on(EventType::Tap, "promotionTapped",
               [this, reward](Event&) { promotionTapped(reward); });
    // Set after the visual exists, because exitPromoLoader hands the visual out on the strength of
    // this flag.
    this->*c.loaded = true;
    if (!reward) {
        // What the exit module lists, as the shell reads it for its events.
        auto titles = [&](const char* category) {
            // The titles keep the order of of(), so the 1-based counter of a category finds the
            // same game in this list as in the module.
            Value list = Value::newList();
            for (const PromotionGame* g : exitModule->of(category)) list.push(Value(g->title));
            return list;
        };
        auto news = exitModule->of("newrelease");
        newGameName = news.empty() ? "" : news.front()->title;
        RecomondedGame_Name = titles("recommended");
        TrendingGameGame_Name = titles("trending");
        LatestGameGame_Name = titles("latest");
    }
}

VisualPtr ShellRoot::exitPromoLoader() {
    return promoLoaded ? exitPromoVisual : nullptr;
}

// ---- what a module shows, and its rotation

namespace {

// A counter restored from a save may point anywhere: it is brought back into
// the list before it is used.
int64_t within(int64_t counter, size_t size) {
    // Counters start at 1, so an empty list also gives 1 and the caller must test for emptiness
    // before indexing. For a list of 3, a counter of 3 stays, while 0, -2 and 4 become 1.
    if (size == 0) return 1;
    return counter >= 1 && counter <= int64_t(size) ? counter : 1;
}

}  // namespace

// Returns the address so that callers can move the counter on in place. A name other than the
// first three falls to the newrelease counter.
int64_t* ShellRoot::promoCounter(const std::string& category) {
    if (category == "recommended") return &Recomanded_promo_count;
    if (category == "trending") return &Trending_promo_count;
    if (category == "latest") return &Latest_promo_count;
    return &newrelease_promo_count;
}

// Finds the current game without moving anything on, so drawing and tapping agree on it. The
// reward module runs through its whole list whatever the categories; the exit module goes by
// promocategory and then by that category's own counter. Null means no module or no game there.
const PromotionGame* ShellRoot::promoGameShown(bool reward) const {
    if (reward) {
        if (!rewardModule || rewardModule->games.empty()) return nullptr;
        size_t n = rewardModule->games.size();
        return &rewardModule->games[size_t(within(Rewardnewrelease_promo_count, n) - 1)];
    }
    if (!exitModule) return nullptr;
    int64_t cat = promocategory >= 1 && promocategory <= 4 ? promocategory : 1;
    auto games = exitModule->of(kPromoCategories[cat - 1]);
    if (games.empty()) return nullptr;
    // The cast is needed only because promoCounter is not const; the counter is read here, not
    // changed.
    int64_t counter = const_cast<ShellRoot*>(this)->promoCounter(kPromoCategories[cat - 1])[0];
    return games[size_t(within(counter, games.size()) - 1)];
}

void ShellRoot::TonewRewardPromotion() {
    getAccessToPromotion(true);
}
void ShellRoot::TonewPromotion() {
    getAccessToPromotion(false);
}

// Each showing after the first moves the module on to its next game; what
// it shows is drawn afresh, and the module's counters are kept by the shell.
void ShellRoot::getAccessToPromotion(bool reward) {
    auto& module = reward ? rewardModule : exitModule;
    VisualPtr visual = reward ? rewardPromoVisual : exitPromoVisual;
    // Leaving here keeps the shown flag as it was, so an attempt without a module does not count
    // as the first showing.
    if (!module || !visual) return;
    bool& shown = reward ? rewardShownOnce : exitShownOnce;
    if (reward) {
        int64_t n = int64_t(module->games.size());  // a loaded module has games
        Rewardnewrelease_promo_count = within(Rewardnewrelease_promo_count, size_t(n));
        // The remainder wraps a 1-based counter: with 3 games 1 goes to 2, 2 to 3, and 3 % 3 + 1
        // back to 1. The line above has to come first, as it brings a restored 7 to 1.
        if (shown) Rewardnewrelease_promo_count = Rewardnewrelease_promo_count % n + 1;
    } else {
        if (shown) {
            // The category just shown moves on to its next game, and the next
            // category that has games comes up.
            int64_t now = std::clamp<int64_t>(promocategory, 1, 4);
            auto games = module->of(kPromoCategories[now - 1]);
            if (!games.empty()) {
                // Only the category being left moves on; the others wait at their places until
                // their turn comes. With 2 games, a counter of 2 becomes 2 % 2 + 1 = 1.
                int64_t* counter = promoCounter(kPromoCategories[now - 1]);
                *counter = within(*counter, games.size()) % int64_t(games.size()) + 1;
            }
            // Tries the following categories in a circle: from 3 the steps give 4, 1, 2 and then 3
            // again. The fourth step returns to the start, so a module with games in a single
            // category stays there.
            for (int step = 1; step <= 4; ++step) {
                int64_t cat = (now - 1 + step) % 4 + 1;
                if (module->of(kPromoCategories[cat - 1]).empty()) continue;
                promocategory = cat;
                break;
            }
        }
        // Covers a first showing whose restored category has no games in this module: the first
        // category that has some is taken, in heading order.
        if (module->of(kPromoCategories[std::clamp<int64_t>(promocategory, 1, 4) - 1]).empty())
            for (int64_t cat = 1; cat <= 4; ++cat)
                if (!module->of(kPromoCategories[cat - 1]).empty()) {
                    promocategory = cat;
                    break;
                }
        // A counter from an older save is brought into its list before it names a game.
        promocategory = std::clamp<int64_t>(promocategory, 1, 4);
        const char* cat = kPromoCategories[promocategory - 1];
        int64_t* counter = promoCounter(cat);
        *counter = within(*counter, module->of(cat).size());
    }
    // The first showing keeps the restored position, and only those after it move on. Since the
    // position saved below is the one on show, a run that restores it begins with that same game.
    shown = true;
    // Drawn after the category and counter are settled, because drawPromotion asks promoGameShown
    // for the game.
    drawPromotion(reward);
    if (reward)
        Rewardpromo_variable_save();
    else
        promo_variable_save();
}

// Rebuilds the card in its own 300 by 190 space, whatever box it will sit in. Without a game the
// card is still drawn, with an empty title and no picture.
void ShellRoot::drawPromotion(bool reward) {
    VisualPtr visual = reward ? rewardPromoVisual : exitPromoVisual;
    const PromotionGame* game = promoGameShown(reward);
    if (!visual) return;
    visual->removeAllChildren();
    Shape card;
    card.kind = Shape::Kind::RoundRect;
    card.box = {0, 0, kPromoW, kPromoH};
    card.radius = 12;
    card.fill.kind = Paint::Kind::Solid;
    Color::parse("#1f2a36", card.fill.color);
    Shape title;
    title.kind = Shape::Kind::Text;
    // The title strip runs from y 150 to 182, with 8 units left free at the sides and below.
    title.box = {8, kPromoH - 40, kPromoW - 16, 32};
    title.text = game ? game->title : "";
    title.style.size = 22;
    title.style.bold = true;
    title.style.width = kPromoW - 16;
    title.style.align = TextAlign::Centre;
    visual->setShapes({card, title});
    if (!game || game->picture.empty()) return;
    if (VisualPtr picture = ctx_.classes.getClass(game->picture)) {
        picture->setName("picture");
        // The picture fills the space above the title, kept in proportion.
        Rect b = picture->bounds(picture.get());
        // A picture without width or height is added unscaled, since the divisions below need
        // both.
        if (b.w > 0 && b.h > 0) {
            // The space is 284 by 138, and the smaller ratio wins so that both sides fit. A 568 by
            // 138 picture gets min(0.5, 1) = 0.5 and is drawn 284 by 69.
            double s = std::min((kPromoW - 16) / b.w, (kPromoH - 52) / b.h);
            picture->setScale(s);
            // Puts the middle of the picture at (150, 73). Subtracting the scaled middle of its
            // bounds makes this work for art whose origin is not its top left corner. At the full
            // height of 138 it reaches from 4 to 142, clear of the title at 150.
            picture->setPos(kPromoW / 2 - (b.x + b.w / 2) * s,
                            (kPromoH - 44) / 2 - (b.y + b.h / 2) * s);
        }
        // The tap handler sits on the parent visual, so the parts of the picture should not take
        // the pointer themselves.
        picture->setChildrenTakePointer(false);
        visual->addChild(picture);
    }
}

void ShellRoot::promotionTapped(bool reward) {
    const PromotionGame* game = promoGameShown(reward);
    if (!game) return;
    if (reward) {
        RewardGplay_btn_clicked_Newrelease(game->link);
        return;
    }
    // The reader admits only these four categories, so one of the branches below fits. Each opens
    // the link and reports under its own list and counter.
    const std::string& c = game->category;
    if (c == "newrelease") Gplay_btn_clicked_Newrelease(game->link);
    if (c == "recommended") Gplay_btn_clicked_Recomanded(game->link);
    if (c == "trending") Gplay_btn_clicked_Trending(game->link);
    if (c == "latest") Gplay_btn_clicked_Latest(game->link);
}

// ---- the module's calls back

namespace {

std::string entry(const Value& names, int64_t counter) {
    // The counter is 1-based and the list may not have been filled yet, so anything out of range
    // gives an empty name.
    if (!names.isList() || counter < 1 || size_t(counter) > names.size()) return "";
    return names.at(size_t(counter - 1)).asText("");
}

}  // namespace

void ShellRoot::openPromotionLink(const std::string& url) {
    // A refused link is dropped without a word to the caller, so the tap handlers still go on to
    // their reports.
    if (promotionLinkAllowed(url)) openLink(url);
}

void ShellRoot::Gplay_btn_clicked_Newrelease(const std::string& url) {
    openPromotionLink(url);
    if (congrate_promo || Exit_promo) logGamecongrate_promo(newGameName);
}

// Reports the tap under the host that showed the module, as told by the flags setFlags left.
// congrate_promo is tested first, and with neither flag set nothing is logged. The counter still
// names the game on show, because it moves only at a later showing.
void ShellRoot::logExitModuleTap(const Value& names, int64_t counter) {
    std::string name = entry(names, counter);
    if (congrate_promo)
        logGamecongrate_promo(name);
    else if (Exit_promo)
        logGameExit_promo(name);
}

void ShellRoot::Gplay_btn_clicked_Recomanded(const std::string& url) {
    openPromotionLink(url);
    logExitModuleTap(RecomondedGame_Name, Recomanded_promo_count);
}

void ShellRoot::Gplay_btn_clicked_Trending(const std::string& url) {
    openPromotionLink(url);
    logExitModuleTap(TrendingGameGame_Name, Trending_promo_count);
}

void ShellRoot::Gplay_btn_clicked_Latest(const std::string& url) {
    openPromotionLink(url);
    logExitModuleTap(LatestGameGame_Name, Latest_promo_count);
}

void ShellRoot::RewardGplay_btn_clicked_Newrelease(const std::string& url) {
    openPromotionLink(url);
    // The reward hosts set these two flags to opposite values, so a tap is reported for one of
    // them only.
    if (Dailyreward_promo)
        logDailyrewardpromo();
    else if (Levelendreward_promo)
        logLevelendrewardpromo();
}

void ShellRoot::promo_variable_save() {
    // The category is saved along with the counters, since they tell the place within each list
    // but not which list was on show.
    for (auto [key, v] : {std::pair{"Trending_promo_count", Trending_promo_count},
                          std::pair{"Latest_promo_count", Latest_promo_count},
                          std::pair{"Recomanded_promo_count", Recomanded_promo_count},
                          std::pair{"newrelease_promo_count", newrelease_promo_count},
                          std::pair{"promocategory", promocategory}})
        sharedobj3.put(key, Value(v));
}

void ShellRoot::Rewardpromo_variable_save() {
    sharedobj3.put("Rewardnewrelease_promo_count", Value(Rewardnewrelease_promo_count));
}

// ---- the offline boxes

void ShellRoot::offlineGplay_btn_clicked() {
    openLink(ctx_.settings.text("offlinePromoLink"));
    if (congrate_promo || Exit_promo) logGameoffline_promo(ctx_.settings.text("offlinePromoTitle"));
}

void ShellRoot::RewardofflineGplay_btn_clicked() {
    openLink(ctx_.settings.text("rewardOfflinePromoLink"));
    // Logged without looking at the host flags, unlike the button of the other offline box.
    logGameoffline_promo(ctx_.settings.text("rewardOfflinePromoTitle"));
}

// ---- filling the boxes of the hosts

void ShellRoot::fillPromoBox(const VisualPtr& box, const PromoBox& how) {
    // Fills a host's box with the module, or with the offline art when the module is not loaded,
    // has no visual or is not wanted (online is false). Frame 2 of the box is the module's and
    // frame 1 the offline one.
    if (!box) return;
    // Back to the offline frame first, so a box that showed a module earlier does not keep that
    // frame when the module cannot be shown now.
    box->gotoAndStop(1);
    VisualPtr visual = how.reward ? rewardPromoVisual : exitPromoVisual;
    bool loaded = how.reward ? RewardpromoLoaded : promoLoaded;
    if (loaded && visual && how.online) {
        box->gotoAndStop(2);
        if (VisualPtr holder = box->child("exit_promo")) {
            holder->addChild(visual);  // one visual: it leaves the box that had it
            holder->setVisible(true);
            // The host's size, within the box the art gives the holder.
            Rect frame = box->bounds(box.get());
            // Taking the holder's x off twice leaves the same margin on the right as on the left
            // when the frame starts at 0. With a frame 310 wide, a holder at 10 and a wanted 302,
            // the width is min(302, 290) = 290.
            double w = std::min(how.w, frame.x + frame.w - 2 * holder->x());
            double h = std::min(how.h, frame.y + frame.h - holder->y() - 4);
            // Each side has its own scale from the 300 by 190 card, so the card fills the box even
            // where the proportions differ a little.
            holder->setScaleXY(w / kPromoW, h / kPromoH);
        }
        // Called without a test, so a host that can get here must supply it. exitoffline_promo,
        // which turns online off, supplies none.
        how.setFlags();
        if (how.reward)
            TonewRewardPromotion();
        else
            TonewPromotion();
        // After the hand-over, which may move the module on to another game:
        // the heading names the category of the game the box now shows.
        if (VisualPtr h = box->child("pro_heading")) {
            // The frames follow the order of kPromoCategories. The exit module's number is within
            // 1 to 4 once TonewPromotion has run, while a reward box shows the fixed heading of
            // its host.
            h->gotoAndStop(int(how.reward ? how.heading : promocategory));
            VisualPtr t = h->child("catagory_text");
            if (how.localised)
                switchTo(t, languge);
            else if (t)
                t->gotoAndStop(1);
        }
        return;
    }
    if (VisualPtr g = box->child("Gplay_btn")) {
        if (how.reward)
            g->on(EventType::Press, "offlineGplay_btn_clicked",
                  [this](Event&) { RewardofflineGplay_btn_clicked(); });
        else
            g->on(EventType::Press, "offlineGplay_btn_clicked",
                  [this](Event&) { offlineGplay_btn_clicked(); });
    }
    VisualPtr t = box->child("catagory_text");
    if (how.localised)
        switchTo(t, languge);
    else if (t)
        t->gotoAndStop(1);
}

void ShellRoot::exit_promo_init() {
    // At the end of a level the offline box is used even with a module loaded. The online one
    // would take the single exit visual out of the box that holds it, which may be RewardBox's,
    // and move the rotation on.
    bool atLevelEnd =
        positionLabel() == "game page" && MainRefMc && MainRefMc->gameMc().currentLabel() == "end";
    if (promoLoaded && !atLevelEnd)
        exitOnline_promo();
    else
        exitoffline_promo();
}

void ShellRoot::exitOnline_promo() {
    PromoBox how;
    how.w = 300;
    how.h = 189;
    how.localised = true;
    // Clearing congrate_promo matters as much as setting Exit_promo: logExitModuleTap tests it
    // first, so a value left from a level end would report the tap under the wrong host.
    how.setFlags = [this] {
        Exit_promo = true;
        congrate_promo = false;
    };
    fillPromoBox(panel("exit_panel")->child("promo_mc"), how);
}

void ShellRoot::exitoffline_promo() {
    PromoBox how;
    how.online = false;
    how.localised = true;
    fillPromoBox(panel("exit_panel")->child("promo_mc"), how);
}

void ShellRoot::DailyReward_promo_init1(const VisualPtr& host) {
    // The same filling serves two kinds of host, told apart by comparing the visual itself. The
    // host must not be null, as its child is looked up below without a test.
    bool levelEnd = host == panel("RewardBox");
    PromoBox how;
    how.reward = true;
    how.w = 302;
    how.h = 200;
    // The reward module mixes its categories in one rotation, so the heading stays at frame 1
    // instead of following the game.
    how.heading = 1;
    how.setFlags = [this, levelEnd] {
        Levelendreward_promo = levelEnd;
        Dailyreward_promo = !levelEnd;
    };
    fillPromoBox(host->child("promo_mc1"), how);
}

// Shows the exit module, not the reward one, in a reward host's promo_mc box. It shares its
// visual, category and counters with the exit panel, so a showing here also moves on what that
// panel shows next.
void ShellRoot::Daily_promo_init1(const VisualPtr& host) {
    bool levelEnd = host == panel("RewardBox");
    PromoBox how;
    how.w = 302;
    how.h = 200;
    how.setFlags = [this, levelEnd] {
        // At the end of a level taps count under congrate_promo, and Exit_promo is cleared so that
        // an earlier visit to the exit panel leaves no trace in the reports.
        if (levelEnd) {
            congrate_promo = true;
            Exit_promo = false;
        }
        Levelendreward_promo = levelEnd;
        Dailyreward_promo = !levelEnd;
    };
    fillPromoBox(host->child("promo_mc"), how);
}

}  // namespace bv
