// The daily gift: opens by itself at most once per day of server time (never
// the device clock). Slot 1 of each row gives 5 coins or 1 key; slot 2 then
// shows a note, and slots 3 to 5 stay locked.
#include <chrono>

#include "runtime/http.h"
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

constexpr int64_t NEW_WATCH_VIDEO_COINS = 5;
constexpr double NEW_WATCH_VIDEO_KEYS = 1;
constexpr double kDaySeconds = 86400;

// The reply of the date script: whole seconds as decimal text; anything else
// is no time at all.
bool serverSeconds(const std::string& body, double& out) {
    // Surrounding whitespace is trimmed, so "1700000000" with a line end still reads as
    // 1700000000, while a sign, a point or an inner space fails the digit test. The output is
    // written on success alone.
    size_t a = body.find_first_not_of(" \t\r\n");
    size_t b = body.find_last_not_of(" \t\r\n");
    // Fifteen digits stay below 2^53, so the double built up below holds the count exactly. An
    // empty or all-blank body fails here as well.
    if (a == std::string::npos || b - a + 1 > 15) return false;
    double v = 0;
    for (size_t i = a; i <= b; ++i) {
        if (body[i] < '0' || body[i] > '9') return false;
        v = v * 10 + (body[i] - '0');
    }
    out = v;
    return true;
}

// Gives 1 to 5 for a two-character name ending in that digit, so c3 is 3; a null visual, c6 or c10
// gives 0, which the tap handler turns away.
int slotNumber(const Visual* v) {
    const std::string& n = v ? v->name() : std::string();
    return n.size() == 2 && n[1] >= '1' && n[1] <= '5' ? n[1] - '0' : 0;
}

}  // namespace

// Runs twice for a gift found due. The first call sees gift_Timer_checked false and asks the
// server; htmlLoaded sets the flag and calls back here, and the second pass queues the panel. The
// flag stays set until openDailyGift clears it, so a call in between does not ask the server
// again.
void ShellRoot::dailyreward() {
    if (!gift_Timer_checked) {
        gettime();
        return;
    }
    // After any popup already up (the key converter, the beginner question).
    waitForCompletionPopup(panel("Daily_Gift"), [this] { openDailyGift(); }, {"btnClose"});
}

// Hands the body of a 2xx reply to onTime. Other statuses and transport errors end silently, so a
// caller must not count on being called back.
void ShellRoot::requestServerTime(std::function<void(const std::string&)> onTime) {
    const std::string& script = ctx_.settings.text("serverDateUrl");
    if (script.empty()) return;  // as a failed request: nothing happens
    // The device's milliseconds go into the query to vary it between requests; they are not
    // compared with a server time.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    HttpHandlers h;
    h.onComplete = [onTime](HttpResponse r) {
        if (r.status >= 200 && r.status < 300) onTime(r.body);
    };
    h.onError = [](const std::string&) {};
    HttpOptions o;
    o.timeoutMs = 30000;
    o.maxBodyBytes = 1024;
    const char* join = script.find('?') == std::string::npos ? "?" : "&";
    ctx_.http.get(script + join + "id=" + std::to_string(ms), std::move(h), token_, o);
}

void ShellRoot::gettime() {
    requestServerTime([this](const std::string& body) { htmlLoaded(body); });
}

void ShellRoot::htmlLoaded(const std::string& body) {
    double now = 0;
    if (!serverSeconds(body, now)) return;  // not a number: not due
    // The gap must exceed 86400 seconds: after an opening at 1700000000, a reply of 1700086400 is
    // still too early and 1700086401 is due.
    if (now - gift_opened_server_Time <= kDaySeconds) return;
    // Set before the call below, which would otherwise go back to the server instead of queueing
    // the panel.
    gift_Timer_checked = true;
    sharedobj3.put("gift_Timer_checked", Value(true));
    dailyreward();
}

void ShellRoot::gettime1() {
    requestServerTime([this](const std::string& body) { htmlLoaded1(body); });
}

// Records the time of the opening, from which the next wait is counted; an unreadable reply leaves
// the earlier time standing.
void ShellRoot::htmlLoaded1(const std::string& body) {
    double now = 0;
    if (!serverSeconds(body, now)) return;
    gift_opened_server_Time = now;
    sharedobj3.put("gift_opened_server_Time", Value(now));
}

// Resets the panel at each opening: the flags are cleared and the slots go back to frame 1, then
// c1 and k1 move to frame 2, the one frame dailySlotTapped accepts. Clearing gift_Timer_checked at
// the end sends the next dailyreward call back to the server.
void ShellRoot::openDailyGift() {
    VisualPtr p = panel("Daily_Gift");
    p->setVisible(true);
    DailyReward_promo_init1(p);
    Daily_promo_init1(p);
    // The boxes' captions in the language of the button beside them.
    localise(p->child("promo_mc1"));
    localise(p->child("promo_mc"));
    Date_Changed();
    for (int i = 1; i <= 5; ++i) {
        for (const char* row : {"c", "k"}) {
            VisualPtr slot = p->child(row + std::to_string(i));
            if (!slot) continue;
            slot->gotoAndStop(1);
            const bool coins = row[0] == 'c';
            slot->on(EventType::Tap, coins ? "AD_Click_coin" : "AD_Click_key",
                     [this, coins](Event& e) {
                         Visual* s = e.currentTarget;
                         if (coins)
                             AD_Click_coin(s);
                         else
                             AD_Click_key(s);
                     });
        }
    }
    for (const char* first : {"c1", "k1"})
        if (VisualPtr s = p->child(first)) {
            s->gotoAndStop(2);
            if (VisualPtr t = s->child("txt1")) t->gotoAndStop(languge);
        }
    for (const char* t : {"txt", "txt0"})
        if (VisualPtr v = p->child(t)) v->gotoAndStop(languge);
    mirrorPanelRows(p);
    if (VisualPtr t = p->child("txtCoins")) t->setText(std::to_string(totalCoins));
    if (VisualPtr t = p->child("txtKeys")) t->setText(keyText(NewTotalKeyCount));
    if (VisualPtr c = p->child("btnClose"))
        c->on(EventType::Tap, "cls_fun", [this](Event&) {
            ClickSoundFun();
            panel("Daily_Gift")->setVisible(false);
        });
    for (const char* fly : {"coin1", "key1"})
        if (VisualPtr f = p->child(fly)) {
            f->gotoAndStop(1);
            f->addFrameScript(f->totalFrames(), [this](Visual& v) {
                v.gotoAndStop(1);
                updateCoins();
            });
        }
    gift_Timer_checked = false;
    sharedobj3.put("gift_Timer_checked", Value(false));
    gettime1();
}

void ShellRoot::Date_Changed() {
    for (int i = 1; i <= 5; ++i) {
        FreeCoin[size_t(i)] = FreeKey[size_t(i)] = false;
        sharedobj3.put("FreeCoin" + std::to_string(i), Value(false));
        sharedobj3.put("FreeKey" + std::to_string(i), Value(false));
    }
    VisualPtr p = panel("Daily_Gift");
    for (const char* bar : {"coinloader", "keyloader"})
        if (VisualPtr b = p->child(bar)) b->gotoAndStop(1);
}

// A slot's frame is its state: 1 locked, 2 open, 3 taken. A tap pays in slot 1 while it is open
// and its flag unset; slot 2, opened by rowFromFlags after the grant, reaches the note instead.
// The click sounds even for a tap that is then refused.
void ShellRoot::dailySlotTapped(Visual* slot, bool coins) {
    ClickSoundFun();
    const int n = slotNumber(slot);
    if (!slot || n == 0 || slot->currentFrame() != 2) return;
    auto& flags = coins ? FreeCoin : FreeKey;
    if (flags[size_t(n)]) return;
    VisualPtr p = panel("Daily_Gift");
    if (n == 1) {
        flags[1] = true;
        sharedobj3.put(coins ? "FreeCoin1" : "FreeKey1", Value(true));
        if (coins) {
            totalCoins += NEW_WATCH_VIDEO_COINS;
        } else {
            NewTotalKeyCount += NEW_WATCH_VIDEO_KEYS;
            sharedobj3.put("NewTotalKeyCount", Value(NewTotalKeyCount));
        }
        // The counters, the panel's own among them, take the grant as its
        // flight lands (the flight's last picture runs updateCoins, which
        // also saves); a panel without one shows it at once.
        VisualPtr fly = p->child(coins ? "coin1" : "key1");
        if (fly && fly->totalFrames() > 1) {
            Playsound("coincollect");
            fly->gotoAndPlay(2);
        } else {
            updateCoins();
        }
        if (coins)
            btn_Changed();
        else
            btn_Changedkey();
        logDailyRewardAdEvent(coins ? "DAILYREWARD_FREECOIN" : "DAILYREWARD_FREEKEY");
        return;
    }
    VisualPtr note = p->child("load1");
    if (!note) return;
    note->setVisible(true);
    if (VisualPtr t = note->child("txt1")) t->gotoAndStop(languge);
    // The note is looked up again when the two seconds end, so the timer holds no visual of its
    // own.
    ctx_.clock.after(2000, token_,
                     [this] { panel("Daily_Gift")->child("load1")->setVisible(false); });
}

void ShellRoot::AD_Click_coin(Visual* slot) {
    dailySlotTapped(slot, true);
}
void ShellRoot::AD_Click_key(Visual* slot) {
    dailySlotTapped(slot, false);
}

void ShellRoot::btn_Changed() {
    rowFromFlags(true);
}
void ShellRoot::btn_Changedkey() {
    rowFromFlags(false);
}

// Slot 1's flag decides the whole row. With it unset the frames stay as they are, and slots 3 to 5
// are left alone either way, which keeps them locked.
void ShellRoot::rowFromFlags(bool coins) {
    VisualPtr p = panel("Daily_Gift");
    const char* row = coins ? "c" : "k";
    if ((coins ? FreeCoin : FreeKey)[1]) {
        if (VisualPtr s1 = p->child(std::string(row) + "1")) s1->gotoAndStop(3);
        if (VisualPtr s2 = p->child(std::string(row) + "2")) s2->gotoAndStop(2);
        if (VisualPtr bar = p->child(coins ? "coinloader" : "keyloader")) bar->gotoAndStop(2);
    }
    // Comes after the frame changes, because the caption pass reads the slots' current frames.
    Dailyreward_Lang();
}

void ShellRoot::Dailyreward_Lang() {
    VisualPtr p = panel("Daily_Gift");
    for (const char* row : {"c", "k"})
        for (int i = 1; i <= 5; ++i) {
            VisualPtr s = p->child(row + std::to_string(i));
            // Slot 1 has its caption set whatever its frame; slots 2 to 5 get theirs at frame 3.
            if (!s || (i != 1 && s->currentFrame() != 3)) continue;
            if (VisualPtr t = s->child("txt1")) t->gotoAndStop(languge);
        }
}

}  // namespace bv
