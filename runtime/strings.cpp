/*
 * Looks up texts by language and key, with English as the fallback and the key itself as the last
 * resort. loadDir reads one JSON file per language into tables_, set() adds single texts to the
 * same tables, and get() and has() read from them. set() and both lookups pass the language
 * through canonical(), so the short and long Chinese names share one table.
 */
#include "runtime/strings.h"

#include <filesystem>
#include <sstream>

#include "runtime/storage.h"
#include "runtime/value.h"

namespace bv {

// The ids double as file names in loadDir, so spelling and capitals matter: "Chinesesimplified" is
// read from Chinesesimplified.json.
const std::vector<std::string>& languageIds() {
    static const std::vector<std::string> ids = {"english",
                                                 "arabic",
                                                 "danish",
                                                 "french",
                                                 "german",
                                                 "greek",
                                                 "italian",
                                                 "japanese",
                                                 "korean",
                                                 "malay",
                                                 "polish",
                                                 "portuguese",
                                                 "russian",
                                                 "spanish",
                                                 "swedish",
                                                 "turkish",
                                                 "vietnamese",
                                                 "Chinesesimplified",
                                                 "Chinesetraditional",
                                                 "dutch",
                                                 "czech",
                                                 "hindi",
                                                 "thailand",
                                                 "hungarian",
                                                 "indonesia"};
    return ids;
}

// Compares exactly and without canonical(), so the short form "chineses" is not an id here
// although get() accepts it.
bool isLanguageId(const std::string& id) {
    for (const auto& l : languageIds())
        if (l == id) return true;
    return false;
}

namespace {
// The short forms some texts use for the two Chinese variants.
const std::string& canonical(const std::string& lang) {
    static const std::string simplified = "Chinesesimplified", traditional = "Chinesetraditional";
    if (lang == "chineses") return simplified;
    if (lang == "chineseT") return traditional;
    // This is the caller's own string, not a copy, so the reference must not outlive it.
    return lang;
}
}  // namespace

// One bad file does not stop the others: its problem is noted and the loop goes on. A failed
// Status therefore still leaves the good languages loaded, and its message joins the problems with
// "; ". A language without a file is skipped silently.
Status Strings::loadDir(const std::string& dir) {
    std::string problems;
    std::error_code ec;
    for (const auto& id : languageIds()) {
        std::filesystem::path p = std::filesystem::path(dir) / (id + ".json");
        if (!std::filesystem::exists(p, ec)) continue;
        FileRead f = readFileWithin(p.string(), FileLimit::kStringTable);
        if (!f.ok()) {
            problems += (problems.empty() ? "" : "; ") + f.message;
            continue;
        }
        auto v = parseJson(f.bytes);
        if (!v || !v->isMap()) {
            problems += (problems.empty() ? "" : "; ") + p.filename().string() + ": " +
                        (v ? std::string("expected an object") : v.error());
            continue;
        }
        // Entries are merged into what is there: a key loaded again replaces its text, other keys
        // stay, and values that are not text are passed over.
        auto& table = tables_[id];
        for (const auto& [k, text] : *v->map())
            if (text.isText()) table[k] = text.asText();
    }
    if (!problems.empty()) return Status::fail(problems);
    return {};
}

void Strings::set(const std::string& language, const std::string& key, const std::string& text) {
    tables_[canonical(language)][key] = text;
}

// The result refers to a stored text or, when nothing is found, to key itself, so a caller that
// keeps the reference must keep key alive too.
const std::string& Strings::get(const std::string& key, const std::string& language) const {
    auto t = tables_.find(canonical(language));
    if (t != tables_.end()) {
        auto s = t->second.find(key);
        if (s != t->second.end()) return s->second;
    }
    auto e = tables_.find("english");
    if (e != tables_.end()) {
        auto s = e->second.find(key);
        if (s != e->second.end()) return s->second;
    }
    return key;
}

// Does not fall back to English: for a key that only the English table has, this is false for
// "french" while get() still returns the English text.
bool Strings::has(const std::string& key, const std::string& language) const {
    auto t = tables_.find(canonical(language));
    return t != tables_.end() && t->second.count(key);
}

Strings& strings() {
    static Strings s;
    return s;
}

}  // namespace bv
