/*
 * Reads, checks, builds and signs a single-blob package format, and reads and writes the Ed25519
 * keys for it. A blob is a header, a table of rows, the entry bodies and, when signed, a trailing
 * signature block. openPackage is the one reader: it goes from header to signature to table to
 * bodies, and signPackage runs it on its input before adding a block. buildPackage writes the
 * layout that openPackage demands, so a change to one needs the same change to the other. Failures
 * come back as a Result or Status with a printable reason.
 */
#include "runtime/package.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "runtime/storage.h"

namespace bv {
namespace {

constexpr std::string_view kMagic = "BVPK";
constexpr std::string_view kSigMagic = "BVSG";
// The one flag bit in use; openPackage refuses a header with any other bit set.
constexpr uint16_t kFlagSigned = 1;
constexpr size_t kSigBytes = crypto_sign_BYTES;
constexpr size_t kKeyIdBytes = 8;
// Fixed part of one table row: name length, kind, offset, size.
constexpr size_t kRowFixedBytes = 2 + 1 + 4 + 4;
// Leaves ample room: the longest key text written below is 129 bytes, 128 hex digits and a
// newline.
constexpr size_t kMaxKeyFileBytes = 4096;

static_assert(kSigBytes == 64);
// Ties the size in the header to the layout signPackage appends: 4 + 64 + 8 = 76 bytes.
static_assert(kSignatureBlockBytes == kSigMagic.size() + kSigBytes + kKeyIdBytes);

// Little-endian, as are all numbers in the format. Neither reader checks bounds, so the caller
// must already know that the bytes exist.
uint16_t readU16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}

uint32_t readU32(std::string_view b, size_t at) {
    uint32_t v = 0;
    // Goes from the highest byte down: 01 02 00 00 gives 0x00000201, which is 513.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

void putU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The set functions overwrite bytes already in place, where the put functions append; signPackage
// uses them to patch a finished header.
void setU16(std::string& out, size_t at, uint16_t v) {
    out[at] = static_cast<char>(v & 0xff);
    out[at + 1] = static_cast<char>(v >> 8);
}

void setU32(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

const unsigned char* uc(std::string_view b) {
    return reinterpret_cast<const unsigned char*>(b.data());
}

// A name as it may appear in a message: quoted, odd bytes shown as '?'.
std::string shown(std::string_view name) {
    std::string s = "\"";
    for (char c : name.substr(0, 60)) s.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    if (name.size() > 60) s += "...";
    return s + "\"";
}

bool nameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '/' || c == '-';
}

// Empty when the name is acceptable, else what is wrong with it.
std::string nameProblem(std::string_view name) {
    // Both openPackage and buildPackage apply these rules, so a name that can be built can also be
    // opened. Each text is worded to follow "has" in the caller's message.
    if (name.empty()) return "an empty name";
    if (name.size() > kMaxNameBytes) return "a name longer than 200 bytes";
    if (!std::all_of(name.begin(), name.end(), nameChar)) return "a bad name " + shown(name);
    // Two dots are refused anywhere, so "a..b" fails as well as "../b".
    if (name.find("..") != std::string_view::npos) return "a name with \"..\": " + shown(name);
    if (name.front() == '/') return "an absolute name " + shown(name);
    if (name.back() == '/' || name.find("//") != std::string_view::npos)
        return "a name with an empty part: " + shown(name);
    // Covers a lone dot part at the start, at the end and in the middle; a dot within a part, as
    // in "a/.b", is allowed.
    if (name == "." || name.starts_with("./") || name.ends_with("/.") ||
        name.find("/./") != std::string_view::npos)
        return "a name with a \".\" part: " + shown(name);
    return {};
}

// Guards the cast from a raw byte to EntryKind; a new kind has to be added here and in
// entryKindName.
bool validKind(uint8_t k) {
    return k >= 1 && k <= 4;
}

// Returns a copy, so a caller that passes secret text has to wipe the result as well.
std::string trimmed(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// The value 0 to 15 of a digit in either case, or -1 for any other character.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Refuses a file over the limit before reading any of it.
Status readCapped(const std::filesystem::path& path, size_t limit, std::string& out) {
    FileRead f = readFileWithin(path.string(), limit);
    out = std::move(f.bytes);
    // A missing file gets its own wording here; other failures pass on the message from storage.
    if (f.error == StorageError::Missing)
        return Status::fail("cannot open " + path.string() + ": " + std::strerror(ENOENT));
    if (!f.ok()) return Status::fail(f.message);
    return {};
}

// Creates or opens the file and returns success only once the data is synced and the descriptor
// closed. The caller's flags decide what happens to an existing file: O_EXCL refuses it, O_TRUNC
// replaces its contents. The mode applies only when the file is created.
Status writeWhole(const std::filesystem::path& path, std::string_view text, int flags,
                  mode_t mode) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, mode);
    if (fd < 0) {
        if (errno == EEXIST)
            return Status::fail(path.string() + " already exists; not overwriting a key");
        return Status::fail("cannot create " + path.string() + ": " + std::strerror(errno));
    }
    size_t done = 0;
    // write may take only part of the text, so the loop resumes at done; a call interrupted by a
    // signal is simply repeated.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = errno;
            ::close(fd);
            return Status::fail("cannot write " + path.string() + ": " + std::strerror(err));
        }
        done += static_cast<size_t>(n);
    }
    bool synced = ::fsync(fd) == 0;
    // Saved at once because close may change errno. If both calls fail, the error from fsync is
    // the one reported.
    int err = errno;
    if (::close(fd) != 0 && synced) {
        synced = false;
        err = errno;
    }
    if (!synced) return Status::fail("cannot write " + path.string() + ": " + std::strerror(err));
    return {};
}

}  // namespace

const char* entryKindName(EntryKind kind) {
    switch (kind) {
        case EntryKind::Data:
            return "data";
        case EntryKind::Library:
            return "library";
        case EntryKind::Sound:
            return "sound";
        case EntryKind::Raw:
            return "raw";
    }
    return "unknown";
}

bool cryptoReady() {
    // The static makes sodium_init run once, however many callers there are. It returns 1 when the
    // library was already started, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

SecretKey::~SecretKey() {
    // sodium_memzero is used because a plain memset just before destruction may be optimised away.
    sodium_memzero(bytes.data(), bytes.size());
}

PublicKey SecretKey::publicKey() const {
    PublicKey pk;
    // An Ed25519 secret key in libsodium's form is a 32-byte seed followed by the 32-byte public
    // key, so the second half is copied and nothing is computed.
    std::copy(bytes.begin() + 32, bytes.end(), pk.bytes.begin());
    return pk;
}

// The first 8 bytes of the key's BLAKE2b hash. It tells which key signed a package, so that a
// wrong key can be told from altered content.
std::array<unsigned char, 8> keyId(const PublicKey& key) {
    cryptoReady();
    unsigned char hash[crypto_generichash_BYTES];
    crypto_generichash(hash, sizeof hash, key.bytes.data(), key.bytes.size(), nullptr, 0);
    std::array<unsigned char, 8> id;
    std::copy(hash, hash + id.size(), id.begin());
    return id;
}

// Looks the name up in the index, which holds positions in entries_. The pointer refers into this
// Package and must not outlive it; an absent name gives nullptr.
const PackageEntry* Package::find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

Result<Package> openPackage(std::string_view b, const VerifyPolicy& policy) {
    using R = Result<Package>;
    if (!cryptoReady()) return R::fail("crypto library failed to start");
    if (b.size() > kMaxPackageBytes)
        return R::fail("too large (" + std::to_string(b.size()) + " bytes, limit " +
                       std::to_string(kMaxPackageBytes) + ")");
    if (b.empty()) return R::fail("truncated (empty file)");
    // Compares only as many bytes as there are, so a file cut off after "BV" is reported as
    // truncated and not as something other than a package.
    size_t magicLen = std::min(b.size(), kMagic.size());
    if (b.substr(0, magicLen) != kMagic.substr(0, magicLen)) return R::fail("not a package");
    if (b.size() < kPackageHeaderBytes) return R::fail("truncated (inside the header)");

    // The fixed header only; nothing it says is acted on before the signature
    // check except to pick the clearest reason.
    uint16_t version = readU16(b, 4);
    if (version != kPackageVersion)
        return R::fail("unsupported version " + std::to_string(version));
    uint16_t flags = readU16(b, 6);
    // Flags 0x0003 fail here, since bit 1 has no meaning to this reader.
    if (flags & ~kFlagSigned) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%04x", static_cast<unsigned>(flags));
        return R::fail(std::string("unknown flags ") + hex);
    }
    uint32_t count = readU32(b, 8);
    uint32_t total = readU32(b, 12);
    // The stated total counts the signature block too and must equal the real size exactly; the
    // two tests differ only in the reason they give.
    if (total > b.size())
        return R::fail("truncated (" + std::to_string(b.size()) + " of " + std::to_string(total) +
                       " bytes)");
    if (total < b.size())
        return R::fail(std::to_string(b.size() - total) + " stray bytes after the package");

    bool hasSig = flags & kFlagSigned;
    // From here on contentEnd marks both the end of the signed bytes and the place where the last
    // body must stop.
    size_t contentEnd = b.size();
    if (hasSig) {
        // Must come before the subtraction below, which would wrap around on a shorter blob.
        if (b.size() < kPackageHeaderBytes + kSignatureBlockBytes)
            return R::fail("truncated (no room for the signature block)");
        contentEnd -= kSignatureBlockBytes;
        if (b.substr(contentEnd, kSigMagic.size()) != kSigMagic)
            return R::fail("damaged signature block");
    }
    // A policy without a key accepts unsigned packages and checks a signature block only for its
    // size and magic.
    if (policy.needsKey()) {
        if (!hasSig) return R::fail("unsigned");
        std::string_view sig = b.substr(contentEnd + kSigMagic.size(), kSigBytes);
        std::string_view id = b.substr(contentEnd + kSigMagic.size() + kSigBytes, kKeyIdBytes);
        // The id is compared first only to give a clearer reason; it is the signature check after
        // it that decides.
        auto want = keyId(policy.key());
        if (!std::equal(want.begin(), want.end(), uc(id)))
            return R::fail("signed with another key");
        // Covers everything before the block, header included, so a changed count, flag or total
        // fails as well.
        if (crypto_sign_verify_detached(uc(sig), uc(b), contentEnd, policy.key().bytes.data()) != 0)
            return R::fail("signature does not match");
    }

    // From here on the bytes are either verified or trusted by where they lie;
    // still every count, offset and size is checked, as a shipped file can be
    // damaged too.
    if (count > kMaxEntries)
        return R::fail("too many entries (" + std::to_string(count) + ", limit " +
                       std::to_string(kMaxEntries) + ")");
    struct Row {
        std::string_view name;
        uint8_t kind;
        uint32_t offset, size;
    };
    std::vector<Row> rows;
    // The limit on count was checked above, so a damaged header cannot ask for a huge allocation
    // here.
    rows.reserve(count);
    size_t pos = kPackageHeaderBytes;
    for (uint32_t i = 0; i < count; ++i) {
        std::string at = "entry " + std::to_string(i);
        // pos never passes contentEnd, so the subtraction cannot wrap. Two bytes are needed before
        // the name length can be read; the next test then covers the whole row, 16 bytes for a
        // 5-byte name.
        if (contentEnd - pos < 2) return R::fail("entry table cut short at " + at);
        size_t nameLen = readU16(b, pos);
        if (contentEnd - pos < kRowFixedBytes + nameLen)
            return R::fail("entry table cut short at " + at);
        Row r;
        // A view into b; the name is copied only when the Package is filled.
        r.name = b.substr(pos + 2, nameLen);
        if (std::string why = nameProblem(r.name); !why.empty()) return R::fail(at + " has " + why);
        pos += 2 + nameLen;
        // pos now stands just after the name, with 9 bytes left in the row: kind, offset at +1 and
        // size at +5.
        r.kind = static_cast<uint8_t>(b[pos]);
        if (!validKind(r.kind)) return R::fail(at + " has unknown kind " + std::to_string(r.kind));
        r.offset = readU32(b, pos + 1);
        r.size = readU32(b, pos + 5);
        pos += 9;
        rows.push_back(r);
    }
    // Known only after the last row, because names vary in length; this is why the offsets are
    // checked in a second loop.
    const size_t tableEnd = pos;

    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // The size is compared with the room left instead of adding offset and size. With
        // contentEnd 100 and offset 90, a size of 11 fails against 10. The offset test must come
        // first, or that subtraction could wrap.
        if (r.offset < tableEnd || r.offset > contentEnd || r.size > contentEnd - r.offset)
            return R::fail("entry " + std::to_string(i) + " out of bounds");
    }
    Package pkg;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The index stores i, the row's position in the table, so entries_ must later be filled in
        // that same order.
        if (!pkg.index_.emplace(std::string(rows[i].name), i).second)
            return R::fail("duplicate entry name " + shown(rows[i].name));
    }
    // The bodies must tile the span between the table and the signature.
    std::vector<size_t> order(rows.size());
    // Positions are sorted, not the rows, so that entries_ keeps the table order and messages name
    // the entry by its table number.
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        // At equal offsets the smaller body goes first, which lets an empty entry share an offset.
        // With sizes 0 and 5 at offset 40 the empty one leaves the cursor at 40; the other way
        // round it would count as an overlap at 45.
        return rows[x].offset != rows[y].offset ? rows[x].offset < rows[y].offset
                                                : rows[x].size < rows[y].size;
    });
    // Where the next body must begin. After a body at 40 of 5 bytes it is 45: an offset of 44
    // overlaps, and 47 leaves 2 stray bytes.
    size_t cursor = tableEnd;
    // Read only in the overlap message, which the first body cannot reach because its offset is at
    // least tableEnd.
    size_t last = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const Row& r = rows[order[k]];
        if (r.offset < cursor)
            return R::fail("entry " + std::to_string(order[k]) + " overlaps entry " +
                           std::to_string(last));
        if (r.offset > cursor)
            return R::fail(std::to_string(r.offset - cursor) + " stray bytes before entry " +
                           std::to_string(order[k]));
        cursor = size_t{r.offset} + r.size;
        last = order[k];
    }
    // With no entries at all the cursor is still at tableEnd, so the table must then reach right
    // up to contentEnd.
    if (cursor != contentEnd)
        return R::fail(std::to_string(contentEnd - cursor) + " stray bytes after the entries");

    pkg.entries_.reserve(rows.size());
    // Names and bodies are copied out, so the Package does not depend on b after the return.
    for (const Row& r : rows)
        pkg.entries_.push_back({std::string(r.name), static_cast<EntryKind>(r.kind),
                                std::string(b.substr(r.offset, r.size))});
    pkg.version_ = version;
    // Records that a block was present; it was verified only if the policy asked for a key.
    pkg.signed_ = hasSig;
    return pkg;
}

Result<Package> loadPackageFile(const std::filesystem::path& path, const VerifyPolicy& policy) {
    std::string bytes;
    if (Status s = readCapped(path, kMaxPackageBytes, bytes); !s)
        return Result<Package>::fail(s.error());
    // The local buffer may go away on return because openPackage copies what it keeps.
    return openPackage(bytes, policy);
}

// Produces an unsigned package in one pass over sizes and one over bytes, so every offset is known
// before anything is written. An empty list is allowed and gives just a header.
Result<std::string> buildPackage(std::vector<PackageEntry> entries) {
    using R = Result<std::string>;
    if (entries.size() > kMaxEntries)
        return R::fail("too many entries (" + std::to_string(entries.size()) + ", limit " +
                       std::to_string(kMaxEntries) + ")");
    // Sorting makes the output independent of the caller's order and puts equal names side by
    // side, so the duplicate test need only look at the previous entry.
    std::sort(entries.begin(), entries.end(),
              [](const PackageEntry& a, const PackageEntry& b) { return a.name < b.name; });
    size_t tableBytes = 0;
    size_t bodyBytes = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const PackageEntry& e = entries[i];
        if (std::string why = nameProblem(e.name); !why.empty())
            return R::fail("entry " + shown(e.name) + " has " + why);
        if (i > 0 && entries[i - 1].name == e.name)
            return R::fail("duplicate entry name " + shown(e.name));
        if (!validKind(static_cast<uint8_t>(e.kind)))
            return R::fail("entry " + shown(e.name) + " has an unknown kind");
        tableBytes += kRowFixedBytes + e.name.size();
        // Tested before adding, in a form that cannot overflow: the body must fit in what the
        // limit leaves over.
        if (e.bytes.size() > kMaxPackageBytes || bodyBytes > kMaxPackageBytes - e.bytes.size())
            return R::fail("too large (limit " + std::to_string(kMaxPackageBytes) + " bytes)");
        bodyBytes += e.bytes.size();
    }
    size_t total = kPackageHeaderBytes + tableBytes + bodyBytes;
    // The loop limited the bodies alone; header and table are counted only now.
    if (total > kMaxPackageBytes)
        return R::fail("too large (" + std::to_string(total) + " bytes, limit " +
                       std::to_string(kMaxPackageBytes) + ")");

    std::string out;
    out.reserve(total);
    out += kMagic;
    putU16(out, kPackageVersion);
    // No flags yet; signPackage sets the signed bit.
    putU16(out, 0);
    putU32(out, static_cast<uint32_t>(entries.size()));
    putU32(out, static_cast<uint32_t>(total));
    // Bodies start right after the table. A single entry named "a" has a row of 11 + 1 bytes, so
    // its body starts 12 bytes past the header.
    size_t offset = kPackageHeaderBytes + tableBytes;
    for (const PackageEntry& e : entries) {
        putU16(out, static_cast<uint16_t>(e.name.size()));
        out += e.name;
        out.push_back(static_cast<char>(e.kind));
        putU32(out, static_cast<uint32_t>(offset));
        putU32(out, static_cast<uint32_t>(e.bytes.size()));
        offset += e.bytes.size();
    }
    // Must follow the same order as the rows, since their offsets were summed in that order.
    for (const PackageEntry& e : entries) out += e.bytes;
    return out;
}

Result<std::string> signPackage(std::string_view packageBytes, const SecretKey& key) {
    using R = Result<std::string>;
    if (!cryptoReady()) return R::fail("crypto library failed to start");
    // A full structural check, so a malformed package is never signed. A signature already there
    // is not verified, because it is about to be replaced.
    auto opened = openPackage(packageBytes, VerifyPolicy::trusted());
    if (!opened) return R::fail("cannot sign: " + opened.error());
    // Leaves an old signature block out, so signing again replaces it and does not stack a second
    // one.
    size_t contentEnd =
        packageBytes.size() - (opened->isSigned() ? kSignatureBlockBytes : size_t{0});
    if (contentEnd + kSignatureBlockBytes > kMaxPackageBytes)
        return R::fail("too large to sign (limit " + std::to_string(kMaxPackageBytes) + " bytes)");
    std::string out(packageBytes.substr(0, contentEnd));
    // The flag and total must hold their final values before signing, since the signature covers
    // the header. A 100-byte unsigned package gets a total of 176 here, while out is still 100
    // bytes long.
    setU16(out, 6, kFlagSigned);
    setU32(out, 12, static_cast<uint32_t>(contentEnd + kSignatureBlockBytes));
    unsigned char sig[kSigBytes];
    if (crypto_sign_detached(sig, nullptr, uc(out), out.size(), key.bytes.data()) != 0)
        return R::fail("signing failed");
    auto id = keyId(key.publicKey());
    // Magic, signature, key id: openPackage slices the block in this order.
    out += kSigMagic;
    out.append(reinterpret_cast<const char*>(sig), sizeof sig);
    out.append(reinterpret_cast<const char*>(id.data()), id.size());
    return out;
}

KeyPair generateKeyPair() {
    cryptoReady();
    KeyPair kp;
    crypto_sign_keypair(kp.publicKey.bytes.data(), kp.secretKey.bytes.data());
    return kp;
}

std::string hexEncode(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Taken as unsigned char so that the shift gives an index of 0 to 15 for bytes above 0x7f too;
    // 0xaf becomes "af".
    for (unsigned char c : bytes) {
        out.push_back(kDigits[c >> 4]);
        out.push_back(kDigits[c & 15]);
    }
    return out;
}

// Accepts digits of either case but no spaces or prefix, so callers trim first. Empty text gives
// an empty result.
Result<std::string> hexDecode(std::string_view text) {
    using R = Result<std::string>;
    if (text.size() % 2) return R::fail("odd number of hex digits");
    std::string out;
    out.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]);
        int lo = hexDigit(text[i + 1]);
        // Positions count from zero and name the first bad digit of the pair: "4g" fails at
        // position 1.
        if (hi < 0 || lo < 0)
            return R::fail("not a hex digit at position " + std::to_string(hi < 0 ? i : i + 1));
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

Result<PublicKey> parsePublicKey(std::string_view text) {
    using R = Result<PublicKey>;
    cryptoReady();
    PublicKey pk;
    // Exactly 32 bytes are taken as the raw key, before any trimming, because a raw key may begin
    // or end with a byte that looks like white space.
    if (text.size() == pk.bytes.size()) {
        std::copy(text.begin(), text.end(), pk.bytes.begin());
        return pk;
    }
    std::string t = trimmed(text);
    // Text of this length that is not hex falls through to base64 instead of failing here.
    if (t.size() == 2 * pk.bytes.size()) {
        if (auto raw = hexDecode(t)) {
            std::copy(raw->begin(), raw->end(), pk.bytes.begin());
            return pk;
        }
    }
    // The decoder handles one alphabet and padding rule per call, so each is tried in turn. 32
    // bytes take 44 characters with padding and 43 without.
    for (int variant : {sodium_base64_VARIANT_ORIGINAL, sodium_base64_VARIANT_ORIGINAL_NO_PADDING,
                        sodium_base64_VARIANT_URLSAFE, sodium_base64_VARIANT_URLSAFE_NO_PADDING}) {
        size_t len = 0;
        const char* end = nullptr;
        // Given an end pointer, sodium_base642bin stops at the first character it cannot use and
        // still reports success, so the end is compared to rule out trailing text. The length test
        // rejects shorter keys.
        if (!t.empty() &&
            sodium_base642bin(pk.bytes.data(), pk.bytes.size(), t.data(), t.size(), nullptr, &len,
                              &end, variant) == 0 &&
            len == pk.bytes.size() && end == t.data() + t.size())
            return pk;
    }
    return R::fail("not a public key (expected 32 bytes, 64 hex digits or base64 of 32 bytes)");
}

Result<SecretKey> parseSecretKey(std::string_view text) {
    using R = Result<SecretKey>;
    if (!cryptoReady()) return R::fail("crypto library failed to start");
    std::string t = trimmed(text);
    SecretKey sk;
    if (t.size() != 2 * sk.bytes.size())
        return R::fail("not a secret key (expected 128 hex digits)");
    auto raw = hexDecode(t);
    // Wiped before the result is looked at, so a failed decode clears the text too.
    sodium_memzero(t.data(), t.size());
    if (!raw) return R::fail("not a secret key (" + raw.error() + ")");
    std::copy(raw->begin(), raw->end(), sk.bytes.begin());
    sodium_memzero(raw->data(), raw->size());
    // Derives the pair again from the seed half and compares the public key with the stored second
    // half, which catches a damaged digit in either half. The destructor wipes this second copy.
    SecretKey again;
    PublicKey pk;
    crypto_sign_seed_keypair(pk.bytes.data(), again.bytes.data(), sk.bytes.data());
    if (!(pk == sk.publicKey())) return R::fail("secret key is damaged (its halves do not match)");
    return sk;
}

Status writeSecretKeyFile(const std::filesystem::path& path, const SecretKey& key) {
    std::string text = hexEncode(std::string_view(reinterpret_cast<const char*>(key.bytes.data()),
                                                  key.bytes.size())) +
                       "\n";
    // O_EXCL keeps an existing key from being overwritten, and mode 0600 limits the new file to
    // its owner. The hex text is wiped whether or not the write worked.
    Status s = writeWhole(path, text, O_EXCL, 0600);
    sodium_memzero(text.data(), text.size());
    return s;
}

Status writePublicKeyFile(const std::filesystem::path& path, const PublicKey& key) {
    std::string text = hexEncode(std::string_view(reinterpret_cast<const char*>(key.bytes.data()),
                                                  key.bytes.size())) +
                       "\n";
    // Unlike the secret key file, an existing file is replaced, and a new one is readable by
    // everyone.
    return writeWhole(path, text, O_TRUNC, 0644);
}

Result<SecretKey> loadSecretKeyFile(const std::filesystem::path& path) {
    std::string text;
    if (Status s = readCapped(path, kMaxKeyFileBytes, text); !s)
        return Result<SecretKey>::fail(s.error());
    auto key = parseSecretKey(text);
    // Done before the result is checked, so the file's text is cleared on both paths.
    sodium_memzero(text.data(), text.size());
    if (!key) return Result<SecretKey>::fail(path.string() + ": " + key.error());
    return key;
}

Result<PublicKey> loadPublicKeyFile(const std::filesystem::path& path) {
    std::string text;
    if (Status s = readCapped(path, kMaxKeyFileBytes, text); !s)
        return Result<PublicKey>::fail(s.error());
    // The text goes in untrimmed, so a file of exactly 32 raw bytes works as well as hex or base64
    // with a newline.
    auto key = parsePublicKey(text);
    if (!key) return Result<PublicKey>::fail(path.string() + ": " + key.error());
    return key;
}

}  // namespace bv
