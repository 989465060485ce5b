#pragma once
// Localised strings: one table per language in assets/strings/<id>.json
// (a flat map from string key to text). A key missing from a language falls
// back to English, then to the key itself, so a gap never shows as nothing.
#include <map>
#include <string>
#include <vector>

#include "runtime/result.h"

namespace bv {

// The 25 language ids, in the order of the game's language table (1-based
// there; index 0 here is "english").
const std::vector<std::string>& languageIds();
bool isLanguageId(const std::string& id);

class Strings {
public:
    // Loads every <id>.json found in dir. A malformed table is skipped and
    // reported in the returned status; the others still load.
    Status loadDir(const std::string& dir);
    void set(const std::string& language, const std::string& key, const std::string& text);
    const std::string& get(const std::string& key, const std::string& language) const;
    bool has(const std::string& key, const std::string& language) const;

    // The language new localised visuals show.
    const std::string& current() const { return current_; }
    void setCurrent(const std::string& id) { current_ = id; }

private:
    std::map<std::string, std::map<std::string, std::string>> tables_;
    std::string current_ = "english";
};

// The game's one string table (the shell and every module share it).
Strings& strings();

}  // namespace bv
