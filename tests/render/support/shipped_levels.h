#pragma once
// The levels the tree ships: every levels/levelNN folder, found on disk, so a
// level added to the tree is tested with the others without a count to raise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace bv::test {

// "level07" for level 7.
inline std::string levelId(int n) {
    return "level" + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// levels/levelNN in the source tree.
inline std::string levelDir(int n = 1) {
    return std::string(BRISVANE_SOURCE_DIR) + "/levels/" + levelId(n);
}

// The numbers of the level folders, in order; a folder named otherwise is no
// level. (With none, GoogleTest fails the suites they would instantiate.)
inline std::vector<int> shippedLevels() {
    namespace fs = std::filesystem;
    std::vector<int> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(std::string(BRISVANE_SOURCE_DIR) + "/levels", ec)) {
        std::string name = e.path().filename().string();
        if (!e.is_directory() || name.size() < 7 || name.rfind("level", 0) != 0) continue;
        std::string digits = name.substr(5);
        if (!std::all_of(digits.begin(), digits.end(),
                         [](unsigned char c) { return std::isdigit(c); }))
            continue;
        int n = std::stoi(digits);
        if (levelId(n) == name) out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A parameterised test's name for a level: "level07".
inline std::string levelTestName(const ::testing::TestParamInfo<int>& info) {
    return levelId(info.param);
}

}  // namespace bv::test
