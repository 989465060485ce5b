// Saving and loading a whole record the size of a full save file (~50 KB).
// Goals: read and parse under 1 ms; serialise and write, fsyncs included,
// under 5 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/storage.h"
#include "runtime/value.h"

namespace {

// Builds the same record on each call, with no random values, so runs stay comparable: 100 levels
// holding 1200 items and 800 scenes in all.
bv::Value saveLikeRecord() {
    bv::Value levels = bv::Value::newMap();
    for (int l = 0; l < 100; ++l) {
        bv::Value level = bv::Value::newMap();
        level.put("solved", bv::Value(l % 3 != 0));
        level.put("bestTime", bv::Value(61.25 + l));
        level.put("hintsUsed", bv::Value(l % 4));
        bv::Value items = bv::Value::newList();
        // Numbering runs on across levels, so no name repeats: level 1 holds item_12 to item_23,
        // and the last is item_1199.
        for (int i = 0; i < 12; ++i) items.push(bv::Value("item_" + std::to_string(l * 12 + i)));
        level.put("items", items);
        bv::Value scenes = bv::Value::newList();
        for (int s = 0; s < 8; ++s) {
            bv::Value scene = bv::Value::newMap();
            scene.put("visited", bv::Value(true));
            scene.put("x", bv::Value(s * 0.125));
            // The shift goes from 0 to 7 + 19 = 26, so the numbers written range from one digit to
            // eight (67108864).
            scene.put("flags", bv::Value(int64_t(1) << (s + l % 20)));
            scenes.push(scene);
        }
        level.put("scenes", scenes);
        levels.put("level" + std::to_string(l), level);
    }
    bv::Value rec = bv::Value::newMap();
    rec.put("levels", levels);
    rec.put("coins", bv::Value(1250));
    rec.put("name", bv::Value("player one"));
    return rec;
}

// Owns a fresh temporary folder for one benchmark and removes it with its contents at the end of
// the scope.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bv_bench_XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        // mkdtemp replaces the X's in place and needs a terminated, writable string; the range
        // copied from the pattern brings no terminator.
        buf.push_back('\0');
        // If no folder could be made, path_ stays empty and the destructor has nothing to remove.
        if (mkdtemp(buf.data())) path_ = buf.data();
    }
    ~BenchDir() {
        // With an error code, a failed removal is reported there instead of being thrown out of
        // the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_RecordWrite(benchmark::State& state) {
    // Declared before the storage, so it is destroyed after it and the folder outlasts its user.
    BenchDir dir;
    bv::Storage storage(dir.path());
    bv::Value rec = saveLikeRecord();
    // Serialised once outside the timed loop, just to get the size for the throughput figures.
    size_t bytes = bv::toJson(rec).size();
    for (auto _ : state) {
        bv::Status st = storage.writeRecord("save", rec);
        if (!st) state.SkipWithError(st.error().c_str());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["record_bytes"] = double(bytes);
}
BENCHMARK(BM_RecordWrite)->Unit(benchmark::kMillisecond);

void BM_RecordRead(benchmark::State& state) {
    BenchDir dir;
    bv::Storage storage(dir.path());
    bv::Value rec = saveLikeRecord();
    // The write is untimed setup; each pass below reads back this one record.
    if (!storage.writeRecord("save", rec)) state.SkipWithError("could not write the record");
    size_t bytes = bv::toJson(rec).size();
    for (auto _ : state) {
        auto r = storage.readRecord("save");
        if (!r) state.SkipWithError(r.error().c_str());
        // Keeps the compiler from dropping the unused result. It is destroyed within the pass, so
        // freeing it is timed too.
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["record_bytes"] = double(bytes);
}
BENCHMARK(BM_RecordRead)->Unit(benchmark::kMillisecond);

// Parsing a flat list should grow linearly with its length.
void BM_ParseLongList(benchmark::State& state) {
    bv::Value list = bv::Value::newList();
    for (int64_t i = 0; i < state.range(0); ++i) list.push(bv::Value(i));
    // The text is ready before the loop, so the fit sees parsing alone.
    std::string json = bv::toJson(list);
    for (auto _ : state) {
        auto r = bv::parseJson(json);
        benchmark::DoNotOptimize(r);
    }
    state.SetComplexityN(state.range(0));
}
// Lengths are both ends and the powers of 8 between them: 1024, 4096, 32768, 262144 and 524288.
// The linear fit uses the N set above.
BENCHMARK(BM_ParseLongList)->RangeMultiplier(8)->Range(1 << 10, 1 << 19)->Complexity(benchmark::oN);

}  // namespace
