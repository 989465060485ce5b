/*
 * Seeds a repeatable generator from std::random_device.
 */
#include "runtime/random.h"

namespace bv {

std::unique_ptr<Random> makeSystemRandom() {
    std::random_device rd;
    // Widened first, as shifting a 32-bit draw by 32 is undefined.
    uint64_t seed = (uint64_t(rd()) << 32) ^ rd();
    return std::make_unique<SeededRandom>(seed);
}

}  // namespace bv
