#include "room/loader.h"

#include <functional>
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
    std::function<void(const std::shared_ptr<const Symbol>&)> add =
        [&](const std::shared_ptr<const Symbol>& s) {
            if (!s || s->library != id || f.symbols.count(s->name)) return;
            f.symbols[s->name] = s;
            for (const auto& p : s->children) {
                if (!p.name.empty()) f.instances.insert(p.name);
                add(p.symbol);
            }
        };
    Value syms = library.get("symbols");
    if (syms.isMap())
        for (const auto& [name, v] : *syms.map()) add(classes.symbol(name));
    for (const auto& n : classes.soundNames(id)) f.sounds.insert(n);
    return f;
}

}  // namespace

Result<std::unique_ptr<RoomRuntime>> loadRoom(const Package& package, RoomContext& ctx) {
    using R = Result<std::unique_ptr<RoomRuntime>>;
    const PackageEntry* levelEntry = package.find("level.json");
    const PackageEntry* libEntry = package.find("library.json");
    if (!levelEntry) return refuse<std::unique_ptr<RoomRuntime>>("the package has no level.json");
    if (!libEntry) return refuse<std::unique_ptr<RoomRuntime>>("the package has no library.json");
    auto levelJson = parseJson(levelEntry->bytes);
    if (!levelJson) return R::fail("level.json: " + levelJson.error());
    auto libJson = parseJson(libEntry->bytes);
    if (!libJson) return R::fail("library.json: " + libJson.error());
    if (!levelJson->isMap()) return R::fail("level.json: expected a JSON object");

    std::string id = levelJson->get("id").asText();
    if (id.empty()) {
        Value n = levelJson->get("level");
        if (!n.isInt()) return R::fail("level.json: level: expected the level number");
        id = "level" + std::to_string(n.asInt());
    }
    if (ctx.classes.hasLibrary(id))
        return R::fail("library.json: a level with id " + id + " is already loaded");
    if (Status s = ctx.classes.loadLibrary(id, libJson.value()); !s)
        return R::fail("library.json: " + s.error());

    std::vector<std::string> defined;
    auto undo = [&] {
        for (const auto& n : defined) ctx.sound.undefine(n);
        ctx.classes.unloadLibrary(id);
    };
    for (const auto& name : ctx.classes.soundNames(id)) {
        if (Status s = defineSound(ctx.sound, name, ctx.classes.soundRecipe(name)); !s) {
            undo();
            return R::fail("library.json: sounds." + name + ": " + s.error());
        }
        defined.push_back(name);
    }

    LibraryFacts lib = facts(ctx.classes, libJson.value(), id);
    SoundSystem* sound = &ctx.sound;
    lib.engineSound = [sound](const std::string& n) { return sound->has("fx_" + n); };
    Value levelValue = levelJson.value();
    if (!levelValue.has("id")) {
        levelValue = levelValue.deepCopy();
        levelValue.put("id", Value(id));
    }
    auto def = parseLevel(levelValue, lib);
    if (!def) {
        undo();
        return R::fail(def.error());
    }

    // Picture scripts are checked now, so none can fail in play; every
    // fault is reported at once.
    RoomRuntime::Scripts scripts;
    std::string faults;
    for (const auto& [name, sym] : lib.symbols) {
        for (const auto& [frame, actions] : sym->actions) {
            auto steps =
                parseActions(actions, def.value(), lib,
                             "library.json: symbols." + name + ".actions." + std::to_string(frame));
            if (!steps)
                faults += (faults.empty() ? "" : "\n") + steps.error();
            else
                scripts[{sym.get(), frame}] = steps.value();
        }
    }
    if (!faults.empty()) {
        undo();
        return R::fail(faults);
    }

    // Texts of the level's localised symbols.
    std::vector<std::pair<std::string, Value>> tables;
    for (const auto& e : package.entries()) {
        if (e.name.rfind("strings/", 0) != 0) continue;
        std::string file = e.name.substr(8);
        std::string lang = file.size() > 5 && file.substr(file.size() - 5) == ".json"
                               ? file.substr(0, file.size() - 5)
                               : "";
        if (!isLanguageId(lang)) {
            undo();
            return R::fail(e.name + ": not a language of the game");
        }
        auto t = parseJson(e.bytes);
        if (!t || !t->isMap()) {
            undo();
            return R::fail(e.name + ": " + (t ? std::string("expected {key: text}") : t.error()));
        }
        for (const auto& [k, v] : *t->map()) {
            if (!v.isText()) {
                undo();
                return R::fail(e.name + ": " + k + ": expected a text");
            }
        }
        tables.push_back({lang, t.value()});
    }
    for (const auto& [lang, t] : tables)
        for (const auto& [k, v] : *t.map()) strings().set(lang, k, v.asText());

    return std::make_unique<RoomRuntime>(ctx, std::move(def.value()), std::move(scripts));
}

Result<std::unique_ptr<LevelRoot>> loadLevel(const Package& package, RoomContext& ctx) {
    auto r = loadRoom(package, ctx);
    if (!r) return Result<std::unique_ptr<LevelRoot>>::fail(r.error());
    return std::unique_ptr<LevelRoot>(std::move(r.value()));
}

Result<Package> readLevelDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return Result<Package>::fail(dir.string() + ": not a folder");
    // Each file within the limit of its kind, refused before it is read.
    std::string why;
    auto read = [&why](const std::filesystem::path& p, size_t limit, std::string& out) {
        FileRead f = readFileWithin(p.string(), limit);
        out = std::move(f.bytes);
        why = f.error == StorageError::Missing ? p.string() + ": cannot be read" : f.message;
        return f.ok();
    };
    std::vector<PackageEntry> entries;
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
        for (const auto& id : languageIds()) {
            std::filesystem::path p = strings / (id + ".json");
            if (!std::filesystem::exists(p, ec)) continue;
            PackageEntry e;
            e.name = "strings/" + id + ".json";
            if (!read(p, FileLimit::kStringTable, e.bytes)) return Result<Package>::fail(why);
            entries.push_back(std::move(e));
        }
    }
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
