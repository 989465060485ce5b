// bvpack: builds, signs, lists and checks module packages.
//
//   bvpack keygen <secret-key-file> <public-key-file>
//   bvpack pack <folder> <out> [--sign <secret-key-file>]
//   bvpack list <file> [--key <public-key>]
//   bvpack verify <file> --key <public-key>
//
// pack makes every regular file under the folder an entry named by its path
// relative to the folder ('/' separated). The kind comes from the name:
//   .../library.json     library (the module's symbols)
//   sounds/....json      sound recipe
//   any other .json      data document
//   anything else        raw bytes
// Entries are sorted by name and signatures are deterministic, so the same
// folder and key always give the same file.
//
// A <public-key> is a key file or the key itself as hex or base64 text.
// Exit codes: 0 done, 1 refused or failed, 2 bad usage.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/package.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOk = 0;
constexpr int kRefused = 1;
constexpr int kUsage = 2;

int usage() {
    std::cerr << "usage:\n"
                 "  bvpack keygen <secret-key-file> <public-key-file>\n"
                 "  bvpack pack <folder> <out> [--sign <secret-key-file>]\n"
                 "  bvpack list <file> [--key <public-key>]\n"
                 "  bvpack verify <file> --key <public-key>\n";
    return kUsage;
}

// Prints the reason and returns the exit code in one step, so a command can end with "return
// refuse(...)" wherever it fails.
int refuse(const std::string& why) {
    std::cerr << "bvpack: " << why << "\n";
    return kRefused;
}

// The order of the tests decides. "sounds/library.json" is a Library because that test comes
// first, and "a/sounds/x.json" is Data because only a sounds folder at the top counts. The slash
// in "/library.json" keeps "mylibrary.json" out of the first case.
bv::EntryKind kindFor(const std::string& name) {
    auto endsWith = [&](std::string_view s) { return name.ends_with(s); };
    if (name == "library.json" || endsWith("/library.json")) return bv::EntryKind::Library;
    if (name.starts_with("sounds/") && endsWith(".json")) return bv::EntryKind::Sound;
    if (endsWith(".json")) return bv::EntryKind::Data;
    return bv::EntryKind::Raw;
}

bool readFile(const fs::path& path, std::string& out, std::string& why) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        why = "cannot read " + path.string() + ": " + ec.message();
        return false;
    }
    // Tested before the buffer is sized, so an oversized file is turned down without its size ever
    // being allocated.
    if (size > bv::kMaxPackageBytes) {
        why = path.string() + " is larger than a whole package may be";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.assign(static_cast<size_t>(size), '\0');
    // The size was taken before the file was opened, so both directions are tested: a file that
    // shrank fails the read, and one that grew still has a byte for peek to find. An empty file
    // passes, since reading 0 bytes succeeds and peek then meets the end.
    if (!in.read(out.data(), static_cast<std::streamsize>(size)) || in.peek() != EOF) {
        why = "cannot read " + path.string() + " (changed while packing?)";
        return false;
    }
    return true;
}

// Writes next to the target and renames, so a failed run leaves no half file.
bool writeFile(const fs::path& path, const std::string& bytes, std::string& why) {
    fs::path tmp = path;
    // The temporary file sits in the target's own folder, which keeps the rename within one file
    // system. The process id keeps two runs at the same time from sharing a name.
    tmp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may not reach the file until the flush, so the stream is tested after it;
        // a full disk could otherwise go unnoticed.
        out.flush();
        if (!out) {
            why = "cannot write " + tmp.string();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    // Runs after the block above has closed the stream. An existing target is replaced in one
    // step.
    fs::rename(tmp, path, ec);
    if (ec) {
        why = "cannot write " + path.string() + ": " + ec.message();
        // This reuses ec, so the message has to be built from it first.
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

// A file wins over key text: if arg names a regular file, its content alone decides, and a bad key
// file is not tried again as text. The error code overload makes a path that does not exist, such
// as a pasted key, count as no file instead of throwing.
bv::Result<bv::PublicKey> publicKeyArg(const std::string& arg) {
    std::error_code ec;
    if (fs::is_regular_file(arg, ec)) return bv::loadPublicKeyFile(arg);
    auto key = bv::parsePublicKey(arg);
    if (!key) return bv::Result<bv::PublicKey>::fail(arg + " is neither a key file nor a key");
    return key;
}

int keygen(const std::vector<std::string>& args) {
    if (args.size() != 2) return usage();
    bv::KeyPair kp = bv::generateKeyPair();
    // The secret key goes first, so a failure here leaves no new public key without its secret
    // half.
    if (auto s = bv::writeSecretKeyFile(args[0], kp.secretKey); !s) return refuse(s.error());
    if (auto s = bv::writePublicKeyFile(args[1], kp.publicKey); !s) return refuse(s.error());
    return kOk;
}

// Collects the entries, builds the package, signs it if asked, and writes only at the very end, so
// a refusal at an earlier step leaves an existing output file as it was.
int pack(const std::vector<std::string>& args) {
    std::string folder, out, keyFile;
    std::vector<std::string> plain;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--sign") {
            // The bound keeps ++i below inside args, and a keyFile already set means a second
            // --sign. Any other word counts as a plain argument, so a mistyped option fails the
            // count of two further down.
            if (i + 1 >= args.size() || !keyFile.empty()) return usage();
            keyFile = args[++i];
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 2) return usage();
    folder = plain[0];
    out = plain[1];

    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return refuse(folder + " is not a folder");
    std::vector<bv::PackageEntry> entries;
    std::string why;
    fs::recursive_directory_iterator it(folder, ec), end;
    if (ec) return refuse("cannot list " + folder + ": " + ec.message());
    for (; it != end; it.increment(ec)) {
        if (ec) return refuse("cannot list " + folder + ": " + ec.message());
        // Folders are skipped as entries, but the iterator still walks into them.
        if (!it->is_regular_file(ec)) continue;
        std::string name = fs::relative(it->path(), folder, ec).generic_string();
        if (ec) return refuse("cannot name " + it->path().string() + ": " + ec.message());
        bv::PackageEntry e{name, kindFor(name), {}};
        if (!readFile(it->path(), e.bytes, why)) return refuse(why);
        entries.push_back(std::move(e));
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops as if it were
    // done. This check tells the two apart; without it, part of a folder could be packed as the
    // whole.
    if (ec) return refuse("cannot list " + folder + ": " + ec.message());

    auto built = bv::buildPackage(std::move(entries));
    if (!built) return refuse(built.error());
    std::string bytes = std::move(built.value());
    if (!keyFile.empty()) {
        auto key = bv::loadSecretKeyFile(keyFile);
        if (!key) return refuse(key.error());
        // Signing takes the finished package and returns new bytes that replace it, so nothing may
        // change the content after this step.
        auto signedBytes = bv::signPackage(bytes, key.value());
        if (!signedBytes) return refuse(signedBytes.error());
        bytes = std::move(signedBytes.value());
    }
    if (!writeFile(out, bytes, why)) return refuse(why);
    return kOk;
}

// list and verify share the argument shape: <file> [--key <public-key>].
bool fileAndKey(const std::vector<std::string>& args, std::string& file, std::string& key) {
    std::vector<std::string> plain;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--key") {
            if (i + 1 >= args.size() || !key.empty()) return false;
            key = args[++i];
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 1) return false;
    file = plain[0];
    return true;
}

int list(const std::vector<std::string>& args) {
    std::string file, keyArg;
    if (!fileAndKey(args, file, keyArg)) return usage();
    bv::VerifyPolicy policy = bv::VerifyPolicy::trusted();
    if (!keyArg.empty()) {
        auto key = publicKeyArg(keyArg);
        if (!key) return refuse(key.error());
        policy = bv::VerifyPolicy::requireKey(key.value());
    }
    auto pkg = bv::loadPackageFile(file, policy);
    if (!pkg) return refuse(file + ": " + pkg.error());
    // needsKey is true here only if a key was given, and a package that failed to load under it
    // has already been refused. The "signature good" wording rests on that order.
    const char* state = !pkg->isSigned()    ? "unsigned"
                        : policy.needsKey() ? "signed, signature good"
                                            : "signed, signature not checked";
    std::cout << "version " << pkg->version() << ", " << state << ", " << pkg->entries().size()
              << " entries\n";
    for (const auto& e : pkg->entries())
        std::cout << bv::entryKindName(e.kind) << "\t" << e.bytes.size() << "\t" << e.name << "\n";
    return kOk;
}

int verify(const std::vector<std::string>& args) {
    std::string file, keyArg;
    // The key is required here, unlike in list, so "ok" is never printed for a package loaded
    // without one.
    if (!fileAndKey(args, file, keyArg) || keyArg.empty()) return usage();
    auto key = publicKeyArg(keyArg);
    if (!key) return refuse(key.error());
    auto pkg = bv::loadPackageFile(file, bv::VerifyPolicy::requireKey(key.value()));
    if (!pkg) return refuse(file + ": " + pkg.error());
    std::cout << file << ": ok\n";
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    // Needed before argv is used: with no arguments, argv + 2 would lie past argv + argc and the
    // range for args would be invalid.
    if (argc < 2) return usage();
    std::string cmd = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    // Comes before the choice of command, so a failed start gives exit code 1 even when the
    // command is unknown.
    if (!bv::cryptoReady()) return refuse("crypto library failed to start");
    if (cmd == "keygen") return keygen(args);
    if (cmd == "pack") return pack(args);
    if (cmd == "list") return list(args);
    if (cmd == "verify") return verify(args);
    return usage();
}
