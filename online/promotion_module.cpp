/*
 * Turns an opened package into a PromotionModule, or into a failure that names what was wrong.
 * readPromotionModule takes the library, then the strings, then the games, and leaves at the first
 * thing it refuses, so a caller gets a complete module or none. The link rule stands apart in
 * promotionLinkAllowed because the shell asks it again when the player taps. PromotionModule::of
 * serves the games of a category as pointers into the module, which therefore has to outlive them.
 */
#include "online/promotion_module.h"

#include <algorithm>

namespace bv {

namespace {

constexpr size_t kMaxGames = 64;
constexpr size_t kMaxTitleBytes = 60;
constexpr size_t kMaxLinkBytes = 1024;
constexpr size_t kMaxStringBytes = 600;

bool startsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

}  // namespace

std::vector<const PromotionGame*> PromotionModule::of(const std::string& category) const {
    std::vector<const PromotionGame*> out;
    for (const auto& g : games)
        if (g.category == category) out.push_back(&g);
    return out;
}

bool promotionLinkAllowed(const std::string& link) {
    if (link.size() > kMaxLinkBytes) return false;
    // Read as unsigned char, a byte of a UTF-8 letter is 0x80 or more and passes; as a signed char
    // it would be negative and be refused along with spaces and control characters.
    for (unsigned char c : link)
        if (c <= 0x20 || c == 0x7f) return false;
    return (startsWith(link, "https://") && link.size() > 8) ||
           (startsWith(link, "market://") && link.size() > 9);
}

Result<PromotionModule> readPromotionModule(const Package& package, const std::string& stringPrefix,
                                            const std::string& symbolPrefix, bool gamesOptional) {
    using R = Result<PromotionModule>;
    PromotionModule m;
    if (const PackageEntry* lib = package.find("library.json")) {
        auto v = parseJson(lib->bytes);
        if (!v || !v->isMap()) return R::fail("library.json is not a library");
        for (const char* part : {"symbols", "templates", "sounds"}) {
            Value names = v->get(part);
            if (!names.isPresent()) continue;
            if (!names.isMap())
                return R::fail(std::string("library.json: ") + part + " is not a map");
            for (const auto& [name, def] : *names.map())
                if (!startsWith(name, symbolPrefix.c_str()))
                    return R::fail("library.json: " + name + " is not one of this module's names");
        }
        // Kept as text, since only the names were checked here; loadPromotion hands it to
        // loadLibrary.
        m.library = lib->bytes;
    }
    m.strings = Value::newMap();
    if (const PackageEntry* s = package.find("strings.json")) {
        auto v = parseJson(s->bytes);
        if (!v || !v->isMap()) return R::fail("strings.json is not a map");
        for (const auto& [key, texts] : *v->map()) {
            if (!startsWith(key, stringPrefix.c_str()) || key.size() > 80 || !texts.isMap())
                return R::fail("strings.json: " + key + " is not one of this module's texts");
            for (const auto& [lang, text] : *texts.map())
                if (!text.isText() || text.asText().size() > kMaxStringBytes || lang.size() > 40)
                    return R::fail("strings.json: " + key + " in " + lang + " is not a short text");
            m.strings.put(key, texts);
        }
    }
    const PackageEntry* doc = package.find("promotion.json");
    if (!doc) {
        // The library and strings read so far still count, so an optional module may carry only
        // art and texts.
        if (gamesOptional) return m;
        return R::fail("the module has no promotion.json");
    }
    auto v = parseJson(doc->bytes);
    if (!v || !v->isMap() || !v->get("games").isList())
        return R::fail("promotion.json has no list of games");
    Value games = v->get("games");
    if (games.size() > kMaxGames) return R::fail("promotion.json lists too many games");
    for (size_t i = 0; i < games.size(); ++i) {
        Value g = games.at(i);
        std::string where = "game " + std::to_string(i);
        if (!g.isMap()) return R::fail(where + " is not a record");
        // A missing field becomes empty text, which the checks below refuse for category, title
        // and link. An empty picture passes and leaves a card with only its title.
        PromotionGame game{g.get("category").asText(""), g.get("title").asText(""),
                           g.get("link").asText(""), g.get("picture").asText("")};
        bool known = std::any_of(std::begin(kPromoCategories), std::end(kPromoCategories),
                                 [&](const char* c) { return game.category == c; });
        if (!known) return R::fail(where + ": no such category");
        if (game.title.empty() || game.title.size() > kMaxTitleBytes)
            return R::fail(where + ": a bad title");
        if (!promotionLinkAllowed(game.link))
            return R::fail(where + ": a link the game does not open");
        m.games.push_back(game);
    }
    if (m.games.empty() && !gamesOptional) return R::fail("the module shows no game");
    return m;
}

}  // namespace bv
