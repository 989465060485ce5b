#pragma once
// A promotion module: a signed data package, never code. It carries
// "promotion.json" with the games it shows (a picture, a title, a link and
// the category it shows in), its own symbol library "library.json" with the
// pictures, and, for the new-game popup, "strings.json" with its texts.
//
//   promotion.json  {"games": [{"category": "newrelease", "title": "Moon Tower",
//                               "link": "https://...", "picture": "PromoMoonTower"}, ...]}
//   strings.json    {"newgame.message": {"english": "...", "german": "..."}, ...}
//
// Categories: "newrelease", "recommended", "trending", "latest" (the exit
// module's four headings, in that order) and nothing else.
#include <string>
#include <vector>

#include "runtime/package.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bv {

struct PromotionGame {
    std::string category;
    std::string title;
    std::string link;
    std::string picture;  // a symbol of the module's library
};

struct PromotionModule {
    std::vector<PromotionGame> games;
    std::string library;  // the library's JSON text ("" when the module has none)
    Value strings;        // key -> {language id -> text}; a map, maybe empty

    // The games of one category, in the module's order.
    std::vector<const PromotionGame*> of(const std::string& category) const;
};

inline constexpr const char* kPromoCategories[] = {"newrelease", "recommended", "trending",
                                                   "latest"};

// Reads and checks a package that has passed its signature check: every game
// has a known category, a title of at most 60 bytes and an https or store
// link; string keys start with stringPrefix and the library's symbols and
// templates with symbolPrefix, so a module never stands in for the game's own
// art. A module without games is allowed only when gamesOptional.
Result<PromotionModule> readPromotionModule(const Package& package, const std::string& stringPrefix,
                                            const std::string& symbolPrefix, bool gamesOptional);

// Links a module may send the player to.
bool promotionLinkAllowed(const std::string& link);

}  // namespace bv
