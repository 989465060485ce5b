/*
 * Connects the keys of a saved record to the variables of a ShellRoot and checks a value before it
 * is stored. savedFields builds the table: each entry holds a key, a pointer into the ShellRoot, a
 * kind and the limits for that kind. findSavedField picks an entry by key, set tests a value
 * against the entry's rules and writes it through the pointer, and get reads the current value
 * back. The table holds no values of its own, so the ShellRoot must outlive it and stay at the
 * same address.
 */
#include "shell/saved_fields.h"

#include <algorithm>
#include <cmath>

#include "shell/shell_root.h"

namespace bv {

// Wraps the pointed-to variable according to the pointer's type. Lists and maps are already held
// as a Value and are returned as they are, so the type alone decides the branch and kind is not
// consulted.
Value SavedField::get() const {
    return std::visit(
        [](auto* p) -> Value {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, int64_t>) return Value(*p);
            if constexpr (std::is_same_v<T, double>) return Value(*p);
            if constexpr (std::is_same_v<T, bool>) return Value(*p);
            if constexpr (std::is_same_v<T, std::string>) return Value(*p);
            if constexpr (std::is_same_v<T, Value>) return *p;
        },
        field);
}

// The sum is formed in 128 bits, so two large 64-bit amounts cannot overflow before the limits are
// applied. The result stays within 0 to kMaxCoins: 10 and -30 give 0, and kMaxCoins plus 5 gives
// kMaxCoins.
int64_t addCoins(int64_t a, int64_t b) {
    // Both come from checked fields or the game's own prices; wide enough.
    __int128 sum = __int128(a) + __int128(b);
    if (sum < 0) return 0;
    if (sum > kMaxCoins) return kMaxCoins;
    return int64_t(sum);
}

namespace {

// Formats a number for the messages of set. std::to_string gives six decimals, so 2.5 starts as
// "2.500000" and is trimmed to "2.5", while 100 becomes "100." and then "100"; the point stops the
// trimming before the zeros of the integer part. A tiny value such as 1e-9 shows as "0".
std::string shown(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "infinity" : "-infinity";
    std::string t = std::to_string(v);
    while (t.size() > 1 && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

// Accepts integers and also reals without a fraction: 3.0 passes, 3.5 does not. The bound of 9e15
// lies just under 2^53, below which a double represents every integer exactly.
bool whole(const Value& v) {
    if (v.isInt()) return true;
    double d = v.asReal();
    return v.isReal() && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15;
}

// Judges one list entry by the list's rule. Holes fit under every rule, which matters because set
// itself leaves holes where it drops entries.
bool entryFits(SavedField::Entries rule, const Value& e) {
    using E = SavedField::Entries;
    if (!e.isPresent()) return true;  // a hole
    switch (rule) {
        case E::Any:
            return true;
        // An empty text is an empty entry too: the paid-walkthrough list fills
        // the levels before a paid one with it, as the spent count fills slot 0.
        case E::Levels:
            // Level numbers run from 0 to 100, so 7 and 7.0 fit, while 101, -1 and 7.5 do not.
            return (e.isText() && e.asText().empty()) ||
                   (whole(e) && e.asInt() >= 0 && e.asInt() <= 100);
        case E::Coins:
            return (e.isText() && e.asText().empty()) ||
                   (whole(e) && e.asInt() >= 0 && e.asInt() <= kMaxCoins);
        case E::Texts:
            return e.isText();
    }
    // A rule without a case above accepts nothing but holes.
    return false;
}

}  // namespace

// True means the variable was written, false means it was left alone and why holds the reason. A
// true result can also fill why, when a number was moved to a limit or list entries were dropped.
// On a plain success why is not touched, so a caller who reads it should pass in an empty one. The
// method is const because it writes through the pointer, not into the entry.
bool SavedField::set(const Value& v, std::string& why) const {
    // Indexed by int(kind) in the final refusal, so the order here must follow the numbering of
    // Kind.
    static const char* names[] = {"an integer", "a number", "a boolean",
                                  "a text",     "a list",   "a map"};
    auto refuse = [&](std::string what) {
        why = std::move(what);
        return false;
    };
    auto outOfRange = [&](double d) {
        return refuse(shown(d) + " is outside " + shown(min) + " to " + shown(max));
    };
    // A saturating field takes the nearest limit instead of refusing a number out of range: with
    // limits 0 and kMaxCoins, -5 is stored as 0 and infinity as kMaxCoins. Numbers inside the
    // limits go on to the switch and its usual tests, so 12.5 is still refused for an integer
    // field.
    if (saturates && v.isNumber() && (kind == Kind::Integer || kind == Kind::Real)) {
        double d = v.asReal();
        // NaN compares false with both limits, so the clamp below would let it pass unnoticed.
        if (std::isnan(d) && !nanAllowed) return refuse("NaN is not a value of this field");
        if (d > max || d < min) {
            double end = d > max ? max : min;
            why = shown(d) + " is outside " + shown(min) + " to " + shown(max) + "; it loads as " +
                  shown(end);
            if (kind == Kind::Integer)
                *std::get<int64_t*>(field) = int64_t(end);
            else
                *std::get<double*>(field) = end;
            return true;
        }
    }
    // Each break below means the value has the wrong kind and leads to the shared refusal after
    // the switch; every other way out returns directly.
    switch (kind) {
        case Kind::Integer:
            if (!whole(v)) break;
            if (double(v.asInt()) < min || double(v.asInt()) > max)
                return outOfRange(double(v.asInt()));
            *std::get<int64_t*>(field) = v.asInt();
            return true;
        case Kind::Real: {
            if (!v.isNumber()) break;
            double d = v.asReal();
            if (std::isnan(d) && !nanAllowed) return refuse("NaN is not a value of this field");
            // NaN fails any range comparison, so one that got past the line above is exempted
            // here; otherwise nanAllowed would have no effect.
            if (!std::isnan(d) && !(d >= min && d <= max)) return outOfRange(d);
            *std::get<double*>(field) = d;
            return true;
        }
        case Kind::Boolean:
            if (!v.isBool()) break;
            *std::get<bool*>(field) = v.asBool();
            return true;
        case Kind::Text:
            if (!v.isText()) break;
            // An empty allowed list means any text is accepted. The message quotes at most 40
            // characters of a refused text.
            if (!allowed.empty() &&
                std::find(allowed.begin(), allowed.end(), v.asText()) == allowed.end())
                return refuse("\"" + v.asText().substr(0, 40) + "\" is not one of its values");
            *std::get<std::string*>(field) = v.asText();
            return true;
        case Kind::List: {
            if (!v.isList()) break;
            // The same list: the record and the field share it. An entry that
            // does not fit becomes a hole; the rest of the list stays.
            std::string holes;
            for (size_t i = 0; i < v.size(); ++i) {
                if (entryFits(entries, v.at(i))) continue;
                holes += (holes.empty() ? "" : ", ") + std::to_string(i);
                // v is const, so the change goes through a copy that shares the same list. The
                // hole therefore appears in the record as well as in the field. Setting in place
                // keeps the later positions: under the Levels rule, 3, 200, 7 becomes 3, hole, 7,
                // and why names entry 1.
                Value(v).set(i, Value());
            }
            if (!holes.empty()) why = "entries " + holes + " did not fit and were dropped";
            *std::get<Value*>(field) = v;
            return true;
        }
        case Kind::Map:
            // Only the kind is checked; the contents of a map are stored unexamined.
            if (!v.isMap()) break;
            *std::get<Value*>(field) = v;
            return true;
    }
    return refuse(std::string("expected ") + names[int(kind)] + ", found " + v.kindName());
}

// Builds a fresh table for the given ShellRoot. Entries with general set to false belong to
// restore steps of their own, the others to the general step.
std::vector<SavedField> savedFields(ShellRoot& s) {
    using K = SavedField::Kind;
    using E = SavedField::Entries;
    std::vector<SavedField> f;
    // The returned reference points into the vector and may dangle after the next push_back, so
    // the helpers below finish with it at once.
    auto add = [&](const char* key, auto* p, K kind, bool general = true) -> SavedField& {
        SavedField field;
        field.key = key;
        field.field = p;
        field.kind = kind;
        field.general = general;
        f.push_back(std::move(field));
        return f.back();
    };
    // A whole number from lo to hi.
    auto count = [&](const char* key, int64_t* p, double lo, double hi, bool general = true) {
        SavedField& x = add(key, p, K::Integer, general);
        x.min = lo;
        x.max = hi;
    };
    auto real = [&](const char* key, double* p, double lo, double hi, bool nan = false) {
        SavedField& x = add(key, p, K::Real);
        x.min = lo;
        x.max = hi;
        x.nanAllowed = nan;
    };
    auto list = [&](const char* key, Value* p, E entries, bool general = true) {
        add(key, p, K::List, general).entries = entries;
    };
    auto text = [&](const char* key, std::string* p, std::vector<std::string> allowed,
                    bool general) { add(key, p, K::Text, general).allowed = std::move(allowed); };
    const double kBig = 1e9;      // counters, versions, positions in lists
    const double kTimeMs = 1e15;  // a device time in milliseconds
    // The same for every restore.
    static const std::vector<std::string> ids(ShellRoot::langugeArray().begin() + 1,
                                              ShellRoot::langugeArray().end());
    // Everything in ids plus two further values, so dummyLang accepts texts that languge refuses.
    // ids must be initialised before this runs.
    static const std::vector<std::string> variants = [] {
        std::vector<std::string> v = ids;
        v.push_back("chineses");
        v.push_back("chineseT");
        return v;
    }();
    // Positions in langugeArray written as text, starting at 1 because ids also skips the first
    // element. An array of four elements allows "", "1", "2" and "3".
    static const std::vector<std::string> indexes = [] {
        std::vector<std::string> v{""};
        for (size_t i = 1; i < ShellRoot::langugeArray().size(); ++i)
            v.push_back(std::to_string(i));
        return v;
    }();

    // Restored by steps of their own.
    count("tcoin", &s.totalCoins, 0, double(kMaxCoins), false);
    // back() is the entry just added, so this must directly follow its count call. The upper limit
    // is the same one addCoins applies.
    f.back().saturates = true;
    add("effectsoundoff", &s.effectsoundoff, K::Boolean, false);
    add("bgsoundoff", &s.bgsoundoff, K::Boolean, false);
    text("languge", &s.languge, ids, false);
    text("str3", &s.str3, indexes, false);
    text("dummyLang", &s.dummyLang, variants, false);
    list("isAllreadyEnter_level", &s.isAllreadyEnter_level, E::Levels, false);
    list("LevelOpenedArr", &s.LevelOpenedArr, E::Levels, false);
    add("ArrayChecked1", &s.ArrayChecked1, K::Boolean, false);
    list("SarrShownHint", &s.SarrShownHint, E::Texts, false);
    list("ZSarrShownHint", &s.ZSarrShownHint, E::Texts, false);
    add("hintvar", &s.hintvar, K::Boolean, false);
    list("arrWalkthroughEnabled", &s.arrWalkthroughEnabled, E::Levels, false);
    add("Object1to20", &s.Object1to20, K::Map, false);
    add("Object21to40", &s.Object21to40, K::Map, false);
    add("Object41to60", &s.Object41to60, K::Map, false);
    add("Object61to80", &s.Object61to80, K::Map, false);
    add("Object81to101", &s.Object81to101, K::Map, false);

    // The general step, in the order of the record's table.
    count("SessionNumber", &s.SessionNumber, 0, kBig);
    add("UniqueDatabaseVar", &s.UniqueDatabaseVar, K::Boolean);
    add("IEntered", &s.IEntered, K::Boolean);
    count("ssnum", &s.ssnum, 0, 100);
    count("Fframe", &s.Fframe, 1, 7);
    list("DeleteCheckArray", &s.DeleteCheckArray, E::Levels);
    add("initial_level_loaded", &s.initial_level_loaded, K::Boolean);
    add("OTL_Complete", &s.OTL_Complete, K::Boolean);
    list("download_completedArr", &s.download_completedArr, E::Levels);
    add("completed_levels_delete", &s.completed_levels_delete, K::Boolean);
    add("level_delete_conform", &s.level_delete_conform, K::Boolean);
    add("level_download_conform", &s.level_download_conform, K::Boolean);
    // The blank first element lets k index the keys and loader_count alike.
    static const char* loaderKeys[] = {"", "loader_count1", "loader_count2", "loader_count3",
                                       "loader_count4", "loader_count5"};
    // The packs hold 10 and 20 levels.
    for (int k = 1; k <= 5; ++k) count(loaderKeys[k], &s.loader_count[k], 0, k == 1 ? 10 : 20);
    count("fpromo1", &s.fpromo1, 1, 9);
    add("dummyvar24", &s.dummyvar24, K::Boolean);
    // Held as a real, so a fractional count is kept as it is; one outside 0 to kMaxKeys moves to
    // the nearer limit through the next line.
    real("NewTotalKeyCount", &s.NewTotalKeyCount, 0, kMaxKeys);
    f.back().saturates = true;
    list("SpentCount", &s.SpentCount, E::Coins);
    count("freeGlow", &s.freeGlow, 0, 100);
    add("initialGliter_show", &s.initialGliter_show, K::Boolean);
    list("arrGliterEnabled", &s.arrGliterEnabled, E::Levels);
    list("arrGlitercoindeducted", &s.arrGlitercoindeducted, E::Levels);
    add("Beginner_var", &s.Beginner_var, K::Boolean);
    add("Expert_var", &s.Expert_var, K::Boolean);
    add("Begpop_var", &s.Begpop_var, K::Boolean);
    add("ratemeshowyes", &s.ratemeshowyes, K::Boolean);
    add("gift_Timer_checked", &s.gift_Timer_checked, K::Boolean);
    // This limit is in seconds, hence the division: 1e15 milliseconds are 1e12 seconds.
    real("gift_opened_server_Time", &s.gift_opened_server_Time, 0, kTimeMs / 1000);
    static const char* coinKeys[] = {"", "FreeCoin1", "FreeCoin2", "FreeCoin3", "FreeCoin4", "FreeCoin5"};
    static const char* keyKeys[] = {"", "FreeKey1", "FreeKey2", "FreeKey3", "FreeKey4", "FreeKey5"};
    for (int k = 1; k <= 5; ++k) add(coinKeys[k], &s.FreeCoin[k], K::Boolean);
    for (int k = 1; k <= 5; ++k) add(keyKeys[k], &s.FreeKey[k], K::Boolean);
    count("videoadcount", &s.videoadcount, 0, kBig);
    count("videokeyadcount", &s.videokeyadcount, 0, kBig);
    count("SpinWheelCount", &s.SpinWheelCount, 0, kBig);
    add("spinvalue", &s.spinvalue, K::Boolean);
    // Not set until the first wait begins.
    real("spinentry", &s.spinentry, 0, kTimeMs, true);
    // Unlike spinentry, this one refuses NaN.
    real("spinhrstime", &s.spinhrstime, 0, kTimeMs);
    count("onlineLevel_released", &s.onlineLevel_released, 0, 100);
    count("RewardPromotion_version", &s.RewardPromotion_version, 0, kBig);
    count("ExitPromotion_version", &s.ExitPromotion_version, 0, kBig);
    count("promocategory", &s.promocategory, 0, kBig);
    count("Recomanded_promo_count", &s.Recomanded_promo_count, 0, kBig);
    count("Trending_promo_count", &s.Trending_promo_count, 0, kBig);
    count("newrelease_promo_count", &s.newrelease_promo_count, 0, kBig);
    count("Latest_promo_count", &s.Latest_promo_count, 0, kBig);
    count("Rewardnewrelease_promo_count", &s.Rewardnewrelease_promo_count, 0, kBig);
    add("isShareRefferal", &s.isShareRefferal, K::Boolean);
    add("callOnlyOnce", &s.callOnlyOnce, K::Boolean);
    add("CloudCheck1", &s.CloudCheck1, K::Boolean);
    add("socA", &s.socA, K::Boolean);
    add("socB", &s.socB, K::Boolean);
    add("socC", &s.socC, K::Boolean);
    // The empty list of allowed values lets any text through.
    text("ChangeIdNewCheck", &s.ChangeIdNewCheck, {}, true);
    add("dont_showN", &s.dont_showN, K::Boolean);
    add("remindLater", &s.remindLater, K::Boolean);
    count("remind_me", &s.remind_me, 0, kBig);
    add("get_now", &s.get_now, K::Boolean);
    count("SessionCheckFull", &s.SessionCheckFull, 0, kBig);
    count("promoshowed", &s.promoshowed, 0, 2);
    count("FullPromotion", &s.FullPromotion, 0, kBig);
    // Written beside the table's keys; restoring them changes nothing the game reads.
    count("MyFrame", &s.MyFrame, 0, 7);
    count("Loadstaticcount", &s.Loadstaticcount, 0, 3);
    count("l_str", &s.l_str, 0, 25);
    return f;
}

// Holes and texts are passed over by the isNumber test, so a list with gaps can be searched as it
// is. An empty list gives false.
bool listHolds(const Value& list, int64_t n) {
    for (size_t i = 0; i < list.size(); ++i) {
        Value v = list.at(i);
        if (v.isNumber() && v.asInt() == n) return true;
    }
    return false;
}

// Repeating the call with the same number leaves the list unchanged, so callers need not test
// first.
void addOnce(Value& list, int64_t n) {
    if (!listHolds(list, n)) list.push(Value(n));
}

// The table stores the coin total under "tcoin" and has no entry for this key. A record that is
// not a map is left alone.
void dropRetiredKeys(Value& record) {
    if (record.isMap()) record.erase("totalCoins");
}

// The result points into the given vector, so it is valid only while that vector lives and is not
// changed. A key without an entry gives nullptr, which the caller must test before calling set or
// get.
const SavedField* findSavedField(const std::vector<SavedField>& fields, const std::string& key) {
    for (const auto& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}

}  // namespace bv
