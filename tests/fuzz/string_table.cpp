// A string table from outside (one language's texts of a level module or of
// the game): any file must load its texts or be refused, naming the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/storage.h"
#include "runtime/strings.h"
#include "tests/fuzz/shell_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bv::fuzz::ScratchDir scratch("string-table");
    const std::string& dir = scratch.path();
    {
        bv::Storage files(dir, bv::fuzz::noSync());
        (void)files.writeBytes("french.json",
                               std::string(reinterpret_cast<const char*>(data), size));
    }
    bv::Strings table;
    (void)table.loadDir(dir);
    (void)table.get("shell.ok", "french");
    (void)table.has("", "french");
    return 0;
}
