/*
 * Turns a level package, or a folder of loose level files, into a RoomRuntime ready to play. The
 * load is cut into stages that share one Work: step() runs one at a time, and finish() runs
 * whatever is left and hands over the room. Stages 2 and 3 change the class space and the sound
 * system, so Work records what it added and takes it back if the load fails or is dropped. The
 * level's texts are put into the string tables only after the last stage has passed. The folder
 * functions build a package first and then go the same way.
 */
#include "room/loader.h"

#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "runtime/sound.h"
#include "runtime/storage.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

template <class T>
Result<T> refuse(const std::string& why) {
    return Result<T>::fail(why);
}

// Every symbol the library made, inline children included, and every
// instance name it places.
LibraryFacts facts(const ClassSpace& classes, const Value& library, const std::string& id) {
    LibraryFacts f;
    // A std::function, because the lambda has to call itself for the children.
    std::function<void(const std::shared_ptr<const Symbol>&)> add =
        [&](const std::shared_ptr<const Symbol>& s) {
            // Symbols of other libraries are left out along with what they contain, though the
            // instance name of such a placement is still noted by the loop below. The test for a
            // known name also ends the recursion, which is why a symbol is recorded before its
            // children are visited.
            if (!s || s->library != id || f.symbols.count(s->name)) return;
            f.symbols[s->name] = s;
            for (const auto& p : s->children) {
                if (!p.name.empty()) f.instances.insert(p.name);
                add(p.symbol);
            }
        };
    Value syms = library.get("symbols");
    // The JSON gives only the names; the symbols come from the class space, so the library must be
    // loaded there first.
    if (syms.isMap())
        for (const auto& [name, v] : *syms.map()) add(classes.symbol(name));
    for (const auto& n : classes.soundNames(id)) f.sounds.insert(n);
    return f;
}

}  // namespace

struct LevelLoad::Work {
    Work(Package p, const RoomContext& c) : package(std::move(p)), ctx(c) {}
    Package package;
    RoomContext ctx;
    int stage = 0;
    std::string error;
    Value levelJson, libJson;
    std::string id;
    bool installed = false;  // the library is in the class space
    // The sounds this load has defined so far, which are the ones undo() removes.
    std::vector<std::string> defined;
    LibraryFacts lib;
    std::optional<LevelDef> def;
    RoomRuntime::Scripts scripts;
    std::vector<std::pair<std::string, Value>> tables;

    // Clears its records as it goes, so a second call, such as the destructor's after a failed
    // stage, does nothing.
    void undo() {
        for (const auto& n : defined) ctx.sound.undefine(n);
        defined.clear();
        if (installed) ctx.classes.unloadLibrary(id);
        installed = false;
    }
    // A non-empty error is what marks the load as failed for step() and finish(), so `why` must
    // say something.
    void fail(std::string why) {
        undo();
        error = std::move(why);
    }

    // One stage of the load; the order is the order of the checks.
    void run() {
        // The counter moves on before the stage runs, so no stage runs twice. Later stages use
        // what earlier ones stored without testing it again.
        switch (stage++) {
            case 0: {
                const PackageEntry* levelEntry = package.find("level.json");
                if (!levelEntry) return fail("the package has no level.json");
                // Checked here already, so stage 1 can use the entry without a null test.
                if (!package.find("library.json")) return fail("the package has no library.json");
                auto j = parseJson(levelEntry->bytes);
                if (!j) return fail("level.json: " + j.error());
                levelJson = j.value();
                return;
            }
            case 1: {
                auto j = parseJson(package.find("library.json")->bytes);
                if (!j) return fail("library.json: " + j.error());
                libJson = j.value();
                if (!levelJson.isMap()) return fail("level.json: expected a JSON object");
                id = levelJson.get("id").asText();
                // Without an id the level number makes one: level 7 becomes "level7".
                if (id.empty()) {
                    Value n = levelJson.get("level");
                    if (!n.isInt()) return fail("level.json: level: expected the level number");
                    id = "level" + std::to_string(n.asInt());
                }
                return;
            }
            case 2: {
                // Refused while `installed` is still false; otherwise undo() would unload the
                // library of the level that already has this id.
                if (ctx.classes.hasLibrary(id))
                    return fail("library.json: a level with id " + id + " is already loaded");
                if (Status s = ctx.classes.loadLibrary(id, libJson); !s)
                    return fail("library.json: " + s.error());
                installed = true;
                return;
            }
            case 3: {
                for (const auto& name : ctx.classes.soundNames(id)) {
                    if (Status s = defineSound(ctx.sound, name, ctx.classes.soundRecipe(name)); !s)
                        return fail("library.json: sounds." + name + ": " + s.error());
                    // Noted only once defined: if the third sound fails, undo() removes the first
                    // two.
                    defined.push_back(name);
                }
                return;
            }
            case 4: {
                lib = facts(ctx.classes, libJson, id);
                SoundSystem* sound = &ctx.sound;
                // Sounds are looked up when a name is checked, with the prefix added: "but2" asks
                // for "fx_but2".
                lib.engineSound = [sound](const std::string& n) { return sound->has("fx_" + n); };
                Value levelValue = levelJson;
                // parseLevel() gets the id made in stage 1. It is put into a deep copy, so
                // levelJson stays as it was read.
                if (!levelValue.has("id")) {
                    levelValue = levelValue.deepCopy();
                    levelValue.put("id", Value(id));
                }
                auto d = parseLevel(levelValue, lib);
                if (!d) return fail(d.error());
                def = std::move(d.value());
                return;
            }
            case 5: {
                // Picture scripts are checked now, so none can fail in play;
                // every fault is reported at once.
                std::string faults;
                // Inline symbols are in this map too, so their scripts are checked as well.
                // Scripts are keyed by the symbol's address and the picture number, so they fit
                // only these very symbols and the library must stay loaded while they are used.
                for (const auto& [name, sym] : lib.symbols) {
                    for (const auto& [frame, actions] : sym->actions) {
                        auto steps = parseActions(
                            actions, *def, lib,
                            "library.json: symbols." + name + ".actions." + std::to_string(frame));
                        if (!steps)
                            faults += (faults.empty() ? "" : "\n") + steps.error();
                        else
                            scripts[{sym.get(), frame}] = steps.value();
                    }
                }
                // Tested after both loops, so one failed load lists the faults of all the scripts,
                // one after another on new lines.
                if (!faults.empty()) return fail(faults);
                return;
            }
            case 6: {
                // Texts of the level's localised symbols.
                for (const auto& e : package.entries()) {
                    // rfind from position 0 can match only at the start, so this asks whether the
                    // name begins with "strings/".
                    if (e.name.rfind("strings/", 0) != 0) continue;
                    std::string file = e.name.substr(8);
                    // "strings/en.json" leaves "en.json" and then "en". Another ending, or ".json"
                    // alone, leaves an empty language.
                    std::string lang = file.size() > 5 && file.substr(file.size() - 5) == ".json"
                                           ? file.substr(0, file.size() - 5)
                                           : "";
                    if (!isLanguageId(lang)) return fail(e.name + ": not a language of the game");
                    auto t = parseJson(e.bytes);
                    if (!t || !t->isMap())
                        return fail(e.name + ": " +
                                    (t ? std::string("expected {key: text}") : t.error()));
                    // Each value is proved a text here, so finish() can store them without a
                    // check.
                    for (const auto& [k, v] : *t->map())
                        if (!v.isText()) return fail(e.name + ": " + k + ": expected a text");
                    // Kept aside because undo() has no way to take texts back out of the string
                    // tables.
                    tables.push_back({lang, t.value()});
                }
                return;
            }
        }
    }
    // Must equal the number of cases in run(): too low and the last stages are skipped, so a new
    // stage changes both.
    static constexpr int kStages = 7;
};

LevelLoad::LevelLoad(Package package, const RoomContext& ctx)
    : work_(std::make_unique<Work>(std::move(package), ctx)) {}

// A load dropped halfway removes its library and sounds. After finish() work_ is null and nothing
// is undone.
LevelLoad::~LevelLoad() {
    if (work_) work_->undo();
}

// True while stages remain. False means either complete or failed, and finish() tells which: on a
// good load the seventh call runs the last stage and returns false.
bool LevelLoad::step() {
    if (!work_ || !work_->error.empty() || work_->stage >= Work::kStages) return false;
    work_->run();
    return work_->error.empty() && work_->stage < Work::kStages;
}

// Can be called without any step() before it, since it runs the remaining stages itself.
Result<std::unique_ptr<RoomRuntime>> LevelLoad::finish() {
    using R = Result<std::unique_ptr<RoomRuntime>>;
    if (!work_) return R::fail("the level was loaded already");
    // Taking work_ away makes a second finish() fail with a message and keeps the destructor from
    // undoing the level now in play. A failed stage has already undone its own changes.
    std::unique_ptr<Work> w = std::move(work_);
    while (w->error.empty() && w->stage < Work::kStages) w->run();
    if (!w->error.empty()) return R::fail(w->error);
    // No stage is left that could refuse the level, so the shared string tables can be changed
    // now.
    for (const auto& [lang, t] : w->tables)
        for (const auto& [k, v] : *t.map()) strings().set(lang, k, v.asText());
    // The level owns its library and sounds from here on.
    w->installed = false;
    w->defined.clear();
    return std::make_unique<RoomRuntime>(w->ctx, std::move(*w->def), std::move(w->scripts));
}

// LevelLoad takes its own copy of the package, so the caller's stays usable.
Result<std::unique_ptr<RoomRuntime>> loadRoom(const Package& package, RoomContext& ctx) {
    return LevelLoad(package, ctx).finish();
}

// The same load, with the room handed out as its base class.
Result<std::unique_ptr<LevelRoot>> loadLevel(const Package& package, RoomContext& ctx) {
    auto r = loadRoom(package, ctx);
    if (!r) return Result<std::unique_ptr<LevelRoot>>::fail(r.error());
    return std::unique_ptr<LevelRoot>(std::move(r.value()));
}

Result<Package> readLevelDirectory(const std::filesystem::path& dir) {
    // With an error code the filesystem calls return false on trouble instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return Result<Package>::fail(dir.string() + ": not a folder");
    // Each file within the limit of its kind, refused before it is read.
    std::string why;
    // `why` is written on each call, but it is meaningful only when the read fails. A missing file
    // gets a message with its path; other failures keep the storage's own.
    auto read = [&why](const std::filesystem::path& p, size_t limit, std::string& out) {
        FileRead f = readFileWithin(p.string(), limit);
        out = std::move(f.bytes);
        why = f.error == StorageError::Missing ? p.string() + ": cannot be read" : f.message;
        return f.ok();
    };
    std::vector<PackageEntry> entries;
    // Both files are required, so the first that cannot be read ends the load.
    for (const char* name : {"level.json", "library.json"}) {
        PackageEntry e;
        e.name = name;
        bool library = std::string(name) == "library.json";
        e.kind = library ? EntryKind::Library : EntryKind::Data;
        if (!read(dir / name, library ? FileLimit::kSymbolLibrary : FileLimit::kLevelTables,
                  e.bytes))
            return Result<Package>::fail(why);
        entries.push_back(std::move(e));
    }
    std::filesystem::path strings = dir / "strings";
    if (std::filesystem::is_directory(strings, ec)) {
        // Goes by the known languages, not by what the folder holds, so other files there are
        // ignored, whereas a package with such an entry is refused in stage 6.
        for (const auto& id : languageIds()) {
            std::filesystem::path p = strings / (id + ".json");
            if (!std::filesystem::exists(p, ec)) continue;
            PackageEntry e;
            e.name = "strings/" + id + ".json";
            if (!read(p, FileLimit::kStringTable, e.bytes)) return Result<Package>::fail(why);
            entries.push_back(std::move(e));
        }
    }
    // The files are packed and opened again, so a folder yields the same kind of Package as a
    // packed level and no stage needs to know the difference.
    auto bytes = buildPackage(std::move(entries));
    if (!bytes) return Result<Package>::fail(dir.string() + ": " + bytes.error());
    return openPackage(bytes.value(), VerifyPolicy::trusted());
}

Result<std::unique_ptr<RoomRuntime>> loadRoomFromDirectory(const std::filesystem::path& dir,
                                                           RoomContext& ctx) {
    auto pkg = readLevelDirectory(dir);
    if (!pkg) return Result<std::unique_ptr<RoomRuntime>>::fail(pkg.error());
    return loadRoom(pkg.value(), ctx);
}

Result<std::unique_ptr<LevelRoot>> loadLevelFromDirectory(const std::filesystem::path& dir,
                                                          RoomContext& ctx) {
    auto pkg = readLevelDirectory(dir);
    if (!pkg) return Result<std::unique_ptr<LevelRoot>>::fail(pkg.error());
    return loadLevel(pkg.value(), ctx);
}

}  // namespace bv
