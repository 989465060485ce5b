// The ids kept in app storage: the device id and the installation id of the
// referrals. Whatever the file holds, the game runs with a well-formed id,
// the file's own when it is one.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/desktop.h"
#include "runtime/random.h"
#include "tests/fuzz/shell_env.h"

namespace {

// The id a file holds as its reader takes it: the device's ends with one
// newline at most; the installation's with any line ends.
std::string deviceIdIn(std::string bytes) {
    if (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
    return bytes;
}
std::string installationIdIn(std::string bytes) {
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
    return bytes;
}

void put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return bv::fuzz::withoutLeakCheckPerInput(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bv::fuzz::ScratchDir scratch("device-ids");
    const std::string& dir = scratch.path();
    static bv::fuzz::ShellEnv* env = new bv::fuzz::ShellEnv(dir);
    if (size == 0) return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        put(dir + "/" + bv::DesktopDevice::kFileName, bytes);
        bv::SeededRandom random(size);
        bv::DesktopDevice device(dir, &random, "brisvane", "1.0.0");
        if (!bv::DesktopDevice::validId(device.uniqueId())) __builtin_trap();
        if (bv::DesktopDevice::validId(deviceIdIn(bytes)) && device.uniqueId() != deviceIdIn(bytes))
            __builtin_trap();
    } else {
        put(dir + "/installation-id", bytes);
        bv::ShellRoot& s = *env->shell;
        s.referralIds();
        const std::string& id = s.installationId;
        if (id.size() != 32) __builtin_trap();
        for (char c : id)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) __builtin_trap();
        if (s.encrptString != s.constanString + id) __builtin_trap();
        const std::string kept = installationIdIn(bytes);
        bool wellFormed =
            kept.size() == 32 && kept.find_first_not_of("0123456789abcdef") == std::string::npos;
        if (wellFormed && id != kept) __builtin_trap();
    }
    return 0;
}
