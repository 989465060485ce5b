// Verifying and opening a downloaded level: the signature check over the whole
// file plus reading every entry. Goal: well under 10 ms for a 2 MB package.
#include <benchmark/benchmark.h>

#include "runtime/package.h"

namespace {

std::string twoMegabyteSignedPackage(const bv::KeyPair& kp) {
    std::vector<bv::PackageEntry> entries;
    std::string body;
    for (int i = 0; body.size() < 32 * 1024; ++i)
        body += "[\"scene" + std::to_string(i) + "\", 1, \"obj_hit\", {\"wait\": 1}],\n";
    body.resize(32 * 1024);
    for (int i = 0; i < 64; ++i)
        entries.push_back({"data/table" + std::to_string(i) + ".json", bv::EntryKind::Data, body});
    auto built = bv::buildPackage(std::move(entries));
    auto signedBytes = bv::signPackage(built.value(), kp.secretKey);
    return signedBytes.value();
}

void BM_VerifyAndOpenSignedPackage(benchmark::State& state) {
    bv::KeyPair kp = bv::generateKeyPair();
    std::string bytes = twoMegabyteSignedPackage(kp);
    auto policy = bv::VerifyPolicy::requireKey(kp.publicKey);
    for (auto _ : state) {
        auto pkg = bv::openPackage(bytes, policy);
        if (!pkg) state.SkipWithError(pkg.error().c_str());
        benchmark::DoNotOptimize(pkg);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_VerifyAndOpenSignedPackage)->Unit(benchmark::kMillisecond);

// The same file trusted as shipped: the table and copies alone, for comparison.
void BM_OpenTrustedPackage(benchmark::State& state) {
    bv::KeyPair kp = bv::generateKeyPair();
    std::string bytes = twoMegabyteSignedPackage(kp);
    for (auto _ : state) {
        auto pkg = bv::openPackage(bytes, bv::VerifyPolicy::trusted());
        if (!pkg) state.SkipWithError(pkg.error().c_str());
        benchmark::DoNotOptimize(pkg);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_OpenTrustedPackage)->Unit(benchmark::kMillisecond);

}  // namespace
