#pragma once
// Module packages: the shell's art, the common UI and every level travel as one
// file of named entries. Downloaded modules are signed and checked before any
// of their bytes are believed; shipped ones are trusted by where they lie.
//
// File layout, version 1, all integers little-endian:
//
//   header (16 bytes)
//     0  "BVPK"
//     4  u16 format version (1)
//     6  u16 flags: bit 0 = a signature block ends the file; other bits 0
//     8  u32 entry count (at most kMaxEntries)
//    12  u32 total file length in bytes, signature block included
//   entry table, entry count times
//        u16 name length, then the name (UTF-8, 1..kMaxNameBytes bytes)
//        u8  kind (EntryKind)
//        u32 offset of the body from the start of the file
//        u32 body size
//   entry bodies
//        Every body lies after the table and before the signature block. The
//        bodies cover that span exactly, without gaps or overlaps, so a
//        signature never covers bytes the reader ignores.
//   signature block (76 bytes, only when flag bit 0 is set)
//        "BVSG"
//        64-byte Ed25519 detached signature over every byte before the block
//        8-byte key id: the first 8 bytes of BLAKE2b-256 (crypto_generichash,
//        no key) of the 32-byte public key, so a file signed with another key
//        is reported as such rather than as damaged.
//
// Entry names use only [A-Za-z0-9._/-]: no "..", no empty, "." or leading or
// trailing "/" parts, unique within the package. The whole file is at most
// kMaxPackageBytes.
//
// With a key, openPackage checks the size, then the signature over the exact
// bytes, and only then reads the table. Only the fixed header is looked at
// before that, to tell a truncated or future file from a forged one. Reasons
// number entries from 0 in table order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/result.h"

namespace bv {

inline constexpr size_t kMaxPackageBytes = 64u * 1024u * 1024u;
inline constexpr size_t kMaxEntries = 4096;
inline constexpr size_t kMaxNameBytes = 200;
inline constexpr uint16_t kPackageVersion = 1;
inline constexpr size_t kPackageHeaderBytes = 16;
inline constexpr size_t kSignatureBlockBytes = 4 + 64 + 8;

enum class EntryKind : uint8_t {
    Data = 1,     // a data document (JSON text)
    Library = 2,  // the module's symbol library (JSON text)
    Sound = 3,    // a sound recipe (JSON text)
    Raw = 4,      // any other bytes the module carries
};
// "data", "library", "sound", "raw".
const char* entryKindName(EntryKind kind);

struct PackageEntry {
    std::string name;
    EntryKind kind = EntryKind::Data;
    std::string bytes;
};

struct PublicKey {
    std::array<unsigned char, 32> bytes{};
    bool operator==(const PublicKey&) const = default;
};

// Ed25519 secret key in libsodium's 64-byte form (seed, then public key).
// Wiped when it goes away.
struct SecretKey {
    std::array<unsigned char, 64> bytes{};
    SecretKey() = default;
    SecretKey(const SecretKey&) = default;
    SecretKey& operator=(const SecretKey&) = default;
    ~SecretKey();
    PublicKey publicKey() const;
};

struct KeyPair {
    PublicKey publicKey;
    SecretKey secretKey;
};

// How far a file must prove itself before it is read.
class VerifyPolicy {
public:
    // A shipped package: read as it is, signed or not, with no key check.
    static VerifyPolicy trusted() { return VerifyPolicy(); }
    // A downloaded package: refused unless signed with this key.
    static VerifyPolicy requireKey(const PublicKey& key) {
        VerifyPolicy p;
        p.needsKey_ = true;
        p.key_ = key;
        return p;
    }
    bool needsKey() const { return needsKey_; }
    const PublicKey& key() const { return key_; }

private:
    VerifyPolicy() = default;
    bool needsKey_ = false;
    PublicKey key_;
};

class Package {
public:
    // In the order of the file's table (the packer writes them sorted by name).
    const std::vector<PackageEntry>& entries() const { return entries_; }
    // nullptr when there is no entry of that name.
    const PackageEntry* find(std::string_view name) const;
    int version() const { return version_; }
    // True when the file carries a signature block. Only a key policy makes
    // that mean the signature was checked.
    bool isSigned() const { return signed_; }

private:
    friend Result<Package> openPackage(std::string_view, const VerifyPolicy&);
    std::vector<PackageEntry> entries_;
    std::map<std::string, size_t, std::less<>> index_;
    int version_ = 0;
    bool signed_ = false;
};

// Checks and reads a package held in memory. A refused file yields only the
// reason, never any of its entries.
Result<Package> openPackage(std::string_view bytes, const VerifyPolicy& policy);
// Reads at most kMaxPackageBytes + 1 bytes, so a huge file is refused without
// being loaded whole.
Result<Package> loadPackageFile(const std::filesystem::path& path, const VerifyPolicy& policy);

// Writes an unsigned package with the entries sorted by name; the same entries
// always give the same bytes. Fails on a bad or repeated name or past a limit.
Result<std::string> buildPackage(std::vector<PackageEntry> entries);
// Returns the package signed with the key (replacing any earlier signature).
// Fails when the bytes are not a readable package.
Result<std::string> signPackage(std::string_view packageBytes, const SecretKey& key);

// The 8-byte id written in the signature block for this key.
std::array<unsigned char, 8> keyId(const PublicKey& key);

// Starts libsodium once; every function here calls it. False if it cannot start.
bool cryptoReady();

KeyPair generateKeyPair();

std::string hexEncode(std::string_view bytes);
// Accepts upper or lower case; fails on odd length or a non-hex character.
Result<std::string> hexDecode(std::string_view text);

// A public key as it comes from settings or a key file: 32 raw bytes, or text
// of 64 hex digits or base64 (standard or URL-safe, padded or not), with
// surrounding whitespace ignored.
Result<PublicKey> parsePublicKey(std::string_view text);
// 128 hex digits (the 64-byte form), surrounding whitespace ignored. The
// public half must match the seed, so a damaged key file is caught here.
Result<SecretKey> parseSecretKey(std::string_view text);

// Key files are one line of hex. The secret key file is created with mode 0600
// and never overwrites an existing file.
Status writeSecretKeyFile(const std::filesystem::path& path, const SecretKey& key);
Status writePublicKeyFile(const std::filesystem::path& path, const PublicKey& key);
Result<SecretKey> loadSecretKeyFile(const std::filesystem::path& path);
Result<PublicKey> loadPublicKeyFile(const std::filesystem::path& path);

}  // namespace bv
