/*
 * Ties a uniquely named directory below the system's temp folder to the life of an object, and
 * builds paths inside it.
 */
#pragma once
// A fresh directory per test, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bv::test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bv-platform-XXXXXX").string();
        // mkdtemp replaces the X's in place, hence the writable buffer.
        char* made = ::mkdtemp(pattern.data());
        path_ = made ? made : "";
    }
    ~TempDir() {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory twice.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace bv::test
