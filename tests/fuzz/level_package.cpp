// Level data from outside: any level.json must load or be refused with a
// reason, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "room/loader.h"
#include "runtime/random.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace {

std::string testLibrary() {
    std::ifstream in(BRISVANE_FUZZ_TESTLEVEL "/library.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string library = testLibrary();
    bv::Clock clock;
    bv::Stage stage(clock);
    bv::ClassSpace classes;
    bv::RecordingSoundSystem sound(clock);
    bv::SeededRandom random(1);
    bv::RoomContext ctx{clock, stage, classes, sound, random, {}};
    auto pkg = bv::buildPackage({{"level.json", bv::EntryKind::Data,
                                  std::string(reinterpret_cast<const char*>(data), size)},
                                 {"library.json", bv::EntryKind::Library, library}});
    if (!pkg) return 0;
    auto opened = bv::openPackage(pkg.value(), bv::VerifyPolicy::trusted());
    if (!opened) return 0;
    auto level = bv::loadLevel(opened.value(), ctx);
    if (level) {
        // A level that loads must also stand a start and a little time.
        clock.advance(100);
        level.value()->unload();
    }
    return 0;
}
