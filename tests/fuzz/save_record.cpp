// A main save file and a level-block file from outside (a copy from another
// device, a damaged disk): any bytes must restore into fields that hold only
// what they may, or be refused, and the game must run on from there.
//
// One shell runs on the home screen for the whole run; each input is put in
// place of both files (in memory: nothing reaches the disk) and read by the
// start-up's own open, over fields set back to their defaults first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/strings.h"
#include "shell/saved_fields.h"
#include "tests/fuzz/shell_env.h"

namespace {

struct Defaults {
    std::vector<std::pair<std::string, bv::Value>> fields;
    std::array<int64_t, 101> versions{};
    int64_t completed = 0;
};

void setBack(bv::ShellRoot& s, const Defaults& d) {
    // The same shell, so the same fields in the same order.
    static const std::vector<bv::SavedField> fields = bv::savedFields(s);
    std::string why;
    for (size_t i = 0; i < fields.size(); ++i) {
        // Lists and maps fresh each time: the restore shares them with the record.
        const bv::Value& v = d.fields[i].second;
        fields[i].set(v.isList() && v.size() == 0  ? bv::Value::newList()
                      : v.isMap() && v.size() == 0 ? bv::Value::newMap()
                                                   : v.deepCopy(),
                      why);
    }
    s.L = d.versions;
    s.levels_completed_totally = d.completed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return bv::fuzz::withoutLeakCheckPerInput(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bv::fuzz::ScratchDir scratch("save-record");
    static auto files = std::make_shared<bv::fuzz::MemoryFiles>();
    static Defaults defaults;
    static bv::fuzz::ShellEnv* env = [] {
        auto* e = new bv::fuzz::ShellEnv(scratch.path(), files);
        // The fields before any record is read: what every input starts from.
        for (const auto& f : bv::savedFields(*e->shell))
            defaults.fields.emplace_back(f.key, f.get().deepCopy());
        defaults.versions = e->shell->L;
        defaults.completed = e->shell->levels_completed_totally;
        if (e->shell->start()) e->clock.advance(71 * 1000 / 30 + 4100);  // to the home screen
        return e;
    }();
    bv::ShellRoot& s = *env->shell;
    if (s.position() < 10) return 0;
    const std::string dir = env->storage.dir() + "/";
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes as the main record and as the block of levels 1 to 20;
    // no last good copy, and the other blocks empty.
    files->files.clear();
    files->files[dir + "brisvane.conf"] = bytes;
    files->files[dir + "File1to20.conf"] = bytes;
    for (const char* empty :
         {"File21to40.conf", "File41to60.conf", "File61to80.conf", "File81to101.conf"})
        files->files[dir + empty] = "";
    setBack(s, defaults);
    s.openMainSaveFile();
    bv::strings().setCurrent(s.languge);
    s.CreateFile1to20();
    s.CreateFile21to40();
    s.CreateFile41to60();
    s.CreateFile61to80();
    s.CreateFile81to101();
    // The operations whose sums and casts read the restored numbers.
    s.key_converter_popup_VisibleFalse();
    s.CalculateCoinsSpent(25);
    for (int n : {1, 7, 20}) {
        s.ssst = n;
        s.handOverLevelRecord();
    }
    (void)bv::ShellRoot::keyText(s.NewTotalKeyCount);
    // The level select draws what was restored: marks, pages, opened levels.
    s.drawGridPage(int(s.Fframe));
    s.endOfFrame();
    // What the restore left for later runs now, and now and then what it
    // left for a moment later (the key converter's close), so nothing piles up.
    static int inputs = 0;
    env->clock.advance(++inputs % 64 == 0 ? 1600 : 0);
    while (s.saveNoticeShown()) s.saveNoticeClosed();
    if (s.totalCoins < 0 || s.totalCoins > bv::kMaxCoins) __builtin_trap();

    return 0;
}
