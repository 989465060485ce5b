#pragma once
// The game's random source. Everything random goes through one of these so
// tests can make it predictable.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace bv {

class Random {
public:
    virtual ~Random() = default;
    virtual uint64_t next() = 0;
    // Uniform in [0, 1).
    double real() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform integer in [lo, hi] (inclusive); lo when hi < lo.
    int64_t range(int64_t lo, int64_t hi) {
        if (hi <= lo) return lo;
        uint64_t span = uint64_t(hi - lo) + 1;
        return lo + int64_t(next() % span);
    }
};

class SeededRandom : public Random {
public:
    explicit SeededRandom(uint64_t seed) : engine_(seed) {}
    uint64_t next() override { return engine_(); }

private:
    std::mt19937_64 engine_;
};

// Replays a fixed list of numbers (wrapping), for tests that need exact draws.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::vector<uint64_t> values) : values_(std::move(values)) {}
    uint64_t next() override { return values_.empty() ? 0 : values_[pos_++ % values_.size()]; }

private:
    std::vector<uint64_t> values_;
    size_t pos_ = 0;
};

std::unique_ptr<Random> makeSystemRandom();

}  // namespace bv
