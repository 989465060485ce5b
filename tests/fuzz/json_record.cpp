// Records and save files are read from storage and from the network, so the
// JSON reader sees arbitrary bytes. Whatever it accepts must write back and
// read again to the same value, and the second writing must match the first.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto first = bv::parseJson(text);
    if (!first) {
        if (first.error().empty()) __builtin_trap();
        return 0;
    }
    for (bool pretty : {false, true}) {
        std::string written = bv::toJson(first.value(), pretty);
        auto again = bv::parseJson(written);
        if (!again) __builtin_trap();
        if (again.value() != first.value()) __builtin_trap();
        if (bv::toJson(again.value(), pretty) != written) __builtin_trap();
    }
    return 0;
}
