#pragma once
// The level reader's tools, for the kinds' own option parsers: each reads a
// value, checks it against the level and its library, and on a fault throws
// a LevelError whose text names the place ("puzzles[3][2].answer[1]: ...").
// The loader turns it into the package's refusal.
#include <initializer_list>
#include <string>
#include <vector>

#include "room/level_def.h"

namespace bv {

struct LevelError {
    std::string what;
};

[[noreturn]] void levelFail(const std::string& where, const std::string& what);

// "where[i]"
std::string levelAt(const std::string& where, size_t i);

// A number as the level's texts write it: 1 to 6 digits, nothing else.
bool levelDigits(const std::string& t);
// A name of the level's own (a flag, a run, a control): letters, digits and _.
bool levelName(const std::string& n);

class LevelParser {
public:
    LevelParser(const LibraryFacts& lib, LevelDef& def);

    const LibraryFacts& library() const { return lib_; }

    // Reads n rows one by one: a fault in a row is noted and the next row is
    // read, so a level's author sees every fault at once.
    template <class F>
    void rows(size_t n, F fn) {
        for (size_t i = 0; i < n; ++i) {
            try {
                fn(i);
            } catch (const LevelError& e) {
                fault(e.what);
            }
        }
    }
    // Notes a fault (its text names the place); past 100 the reading stops.
    void fault(const std::string& what);
    const std::vector<std::string>& faults() const { return faults_; }
    const LevelDef& level() const { return def_; }

    static int integer(const Value& v, const std::string& where, int lo = -1000000,
                       int hi = 1000000);
    static double real(const Value& v, const std::string& where);
    static std::string text(const Value& v, const std::string& where);  // a non-empty text
    static bool boolean(const Value& v, const std::string& where);
    static const Value& list(const Value& v, const std::string& where);
    // Refuses every field of the map that is not one of `keys`.
    static void onlyKeys(const Value& m, const std::string& where,
                         const std::vector<std::string>& keys);

    CondPtr cond(const Value& v, const std::string& where);
    std::string flag(const Value& v, const std::string& where);   // a declared Boolean flag
    std::string field(const Value& v, const std::string& where);  // any declared field
    std::string sceneName(const Value& v, const std::string& where);
    int itemId(const Value& v, const std::string& where);
    // An instance name the library places somewhere.
    std::string instance(const Value& v, const std::string& where);
    void instance(const std::string& name, const std::string& where);
    // An instance that the scene's symbol places (at any depth).
    void instanceIn(const std::string& scene, const std::string& name, const std::string& where);
    Anim anim(const Value& v, const std::string& where);
    // `names` (a ranged name such as N1-24, or a list of names).
    std::vector<std::string> names(const Value& v, const std::string& where);
    Actions actions(const Value& v, const std::string& where);
    // A sound the engine may play: the level's own or one of the engine's.
    std::string sound(const Value& v, const std::string& where);

    // The fewest pictures any placement of `instance` under the scene has
    // (0 when the scene places none); checks that `picture` exists on each.
    int picturesOf(const std::string& scene, const std::string& instance) const;
    // A puzzle's control: placed inside the puzzle's clip (or its scene),
    // and, when given, with that picture.
    void control(const PuzzleDef& d, const std::string& name, const std::string& where,
                 int picture = 0) const;
    void picture(int picture, const std::string& scene, const std::string& instance,
                 const std::string& where) const;

private:
    const LibraryFacts& lib_;
    LevelDef& def_;
    CondNames names_;
    std::vector<std::string> faults_;
    bool stopped_ = false;
};

// Too many faults to go on reading.
struct LevelFaultLimit {};

}  // namespace bv
