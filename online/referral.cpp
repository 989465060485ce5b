// Referral credits and invites over the realtime database.
//
// A player's referral id is the marker followed by this installation's own
// id, a random id kept in app storage (never a device's hardware id). A
// friend's first start credits the id that came with its store link once per
// installation, by a conditional write that raises the credit by exactly the
// bonus; the sharer's claim zeroes the credit by a conditional write before
// any coin is added, so a credit that arrives in between is never lost and
// the popup shows what is really paid.
#include <sodium.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "runtime/settings.h"
#include "runtime/storage.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

constexpr const char* kInstallationFile = "installation-id";
// Two hex64 results side by side, 128 bits at four bits a digit. Stored ids and friends' ids are
// both checked against this length, so changing it makes the existing ones invalid.
constexpr size_t kInstallationIdLength = 32;
// A credit is raised again after a write that lost the race, this often.
constexpr int kCreditAttempts = 4;

bool lowerHex(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Fills a string of zeros from its last digit backwards, four bits at a time, so small values keep
// their leading zeros: 0x1F gives fourteen zeros and then "1f". The fixed width of 16 is what
// makes two results add up to kInstallationIdLength.
std::string hex64(uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i) {
        s[size_t(i)] = digits[v & 0xF];
        v >>= 4;
    }
    return s;
}

// UTF-8 (surrogates allowed, as a scrambled id may hold them) to UTF-16
// units and back.
std::optional<std::u16string> toUnits(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0;
        size_t n = 0;
        // The lead byte gives the length of the sequence and its first bits. For C3 A9 that is n =
        // 2 and cp = 3; the loop below shifts in 0x29, which makes 0xE9. A byte that cannot lead a
        // sequence ends the conversion with nothing.
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            n = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            n = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            n = 4;
        } else {
            return std::nullopt;
        }
        if (i + n > s.size()) return std::nullopt;
        for (size_t k = 1; k < n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (d & 0x3F);
        }
        i += n;
        // Values beyond one unit become a pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits
        // give D83D and whose lower ten give DE00. Smaller values, lone surrogates included, pass
        // as one unit.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
    return out;
}

// Joins a proper surrogate pair into one four-byte sequence. A lone surrogate is written as three
// bytes like its neighbours in value, so toUnits reads the same unit back and a scrambled id
// survives the round trip.
std::string fromUnits(const std::u16string& u) {
    std::string out;
    auto put = [&](uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    };
    for (size_t i = 0; i < u.size(); ++i) {
        uint32_t c = u[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < u.size() && u[i + 1] >= 0xDC00 &&
            u[i + 1] < 0xE000) {
            put(0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00));
            ++i;
        } else {
            put(c);
        }
    }
    return out;
}

// Undoes linkEscape, with hex digits in either case. A % without two hex digits after it stays as
// it is, so "50%" and "%zz" come through unchanged. A + is not turned into a blank, as linkEscape
// writes a blank as %20.
std::string percentDecode(const std::string& s) {
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%') {
            int hi = i + 1 < s.size() ? hexValue(s[i + 1]) : -1;
            int lo = i + 2 < s.size() ? hexValue(s[i + 2]) : -1;
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// The credit line counts whole bonuses only (25 reads 2X10=20); the claim
// still adds the whole credit.
std::string creditLine(int64_t credit, int64_t bonus) {
    if (bonus <= 0) return std::to_string(credit);
    int64_t k = credit / bonus;
    return std::to_string(k) + "X" + std::to_string(bonus) + "=" + std::to_string(k * bonus);
}

}  // namespace

// XOR with the low 16 bits of the key is its own inverse, so the same call scrambles an id for the
// link and restores it in vaidateUrl. Text that toUnits cannot read gives "", which corectRefferal
// then refuses for its length.
std::string ShellRoot::xorString(const std::string& text, int64_t scrambleKey) {
    std::optional<std::u16string> units = toUnits(text);
    if (!units) return {};
    for (char16_t& u : *units) u = char16_t(u ^ char16_t(scrambleKey & 0xFFFF));
    return fromUnits(*units);
}

std::string ShellRoot::linkEscape(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// The marker and the scramble key are the same in every installation; the id
// after the marker is this installation's own.
void ShellRoot::referralIds() {
    const Settings& set = ctx_.settings;
    constanString = set.text("constanString");
    key = set.integer("key");
    // Cleared first, so that every early return below leaves referral off: the other methods take
    // an empty encrptString as the sign for that.
    encrptString.clear();
    bool markerOk = constanString.size() == 4;
    for (char c : constanString) markerOk = markerOk && std::isalnum(static_cast<unsigned char>(c));
    if (!markerOk) return;  // without a usable marker there is no referral
    std::string id;
    if (auto stored = ctx_.storage.readBytes(kInstallationFile)) {
        id = stored.value();
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    }
    if (id.size() != kInstallationIdLength || !lowerHex(id)) {
        id = hex64(random().next()) + hex64(random().next());
        if (!ctx_.storage.writeBytes(kInstallationFile, id + "\n"))
            return;  // none kept: referral is off
    }
    // Reached only with an id that is in storage. One that vanished at exit would let the next
    // start credit a referral again, under a different note.
    installationId = id;
    encrptString = constanString + installationId;
}

// Checks the form only, not whether anyone owns the id: a marker of four characters and 32
// lowercase hex digits, 36 in all. The id becomes one step of a database path, so this also keeps
// slashes out of that path.
bool ShellRoot::corectRefferal(const std::string& id) const {
    if (constanString.empty() || id.size() != constanString.size() + kInstallationIdLength)
        return false;
    if (id.compare(0, constanString.size(), constanString) != 0) return false;
    if (!lowerHex(id.substr(constanString.size()))) return false;
    return id != encrptString;  // never one's own
}

// ---- a friend's first start

void ShellRoot::gettingRefferalurl() {
    InstallReferrer* r = ctx_.services.installReferrer.get();
    // An own id must exist by now, since it names the note that limits the credit to one;
    // referralIds therefore has to run first.
    if (!r || !r->supported() || encrptString.empty()) return;
    // The answer may come after this object is gone. The weak reference to token_ shows that, and
    // the captured this is used only after the check; the database callbacks below follow the same
    // pattern.
    std::weak_ptr<int> alive = token_;
    r->request([this, alive](Result<std::string> text) {
        if (!alive.expired()) installReferrerEventHandler(text);
    });
}

void ShellRoot::installReferrerEventHandler(const Result<std::string>& referrer) {
    if (!referrer) return;  // no answer: asked again at the next start
    vaidateUrl(referrer.value());
    callOnlyOnce = true;
    sharedobj3.put("callOnlyOnce", Value(true));
    MainStorage();
}

void ShellRoot::vaidateUrl(const std::string& referrer) {
    // The limit applies to the escaped text and leaves room for a real id: 36 units of at most
    // three bytes, each byte at most three characters, make 324.
    if (referrer.empty() || referrer.size() > 512) return;
    RefferalId = xorString(percentDecode(referrer), key);
    if (corectRefferal(RefferalId)) readRewardFromDatabase(RefferalId);
}

// Once per installation: the note under this installation's id is made only
// where none is, and only then the credit is raised.
void ShellRoot::readRewardFromDatabase(const std::string& referrerId) {
    RealtimeDatabase* db = ctx_.services.database.get();
    if (!db || !db->supported() || !corectRefferal(referrerId)) return;
    std::string note = "credited/" + installationId;
    std::weak_ptr<int> alive = token_;
    db->readVersioned(note, [this, alive, db, note, referrerId](Result<Versioned> seen) {
        if (alive.expired() || !seen) return;
        if (seen->value.isPresent()) {
            notifyreferal("this installation has credited a referral before");
            return;
        }
        // The etag from the read makes this write fail if a note has appeared since, so of two
        // overlapping runs only one goes on to raiseCredit. The note comes before the credit
        // because the other order could credit twice after an interruption.
        db->setIf(note, Value(referrerId), seen->etag,
                  [this, alive, referrerId](ConditionalWrite w, const std::string&) {
                      if (alive.expired() || w != ConditionalWrite::Written) return;
                      raiseCredit(referrerId, kCreditAttempts);
                  });
    });
}

// Reads the credit, adds the bonus and writes back under the etag of that read. Say the bonus is
// 10 and two friends both read 20: one writes 30, the other gets Changed, reads 30 and writes 40.
// Without the condition it would write 30 again and one bonus would be gone. Each lost race uses
// up one attempt; a failed read or write ends the loop at once.
void ShellRoot::raiseCredit(const std::string& referrerId, int attempts) {
    RealtimeDatabase* db = ctx_.services.database.get();
    if (!db || attempts <= 0) return;
    std::string path = "referrals/" + referrerId + "/Coin";
    std::weak_ptr<int> alive = token_;
    db->readVersioned(path, [this, alive, db, path, referrerId, attempts](Result<Versioned> seen) {
        if (alive.expired() || !seen) return;
        int64_t coins = seen->value.isNumber() ? seen->value.asInt() : 0;
        // A credit from outside may hold anything; it stays a balance.
        db->setIf(path, Value(addCoins(coins, refferalBonus)), seen->etag,
                  [this, alive, referrerId, attempts](ConditionalWrite w, const std::string&) {
                      if (alive.expired()) return;
                      if (w == ConditionalWrite::Changed) raiseCredit(referrerId, attempts - 1);
                      if (w == ConditionalWrite::Written) disconnectSetValue();
                  });
    });
}

void ShellRoot::disconnectSetValue() {
    RealtimeDatabase* db = ctx_.services.database.get();
    if (!db || encrptString.empty()) return;
    db->set("status/" + encrptString, Value("connected"));
    db->setOnDisconnect("status/" + encrptString, Value("disconnected"));
}

// ---- the sharer's credit

// The database's rules let only the owner of an id zero or remove its credit:
// the id is bound once to the account the database's token names.
void ShellRoot::claimReferralId() {
    RealtimeDatabase* db = ctx_.services.database.get();
    const std::string& token = ctx_.settings.text("_databaseAuth");
    // The claims are the middle one of the token's dot-separated parts. Without a first dot the
    // second search starts at npos and finds nothing, so the check below refuses the token.
    size_t a = token.find('.'), b = token.find('.', a == std::string::npos ? a : a + 1);
    if (!db || !db->supported() || encrptString.empty() || a == std::string::npos ||
        b == std::string::npos)
        return;
    std::string payload = token.substr(a + 1, b - a - 1), bytes(payload.size(), '\0');
    size_t len = 0;
    if (sodium_init() < 0 ||
        sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(),
                          payload.data(), payload.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return;
    bytes.resize(len);
    auto claims = nlohmann::json::parse(bytes, nullptr, false);
    if (!claims.is_object()) return;
    std::string uid = claims.value("user_id", claims.value("sub", std::string()));
    if (uid.empty() || uid.size() > 128) return;
    std::string path = "owners/" + encrptString;
    std::weak_ptr<int> alive = token_;
    db->readVersioned(path, [alive, db, path, uid](Result<Versioned> seen) {
        // An id that is already bound is left alone, and the etag keeps this write from replacing
        // an owner recorded since the read.
        if (alive.expired() || !seen || seen->value.isPresent()) return;
        db->setIf(path, Value(uid), seen->etag, {});
    });
}

// The owner binding and the credit read both answer later, so neither may count on the other being
// done. ShareFunForRefferal sets isShareRefferal; while it is unset no credit is looked up.
void ShellRoot::checkSharedReward(const std::string& ownId) {
    claimReferralId();
    RealtimeDatabase* db = ctx_.services.database.get();
    if (!isShareRefferal || ownId.empty() || ownId != encrptString || !db || !db->supported())
        return;
    std::weak_ptr<int> alive = token_;
    db->readVersioned("referrals/" + ownId + "/Coin", [this, alive](Result<Versioned> seen) {
        if (alive.expired() || !seen || !seen->value.isNumber() || seen->value.asInt() <= 0) return;
        // The etag and the amount come from the same read and must stay a pair: zeroCredit uses
        // the first to make sure that the second is still what the database holds.
        referralEtag = seen->etag;
        callrefferalRewrdPopUp(seen->value.asInt());
    });
}

void ShellRoot::callrefferalRewrdPopUp(int64_t credit) {
    Tempvalue = credit;
    VisualPtr pop = panel("refferalRewrdPopUp");
    pop->setVisible(true);
    if (VisualPtr t = pop->child("txtCoins")) t->setText(std::to_string(totalCoins));
    if (VisualPtr t = pop->child("cointxt")) t->setText(creditLine(credit, refferalBonus));
    if (VisualPtr c = pop->child("coin1")) c->gotoAndStop(1);
    if (VisualPtr b = pop->child("claimBtn"))
        b->on(EventType::Tap, "refferalRewardClaimFun",
              [this](Event&) { refferalRewardClaimFun(); });
    if (VisualPtr b = pop->child("closeBtn"))
        b->on(EventType::Tap, "refferalRewardClaimClosefun",
              [this](Event&) { refferalRewardClaimClosefun(); });
}

void ShellRoot::refferalRewardClaimFun() {
    ClickSoundFun();
    VisualPtr pop = panel("refferalRewrdPopUp");
    // Detached while the claim runs, so a second tap cannot start another one. zeroCredit attaches
    // it again when its write fails or its attempts run out.
    if (VisualPtr b = pop->child("claimBtn")) b->off(EventType::Tap, "refferalRewardClaimFun");
    zeroCredit(kCreditAttempts);
}

// The credit goes to zero first; what it held is what is paid.
void ShellRoot::zeroCredit(int attempts) {
    RealtimeDatabase* db = ctx_.services.database.get();
    VisualPtr pop = panel("refferalRewrdPopUp");
    auto again = [this, pop] {
        if (VisualPtr b = pop->child("claimBtn"))
            b->on(EventType::Tap, "refferalRewardClaimFun",
                  [this](Event&) { refferalRewardClaimFun(); });
    };
    if (!db || attempts <= 0) {
        again();
        return;
    }
    std::string path = "referrals/" + encrptString + "/Coin";
    std::weak_ptr<int> alive = token_;
    // Succeeds only while the credit is the one read with referralEtag, so exactly Tempvalue is
    // taken. If 20 was shown and a friend has made it 30 since, this write changes nothing; the
    // code below then shows 30 and tries again with the new etag, without another tap.
    db->setIf(path, Value(int64_t(0)), referralEtag,
              [this, alive, db, path, attempts, again](ConditionalWrite w, const std::string& tag) {
                  if (alive.expired()) return;
                  if (w == ConditionalWrite::Failed) {
                      again();  // nothing taken: the player may try again or close
                      return;
                  }
                  if (w == ConditionalWrite::Written) {
                      // This is the tag of the zero just written. deleteDatabase needs it to
                      // remove the entry only while it still holds that zero.
                      referralEtag = tag;
                      claimedCredit = Tempvalue;
                      VisualPtr coin = panel("refferalRewrdPopUp")->child("coin1");
                      // Payment waits for frame 14 of the coin's animation. A missing or shorter
                      // clip would never get there, so the clock makes the call instead.
                      if (coin && coin->totalFrames() >= 14) {
                          coin->addFrameScript(2, [this](Visual&) { Playsound("coincollect"); });
                          coin->addFrameScript(14, [this](Visual& v) {
                              v.gotoAndStop(1);
                              refferalRewardcompeted();
                          });
                          coin->gotoAndPlay(2);
                      } else {
                          ctx_.clock.after(0, token_, [this] { refferalRewardcompeted(); });
                      }
                      return;
                  }
                  // A friend's credit came in between: show what is there now.
                  db->readVersioned(path, [this, alive, attempts](Result<Versioned> seen) {
                      if (alive.expired()) return;
                      if (!seen || !seen->value.isNumber() || seen->value.asInt() <= 0) {
                          panel("refferalRewrdPopUp")->setVisible(false);
                          return;
                      }
                      referralEtag = seen->etag;
                      Tempvalue = seen->value.asInt();
                      if (VisualPtr t = panel("refferalRewrdPopUp")->child("cointxt"))
                          t->setText(creditLine(Tempvalue, refferalBonus));
                      zeroCredit(attempts - 1);
                  });
              });
}

// Runs when the credit is already zero in the database, so the coins are added and saved before
// any further database work. Clearing claimedCredit leaves nothing to pay a second time should
// this be called again.
void ShellRoot::refferalRewardcompeted() {
    addcoins(claimedCredit);
    claimedCredit = 0;
    deleteDatabase();
    showAfterClamPopUp();
    disconnectSetValue();
}

void ShellRoot::addcoins(int64_t coins) {
    logreferalrewardclaim();
    totalCoins = addCoins(totalCoins, coins);
    // Saved before the delay below, so leaving the game while the popup still shows the new total
    // does not lose the coins.
    MainStorage();
    if (VisualPtr t = panel("refferalRewrdPopUp")->child("txtCoins"))
        t->setText(std::to_string(totalCoins));
    ctx_.clock.after(1500, token_, [this] {
        panel("refferalRewrdPopUp")->setVisible(false);
        updateCoins();
    });
}

// The emptied credit goes, unless a friend credited it again since.
void ShellRoot::deleteDatabase() {
    RealtimeDatabase* db = ctx_.services.database.get();
    if (!db || encrptString.empty()) return;
    db->setIf("referrals/" + encrptString + "/Coin", Value(), referralEtag, {});
}

// The credit in the database is untouched, so a later checkSharedReward can offer it again.
void ShellRoot::refferalRewardClaimClosefun() {
    ClickSoundFun();
    panel("refferalRewrdPopUp")->setVisible(false);
}

// ---- invites

void ShellRoot::ShareFunForRefferal() {
    loginvitefrends();
    isShareRefferal = true;
    sharedobj3.put("isShareRefferal", Value(true));
    MainStorage();
    std::string link = _GameUrl;
    // Scrambled first and escaped second; the friend's side undoes this in the opposite order,
    // percentDecode and then xorString. The leading & means that _GameUrl must already carry a
    // query.
    if (!encrptString.empty()) link += "&referrer=" + linkEscape(xorString(encrptString, key));
    ShareSheet* sheet = ctx_.services.shareSheet.get();
    if (!sheet || !sheet->supported()) return;
    std::weak_ptr<int> alive = token_;
    // Set before share is called, so that the completion finds its handler.
    // share_shareCompleteHandler detaches it again, which makes it serve one share.
    sheet->setOnComplete([this, alive] {
        if (!alive.expired()) share_shareCompleteHandler();
    });
    sheet->share("Reffer and Get Reward", link);
}

void ShellRoot::share_shareCompleteHandler() {
    logsharecomplete();
    if (ShareSheet* sheet = ctx_.services.shareSheet.get()) sheet->setOnComplete({});
}

}  // namespace bv
