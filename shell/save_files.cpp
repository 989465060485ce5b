// The main save record "brisvane.conf" and the five level-block files.
#include <algorithm>

#include "runtime/storage.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

const char* kMainFile = "brisvane.conf";

std::string gameKey(int64_t level) { return "Game" + std::to_string(level); }

}  // namespace

// ---- main save file

void ShellRoot::openMainSaveFile() {
    sharedobj = Value::newMap();
    sharedobj.put("data", Value::newMap());
    sharedobj3 = Value::newMap();
    sharedobj3.put("data", Value::newMap());
    Storage& files = ctx_.storage;
    if (!files.exists(kMainFile)) {
        if (Status s = files.writeEmpty(kMainFile); !s) log("cannot create the save file: " + s.error());
        return;
    }
    RecordRead read = files.readRecordEx(kMainFile);
    if (!read.ok()) {
        // An unreadable file keeps the defaults; the next save replaces it.
        log("save file unreadable, starting from defaults: " + read.message);
        return;
    }
    if (read.value.isNull()) return;  // an empty file holds no record
    if (!read.value.isMap()) {
        log("save file holds no record, starting from defaults");
        return;
    }
    sharedobj3 = read.value;
    if (sharedobj3.has("tcoin")) {
        retriveDatas1(true);
    } else {
        // A record without a balance counts as no save: the file is emptied,
        // the record stays in memory and is written back by the next save.
        if (Status s = files.writeEmpty(kMainFile); !s) log("cannot empty the save file: " + s.error());
    }
}

void ShellRoot::MainStorage() {
    sharedobj3.put("tcoin", Value(totalCoins));
    if (Status s = ctx_.storage.writeRecord(kMainFile, sharedobj3); !s)
        log("the save file was not written: " + s.error());
}

void ShellRoot::retriveDatas1(bool fromStartup) {
    const Value rec = sharedobj3;
    auto fields = savedFields(*this);
    auto copy = [&](const SavedField& f) {
        Value v = rec.get(f.key);
        if (!v.isPresent()) return false;
        std::string why;
        if (!f.set(v, why)) {
            log("saved " + f.key + " ignored (" + why + "); it keeps its default");
            return false;
        }
        return true;
    };
    auto copyKey = [&](const char* key) {
        if (const SavedField* f = findSavedField(fields, key)) return copy(*f);
        return false;
    };
    auto put = [&](const char* key) {
        if (const SavedField* f = findSavedField(fields, key)) sharedobj3.put(key, f->get());
    };

    // 1. Every key of the table without a step of its own.
    for (const auto& f : fields)
        if (f.general) copy(f);
    if (Value v = rec.get("levels_completed_totally"); v.isPresent()) {
        // Written as decimal text.
        const std::string& t = v.asText();
        bool digits = !t.empty() && t.size() < 10 &&
                      std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits)
            levels_completed_totally = std::stoll(t);
        else if (v.isInt())
            levels_completed_totally = v.asInt();
        else
            log("saved levels_completed_totally ignored (not a number); it keeps its default");
    }
    // 2. File versions of the levels.
    for (int n = 1; n <= 100; ++n) {
        Value v = rec.get("L" + std::to_string(n));
        if (!v.isPresent()) continue;
        if (v.isInt())
            L[size_t(n)] = v.asInt();
        else
            log("saved L" + std::to_string(n) + " ignored (not an integer)");
    }
    // 3. Block copies (the block files replace them again at start-up).
    for (int b = 0; b < 5; ++b) copyKey(blockMapName(b));
    // 4. The completion map: the same map, not a copy.
    if (Value c = rec.get("completed"); c.isPresent()) {
        if (c.isMap())
            sharedobj.put("data", c);
        else
            log("saved completed ignored (not a map)");
    }
    // 5. Levels entered, or the older one-key-per-level form.
    if (!copyKey("isAllreadyEnter_level") && !rec.get("isAllreadyEnter_level").isPresent()) {
        isAllreadyEnter_level.push(Value(0));
        for (int n = 1; n <= 100; ++n)
            if (rec.has("isAllreadyEnter_level_" + std::to_string(n))) isAllreadyEnter_level.push(Value(n));
        put("isAllreadyEnter_level");
    }
    // 6. Playable levels, filled once per installation from the entered ones.
    copyKey("LevelOpenedArr");
    copyKey("ArrayChecked1");
    if (!ArrayChecked1) {
        for (int n = 1; n <= 100; ++n)
            if (listHolds(isAllreadyEnter_level, n) && !listHolds(LevelOpenedArr, n))
                LevelOpenedArr.push(Value(n));
        put("LevelOpenedArr");
        ArrayChecked1 = true;
        put("ArrayChecked1");
    }
    // 7. Paid hints: copied, or the running value put in.
    for (const char* key : {"SarrShownHint", "ZSarrShownHint", "hintvar"}) {
        if (!rec.get(key).isPresent())
            put(key);
        else
            copyKey(key);
    }
    // 8. Paid walkthroughs, or the older one-key-per-level form.
    if (!copyKey("arrWalkthroughEnabled") && !rec.get("arrWalkthroughEnabled").isPresent()) {
        arrWalkthroughEnabled.set(0, Value(0));
        for (int n = 1; n <= 100; ++n)
            if (rec.has("isWalkthroughEnabled_level_id_" + std::to_string(n)))
                arrWalkthroughEnabled.set(size_t(n), Value(n));
        put("arrWalkthroughEnabled");
    }
    // 9. The balance.
    copyKey("tcoin");
    // 10. Language and sound settings only at start-up: an adopted cloud copy
    // keeps the running ones.
    if (fromStartup)
        for (const char* key : {"dummyLang", "languge", "str3", "bgsoundoff", "effectsoundoff"}) copyKey(key);
    if (fromStartup) languageFieldsInStep();
    // 11. Displays, record and save.
    guarded("updateCoins", [this] { updateCoins(); });
}

// ---- level-block files

int ShellRoot::blockOf(int64_t level) {
    if (level >= 1 && level <= 20) return 0;
    if (level >= 21 && level <= 40) return 1;
    if (level >= 41 && level <= 60) return 2;
    if (level >= 61 && level <= 80) return 3;
    if (level >= 81 && level <= 100) return 4;
    return -1;
}

const char* ShellRoot::blockFileName(int block) {
    static const char* names[] = {"File1to20.conf", "File21to40.conf", "File41to60.conf",
                                  "File61to80.conf", "File81to101.conf"};
    return names[block];
}

const char* ShellRoot::blockMapName(int block) {
    static const char* names[] = {"Object1to20", "Object21to40", "Object41to60", "Object61to80",
                                  "Object81to101"};
    return names[block];
}

Value& ShellRoot::blockMap(int block) {
    switch (block) {
        case 0: return Object1to20;
        case 1: return Object21to40;
        case 2: return Object41to60;
        case 3: return Object61to80;
        default: return Object81to101;
    }
}

void ShellRoot::readBlock(int block) {
    Value& map = blockMap(block);
    map = Value::newMap();
    const char* file = blockFileName(block);
    Storage& files = ctx_.storage;
    if (!files.exists(file)) {
        if (Status s = files.writeEmpty(file); !s) log(std::string("cannot create ") + file + ": " + s.error());
        return;
    }
    RecordRead read = files.readRecordEx(file);
    if (read.ok() && read.value.isNull()) return;  // empty: no block yet
    if (read.ok() && read.value.isMap()) {
        map = read.value;
        return;
    }
    // A damaged block file: the copy in the main record is better than nothing.
    Value copy = sharedobj3.get(blockMapName(block));
    if (copy.isMap()) {
        map = copy;
        log(std::string(file) + " unreadable; using its copy in the save record");
    } else {
        log(std::string(file) + " unreadable; its levels start afresh");
    }
}

void ShellRoot::CreateFile1to20() { readBlock(0); }
void ShellRoot::CreateFile21to40() { readBlock(1); }
void ShellRoot::CreateFile41to60() { readBlock(2); }
void ShellRoot::CreateFile61to80() { readBlock(3); }
void ShellRoot::CreateFile81to101() { readBlock(4); }

Status ShellRoot::writeBlock(int block) {
    Status s = ctx_.storage.writeRecord(blockFileName(block), blockMap(block));
    if (!s) log(std::string(blockFileName(block)) + " was not written: " + s.error());
    return s;
}

void ShellRoot::rangeWriter(int block, const Value* record) {
    if (record && record->isMap()) {
        setGame(ssst, *record);
        blockMap(block).put(gameKey(ssst), *record);
    }
    writeBlock(block);
}

void ShellRoot::Object1to20_storeData1(const Value* r) { rangeWriter(0, r); }
void ShellRoot::Object21to40_storeData21(const Value* r) { rangeWriter(1, r); }
void ShellRoot::Object41to60_storeData41(const Value* r) { rangeWriter(2, r); }
void ShellRoot::Object61to80_storeData61(const Value* r) { rangeWriter(3, r); }
void ShellRoot::Object81to101_storeData81(const Value* r) { rangeWriter(4, r); }

void ShellRoot::storeData1(const Value* record) {
    if (!record || !record->isMap()) return;
    switch (blockOf(ssst)) {
        case 0: Object1to20_storeData1(record); break;
        case 1: Object21to40_storeData21(record); break;
        case 2: Object41to60_storeData41(record); break;
        case 3: Object61to80_storeData61(record); break;
        case 4: Object81to101_storeData81(record); break;
        default:
            log("a level record for level " + std::to_string(ssst) + " has no block; not stored");
            return;
    }
    WriteGameData();
}

void ShellRoot::WriteGameData() {
    if (position() < 10 || ssst == 0) return;
    int block = blockOf(ssst);
    if (block < 0) return;
    Value done = completedMap();
    if (done.isMap() && done.has(gameKey(ssst))) return;
    sharedobj3.put(blockMapName(block), blockMap(block));
}

void ShellRoot::handOverLevelRecord() {
    int block = blockOf(ssst);
    if (block < 0) return;
    Value stored = blockMap(block).get(gameKey(ssst));
    setGame(ssst, stored.isMap() ? stored : Value::newMap());
}

Value ShellRoot::Game(int64_t level) const {
    if (level < 1 || level > 100) return {};
    return games_[size_t(level)];
}

void ShellRoot::setGame(int64_t level, Value record) {
    if (level < 1 || level > 100) return;
    games_[size_t(level)] = std::move(record);
}

}  // namespace bv
