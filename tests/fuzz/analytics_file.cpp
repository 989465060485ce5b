// The analytics file that earlier runs (or anything else) left in app
// storage: its lines are taken, numbered or dropped, and what stays in the
// file afterwards is the game's own: one event a line, numbered, the newest
// event with the largest number.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/desktop.h"
#include "tests/fuzz/shell_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bv::fuzz::ScratchDir scratch("analytics-file");
    const std::string path = scratch.path() + "/" + bv::DesktopAnalytics::kFileName;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    bv::DesktopAnalytics::Options options;
    options.maxEvents = 8;
    options.log = [](const std::string&) {};
    {
        bv::DesktopAnalytics events(scratch.path(), nullptr, nullptr, nullptr, options);
        if (events.waiting() > options.maxEvents) __builtin_trap();
        events.logEvent("level_start", {{"level", "3"}, {"\xff", std::string(600, 'x')}});
        if (events.waiting() > options.maxEvents) __builtin_trap();
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<uint64_t> numbers;
    for (std::string line; std::getline(text, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("name") || !j.contains("seq") ||
            !j["seq"].is_number_unsigned())
            __builtin_trap();
        numbers.push_back(j["seq"].get<uint64_t>());
    }
    if (numbers.empty() || numbers.size() > options.maxEvents) __builtin_trap();
    for (size_t i = 0; i + 1 < numbers.size(); ++i)
        if (numbers[i] >= numbers.back()) __builtin_trap();
    return 0;
}
