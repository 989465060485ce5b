// A whole save as a player's action makes it, through the shell: the level's
// record into its block file, then the main save record, each written
// atomically. With one level record and with all hundred, against the floor
// of one atomic write of 50 KB (temporary file, fsync, rename, fsync of the
// directory) measured in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/core/host.h"
#include "bench/ratios.h"
#include "runtime/storage.h"
#include "shell/shell_root.h"

namespace {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bv_bench_XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A level's save record as the room engine keeps it: its mirrored fields,
// thirty inventory slots, where the player is.
bv::Value levelRecord(int level) {
    bv::Value r = bv::Value::newMap();
    for (int i = 1; i <= 40; ++i) {
        std::string n = std::to_string(i);
        r.put("open" + n, bv::Value(i % 3 == 0));
        if (i % 4 == 0) r.put("obj_taken" + n, bv::Value(true));
    }
    for (int s = 1; s <= 30; ++s) {
        bv::Value slot = bv::Value::newList();
        if (s <= 6) {
            slot.push(bv::Value(true));
            slot.push(bv::Value(int64_t(s)));
            slot.push(bv::Value(int64_t(level * 10 + s)));
            slot.push(bv::Value(int64_t(1 + s % 3)));
        }
        r.put("inv" + std::to_string(s), slot);
    }
    r.put("currentlabel", bv::Value("main" + std::to_string(1 + level % 8)));
    r.put("saved", bv::Value("saved"));
    return r;
}

void BM_WholeSave(benchmark::State& state) {
    TempDir dir;
    bv::HostOptions o;
    o.headless = true;
    o.storageDir = dir.path() + "/storage";
    bv::Host host(o);
    if (bv::Status s = host.start(); !s) return state.SkipWithError(s.error().c_str());
    host.clock().advance(8000);  // the boot chain done, as in play
    bv::ShellRoot* shell = host.shell();
    if (!shell) return state.SkipWithError("no shell");
    const int64_t levels = state.range(0);
    for (int64_t l = levels; l >= 1; --l) {
        bv::Value r = levelRecord(int(l));
        shell->ssst = l;
        shell->storeData1(&r);
    }
    shell->MainStorage();
    shell->flushSaves();
    bv::Value record = levelRecord(1);
    int64_t bytes = 0;
    for (const char* f : {"brisvane.conf", "File1to20.conf"}) {
        std::error_code ec;
        bytes += int64_t(std::filesystem::file_size(o.storageDir + "/" + f, ec));
    }
    for (auto _ : state) {
        record.put("currentlabel", bv::Value(state.iterations() % 2 ? "main1" : "main2"));
        shell->storeData1(&record);
        shell->MainStorage();
        shell->endOfFrame();  // where the frame writes what it asked for
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WholeSave)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_AtomicWrite50K(benchmark::State& state) {
    TempDir dir;
    bv::Storage storage(dir.path());
    std::string bytes(50 * 1024, 'x');
    for (auto _ : state) {
        bytes[0] = char('a' + state.iterations() % 26);
        if (bv::Status s = storage.writeBytes("save", bytes); !s)
            return state.SkipWithError(s.error().c_str());
    }
}
BENCHMARK(BM_AtomicWrite50K)->Unit(benchmark::kMillisecond);

BENCH_RATIO("BM_WholeSave/1", "BM_AtomicWrite50K", "");
BENCH_RATIO("BM_WholeSave/100", "BM_AtomicWrite50K", "");

}  // namespace
