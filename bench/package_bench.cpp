// Verifying and opening a downloaded level: the signature check over the whole
// file plus reading every entry. Goal: well under 10 ms for a 2 MB package,
// and little more than the floor: libsodium's own Ed25519 check of 2 MB,
// measured in the same run.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include "bench/ratios.h"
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

// The floor: one detached Ed25519 signature checked over 2 MB.
void BM_Ed25519Verify2MB(benchmark::State& state) {
    if (sodium_init() < 0) return state.SkipWithError("libsodium did not start");
    bv::KeyPair kp = bv::generateKeyPair();
    std::string bytes = twoMegabyteSignedPackage(kp);
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(bytes.data()),
                         bytes.size(), kp.secretKey.bytes.data());
    for (auto _ : state) {
        int bad =
            crypto_sign_verify_detached(sig, reinterpret_cast<const unsigned char*>(bytes.data()),
                                        bytes.size(), kp.publicKey.bytes.data());
        if (bad) state.SkipWithError("the signature did not verify");
        benchmark::DoNotOptimize(bad);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_Ed25519Verify2MB)->Unit(benchmark::kMillisecond);

BENCH_RATIO("BM_VerifyAndOpenSignedPackage", "BM_Ed25519Verify2MB", "");

}  // namespace
