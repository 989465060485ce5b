// Replies of the network from outside: the level version list and the
// online-level count (XML), the server's date and the country lookup. The
// first byte picks the reader; any bytes must be taken or refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/shell_env.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return bv::fuzz::withoutLeakCheckPerInput(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bv::fuzz::ScratchDir scratch("shell-replies");
    const std::string& dir = scratch.path();
    static bv::fuzz::ShellEnv* env = [&] {
        auto* e = new bv::fuzz::ShellEnv(dir);
        if (!e->shell->start()) return e;
        e->clock.advance(71 * 1000 / 30 + 4100);  // to the home screen
        return e;
    }();
    if (size == 0) return 0;
    bv::ShellRoot& s = *env->shell;
    std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0: s.LevelUpdatecheck(body); break;
        case 1: s.onlinelevelXMLPRocessNew(body); break;
        case 2: s.htmlLoaded(body); break;
        case 3: s.htmlLoaded1(body); break;
        case 4: s.onGeoComplete(body); break;
    }
    env->clock.advance(50);
    return 0;
}
