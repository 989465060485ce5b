/*
 * Checks the package format from three sides: the library's builder, signer and reader, the key
 * parsing and key files, and the bvpack command run as a child process. A small hand-written
 * encoder (rawPackage, rawSign) makes byte strings without buildPackage, so the reader can be
 * given tables that disagree with their own bodies. Most refusal tests start from good bytes,
 * change one thing, and look for a piece of the error text, which pins down which check fired and
 * so the order of the checks. Fixtures build fresh keys and sample bytes, or a fresh temporary
 * directory, for each test.
 */
#include "runtime/package.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace bv {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// An encoder written from the documented layout, independent of the packer, so
// the reader is checked against the layout and can be fed tables the packer
// would never write.
struct RawEntry {
    // Offset and size are written into the row as given, even when they contradict the body. Pass
    // {} for the offset to override just the size, as in {"b.json", 1, kB, {}, 9}.
    RawEntry(std::string n, uint8_t k, std::string b, std::optional<uint32_t> off = {},
             std::optional<uint32_t> sz = {})
        : name(std::move(n)), kind(k), body(std::move(b)), offset(off), size(sz) {}
    std::string name;
    uint8_t kind;
    std::string body;
    std::optional<uint32_t> offset;  // default: right after the previous body
    std::optional<uint32_t> size;    // default: body size
};

// The defaults give a valid unsigned version 1 header. Setting count makes the header claim a
// number of rows other than the number written.
struct RawHeader {
    std::string magic = "BVPK";
    uint16_t version = 1;
    uint16_t flags = 0;
    std::optional<uint32_t> count;
};

// Little-endian: the low byte goes first, so 0x0102 is stored as 02 01.
void put16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xff));
    s.push_back(char(v >> 8));
}
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
// Overwrites four bytes in place, so at + 4 must not pass the end of the string.
void set32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = char((v >> (8 * i)) & 0xff);
}
// Builds the value from the highest byte down. The cast to unsigned char matters where char is
// signed: a byte such as 0x80 would otherwise widen to 0xffffff80 and set all the upper bits.
uint32_t get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Lays out a 16-byte header, then one row per entry, then the bodies in the same order. The header
// holds magic at 0, version at 4, flags at 6, count at 8 and total length at 12. Nothing is
// checked, which is what lets the table cases describe impossible files.
std::string rawPackage(const std::vector<RawEntry>& entries, const RawHeader& h = {}) {
    std::string out = h.magic;
    put16(out, h.version);
    put16(out, h.flags);
    put32(out, h.count.value_or(uint32_t(entries.size())));
    put32(out, 0);  // total, set below
    size_t table = 0;
    // A row is 2 bytes of name length, the name, 1 byte of kind, 4 of offset and 4 of size, hence
    // 11 plus the name. The sum is needed before any row is written, because rows hold offsets
    // from the start of the file. Two 6-byte names give 34, so the first body starts at 50.
    for (const auto& e : entries) table += 11 + e.name.size();
    uint32_t next = uint32_t(16 + table);
    for (const auto& e : entries) {
        put16(out, uint16_t(e.name.size()));
        out += e.name;
        out.push_back(char(e.kind));
        put32(out, e.offset.value_or(next));
        put32(out, e.size.value_or(uint32_t(e.body.size())));
        // Advances by the real body length, not the declared size, so overriding one entry leaves
        // the default offsets of later entries pointing at their true bodies.
        next += uint32_t(e.body.size());
    }
    for (const auto& e : entries) out += e.body;
    // The total can be filled in only now, when the bodies have been appended.
    set32(out, 12, uint32_t(out.size()));
    return out;
}

// Signs any bytes the documented way: flag bit 0, total length, then the
// block. Lets a test put a bad table behind a good signature.
std::string rawSign(std::string bytes, const KeyPair& kp) {
    // Flag and length must be final before signing, since the signature covers the header too. The
    // input has to be unsigned: a block is appended, not replaced.
    bytes[6] = char(bytes[6] | 1);
    set32(bytes, 12, uint32_t(bytes.size() + kSignatureBlockBytes));
    unsigned char sig[64];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(bytes.data()),
                         bytes.size(), kp.secretKey.bytes.data());
    // The key id is added after signing and is not covered by the signature, so it can be changed
    // without touching the signed bytes.
    auto id = keyId(kp.publicKey);
    bytes += "BVSG";
    bytes.append(reinterpret_cast<const char*>(sig), 64);
    bytes.append(reinterpret_cast<const char*>(id.data()), 8);
    return bytes;
}

// Deliberately not in name order, and with one zero-size body, so sorting and empty entries are
// exercised wherever the sample is used.
std::vector<PackageEntry> sampleEntries() {
    return {
        {"sounds/click.json", EntryKind::Sound, R"({"wave":"sine","ms":40})"},
        {"level.json", EntryKind::Data, R"({"scenes":[["main1",1]]})"},
        {"library.json", EntryKind::Library, R"({"symbols":{}})"},
        {"empty.bin", EntryKind::Raw, ""},
    };
}

// ASSERT macros cannot be used in a function that returns a value, so a failure is recorded with
// EXPECT and an empty string is returned to the caller.
std::string built(std::vector<PackageEntry> entries) {
    auto r = buildPackage(std::move(entries));
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : std::string();
}

std::string signedWith(const std::string& bytes, const KeyPair& kp) {
    auto r = signPackage(bytes, kp.secretKey);
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? r.value() : std::string();
}

class PackageTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, and signedBytes needs both kp and
    // unsignedBytes, so it has to stay below them. GoogleTest constructs the fixture anew for each
    // test, so keys differ between tests.
    KeyPair kp = generateKeyPair();
    KeyPair other = generateKeyPair();
    std::string unsignedBytes = built(sampleEntries());
    std::string signedBytes = signedWith(unsignedBytes, kp);
    VerifyPolicy mine() const { return VerifyPolicy::requireKey(kp.publicKey); }
};

TEST_F(PackageTest, SignedRoundTripGivesEveryEntrySortedByName) {
    auto pkg = openPackage(signedBytes, mine());
    ASSERT_TRUE(pkg.ok()) << pkg.error();
    EXPECT_EQ(pkg->version(), 1);
    EXPECT_TRUE(pkg->isSigned());
    std::vector<std::string> names;
    for (const auto& e : pkg->entries()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"empty.bin", "level.json", "library.json",
                                               "sounds/click.json"}));
    for (const auto& want : sampleEntries()) {
        const PackageEntry* got = pkg->find(want.name);
        ASSERT_NE(got, nullptr) << want.name;
        EXPECT_EQ(got->kind, want.kind) << want.name;
        EXPECT_EQ(got->bytes, want.bytes) << want.name;
    }
    // Lookup is by the whole name: neither a name without its extension nor a folder prefix finds
    // an entry.
    EXPECT_EQ(pkg->find("level"), nullptr);
    EXPECT_EQ(pkg->find("sounds"), nullptr);
}

TEST_F(PackageTest, TrustedModeReadsShippedPackagesSignedOrNot) {
    auto plain = openPackage(unsignedBytes, VerifyPolicy::trusted());
    ASSERT_TRUE(plain.ok()) << plain.error();
    // Trusted mode takes both forms, and isSigned still tells them apart.
    EXPECT_FALSE(plain->isSigned());
    EXPECT_EQ(plain->entries().size(), 4u);

    auto withSig = openPackage(signedBytes, VerifyPolicy::trusted());
    ASSERT_TRUE(withSig.ok()) << withSig.error();
    EXPECT_TRUE(withSig->isSigned());
    ASSERT_NE(withSig->find("level.json"), nullptr);
    EXPECT_EQ(withSig->find("level.json")->bytes, R"({"scenes":[["main1",1]]})");
}

TEST_F(PackageTest, OutputIsDeterministicWhateverTheInputOrder) {
    auto reversed = sampleEntries();
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(built(reversed), unsignedBytes);
    // Comparing signed output works because Ed25519 signatures as libsodium makes them are
    // deterministic: the same key and message give the same 64 bytes.
    EXPECT_EQ(signedWith(built(reversed), kp), signedBytes);
}

TEST_F(PackageTest, SignatureBlockHasTheDocumentedLayout) {
    // 76 is 4 bytes of block magic, 64 of signature and 8 of key id. The number is written out
    // here rather than taken from kSignatureBlockBytes, so a change to that constant shows up as a
    // failure.
    ASSERT_EQ(signedBytes.size(), unsignedBytes.size() + 76);
    EXPECT_EQ(signedBytes[6] & 1, 1);
    EXPECT_EQ(get32(signedBytes, 12), signedBytes.size());
    size_t block = signedBytes.size() - 76;
    EXPECT_EQ(signedBytes.substr(block, 4), "BVSG");
    const auto* p = reinterpret_cast<const unsigned char*>(signedBytes.data());
    // The signed message is everything before the block, including the header with its flag
    // already set and the total length already counting the block.
    EXPECT_EQ(crypto_sign_verify_detached(p + block + 4, p, block, kp.publicKey.bytes.data()), 0);
    unsigned char hash[32];
    // The id is the first 8 bytes of a 32-byte BLAKE2b hash of the public key. Asking for an
    // 8-byte hash would not give the same bytes, because BLAKE2b mixes the output length into its
    // state.
    crypto_generichash(hash, 32, kp.publicKey.bytes.data(), 32, nullptr, 0);
    EXPECT_EQ(signedBytes.substr(block + 68), std::string(reinterpret_cast<char*>(hash), 8));
    // Everything before the block but the flag and length is the unsigned file.
    EXPECT_EQ(signedBytes.substr(16, block - 16), unsignedBytes.substr(16));
}

TEST_F(PackageTest, ResigningReplacesTheSignature) {
    std::string again = signedWith(signedBytes, other);
    // An equal size shows that the old 76-byte block was replaced instead of a second one being
    // added after it.
    EXPECT_EQ(again.size(), signedBytes.size());
    EXPECT_TRUE(openPackage(again, VerifyPolicy::requireKey(other.publicKey)).ok());
    EXPECT_THAT(openPackage(again, mine()).error(), HasSubstr("signed with another key"));
}

TEST_F(PackageTest, SigningRefusesWhatIsNotAPackage) {
    auto r = signPackage("hello", kp.secretKey);
    ASSERT_FALSE(r.ok());
    EXPECT_THAT(r.error(), HasSubstr("not a package"));
}

// Offsets into the signed sample, found from its own table.
struct Layout {
    // The table always follows the 16-byte header; the other two positions are filled in by
    // layoutOf.
    size_t tableStart = 16, bodiesStart = 0, block = 0;
};
// Works only on a signed file with at least one row, and takes the first row's offset as the start
// of the bodies. That holds for the sample because the packer puts bodies in table order.
Layout layoutOf(const std::string& s) {
    Layout l;
    l.block = s.size() - 76;
    // Reading 4 bytes at 16 gets the 2-byte name length plus two name characters, and % 65536
    // keeps the length. For "empty.bin" that is 9, so the offset field is at 16 + 2 + 9 + 1 = 28
    // and holds 108, which is 16 plus a table of 92 bytes.
    l.bodiesStart = get32(s, 16 + 2 + get32(s, 16) % 65536 + 1);  // first row's offset
    return l;
}

// damage gets its own copy of the signed sample and the layout of the undamaged bytes. reason only
// has to appear somewhere in the error text.
struct SignedCase {
    const char* what;
    std::function<std::string(std::string, const Layout&)> damage;
    const char* reason;
};

class SignedRefusal : public PackageTest, public ::testing::WithParamInterface<SignedCase> {};

// Changes exactly one bit and keeps the length, so no size check can fire by accident.
std::string flip(std::string s, size_t at) {
    s[at] = char(s[at] ^ 0x01);
    return s;
}

// The expected reasons fix the order of the checks. Cuts report "truncated" before any signature
// is judged, and a changed key id reports another key although the signature itself still matches.
// The HTML text is exactly 16 bytes, as long as a header, so its magic and not its length is the
// reason.
const SignedCase kSignedCases[] = {
    {"empty", [](std::string, const Layout&) { return std::string(); }, "truncated"},
    {"cut in the header", [](std::string s, const Layout&) { return s.substr(0, 10); },
     "truncated"},
    {"cut in the table",
     [](std::string s, const Layout& l) { return s.substr(0, l.tableStart + 5); }, "truncated"},
    {"cut in a body", [](std::string s, const Layout& l) { return s.substr(0, l.bodiesStart + 3); },
     "truncated"},
    {"cut in the signature",
     [](std::string s, const Layout& l) { return s.substr(0, l.block + 30); }, "truncated"},
    {"last byte missing", [](std::string s, const Layout&) { return s.substr(0, s.size() - 1); },
     "truncated"},
    {"byte appended", [](std::string s, const Layout&) { return s + "x"; }, "stray bytes"},
    {"flipped byte in a body",
     [](std::string s, const Layout& l) { return flip(s, l.bodiesStart + 2); },
     "signature does not match"},
    {"flipped byte in the table",
     [](std::string s, const Layout& l) { return flip(s, l.tableStart + 4); },
     "signature does not match"},
    {"flipped entry count", [](std::string s, const Layout&) { return flip(s, 8); },
     "signature does not match"},
    {"flipped byte in the signature",
     [](std::string s, const Layout& l) { return flip(s, l.block + 4 + 20); },
     "signature does not match"},
    {"flipped byte in the key id",
     [](std::string s, const Layout& l) { return flip(s, l.block + 70); },
     "signed with another key"},
    {"damaged block magic", [](std::string s, const Layout& l) { return flip(s, l.block); },
     "damaged signature block"},
    {"bad magic",
     [](std::string s, const Layout&) {
         s[0] = 'X';
         return s;
     },
     "not a package"},
    {"not a package at all",
     [](std::string, const Layout&) { return std::string("<html>404</html>"); }, "not a package"},
    {"future version",
     [](std::string s, const Layout&) {
         // Low byte of the version field; the high byte stays 0, so the reader sees 7.
         s[4] = 7;
         return s;
     },
     "unsupported version 7"},
    {"unknown flag",
     [](std::string s, const Layout&) {
         // The signed sample already has flag 1, so adding 4 gives the 0x0005 in the message.
         s[6] = char(s[6] | 4);
         return s;
     },
     "unknown flags 0x0005"},
    {"signature stripped",
     [](std::string s, const Layout& l) {
         // Removes the block, clears the flag and corrects the length, which leaves a well-formed
         // unsigned package. The refusal must therefore come from the policy requiring a key, not
         // from a malformed file.
         s.resize(l.block);
         s[6] = char(s[6] & ~1);
         set32(s, 12, uint32_t(s.size()));
         return s;
     },
     "unsigned"},
};

TEST_P(SignedRefusal, IsRefusedWithItsReason) {
    std::string bad = GetParam().damage(signedBytes, layoutOf(signedBytes));
    auto r = openPackage(bad, mine());
    ASSERT_FALSE(r.ok()) << GetParam().what;
    EXPECT_THAT(r.error(), HasSubstr(GetParam().reason)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Damage, SignedRefusal, ::testing::ValuesIn(kSignedCases),
                         [](const auto& row) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "byte appended" becomes byte_appended. Case descriptions
                             // must still differ after this replacement, because duplicate names
                             // in a suite are rejected.
                             std::string n = row.param.what;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST_F(PackageTest, KeyChecksRefuseForeignAndMissingSignatures) {
    EXPECT_THAT(openPackage(signedBytes, VerifyPolicy::requireKey(other.publicKey)).error(),
                HasSubstr("signed with another key"));
    EXPECT_THAT(openPackage(unsignedBytes, mine()).error(), HasSubstr("unsigned"));

    // Signed by someone else who copied our key id into the block.
    std::string forged = signedWith(unsignedBytes, other);
    auto id = keyId(kp.publicKey);
    // The id occupies the last 8 bytes. With our id in place the key check passes, so it takes the
    // real signature verification to refuse the file.
    forged.replace(forged.size() - 8, 8, reinterpret_cast<const char*>(id.data()), 8);
    EXPECT_THAT(openPackage(forged, mine()).error(), HasSubstr("signature does not match"));
}

TEST_F(PackageTest, TheSignatureIsCheckedBeforeTheTable) {
    // A duplicate name is a table fault, but an unverified file must not get
    // as far as the table: the reason is the signature.
    std::string bad = signedBytes;
    // The table comes before the bodies, so the first match is the name in its row.
    size_t second = bad.find("level.json");
    ASSERT_NE(second, std::string::npos);
    // Both strings are 10 bytes long, so every offset and length in the file stays correct.
    bad.replace(second, 10, "empty.bin_");
    EXPECT_THAT(openPackage(bad, mine()).error(), HasSubstr("signature does not match"));
}

TEST_F(PackageTest, OversizedInputIsRefusedBeforeAnythingElse) {
    std::string huge = unsignedBytes;
    huge.resize(kMaxPackageBytes + 1, 'x');
    // Keeps the header's length in step with the enlarged file, so size is the fault reported and
    // not a length mismatch. With mine() the file is also unsigned, yet "too large" has to come
    // first.
    set32(huge, 12, uint32_t(huge.size()));
    for (const auto& policy : {VerifyPolicy::trusted(), mine()})
        EXPECT_THAT(openPackage(huge, policy).error(), HasSubstr("too large"));
}

// Table faults. Each is tried unsigned in trusted mode and behind a valid
// signature in signed mode: a good signature never excuses a bad table.
struct TableCase {
    // make builds the unsigned bytes, and reason must appear in the error both with and without a
    // signature.
    const char* what;
    std::function<std::string()> make;
    const char* reason;
};

// 7 bytes, and kB is 8. The worked offsets in the cases below depend on these lengths.
const std::string kA = R"({"a":1})";
const std::string kB = R"({"bb":2})";

const TableCase kTableCases[] = {
    {"overlapping entries",
     [] {
         // The table is 34 bytes, so "a.json" covers 50 to 57 and "b.json" is placed at 52. It
         // still ends at 60, inside the 65-byte file, so overlap is the only fault.
         return rawPackage({{"a.json", 1, kA}, {"b.json", 1, kB, 16 + 34 + 2}});
     },
     "entry 1 overlaps entry 0"},
    {"entry starting inside the table",
     [] {
         // The table runs from 16 to 33, so offset 20 points into the row itself.
         return rawPackage({{"a.json", 1, kA, 20}});
     },
     "entry 0 out of bounds"},
    {"entry past the end",
     [] {
         // "b.json" starts at 57 and claims 9 bytes, ending at 66 in a 65-byte file, one too far.
         return rawPackage({{"a.json", 1, kA}, {"b.json", 1, kB, {}, 9}});
     },
     "entry 1 out of bounds"},
    {"size that wraps around",
     [] {
         // In 32-bit arithmetic 57 + 0xffffffff becomes 56, which would look in range. The bounds
         // check must not add the two as 32-bit values.
         return rawPackage({{"a.json", 1, kA}, {"b.json", 1, kB, {}, 0xffffffffu}});
     },
     "entry 1 out of bounds"},
    {"offset that wraps around",
     [] {
         return rawPackage({{"a.json", 1, kA, 0xfffffff0u}});
     },
     "entry 0 out of bounds"},
    {"gap between bodies",
     [] {
         // "a.json" declares 6 of its 7 bytes and ends at 56 while "b.json" starts at 57, so byte
         // 56 belongs to no entry.
         return rawPackage({{"a.json", 1, kA, {}, 6}, {"b.json", 1, kB}});
     },
     "stray bytes before entry 1"},
    {"bytes after the last body",
     [] {
         // The last entry declares 7 of its 8 bytes, leaving byte 64 unclaimed at the end.
         return rawPackage({{"a.json", 1, kA}, {"b.json", 1, kB, {}, 7}});
     },
     "stray bytes after the entries"},
    {"duplicate names",
     [] {
         return rawPackage({{"a.json", 1, kA}, {"a.json", 1, kB}});
     },
     "duplicate entry name \"a.json\""},
    {"name with dot-dot",
     [] {
         return rawPackage({{"../a.json", 1, kA}});
     },
     "\"..\""},
    {"name starting with slash",
     [] {
         return rawPackage({{"/a.json", 1, kA}});
     },
     "absolute name"},
    {"name with a space",
     [] {
         return rawPackage({{"a b.json", 1, kA}});
     },
     "bad name"},
    {"empty name",
     [] {
         return rawPackage({{"", 1, kA}});
     },
     "empty name"},
    {"name over 200 bytes",
     [] {
         return rawPackage({{std::string(201, 'n'), 1, kA}});
     },
     "longer than 200"},
    {"unknown kind",
     [] {
         return rawPackage({{"a.json", 9, kA}});
     },
     "entry 0 has unknown kind 9"},
    {"count beyond the table",
     [] {
         RawHeader h;
         // The file is just the 16-byte header, so row 0 does not exist. In the signed run the
         // signature block follows directly and must not be read as a row.
         h.count = 1;
         return rawPackage({}, h);
     },
     "cut short at entry 0"},
    {"count beyond the limit",
     [] {
         RawHeader h;
         h.count = 5000;
         return rawPackage({{"a.json", 1, kA}}, h);
     },
     "too many entries"},
};

class TableRefusal : public ::testing::TestWithParam<TableCase> {
protected:
    // Static, so one key pair serves all table cases instead of one per case.
    static inline KeyPair kp = generateKeyPair();
};

TEST_P(TableRefusal, IsRefusedUnsignedAndSigned) {
    std::string bytes = GetParam().make();
    auto trusted = openPackage(bytes, VerifyPolicy::trusted());
    ASSERT_FALSE(trusted.ok()) << GetParam().what;
    EXPECT_THAT(trusted.error(), HasSubstr(GetParam().reason));

    // Signing adds 76 bytes, yet the same reason is required, so the reader must end the entries
    // at the start of the block. The entry ending at 66 would otherwise fit within a 141-byte
    // signed file.
    auto verified = openPackage(rawSign(bytes, kp), VerifyPolicy::requireKey(kp.publicKey));
    ASSERT_FALSE(verified.ok()) << GetParam().what;
    EXPECT_THAT(verified.error(), HasSubstr(GetParam().reason));
}

INSTANTIATE_TEST_SUITE_P(Faults, TableRefusal, ::testing::ValuesIn(kTableCases),
                         [](const auto& row) {
                             std::string n = row.param.what;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(PackageRawLayout, ReaderAcceptsTheDocumentedLayout) {
    // Bodies in another order than the table, zero-size entries included.
    std::string a = kA, b = kB;
    // Header, two rows with 6-byte names and one with a 1-byte name: 16 + 34 + 12 = 62. The body
    // of "b.json" takes 62 to 70 and that of "a.json" 70 to 77, and "z" sits at 77 with size 0.
    uint32_t bodies = 16 + (11 + 6) * 2 + (11 + 1);
    auto bytes = rawPackage({{"a.json", 1, "", bodies + uint32_t(b.size()), uint32_t(a.size())},
                             {"b.json", 3, "", bodies, uint32_t(b.size())},
                             {"z", 4, "", bodies + uint32_t(a.size() + b.size()), 0}});
    // The rows were written with empty bodies and explicit offsets, so the real bodies are
    // appended here in their swapped order and the total length is set again.
    bytes += b + a;
    set32(bytes, 12, uint32_t(bytes.size()));
    auto pkg = openPackage(bytes, VerifyPolicy::trusted());
    ASSERT_TRUE(pkg.ok()) << pkg.error();
    EXPECT_EQ(pkg->find("a.json")->bytes, a);
    EXPECT_EQ(pkg->find("b.json")->bytes, b);
    EXPECT_EQ(pkg->find("b.json")->kind, EntryKind::Sound);
    EXPECT_EQ(pkg->find("z")->bytes, "");
    EXPECT_EQ(pkg->entries()[0].name, "a.json");  // table order is kept
}

struct NameCase {
    std::string name;
    bool ok;
};

class EntryNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(EntryNames, WriterAndReaderAgree) {
    const auto& c = GetParam();
    auto w = buildPackage({{c.name, EntryKind::Data, "{}"}});
    EXPECT_EQ(w.ok(), c.ok) << '"' << c.name << "\" " << (w.ok() ? "" : w.error());
    // The raw encoder is needed because buildPackage refuses the bad names, and the reader has to
    // refuse them by its own check.
    auto r = openPackage(rawPackage({{c.name, 1, "{}"}}), VerifyPolicy::trusted());
    EXPECT_EQ(r.ok(), c.ok) << '"' << c.name << "\" " << (r.ok() ? "" : r.error());
}

// Names of 200 bytes pass and 201 fail. ".." is refused anywhere, even inside "a..b", while "." is
// refused only as a whole path part, so ".hidden" is fine. The last case passes a length of 3
// because a plain literal would stop at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Rules, EntryNames,
    ::testing::Values(NameCase{"a.json", true}, NameCase{"levels/l11/scene-1_A.json", true},
                      NameCase{".hidden", true}, NameCase{"a.b.c", true},
                      NameCase{std::string(200, 'n'), true}, NameCase{"", false},
                      NameCase{std::string(201, 'n'), false}, NameCase{"..", false},
                      NameCase{"../a", false}, NameCase{"a/../b", false}, NameCase{"a..b", false},
                      NameCase{"/a", false}, NameCase{"a/", false}, NameCase{"a//b", false},
                      NameCase{".", false}, NameCase{"./a", false}, NameCase{"a/./b", false},
                      NameCase{"a/.", false}, NameCase{"a b", false}, NameCase{"a\\b", false},
                      NameCase{"caf\xc3\xa9", false}, NameCase{std::string("a\0b", 3), false}));

TEST(PackageBuild, RefusesWhatNoReaderWouldAccept) {
    EXPECT_THAT(buildPackage({{"a", EntryKind::Data, "1"}, {"a", EntryKind::Raw, "2"}}).error(),
                HasSubstr("duplicate entry name \"a\""));
    EXPECT_THAT(buildPackage({{"a", static_cast<EntryKind>(0), ""}}).error(),
                HasSubstr("unknown kind"));

    std::vector<PackageEntry> many;
    // The bound is inclusive and makes 4097 entries, one over the limit; pop_back then brings the
    // list to exactly 4096, which must be accepted.
    for (int i = 0; i <= 4096; ++i) many.push_back({"e" + std::to_string(i), EntryKind::Raw, ""});
    EXPECT_THAT(buildPackage(many).error(), HasSubstr("too many entries"));
    many.pop_back();
    auto full = buildPackage(many);
    ASSERT_TRUE(full.ok()) << full.error();
    EXPECT_EQ(openPackage(full.value(), VerifyPolicy::trusted())->entries().size(), 4096u);

    EXPECT_THAT(
        buildPackage({{"big", EntryKind::Raw, std::string(kMaxPackageBytes - 20, 'x')}}).error(),
        HasSubstr("too large"));
}

TEST(PackageBuild, SigningRefusesToPassTheSizeLimit) {
    // Fits unsigned, but not with the 76-byte block added.
    std::string body(kMaxPackageBytes - 16 - 11 - 3 - 10, 'x');
    auto bytes = buildPackage({{"big", EntryKind::Raw, body}});
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_THAT(signPackage(bytes.value(), generateKeyPair().secretKey).error(),
                HasSubstr("too large"));
}

// --- keys ---

std::string b64(const PublicKey& k, int variant) {
    // 32 bytes need at most 44 base64 characters and a terminating zero, so 64 is enough for every
    // variant.
    char out[64];
    sodium_bin2base64(out, sizeof out, k.bytes.data(), 32, variant);
    return out;
}

TEST(PackageKeys, PublicKeyParsesInEveryFormSettingsMayHold) {
    KeyPair kp = generateKeyPair();
    std::string raw(reinterpret_cast<const char*>(kp.publicKey.bytes.data()), 32);
    std::string hex = hexEncode(raw);
    std::string upper = hex;
    for (char& c : upper) c = char(toupper(static_cast<unsigned char>(c)));
    // The same key as raw bytes, hex in either case, and base64 in both alphabets with and without
    // padding. Some forms carry surrounding whitespace, such as the newline a key file ends with.
    for (const std::string& form :
         {raw, hex, upper, " " + hex + "\n", b64(kp.publicKey, sodium_base64_VARIANT_ORIGINAL),
          b64(kp.publicKey, sodium_base64_VARIANT_ORIGINAL_NO_PADDING),
          b64(kp.publicKey, sodium_base64_VARIANT_URLSAFE) + "\n",
          b64(kp.publicKey, sodium_base64_VARIANT_URLSAFE_NO_PADDING)}) {
        auto k = parsePublicKey(form);
        ASSERT_TRUE(k.ok()) << form << ": " << k.error();
        EXPECT_EQ(k.value(), kp.publicKey) << form;
    }
}

TEST(PackageKeys, PublicKeyRefusesNearMisses) {
    std::string hex = hexEncode(std::string(32, '\x5a'));
    // Near misses in length or digits: raw text one byte short or long, hex of 63 or 66 digits, a
    // "g" as last digit, base64 that is too short, and 43 characters with two padding signs where
    // 32 bytes take one.
    for (const std::string& bad :
         {std::string(), std::string(31, 'a'), std::string(33, 'a'), hex.substr(1),
          hex.substr(0, 63) + "g", hex + "00", std::string("AAAA"), std::string(43, 'A') + "=="}) {
        auto k = parsePublicKey(bad);
        EXPECT_FALSE(k.ok()) << '"' << bad << '"';
        if (!k.ok()) {
            EXPECT_THAT(k.error(), HasSubstr("not a public key"));
        }
    }
}

TEST(PackageKeys, HexRoundTripsAndRefusesBadDigits) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(char(i));
    EXPECT_EQ(hexDecode(hexEncode(all)).value(), all);
    // The explicit length is needed because the first byte is zero, and a view made from the bare
    // literal would be empty.
    EXPECT_EQ(hexEncode(std::string_view("\x00\xff\x10", 3)), "00ff10");
    EXPECT_THAT(hexDecode("abc").error(), HasSubstr("odd"));
    // Positions count from 0, so the "g" is at 1.
    EXPECT_THAT(hexDecode("0g").error(), HasSubstr("position 1"));
}

TEST(PackageKeys, SecretKeyTextIsCheckedForDamage) {
    KeyPair kp = generateKeyPair();
    std::string hex =
        hexEncode(std::string_view(reinterpret_cast<const char*>(kp.secretKey.bytes.data()), 64));
    auto ok = parseSecretKey(hex + "\n");
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_EQ(ok->bytes, kp.secretKey.bytes);
    EXPECT_EQ(ok->publicKey(), kp.publicKey);

    std::string damaged = hex;
    // Digit 100 belongs to byte 50. libsodium keeps the public key in bytes 32 to 63 of a secret
    // key, so the two halves no longer agree. The conditional guarantees that the digit really
    // changes.
    damaged[100] = damaged[100] == '0' ? '1' : '0';  // in the public half
    EXPECT_THAT(parseSecretKey(damaged).error(), HasSubstr("damaged"));
    EXPECT_THAT(parseSecretKey(hex.substr(0, 64)).error(), HasSubstr("not a secret key"));
    EXPECT_THAT(parseSecretKey(hex.substr(0, 127) + "z").error(), HasSubstr("not a secret key"));
}

// A fresh directory per test, removed afterwards.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "bvpkg-XXXXXX").string();
        // mkdtemp replaces the X's inside the string it is given, so tmpl must be writable and
        // holds the real directory name afterwards.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // The error_code overload reports failures without throwing, so cleanup trouble cannot
        // fail a test that passed.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        // Replaces any earlier content. The temporary stream is destroyed at the end of the
        // statement, which flushes and closes the file before a test reads it back.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Returns an empty string for a file that cannot be opened, so a missing file and an empty one
    // look the same here.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
};

using PackageFiles = TempDir;

TEST_F(PackageFiles, KeyFilesRoundTripAndTheSecretStaysPrivate) {
    KeyPair kp = generateKeyPair();
    ASSERT_TRUE(writeSecretKeyFile(dir / "sk", kp.secretKey).ok());
    ASSERT_TRUE(writePublicKeyFile(dir / "pk", kp.publicKey).ok());
    EXPECT_EQ(fs::status(dir / "sk").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(loadSecretKeyFile(dir / "sk")->bytes, kp.secretKey.bytes);
    EXPECT_EQ(loadPublicKeyFile(dir / "pk").value(), kp.publicKey);
    EXPECT_EQ(read(dir / "pk"), hexEncode(std::string_view(
                                    reinterpret_cast<const char*>(kp.publicKey.bytes.data()), 32)) +
                                    "\n");

    KeyPair other = generateKeyPair();
    // Writing over an existing secret key is refused, and the load that follows proves the first
    // key is still intact.
    EXPECT_THAT(writeSecretKeyFile(dir / "sk", other.secretKey).error(),
                HasSubstr("already exists"));
    EXPECT_EQ(loadSecretKeyFile(dir / "sk")->bytes, kp.secretKey.bytes);

    EXPECT_THAT(loadPublicKeyFile(dir / "none").error(), HasSubstr("cannot open"));
    write(dir / "junk", "not a key\n");
    EXPECT_THAT(loadPublicKeyFile(dir / "junk").error(), HasSubstr("not a public key"));
    EXPECT_THAT(loadSecretKeyFile(dir / "junk").error(), HasSubstr("not a secret key"));
}

TEST_F(PackageFiles, LoadChecksTheFileEveryTime) {
    KeyPair kp = generateKeyPair();
    auto policy = VerifyPolicy::requireKey(kp.publicKey);
    std::string good = signedWith(built(sampleEntries()), kp);
    write(dir / "Game12", good);
    auto pkg = loadPackageFile(dir / "Game12", policy);
    ASSERT_TRUE(pkg.ok()) << pkg.error();
    EXPECT_EQ(pkg->entries().size(), 4u);

    // The signed sample is 245 bytes, so this flips byte 122, in the body of level.json between
    // 108 and 132. The path is the same as in the good load, so a result remembered by path would
    // be caught.
    write(dir / "Game12", flip(good, good.size() / 2));
    EXPECT_THAT(loadPackageFile(dir / "Game12", policy).error(),
                HasSubstr("signature does not match"));
    EXPECT_THAT(loadPackageFile(dir / "Game13", policy).error(), HasSubstr("cannot open"));
    // A directory can be opened but not read as a file, hence a different message from the missing
    // file.
    EXPECT_THAT(loadPackageFile(dir, policy).error(), HasSubstr("cannot read"));
}

TEST_F(PackageFiles, LoadRefusesAHugeFile) {
    // Sparse, so the test costs no disk; the reader stops one byte past the limit.
    std::string head = built(sampleEntries());
    write(dir / "huge", head);
    fs::resize_file(dir / "huge", kMaxPackageBytes + 4096);
    EXPECT_THAT(loadPackageFile(dir / "huge", VerifyPolicy::trusted()).error(),
                HasSubstr("too large"));
}

// --- the packer tool ---

class Bvpack : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        if (!fs::exists(tool)) GTEST_FAIL() << "build the bvpack target first: " << tool;
    }
    // Exit code of bvpack with these arguments; its output lands in `out`.
    int run(const std::string& args) {
        // The shell runs this line. Standard output must be redirected before 2>&1, or error
        // messages would not reach the file.
        std::string cmd = tool + " " + args + " >" + (dir / "out.txt").string() + " 2>&1";
        int st = std::system(cmd.c_str());
        out = read(dir / "out.txt");
        // Gives -1 when the command did not exit normally, a value that none of the expected exit
        // codes equals.
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    // Single quotes keep the shell from splitting or expanding the path; this holds as long as the
    // path itself has no single quote.
    std::string p(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
    // BRISVANE_BINARY_DIR must be defined by the build as a string literal, since it is joined to
    // "/bvpack" at compile time.
    const std::string tool = BRISVANE_BINARY_DIR "/bvpack";
    std::string out;
};

TEST_F(Bvpack, KeygenPackSignListVerify) {
    ASSERT_EQ(run("keygen " + p("sk") + " " + p("pk")), 0) << out;
    EXPECT_EQ(fs::status(dir / "sk").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(run("keygen " + p("sk") + " " + p("pk2")), 1) << "overwrote a secret key";

    // One file for each way a kind is expected to come out: library.json at the top and deep in a
    // folder, other JSON as Data, JSON under sounds as Sound, and a text file as Raw.
    write(dir / "mod/library.json", R"({"symbols":{}})");
    write(dir / "mod/level.json", R"({"scenes":[]})");
    write(dir / "mod/sounds/click.json", R"({"wave":"sine"})");
    write(dir / "mod/art/more/library.json", "{}");
    write(dir / "mod/notes.txt", "hello");
    ASSERT_EQ(run("pack " + p("mod") + " " + p("Game12") + " --sign " + p("sk")), 0) << out;

    auto key = loadPublicKeyFile(dir / "pk");
    ASSERT_TRUE(key.ok()) << key.error();
    auto pkg = loadPackageFile(dir / "Game12", VerifyPolicy::requireKey(key.value()));
    ASSERT_TRUE(pkg.ok()) << pkg.error();
    std::vector<std::pair<std::string, EntryKind>> got;
    for (const auto& e : pkg->entries()) got.emplace_back(e.name, e.kind);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, EntryKind>>{
                       {"art/more/library.json", EntryKind::Library},
                       {"level.json", EntryKind::Data},
                       {"library.json", EntryKind::Library},
                       {"notes.txt", EntryKind::Raw},
                       {"sounds/click.json", EntryKind::Sound}}));
    EXPECT_EQ(pkg->find("notes.txt")->bytes, "hello");

    EXPECT_EQ(run("verify " + p("Game12") + " --key " + p("pk")), 0) << out;
    std::string hexKey = read(dir / "pk");
    // Drops the newline that ends the key file. Left in, it would end the shell command early, and
    // the redirection after it would run as a command of its own and hide the tool's exit code.
    hexKey.pop_back();
    EXPECT_EQ(run("verify " + p("Game12") + " --key " + hexKey), 0) << out;
    EXPECT_EQ(run("list " + p("Game12") + " --key " + p("pk")), 0) << out;
    EXPECT_THAT(out, HasSubstr("signature good"));
    // Kind, size and name separated by tabs; 15 is the length of {"wave":"sine"}.
    EXPECT_THAT(out, HasSubstr("sound\t15\tsounds/click.json"));
    EXPECT_EQ(run("list " + p("Game12")), 0) << out;
    // Listing without a key still succeeds, but the output has to say that the signature was not
    // verified.
    EXPECT_THAT(out, HasSubstr("not checked"));

    // Same folder and key, same bytes.
    ASSERT_EQ(run("pack " + p("mod") + " " + p("again") + " --sign " + p("sk")), 0) << out;
    EXPECT_EQ(read(dir / "again"), read(dir / "Game12"));
}

TEST_F(Bvpack, RefusalsAndUsageHaveTheirExitCodes) {
    ASSERT_EQ(run("keygen " + p("sk") + " " + p("pk")), 0) << out;
    ASSERT_EQ(run("keygen " + p("sk2") + " " + p("pk2")), 0) << out;
    write(dir / "mod/level.json", "{}");
    ASSERT_EQ(run("pack " + p("mod") + " " + p("signed") + " --sign " + p("sk")), 0) << out;
    ASSERT_EQ(run("pack " + p("mod") + " " + p("plain")), 0) << out;

    // Exit code 1 means a well-formed command was refused; code 2, at the end of this test, means
    // the command line itself was wrong.
    EXPECT_EQ(run("verify " + p("signed") + " --key " + p("pk2")), 1);
    EXPECT_THAT(out, HasSubstr("signed with another key"));
    EXPECT_EQ(run("verify " + p("plain") + " --key " + p("pk")), 1);
    EXPECT_THAT(out, HasSubstr("unsigned"));
    EXPECT_EQ(run("list " + p("plain") + " --key " + p("pk")), 1);
    EXPECT_EQ(run("verify " + p("signed") + " --key nonsense"), 1);
    EXPECT_THAT(out, HasSubstr("neither a key file nor a key"));
    EXPECT_EQ(run("pack " + p("mod") + " " + p("x") + " --sign " + p("pk")), 1);
    EXPECT_THAT(out, HasSubstr("not a secret key"));
    // The refused pack must leave no output file behind.
    EXPECT_FALSE(fs::exists(dir / "x"));

    write(dir / "bad/a b.json", "{}");
    EXPECT_EQ(run("pack " + p("bad") + " " + p("x")), 1);
    EXPECT_THAT(out, HasSubstr("bad name \"a b.json\""));
    EXPECT_EQ(run("pack " + p("missing") + " " + p("x")), 1);

    // Wrong usage: no command, an unknown one, verify without a key, too few paths, --sign without
    // its value, and an extra argument.
    for (const std::string& args :
         {std::string(), std::string("frobnicate"), "verify " + p("signed"),
          "keygen " + p("only-one"), "pack " + p("mod"),
          "pack " + p("mod") + " " + p("x") + " --sign", "list " + p("signed") + " " + p("extra")})
        EXPECT_EQ(run(args), 2) << args;
}

}  // namespace
}  // namespace bv
