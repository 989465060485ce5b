// The new-game promotion: a campaign document names a newly released game
// of the maker; its popup module (a signed data package: the popup's art and
// texts) is downloaded when its version rises, and the popup offers the game
// from the third session on, at most five times a campaign, when the player
// leaves a level through the exit panel.
#include <algorithm>

#include "online/promotion_module.h"
#include "online/replies.h"
#include "runtime/http.h"
#include "runtime/settings.h"
#include "runtime/storage.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

// The name serves both as the last part of the download address and as the key in app storage, so
// the download writes exactly what loadNewGameModule reads.
constexpr const char* kModuleFile = "newGamepromotionsize1new";
constexpr const char* kCampaignPath = "externaloffers/multipleoffers/";
constexpr const char* kMakerPath = "tarvokin/ingamepromotion/";
constexpr const char* kPopupSymbol = "NewGamePopup";
// Compared with remind_me, which counts postponed popups: values 0 to 4 still allow one, which
// makes five.
constexpr int64_t kMaxPopups = 5;

// The popup's parts hold one frame per language, labelled with it. A part the art lacks comes in
// as null and is skipped.
void switchTo(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

// Text that is no whole number counts as 0. An unreadable module version therefore starts no
// download, since FullPromotion is at least 0.
int64_t whole(const std::string& text) {
    return wholeNumber(text).value_or(0);
}

}  // namespace

// onReply runs later, and just for a 2xx answer. With no host set, or after a failed request, it
// does not run and the campaign fields keep their former values.
void ShellRoot::fetchCampaign(std::function<void(const std::string&)> onReply) {
    const std::string& host = ctx_.settings.text("campaignStorage");
    if (host.empty()) return;
    HttpHandlers h;
    // Only a reply is handled; the query keeps caches from answering.
    h.onComplete = [onReply = std::move(onReply)](HttpResponse r) {
        if (r.status >= 200 && r.status < 300) onReply(r.body);
    };
    HttpOptions o;
    o.timeoutMs = 30000;
    o.maxBodyBytes = kMaxReplyBytes;
    ctx_.http.get(host + kCampaignPath + "newGamePromotion.xml?" + std::to_string(ctx_.clock.now()),
                  std::move(h), token_, o);
}

// With everything false, the end date, month and module version stay as an earlier full read left
// them. A document that does not parse changes no field.
bool ShellRoot::readCampaign(const std::string& xml, bool everything) {
    pugi::xml_document doc;
    if (!parseReplyXml(xml, doc)) return false;
    newGamelaunch = idOf(doc, "NewGameLaunch");
    newGamelaunchLink = idOf(doc, "NewGamelink");
    newGamelaunchLink1 = idOf(doc, "NewGamelink1");
    ChangeIdNewgame = idOf(doc, "ChangeId");
    NewgameNameId = idOf(doc, "NewGameName");
    PromoAirIDFullProm = idOf(doc, "PromoID");
    MaxsessionIdNewgame = whole(idOf(doc, "MaxsessionId"));
    if (everything) {
        OfferEndDate = idOf(doc, "OfferEndDate");
        OffMonth = idOf(doc, "OffMonth");
        FullPromotionVersion = idOf(doc, "Brisvane");
    }
    return true;
}

// Refreshes the campaign fields without checking for a popup or a new module; newsMarker depends
// on newGamelaunch being filled.
void ShellRoot::newGamePromotion1() {
    fetchCampaign([this](const std::string& xml) { readCampaign(xml, false); });
}

// Writes the save record alone, so callers set the member as well. The keys used here are the ones
// registered in Online::addSavedFields.
void ShellRoot::putSaved(const char* key, Value v) {
    sharedobj3.put(key, std::move(v));
}

// promoshowed is 1 while a popup awaits its answer and 2 once it has one. It is saved, so a popup
// cut off by the end of a run is still counted at the next call, with the wait starting from the
// current session.
void ShellRoot::newGamePromotion() {
    // A popup left unanswered counts as a remind-later.
    if (promoshowed == 1) {
        promoshowed = 2;
        SessionCheckFull = SessionNumber;
        remindLater = true;
        ++remind_me;
        putSaved("promoshowed", Value(promoshowed));
        putSaved("SessionCheckFull", Value(SessionCheckFull));
        putSaved("remindLater", Value(remindLater));
        putSaved("remind_me", Value(remind_me));
    }
    fetchCampaign([this](const std::string& xml) { newGameCheck(xml); });
}

void ShellRoot::newGameCheck(const std::string& xml) {
    if (!readCampaign(xml, true)) return;
    // The download finishes later, so a popup shown by this same check comes from the module
    // already in storage. It also runs ahead of the tests below, so the module can arrive before
    // the popup is due.
    if (FullPromotion < whole(FullPromotionVersion)) downloadFullPromotionString();
    // A campaign for this very app shows no popup, and neither do sessions 1 and 2.
    if (MyAirID == PromoAirIDFullProm || SessionNumber < 3) return;
    bool running = newGamelaunch == "YES";
    // A new campaign id wipes the answers given to the previous campaign. The saved id starts
    // empty, and an empty string sorts before any other, so the first campaign also passes here.
    if (running && ChangeIdNewCheck < ChangeIdNewgame) {
        dont_showN = false;
        remindLater = false;
        remind_me = 0;
        get_now = false;
        putSaved("dont_showN", Value(false));
        putSaved("remindLater", Value(false));
        putSaved("remind_me", Value(remind_me));
        putSaved("get_now", Value(false));
    }
    if (!running || dont_showN || remind_me >= kMaxPopups) return;
    if (!remindLater) {
        loadNewGameModule();
        return;
    }
    // A remind-later comes back in the one session after its sessions have
    // passed; a campaign whose session went by without an exit check shows no
    // more popups.
    if (SessionNumber == SessionCheckFull + MaxsessionIdNewgame + 1) {
        loadNewGameModule();
        // With a remind-later in session 4 and MaxsessionIdNewgame 2, the popup returns in session
        // 7. The flag is cleared after the load; a tap on remind sets it again for the next wait.
        remindLater = false;
        putSaved("remindLater", Value(false));
    }
}

// promo_load_error selects the host: false for the maker's, true for the campaign storage. A 404
// from the first sets it and calls this method again; a 404 from the second ends as an ordinary
// failure.
void ShellRoot::downloadFullPromotionString() {
    const Settings& set = ctx_.settings;
    std::string url = promo_load_error ? set.text("campaignStorage") + kCampaignPath + kModuleFile
                                       : set.text("makerWebHost") + kMakerPath + kModuleFile;
    HttpHandlers h;
    h.onComplete = [this](HttpResponse r) {
        if (r.status == 404 && !promo_load_error) {
            promo_load_error = true;  // once more, on the storage host
            downloadFullPromotionString();
            return;
        }
        bool fromStorage = promo_load_error;
        // Cleared on every final outcome, here and in onError, so that the next download begins at
        // the maker's host again.
        promo_load_error = false;
        if (r.status < 200 || r.status >= 300) {
            log("new-game module: the host answered " + std::to_string(r.status));
            return;
        }
        if (fromStorage)
            logGameCLOUDserver("ingamepromotion");
        else
            logGamePALVENserver("ingamepromotion");
        // Nothing is written that does not pass the module key.
        if (Status ok = checkLevelBytes(r.body); !ok) {
            log(std::string("new-game module refused: ") + ok.error());
            return;
        }
        if (Status w = ctx_.storage.writeBytes(kModuleFile, r.body); !w) {
            log("new-game module not written: " + w.error());
            return;
        }
        // Raised after the write has succeeded. An earlier return leaves the old number, so with 2
        // saved and 3 in the document the next check downloads again.
        FullPromotion = whole(FullPromotionVersion);
        putSaved("FullPromotion", Value(FullPromotion));
    };
    h.onError = [this](const std::string& why) {
        promo_load_error = false;
        log("new-game module not downloaded: " + why);
    };
    HttpOptions o;
    o.timeoutMs = 60000;
    o.maxBodyBytes = 8 << 20;
    ctx_.http.get(url, std::move(h), token_, o);
}

// Goes from stored bytes to a popup on screen: open the signed package, read the module, set its
// texts, load its art, create the popup. A failed step ends the attempt. A missing file, as before
// the first download, or an unreadable key does so without a log line.
void ShellRoot::loadNewGameModule() {
    // One popup at a time: a load while one is up is not shown again.
    if (NewGameLoader && NewGameLoader->parent()) return;
    auto bytes = ctx_.storage.readBytes(kModuleFile);
    if (!bytes) return;
    auto key = parsePublicKey(ctx_.settings.text("modulePublicKey"));
    if (!key) return;
    // The signature is required again here, although the download was checked before it was
    // stored.
    auto package = openPackage(bytes.value(), VerifyPolicy::requireKey(key.value()));
    if (!package) {
        log("new-game module not loaded: " + package.error());
        return;
    }
    auto module = readPromotionModule(package.value(), "newgame.", "NewGame", true);
    if (!module || module->library.empty()) {
        log("new-game module not loaded: " +
            (module ? std::string("it has no art") : module.error()));
        return;
    }
    for (const auto& [k, texts] : *module->strings.map())
        for (const auto& [lang, text] : *texts.map()) strings().set(lang, k, text.asText());
    // The art is loaded once a run, while the texts above are set at each load.
    if (!newGameLibraryLoaded) {
        if (Status s = ctx_.loadLibrary("promo-newgame", module->library); !s) {
            log("new-game module art not loaded: " + s.error());
            return;
        }
        newGameLibraryLoaded = true;
    }
    VisualPtr popup = ctx_.classes.getClass(kPopupSymbol);
    if (!popup) {
        log("new-game module has no popup");
        return;
    }
    NewGameLoader = popup;
    NewgameComplete();
}

// Builds the analytics label: the name "Foo" with "dont_show" gives "Foo DAY dont_show".
std::string ShellRoot::newGameText(const std::string& what) const {
    return NewgameNameId + " " + std::string() + "DAY " + what;
}

void ShellRoot::NewgameComplete() {
    // Saved before the page test below. Otherwise the next newGameCheck would take the campaign
    // for a new one and reset its counters and answers.
    ChangeIdNewCheck = ChangeIdNewgame;
    putSaved("ChangeIdNewCheck", Value(ChangeIdNewCheck));
    bool onPage = positionLabel() == "game page";
    bool atEnd = MainRefMc && MainRefMc->gameMc().currentLabel() == "end";
    // During play the popup stays away until the level reaches its "end" frame. NewGameLoader then
    // has no parent, so a later load passes the one-at-a-time test.
    if (onPage && !atEnd) return;
    promoshowed = 1;
    putSaved("promoshowed", Value(promoshowed));
    logMoreGameTitlePage(newGameText("promotionshow"));
    VisualPtr ng = panel("NG");
    ng->setVisible(true);
    ng->addChild(NewGameLoader);
    VisualPtr p = NewGameLoader;
    for (const char* t : {"txt", "remind_mc", "dont_mc", "close_mc"})
        switchTo(p->child(t), languge);
    VisualPtr anim = p->child("newReleaseButton_mc");
    VisualPtr get = anim ? anim->child("newReleaseButton") : nullptr;
    switchTo(get, languge);
    if (get) get->on(EventType::Tap, "newgamenavigate", [this](Event&) { newgamenavigate(); });
    // Both buttons postpone. On the fifth popup close_mc stands in for remind_mc, and its tap
    // raises remind_me from 4 to 5, which ends the campaign's popups.
    for (const char* b : {"remind_mc", "close_mc"})
        if (VisualPtr v = p->child(b))
            v->on(EventType::Tap, "remindFun", [this](Event&) { remindFun(); });
    if (VisualPtr d = p->child("dont_mc"))
        d->on(EventType::Tap, "dontmcFun", [this](Event&) { dontmcFun(); });
    // Both stay hidden until newReleaseButton_mcFun reveals one of them.
    for (const char* b : {"close_mc", "remind_mc"})
        if (VisualPtr v = p->child(b)) v->setVisible(false);
    // The last frame's script reveals the button when the animation ends. Art with a single frame
    // has no animation to wait for, so the clock makes the call instead.
    if (anim && anim->totalFrames() > 1) {
        anim->addFrameScript(anim->totalFrames(), [this](Visual&) { newReleaseButton_mcFun(); });
        anim->gotoAndPlay(2);
    } else {
        ctx_.clock.after(0, token_, [this] { newReleaseButton_mcFun(); });
    }
    newsMarker();
    logMoreGameTitlePage("sucess");
}

// Stops the animation on its last frame and reveals one way out: remind_mc while remind_me is 0 to
// 3, close_mc from 4 on.
void ShellRoot::newReleaseButton_mcFun() {
    if (!NewGameLoader) return;
    if (VisualPtr anim = NewGameLoader->child("newReleaseButton_mc")) anim->stop();
    VisualPtr offer = NewGameLoader->child(remind_me >= 4 ? "close_mc" : "remind_mc");
    if (offer) {
        switchTo(offer, languge);
        offer->setVisible(true);
    }
}

// The news marker of the home and level-select screens.
void ShellRoot::newsMarker() {
    // Shows the marker on the two menu screens while the campaign runs and the player has not
    // chosen to get the game. It does not hide a marker already shown.
    std::string at = positionLabel();
    if ((at == "title1" || at == "gameselection") && !get_now && newGamelaunch == "YES")
        if (VisualPtr exm = panel("news_btn")->child("exm")) exm->setVisible(true);
}

// NewGameLoader keeps its reference; losing the parent is what lets loadNewGameModule show a popup
// again.
void ShellRoot::closeNewGamePopup() {
    if (NewGameLoader) NewGameLoader->removeFromParent();
}

void ShellRoot::remindFun() {
    promoshowed = 2;
    SessionCheckFull = SessionNumber;
    remindLater = true;
    putSaved("promoshowed", Value(promoshowed));
    putSaved("SessionCheckFull", Value(SessionCheckFull));
    putSaved("remindLater", Value(true));
    closeNewGamePopup();
    glitterFun();
    // Raised before the log call, so the first postponement is reported as "remind_later 1".
    ++remind_me;
    putSaved("remind_me", Value(remind_me));
    logMoreGameTitlePage(newGameText("remind_later " + std::to_string(remind_me)));
    newsMarker();
}

// dont_showN holds until a new campaign id clears it in newGameCheck. The news marker can still
// appear, because get_now stays unset.
void ShellRoot::dontmcFun() {
    promoshowed = 2;
    dont_showN = true;
    putSaved("promoshowed", Value(promoshowed));
    putSaved("dont_showN", Value(true));
    closeNewGamePopup();
    glitterFun();
    logMoreGameTitlePage(newGameText("dont_show"));
    newsMarker();
}

// Ends the popups through dont_showN and the news marker through get_now. Both are saved before
// the link is tried, so the answer stands whether or not the link opens.
void ShellRoot::newgamenavigate() {
    promoshowed = 2;
    putSaved("promoshowed", Value(promoshowed));
    ClickSoundFun();
    dont_showN = true;
    get_now = true;
    putSaved("dont_showN", Value(true));
    putSaved("get_now", Value(true));
    if (!newGamelaunchLink.empty() && promotionLinkAllowed(newGamelaunchLink + "&Brisvane"))
        openLink(newGamelaunchLink + "&Brisvane");
    logMoreGameTitlePage(newGameText(" installed remindme" + std::to_string(remind_me) + " time"));
    if (NewGameLoader) NewGameLoader->removeFromParent();
}

}  // namespace bv
