// A main save file and a level-block file from outside (a copy from another
// device, a damaged disk): any bytes must restore into fields that hold only
// what they may, or be refused, and the game must run on from there.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/shell_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bv::fuzz::ScratchDir scratch("save-record");
    const std::string& dir = scratch.path();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        bv::Storage files(dir, bv::fuzz::noSync());
        // The same bytes as the main record and as the block of levels 1 to 20.
        (void)files.writeBytes("brisvane.conf", bytes);
        (void)files.writeBytes("File1to20.conf", bytes);
        (void)files.remove("brisvane.conf.bak");
    }
    bv::fuzz::ShellEnv env(dir);
    if (!env.shell->start()) return 0;
    bv::ShellRoot& s = *env.shell;
    // The home screen and the level select use much of what was restored.
    s.gotoPosition("title1");
    env.clock.advance(50);
    s.endOfFrame();
    // The operations whose sums and casts read the restored numbers.
    s.key_converter_popup_VisibleFalse();
    s.CalculateCoinsSpent(25);
    for (int n : {1, 7, 20}) {
        s.ssst = n;
        s.handOverLevelRecord();
    }
    (void)bv::ShellRoot::keyText(s.NewTotalKeyCount);
    s.gotoPosition("gameselection");
    env.clock.advance(100);
    s.endOfFrame();
    return 0;
}
