// The settings file: any text gives every setting a value of its kind within
// its range, the default where the file's will not do.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    bv::Settings s = bv::Settings::fromJson(
        text, [](const std::string&) {}, "fuzz");
    for (const bv::Settings::Info& info : bv::Settings::known()) {
        switch (info.kind) {
            case bv::Settings::Kind::Text:
                (void)s.text(info.name);
                break;
            case bv::Settings::Kind::List:
                // Reads each item, so a broken string would show here; index 1000 then lies past
                // the end of a shorter list.
                for (const std::string& item : s.list(info.name)) (void)item.size();
                (void)s.item(info.name, 1000);
                break;
            case bv::Settings::Kind::Integer: {
                int64_t v = s.integer(info.name);
                // Both ends count as in range: min and max themselves pass, max + 1 traps.
                if (v < info.min || v > info.max) __builtin_trap();
                break;
            }
            case bv::Settings::Kind::HexKey: {
                const std::string& key = s.text(info.name);
                // Empty passes; otherwise exactly 64 characters are required, so 63 or 65 trap.
                if (!key.empty() && key.size() != 64) __builtin_trap();
                // isxdigit takes unsigned char values or EOF; a negative char, such as byte 0xE9
                // where char is signed, would be undefined without the cast.
                for (char c : key)
                    if (!std::isxdigit(static_cast<unsigned char>(c))) __builtin_trap();
                break;
            }
        }
    }
    return 0;
}
