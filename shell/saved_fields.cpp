#include "shell/saved_fields.h"

#include <cmath>

#include "shell/shell_root.h"

namespace bv {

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

bool SavedField::set(const Value& v, std::string& why) const {
    switch (kind) {
        case Kind::Integer:
            if (v.isInt() || (v.isReal() && std::isfinite(v.asReal()) &&
                              v.asReal() == std::floor(v.asReal()) && std::fabs(v.asReal()) < 9e15)) {
                *std::get<int64_t*>(field) = v.asInt();
                return true;
            }
            break;
        case Kind::Real:
            if (v.isNumber()) {
                *std::get<double*>(field) = v.asReal();
                return true;
            }
            break;
        case Kind::Boolean:
            if (v.isBool()) {
                *std::get<bool*>(field) = v.asBool();
                return true;
            }
            break;
        case Kind::Text:
            if (v.isText()) {
                *std::get<std::string*>(field) = v.asText();
                return true;
            }
            break;
        case Kind::List:
            if (v.isList()) {
                *std::get<Value*>(field) = v;  // the same list: the record and the field share it
                return true;
            }
            break;
        case Kind::Map:
            if (v.isMap()) {
                *std::get<Value*>(field) = v;
                return true;
            }
            break;
    }
    static const char* names[] = {"an integer", "a number", "a boolean", "a text", "a list", "a map"};
    why = std::string("expected ") + names[int(kind)] + ", found " + v.kindName();
    return false;
}

std::vector<SavedField> savedFields(ShellRoot& s) {
    using K = SavedField::Kind;
    std::vector<SavedField> f;
    auto add = [&](const char* key, auto* p, K kind, bool general = true) {
        f.push_back({key, p, kind, general});
    };
    // Restored by steps of their own.
    add("tcoin", &s.totalCoins, K::Integer, false);
    add("effectsoundoff", &s.effectsoundoff, K::Boolean, false);
    add("bgsoundoff", &s.bgsoundoff, K::Boolean, false);
    add("languge", &s.languge, K::Text, false);
    add("str3", &s.str3, K::Text, false);
    add("dummyLang", &s.dummyLang, K::Text, false);
    add("isAllreadyEnter_level", &s.isAllreadyEnter_level, K::List, false);
    add("LevelOpenedArr", &s.LevelOpenedArr, K::List, false);
    add("ArrayChecked1", &s.ArrayChecked1, K::Boolean, false);
    add("SarrShownHint", &s.SarrShownHint, K::List, false);
    add("ZSarrShownHint", &s.ZSarrShownHint, K::List, false);
    add("hintvar", &s.hintvar, K::Boolean, false);
    add("arrWalkthroughEnabled", &s.arrWalkthroughEnabled, K::List, false);
    add("Object1to20", &s.Object1to20, K::Map, false);
    add("Object21to40", &s.Object21to40, K::Map, false);
    add("Object41to60", &s.Object41to60, K::Map, false);
    add("Object61to80", &s.Object61to80, K::Map, false);
    add("Object81to101", &s.Object81to101, K::Map, false);

    // The general step, in the order of the record's table.
    add("SessionNumber", &s.SessionNumber, K::Integer);
    add("UniqueDatabaseVar", &s.UniqueDatabaseVar, K::Boolean);
    add("IEntered", &s.IEntered, K::Boolean);
    add("ssnum", &s.ssnum, K::Integer);
    add("Fframe", &s.Fframe, K::Integer);
    add("DeleteCheckArray", &s.DeleteCheckArray, K::List);
    add("initial_level_loaded", &s.initial_level_loaded, K::Boolean);
    add("OTL_Complete", &s.OTL_Complete, K::Boolean);
    add("download_completedArr", &s.download_completedArr, K::List);
    add("completed_levels_delete", &s.completed_levels_delete, K::Boolean);
    add("level_delete_conform", &s.level_delete_conform, K::Boolean);
    add("level_download_conform", &s.level_download_conform, K::Boolean);
    static const char* loaderKeys[] = {"", "loader_count1", "loader_count2", "loader_count3",
                                       "loader_count4", "loader_count5"};
    for (int k = 1; k <= 5; ++k) add(loaderKeys[k], &s.loader_count[k], K::Integer);
    add("fpromo1", &s.fpromo1, K::Integer);
    add("dummyvar24", &s.dummyvar24, K::Boolean);
    add("NewTotalKeyCount", &s.NewTotalKeyCount, K::Real);
    add("SpentCount", &s.SpentCount, K::List);
    add("freeGlow", &s.freeGlow, K::Integer);
    add("initialGliter_show", &s.initialGliter_show, K::Boolean);
    add("arrGliterEnabled", &s.arrGliterEnabled, K::List);
    add("arrGlitercoindeducted", &s.arrGlitercoindeducted, K::List);
    add("Beginner_var", &s.Beginner_var, K::Boolean);
    add("Expert_var", &s.Expert_var, K::Boolean);
    add("Begpop_var", &s.Begpop_var, K::Boolean);
    add("ratemeshowyes", &s.ratemeshowyes, K::Boolean);
    add("gift_Timer_checked", &s.gift_Timer_checked, K::Boolean);
    add("gift_opened_server_Time", &s.gift_opened_server_Time, K::Real);
    static const char* coinKeys[] = {"", "FreeCoin1", "FreeCoin2", "FreeCoin3", "FreeCoin4", "FreeCoin5"};
    static const char* keyKeys[] = {"", "FreeKey1", "FreeKey2", "FreeKey3", "FreeKey4", "FreeKey5"};
    for (int k = 1; k <= 5; ++k) add(coinKeys[k], &s.FreeCoin[k], K::Boolean);
    for (int k = 1; k <= 5; ++k) add(keyKeys[k], &s.FreeKey[k], K::Boolean);
    add("videoadcount", &s.videoadcount, K::Integer);
    add("videokeyadcount", &s.videokeyadcount, K::Integer);
    add("SpinWheelCount", &s.SpinWheelCount, K::Integer);
    add("spinvalue", &s.spinvalue, K::Boolean);
    add("spinentry", &s.spinentry, K::Real);
    add("spinhrstime", &s.spinhrstime, K::Real);
    add("onlineLevel_released", &s.onlineLevel_released, K::Integer);
    add("RewardPromotion_version", &s.RewardPromotion_version, K::Integer);
    add("ExitPromotion_version", &s.ExitPromotion_version, K::Integer);
    add("promocategory", &s.promocategory, K::Integer);
    add("Recomanded_promo_count", &s.Recomanded_promo_count, K::Integer);
    add("Trending_promo_count", &s.Trending_promo_count, K::Integer);
    add("newrelease_promo_count", &s.newrelease_promo_count, K::Integer);
    add("Latest_promo_count", &s.Latest_promo_count, K::Integer);
    add("Rewardnewrelease_promo_count", &s.Rewardnewrelease_promo_count, K::Integer);
    add("isShareRefferal", &s.isShareRefferal, K::Boolean);
    add("callOnlyOnce", &s.callOnlyOnce, K::Boolean);
    add("CloudCheck1", &s.CloudCheck1, K::Boolean);
    add("socA", &s.socA, K::Boolean);
    add("socB", &s.socB, K::Boolean);
    add("socC", &s.socC, K::Boolean);
    add("ChangeIdNewCheck", &s.ChangeIdNewCheck, K::Text);
    add("dont_showN", &s.dont_showN, K::Boolean);
    add("remindLater", &s.remindLater, K::Boolean);
    add("remind_me", &s.remind_me, K::Integer);
    add("get_now", &s.get_now, K::Boolean);
    add("SessionCheckFull", &s.SessionCheckFull, K::Integer);
    add("promoshowed", &s.promoshowed, K::Integer);
    add("FullPromotion", &s.FullPromotion, K::Integer);
    // Written beside the table's keys; restoring them changes nothing the game reads.
    add("MyFrame", &s.MyFrame, K::Integer);
    add("Loadstaticcount", &s.Loadstaticcount, K::Integer);
    add("l_str", &s.l_str, K::Integer);
    return f;
}

bool listHolds(const Value& list, int64_t n) {
    for (size_t i = 0; i < list.size(); ++i) {
        Value v = list.at(i);
        if (v.isNumber() && v.asInt() == n) return true;
    }
    return false;
}

void addOnce(Value& list, int64_t n) {
    if (!listHolds(list, n)) list.push(Value(n));
}

const SavedField* findSavedField(const std::vector<SavedField>& fields, const std::string& key) {
    for (const auto& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}

}  // namespace bv
