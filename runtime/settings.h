#pragma once
// The deployment settings: every host, path, key, id and link the game reaches
// out to, read from one JSON file at start (assets/settings.json). Each
// setting has a fixed name and kind; the defaults are empty or point nowhere,
// so a game without a settings file runs fully offline.
//
// Reading never fails: a missing or wrongly typed setting takes its default
// and writes one log line naming it, an unknown key writes one line, and a
// file that cannot be read or parsed gives all defaults and one line. Log
// lines name settings, never their values: some values are keys.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/result.h"

namespace bv {

using LogSink = std::function<void(const std::string& line)>;
// Writes each line to stderr; the sink used when none is given.
LogSink stderrLogSink();

class Settings {
public:
    enum class Kind {
        Text,     // any text
        List,     // a list of texts
        Integer,  // a whole number within the setting's range
        HexKey,   // "" or exactly 64 hexadecimal digits (a 32-byte public key)
    };
    struct Info {
        std::string name;
        Kind kind = Kind::Text;
        std::string defaultText;  // Text and HexKey
        int64_t defaultInteger = 0;
        int64_t min = 0, max = 0;  // Integer only
    };
    // Every setting the game knows, in the order of the shipped file.
    static const std::vector<Info>& known();
    static const Info* find(const std::string& name);

    // All defaults, nothing logged.
    Settings();
    // Reads the file at path; see the header comment for what is logged.
    explicit Settings(const std::string& path, LogSink log = {});
    // The same from JSON text; origin names the source in log lines.
    static Settings fromJson(const std::string& text, LogSink log = {},
                             const std::string& origin = "settings");

    // Typed reads. Asking for a name that is not a setting, or with the wrong
    // getter, is a programming error: it logs once and gives an empty value.
    const std::string& text(const std::string& name) const;
    const std::vector<std::string>& list(const std::string& name) const;
    // Entry index of a list setting, "" past its end (lists indexed by level
    // keep an empty entry 0, as the game's own tables do).
    const std::string& item(const std::string& name, size_t index) const;
    int64_t integer(const std::string& name) const;

    // For tests and the command line: replace one value. Fails for an unknown
    // name, the wrong kind or a value the file would not accept.
    Status setText(const std::string& name, std::string value);
    Status setList(const std::string& name, std::vector<std::string> value);
    Status setInteger(const std::string& name, int64_t value);

    void setLog(LogSink log);

private:
    struct Stored {
        std::string text;
        std::vector<std::string> list;
        int64_t integer = 0;
    };
    void loadText(const std::string& text, const std::string& origin);
    const Stored* lookup(const std::string& name, Kind kind) const;
    void log(const std::string& line) const;

    std::map<std::string, Stored> values_;
    LogSink log_;
    mutable std::set<std::string> misuseLogged_;
};

// Where the shipped settings file lies.
std::string defaultSettingsPath();

}  // namespace bv
