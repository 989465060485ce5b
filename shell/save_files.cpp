// The main save record "brisvane.conf" and the five level-block files.
//
// What is written when: a change asks for a save (MainStorage for the main
// record, storeData1 for a level's block), and every save asked for within a
// frame is written once at its end; the running level's record is stored at
// the end of any frame that changed it. Going to the background and quitting
// write at once. Each write replaces its file atomically, and the main file's
// write keeps the file it replaces as the last good copy, "brisvane.conf.bak".
#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/clock.h"
#include "runtime/stage.h"
#include "runtime/storage.h"
#include "runtime/symbols.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

const char* kMainFile = "brisvane.conf";
constexpr int64_t kNoticeSettleMs = 1000;
const char* kMainCopy = "brisvane.conf.bak";

std::string gameKey(int64_t level) { return "Game" + std::to_string(level); }

// A record that holds a balance; anything else is no saved game.
bool holdsGame(const RecordRead& r) {
    return r.ok() && r.value.isMap() && r.value.has("tcoin");
}

// Why a read gave no saved game, for the log.
std::string whyNoGame(const RecordRead& r) {
    if (r.error == StorageError::Missing) return "it is missing";
    if (!r.ok()) return r.message;
    if (r.value.isNull()) return "it holds no record";
    if (!r.value.isMap()) return std::string("it holds ") + r.value.kindName() + ", not a record";
    return "its record holds no balance";
}

}  // namespace

// ---- main save file

// A file that gives no saved game but may hold something of one: kept under
// a name of its own, never written over.
void ShellRoot::moveAside(const std::string& name) {
    Storage& files = ctx_.storage;
    std::string aside = name + ".damaged";
    for (int n = 2; files.exists(aside) && n < 1000; ++n)
        aside = name + ".damaged-" + std::to_string(n);
    if (Status s = files.rename(name, aside); !s)
        log(name + " could not be moved aside: " + s.error());
}

void ShellRoot::openMainSaveFile() {
    sharedobj = Value::newMap();
    sharedobj.put("data", Value::newMap());
    sharedobj3 = Value::newMap();
    sharedobj3.put("data", Value::newMap());
    mainFileGood_ = false;
    Storage& files = ctx_.storage;
    RecordRead read = files.readRecordEx(kMainFile, FileLimit::kSaveRecord);
    if (holdsGame(read)) {
        mainFileGood_ = true;
        sharedobj3 = read.value;
        retriveDatas1(true);
        return;
    }
    // Whatever else the main file holds, the last good copy comes first: a
    // missing or emptied file is as much a loss as a damaged one.
    const bool nothing = read.error == StorageError::Missing || (read.ok() && read.value.isNull());
    const bool noBalance = read.ok() && read.value.isMap();
    const std::string why = whyNoGame(read);
    RecordRead copy = files.readRecordEx(kMainCopy, FileLimit::kSaveRecord);
    if (holdsGame(copy)) {
        // The file it replaces stays aside when it holds anything at all; the
        // copy itself is not touched until a good record is in the main file.
        if (!nothing) moveAside(kMainFile);
        log("save file gives no saved game (" + why + "); restored from " + kMainCopy);
        tellPlayer(SaveNotice::Restored);
        sharedobj3 = copy.value;
        retriveDatas1(true);
        return;
    }
    const bool copyThere = copy.error != StorageError::Missing;
    if (copyThere) {
        // A copy that cannot be used is kept aside as well, so that no save
        // of this run can write over what it may still hold.
        log(std::string("the last good copy ") + kMainCopy + " cannot be used (" + whyNoGame(copy) +
            ")");
        moveAside(kMainCopy);
    }
    if (nothing) {
        // Neither file holds a game: a first start.
        if (read.error == StorageError::Missing)
            if (Status s = files.writeEmpty(kMainFile); !s)
                log("cannot create the save file: " + s.error());
        if (copyThere) tellPlayer(SaveNotice::NotRestored);
        return;
    }
    if (noBalance) {
        // A record without a balance counts as no save: the file is emptied,
        // the record stays in memory and is written back by the next save.
        sharedobj3 = read.value;
        if (Status s = files.writeEmpty(kMainFile); !s) log("cannot empty the save file: " + s.error());
        if (copyThere) tellPlayer(SaveNotice::NotRestored);
        return;
    }
    // Damaged: kept aside for whoever wants to look at it, never written over.
    moveAside(kMainFile);
    log("save file damaged (" + why + ") and no good copy; starting from defaults");
    tellPlayer(SaveNotice::NotRestored);
}

void ShellRoot::MainStorage() {
    sharedobj3.put("tcoin", Value(totalCoins));
    mainPending_ = true;
    armSaveFlush();
}

void ShellRoot::armSaveFlush() {
    // The end of this frame, for a shell that no host calls endOfFrame on.
    if (flushArmed_) return;
    flushArmed_ = true;
    ctx_.clock.after(0, token_, [this] {
        flushArmed_ = false;
        flushSaves();
    });
}

void ShellRoot::writeMainFile() {
    // Balances stay where the restore takes them back.
    totalCoins = std::clamp<int64_t>(totalCoins, 0, kMaxCoins);
    if (!std::isfinite(NewTotalKeyCount)) NewTotalKeyCount = 0;
    NewTotalKeyCount = std::clamp(NewTotalKeyCount, 0.0, kMaxKeys);
    sharedobj3.put("tcoin", Value(totalCoins));
    bool kept = false;
    Status s = ctx_.storage.writeBytesKeepingCopy(kMainFile, toJson(sharedobj3), kMainCopy,
                                                  mainFileGood_, &kept);
    if (!s) {
        log("the save file was not written: " + s.error());
        saveFailed();
        return;
    }
    if (mainFileGood_ && !kept) log(std::string("the last good copy was not kept as ") + kMainCopy);
    mainFileGood_ = true;
}

void ShellRoot::flushSaves() {
    // Blocks first: at start-up they win over the copies in the main record.
    for (int b = 0; b < 5; ++b) {
        if (!(blocksPending_ & (1u << b))) continue;
        blocksPending_ &= ~(1u << b);
        writeBlock(b);
    }
    if (mainPending_) {
        mainPending_ = false;
        writeMainFile();
    }
}

void ShellRoot::endOfFrame() {
    if (MainRefMc && positionLabel() == "game page" && Value::changeCount() != seenChanges_) {
        seenChanges_ = Value::changeCount();
        RoomClip& room = MainRefMc->gameMc();
        if (room.hasSaveHolder()) {
            Value data = room.saveData();
            if (data.isMap() && (storedLevel_ != ssst || toJson(data) != storedLevelJson_))
                storeData1(&data);
        }
    }
    flushSaves();
    if (homeSince_ < 0 && position() >= 10) homeSince_ = ctx_.clock.now();
    showNextSaveNotice();
}

void ShellRoot::saveFailed() {
    if (saveFailureTold_) return;
    saveFailureTold_ = true;
    tellPlayer(SaveNotice::CannotSave);
}

// ---- what the player is told

void ShellRoot::tellPlayer(SaveNotice notice) {
    notices_.push_back(notice);
    showNextSaveNotice();
}

bool ShellRoot::saveNoticeShown() const {
    return panel("save_notice_popup")->visible();
}

void ShellRoot::showNextSaveNotice() {
    // From the home screen on: the start-up screens pass by on their own.
    if (notices_.empty() || position() < 10) return;
    VisualPtr pop = view_ ? view_->child("save_notice_popup") : nullptr;
    if (!pop) {
        // Art without the note: the log is all there is.
        log("the save notice cannot be shown: the shell's art has no save_notice_popup");
        notices_.clear();
        return;
    }
    if (pop->visible()) return;
    // The home screen opens popups of its own in its first moments (the
    // beginner question, the day's gift); the note lets them come first.
    const int64_t now = ctx_.clock.now();
    if (homeSince_ < 0) homeSince_ = now;
    if (now - homeSince_ < kNoticeSettleMs) {
        if (!noticeWaitArmed_) {
            noticeWaitArmed_ = true;
            ctx_.clock.after(kNoticeSettleMs - (now - homeSince_), token_, [this] {
                noticeWaitArmed_ = false;
                showNextSaveNotice();
            });
        }
        return;
    }
    // Never over another popup on the screen: it waits its turn (the frame
    // that closes the other one shows it). A slide-in resting off the screen
    // and an empty layer do not count.
    const Rect screen{0, 0, Stage::kWidth, Stage::kHeight};
    for (const VisualPtr& v : view_->children())
        if (v != pop && v->visible() && v->symbol() && v->symbol()->name.rfind("Shell_", 0) == 0 &&
            v->bounds().intersects(screen))
            return;
    SaveNotice shown = notices_.front();
    struct Text {
        const char* name;
        SaveNotice notice;
    };
    for (const Text& t : {Text{"txt1", SaveNotice::Restored}, Text{"txt2", SaveNotice::NotRestored},
                          Text{"txt3", SaveNotice::CannotSave}})
        if (VisualPtr v = pop->child(t.name)) {
            v->gotoAndStop(languge);
            v->setVisible(t.notice == shown);
        }
    if (VisualPtr title = pop->child("title")) title->gotoAndStop(languge);
    if (VisualPtr ok = pop->child("ok_btn")) {
        if (VisualPtr label = ok->child("txt")) label->gotoAndStop(languge);
        ok->on(EventType::Tap, "saveNoticeClosed", [this](Event&) { saveNoticeClosed(); });
    }
    pop->setVisible(true);
}

void ShellRoot::saveNoticeClosed() {
    ClickSoundFun();
    panel("save_notice_popup")->setVisible(false);
    if (!notices_.empty()) notices_.erase(notices_.begin());
    showNextSaveNotice();
}

namespace {

// The record's keys of the numbered families, found in one pass over the
// record rather than a look-up per level: "L<N>" and the two older
// one-key-per-level forms, N from 1 to 100 written without leading zeros.
struct NumberedKeys {
    std::array<Value, 101> versions;
    std::array<bool, 101> entered{}, walkthrough{};
};

int levelAfter(const std::string& key, std::string_view prefix) {
    if (key.size() <= prefix.size() || key.size() > prefix.size() + 3 ||
        key.compare(0, prefix.size(), prefix) != 0 || key[prefix.size()] == '0')
        return 0;
    int n = 0;
    for (size_t i = prefix.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return 0;
        n = n * 10 + (key[i] - '0');
    }
    return n <= 100 ? n : 0;
}

NumberedKeys numberedKeys(const Value& rec) {
    NumberedKeys keys;
    if (!rec.isMap()) return keys;
    for (const auto& [k, v] : *rec.map()) {
        if (!v.isPresent()) continue;
        if (int n = levelAfter(k, "L"))
            keys.versions[size_t(n)] = v;
        else if (int m = levelAfter(k, "isAllreadyEnter_level_"))
            keys.entered[size_t(m)] = true;
        else if (int w = levelAfter(k, "isWalkthroughEnabled_level_id_"))
            keys.walkthrough[size_t(w)] = true;
    }
    return keys;
}

}  // namespace

void ShellRoot::retriveDatas1(bool fromStartup) {
    dropRetiredKeys(sharedobj3);
    const Value rec = sharedobj3;
    const NumberedKeys numbered = numberedKeys(rec);
    auto fields = savedFields(*this);
    auto copy = [&](const SavedField& f) {
        Value v = rec.get(f.key);
        if (!v.isPresent()) return false;
        std::string why;
        bool taken = f.set(v, why);
        if (!taken)
            log("saved " + f.key + " refused (" + why + "); it keeps its default");
        else if (!why.empty())
            log("saved " + f.key + ": " + why);
        return taken;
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
        // Written as decimal text; at most the 100 levels there are.
        const std::string& t = v.asText();
        bool digits = !t.empty() && t.size() < 10 &&
                      std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        int64_t n = digits ? std::stoll(t) : v.isInt() ? v.asInt() : -1;
        if (n >= 0 && n <= 100)
            levels_completed_totally = n;
        else
            log("saved levels_completed_totally refused (not a count of levels); it keeps its "
                "default");
    }
    // 2. File versions of the levels.
    for (int n = 1; n <= 100; ++n) {
        const Value& v = numbered.versions[size_t(n)];
        if (!v.isPresent()) continue;
        if (v.isInt() && v.asInt() >= 1 && v.asInt() <= 1'000'000'000)
            L[size_t(n)] = v.asInt();
        else
            log("saved L" + std::to_string(n) + " refused (not a version)");
    }
    // 3. Block copies (the block files replace them again at start-up).
    for (int b = 0; b < 5; ++b) copyKey(blockMapName(b));
    // 4. The completion map: the same map, not a copy.
    if (Value c = rec.get("completed"); c.isPresent()) {
        if (c.isMap())
            sharedobj.put("data", c);
        else
            log("saved completed refused (not a map)");
    }
    // 5. Levels entered, or the older one-key-per-level form.
    if (!copyKey("isAllreadyEnter_level") && !rec.get("isAllreadyEnter_level").isPresent()) {
        isAllreadyEnter_level.push(Value(0));
        for (int n = 1; n <= 100; ++n)
            if (numbered.entered[size_t(n)]) isAllreadyEnter_level.push(Value(n));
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
            if (numbered.walkthrough[size_t(n)]) arrWalkthroughEnabled.set(size_t(n), Value(n));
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

namespace {

// A level's save record is a flat map of flags, counts, texts and inventory
// slots (short lists); this much nesting is far beyond any, and a deeper or
// other value is damage, not a record.
constexpr int kMaxLevelRecordDepth = 8;

bool nestsWithin(const Value& v, int depth) {
    if (!v.isList() && !v.isMap()) return true;
    if (depth <= 0) return false;
    if (v.isList()) {
        for (const Value& e : *v.list())
            if (!nestsWithin(e, depth - 1)) return false;
        return true;
    }
    for (const auto& [k, e] : *v.map())
        if (!nestsWithin(e, depth - 1)) return false;
    return true;
}

bool levelRecordFits(const Value& v) {
    return v.isMap() && nestsWithin(v, kMaxLevelRecordDepth);
}

}  // namespace

void ShellRoot::readBlock(int block) {
    Value& map = blockMap(block);
    map = Value::newMap();
    const char* file = blockFileName(block);
    Storage& files = ctx_.storage;
    RecordRead read = files.readRecordEx(file, FileLimit::kSaveRecord);
    Value copy = sharedobj3.get(blockMapName(block));
    if (!copy.isMap()) copy = Value();
    if (read.ok() && read.value.isMap()) {
        map = read.value;
        // An entry that is not a level's record is damage like a damaged
        // file: the copy in the main record has that level as of its last save.
        std::vector<std::string> damaged;
        for (const auto& [k, e] : *map.map())
            if (k.rfind("Game", 0) == 0 && e.isPresent() && !levelRecordFits(e))
                damaged.push_back(k);
        for (const std::string& k : damaged) {
            Value kept = copy.get(k);
            std::string what = std::string(file) + " holds no record of " + k;
            if (levelRecordFits(kept)) {
                map.put(k, kept);
                log(what + "; using its copy in the save record");
            } else {
                map.erase(k);
                log(what + " and the save record no copy; that level starts afresh");
            }
        }
        // The record's copy is this block from now on, so it never lags
        // behind the file (the copy stands in for a file lost later).
        if (map.size() > 0 || sharedobj3.has(blockMapName(block)))
            sharedobj3.put(blockMapName(block), map);
        return;
    }
    if (read.error == StorageError::Missing) {
        if (Status s = files.writeEmpty(file); !s)
            log(std::string("cannot create ") + file + ": " + s.error());
    }
    // Missing, empty or damaged: the copy in the main record holds these
    // levels' progress as of its last save, which beats starting afresh.
    if (copy.size() > 0) {
        map = copy;
        log(std::string(file) +
            (read.ok() ? " holds no block" : " unreadable (" + read.message + ")") +
            "; using its copy in the save record");
    } else if (!read.ok() && read.error != StorageError::Missing) {
        log(std::string(file) + " unreadable (" + read.message + "); its levels start afresh");
    }
}

void ShellRoot::CreateFile1to20() { readBlock(0); }
void ShellRoot::CreateFile21to40() { readBlock(1); }
void ShellRoot::CreateFile41to60() { readBlock(2); }
void ShellRoot::CreateFile61to80() { readBlock(3); }
void ShellRoot::CreateFile81to101() { readBlock(4); }

Status ShellRoot::writeBlock(int block) {
    Status s = ctx_.storage.writeRecord(blockFileName(block), blockMap(block));
    if (!s) {
        log(std::string(blockFileName(block)) + " was not written: " + s.error());
        saveFailed();
    }
    return s;
}

void ShellRoot::rangeWriter(int block, const Value* record) {
    if (record && record->isMap()) {
        setGame(ssst, *record);
        blockMap(block).put(gameKey(ssst), *record);
        storedLevel_ = ssst;
        storedLevelJson_ = toJson(*record);
    }
    blocksPending_ |= 1u << block;
    armSaveFlush();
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
    // Completed or not: the copy follows its block, emptied records and
    // replays included, so a lost block file never brings back an old game.
    sharedobj3.put(blockMapName(block), blockMap(block));
}

void ShellRoot::handOverLevelRecord() {
    int block = blockOf(ssst);
    if (block < 0) return;
    Value stored = blockMap(block).get(gameKey(ssst));
    if (stored.isPresent() && !levelRecordFits(stored))
        log("the stored record of level " + std::to_string(ssst) + " is damaged; it starts afresh");
    setGame(ssst, levelRecordFits(stored) ? stored : Value::newMap());
    // What storage holds for the level: a record like it needs no store.
    storedLevel_ = ssst;
    storedLevelJson_ = toJson(Game(ssst));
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
